#pragma once
// The display of the GUI benchmarks: the real windows on the offscreen panel with manual
// timers and no link, its disk and stick folders under `dir`.

#include <filesystem>

// Starts the panel and the display; false when either could not start.
bool startBenchDisplay(int& argc, char** argv, const std::filesystem::path& dir);
// Runs the registered benchmarks with the command line's options; 1 for an unknown option.
int runBenchmarks(int& argc, char** argv);
// Stops the display and removes `dir`.
void stopBenchDisplay(const std::filesystem::path& dir);
