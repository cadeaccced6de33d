#pragma once
// AVERAGE_VALUES_WINDOW, the status chart: the newest short-term log samples as a table of
// eight rows with a scroll bar to look back, and the button that opens the sample time
// dialog. The short-term log's sampling runs from the 1 s tick through this window's state.

#include "logging/log_records.h"
#include "platform/panel/panel.h"
#include "platform/system/clock.h"

inline constexpr int kChartScrollBarId = 36893;
inline constexpr int kChartSampleTimeId = 36900;

struct StatusChartState {
    int shortLogCountdown = 0;  // unloading seconds until the next short-term sample
    int chartHoldSeconds = 0;   // seconds the operator's scroll position is kept
    int shownFace = -1;         // what the 1 s tick last had the chart show; -1: nothing yet
};
// Both start at 0 with each run (when the window is created).
extern StatusChartState statusChart;

intptr_t statusChartProc(Window window, Msg msg, const MsgArg& arg);

// The 1 s tick while the dryer unloads: writes `sample` when the sample time has run out.
void shortTermSampleTick(const GraphSample& sample, const LocalTime& now);
// The 1 s tick: counts the operator's hold down, and repaints the chart when what the tick
// decides for it (running or not, the long-term log's fill, the units, a hold that ended)
// differs from what it shows. New rows and a new sample time repaint it where they happen.
void chartSecondTick(bool celsius);

// "SAMPLE TIME %d Min" on the chart's button, after the sample time changed.
void showSampleTime(Window chart);
