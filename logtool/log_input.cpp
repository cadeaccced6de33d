/*
 * Loads one log file for dryer-logs. It reads the file, tells its kind by name or else by its
 * records, and decodes it with the name's stamp if there is one. It leaves a warning when the last
 * record is cut.
 */
#include "logtool/log_input.h"

#include <cstdint>
#include <vector>

#include "platform/stores/files.h"

bool loadLogFile(const std::string& path, LogInput& input) {
    input = LogInput{};
    // With no '/' in the path, npos plus one is 0, so the whole path is the name.
    input.fileName = path.substr(path.find_last_of('/') + 1);
    std::vector<uint8_t> bytes;
    if (const char* why = readHostFile(path, kLogFileMaxBytes, bytes)) {
        input.error = path + " " + why;
        return false;
    }
    const LogFileName name = parseLogFileName(input.fileName);
    LogKind kind = name.kind;
    // A known name's kind is used without checking the records against it.
    if (!name.known && !guessLogKind(bytes, kind)) {
        input.error = path +
                      " is not a data log of the display (names begin LongTermDataLog, "
                      "GRAPH_DATA_LOG_24HR or DATA_LOG_24HR)";
        return false;
    }
    std::string problem;
    if (!readLogTable(kind, bytes, name.stamped ? &name.stamp : nullptr, input.table, problem)) {
        input.error = path + " is a damaged " + logKindName(kind) + ": " + problem;
        return false;
    }
    if (input.table.cutBytes)
        input.warning = path + ": the last record is cut (" + std::to_string(input.table.cutBytes) +
                        " of " + std::to_string(logRecordBytes(kind)) + " bytes) and left out";
    return true;
}
