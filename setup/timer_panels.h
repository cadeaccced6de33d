#pragma once
// The timer panels of the timer selection screen: their window classes and the two value
// lines (minutes, seconds) that the load delay, out-of-grain and unload delay panels
// repaint on their own.

#include "platform/panel/panel.h"

inline constexpr const char* kLoadDelayPanelClass = "LOAD_DELAY_CHILD_WINDOW";
inline constexpr const char* kOogTimerPanelClass = "OUT_OF_GRAIN_CHILD_WINDOW";
inline constexpr const char* kFanDelayPanelClass = "FAN_DELAY_CHILD_WINDOW";
inline constexpr const char* kUnloadDelayPanelClass = "UNLOAD_DELAY_CHILD_WINDOW";

inline constexpr Rect kTimerPanelMinutesRect{215, 25, 300, 40};
inline constexpr Rect kTimerPanelSecondsRect{215, 40, 300, 55};
