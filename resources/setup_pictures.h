#pragma once
// Bitmap ids of the setup selection and extended setup screens' picture buttons: the normal
// face, the pressed face at the next id; Burner Mode also has a greyed face.

inline constexpr int kDryingModeFace = 740;
inline constexpr int kMcSetupFace = 742;
inline constexpr int kUnloadParametersFace = 744;
inline constexpr int kPlenumTempManagerFace = 746;
inline constexpr int kBurnerModeFace = 748;
inline constexpr int kBurnerModeGreyFace = 750;
inline constexpr int kMoistureCalibrationFace = 752;
inline constexpr int kExtendedSetupFace = 754;

// Extended setup.
inline constexpr int kDiagnosticsFace = 756;
inline constexpr int kDifferentialFace = 758;
inline constexpr int kPrinterSetupFace = 760;
inline constexpr int kMeterRollReverseFace = 762;
inline constexpr int kBphCalibrationFace = 764;
inline constexpr int kSetTimeDateFace = 766;
inline constexpr int kTempScaleFace = 768;
inline constexpr int kDryerModelFace = 770;
inline constexpr int kDataLoggerFace = 772;
inline constexpr int kUserSettingsFace = 774;
inline constexpr int kBatchesFace = 776;
