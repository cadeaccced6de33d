#pragma once
// The pictures of the dryer picture window: dryer bodies, fan/heaters, augers and meter rolls,
// the tower's parts, the brand badges and the service indicator. Each draws at the size of
// the painter, so one function serves every size of its kind.

#include <cstdint>

#include "platform/panel/painter.h"

// What a fan/heater picture shows: the fan stopped, turning, with the heater on, or firing.
enum class FanState : uint8_t { off, run, heat, flame };

void drawFanHeater(Painter& painter, FanState state, int frame);
void drawAuger(Painter& painter, int frame);
void drawMeterRoll(Painter& painter, int frame);

// The bodies, each leaving room for its fan/heaters, augers and meter rolls where the window
// places them.
enum class DryerBody : uint8_t { oneModule, twoModules, threeModules, tower };
void drawDryerBody(Painter& painter, DryerBody body);

// The tower's moving parts and lamps.
void drawBurnerHousing(Painter& painter, int frame);
void drawTowerFlame(Painter& painter, int frame);
void drawLoadSpout(Painter& painter, int frame);
void drawUnloadConveyor(Painter& painter, int frame);
void drawMeteringWheel(Painter& painter, int frame);
void drawStatusLamp(Painter& painter, bool lit);

// The brand badge, wide and flat or tall, on a plate for the dryer body or bare for the black
// beside it; and the yellow service indicator.
enum class BadgeShape : uint8_t { flat, tall };
void drawBadge(Painter& painter, BadgeShape shape, bool onPlate);
void drawServiceIndicator(Painter& painter);

// The same as draw functions of the artwork table, one row naming its picture completely.
template <FanState state, int frame>
void fanHeater(Painter& painter) {
    drawFanHeater(painter, state, frame);
}
template <void (*draw)(Painter&, int), int frame>
void animated(Painter& painter) {
    draw(painter, frame);
}
template <DryerBody body>
void dryerBody(Painter& painter) {
    drawDryerBody(painter, body);
}
template <bool lit>
void statusLamp(Painter& painter) {
    drawStatusLamp(painter, lit);
}
template <BadgeShape shape, bool onPlate>
void badge(Painter& painter) {
    drawBadge(painter, shape, onPlate);
}
