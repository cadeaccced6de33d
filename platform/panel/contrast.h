#pragma once
// High contrast: when it is on, every text is drawn at kReadableContrast or more against
// the colours under it, in a shade of the colour the screen asked for (a red stays a red,
// a green a green): lighter over dark ground, darker over light ground. The painter finds
// the ground from what the paint drew before the text; where no shade of the colour can
// stand out from it (a ground both light and dark), the text gets a plate of its own.
// Contrast is the relative-luminance ratio (L1 + 0.05) / (L2 + 0.05) of sRGB colours.

#include <optional>

#include "platform/panel/panel.h"

inline constexpr double kReadableContrast = 4.5;

// 0 (black) .. 1 (white).
double relativeLuminance(Rgb colour);
// 1 .. 21, the same either way round.
double contrastRatio(Rgb a, Rgb b);

// The shade of `colour` nearest to it (mixed toward white or toward black) that stands at
// kReadableContrast or more against every colour whose luminance lies between those of
// `darkest` and `lightest`; `colour` itself when it does. None when no shade does.
std::optional<Rgb> readableShade(Rgb colour, Rgb darkest, Rgb lightest);
// The same against one ground colour (every colour has a readable shade on white or black).
Rgb readableShadeOn(Rgb colour, Rgb ground);
// The plate a text of `colour` gets on ground it cannot stand out from: black under a
// light colour, white under a dark one.
Rgb plateFor(Rgb colour);

// Switches high contrast on or off for every later paint, draws the program's artwork again
// and repaints every window. Off at start.
void setHighContrast(bool on);
bool highContrast();
