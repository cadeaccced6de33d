#pragma once
// The moisture setpoint dialog (225) with its MODIFY SETPOINT keypad (224): shows the
// dryer's moisture setpoint and lets the operator type a new one.

#include "platform/panel/dialog.h"
#include "setup/setup_dialogs.h"

constexpr int kMoistureKeypadDialogId = 224;
constexpr int kMoistureSetpointBoxId = 1146;
constexpr int kMoistureModifyId = 1157;
constexpr int kMoistureExitId = 1045;

// Opens the setpoint dialog beside `owner` (the line graph screen window).
Window openMoistureSetpointDialog(Window owner);
