#pragma once
// The ground a text is drawn on: the colours the operations of the paint drawn before it
// left under its ink, down to the first that covers it whole (or the window's own colour).

#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

#include "platform/panel/painter.h"

namespace panel {

// An operation of the paint so far, with the picture it drew (shared, not copied).
struct GroundOp {
    DrawOp op;
    QImage picture;
};

struct Ground {
    bool known = false;  // something lies under the text
    Rgb darkest, lightest;
};

// The ground under `area` (image coordinates): the operations in `drawn` (oldest first) that
// touch it, over `base` where none covers it.
Ground groundUnder(const QRect& area, const std::vector<GroundOp>& drawn, std::optional<Rgb> base);

}  // namespace panel
