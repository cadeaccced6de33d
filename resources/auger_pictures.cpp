// Augers and meter rolls seen end-on, each in a square steel end plate. An auger is a tube
// with one screw flight winding from the shaft to the tube wall; a meter roll is a fluted
// roll. Both turn a third of their repeat a frame, so three frames loop smoothly.

#include <algorithm>

#include "resources/dryer_palette.h"
#include "resources/dryer_pictures.h"

using namespace dryer_art;

namespace {

struct Disc {
    double cx, cy, radius;
};

// The square end plate every auger and roll sits in, with the round face of the tube or roll
// in `face`.
Disc drawEndPlate(Painter& painter, Rgb face) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    painter.setPen(1, kOutline);
    painter.roundRect({0, 0, w, h}, std::max(1, w / 8), kSteelDark);
    // At the smallest size the face takes the plate's margin too, or too little of it shows.
    const double margin = w < 12 ? 0.5 : 1.5;
    const Disc disc{w / 2.0, h / 2.0, std::min(w, h) / 2.0 - margin};
    painter.ellipse(circle(disc.cx, disc.cy, disc.radius), face);
    return disc;
}

}  // namespace

void drawAuger(Painter& painter, int frame) {
    const auto [cx, cy, radius] = drawEndPlate(painter, kGrainDark);

    // The flight's face: a band spiralling out from the shaft through one turn, its leading
    // edge lit.
    constexpr int kSteps = 12;
    constexpr double kSweep = 330.0;
    const double start = frame * 120.0;
    const double shaft = radius * 0.22, band = radius * 0.34;
    Point flight[2 * (kSteps + 1)];
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double a = start + kSweep * t;
        const double outer = shaft + band + (radius - shaft - band) * t;
        flight[i] = polar(cx, cy, outer, a);
        flight[2 * kSteps + 1 - i] = polar(cx, cy, std::max(shaft, outer - band), a);
    }
    painter.setPen(1, darker(kSteelLight, 45));
    painter.fillPolygon(flight, 2 * (kSteps + 1), kSteelLight);
    painter.setPen(std::max(1, painter.width() / 14), lighter(kSteelLight, 50));
    painter.line(polar(cx, cy, shaft, start + kSweep), polar(cx, cy, radius - 0.5, start + kSweep));

    painter.setPen(1, kOutline);
    painter.ellipse(circle(cx, cy, shaft), kSteel);
}

void drawMeterRoll(Painter& painter, int frame) {
    const auto [cx, cy, radius] = drawEndPlate(painter, kSteelLight);

    // Three flutes cut into the roll, turning 40 degrees a frame.
    constexpr int kFlutes = 3;
    for (int i = 0; i < kFlutes; ++i) {
        const double a = frame * 40.0 + i * 360.0 / kFlutes;
        const Point flute[] = {polar(cx, cy, radius + 0.5, a - 24), polar(cx, cy, radius * 0.3, a),
                               polar(cx, cy, radius + 0.5, a + 24)};
        painter.setPen(0, kOutline);
        painter.fillPolygon(flute, 3, kGrainDark);
    }
    painter.setPen(0, kOutline);
    painter.ellipse(circle(cx, cy, std::max(1.0, radius * 0.22)), kOutline);
}
