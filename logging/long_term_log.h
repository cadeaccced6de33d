#pragma once
// The long-term log: one file of LongTermRecords that grows to 5 MB while logging is on,
// with its fill level and the copy to the USB stick under a time-stamped name.

#include <cstdint>
#include <string>

#include "logging/log_records.h"
#include "platform/system/clock.h"

inline constexpr char kLongTermLogFolder[] = "\\Hard Disk\\DataLog";
inline constexpr char kLongTermLogPath[] = "\\Hard Disk\\DataLog\\LongTermDataLog.dat";
constexpr int64_t kLongTermLogLimit = 5242880;

// The size as a whole percentage of the limit (truncated); 100 at the limit and above.
int longTermUsedPercent(int64_t size);

enum class LongTermAppend { written, full, notUnloading, openFailed, writeFailed };

// One log step with logging on: opens (creating folder and file), refreshes `usedPercent`,
// and appends the record unless the file is full or the dryer is not unloading.
// `usedPercent` keeps its value when the file cannot be opened.
LongTermAppend appendLongTermRecord(const LongTermRecord& record, bool unloading, int& usedPercent);

// One log step with logging off: opens (creating folder and file) and refreshes
// `usedPercent`; false, with the value kept, when the file cannot be opened.
bool refreshLongTermPercent(int& usedPercent);

// "LongTermDataLog" + yy_MM_dd_ + HH_mm_ss + ".DAT": the name of the copy on the stick.
std::string longTermCopyName(const LocalTime& t);

// Copies the log to the stick as longTermCopyName(now), never over an existing file; the
// copy appears whole or not at all. `copyName` receives the name.
bool copyLongTermLogToStick(const LocalTime& now, std::string& copyName);

// Writes the copy named `copyName` on the stick once more beside it as CSV with full dates
// (the copy's name gives the day of its last record), under the same name ending in ".csv"
// instead of ".DAT"; `csvName` receives that name. False when the copy cannot be read as
// the log or the CSV file cannot be written.
bool writeLongTermCsvToStick(const std::string& copyName, std::string& csvName);

bool deleteLongTermLog();
