#pragma once
// The right status bar: the rectangle of its one text line, repainted on its own when a
// value shown there changes.

#include <string>

#include "link/dryer_state.h"
#include "platform/panel/panel.h"

inline constexpr Rect kStatusBarTextRect{5, 0, 390, 45};
// While the values are stale: the time the dryer was last seen, and the line below it.
inline constexpr Rect kStatusBarLastSeenRect{5, 0, 390, 20};
inline constexpr Rect kStatusBarStaleLineRect{5, 20, 390, 40};

// The bar's line for the dryer's state, as its light phase shows a blinking one.
std::string statusBarText(const DryerState& s);
