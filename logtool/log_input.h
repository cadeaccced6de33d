#pragma once
// A log file named on the command line, read and decoded for dryer-logs.

#include <string>

#include "logging/log_table.h"

struct LogInput {
    LogTable table;
    std::string fileName;  // without its folder
    std::string error;     // why the file cannot be read as a log: the line to say
    std::string warning;   // what was left out (a cut last record), or ""
};

// Reads FILE (at most kLogFileMaxBytes), tells its log by the name, else by its records, and
// dates its rows where the name carries a time stamp. False with `error` set.
bool loadLogFile(const std::string& path, LogInput& input);
