// The tower's moving parts and lamps: the burner housing with its blower turning, the flame
// over the burner, the load spout with grain running down it, the unload conveyor, the
// metering wheel under the tower and the two status lamps. Each paints its whole picture:
// the dark plenum behind the burner parts, black around the outside parts.

#include <algorithm>

#include "resources/dryer_palette.h"
#include "resources/dryer_pictures.h"

using namespace dryer_art;

namespace {

constexpr Rgb kGasPipe{208, 176, 40};

// Grain kernels running down a slot, moved `shift` pixels on by each frame.
void drawFallingGrain(Painter& painter, Rect slot, int pitch, int shift) {
    painter.fillRect(slot, kPlenum);
    for (int y = slot.top - pitch + shift % pitch, i = 0; y < slot.bottom; y += pitch, ++i) {
        const int x = slot.left + (i % 2 == 0 ? 1 : slot.width() - 3);
        painter.fillRect({x, std::max(y, slot.top), x + 2, std::min(y + 3, slot.bottom)},
                         lighter(kGrain, 25));
    }
}

// The flights of a screw seen through a slot, slanted bars moving right by `shift` pixels a
// frame; only whole bars, so none reaches past the slot.
void drawFlights(Painter& painter, Rect slot, int pitch, int shift) {
    painter.fillRect(slot, kGrainDark);
    painter.setPen(1, kSteelLight);
    const int slant = slot.height() - 1;
    for (int x = slot.left + shift % pitch; x + slant < slot.right; x += pitch) {
        painter.line({x, slot.bottom - 1}, {x + slant, slot.top});
        painter.line({x + 1, slot.bottom - 1}, {x + slant + 1, slot.top});
    }
}

}  // namespace

void drawBurnerHousing(Painter& painter, int frame) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kPlenum);
    // Burner head on top, where the flame rises.
    const int cx = w / 2;
    const Point head[] = {{cx - 8, 7}, {cx - 4, 1}, {cx + 4, 1}, {cx + 8, 7}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(head, 4, kSteelDark);
    painter.fillRect({cx - 4, 1, cx + 4, 3}, kHeatRed);
    // The housing, with the blower on the left and the yellow gas train on the right.
    painter.setPen(1, kOutline);
    painter.roundRect({1, 6, w - 1, h - 1}, 3, kSteel);
    const double bx = 13.5, by = 17.0, br = 8.5;
    painter.ellipse(circle(bx, by, br), kPlenum);
    painter.setPen(0, kOutline);
    for (int i = 0; i < 3; ++i) {
        const double a = frame * 40.0 + i * 120.0;
        const Point blade[] = {polar(bx, by, 1.5, a - 40), polar(bx, by, br - 1, a - 12),
                               polar(bx, by, br - 1, a + 14)};
        painter.fillPolygon(blade, 3, kFanBlue);
    }
    painter.ellipse(circle(bx, by, 2), kSteelLight);
    painter.fillRect({26, 15, w - 3, 19}, kGasPipe);
    painter.setPen(1, kOutline);
    painter.rectangle({31, 11, 37, 23});
    painter.fillRect({32, 12, 36, 22}, darker(kGasPipe, 25));
}

