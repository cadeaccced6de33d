/*
 * Runs the simulator for options.seconds simulated seconds, copying its status bytes into a
 * display-side DryerState each second. The records the display's logging tick would take collect
 * in three in-memory Taken buffers and are written only after the run. The graph and short-term
 * logs go through writeRotated, which asks the log's rotation rule once per file as single appends
 * would. The long-term log goes through writeLongTerm, which appends to one file up to its size
 * limit. The divider and countdown counters and the previous grain temperatures carry state from
 * second to second as the display keeps them.
 */
#include "sim/log_day.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "animation/phases.h"
#include "link/dryer_state.h"
#include "logging/graph_log.h"
#include "logging/log_files.h"
#include "logging/log_schedule.h"
#include "logging/long_term_log.h"
#include "logging/record_sources.h"
#include "logging/short_term_log.h"
#include "platform/stores/files.h"
#include "sim/commands.h"

namespace {

// Records of one log in the order taken, with the local time each was taken at.
struct Taken {
    // Encoded records back to back; record i starts at i times the record size, which writeRotated
    // relies on when it slices by index.
    std::vector<uint8_t> bytes;
    std::vector<LocalTime> times;
    int count() const { return static_cast<int>(times.size()); }
};

// Appends one encoded record and its time together, so bytes and times stay in step and count() is
// also the number of records in bytes.
template <typename Record>
void take(Taken& log, const Record& encoded, const LocalTime& at) {
    log.bytes.insert(log.bytes.end(), encoded.begin(), encoded.end());
    log.times.push_back(at);
}

// Writes the records as single appends would leave them, a file's worth at a time: the
// log's rule picks the file (deleting what it drops), and a file takes records until it
// holds `fullBytes`. A new file is named after the time of its first record.
int writeRotated(const LogFolder& log, RotationRule rule, uint64_t fullBytes, size_t recordSize,
                 const Taken& taken) {
    const int total = taken.count();
    int next = 0;
    // Each pass fills one file: scan the folder, let the rule decide, remove, then append. Passes
    // go on until every record is written or something fails.
    while (next < total) {
        if (!createDirectory(log.folder)) break;
        const std::vector<LogFile> files = scanLogFiles(log);
        const RotationPlan plan = rule(files);
        // A plan that forbids writing stops here; records not yet written are left out of the
        // count returned.
        if (!plan.write) break;
        // The rule's removals are the first removeCount files of the scan.
        for (int i = 0; i < plan.removeCount; ++i)
            deleteFile(files[i].path);
        std::string path;
        uint64_t size = 0;
        if (plan.appendTo >= 0) {
            path = files[plan.appendTo].path;
            size = files[plan.appendTo].size;
        } else {
            // A new file is named from the time of the first record it will hold.
            path = std::string(log.folder) + "\\" + timeStampedName(log.prefix, taken.times[next]);
        }
        // Whole records that still fit below fullBytes: with fullBytes 1000, size 400 and 48-byte
        // records, (1000-400)/48 = 12. A file already at or over full gets 1 here, and one with
        // less than a record's room gets 1 on the next line, so each pass makes progress.
        const size_t room = size < fullBytes ? (fullBytes - size) / recordSize : 1;
        const size_t count = std::min<size_t>(room == 0 ? 1 : room, total - next);
        const size_t written =
            appendRecords(path, taken.bytes.data() + next * recordSize, count, recordSize);
        next += static_cast<int>(written);
        // A short append stops the writing; the count returned is what actually landed.
        if (written < count) break;
    }
    return next;
}

int writeLongTerm(const Taken& taken) {
    if (!createDirectory(kLongTermLogFolder)) return 0;
    // A negative fileSize result counts as an empty file.
    const int64_t size = std::max<int64_t>(fileSize(kLongTermLogPath), 0);
    // Room in whole records below kLongTermLogLimit. A file already past the limit gives negative
    // room, which the clamp turns to zero, so nothing is written.
    const int64_t room = (kLongTermLogLimit - size) / static_cast<int64_t>(kLongTermRecordBytes);
    const size_t count = static_cast<size_t>(std::clamp<int64_t>(room, 0, taken.count()));
    if (count == 0) return 0;
    return static_cast<int>(
        appendRecords(kLongTermLogPath, taken.bytes.data(), count, kLongTermRecordBytes));
}

void deleteLogFiles(const LogFolder& log) {
    for (const LogFile& f : scanLogFiles(log))
        deleteFile(f.path);
}

}  // namespace

// Applies the two commands that set the mode and start the dryer at time 0, before the first tick;
// a line that fails to parse is skipped.
LogDaySummary writeLogDay(const LogDayOptions& options) {
    sim::Simulator sim(options.seed);
    for (const char* line : {"mode cf", "start"})
        if (const sim::Parsed parsed = sim::parseCommand(line); parsed.command)
            sim::applyCommand(sim, *parsed.command, 0);

    // The display's side: its copy of the status and the log counters of its 1 s tick.
    auto state = std::make_unique<DryerState>();
    DryerState& s = *state;
    // longTermStepDue is called every second, before the unloading test, so its divider counts all
    // seconds. The graph and short-term counters move only on unloading seconds because of the
    // continue below.
    int graphLogDelay = kGraphSamplePeriod;
    int shortLogCountdown = 0;
    int longLogDivider = kLongLogPeriod;
    // Previous grain temperature of each log, passed to the next record's build and replaced by
    // what that record holds.
    uint16_t graphGrainTemp = 0, longGrainTemp = 0;

    Taken graph, shortTerm, longTerm;
    LogDaySummary summary;
    // Simulated second t is stamped first + t; the simulator's own tick does not use this clock.
    const int64_t first = toEpochSeconds(options.start);
    for (int64_t t = 0; t < options.seconds; ++t) {
        sim::tick(sim);
        // The display copy gets the whole status block as it stands after this second's tick.
        for (int k = 0; k < kStatusBytes; ++k)
            s.status[k] = sim.board.status[k];
        const LocalTime now = fromEpochSeconds(first + t);
        const bool unloading = unloadRunning(s);
        if (longTermStepDue(longLogDivider) && unloading) {
            const LongTermRecord r = longTermRecordFromState(s, now, longGrainTemp);
            longGrainTemp = r.values.dryerGrainTemp;
            take(longTerm, encodeLongTermRecord(r), now);
        }
        if (!unloading) continue;
        ++summary.unloadingSeconds;
        const GraphSample sample = graphSampleFromState(s, now, graphGrainTemp);
        if (graphSampleDue(graphLogDelay)) {
            graphGrainTemp = sample.values.dryerGrainTemp;
            take(graph, encodeGraphSample(sample), now);
        }
        if (shortTermSampleDue(shortLogCountdown, options.sampleMinutes))
            take(shortTerm, encodeGraphSample(sample), now);
    }
    // One second past the last simulated second.
    summary.end = fromEpochSeconds(first + options.seconds);

    // Old files are deleted only after the simulation, just before the new records are written.
    if (options.fresh) {
        deleteLogFiles(kGraphLog);
        deleteLogFiles(kShortTermLog);
        deleteLongTermLog();
    }
    // Both rotated logs use the graph sample size, because the short-term log also stores encoded
    // graph samples.
    summary.graphSamples =
        writeRotated(kGraphLog, planGraphAppend, kGraphFileBytes, kGraphSampleBytes, graph);
    summary.shortTermSamples = writeRotated(kShortTermLog, planShortTermAppend, kShortTermFileBytes,
                                            kGraphSampleBytes, shortTerm);
    summary.longTermRecords = writeLongTerm(longTerm);
    return summary;
}
