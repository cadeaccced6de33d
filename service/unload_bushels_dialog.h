#pragma once
// Unload Bushels Setup (226): the bushel-per-hour multiplier that calibrates the bushel
// counter, and clearing the total bushel counter.

#include "platform/panel/dialog.h"
#include "service/calibration_dialogs.h"

inline constexpr int kBushelsMultiplierBoxId = 1146;
inline constexpr int kBushelsTotalBoxId = 1147;
inline constexpr int kBushelsClearId = 1174;
inline constexpr int kBushelsAcceptId = 1173;
inline constexpr int kBushelsHelpId = 1175;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openUnloadBushelsDialog(Window owner);
