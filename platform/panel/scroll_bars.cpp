// Scroll bar geometry and drawing, shared by scroll bar controls and the bars of lists;
// the 3-D boxes of buttons.

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Both ends are inclusive: x1 = 3 and x2 = 5 fill three pixels.
void hline(QPainter& p, int x1, int x2, int y, Rgb c) {
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), qcolor(c));
}
void vline(QPainter& p, int x, int y1, int y2, Rgb c) {
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), qcolor(c));
}

// Frame of two pixels: outer pair then inner pair of (top-left, bottom-right) colours.
void edge(QPainter& p, QRect r, Rgb outerTl, Rgb outerBr, Rgb innerTl, Rgb innerBr) {
    // Each ring draws the top and left edges one pixel short, so the bottom-right colour, drawn
    // after them, owns both far corners. For a rect 0..9, the top row covers x 0..8 and the bottom
    // row covers x 0..9.
    for (int ring = 0; ring < 2; ++ring) {
        const Rgb tl = ring == 0 ? outerTl : innerTl;
        const Rgb br = ring == 0 ? outerBr : innerBr;
        hline(p, r.left(), r.right() - 1, r.top(), tl);
        vline(p, r.left(), r.top(), r.bottom() - 1, tl);
        hline(p, r.left(), r.right(), r.bottom(), br);
        vline(p, r.right(), r.top(), r.bottom(), br);
        // Shrinks the rect so the second ring lies just inside the first.
        r.adjust(1, 1, -1, -1);
    }
}

// Distance of a point from the start of the bar along its long axis, in the bar's own coordinates.
// A point before the bar gives a negative value.
int along(const BarGeometry& g, Point p) {
    return g.vertical ? p.y - g.bar.top() : p.x - g.bar.left();
}

int barLength(const BarGeometry& g) {
    return g.vertical ? g.bar.height() : g.bar.width();
}

// Position range of a bar: the largest position is max - (page - 1).
int positionSpan(const ScrollInfo& info) {
    // For min 0, max 99 and page 10 this gives 99 − 9 = 90, so positions run from 0 to 90. A page
    // of 0 or less counts as 1, and the span becomes max − min.
    return std::max(0, info.max - info.min - std::max(info.page - 1, 0));
}

// Draws a button box, then a filled triangle that points up or left when `forward` is false and
// down or right when it is true. The triangle shifts by (1, 1) when pressed. Its size `s` is a
// quarter of the smaller side, at least 2: a 16×16 box gives s = 4 and a triangle about 8 pixels
// wide.
void arrow(QPainter& p, const QRect& box, bool vertical, bool forward, bool pressed, bool enabled) {
    draw3dBox(p, box, pressed, kFace);
    const QPoint c = box.center() + (pressed ? QPoint(1, 1) : QPoint(0, 0));
    const int s = std::max(2, std::min(box.width(), box.height()) / 4);
    QPolygon tri;
    if (vertical && !forward)
        tri << QPoint(c.x() - s, c.y() + s / 2) << QPoint(c.x() + s, c.y() + s / 2)
            << QPoint(c.x(), c.y() - s / 2 - 1);
    else if (vertical)
        tri << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2)
            << QPoint(c.x(), c.y() + s / 2 + 1);
    else if (!forward)
        tri << QPoint(c.x() + s / 2, c.y() - s) << QPoint(c.x() + s / 2, c.y() + s)
            << QPoint(c.x() - s / 2 - 1, c.y());
    else
        tri << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() - s / 2, c.y() + s)
            << QPoint(c.x() + s / 2 + 1, c.y());
    // Afterwards antialiasing is switched off and the brush cleared, so later drawing with this
    // painter is hard-edged and unfilled. The pen is left as NoPen.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(enabled ? kDark : kShadow));
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void draw3dBox(QPainter& p, const QRect& r, bool pressed, Rgb face) {
    // A box under 4 pixels in either direction has no room for the two-pixel frame on both sides,
    // so it gets only its face colour.
    if (r.width() < 4 || r.height() < 4) {
        p.fillRect(r, qcolor(face));
        return;
    }
    if (pressed) {
        // A pressed box has dark and shadow rings on every side. A raised box has light top-left
        // and dark bottom-right edges.
        edge(p, r, kDark, kDark, kShadow, kShadow);
    } else {
        edge(p, r, kLight, kDark, kHighlight, kShadow);
    }
    p.fillRect(r.adjusted(2, 2, -2, -2), qcolor(face));
}

void drawSunken(QPainter& p, const QRect& r, Rgb fill) {
    // Sunken is the raised frame reversed: shadow and dark at the top left, highlight and light at
    // the bottom right.
    edge(p, r, kShadow, kHighlight, kDark, kLight);
    p.fillRect(r.adjusted(2, 2, -2, -2), qcolor(fill));
}

