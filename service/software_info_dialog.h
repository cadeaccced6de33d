#pragma once
// The software release information dialog: the notes of this release.

#include "platform/panel/dialog.h"

inline constexpr int kSoftwareInfoDialogId = 524;
inline constexpr int kSoftwareInfoExitId = 1332;

// Opens the dialog 20 pixels above the centre of `owner`; an open one comes to the front.
Window openSoftwareInfoDialog(Window owner);
