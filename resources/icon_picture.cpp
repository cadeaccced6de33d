#include "resources/colour.h"
#include "resources/pictures.h"

namespace {

constexpr Rgb kSky{64, 112, 168};
constexpr Rgb kSteel{222, 228, 234};
constexpr Rgb kSteelShade{150, 162, 176};
constexpr Rgb kRoof{250, 250, 250};
constexpr Rgb kOutline{26, 44, 70};
constexpr Rgb kFlame{255, 128, 20};
constexpr Rgb kFlameCore{255, 224, 90};

// A cylinder seen from the side: lit on the left, shaded on the right, with ring seams.
void drawCylinder(Painter& painter, Rect r, int seamPitch) {
    painter.horizontalGradient(r, kSteel, kSteelShade);
    painter.setPen(1, kSteelShade);
    for (int y = r.top + seamPitch; y < r.bottom - 1; y += seamPitch) {
        painter.line({r.left, y}, {r.right - 1, y});
    }
    painter.setPen(1, kOutline);
    painter.rectangle(r);
}

void drawRoof(Painter& painter, Rect under, int peak) {
    const Point roof[] = {{under.left - 1, under.top},
                          {(under.left + under.right) / 2, peak},
                          {under.right, under.top}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(roof, 3, kRoof);
}

}  // namespace

void drawProgramIcon(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.verticalGradient({0, 0, w, h}, lighter(kSky, 20), darker(kSky, 20));
    painter.setPen(1, kOutline);
    painter.rectangle({0, 0, w, h});

    // The grain bin, short and wide, on the left.
    const Rect bin{3, 17, 15, 28};
    drawCylinder(painter, bin, 4);
    drawRoof(painter, bin, 11);
    // The dryer tower, tall and narrow, on the right, with its burner glowing at the base.
    const Rect tower{18, 8, 28, 28};
    drawCylinder(painter, tower, 4);
    drawRoof(painter, tower, 2);
    const Point flame[] = {{23, 19}, {26, 23}, {26, 26}, {23, 27}, {20, 26}, {20, 23}};
    painter.setPen(0, kFlame);
    painter.fillPolygon(flame, 6, kFlame);
    painter.ellipse({22, 23, 25, 27}, kFlameCore);
    // Ground.
    painter.fillRect({1, 28, w - 1, h - 1}, kOutline);
}
