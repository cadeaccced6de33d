/*
 * Renders a LogTable as CSV, driven by the kColumns table. Each column carries its header name,
 * the logs it belongs to, whether it prints tenths, and a function that reads its value from a
 * row. The header and every row use the same hasColumn filter, so each line has the same fields in
 * table order. The date column, or its absence, is chosen from whether the table is dated and from
 * its kind.
 */
#include "logging/log_csv.h"

#include <cstdio>

namespace {

// tenths prints a value v as v/10 "." v%10; whole prints v unchanged.
enum class Shown : uint8_t { whole, tenths };

// Which logs a column belongs to.
enum Logs : uint8_t { longTermOnly = 1, samplesOnly = 2, allLogs = 3 };

struct Column {
    const char* name;
    Logs logs;
    Shown shown;
    int (*value)(const LogRow&);
};

// Both meter-roll columns read the same row field, and the log kind alone decides which header
// labels it.
constexpr Column kColumns[] = {
    {"dryer_grain_temp_f", allLogs, Shown::whole,
     [](const LogRow& r) -> int { return r.values.dryerGrainTemp; }},
    {"grain_temp_in_f", allLogs, Shown::tenths,
     [](const LogRow& r) -> int { return r.values.grainTempIn; }},
    {"moisture_in_pct", allLogs, Shown::tenths,
     [](const LogRow& r) -> int { return r.values.moistureIn; }},
    {"grain_temp_out_f", allLogs, Shown::tenths,
     [](const LogRow& r) -> int { return r.values.grainTempOut; }},
    {"moisture_out_pct", allLogs, Shown::tenths,
     [](const LogRow& r) -> int { return r.values.moistureOut; }},
    {"meter_roll_rpm", longTermOnly, Shown::whole,
     [](const LogRow& r) -> int { return r.meterRoll; }},
    {"meter_roll_speed_pct", samplesOnly, Shown::whole,
     [](const LogRow& r) -> int { return r.meterRoll; }},
    {"mc_printer_settings", longTermOnly, Shown::whole,
     [](const LogRow& r) -> int { return r.printerSettings; }},
};

// A column appears when its log bits include the table's kind. Long-term tables test the value 1
// and any other kind the value 2, so allLogs columns appear in both.
bool hasColumn(const LogTable& table, const Column& c) {
    return (c.logs & (table.kind == LogKind::longTerm ? longTermOnly : samplesOnly)) != 0;
}

// Dated tables get "date", undated long-term tables get no date column, and every other table gets
// "month_day".
const char* dateColumn(const LogTable& table) {
    if (table.dated) return "date";
    return table.kind == LogKind::longTerm ? nullptr : "month_day";
}

}  // namespace

std::string logCsv(const LogTable& table) {
    const char* date = dateColumn(table);
    std::string csv;
    // Reserves about 64 characters per line, header included; the string still grows past that
    // when needed.
    csv.reserve(64 * (table.rows.size() + 1));
    if (date) csv += std::string(date) + ",";
    csv += "time";
    for (const Column& c : kColumns)
        if (hasColumn(table, c)) csv += std::string(",") + c.name;
    csv += "\n";
    char field[32];
    for (const LogRow& row : table.rows) {
        // Each date field ends in its own comma so the time can follow it. Without a date column
        // an empty field is appended.
        if (table.dated)
            std::snprintf(field, sizeof field, "%04d-%02d-%02d,", row.year, row.month, row.day);
        else if (date)
            std::snprintf(field, sizeof field, "%02d-%02d,", row.month, row.day);
        else
            field[0] = '\0';
        csv += field;
        std::snprintf(field, sizeof field, "%02d:%02d:%02d", row.hour, row.minute, row.second);
        csv += field;
        for (const Column& c : kColumns) {
            if (!hasColumn(table, c)) continue;
            const int v = c.value(row);
            // Splits tenths with / and %, so 155 prints as 15.5.
            if (c.shown == Shown::tenths)
                std::snprintf(field, sizeof field, ",%d.%d", v / 10, v % 10);
            else
                std::snprintf(field, sizeof field, ",%d", v);
            csv += field;
        }
        csv += "\n";
    }
    return csv;
}
