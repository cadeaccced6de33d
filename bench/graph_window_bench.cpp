// Costs of the graph window over a full graph log: the log of about 48 hours of unloading
// that the simulated dryer leaves (a full 24-hour file and a nearly full one), on the
// offscreen panel. Opening is the graph view chosen from the view selection: the graph
// window, its buttons, scroll bar and plot shown and painted; creating is what start-up
// does once. Paints are of the plot alone, every trace shown, for the 1-hour and the
// widest (8-hour) window. Target: opening and a paint within 50 ms each.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_display.h"
#include "link/dryer_state.h"
#include "logging/display_settings.h"
#include "logging/graph_log.h"
#include "logging/graph_window.h"
#include "platform/panel/panel_access.h"
#include "shell/panel_layout.h"
#include "shell/screen_windows.h"
#include "sim/log_day.h"

namespace {

void selectGraphView(bool on) {
    DryerState& s = theDryer();
    const uint8_t options = readField(s.status, field::displayOptions);
    writeField(s.status, field::displayOptions, on ? options | 0x40 : options & ~0x40);
    ApplyPanelLayout();
}

void BM_GraphWindowOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        selectGraphView(false);
        processPending();
        state.ResumeTiming();
        selectGraphView(true);
        processPending();
    }
}
BENCHMARK(BM_GraphWindowOpen)->Unit(benchmark::kMillisecond);

void BM_GraphWindowCreate(benchmark::State& state) {
    const Window plot = graphDrawWindow;
    const Rect r = screenRow(Screen::graph).rect;
    for (auto _ : state) {
        const Window w = createWindow("GRAPH_WINDOW", "", r, styleSunkenEdge, nullptr);
        destroyWindow(w);
    }
    graphDrawWindow = plot;
}
BENCHMARK(BM_GraphWindowCreate)->Unit(benchmark::kMillisecond);

void plotPaint(benchmark::State& state, int scale) {
    selectGraphView(true);
    displaySettings.graphScale = scale;
    for (auto _ : state) {
        invalidate(graphDrawWindow);
        processPending();
    }
}
void BM_GraphPlotPaintOneHour(benchmark::State& state) {
    plotPaint(state, 0);
}
void BM_GraphPlotPaintEightHours(benchmark::State& state) {
    plotPaint(state, 3);
}
BENCHMARK(BM_GraphPlotPaintOneHour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPlotPaintEightHours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("graph-bench-" + std::to_string(getpid()));
    if (!startBenchDisplay(argc, argv, dir)) return 1;
    LogDayOptions day;
    day.seconds = 53 * 3600;
    writeLogDay(day);
    const GraphWindow log = readGraphWindow(0, 0);
    std::printf("graph log: %.1f hours of unloading\n",
                static_cast<double>(log.totalBytes) / static_cast<double>(kGraphHourBytes));
    for (int t = 0; t < 6; ++t)
        displaySettings.graphTraces[t] = 1;
    const int rc = runBenchmarks(argc, argv);
    stopBenchDisplay(dir);
    return rc;
}
