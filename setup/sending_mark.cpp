/*
 * Draws the amber sending frame around a value's box while its change is still pending, looked up
 * either by request kind or by status field.
 */
#include "setup/sending_mark.h"

#include "link/request_labels.h"

namespace {

// Just outside the value's box, so that it never covers a glyph that reaches the box's edge.
void frame(Painter& p, Rect box) {
    const int w = kSendingFrameWidth;
    // The frame sits outside the box: with width 2 and a box left edge of 10, the left strip
    // covers 8 to 10.
    const Rect r{box.left - w, box.top - w, box.right + w, box.bottom + w};
    p.fillRect({r.left, r.top, r.right, r.top + w}, kSendingFrame);
    p.fillRect({r.left, r.bottom - w, r.right, r.bottom}, kSendingFrame);
    p.fillRect({r.left, r.top, r.left + w, r.bottom}, kSendingFrame);
    p.fillRect({r.right - w, r.top, r.right, r.bottom}, kSendingFrame);
}

}  // namespace

bool valueOnItsWay(const DryerState& s, StatusField f) {
    // A field counts as sending when any panel-originated kind at its offset has a change on its
    // way.
    for (const SetpointRequest& row : kRequestKinds)
        if (row.offset == f.offset && fromPanel(row.kind) && changeOnItsWay(s, row.kind))
            return true;
    return false;
}

void markIfSending(Painter& p, const DryerState& s, RequestKind k, Rect box) {
    if (changeOnItsWay(s, k)) frame(p, box);
}

void markIfSending(Painter& p, const DryerState& s, StatusField f, Rect box) {
    if (valueOnItsWay(s, f)) frame(p, box);
}
