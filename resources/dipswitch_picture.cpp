#include <string>

#include "resources/button_faces.h"
#include "resources/colour.h"
#include "resources/pictures.h"

namespace {

constexpr Rgb kBoard{24, 100, 62};  // circuit board
constexpr Rgb kSilkscreen{240, 240, 232};
constexpr Rgb kSwitchBody{196, 30, 36};
constexpr Rgb kSlot{44, 8, 10};
constexpr Rgb kLever{246, 244, 236};
constexpr Rgb kCallout{255, 214, 60};
constexpr Rgb kLampOn{255, 40, 30};

// The block lies on its side: levers slide left (OFF) and right (ON).
constexpr int kSwitches = 8;
constexpr int kResetSwitch = 0;  // the top switch is RESET DEFAULTS
constexpr Rect kBlock{4, 3, 108, 81};
constexpr int kFirstSlot = kBlock.top + 14, kPitch = 8, kSlotHeight = 6;
constexpr int kSlotLeft = kBlock.left + 16, kSlotRight = kBlock.right - 6;
constexpr int kLeverWidth = 22;

// A small filled triangle pointing left (dx -1) or right (dx 1) with its tip at `tip`.
void arrowHead(Painter& painter, Point tip, int dx, Rgb colour) {
    const Point points[] = {tip, {tip.x - 5 * dx, tip.y - 4}, {tip.x - 5 * dx, tip.y + 4}};
    painter.setPen(0, colour);
    painter.fillPolygon(points, 3, colour);
}

void drawSwitchBlock(Painter& painter) {
    painter.setPen(1, darker(kSwitchBody, 45));
    painter.roundRect(kBlock, 3, kSwitchBody);
    painter.setPen(1, lighter(kSwitchBody, 35));
    painter.line({kBlock.left + 3, kBlock.top + 1}, {kBlock.right - 4, kBlock.top + 1});

    // Directions printed on the body.
    const Font marking{10, 700};
    const int top = kBlock.top + 2, bottom = kFirstSlot - 1, middle = (top + bottom) / 2;
    arrowHead(painter, {kSlotLeft, middle}, -1, kSilkscreen);
    painter.text("OFF", {kSlotLeft + 7, top, kSlotLeft + 40, bottom}, marking, kSilkscreen,
                 alignLeft | alignVCenter);
    painter.text("ON", {kSlotRight - 40, top, kSlotRight - 7, bottom}, marking, kSilkscreen,
                 alignRight | alignVCenter);
    arrowHead(painter, {kSlotRight, middle}, 1, kSilkscreen);

    const Font numbers{9, 700};
    for (int i = 0; i < kSwitches; ++i) {
        const int y = kFirstSlot + i * kPitch;
        painter.text(std::to_string(i + 1), {kBlock.left + 2, y - 2, kSlotLeft - 2, y + 8}, numbers,
                     kSilkscreen, alignCenter | alignVCenter);
        painter.fillRect({kSlotLeft, y, kSlotRight, y + kSlotHeight}, kSlot);
        const int lever = i == kResetSwitch ? kSlotRight - kLeverWidth : kSlotLeft;
        painter.fillRect({lever, y, lever + kLeverWidth, y + kSlotHeight}, kLever);
        painter.fillRect(
            {lever + kLeverWidth / 2 - 1, y, lever + kLeverWidth / 2 + 1, y + kSlotHeight},
            darker(kLever, 30));  // grip ridge
    }
}

}  // namespace

void drawDipswitchPicture(Painter& painter) {
    const int w = painter.width();
    painter.verticalGradient({0, 0, w, painter.height()}, lighter(kBoard, 8), darker(kBoard, 12));
    drawSwitchBlock(painter);

    // Callout of the RESET DEFAULTS switch: a frame around its slot and a leader to its name.
    const int y = kFirstSlot + kResetSwitch * kPitch;
    const Rect name{kBlock.right + 6, y - 12, w - 1, y + 16};
    painter.setPen(1, kCallout);
    painter.rectangle({kSlotLeft - 2, y - 2, kSlotRight + 2, y + kSlotHeight + 2});
    painter.line({kSlotRight + 2, y + kSlotHeight / 2}, {name.left + 2, y + kSlotHeight / 2});
    drawLabel(painter, fitLabel(painter, "RESET DEFAULTS", name, 12), name, kSilkscreen);

    // The lamp beside the switch: lit while RESET DEFAULTS is on.
    const int cx = (kBlock.right + w) / 2;
    const Rect lamp{cx - 6, 46, cx + 6, 58};
    painter.setPen(0, kLampOn);
    painter.ellipse({lamp.left - 4, lamp.top - 4, lamp.right + 4, lamp.bottom + 4},
                    mix(kBoard, kLampOn, 40));  // glow
    painter.setPen(1, darker(kLampOn, 50));
    painter.ellipse(lamp, kLampOn);
    painter.setPen(0, kLampOn);
    painter.ellipse({lamp.left + 3, lamp.top + 2, lamp.left + 7, lamp.top + 6},
                    lighter(kLampOn, 70));  // reflection
    painter.text("LED", {cx - 20, lamp.bottom + 6, cx + 20, lamp.bottom + 18}, {10, 700},
                 kSilkscreen, alignCenter | alignVCenter);
}
