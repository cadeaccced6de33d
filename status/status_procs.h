#pragma once
// Window procedures of the live status windows of the main screen.

#include "platform/panel/panel.h"

intptr_t dryerPictureProc(Window window, Msg msg, const MsgArg& arg);  // DRYER_PIC_WINDOW
intptr_t statusBarProc(Window window, Msg msg, const MsgArg& arg);  // DRYER_RIGHT_STATUS_BAR_WINDOW
intptr_t plenumPanelProc(Window window, Msg msg, const MsgArg& arg);  // CUSTOM_VIEW_WINDOW
intptr_t batchDryingProc(Window window, Msg msg, const MsgArg& arg);  // BATCH_DRYING_WINDOW
