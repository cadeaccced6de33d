#pragma once
// Bitmap ids of the timer selection screen's picture buttons: the normal face, the pressed
// face at the next id.

inline constexpr int kLoadDelayFace = 600;
inline constexpr int kOogTimerFace = 602;
inline constexpr int kFanDelayFace = 604;
inline constexpr int kCoolDownFace = 606;
inline constexpr int kUnloadDelayFace = 608;
