#pragma once
// The warning strip: on a full-screen screen that the operator opened, a shutdown warning
// gives way to this strip beside the screen's Exit door, so that every button of the screen
// stays in reach while the warning is still named.

#include <string>

#include "platform/panel/painter.h"

// Panel pixels: left of the Exit door of the selection screens, below their panels.
inline constexpr Rect kWarningStripRect = rectXywh(5, 418, 226, 50);
inline constexpr Rgb kWarningStripColour{200, 0, 0};

// How a strip sets out its two texts: the headline's font, the line's font below it and
// where the line starts.
struct StripFonts {
    Font headline{14, 900};
    Font line{12, 700};
    int lineTop = 17;
};

// A strip's drawing: its colour, a headline across the top and a line below it (wrapped),
// both in `textColour`.
void paintStrip(Painter& p, Rgb background, Rgb textColour, const std::string& headline,
                const std::string& line, const StripFonts& fonts = {});

intptr_t warningStripProc(Window window, Msg msg, const MsgArg& arg);  // WARNING_STRIP_WINDOW
