/*
 * Describes the DEFAULTS dip-switch dialog as constant data: four lines of instructions, the
 * dip-switch picture and an EXIT push button in a captioned grey window. The picture control names
 * its bitmap by kDipswitchBitmapId, which must match the id under which the artwork table
 * registers drawDipswitchPicture.
 */
#pragma once
// Dialog 179: asks the operator to turn the dryer's DEFAULTS dip-switch off again.

#include "platform/panel/dialog.h"

constexpr int kDefaultsDialogId = 179;
constexpr int kDefaultsExitId = 1101;
constexpr int kDipswitchBitmapId = 254;  // 180 x 84 pixels

// The text rows share id -1 and sit 11 apart, each 10 high; only the picture and the button carry
// their own ids.
inline constexpr ControlTemplate kDefaultsDialogControls[] = {
    {-1, ControlKind::staticText, "Located on the back of the Control Switch Input/Output Board", 8,
     6, 250, 10},
    {-1, ControlKind::staticText, "is a dipswitch labelled \"RESET DEFAULTS\".  This needs to be",
     8, 17, 250, 10},
    {-1, ControlKind::staticText, "switched back to the left (red light should be off).", 8, 28,
     250, 10},
    {-1, ControlKind::staticText, "Below is a picture of the dipswitch.", 8, 39, 250, 10},
    {kDipswitchBitmapId, ControlKind::picture, "", 70, 54, 120, 52},
    {kDefaultsExitId, ControlKind::pushButton, "EXIT", 100, 112, 60, 22},
};

inline constexpr DialogTemplate kDefaultsDialog{kDefaultsDialogId,
                                                "Please turn off DEFAULTS dipswitch! - 33",
                                                262,
                                                140,
                                                styleCaption,
                                                Rgb{192, 192, 192},
                                                kDefaultsDialogControls};
