#pragma once
// Placement shared by the dialogs of this subsystem.

#include "platform/panel.h"

// Centres the dialog over its owner's client area, keeping its size; a negative coordinate
// becomes 0.
void centreOverOwner(Window dialog);
