/*
 * Keeps the panel's long-term log. Each log step opens the file and turns its size into a
 * percentage of kLongTermLogLimit. It appends one record only while there is room and the dryer is
 * unloading. The stick copy gets a time-stamped name, and that copy is read back to write a dated
 * CSV beside it.
 */
#include "logging/long_term_log.h"

#include <vector>

#include "logging/log_csv.h"
#include "logging/log_files.h"
#include "logging/log_table.h"
#include "platform/stores/files.h"

namespace {

// The log's size after opening it as the dryer's panel does (folder and empty file created
// when missing); -1 when that fails.
int64_t openLogSize() {
    if (!createDirectory(kLongTermLogFolder)) return -1;
    // A missing file is created by appending zero bytes, so the size read next is 0 rather than
    // -1.
    if (fileSize(kLongTermLogPath) < 0 && !appendToFile(kLongTermLogPath, "", 0)) return -1;
    return fileSize(kLongTermLogPath);
}

}  // namespace

int longTermUsedPercent(int64_t size) {
    if (size >= kLongTermLogLimit) return 100;
    if (size <= 0) return 0;
    // Truncates: 5242879 bytes gives 99, so 100 comes only from the first branch.
    return static_cast<int>(static_cast<double>(size) * 100.0 /
                            static_cast<double>(kLongTermLogLimit));
}

LongTermAppend appendLongTermRecord(const LongTermRecord& record, bool unloading,
                                    int& usedPercent) {
    const int64_t size = openLogSize();
    if (size < 0) return LongTermAppend::openFailed;
    usedPercent = longTermUsedPercent(size);
    // Checked before unloading, so a full log reports full even while the dryer is not unloading.
    if (usedPercent == 100) return LongTermAppend::full;
    if (!unloading) return LongTermAppend::notUnloading;
    const auto bytes = encodeLongTermRecord(record);
    return appendRecords(kLongTermLogPath, bytes.data(), 1, bytes.size()) == 1
               ? LongTermAppend::written
               : LongTermAppend::writeFailed;
}

bool refreshLongTermPercent(int& usedPercent) {
    const int64_t size = openLogSize();
    if (size < 0) return false;
    usedPercent = longTermUsedPercent(size);
    return true;
}

std::string longTermCopyName(const LocalTime& t) {
    return timeStampedName("LongTermDataLog", t);
}

bool copyLongTermLogToStick(const LocalTime& now, std::string& copyName) {
    copyName = longTermCopyName(now);
    return copyFileNoOverwrite(kLongTermLogPath, "\\Hard Disk2\\" + copyName);
}

bool writeLongTermCsvToStick(const std::string& copyName, std::string& csvName) {
    const std::string copy = "\\Hard Disk2\\" + copyName;
    // Everything from the last dot on is replaced; a name without a dot keeps all of it, since
    // npos takes the whole string.
    csvName = copyName.substr(0, copyName.find_last_of('.')) + ".csv";
    const LogFileName name = parseLogFileName(copyName);
    const int64_t size = fileSize(copy);
    std::vector<uint8_t> bytes;
    LogTable table;
    std::string problem;
    // The stamp in the copy's name is what dates the rows, so an unstamped name fails like an
    // unreadable file.
    if (!name.stamped || size < 0 || static_cast<uint64_t>(size) > kLogFileMaxBytes ||
        !readFile(copy, bytes, kLogFileMaxBytes) ||
        !readLogTable(LogKind::longTerm, bytes, &name.stamp, table, problem))
        return false;
    const std::string csv = logCsv(table);
    return writeFile("\\Hard Disk2\\" + csvName, csv.data(), csv.size());
}

bool deleteLongTermLog() {
    return deleteFile(kLongTermLogPath);
}
