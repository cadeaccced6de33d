#pragma once
// The bracketed five-speed setup without its dialog: the two limit pairs and the two
// metering-speed offsets on the working copies of the bracket bytes, the steps INC and DEC
// allow, the defaults, and the texts of the boxes.

#include <array>
#include <string>

#include "link/dryer_state.h"

enum class BracketColumn : uint8_t { limits, metering };

// Moisture five-speed (working mcType 4) counts its limits in tenths of a percent; the
// temperature five-speed (any other type) in degrees F.
bool bracketIsMoisture(const DryerState& s);

// INC (+1) or DEC (-1) on the working byte of the selected pair of a column. Each pair keeps
// its bounds: limits inner <= outer; offsets DEC keeps outer above inner, INC lets inner
// reach outer + 1. Returns whether the byte changed.
bool stepBracket(DryerState& s, BracketColumn column, bool outerSelected, int delta);

// Outer limit 6 (moisture) or 3 (temperature), inner 3 or 1; offsets outer 6, inner 3.
void bracketDefaults(DryerState& s);

// The boxes' texts, rows top to bottom: positive outer, positive inner, setpoint, negative
// inner, negative outer. The setpoint row has no actual speed.
struct BracketTexts {
    std::array<std::string, 5> limits;
    std::array<std::string, 5> offsets;
    std::array<std::string, 5> actual;
};
BracketTexts bracketTexts(const DryerState& s);
