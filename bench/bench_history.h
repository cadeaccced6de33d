#pragma once
// A full shutdown history and a long change log for the benchmarks that need them.

#include <string>

// Writes `records` shutdown records of varied warnings, a minute apart, into the history
// database at the host path `file` (created when missing). False when it cannot be written.
bool fillShutdownHistory(const std::string& file, int records);

// Writes `changes` changes of varied settings, a minute apart, into the change log at the
// host path `file` (created when missing): most confirmed, some withdrawn, some from the dryer.
bool fillChangeLog(const std::string& file, int changes);
