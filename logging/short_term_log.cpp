/*
 * Keeps the short-term log as a rotating pair of sample files. planShortTermAppend picks where a
 * sample goes for appendRotated, and the chart side counts and reads samples across the files as
 * one byte sequence.
 */
#include "logging/short_term_log.h"

#include <algorithm>

#include "platform/stores/files.h"

int mendSampleMinutes(int stored) {
    for (int minutes : kSampleMinuteChoices)
        if (stored == minutes) return stored;
    // Any other value, such as 7, becomes 5.
    return 5;
}

RotationPlan planShortTermAppend(const std::vector<LogFile>& files) {
    RotationPlan plan;
    switch (files.size()) {
        case 0:
            break;
        case 1:
            if (files[0].size < kShortTermFileBytes) plan.appendTo = 0;
            break;
        case 2:
            // Two files: the first takes the sample while under 2592 bytes, else the second while
            // it has room; with both full, one removal is planned.
            if (files[0].size < kShortTermFileBytes) {
                plan.appendTo = 0;
            } else if (files[1].size >= kShortTermFileBytes) {
                plan.removeCount = 1;
            } else {
                plan.appendTo = 1;
            }
            break;
        default:
            plan.write = false;
            break;
    }
    return plan;
}

bool appendShortTermSample(const GraphSample& sample, const LocalTime& now) {
    const auto bytes = encodeGraphSample(sample);
    return appendRotated(kShortTermLog, planShortTermAppend, now, bytes.data(), bytes.size());
}

int shortTermRecordsAvailable() {
    std::vector<LogFile> files = scanLogFiles(kShortTermLog);
    // Only the first two files count, and the result is capped at 144 even if they hold more.
    if (files.size() > 2) files.resize(2);
    const uint64_t records = sequenceBytes(files, kGraphSampleBytes) / kGraphSampleBytes;
    return static_cast<int>(std::min<uint64_t>(records, kShortTermMaxRecords));
}

int readShortTermRows(int distance, GraphSample* rows, int count) {
    const std::vector<LogFile> files = scanLogFiles(kShortTermLog);
    if (files.size() > 2) {
        for (const LogFile& f : files)
            deleteFile(f.path);
        return 0;
    }
    const int64_t total =
        static_cast<int64_t>(sequenceBytes(files, kGraphSampleBytes) / kGraphSampleBytes);
    // With 200 samples, distance 10 and count 8: end is 190 and start is 182, so samples 182 to
    // 189 are read; a negative distance counts as 0.
    const int64_t end = total - std::max(distance, 0);
    const int64_t start = std::max<int64_t>(end - count, 0);
    if (end <= start) return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(end - start) * kGraphSampleBytes);
    const size_t got =
        readSequence(files, kGraphSampleBytes, static_cast<uint64_t>(start) * kGraphSampleBytes,
                     bytes.size(), bytes.data());
    // Fewer bytes than asked give fewer rows; a partial last sample is dropped.
    const int read = static_cast<int>(got / kGraphSampleBytes);
    for (int i = 0; i < read; ++i)
        rows[i] = decodeGraphSample(bytes.data() + i * kGraphSampleBytes);
    return read;
}

void clearShortTermLog() {
    const std::vector<LogFile> files = scanLogFiles(kShortTermLog);
    for (size_t i = 0; i < files.size() && i < 2; ++i)
        deleteFile(files[i].path);
}
