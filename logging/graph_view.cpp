/*
 * Turns a window of 18-byte graph samples into what the graph shows, without drawing.
 * reduceGraphWindow averages groups of samples into six 360-point traces, reading each value
 * through the kTraceFields row of its trace. fitGraphScale then picks five evenly spaced gridlines
 * for one trace, and graphPointY maps that trace's values onto plot rows between them.
 * graphGridLabel formats gridline values from the same table, and graphTimeLabels reads the times
 * of three samples of the same window. The scroll helpers move hoursBack by one hour and place the
 * scroll bar's thumb.
 */
#include "logging/graph_view.h"

#include <algorithm>
#include <cstdio>

#include "logging/graph_log.h"
#include "logging/log_records.h"
#include "logging/log_time_text.h"

namespace {

// Says where a trace's value sits in a sample and how it is scaled and labelled; kTraceFields is
// indexed by GraphTrace, so its rows must stay in that enum's order.
struct TraceField {
    uint8_t offset;    // in the sample
    uint8_t divisor;   // 10 for temperatures kept in tenths
    bool tenthsLabel;  // moistures: "%d.%d%%"
    const char* unit;  // after a whole value
};
// Offsets follow the GraphSample byte layout. Moistures stay in tenths, so they keep divisor 1 and
// print with a tenths label. Grain temperatures kept in tenths are divided down to whole degrees.
constexpr TraceField kTraceFields[kGraphTraceCount] = {
    {4, 1, true, "%"},    // incoming moisture
    {2, 10, false, "F"},  // incoming grain temperature
    {8, 1, true, "%"},    // outgoing moisture
    {6, 10, false, "F"},  // outgoing grain temperature
    {0, 1, false, "F"},   // dryer grain temperature
    {10, 1, false, "%"},  // meter-roll speed
};

// The first step that covers a range of r values (r up to `upTo`); above 200 it is 100.
struct ScaleStep {
    int upTo;
    int step;
};
constexpr ScaleStep kScaleSteps[] = {
    {4, 1},   {8, 2},    {12, 3},   {20, 5},   {40, 10},
    {80, 20}, {100, 25}, {120, 30}, {160, 40}, {200, 50},
};
constexpr int kWidestStep = 100;

// Rounds toward minus infinity, where integer division alone would round toward zero. For -7 and
// 5, q is -1 and the remainder is -2, so it returns -2 x 5 = -10; for 7 and 5 it returns 5.
int floorToMultiple(int value, int step) {
    const int q = value / step;
    return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

}  // namespace

GraphTraces reduceGraphWindow(const uint8_t* window, int scale) {
    // graphWindowScale gives the exponent, so group is 1, 2, 4 or 8 and the window must hold
    // kGraphPoints x group samples.
    const int group = 1 << graphWindowScale(scale);
    GraphTraces traces{};
    for (int i = 0; i < kGraphPoints; ++i) {
        const uint8_t* first = window + static_cast<size_t>(i) * group * kGraphSampleBytes;
        for (int t = 0; t < kGraphTraceCount; ++t) {
            const TraceField& f = kTraceFields[t];
            uint32_t sum = 0;
            for (int k = 0; k < group; ++k)
                sum += recordWord(first + static_cast<size_t>(k) * kGraphSampleBytes, f.offset);
            // One division by divisor x group both averages and converts tenths, truncating once.
            // Eight temperatures of 705 tenths sum to 5640, and 5640 / (10 x 8) gives 70.
            traces[t][i] = static_cast<int>(sum / (static_cast<uint32_t>(f.divisor) * group));
        }
    }
    return traces;
}

GraphScale fitGraphScale(int minValue, int maxValue) {
    // The +3 gives even a flat trace a span: min = max = 150 gives range 3 and step 1. Min 60 and
    // max 75 give range 18, so the first fitting row is {20, 5}.
    const int range = maxValue - minValue + 3;
    int step = kWidestStep;
    for (const ScaleStep& s : kScaleSteps) {
        if (range <= s.upTo) {
            step = s.step;
            break;
        }
    }
    const int g0 = floorToMultiple(minValue, step);
    // When the top gridline would sit below maxValue, step grows by a quarter of the shortfall,
    // using integer division. For min 139 and max 215, range 79 gives step 20 and g0 120; the
    // shortfall is 15, so step becomes 23 and the gridlines run 120 to 212.
    if (g0 + 4 * step < maxValue) step += (maxValue - g0 - 4 * step) / 4;
    GraphScale scale;
    for (int k = 0; k < 5; ++k)
        scale.g[k] = g0 + k * step;
    return scale;
}

GraphScale fitGraphScale(const TracePoints& points) {
    // The range always has kGraphPoints elements, so both iterators can be dereferenced.
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    return fitGraphScale(*low, *high);
}

int graphPointY(int value, const GraphScale& scale) {
    // Maps g[0]..g[4] onto 180 rows. With gridlines 60..80, the value 70 gives s = 90 and row 94.
    // A scale from fitGraphScale spans 4 x step, which is at least 4, so the divisor is never
    // zero.
    const double s = static_cast<double>(value - scale.g[0]) * 180.0 /
                     static_cast<double>(scale.g[4] - scale.g[0]);
    return 184 - static_cast<int>(s);
}

std::string graphGridLabel(GraphTrace trace, int value) {
    const TraceField& f = kTraceFields[static_cast<int>(trace)];
    char text[32];
    // Moisture values are in tenths, so 155 prints as 15.5%; other traces print as a whole number
    // with their unit.
    if (f.tenthsLabel)
        std::snprintf(text, sizeof text, "%d.%d%%", value / 10, value % 10);
    else
        std::snprintf(text, sizeof text, "%d%s", value, f.unit);
    return text;
}

GraphTimeLabels graphTimeLabels(const uint8_t* window, int scale) {
    // With exponent 2 the window holds 1440 samples, so the middle label reads sample 720 and the
    // right label reads sample 1439.
    const size_t samples = static_cast<size_t>(kGraphPoints) << graphWindowScale(scale);
    const GraphSample first = decodeGraphSample(window);
    const GraphSample middle = decodeGraphSample(window + (samples / 2) * kGraphSampleBytes);
    const GraphSample last = decodeGraphSample(window + (samples - 1) * kGraphSampleBytes);
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d%s %d/%02d", hour12(middle.hour), middle.minute,
                  amPm(middle.hour), middle.month, middle.day);
    return {clockText(first.hour, first.minute), text, clockText(last.hour, last.minute)};
}

