// Readable text colours: WCAG relative luminance and contrast, and the shades that reach it.

#include "platform/panel/contrast.h"

#include <algorithm>
#include <cmath>

#include "platform/panel/colours.h"
#include "platform/panel/panel_internal.h"

namespace {

bool highContrastOn = false;

double linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb mix(Rgb from, Rgb to, int step, int steps) {
    const auto channel = [&](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>((a * (steps - step) + b * step + steps / 2) / steps);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

// The first of the mixes from `colour` toward `end` in 255 steps that `readable` accepts.
template <typename Readable>
std::optional<int> firstStep(Rgb colour, Rgb end, Readable readable) {
    constexpr int kSteps = 255;
    for (int step = 0; step <= kSteps; ++step)
        if (readable(mix(colour, end, step, kSteps))) return step;
    return std::nullopt;
}

}  // namespace

double relativeLuminance(Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<Rgb> readableShade(Rgb colour, Rgb darkest, Rgb lightest) {
    // A text lighter than all its ground stands out from the lightest of it; a darker one
    // from the darkest. One in between stands too near some of it.
    const auto lighter = [&](Rgb c) {
        return relativeLuminance(c) >= relativeLuminance(lightest) &&
               contrastRatio(c, lightest) >= kReadableContrast;
    };
    const auto darker = [&](Rgb c) {
        return relativeLuminance(c) <= relativeLuminance(darkest) &&
               contrastRatio(c, darkest) >= kReadableContrast;
    };
    const std::optional<int> up = firstStep(colour, kWhite, lighter);
    const std::optional<int> down = firstStep(colour, kBlack, darker);
    if (!up && !down) return std::nullopt;
    if (up && (!down || *up <= *down)) return mix(colour, kWhite, *up, 255);
    return mix(colour, kBlack, *down, 255);
}

Rgb readableShadeOn(Rgb colour, Rgb ground) {
    return readableShade(colour, ground, ground).value_or(plateFor(ground));
}

Rgb plateFor(Rgb colour) {
    // The plate the colour's own lighter or darker shades stand out from best.
    return contrastRatio(colour, kBlack) >= contrastRatio(colour, kWhite) ? kBlack : kWhite;
}

bool highContrast() {
    return highContrastOn;
}

void setHighContrast(bool on) {
    if (on == highContrastOn) return;
    highContrastOn = on;
    panel::redrawArtwork();
    invalidateEveryWindow();
}
