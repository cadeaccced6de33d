#pragma once
// Plenum Temperature Manager (514): switches on or off, and tunes, the dryer's lowering of
// the plenum setpoints while the unload rate stays at its maximum.

#include "platform/panel/dialog.h"

inline constexpr int kPlenumTempManagerDialogId = 514;
inline constexpr int kPtmSelectId = 1304;
inline constexpr int kPtmOnId = 1305;
inline constexpr int kPtmOffId = 1306;
inline constexpr int kPtmTimeIncreaseId = 1307;
inline constexpr int kPtmTimeDecreaseId = 1045;
inline constexpr int kPtmTimeBoxId = 1146;
inline constexpr int kPtmSizeIncreaseId = 1308;
inline constexpr int kPtmSizeDecreaseId = 1046;
inline constexpr int kPtmSizeBoxId = 1147;
inline constexpr int kPtmAcceptId = 1008;
inline constexpr int kPtmCancelId = 1010;
inline constexpr int kPtmHelpId = 1011;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openPlenumTempManagerDialog(Window owner);
