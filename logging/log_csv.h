#pragma once
// A log read back as CSV for a spreadsheet: a header line naming each column with its unit,
// then one line per record.

#include <string>

#include "logging/log_table.h"

// Columns: "date" (yyyy-mm-dd) when the table is dated, else "month_day" (mm-dd) for graph
// and short-term samples; "time" (HH:MM:SS); the process values in degrees F and percent
// with their tenths; the meter roll ("meter_roll_rpm" of the long-term log,
// "meter_roll_speed_pct" of the samples); the long-term log's moisture-control printer
// settings byte.
std::string logCsv(const LogTable& table);
