#pragma once
// TIMER_SELECT_WINDOW: four captioned panels, each showing the reload value of its timers
// as the dryer reports them with an explanation, and picture buttons that open the
// TimerEditor; Exit returns to the main screen.

#include <array>

#include "platform/panel/panel.h"
#include "resources/timer_pictures.h"
#include "setup/selection_exit.h"
#include "setup/timer_panels.h"

// The timer buttons on their panels, in the order of kTimerSettings (row i edits setting i).
struct TimerButtonRow {
    const char* text;
    int id;
    const char* panelClass;
    Rect rect;  // panel client pixels
    int face;   // normal face; the pressed one follows it
};
inline constexpr std::array<TimerButtonRow, 5> kTimerButtons{{
    {"LOAD_DELAY_BUTTON", 37121, kLoadDelayPanelClass, rectXywh(3, 10, 200, 50), kLoadDelayFace},
    {"OOG_TIMER_BUTTON", 37122, kOogTimerPanelClass, rectXywh(3, 10, 200, 50), kOogTimerFace},
    {"FAN_DELAY_BUTTON", 37123, kFanDelayPanelClass, rectXywh(3, 3, 200, 50), kFanDelayFace},
    {"COOL_DOWN_TIMER_BUTTON", 37124, kFanDelayPanelClass, rectXywh(3, 80, 200, 50), kCoolDownFace},
    {"UNLOAD_DELAY_BUTTON", 37125, kUnloadDelayPanelClass, rectXywh(3, 10, 200, 50),
     kUnloadDelayFace},
}};

inline constexpr int kTimerExitId = 37126;
inline constexpr Rect kTimerExitRect = rectXywh(240, 390, 159, 41);

intptr_t timerSelectProc(Window window, Msg msg, const MsgArg& arg);
