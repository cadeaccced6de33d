#pragma once
// The User Settings dialog (479): asks the dryer to store its current settings or to bring
// back the stored ones, and switches the display's own high-contrast look on or off.

#include "platform/panel/dialog.h"

inline constexpr int kUserSettingsDialogId = 479;
inline constexpr int kSaveSettingsId = 2;
inline constexpr int kRestoreSettingsId = 3;
inline constexpr int kUserSettingsCancelId = 1287;
inline constexpr int kHighContrastId = 1288;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openUserSettingsDialog(Window owner);
