#pragma once
// The DEFAULTS dip-switch prompt.

#include "platform/panel/panel.h"

// Opens a new copy of the prompt over any earlier one.
Window openDefaultsDialog(Window owner);
