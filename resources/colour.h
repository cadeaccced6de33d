#pragma once
// Colour arithmetic for the artwork: blends toward another colour, black or white.

#include "platform/panel/panel.h"

// `percent` (0..100) of the way from `from` to `to`.
constexpr Rgb mix(Rgb from, Rgb to, int percent) {
    auto channel = [percent](int a, int b) {
        return static_cast<uint8_t>(a + (b - a) * percent / 100);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}
constexpr Rgb darker(Rgb colour, int percent) {
    return mix(colour, {0, 0, 0}, percent);
}
constexpr Rgb lighter(Rgb colour, int percent) {
    return mix(colour, {255, 255, 255}, percent);
}