BarGeometry barGeometry(const QRect& bar, bool vertical, const ScrollInfo& info) {
    BarGeometry g;
    g.bar = bar;
    g.vertical = vertical;
    const int length = barLength(g);
    const int thickness = vertical ? bar.width() : bar.height();
    // The arrow size is the bar's thickness, at least kScrollBarSize, and never more than half the
    // length, so the two arrows cannot overlap. The track is what lies between them.
    g.arrow = std::min(std::max(thickness, kScrollBarSize), length / 2);
    g.trackStart = g.arrow;
    g.trackLength = std::max(0, length - 2 * g.arrow);
    const int range = info.max - info.min + 1;
    // A thumb needs more than one position, a track of at least 8 pixels, and a page smaller than
    // the whole range.
    g.thumbShown = range > 1 && g.trackLength >= 8 && (info.page <= 0 || info.page < range);
    if (!g.thumbShown) return g;
    // The thumb is proportional to the page: page 10 of range 100 on a 168-pixel track gives 16
    // pixels. Without a page the thumb is as long as the bar is thick.
    g.thumbLength = info.page > 0 ? info.page * g.trackLength / range : thickness;
    // The thumb is at least 12 pixels long, or the whole track when the track is shorter than
    // that.
    g.thumbLength = std::clamp(g.thumbLength, std::min(12, g.trackLength), g.trackLength);
    const int travel = g.trackLength - g.thumbLength;
    const int span = positionSpan(info);
    const int pos = std::clamp(info.pos, info.min, info.min + span);
    // Maps the position onto the thumb's travel: pos 45, span 90 and travel 152 give 45 · 152 / 90
    // = 76 pixels past the track start.
    g.thumbStart = g.trackStart + (span > 0 ? (pos - info.min) * travel / span : 0);
    return g;
}

// Tests in order: arrows, then the track before, on or after the thumb. Points before the bar
// count as lineUp and points past it as lineDown. Without a thumb, the track answers none.
BarPart barPartAt(const BarGeometry& g, Point local) {
    const int a = along(g, local);
    if (a < g.arrow) return BarPart::lineUp;
    if (a >= barLength(g) - g.arrow) return BarPart::lineDown;
    if (!g.thumbShown) return BarPart::none;
    if (a < g.thumbStart) return BarPart::pageUp;
    if (a >= g.thumbStart + g.thumbLength) return BarPart::pageDown;
    return BarPart::thumb;
}

int barDragPosition(const BarGeometry& g, const ScrollInfo& info, int offset) {
    const int travel = g.trackLength - g.thumbLength;
    const int span = positionSpan(info);
    if (travel <= 0 || span <= 0) return info.min;
    const int start = std::clamp(g.thumbStart - g.trackStart + offset, 0, travel);
    // Inverts barGeometry's mapping, rounding to the nearest position by adding half the travel.
    // With thumb 76, offset 10, span 90 and travel 152: (86 · 90 + 76) / 152 = 51. With offset 0
    // it gives 45 back.
    return info.min + (start * span + travel / 2) / travel;
}

void drawScrollBar(QPainter& p, const BarGeometry& g, const BarDrag& drag, bool enabled) {
    const QRect& b = g.bar;
    p.fillRect(b, QColor(224, 224, 224));
    const int len = barLength(g);
    // Turns a start and length along the bar into a rect across the bar's full thickness.
    auto part = [&](int start, int length) {
        return g.vertical ? QRect(b.left(), b.top() + start, b.width(), length)
                          : QRect(b.left() + start, b.top(), length, b.height());
    };
    arrow(p, part(0, g.arrow), g.vertical, false, drag.part == BarPart::lineUp, enabled);
    arrow(p, part(len - g.arrow, g.arrow), g.vertical, true, drag.part == BarPart::lineDown,
          enabled);
    // The pressed page area is darkened from the track start up to the thumb, or from the thumb's
    // end to the track end.
    if (drag.part == BarPart::pageUp && g.thumbShown)
        p.fillRect(part(g.trackStart, g.thumbStart - g.trackStart), QColor(96, 96, 96));
    if (drag.part == BarPart::pageDown && g.thumbShown) {
        const int from = g.thumbStart + g.thumbLength;
        p.fillRect(part(from, g.trackStart + g.trackLength - from), QColor(96, 96, 96));
    }
    // A disabled bar, or one without a thumb, shows only its arrows and track.
    if (!g.thumbShown || !enabled) return;
    int start = g.thumbStart;
    if (drag.part == BarPart::thumb)
        start = std::clamp(start + drag.offset, g.trackStart,
                           g.trackStart + g.trackLength - g.thumbLength);
    draw3dBox(p, part(start, g.thumbLength), false, kFace);
}

}  // namespace panel
