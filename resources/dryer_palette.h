#pragma once
// Colours and shape helpers shared by the dryer pictures: galvanised steel kept mid-toned so
// that the value texts written over the picture stay readable, grain, the dark plenum, and the
// fan, heater and flame colours.

#include <cmath>

#include "platform/panel/panel.h"
#include "resources/colour.h"

namespace dryer_art {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kOutline{22, 26, 32};
constexpr Rgb kSteel{116, 124, 134};
constexpr Rgb kSteelLight{150, 158, 168};
constexpr Rgb kSteelDark{78, 85, 94};
constexpr Rgb kPlenum{30, 34, 42};
constexpr Rgb kGrain{146, 116, 60};
constexpr Rgb kGrainDark{104, 80, 40};
constexpr Rgb kFanGrey{150, 154, 160};
constexpr Rgb kFanBlue{58, 128, 218};
constexpr Rgb kHeatRed{214, 44, 32};
constexpr Rgb kFlameOrange{255, 128, 24};
constexpr Rgb kFlameYellow{255, 220, 90};

constexpr double kPi = 3.14159265358979323846;

// The point at `radius` from `centre` in direction `degrees`, clockwise from straight up.
inline Point polar(double cx, double cy, double radius, double degrees) {
    const double a = degrees * kPi / 180.0;
    return {static_cast<int>(std::lround(cx + radius * std::sin(a))),
            static_cast<int>(std::lround(cy - radius * std::cos(a)))};
}

inline Rect inset(Rect r, int d) {
    return {r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// A circle of `radius` around a centre given in half pixels, so that even and odd sizes
// both centre exactly.
inline Rect circle(double cx, double cy, double radius) {
    return {static_cast<int>(std::lround(cx - radius)), static_cast<int>(std::lround(cy - radius)),
            static_cast<int>(std::lround(cx + radius)), static_cast<int>(std::lround(cy + radius))};
}

}  // namespace dryer_art
