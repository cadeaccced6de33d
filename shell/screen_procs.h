#pragma once
// Window procedures of the screen windows that the shell itself owns.

#include "platform/panel/panel.h"

// A screen window whose own behaviour is not built yet: background only.
intptr_t plainScreenProc(Window window, Msg msg, const MsgArg& arg);

// VIEW_SELECTION_WINDOW.
intptr_t viewSelectionProc(Window window, Msg msg, const MsgArg& arg);

// TEMP_SELECT_WINDOW: the temperature setpoint panels and Exit.
intptr_t tempSelectProc(Window window, Msg msg, const MsgArg& arg);

// SETUP_SELECTION_WINDOW: the setup menu and Exit.
intptr_t setupSelectionProc(Window window, Msg msg, const MsgArg& arg);

// EXTENDED_SETUP_SELECTION_WINDOW_NEW: the second page of the setup menu and Exit back to
// the first.
intptr_t extendedSetupProc(Window window, Msg msg, const MsgArg& arg);
