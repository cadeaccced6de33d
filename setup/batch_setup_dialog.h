#pragma once
// The STAGED BATCH SETUP dialog (template 516): the drying criteria, the plenum and heat
// options and the safety parameters of staged batch drying. The rules are in
// setup/batch_setup_rules; this file is the window around them.

#include "platform/panel/panel.h"
#include "setup/setup_dialogs.h"

// Criteria: buttons, their indicators and the description box.
constexpr int kBatchTimeId = 1311, kBatchTimeIndicatorId = 1046;
constexpr int kBatchTemperatureId = 1312, kBatchTemperatureIndicatorId = 1047;
constexpr int kBatchMoistureId = 1045, kBatchMoistureIndicatorId = 1048;
constexpr int kBatchDescriptionId = 1148;
// Safety parameters.
constexpr int kBatchSafetyId = 1321;
constexpr int kBatchMaxTimeId = 1319, kBatchMaxTimeBoxId = 1146;
constexpr int kBatchMaxGrainTempId = 1320, kBatchMaxGrainTempBoxId = 1147;
// Temperature based options (group 1323).
constexpr int kBatchTemperatureGroupId = 1323;
constexpr int kBatchSingleId = 1313, kBatchSingleIndicatorId = 1049;
constexpr int kBatchDualId = 1314, kBatchDualIndicatorId = 1050;
// Moisture based options (group 1324): FULL, 1/3 - 2/3, 1/2 - 1/2 and their indicators.
constexpr int kBatchMoistureGroupId = 1324;
constexpr int kBatchHeatIds[] = {1315, 1316, 1317};
constexpr int kBatchHeatIndicatorIds[] = {1051, 1052, 1053};
constexpr int kBatchHelpId = 1009;
constexpr int kBatchAcceptId = 1008;

// Opens the dialog owned by `owner`, or brings forward the one already open: two would edit
// the same working copies.
Window openBatchSetupDialog(Window owner);
