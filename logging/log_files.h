#pragma once
// The folders of time-stamped log files shared by the graph data log and the short-term
// log: finding a log's files, naming a new one, appending a record with the log's rotation
// and reading the files' records as one sequence.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/clock.h"

// A log whose files are "<folder>\<prefix>yy_MM_dd_HH_mm_ss.DAT".
struct LogFolder {
    const char* folder;
    const char* prefix;
};

struct LogFile {
    std::string path;
    uint64_t size = 0;
    int64_t created = 0;  // seconds since 1970
};

// The log's files, oldest first by the date and time in their names. A new file's name
// always sorts after the files already there, even when the clock was set back, so a clock
// change cannot make the log take its newest file for its oldest. Folders that happen to
// match the name pattern are skipped.
std::vector<LogFile> scanLogFiles(const LogFolder& log);

constexpr size_t kLogStampChars = 17;  // yy_MM_dd_HH_mm_ss

// A name's time stamp (its first kLogStampChars characters) as a time of the years 2000-2099,
// read without any time zone; false when a field is not two digits. The fields are not
// checked against the calendar.
bool readStamp(std::string_view stamp, std::tm& t);

// prefix + the date as yy_MM_dd_ + the time as HH_mm_ss + ".DAT".
std::string timeStampedName(const char* prefix, const LocalTime& t);

// The part of a file that holds whole records: a cut record at the end is not read.
inline uint64_t wholeRecordBytes(uint64_t size, size_t recordSize) {
    return size - size % recordSize;
}

// Where the next record goes: first delete files[0 .. removeCount), then append to
// files[appendTo], or to a new file when appendTo is -1; nothing when `write` is false.
struct RotationPlan {
    int removeCount = 0;
    int appendTo = -1;
    bool write = true;
};

// The log's rule: where the next record goes, given its files oldest first.
using RotationRule = RotationPlan (*)(const std::vector<LogFile>& files);

// Scans the log and appends one record where its rule says; true when the whole record was
// written. The folder is created when missing and a new file is named after `now`, or one
// second after the newest file when `now` is not later.
bool appendRotated(const LogFolder& log, RotationRule rule, const LocalTime& now,
                   const uint8_t* record, size_t recordSize);

// The last two files of a scan (all of a shorter one): the pair a log keeps in steady use.
std::vector<LogFile> newestPair(std::vector<LogFile> files);

// Total whole-record bytes of `files`.
uint64_t sequenceBytes(const std::vector<LogFile>& files, size_t recordSize);

// Reads `count` bytes from `offset` of the files' whole records taken as one sequence, in
// the order given. A file that cannot be read or returns less than asked ends the reading;
// returns how many bytes were read into `out`.
size_t readSequence(const std::vector<LogFile>& files, size_t recordSize, uint64_t offset,
                    size_t count, uint8_t* out);
