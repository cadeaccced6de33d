/*
 * Sets up and tears down the benchmark display: the offscreen panel with manual timers first, then
 * the display with its disk, stick folder and settings file under `dir` and no link;
 * stopBenchDisplay stops it and deletes `dir`.
 */
#include "bench/bench_display.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/panel/panel_access.h"
#include "shell/startup.h"

bool startBenchDisplay(int& argc, char** argv, const std::filesystem::path& dir) {
    // Set before startPanel so that Qt picks the offscreen platform; the third argument 1 replaces
    // any value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PanelOptions panel;
    panel.manualTimers = true;
    panel.showOnScreen = false;
    if (!startPanel(argc, argv, panel)) return false;
    std::filesystem::create_directories(dir / "disk");
    DisplayOptions options;
    options.disk = (dir / "disk").string();
    options.usb = (dir / "usb").string();
    options.settingsFile = (dir / "settings.ini").string();
    options.manualTimers = true;
    options.startLink = false;
    options.singleInstance = false;
    bool alreadyRunning = false;
    return startDisplay(options, alreadyRunning);
}

int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void stopBenchDisplay(const std::filesystem::path& dir) {
    stopDisplay();
    std::filesystem::remove_all(dir);
}
