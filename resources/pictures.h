#pragma once
// Pictures of the artwork table that are not button faces.

#include "platform/panel/painter.h"

// The DEFAULTS dip-switch block as it sits on the board, RESET DEFAULTS switched on and its
// lamp lit.
void drawDipswitchPicture(Painter& painter);
// The program icon: a dryer tower beside a grain bin.
void drawProgramIcon(Painter& painter);
