#pragma once
// A stretch of drying written into the display's three data logs faster than real time:
// the simulator's dryer runs second by second in continuous flow, and the records the
// display's 1 s tick would take (graph sample every 10 unloading seconds, short-term sample
// every `sampleMinutes` of unloading, long-term record every twelfth second while
// unloading) go into the log files on the panel's disk (setDiskRoots), with the logs' own
// rotation. For the gallery, the graph benchmark and dryer-log-day.

#include <cstdint>

#include "platform/system/clock.h"

struct LogDayOptions {
    LocalTime start{2026, 10, 14, 6, 0, 0, 3};  // local time of the first simulated second
    int64_t seconds = 24 * 3600;                // how long the dryer runs
    uint64_t seed = 7;
    int sampleMinutes = 10;  // of the short-term log
    bool fresh = true;       // delete the logs' existing files first
};

struct LogDaySummary {
    int64_t unloadingSeconds = 0;
    int graphSamples = 0;  // written, as are the two below
    int shortTermSamples = 0;
    int longTermRecords = 0;
    LocalTime end;  // local time after the last simulated second
};

LogDaySummary writeLogDay(const LogDayOptions& options);
