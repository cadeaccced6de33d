#pragma once
// What the graph window computes from a window of the graph data log, without drawing:
// six traces of 360 points, a fitted vertical scale with five gridline values per trace,
// the label texts of both axes and the hours-back scrolling.

#include <array>
#include <cstdint>
#include <string>

#include "platform/panel/panel.h"

constexpr int kGraphPoints = 360;

// In the order of their buttons and of their bits in the trace flags (bit 0 first).
enum class GraphTrace : uint8_t {
    moistureIn,
    grainTempIn,
    moistureOut,
    grainTempOut,
    dryerGrainTemp,
    meterRollSpeed,
};
constexpr int kGraphTraceCount = 6;

using TracePoints = std::array<int, kGraphPoints>;
using GraphTraces = std::array<TracePoints, kGraphTraceCount>;

// Point i of each trace averages the 2^scale samples from sample i x 2^scale of `window`
// (kGraphPoints << scale samples; a scale outside 0..3 counts as 0, as for the read). Grain
// temperatures kept in tenths become whole degrees.
GraphTraces reduceGraphWindow(const uint8_t* window, int scale);

// Gridline values g[0] < ... < g[4], equally spaced, fitted to a trace's range.
struct GraphScale {
    std::array<int, 5> g{};
};
GraphScale fitGraphScale(int minValue, int maxValue);
GraphScale fitGraphScale(const TracePoints& points);

// The plot row of a value: g[0] lies on y 184, g[4] on y 4.
int graphPointY(int value, const GraphScale& scale);

// A gridline value in its trace's format: "15.5%" (moisture), "105F", "80%" (speed).
std::string graphGridLabel(GraphTrace trace, int value);

// The time axis: the first and last sample of the window as "2:07PM", the middle one
// (sample 180 x 2^scale) with month and day as "2:07PM 3/05". Zero samples read 12:00AM.
struct GraphTimeLabels {
    std::string left, middle, right;
};
GraphTimeLabels graphTimeLabels(const uint8_t* window, int scale);

// "[END]" when `hoursBack` equals the hours available, else "[-%d HR]".
std::string hoursBackLabel(int hoursBack, int hoursAvailable);

// One horizontal scroll of the graph: left (line or page) goes an hour further back up to
// `maxHoursBack`, right comes an hour nearer down to 0; the thumb is ignored.
int scrollHoursBack(int hoursBack, ScrollCode code, int maxHoursBack);

// The scroll bar: range 0 to the hours available, page 1, the newest hour at the right.
struct GraphScrollBar {
    int max = 0, page = 1, pos = 0;
};
GraphScrollBar graphScrollBar(int hoursAvailable, int hoursBack);
