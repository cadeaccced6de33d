#pragma once
// The warning window: a shutdown warning or the lost link over the main screen.

#include "link/dryer_state.h"
#include "platform/panel.h"

// The dryer reports a shutdown warning (a nonzero warning id or node).
bool shutdownWarningActive(const DryerState& s);

intptr_t warningWindowProc(Window window, Msg msg, const MsgArg& arg);  // WARNING_WINDOW
