// Costs of the paints that run ten and six times a second: the dryer picture with its
// values (the busiest picture: one module, three fan/heaters firing, loading, unloading,
// meter rolls turning, service indicator on) and the status bar, each one invalidation and
// paint of the real window on the offscreen panel; and the 100 ms tick of the rear
// discharge door animation with its help viewer open, with the example frames and with
// four large (1280 x 960, 24-bit) ones, with the share of a core at ten ticks a second and
// the resident memory.
//
//   picture_bench [benchmark options]
//   picture_bench --paints N    paints the dryer picture N times, for instruction counts
//                               under callgrind (the difference of two runs over the
//                               difference of N is the cost of one paint)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_display.h"
#include "bench/bench_support.h"
#include "link/status_decoder.h"
#include "platform/panel/panel_access.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/screen_windows.h"
#include "shell/startup.h"
#include "shell/ticks.h"
#include "tests/bmp_file.h"
#include "warnings/help_viewer.h"

namespace {

namespace fs = std::filesystem;

fs::path benchDir;

// The running dryer of the link benchmarks, as one module with three fan/heaters whose
// burners fire, unloading, with the service indicator on.
void showBusiestPicture() {
    DryerState& s = theDryer();
    fillRunningStatus(s.rxFrame);
    s.rxFrame[3] = 2;        // three fan/heaters
    s.rxFrame[4] = 0;        // one module
    s.rxFrame[172] |= 1;     // unloading
    s.rxFrame[188] |= 0x80;  // service indicator
    decodeStatusFrame(s, displayDecoderHooks());
    s.linkAliveSeconds = 1000;  // the warning window stays hidden
    processPending();
}

// Steps the animation as the 100 ms tick does, so that every paint copies other frames.
void stepFrames() {
    for (int p = 1; p <= 3; ++p)
        phases.fanFrame[p] = (phases.fanFrame[p] + 1) % 3;
    phases.loadAugerFrame = (phases.loadAugerFrame + 2) % 3;
    phases.unloadAugerFrame = (phases.unloadAugerFrame + 1) % 3;
    phases.meterRollFrame[0] = (phases.meterRollFrame[0] + 1) % 3;
    phases.meterRollFrame[1] = (phases.meterRollFrame[1] + 2) % 3;
}

// Invalidated as its tick does: the dryer picture erased, the status bar not.
void paint(Screen screen) {
    invalidate(screenWindow(screen), nullptr, screen == Screen::dryerPic);
    processPending();
}

void BM_DryerPicturePaint(benchmark::State& state) {
    for (auto _ : state) {
        stepFrames();
        paint(Screen::dryerPic);
    }
}
BENCHMARK(BM_DryerPicturePaint)->Unit(benchmark::kMicrosecond);

void BM_StatusBarPaint(benchmark::State& state) {
    for (auto _ : state)
        paint(Screen::rightStatusBar);
}
BENCHMARK(BM_StatusBarPaint)->Unit(benchmark::kMicrosecond);

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kib = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kib;
            break;
        }
    }
    return kib / 1024;
}

// The door frames on the disk: the examples, or large pictures of the same names.
void putFrames(bool large) {
    const fs::path folder = benchDir / "disk" / "WarningBitmaps";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int n = 141; n <= 144; ++n) {
        const std::string name = "IMG_0" + std::to_string(n) + ".bmp";
        if (large) {
            std::ofstream(folder / name, std::ios::binary)
                << bmpFile(1280, 960, 24, [n](int x, int y) {
                       return Rgb{uint8_t(x + n), uint8_t(y), uint8_t(x ^ y)};
                   });
        } else {
            fs::copy_file(fs::path(DRYER_HELP_DIR) / "WarningBitmaps" / name, folder / name);
        }
    }
}

void BM_DoorAnimationTick(benchmark::State& state) {
    putFrames(state.range(0) == 1);
    DryerState& s = theDryer();
    s.rxFrame[186] = 14;  // rear discharge door opened
    s.rxFrame[185] = 5;
    decodeStatusFrame(s, displayDecoderHooks());
    s.linkAliveSeconds = 1000;
    processPending();
    const Window viewer = openHelpViewer(14, 5, screenWindow(Screen::warning), false);
    processPending();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        fireTimer(mainWindow(), timerTenths);
        processPending();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    state.counters["rss_MB"] = residentMegabytes();
    // Ten ticks a second: the percent of a core is a thousand times the seconds of a tick.
    state.counters["core_pct"] = 1000.0 * took.count() / double(state.iterations());
    sendCommand(viewer, kHelpViewerCloseId);
    processPending();
}
BENCHMARK(BM_DoorAnimationTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    long paints = -1;
    if (argc == 3 && std::strcmp(argv[1], "--paints") == 0) {
        paints = std::strtol(argv[2], nullptr, 10);
        if (paints < 0) {
            std::fprintf(stderr, "picture_bench: N must not be negative\n");
            return 2;
        }
        argc = 1;
    }

    benchDir = fs::temp_directory_path() / ("picture-bench-" + std::to_string(getpid()));
    if (!startBenchDisplay(argc, argv, benchDir)) return 1;
    showBusiestPicture();

    int rc = 0;
    if (paints >= 0) {
        for (long i = 0; i < paints; ++i) {
            stepFrames();
            paint(Screen::dryerPic);
        }
        std::printf("picture_bench: %ld paints\n", paints);
    } else {
        rc = runBenchmarks(argc, argv);
    }
    stopBenchDisplay(benchDir);
    return rc;
}
