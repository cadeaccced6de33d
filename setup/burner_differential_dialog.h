#pragma once
// MODIFYING BURNER DIFFERENTIAL SETTINGS (template 170): the burner differential, +/- 1 to
// 5 degrees F, of each plenum on working copies; a plenum button picks the plenum, a value
// button sets it, ACCEPT / EXIT sends the changed ones.

#include "platform/panel/dialog.h"

inline constexpr int kBurnerDifferentialDialogId = 170;
// PLENUM #1 to #6.
inline constexpr int kDifferentialPlenumIds[] = {1092, 1090, 1088, 1105, 1104, 1103};
// +/- 1 to +/- 5 DEGREES.
inline constexpr int kDifferentialValueIds[] = {1102, 1101, 1100, 1099, 1098};
inline constexpr int kDifferentialAcceptId = 1108;
inline constexpr int kDifferentialHelpId = 1094;

inline constexpr const char kDifferentialHelpCaption[] = "EXIT - Exits this screen";
inline constexpr const char kDifferentialHelpText[] =
    "Each plenum differential (See \nOperator's Manual) can be set by first \npressing the "
    "button corresponding to the\nplenum you wish to modify.  Then press the \nbutton that is "
    "the gives the burner\ndifferential you wish to have for that\nparticular burner.\n";

// Opens the dialog centred on `owner`; an open one is brought forward instead.
Window openBurnerDifferentialDialog(Window owner);
