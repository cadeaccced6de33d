#pragma once
// The plain colours the screens draw with; shades of their own stay with each screen.

#include "platform/panel/panel.h"

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kOlive{200, 200, 0};  // setpoints
inline constexpr Rgb kDarkBlue{0, 0, 150};
inline constexpr Rgb kDialogGrey{192, 192, 192};  // dialogs and the picture windows
