#pragma once
// The meter-roll speed dialog (opened by the knob or the M/C button): its template, the
// buttons that repeat while held, and opening it. Its rules (speed bars, SELECT, INCREASE,
// DECREASE and what opening, ACCEPT and CANCEL send) are in setup/meter_roll_rules.h; the
// drive's output voltage calibration is service/meter_roll_voltage_dialog.h.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

inline constexpr int kMeterRollDialogId = 166;
inline constexpr int kMeterRollModeId = 1049;
inline constexpr int kMeterRollOneSpeedId = 1221;
inline constexpr int kMeterRollTwoSpeedId = 1222;
inline constexpr int kMeterRollIncreaseId = 1047;
inline constexpr int kMeterRollDecreaseId = 1046;
inline constexpr int kMeterRollSelectId = 1048;
inline constexpr int kMeterRollAcceptId = 1043;
inline constexpr int kMeterRollCancelId = 1044;
inline constexpr int kMeterRollModeFrameId = 1226;
inline constexpr int kMeterRollAdjustFrameId = 1234;
// Held buttons repeat their command; the first pushed one in this order wins.
inline constexpr int kMeterRollRepeatButtons[] = {kMeterRollIncreaseId, kMeterRollDecreaseId};

// The speed bars take the left part of the client area; the controls sit right of it.
inline constexpr int kMeterRollDrawingWidth = 400;
// Template columns are moved right by this many dialog units to clear the bars.
inline constexpr int kMeterRollControlShift = 40;
constexpr int meterRollX(int x) {
    return x + kMeterRollControlShift;
}

inline constexpr ControlTemplate kMeterRollControls[] = {
    {kMeterRollModeId, ControlKind::multiLinePushButton, "HI = 15% ABOVE LO = 15% BELOW",
     meterRollX(235), 14, 68, 27},
    {kMeterRollOneSpeedId, ControlKind::checkBox, "ONE SPEED", meterRollX(246), 42, 51, 10},
    {kMeterRollTwoSpeedId, ControlKind::checkBox, "TWO SPEED", meterRollX(246), 51, 51, 10},
    {kMeterRollIncreaseId, ControlKind::pushButton, "INCREASE", meterRollX(235), 83, 68, 21},
    {kMeterRollDecreaseId, ControlKind::pushButton, "DECREASE", meterRollX(234), 108, 68, 21},
    {kMeterRollSelectId, ControlKind::pushButton, "SELECT", meterRollX(234), 133, 68, 20},
    {kMeterRollAcceptId, ControlKind::pushButton, "ACCEPT / EXIT", meterRollX(235), 168, 68, 27},
    {kMeterRollCancelId, ControlKind::pushButton, "CANCEL / EXIT", meterRollX(235), 198, 68, 27},
    {kMeterRollModeFrameId, ControlKind::groupFrame, "", meterRollX(229), 6, 79, 57},
    {kMeterRollAdjustFrameId, ControlKind::groupFrame, "Speed Adjust", meterRollX(229), 69, 79, 89},
    {-1, ControlKind::groupFrame, "", meterRollX(229), 160, 79, 68},
};
// 528 x 406 pixels: the bars reach y 400.
inline constexpr DialogTemplate kMeterRollDialogTemplate{
    kMeterRollDialogId, "MODIFYING METER ROLL SPEED SETPOINTS (Use knob on control panel) - 23",
    meterRollX(312),    250,
    styleCaption,       Rgb{192, 192, 192},
    kMeterRollControls};

// Opens the dialog owned by `owner`; an open one is brought to the front instead, so two
// never edit the same knob bytes.
Window openMeterRollSpeedDialog(Window owner);

// Whether a meter-roll speed dialog is open. Any thread: the status decoder asks it before
// it sets the knob request.
bool meterRollDialogIsOpen();
