#pragma once
// The warning strip: on a full-screen screen that the operator opened, a shutdown warning
// gives way to this strip beside the screen's Exit door, so that every button of the screen
// stays in reach while the warning is still named.

#include "platform/panel/panel.h"

// Panel pixels: left of the Exit door of the selection screens, below their panels.
inline constexpr Rect kWarningStripRect = rectXywh(5, 418, 226, 50);
inline constexpr Rgb kWarningStripColour{200, 0, 0};

intptr_t warningStripProc(Window window, Msg msg, const MsgArg& arg);  // WARNING_STRIP_WINDOW
