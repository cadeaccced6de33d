// Fan/heaters as they sit on the plenum wall: a square housing with a round shroud and a
// three-bladed fan. The blade set turns 40 degrees a frame, so three frames loop smoothly.
// A stopped fan is grey, a running one blue; the heater shows as a red shroud and burner
// ring, the burner firing as flames behind the blades.

#include <algorithm>

#include "resources/dryer_palette.h"
#include "resources/dryer_pictures.h"

using namespace dryer_art;

namespace {

constexpr int kBlades = 3;
constexpr double kStepDegrees = 40.0;

// Flame tongues around the hub, longer and shorter by turns; the pattern shifts with the
// frame so the fire flickers as the blades turn.
void drawFlames(Painter& painter, double cx, double cy, double radius, int frame) {
    painter.setPen(0, kBlack);
    painter.ellipse(circle(cx, cy, radius), darker(kHeatRed, 25));
    constexpr int kTongues = 9;
    for (int i = 0; i < kTongues; ++i) {
        const double a = i * 360.0 / kTongues + frame * 13.0;
        const double reach = radius * (i % 2 == (frame % 2) ? 0.98 : 0.8);
        const Point tongue[] = {polar(cx, cy, radius * 0.3, a - 22), polar(cx, cy, reach, a),
                                polar(cx, cy, radius * 0.3, a + 22)};
        painter.fillPolygon(tongue, 3, kFlameOrange);
    }
    painter.ellipse(circle(cx, cy, radius * 0.5), kFlameYellow);
}

void drawBlade(Painter& painter, double cx, double cy, double radius, double angle, Rgb colour) {
    // A swept blade: narrow at the hub, broad and rounded at the tip.
    const Point blade[] = {
        polar(cx, cy, radius * 0.16, angle - 30), polar(cx, cy, radius * 0.55, angle - 26),
        polar(cx, cy, radius * 0.86, angle - 18), polar(cx, cy, radius * 0.93, angle - 4),
        polar(cx, cy, radius * 0.88, angle + 10), polar(cx, cy, radius * 0.55, angle + 12),
        polar(cx, cy, radius * 0.16, angle + 20),
    };
    painter.setPen(1, darker(colour, 50));
    painter.fillPolygon(blade, 7, colour);
}

}  // namespace

void drawFanHeater(Painter& painter, FanState state, int frame) {
    const int w = painter.width(), h = painter.height();
    const bool heater = state == FanState::heat || state == FanState::flame;
    const Rgb bladeColour = state == FanState::off ? kFanGrey : kFanBlue;

    // Housing: a steel panel on the black plenum surround, bolted at the corners.
    painter.fillRect({0, 0, w, h}, kBlack);
    painter.setPen(1, kOutline);
    painter.roundRect({0, 0, w, h}, 4, kSteelDark);
    painter.setPen(0, kBlack);
    painter.verticalGradient({2, 2, w - 2, h - 2}, kSteel, darker(kSteel, 20));
    const int bolt = w > 60 ? 4 : 3;
    for (Point p : {Point{bolt, bolt}, Point{w - bolt - 1, bolt}, Point{bolt, h - bolt - 1},
                    Point{w - bolt - 1, h - bolt - 1}}) {
        painter.fillRect({p.x - 1, p.y - 1, p.x + 1, p.y + 1}, kSteelDark);
    }

    // Shroud: a ring, red while the heater is on, around the dark fan opening.
    const double cx = w / 2.0, cy = h / 2.0;
    const double outer = std::min(w, h) / 2.0 - 2.5;
    const double ring = std::max(2.0, outer / 9.0);
    const double opening = outer - ring;
    painter.setPen(1, kOutline);
    painter.ellipse(circle(cx, cy, outer), heater ? kHeatRed : kSteelLight);
    painter.ellipse(circle(cx, cy, opening), kPlenum);
    if (state == FanState::flame) {
        drawFlames(painter, cx, cy, opening - 1, frame);
    } else if (state == FanState::heat) {
        // The burner ring behind the blades, glowing.
        painter.setPen(std::max(2, w / 28), kHeatRed);
        painter.ellipse(circle(cx, cy, opening * 0.62), kPlenum);
    }

    const double turn = frame * kStepDegrees;
    for (int i = 0; i < kBlades; ++i)
        drawBlade(painter, cx, cy, opening - 1, turn + i * 360.0 / kBlades, bladeColour);
    painter.setPen(1, kOutline);
    painter.ellipse(circle(cx, cy, opening * 0.2), lighter(kSteel, 20));
    painter.setPen(0, kOutline);
    painter.ellipse(circle(cx, cy, opening * 0.07), kOutline);
}
