#pragma once
// The right status bar: the rectangle of its one text line, repainted on its own when a
// value shown there changes.

#include "platform/panel/panel.h"

inline constexpr Rect kStatusBarTextRect{5, 0, 390, 45};
