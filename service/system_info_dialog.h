#pragma once
// The system information dialog, repainted every second while it is open.

inline constexpr int kSystemInfoDialogId = 440;
