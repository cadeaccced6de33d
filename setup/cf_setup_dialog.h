#pragma once
// The Continuous Flow Setup dialog (515): the moisture-control scheme, the safety parameter
// MAX GRAIN TEMP, auto centering and the upper moisture sensor.

#include "platform/panel/dialog.h"
#include "setup/setup_dialogs.h"

inline constexpr int kCfTemperatureId = 1308;
inline constexpr int kCfTemperatureIndicatorId = 1310;
inline constexpr int kCfMoistureId = 1309;
inline constexpr int kCfMoistureIndicatorId = 1311;
inline constexpr int kCfSafetySwitchId = 1326;  // DISABLE / ENABLE
inline constexpr int kCfMaxGrainTempId = 1325;
inline constexpr int kCfMaxGrainTempBoxId = 1330;
inline constexpr int kCfTwoSpeedId = 1312;
inline constexpr int kCfTwoSpeedIndicatorId = 1046;
inline constexpr int kCfTempFiveSpeedId = 1313;
inline constexpr int kCfTempFiveSpeedIndicatorId = 1047;
inline constexpr int kCfVariableId = 1314;
inline constexpr int kCfVariableIndicatorId = 1048;
inline constexpr int kCfMoistFiveSpeedId = 1315;
inline constexpr int kCfMoistFiveSpeedIndicatorId = 1050;
inline constexpr int kCfAutoCenteringId = 1316;
inline constexpr int kCfAutoCenteringBoxId = 1051;
inline constexpr int kCfFiveSpeedSetupId = 1317;
inline constexpr int kCfSensorSelectId = 1333;
inline constexpr int kCfSensorEnabledId = 1334;
inline constexpr int kCfSensorDisabledId = 1049;
inline constexpr int kCfTempOptionsFrameId = 1320;
inline constexpr int kCfMoistOptionsFrameId = 1321;
inline constexpr int kCfFiveSpeedFrameId = 1322;
inline constexpr int kCfSensorFrameId = 1323;
inline constexpr int kCfHelpId = 1009;
inline constexpr int kCfAcceptId = 1008;

// Opens the dialog owned by `owner`; an open one is brought to the front instead. A scheme
// the dialog does not offer (staged batch moisture control, for one) becomes temperature
// two-speed at once.
Window openContinuousFlowSetupDialog(Window owner);
