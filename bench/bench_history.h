#pragma once
// A full shutdown history for the benchmarks that need one.

#include <string>

// Writes `records` shutdown records of varied warnings, a minute apart, into the history
// database at the host path `file` (created when missing). False when it cannot be written.
bool fillShutdownHistory(const std::string& file, int records);
