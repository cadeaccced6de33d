#pragma once
// The CHANGES view, opened from the shutdown history dialog: the change log newest first (when,
// what, old and new value, and whether the dryer confirmed it); EXIT goes back to the history.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

constexpr int kChangesDialogId = 901;
constexpr int kChangesListId = 1901;
constexpr int kChangesExitId = 1902;

// Over the history dialog, of its size: the list where the history's list and buttons are.
inline constexpr ControlTemplate kChangesControls[] = {
    {kChangesListId, ControlKind::listView, "", 7, 7, 340, 185, false, true},
    {kChangesExitId, ControlKind::pushButton, "EXIT", 286, 198, 61, 26},
};
inline constexpr DialogTemplate kChangesDialog{
    kChangesDialogId, "Changes", 354, 231, styleCaption, Rgb{192, 192, 192}, kChangesControls};

// The list holds at most this many changes; a row after them says that more are stored.
constexpr size_t kChangesListRows = 10000;
constexpr const char* kChangesCheckingText = "Checking the change log\u2026";
constexpr const char* kChangesMoreText =
    "More changes are stored than listed here; the copy to the USB flash card holds them all.";

// Opens the view over `owner` (the history dialog), in its place.
Window openChangesDialog(Window owner);
