#pragma once
// Meter Rolls Output Voltage Setup (252): the metering-roll drive's output at minimum and at
// maximum speed, sent while it is stepped so that the running drive shows the effect.

#include "platform/panel/dialog.h"

inline constexpr int kMeterRollVoltageDialogId = 252;
inline constexpr int kVoltageMinUpId = 1215, kVoltageMinDownId = 1216;
inline constexpr int kVoltageMaxUpId = 1045, kVoltageMaxDownId = 1046;
inline constexpr int kVoltageMinPercentBoxId = 1146, kVoltageMinVoltsBoxId = 1148;
inline constexpr int kVoltageMaxPercentBoxId = 1147, kVoltageMaxVoltsBoxId = 1149;
inline constexpr int kVoltageDefaultId = 1217;
inline constexpr int kVoltageAcceptId = 1219;
inline constexpr int kVoltageCancelId = 1220;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openMeterRollVoltageDialog(Window owner);
