#pragma once
// Which panels fill the right-hand side of the main screen, and switching between the main
// screen and the full-screen selection screens.

#include "platform/panel/panel.h"
#include "shell/screen_windows.h"

// Chooses the right-hand panels from the drying mode and the view selection the dryer
// stores. User-interface thread only (the link's hook posts it there).
void ApplyPanelLayout();

// Shows the main screen's windows and applies the panel layout.
void ShowMainScreen();

// Hides the main screen and shows `target` (a full-screen selection screen).
void HideMainScreenFor(Screen target);
