#pragma once
// The system information dialog: software version, local time and date, memory figures and
// the maker's notice. The one-second tick repaints it while it is open, so the time shown
// advances.

#include "platform/panel/dialog.h"

inline constexpr int kSystemInfoDialogId = 440;
inline constexpr int kSystemInfoExitId = 1244;

// Opens the dialog 20 pixels above the centre of `owner`; an open one comes to the front.
Window openSystemInfoDialog(Window owner);