std::string hoursBackLabel(int hoursBack, int hoursAvailable) {
    // The scroll bar puts the oldest hour at position hoursAvailable - hoursBack = 0, so this
    // label marks the oldest end.
    if (hoursBack == hoursAvailable) return "[END]";
    char text[24];
    std::snprintf(text, sizeof text, "[-%d HR]", hoursBack);
    return text;
}

// Line and page scrolls both move one hour. The thumb and any other code leave hoursBack
// unchanged.
int scrollHoursBack(int hoursBack, ScrollCode code, int maxHoursBack) {
    switch (code) {
        case ScrollCode::lineUp:
        case ScrollCode::pageUp:
            return hoursBack < maxHoursBack ? hoursBack + 1 : hoursBack;
        case ScrollCode::lineDown:
        case ScrollCode::pageDown:
            return hoursBack > 0 ? hoursBack - 1 : hoursBack;
        default:
            return hoursBack;
    }
}

GraphScrollBar graphScrollBar(int hoursAvailable, int hoursBack) {
    // The position counts hours from the oldest end: 24 hours available and 3 back give position
    // 21. The clamp turns a hoursBack beyond the hours available into 0, and a negative one into
    // the right end.
    return {hoursAvailable, 1, std::clamp(hoursAvailable - hoursBack, 0, hoursAvailable)};
}
