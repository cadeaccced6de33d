#pragma once
// The DEFAULTS dip-switch prompt.

#include "platform/panel.h"

// Opens a new copy of the prompt over any earlier one.
Window openDefaultsDialog(Window owner);

// Where a dialog of `dialogSize` goes: centred in the owner's client size, each coordinate
// halved toward zero and 0 when negative; the owner's position is not added.
Point defaultsDialogPosition(Point ownerClientSize, Point dialogSize);
