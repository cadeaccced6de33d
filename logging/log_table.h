#pragma once
// A log file read back as rows for people: which log a file is (by its name, else by its
// records), its records decoded, and the date of each row where the file's name tells it.
// Shared by dryer-logs and the copy of the long-term log to the stick. Files come from
// outside (a stick, an office PC): nothing here trusts their size or contents.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log_records.h"
#include "platform/system/clock.h"

enum class LogKind : uint8_t { longTerm, graph, shortTerm };

// What a file's name says: the log whose name it carries and, when the name goes on with
// yy_MM_dd_HH_mm_ss, that time stamp. The long-term log's copy on the stick is stamped with
// the time of the copy; a graph or short-term file with the time it was started.
struct LogFileName {
    bool known = false;
    LogKind kind = LogKind::longTerm;
    bool stamped = false;
    LocalTime stamp;
};
// `name` is the file's name without its folder; letter case does not matter.
LogFileName parseLogFileName(std::string_view name);

const char* logKindName(LogKind kind);  // "long-term log", "graph log", "short-term log"
size_t logRecordBytes(LogKind kind);

// The largest file read: more than any log of the display grows to.
constexpr size_t kLogFileMaxBytes = 16u << 20;

// The kind of a file that its name does not tell: the record layout whose every whole record
// has a valid time. False when no layout fits, or both fit equally (an empty file).
bool guessLogKind(std::span<const uint8_t> bytes, LogKind& kind);

// A record as a row. A long-term record has no month or day (0); a graph or short-term
// sample has them; `year` is known (not 0) only where the file's name gives a stamp.
struct LogRow {
    ProcessValues values;
    uint16_t meterRoll = 0;  // long-term: rpm; graph and short-term: percent
    uint8_t printerSettings = 0;
    uint8_t hour = 0, minute = 0, second = 0;
    int year = 0, month = 0, day = 0;
    friend bool operator==(const LogRow&, const LogRow&) = default;
};

struct LogTable {
    LogKind kind = LogKind::longTerm;
    bool dated = false;  // every row has year, month and day
    std::vector<LogRow> rows;
    size_t cutBytes = 0;  // bytes of a cut last record, left out
};

// Decodes the whole records of `bytes` as a log of `kind`. With a stamp, rows get full
// dates: a long-term record carries none, so the last record is dated on the stamp's day (the
// day before when its time is later than the stamp's) and the day goes back by one wherever
// the time of day goes backwards from one record to the next; a graph or short-term sample
// carries month and day, and gets the year that puts it nearest to the row before it (the
// first: nearest to the stamp). False with `problem` ("record 12 has no valid time (25:00:07)")
// when a record cannot be one the display wrote.
bool readLogTable(LogKind kind, std::span<const uint8_t> bytes, const LocalTime* stamp,
                  LogTable& table, std::string& problem);
