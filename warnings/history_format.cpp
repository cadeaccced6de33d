// Records, rows and export lines of the shutdown history.

#include "warnings/history_format.h"

#include "warnings/warning_catalogue.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsPerDay = 86'400;

// daysFromCivil's count for 1601-01-01; subtracting it makes that date day zero of the file time.
const int64_t kDays1601 = daysFromCivil(1601, 1, 1);

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lowercase letters and every other character count as 0, so 'a' reads as 0.
    return 0;
}

// UTF-8 to Latin-1; a character outside Latin-1, or a broken sequence, becomes '?'.
std::string toLatin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<uint8_t>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A byte that starts no sequence, such as a stray continuation byte or 0xF8 and above,
        // gets length 1 and becomes '?'.
        int length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        uint32_t code = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end of the string is broken.
        bool whole = length > 1 && i + length <= utf8.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<uint8_t>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte of a broken sequence is skipped: C3 41 gives '?' then 'A'.
        if (!whole) length = 1;
        // C3 A9 decodes to 0xE9 and is kept as one byte; E2 80 A6 decodes to 0x2026, above
        // Latin-1, so it becomes '?'.
        out += whole && code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

}  // namespace

int64_t fileTimeOf(const LocalTime& t) {
    const int64_t days = daysFromCivil(t.year, t.month, t.day) - kDays1601;
    const int64_t seconds = days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
    return seconds * kTicksPerSecond;
}

LocalTime localTimeOfFileTime(int64_t fileTime) {
    int64_t seconds = fileTime / kTicksPerSecond;
    // Division truncates toward zero, so a negative time with a remainder steps down a second: -1
    // tick gives -1 second, not 0.
    if (fileTime < 0 && fileTime % kTicksPerSecond) --seconds;
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    // A negative remainder belongs to the day before: -1 second becomes day -1 at 86399 seconds,
    // which is 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    LocalTime t;
    civilFromDays(days + kDays1601, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday.
    const int64_t weekday = (days + kDays1601 + 4) % 7;
    t.dayOfWeek = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
    return t;
}

StoredShutdown shutdownRecord(int node, int warning, const LocalTime& at) {
    StoredShutdown r;
    r.text = shownWarningText(node, warning);
    copyNodeName(node, r.node);
    r.fileTime = fileTimeOf(at);
    return r;
}

HistoryRow historyRow(const StoredShutdown& record) {
    const LocalTime t = localTimeOfFileTime(record.fileTime);
    return {record.text, record.node, formatDate(t, "MMM dd',' yyy"), formatTime(t, "h':'mm tt")};
}

std::string exportLine(const HistoryRow& row) {
    return toLatin1(row.text) + ";" + toLatin1(row.node) + ";" + toLatin1(row.date) + ";" +
           toLatin1(row.time) + ";\n";
}

HelpTopic helpTopicOfRow(const std::string& text) {
    int d[4] = {};
    for (size_t i = 0; i < 4 && i < text.size(); ++i)
        d[i] = hexDigit(text[i]);
    // Each pair of digits makes a byte: "0E05" gives node 14 and warning 5.
    return {d[0] * 16 + d[1], d[2] * 16 + d[3]};
}
