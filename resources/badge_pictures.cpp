// The brand badge and the service indicator. The badge is the maker's mark: a golden grain
// kernel beside or above the letters GD, on a green enamel plate when it is fixed to the dryer
// body, bare when it stands on the black beside it. The service indicator is a wrench on a
// yellow tag.

#include <algorithm>

#include "resources/dryer_palette.h"
#include "resources/dryer_pictures.h"

using namespace dryer_art;

namespace {

constexpr Rgb kEnamel{24, 96, 64};
constexpr Rgb kGold{232, 186, 72};
constexpr Rgb kLetters{246, 244, 232};
constexpr Rgb kTag{250, 206, 30};

// A grain kernel standing upright in `box`: pointed at both ends, with its crease.
void drawKernel(Painter& painter, Rect box) {
    const int cx = (box.left + box.right) / 2, w = box.width(), h = box.height();
    const Point kernel[] = {{cx, box.top},
                            {box.left + w / 6, box.top + h / 3},
                            {box.left, box.top + h * 2 / 3},
                            {cx, box.bottom},
                            {box.right, box.top + h * 2 / 3},
                            {box.right - w / 6, box.top + h / 3}};
    painter.setPen(1, darker(kGold, 45));
    painter.fillPolygon(kernel, 6, kGold);
    painter.setPen(1, darker(kGold, 45));
    painter.line({cx, box.top + h / 4}, {cx, box.bottom - h / 6});
}

}  // namespace

void drawBadge(Painter& painter, BadgeShape shape, bool onPlate) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    if (onPlate) {
        painter.setPen(1, kGold);
        painter.roundRect({0, 0, w, h}, 4, kEnamel);
    }
    const Font font{shape == BadgeShape::flat ? 14 : 13, 800};
    const Rgb letters = onPlate ? kLetters : kGold;
    if (shape == BadgeShape::flat) {
        drawKernel(painter, {3, 3, 11, h - 3});
        painter.text("GD", {11, 0, w - 1, h}, font, letters, alignCenter | alignVCenter);
    } else {
        drawKernel(painter, {w / 2 - 5, 2, w / 2 + 5, 14});
        painter.text("GD", {0, 13, w, h - 1}, font, letters, alignCenter | alignVCenter);
    }
}

void drawServiceIndicator(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    painter.setPen(1, kOutline);
    painter.roundRect({0, 0, w, h}, 4, kTag);
    // A wrench lying diagonally: handle to the lower left, open jaw to the upper right.
    painter.setPen(4, kOutline);
    painter.line({6, h - 6}, {w - 10, 9});
    painter.setPen(0, kOutline);
    painter.ellipse({w - 14, 3, w - 4, 13}, kOutline);
    const Point jaw[] = {{w - 9, 8}, {w - 6, 1}, {w - 1, 6}};
    painter.fillPolygon(jaw, 3, kTag);
    painter.ellipse({4, h - 8, 8, h - 4}, kTag);
}
