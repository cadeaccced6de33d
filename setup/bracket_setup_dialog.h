#pragma once
// The Bracketed Five-Speed Setup dialog (435): two pairs of limits around the setpoint and
// the metering-speed offset used inside each.

#include "platform/panel/dialog.h"
#include "setup/setup_dialogs.h"

inline constexpr int kBracketLimitsFrameId = 1276;
// Limit boxes, rows top to bottom: positive outer, positive inner, setpoint, negative inner,
// negative outer.
inline constexpr int kBracketLimitBoxIds[5] = {1151, 1152, 1153, 1154, 1155};
inline constexpr int kBracketOffsetBoxIds[5] = {1150, 1149, 1148, 1147, 1146};
inline constexpr int kBracketActualBoxIds[5] = {1160, 1159, 0, 1158, 1156};  // none at the setpoint
inline constexpr int kBracketLimitIncId = 1242;
inline constexpr int kBracketLimitDecId = 2;
inline constexpr int kBracketOffsetIncId = 1243;
inline constexpr int kBracketOffsetDecId = 3;
inline constexpr int kBracketSelectId = 1244;
inline constexpr int kBracketDefaultsId = 1246;
inline constexpr int kBracketAcceptId = 1245;

// The red frames around the selected pair, client pixels: left, right, height, and the tops
// of the outer and the inner pair.
inline constexpr int kBracketFrameLeft = 151, kBracketFrameRight = 330, kBracketFrameHeight = 20;
inline constexpr int kBracketOuterTops[2] = {42, 152};
inline constexpr int kBracketInnerTops[2] = {67, 127};

// Opens the dialog owned by `owner` (the Continuous Flow Setup); an open one is brought to
// the front instead.
Window openBracketSetupDialog(Window owner);
