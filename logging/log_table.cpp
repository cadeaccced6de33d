#include "logging/log_table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "logging/graph_log.h"
#include "logging/log_files.h"
#include "logging/short_term_log.h"

namespace {

struct KindInfo {
    LogKind kind;
    const char* prefix;  // of the file names
    size_t recordBytes;
    const char* name;
};
// The graph log's prefix ends in the short-term log's, so it is tried first.
constexpr KindInfo kKinds[] = {
    {LogKind::graph, kGraphLog.prefix, kGraphSampleBytes, "graph log"},
    {LogKind::shortTerm, kShortTermLog.prefix, kGraphSampleBytes, "short-term log"},
    {LogKind::longTerm, "LongTermDataLog", kLongTermRecordBytes, "long-term log"},
};

const KindInfo& info(LogKind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// yy_MM_dd_HH_mm_ss at the start of `text`, a real date and time, separated by '_'.
bool readNameStamp(std::string_view text, LocalTime& stamp) {
    std::tm t;
    if (!readStamp(text, t)) return false;
    for (size_t at = 2; at < kLogStampChars; at += 3)
        if (text[at] != '_') return false;
    stamp = fromTm(t);
    return validDate(stamp) && validTime(stamp);
}

LogRow rowOf(LogKind kind, const uint8_t* record) {
    LogRow row;
    if (kind == LogKind::longTerm) {
        const LongTermRecord r = decodeLongTermRecord(record);
        row.values = r.values;
        row.meterRoll = r.meterRollRpm;
        row.printerSettings = r.printerSettings;
        row.hour = r.hour, row.minute = r.minute, row.second = r.second;
    } else {
        const GraphSample s = decodeGraphSample(record);
        row.values = s.values;
        row.meterRoll = s.speed;
        row.hour = s.hour, row.minute = s.minute, row.second = s.second;
        row.month = s.month, row.day = s.day;
    }
    return row;
}

// What makes a row one the display cannot have written, or nullptr.
const char* damage(LogKind kind, const LogRow& row) {
    if (!validTime(LocalTime{2000, 1, 1, row.hour, row.minute, row.second}))
        return "has no valid time";
    // 29 February is a day of the leap year 2000.
    if (kind != LogKind::longTerm && !validDate(LocalTime{2000, row.month, row.day}))
        return "has no valid date";
    return nullptr;
}

int secondOfDay(const LogRow& row) {
    return row.hour * 3600 + row.minute * 60 + row.second;
}

void setDay(LogRow& row, int64_t days) {
    civilFromDays(days, row.year, row.month, row.day);
}

// No date in the records: the last one is on the stamp's day, or the day before when its
// time is later than the stamp's; each step back over midnight is one day further back.
void dateBackwards(std::vector<LogRow>& rows, const LocalTime& stamp) {
    if (rows.empty()) return;
    int64_t day = daysFromCivil(stamp.year, stamp.month, stamp.day);
    const int stampSecond = stamp.hour * 3600 + stamp.minute * 60 + stamp.second;
    if (secondOfDay(rows.back()) > stampSecond) --day;
    setDay(rows.back(), day);
    for (size_t i = rows.size() - 1; i-- > 0;) {
        if (secondOfDay(rows[i]) > secondOfDay(rows[i + 1])) --day;
        setDay(rows[i], day);
    }
}

// Month and day in the records: each gets the year, of the one before, after or the same,
// that puts it nearest to the row before it (the first: to the stamp).
void yearsForward(std::vector<LogRow>& rows, const LocalTime& stamp) {
    int year = stamp.year;
    int64_t previous = daysFromCivil(stamp.year, stamp.month, stamp.day);
    for (LogRow& row : rows) {
        int best = year;
        int64_t bestDistance = -1;
        for (const int y : {year - 1, year, year + 1}) {
            // 29 February of a year without one counts as 1 March for the distance.
            const int64_t distance = std::llabs(daysFromCivil(y, row.month, row.day) - previous);
            if (bestDistance < 0 || distance < bestDistance) best = y, bestDistance = distance;
        }
        year = row.year = best;
        previous = daysFromCivil(row.year, row.month, row.day);
    }
}

}  // namespace

LogFileName parseLogFileName(std::string_view name) {
    LogFileName parsed;
    for (const KindInfo& k : kKinds) {
        if (!startsWithNoCase(name, k.prefix)) continue;
        parsed.known = true;
        parsed.kind = k.kind;
        parsed.stamped =
            readNameStamp(name.substr(std::string_view(k.prefix).size()), parsed.stamp);
        break;
    }
    return parsed;
}

const char* logKindName(LogKind kind) {
    return info(kind).name;
}

size_t logRecordBytes(LogKind kind) {
    return info(kind).recordBytes;
}

bool guessLogKind(std::span<const uint8_t> bytes, LogKind& kind) {
    // A layout fits when every whole record is valid. Mostly empty records can fit both;
    // then the one whose times go on as a log's do, by at most an hour from record to
    // record, is taken.
    int bestSteps = -1;
    bool tie = false;
    for (const LogKind candidate : {LogKind::longTerm, LogKind::graph}) {
        const size_t size = logRecordBytes(candidate);
        bool valid = bytes.size() >= size;
        int steps = 0;
        for (size_t at = 0; valid && at + size <= bytes.size(); at += size) {
            const LogRow row = rowOf(candidate, bytes.data() + at);
            valid = damage(candidate, row) == nullptr;
            if (at > 0) {
                const int step =
                    secondOfDay(row) - secondOfDay(rowOf(candidate, bytes.data() + at - size));
                steps += step >= 0 && step <= 3600;
            }
        }
        if (!valid || steps < bestSteps) continue;
        tie = steps == bestSteps;
        bestSteps = steps;
        kind = candidate;
    }
    return bestSteps >= 0 && !tie;
}

bool readLogTable(LogKind kind, std::span<const uint8_t> bytes, const LocalTime* stamp,
                  LogTable& table, std::string& problem) {
    const size_t size = logRecordBytes(kind);
    table = LogTable{};
    table.kind = kind;
    table.cutBytes = bytes.size() % size;
    table.rows.reserve(bytes.size() / size);
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        const LogRow row = rowOf(kind, bytes.data() + at);
        if (const char* why = damage(kind, row)) {
            char text[96];
            std::snprintf(text, sizeof text, "record %zu %s (%02d:%02d:%02d", at / size + 1, why,
                          row.hour, row.minute, row.second);
            problem = text;
            if (kind != LogKind::longTerm) {
                std::snprintf(text, sizeof text, " %d/%d", row.month, row.day);
                problem += text;
            }
            problem += ")";
            return false;
        }
        table.rows.push_back(row);
    }
    if (stamp) {
        table.dated = true;
        if (kind == LogKind::longTerm)
            dateBackwards(table.rows, *stamp);
        else
            yearsForward(table.rows, *stamp);
    }
    return true;
}