void drawTowerFlame(Painter& painter, int frame) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kPlenum);
    // Three tongues whose tips sway and stretch from frame to frame.
    static constexpr int kSway[3][3] = {{-3, 2, 4}, {2, -2, 0}, {0, 3, -3}};
    static constexpr int kReach[3][3] = {{10, 2, 14}, {6, 5, 9}, {12, 1, 8}};
    const int cx = w / 2;
    const Point outer[] = {
        {cx - 17, h},
        {cx - 15, h - 16},
        {cx - 12 + kSway[frame][0], kReach[frame][0]},
        {cx - 7, h - 22},
        {cx + kSway[frame][1], kReach[frame][1]},
        {cx + 7, h - 22},
        {cx + 12 + kSway[frame][2], kReach[frame][2]},
        {cx + 15, h - 16},
        {cx + 17, h},
    };
    painter.setPen(0, kBlack);
    painter.fillPolygon(outer, 9, kHeatRed);
    const Point middle[] = {{cx - 12, h},
                            {cx - 9, h - 14},
                            {cx - 3 + kSway[frame][1], kReach[frame][1] + 12},
                            {cx + 4, h - 18},
                            {cx + 8 + kSway[frame][2], kReach[frame][2] + 12},
                            {cx + 12, h}};
    painter.fillPolygon(middle, 6, kFlameOrange);
    const Point core[] = {{cx - 7, h},
                          {cx - 6, h - 8},
                          {cx + kSway[frame][1] / 2, h - 22 + frame},
                          {cx + 6, h - 8},
                          {cx + 7, h}};
    painter.fillPolygon(core, 5, kFlameYellow);
}

void drawLoadSpout(Painter& painter, int frame) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    // The fill pipe comes down from the upper left, bends over the tower's centre line and
    // drops into the roof cap; a slot in the drop shows the grain running.
    const int cx = w - 12;
    painter.setPen(10, kSteelDark);
    painter.line({-2, 4}, {cx, 16});
    painter.setPen(6, kSteel);
    painter.line({-2, 4}, {cx, 16});
    painter.setPen(1, kSteelLight);
    painter.line({0, 2}, {cx - 4, 12});
    painter.setPen(1, kOutline);
    painter.ellipse(circle(cx + 0.5, 16, 6), kSteel);
    painter.horizontalGradient({cx - 6, 16, cx + 7, h - 3}, kSteelLight, kSteelDark);
    painter.rectangle({cx - 6, 16, cx + 7, h - 3});
    painter.fillRect({cx - 8, h - 4, cx + 9, h}, kSteelDark);  // flange on the cap
    drawFallingGrain(painter, {cx - 2, 20, cx + 3, h - 6}, 6, frame * 2);
}

void drawUnloadConveyor(Painter& painter, int frame) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    // The tube, cut open along its run, and the discharge spout at the far end.
    painter.setPen(1, kOutline);
    painter.roundRect({w - 12, 4, w, h}, 2, kSteelDark);
    painter.verticalGradient({0, 2, w - 6, 13}, kSteelLight, kSteelDark);
    painter.rectangle({0, 2, w - 6, 13});
    const Rect slot{22, 5, w - 10, 11};
    drawFlights(painter, slot, 6, frame * 2);
    painter.setPen(1, kOutline);
    painter.rectangle(slot);
}

void drawMeteringWheel(Painter& painter, int frame) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    painter.setPen(1, kOutline);
    painter.fillRect({7, 0, w - 7, 6}, kSteelDark);  // inlet from the tower's cone
    painter.ellipse(circle(cx, cy, r), kSteelDark);
    painter.ellipse(circle(cx, cy, r - 3), kGrainDark);
    // Six pocket vanes, turning 20 degrees a frame.
    painter.setPen(2, kSteelLight);
    for (int i = 0; i < 6; ++i) {
        const double a = frame * 20.0 + i * 60.0;
        painter.line(polar(cx, cy, 3, a), polar(cx, cy, r - 4, a));
    }
    painter.setPen(1, kOutline);
    painter.ellipse(circle(cx, cy, 4), kSteel);
}

void drawStatusLamp(Painter& painter, bool lit) {
    const int w = painter.width(), h = painter.height();
    constexpr Rgb kLit{255, 196, 40};
    painter.fillRect({0, 0, w, h}, kBlack);
    painter.setPen(1, kOutline);
    painter.roundRect({0, 0, w, h}, 2, kSteelDark);
    painter.setPen(0, kOutline);
    painter.ellipse({1, 1, w - 1, h - 1}, lit ? kLit : darker(kLit, 70));
    if (lit) painter.ellipse({w / 2 - 2, 2, w / 2, 4}, lighter(kLit, 70));
}
