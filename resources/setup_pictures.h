#pragma once
// Bitmap ids of the setup selection screen's picture buttons: the normal face, the pressed
// face at the next id; Burner Mode also has a greyed face.

inline constexpr int kDryingModeFace = 740;
inline constexpr int kMcSetupFace = 742;
inline constexpr int kUnloadParametersFace = 744;
inline constexpr int kPlenumTempManagerFace = 746;
inline constexpr int kBurnerModeFace = 748;
inline constexpr int kBurnerModeGreyFace = 750;
inline constexpr int kMoistureCalibrationFace = 752;
inline constexpr int kExtendedSetupFace = 754;
