#pragma once
// The graph data log: one GraphSample every 10 unloading seconds into files of 24 hours
// each, of which the two newest are kept (24 to 48 hours of unloading). The graph window
// reads a window of 1, 2, 4 or 8 hours back from it.

#include <cstdint>
#include <vector>

#include "logging/log_files.h"
#include "logging/log_records.h"

inline constexpr LogFolder kGraphLog{"\\Hard Disk\\GraphDataLog", "GRAPH_DATA_LOG_24HR"};
constexpr uint64_t kGraphHourBytes = 6480;    // 360 samples, one hour of unloading
constexpr uint64_t kGraphFileBytes = 155520;  // 24 hours
constexpr int kGraphMaxHoursAvailable = 24;

// Where the next sample goes, given the files oldest first: a file that is not full takes
// it; when the newest is full a new file is started and only the newest full one is kept
// beside it. Files beyond the newest two are deleted.
RotationPlan planGraphAppend(const std::vector<LogFile>& files);

// Appends one sample with rotation; false when it was not written whole.
bool appendGraphSample(const GraphSample& sample, const LocalTime& now);

// Whole hours held by the two newest files, at most 24.
int graphHoursAvailable(const std::vector<LogFile>& files);

// The window's scale: 0..3 for 1, 2, 4 or 8 hours; any other value is the 1-hour window.
inline int graphWindowScale(int scale) {
    return scale >= 0 && scale <= 3 ? scale : 0;
}

// A window of kGraphHourBytes << scale bytes ending `hoursBack` hours before the newest
// sample (never before the oldest). With less data, the samples stand at the end and the
// front stays zero.
struct GraphWindow {
    std::vector<uint8_t> bytes;
    uint64_t totalBytes = 0;  // whole-sample bytes in the log
    int hoursAvailable = 0;   // as graphHoursAvailable
    int maxHoursBack = 0;     // the furthest useful hoursBack for this window length
};
GraphWindow readGraphWindow(int scale, int hoursBack);
