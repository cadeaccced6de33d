#pragma once
// Moisture Sensor Calibration (223): the moisture and temperature offsets of the wet
// (incoming) and dry (discharge) sensors beside their live readings.

#include "platform/panel/dialog.h"
#include "service/calibration_dialogs.h"

inline constexpr int kWetMoistureOffsetBoxId = 1146;
inline constexpr int kWetTempOffsetBoxId = 1156;
inline constexpr int kDryMoistureOffsetBoxId = 1148;
inline constexpr int kDryTempOffsetBoxId = 1153;
inline constexpr int kWetMoistureDownId = 1150, kWetMoistureUpId = 1149;
inline constexpr int kWetTempDownId = 1155, kWetTempUpId = 1154;
inline constexpr int kDryMoistureDownId = 1046, kDryMoistureUpId = 1045;
inline constexpr int kDryTempDownId = 1048, kDryTempUpId = 1047;
inline constexpr int kCalibrationAcceptId = 1147;
inline constexpr int kCalibrationHelpId = 1151;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openMoistureCalibrationDialog(Window owner);
