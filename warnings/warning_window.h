#pragma once
// The warning window: a shutdown warning or the lost link over the main screen.

#include "link/dryer_state.h"
#include "platform/panel/panel.h"

// The strip of the lost-link picture where the reconnect dash moves; repainted on its own
// at each step of the dash.
inline constexpr Rect kReconnectDashStrip{105, 65, 260, 75};

// The dryer reports a shutdown warning (a nonzero warning id or node).
bool shutdownWarningActive(const DryerState& s);

intptr_t warningWindowProc(Window window, Msg msg, const MsgArg& arg);  // WARNING_WINDOW
