#pragma once
// The right status bar: the rectangle of its one text line, repainted on its own when a
// value shown there changes.

#include <string>

#include "link/dryer_state.h"
#include "platform/panel/panel.h"

inline constexpr Rect kStatusBarTextRect{5, 0, 390, 45};

// The bar's line for the dryer's state, as its light phase shows a blinking one.
std::string statusBarText(const DryerState& s);
