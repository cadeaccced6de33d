#pragma once
// The chart of a log for dryer-logs: moisture in and out, and the grain temperatures, over
// the span of the file, with axes, units and a legend.

#include <cstdint>
#include <string>
#include <vector>

#include "logging/log_table.h"

constexpr int kPlotWidth = 960;
constexpr int kPlotHeight = 640;

// Each row's time as seconds on one line: from its date where the table is dated, else from
// day 0 with one day more wherever the time of day goes backwards.
std::vector<int64_t> rowSeconds(const LogTable& table);

// Time axis ticks over [first, last]: a step of whole minutes, hours or days that gives at
// most eight ticks, at multiples of the step.
struct TimeTicks {
    int64_t step = 0;
    std::vector<int64_t> at;
};
TimeTicks timeTicks(int64_t first, int64_t last);

// Draws the chart of a table with at least one row and writes it as a PNG file; false with
// `error` when it cannot be written. Needs startOffscreenDrawing.
bool plotLog(const LogTable& table, const std::string& title, const std::string& pngPath,
             std::string& error);
