#pragma once
// The command a full-screen selection screen sends to its owner, the main window, when its
// Exit button is pressed: the main window shows the main screen again.

inline constexpr int kExitToMainScreen = 34824;
