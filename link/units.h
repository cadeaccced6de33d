#pragma once
// The units dryer values are shown in: temperatures are kept in whole degrees F everywhere
// and converted only for display when the dryer reports metric units.

// (f - 32) x 5 / 9, signed, the division truncated toward zero.
constexpr int ToCelsius(int fahrenheit) {
    return (fahrenheit - 32) * 5 / 9;
}

// The degree sign as the painter takes it (UTF-8 of character 0xB0).
inline constexpr char kDegreeSign[] = "\xC2\xB0";
// The units of whole-degree temperatures, degree sign first.
inline constexpr char kDegreesF[] =
    "\xC2\xB0"
    "F";
inline constexpr char kDegreesC[] =
    "\xC2\xB0"
    "C";
