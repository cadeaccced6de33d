#pragma once
// The short-term log behind the status chart: one GraphSample every `sampleMinutes` of
// unloading into files of 144 samples, of which two are kept.

#include <cstdint>
#include <vector>

#include "logging/log_files.h"
#include "logging/log_records.h"

inline constexpr LogFolder kShortTermLog{"\\Hard Disk\\ShortTermDataLog", "DATA_LOG_24HR"};
constexpr uint64_t kShortTermFileBytes = 2592;  // 144 samples
constexpr int kShortTermMaxRecords = 144;

// The sample times the operator can choose; any other stored value is mended to 5.
constexpr int kSampleMinuteChoices[] = {1, 5, 10, 15};
int mendSampleMinutes(int stored);

// Where the next sample goes, given the files oldest first. Three or more files stop the
// writing until the chart's next read removes them.
RotationPlan planShortTermAppend(const std::vector<LogFile>& files);

// Appends one sample with rotation; false when it was not written whole.
bool appendShortTermSample(const GraphSample& sample, const LocalTime& now);

// Whole samples in the two oldest files, at most 144: how far back the chart can scroll.
int shortTermRecordsAvailable();

// Reads up to `count` consecutive samples that end `distance` samples before the newest,
// oldest first, and returns how many it read (fewer where the log begins). Three or more
// files are deleted and give no rows.
int readShortTermRows(int distance, GraphSample* rows, int count);

// Deletes the two oldest files (CLEAR TABLE).
void clearShortTermLog();
