#include "resources/button_faces.h"

#include "platform/panel/contrast.h"
#include "resources/colour.h"

namespace {

constexpr int kPushDepth = 2;  // how far the body sinks when pressed; also the shadow's offset
constexpr int kPadX = 6, kPadY = 3;
constexpr int kSmallestFont = 9;
constexpr int kSymbolGap = 6;
constexpr int kTwoLineSpace = 4;

// The flat grey of a face that cannot be pressed now.
constexpr Rgb kGreyBody{178, 181, 186};
constexpr Rgb kGreyEdge{126, 128, 132};
constexpr Rgb kGreyLabel{118, 121, 126};

Rect offsetBy(Rect r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
Rect inset(Rect r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

int lineHeightOf(int fontHeight) {
    return fontHeight + fontHeight / 6;
}

// Rounded body shaded from `top` to `bottom` inside a one-pixel outline. A rounded
// rectangle fills with one colour only, so the body is the bottom colour, a top cap in the
// top colour rounds the upper corners, and the gradient covers the straight middle.
void drawBody(Painter& painter, Rect body, int radius, Rgb top, Rgb bottom, Rgb edge) {
    painter.setPen(1, edge);
    painter.roundRect(body, radius, bottom);
    painter.setPen(0, edge);
    const Rect inner = inset(body, 1, 1);
    const int r = radius - 1;
    painter.roundRect({inner.left, inner.top, inner.right, inner.top + 2 * r}, r, top);
    painter.verticalGradient({inner.left, inner.top + r, inner.right, inner.bottom - r}, top,
                             bottom);
}

}  // namespace

LabelLayout fitLabel(const Painter& painter, const std::string& label, Rect box,
                     int preferredHeight) {
    LabelLayout layout;
    for (int height = preferredHeight; height >= kSmallestFont; --height) {
        layout.font = {height, 700};
        layout.lineHeight = lineHeightOf(height);
        const int oneLine = painter.textWidth(label, layout.font);
        if (oneLine <= box.width() && layout.lineHeight <= box.height()) {
            layout.lines[0] = label;
            layout.lineCount = 1;
            layout.width = oneLine;
            return layout;
        }
        // Two lines keep a little space between them and the edges.
        if (2 * layout.lineHeight + kTwoLineSpace > box.height()) continue;
        // The break at a space that gives the narrowest pair of lines.
        int best = -1;
        for (size_t at = label.find(' '); at != std::string::npos; at = label.find(' ', at + 1)) {
            const int width = std::max(painter.textWidth(label.substr(0, at), layout.font),
                                       painter.textWidth(label.substr(at + 1), layout.font));
            if (width <= box.width() && (best < 0 || width < layout.width)) {
                best = static_cast<int>(at);
                layout.width = width;
            }
        }
        if (best >= 0) {
            layout.lines[0] = label.substr(0, best);
            layout.lines[1] = label.substr(best + 1);
            layout.lineCount = 2;
            return layout;
        }
    }
    layout.lines[0] = label;
    layout.lineCount = 1;
    layout.width = painter.textWidth(label, layout.font);
    return layout;
}

void drawLabel(Painter& painter, const LabelLayout& layout, Rect box, Rgb colour) {
    int y = box.top + (box.height() - layout.lineCount * layout.lineHeight) / 2;
    for (int i = 0; i < layout.lineCount; ++i, y += layout.lineHeight) {
        painter.text(layout.lines[i], {box.left, y, box.right, y + layout.lineHeight}, layout.font,
                     colour, alignCenter | alignVCenter);
    }
}

void drawButtonFace(Painter& painter, const FaceStyle& style, const char* label, FaceState state) {
    const int w = painter.width(), h = painter.height();
    const bool pressed = state == FaceState::pressed;
    const bool greyed = state == FaceState::greyed;
    painter.fillRect({0, 0, w, h}, style.surround);

    const int shift = pressed ? kPushDepth : 0;
    const Rect body = offsetBy({0, 0, w - kPushDepth, h - kPushDepth}, shift, shift);
    const int radius = std::clamp(h / 6, 3, 8);
    if (state == FaceState::normal) {
        painter.setPen(0, style.surround);
        painter.roundRect(offsetBy(body, kPushDepth, kPushDepth), radius,
                          darker(style.surround, 40));
    }

    Rgb top = style.top, bottom = style.bottom, edge = style.edge, text = style.label;
    if (pressed) {
        top = darker(top, 22);
        bottom = darker(bottom, 22);
    } else if (greyed) {
        top = bottom = kGreyBody;
        edge = kGreyEdge;
        text = kGreyLabel;
    }
    // In high contrast the body is flat, so that one shade of the label reads on all of it.
    const bool flat = highContrast();
    if (flat) top = bottom;
    drawBody(painter, body, radius, top, bottom, edge);

    // Bevel: light along the top and dark along the bottom; the other way round when pushed.
    if (!greyed) {
        const Rgb upper = pressed ? darker(bottom, 35) : lighter(top, 55);
        const Rgb lower = pressed ? lighter(bottom, 20) : darker(bottom, 30);
        painter.setPen(1, upper);
        painter.line({body.left + radius, body.top + 1}, {body.right - radius - 1, body.top + 1});
        painter.setPen(1, lower);
        painter.line({body.left + radius, body.bottom - 2},
                     {body.right - radius - 1, body.bottom - 2});
    }

    Rect box = inset(body, kPadX, kPadY);
    LabelLayout layout;
    if (style.symbol) {
        // Symbol and label side by side, centred together.
        const int side = box.height() - 4;
        Rect rest = box;
        rest.left += side + kSymbolGap;
        layout = fitLabel(painter, label, rest, style.fontHeight);
        const int left = box.left + (box.width() - side - kSymbolGap - layout.width) / 2;
        const int symbolTop = box.top + (box.height() - side) / 2;
        style.symbol(painter, {left, symbolTop, left + side, symbolTop + side}, text);
        box = {left + side + kSymbolGap, box.top, left + side + kSymbolGap + layout.width,
               box.bottom};
    } else {
        layout = fitLabel(painter, label, box, style.fontHeight);
    }
    if (greyed && !flat) drawLabel(painter, layout, offsetBy(box, 1, 1), lighter(kGreyBody, 70));
    drawLabel(painter, layout, box, text);
}

// An open door in its frame with an arrow leaving through it.
void drawDoorSymbol(Painter& painter, Rect box, Rgb colour) {
    const int w = box.width(), h = box.height();
    auto at = [&](int px, int py) { return Point{box.left + px * w / 24, box.top + py * h / 24}; };
    // Door frame: an outline open on the right-hand side where the door has swung away.
    painter.setPen(2, colour);
    const Point frame[] = {at(14, 6), at(14, 1), at(4, 1), at(4, 23), at(14, 23), at(14, 18)};
    painter.polyline(frame, 6);
    // The door leaf, swung inward on the left-hand hinge, drawn in perspective.
    painter.setPen(0, colour);
    const Point leaf[] = {at(4, 1), at(11, 5), at(11, 20), at(4, 23)};
    painter.fillPolygon(leaf, 4, colour);
    // Arrow pointing out of the doorway.
    painter.setPen(3, colour);
    painter.line(at(12, 12), at(19, 12));
    painter.setPen(0, colour);
    const Point head[] = {at(18, 7), at(24, 12), at(18, 17)};
    painter.fillPolygon(head, 3, colour);
}
