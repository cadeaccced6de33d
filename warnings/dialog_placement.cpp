/*
 * Centres a dialog over its owner's client area without resizing it; a dialog with no owner stays
 * where it is.
 */
#include "warnings/dialog_placement.h"

#include <algorithm>

#include "platform/dialog.h"

void centreOverOwner(Window dialog) {
    const Window owner = windowParent(dialog);
    if (!owner) return;
    const Point origin = clientOrigin(owner);
    const Rect area = clientRect(owner);
    const Rect self = windowRect(dialog);
    // Area 400 wide, dialog 300: x is origin.x + 50.
    const int x = origin.x + (area.width() - self.width()) / 2;
    const int y = origin.y + (area.height() - self.height()) / 2;
    moveWindow(dialog, std::max(x, 0), std::max(y, 0));
}
