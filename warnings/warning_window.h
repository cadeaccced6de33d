#pragma once
// The warning window: a shutdown warning or the lost link over the main screen.

#include "platform/panel.h"

intptr_t warningWindowProc(Window window, Msg msg, const MsgArg& arg);  // WARNING_WINDOW
