/*
 * Rotates and reads the graph data log. planGraphAppend decides which file takes the next sample
 * and how many of the oldest files go, and appendRotated applies that plan. readGraphWindow treats
 * the two newest files as one sequence of whole samples and reads a window of fixed length from
 * it.
 */
#include "logging/graph_log.h"

#include <algorithm>

RotationPlan planGraphAppend(const std::vector<LogFile>& files) {
    RotationPlan plan;
    const int count = static_cast<int>(files.size());
    // With no files, the plan is returned unchanged from its defaults.
    if (count == 0) return plan;
    // More than two files come only from outside the display (a failed delete, a copy);
    // starting yet another file each time would let them pile up.
    const int extra = std::max(0, count - 2);
    const LogFile& newest = files.back();
    // Four files with a part-filled newest: remove 2 and append to file 3. Three files with a full
    // newest: remove 2.
    if (newest.size < kGraphFileBytes) {
        plan.removeCount = extra;
        plan.appendTo = count - 1;
    } else {
        // Keep the full newest file beside the new one.
        plan.removeCount = count - 1;
    }
    return plan;
}

bool appendGraphSample(const GraphSample& sample, const LocalTime& now) {
    const auto bytes = encodeGraphSample(sample);
    return appendRotated(kGraphLog, planGraphAppend, now, bytes.data(), bytes.size());
}

int graphHoursAvailable(const std::vector<LogFile>& files) {
    // 155520 + 19440 = 174960 bytes gives 27 hours, which is cut to 24.
    const uint64_t hours = sequenceBytes(newestPair(files), kGraphSampleBytes) / kGraphHourBytes;
    return static_cast<int>(std::min<uint64_t>(hours, kGraphMaxHoursAvailable));
}

GraphWindow readGraphWindow(int scale, int hoursBack) {
    GraphWindow w;
    // Scale 2 gives 6480 << 2 = 25920 bytes, four hours.
    const uint64_t windowBytes = kGraphHourBytes << graphWindowScale(scale);
    w.bytes.assign(windowBytes, 0);
    const std::vector<LogFile> files = newestPair(scanLogFiles(kGraphLog));
    w.totalBytes = sequenceBytes(files, kGraphSampleBytes);
    w.hoursAvailable = graphHoursAvailable(files);
    // Signed, so a window longer than the log comes out negative and is held at 0.
    const int64_t spareHours = static_cast<int64_t>(w.totalBytes / kGraphHourBytes) -
                               static_cast<int64_t>(windowBytes / kGraphHourBytes);
    w.maxHoursBack = static_cast<int>(std::max<int64_t>(spareHours, 0));
    // With 12960 bytes and a 25920-byte window, the data is read into offset 12960 and the front
    // stays zero.
    if (w.totalBytes < windowBytes) {
        readSequence(files, kGraphSampleBytes, 0, w.totalBytes,
                     w.bytes.data() + (windowBytes - w.totalBytes));
    } else {
        // With 10 hours logged, a 1-hour window and hoursBack 12, 77760 is cut to 58320 and the
        // read starts at 0.
        const uint64_t back =
            std::min<uint64_t>(static_cast<uint64_t>(std::max(hoursBack, 0)) * kGraphHourBytes,
                               w.totalBytes - windowBytes);
        readSequence(files, kGraphSampleBytes, w.totalBytes - back - windowBytes, windowBytes,
                     w.bytes.data());
    }
    return w;
}
