#pragma once
// Window procedures of the screen windows that the shell itself owns.

#include "platform/panel.h"

// A screen window whose own behaviour is not built yet: background only.
intptr_t plainScreenProc(Window window, Msg msg, const MsgArg& arg);

// VIEW_SELECTION_WINDOW.
intptr_t viewSelectionProc(Window window, Msg msg, const MsgArg& arg);

// TEMP_SELECT_WINDOW: the temperature setpoint panels and Exit.
intptr_t tempSelectProc(Window window, Msg msg, const MsgArg& arg);
