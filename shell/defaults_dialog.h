#pragma once
// The DEFAULTS dip-switch prompt.

#include "platform/panel.h"

// Opens a new copy of the prompt over any earlier one.
Window openDefaultsDialog(Window owner);
