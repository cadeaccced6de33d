#pragma once
// The value texts of the live status windows: the Celsius conversion, the temperature text
// and the line formatters of the dryer picture's status lines. Temperatures are kept in
// whole degrees F and converted only here, for display, when `useCelsius` is set.

#include <cstdint>
#include <string>

#include "link/dryer_state.h"
#include "link/units.h"  // ToCelsius
#include "platform/panel/panel.h"
#include "setup/setup_text.h"  // textf, kDegreeSign

// Bushels to metric tonnes; the product is truncated.
inline constexpr double kMetricFactor = 0.0254000508001016;

// A whole-degree temperature: "105°F", or "40°C" when `celsius` is set.
std::string TempText(int fahrenheit, bool celsius);
// The same with the dryer's unit (`useCelsius`).
std::string TempText(const DryerState& s, int fahrenheit);

// A value in tenths as "%d.%d" (unsigned 16-bit).
std::string TenthsText(uint16_t tenths);

// "TEMP", "3 SPEED", ..., "BATCH", "TYPE:NONE": the drying mode and moisture-control type.
std::string ModeText(const DryerState& s);

// The control mode line brings its own colour: green (0, 255, 0) or red (255, 0, 0).
struct ColouredText {
    std::string text;
    Rgb colour;
};
ColouredText ControlText(const DryerState& s);

// The unload speed: "HI 7", "M-LO 3", "OFF", "MED 5.2" ...
std::string SpeedText(const DryerState& s);
// "BPH %d" or "MTH %d"; "DISABLED" while the meter roll is disabled.
std::string RateText(const DryerState& s);
// "RPM %d.%02d" (tower) or "RPM %d.%01d"; "DISABLED" likewise.
std::string RpmText(const DryerState& s);
// "TB %d" or "MT %d" of the bushel counter; "DISABLED" likewise.
std::string TotalText(const DryerState& s);
// The discharge grain temperature: "105 °F" or "40 °C".
std::string GrainOutText(const DryerState& s);
// The discharge moisture: "15.5%".
std::string MoistOutText(const DryerState& s);
// An averaged moisture (`moistureAvgA` or `moistureAvgB`): "15.5%".
std::string MoistAvgText(uint16_t tenths);
// The moisture setpoint: "SP: 15.5%".
std::string MoistSetpointText(const DryerState& s);
