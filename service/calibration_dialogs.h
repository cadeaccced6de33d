#pragma once
// The moisture sensor calibration and unload bushels setup dialogs: template ids and the
// buttons that repeat while held (the first pushed one in the listed order wins).

inline constexpr int kCalibrationDialogId = 223;
inline constexpr int kCalibrationRepeatButtons[] = {1149, 1150, 1045, 1046, 1154, 1155, 1047, 1048};

inline constexpr int kBushelsSetupDialogId = 226;
inline constexpr int kBushelsIncreaseId = 1171;
inline constexpr int kBushelsDecreaseId = 1172;
inline constexpr int kBushelsSetupRepeatButtons[] = {kBushelsIncreaseId, kBushelsDecreaseId};
