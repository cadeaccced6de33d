// Finding the colours under a text from the operations drawn before it.

#include "platform/panel/text_ground.h"

#include "platform/panel/contrast.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Tracks the darkest and lightest colours added, by relative luminance. The first colour sets
// both, and strict comparisons keep the earlier colour on a tie.
class GroundColours {
public:
    void add(Rgb c) {
        const double l = relativeLuminance(c);
        if (!ground_.known || l < darkest_) {
            ground_.darkest = c;
            darkest_ = l;
        }
        if (!ground_.known || l > lightest_) {
            ground_.lightest = c;
            lightest_ = l;
        }
        ground_.known = true;
    }
    const Ground& ground() const { return ground_; }

private:
    Ground ground_;
    // Luminances of the colours kept, so later adds compare without recomputing them.
    double darkest_ = 0, lightest_ = 0;
};

Rgb rgbOf(QRgb pixel) {
    // Unpremultiplies first, so a half-transparent pixel gives its own colour rather than one
    // darkened toward black.
    const QColor c = QColor::fromRgba(qUnpremultiply(pixel));
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

// The picture's pixels under `area`; true when they cover it without a see-through pixel.
bool addPicture(GroundColours& g, const QRect& placed, const QImage& picture, const QRect& area) {
    const QRect part = placed & area;
    // Other formats are converted, so each scan line can be read as QRgb values.
    const QImage image = picture.format() == QImage::Format_RGB32 ||
                                 picture.format() == QImage::Format_ARGB32_Premultiplied
                             ? picture
                             : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Starts true only when the picture's rect holds the whole area. Any pixel that is not fully
    // opaque clears it, and fully transparent pixels add no colour.
    bool opaque = placed.contains(area);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const int py = y - placed.top();
        // The placed rect may be larger than the image; positions beyond the image are skipped.
        if (py < 0 || py >= image.height()) continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(py));
        for (int x = part.left(); x <= part.right(); ++x) {
            const int px = x - placed.left();
            if (px < 0 || px >= image.width()) continue;
            const QRgb pixel =
                image.format() == QImage::Format_RGB32 ? line[px] | 0xFF000000u : line[px];
            if (qAlpha(pixel) != 255) opaque = false;
            if (qAlpha(pixel) != 0) g.add(rgbOf(pixel));
        }
    }
    return opaque;
}

// Blends linearly from `colour` at `from` to `background` at `to`. With from 0, to 100 and
// position 25, each channel is (a · 75 + b · 25) / 100, so red 200 over background 0 gives 150. A
// span of at least 1 avoids dividing by zero when from equals to.
Rgb gradientAt(const DrawOp& d, int position, int from, int to) {
    const int span = std::max(1, to - from);
    const int step = std::clamp(position - from, 0, span);
    const auto channel = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (span - step) + b * step) / span);
    };
    return {channel(d.colour.r, d.background.r), channel(d.colour.g, d.background.g),
            channel(d.colour.b, d.background.b)};
}

// Samples the gradient at the area's first, middle and last rows or columns. The text
// "verticalGradient" picks rows; anything else picks columns.
void addGradient(GroundColours& g, const DrawOp& d, const QRect& area) {
    const bool vertical = d.text == "verticalGradient";
    const int from = vertical ? d.rect.top : d.rect.left;
    const int to = vertical ? d.rect.bottom : d.rect.right;
    const int first = vertical ? area.top() : area.left();
    const int last = vertical ? area.bottom() : area.right();
    g.add(gradientAt(d, first, from, to));
    g.add(gradientAt(d, (first + last) / 2, from, to));
    g.add(gradientAt(d, last, from, to));
}

// The pixels a line or polyline may set (lines are not anti-aliased): the bounds of its
// points, widened by half the pen each way.
QRect lineBounds(const DrawOp& d) {
    // Reads d.points[0], so it expects at least one point.
    int left = d.points[0].x, top = d.points[0].y, right = left, bottom = top;
    for (const Point& p : d.points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // A pen 3 pixels wide widens the bounds by 1 on each side.
    const int half = d.penWidth / 2;
    return QRect(QPoint(left - half, top - half), QPoint(right + half, bottom + half));
}

// Adds what `d` left under `area`; true when it covers the whole area.
bool addOperation(GroundColours& g, const GroundOp& drawn, const QRect& area) {
    const DrawOp& d = drawn.op;
    const QRect r = qrect(d.rect);
    // Text adds nothing. An outline rectangle adds its colour only when the area reaches its frame
    // (its pen width, at least 1), and it never covers. Lines and pixels never cover either.
    switch (d.kind) {
        case DrawOp::Kind::text:
            return false;
        case DrawOp::Kind::fill:
            if (!r.intersects(area)) return false;
            g.add(d.colour);
            return r.contains(area);
        case DrawOp::Kind::pixel:
            if (area.contains(d.points[0].x, d.points[0].y)) g.add(d.colour);
            return false;
        case DrawOp::Kind::rectangle: {
            const int w = std::max(1, d.penWidth);
            if (r.intersects(area) && !r.adjusted(w, w, -w, -w).contains(area)) g.add(d.colour);
            return false;
        }
        case DrawOp::Kind::line:
        case DrawOp::Kind::polyline:
            if (lineBounds(d).intersects(area)) g.add(d.colour);
            return false;
        case DrawOp::Kind::picture:
            return r.intersects(area) && addPicture(g, r, drawn.picture, area);
        case DrawOp::Kind::shape:
            if (!opBounds(d).intersects(area)) return false;
            if (d.hasBackground) {
                addGradient(g, d, area);
                // A gradient shape covers when its rect holds the area; otherwise it adds its
                // fill, plus its pen when the area comes within the pen width plus 1 of the edge.
                return r.contains(area);
            }
            g.add(d.colour);
            // The outline runs along the shape's edge.
            if (d.penWidth > 0 &&
                !r.adjusted(d.penWidth + 1, d.penWidth + 1, -d.penWidth - 1, -d.penWidth - 1)
                     .contains(area))
                g.add(d.pen);
            // A rounded rectangle covers what lies under it away from its corners: within
            // its cross of full-width and full-height bars.
            return d.text == "roundRect" &&
                   (r.adjusted(d.radius, 1, -d.radius, -1).contains(area) ||
                    r.adjusted(1, d.radius, -1, -d.radius).contains(area));
    }
    return false;
}

}  // namespace

Ground groundUnder(const QRect& area, const std::vector<GroundOp>& drawn, std::optional<Rgb> base) {
    GroundColours g;
    if (area.isEmpty()) return g.ground();
    // Walks newest first, since later operations lie on top, and stops at the first that covers
    // the area: anything older is hidden. `base` counts only when nothing covers. An empty area
    // gives `known` false.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (addOperation(g, *it, area)) return g.ground();
    if (base) g.add(*base);
    return g.ground();
}

}  // namespace panel
