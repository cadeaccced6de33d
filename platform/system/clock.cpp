/*
 * Gives local time through an atomic, replaceable source, formats dates and times from pictures,
 * sets the system clock, and converts between calendar dates and epoch days or seconds. formatDate
 * and formatTime check the fields, then run one picture scanner that hands each run of a field
 * letter to the date or the time field writer. setSystemTime goes to a replaced setter when one is
 * installed; otherwise it validates, tries clock_settime, and falls back to the time service only
 * on EPERM. Epoch seconds go through mktime and localtime_r in the local zone, while daysFromCivil
 * and civilFromDays are pure arithmetic.
 */
#include "platform/system/clock.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/system/time_service.h"

namespace {

// Atomic function pointers, so tests can swap the clock or the setter from any thread; nullptr
// means the system's own.
std::atomic<LocalTime (*)()> clockSource{nullptr};
std::atomic<bool (*)(const LocalTime&, std::string&)> clockSetter{nullptr};

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

bool isLeapYear(int y) {
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1..12, because it indexes the table; validDate tests the month range before
    // calling this.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 Sunday .. 6 Saturday, from the date itself (Sakamoto's method), so a caller's stale
// dayOfWeek cannot put the wrong name on a date.
int weekday(int year, int month, int day) {
    // Worked example, 2026-01-01: the month is below 3, so the year becomes 2025; 2025 + 506 - 20
    // + 5 + 0 + 1 = 2517, and 2517 % 7 = 4, which is Thursday.
    constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    const int w = (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
    // For negative years the C++ remainder can be negative, so 7 is added to bring it into 0..6.
    return w < 0 ? w + 7 : w;
}

std::string number(int value, int width) {
    // Width is a minimum and nothing is cut: number(7, 2) is "07", number(-5, 2) is "-05", and
    // number(2026, 1) is "2026".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// One field of a picture: `letter` repeated `count` times.
std::string dateField(const LocalTime& t, char letter, int count) {
    switch (letter) {
        case 'd':
            if (count <= 2) return number(t.day, count);
            // Three letters take the first three characters of the name ("Thu"); four or more give
            // the full name.
            return count == 3 ? std::string(kDayNames[weekday(t.year, t.month, t.day)], 3)
                              : kDayNames[weekday(t.year, t.month, t.day)];
        case 'M':
            if (count <= 2) return number(t.month, count);
            return count == 3 ? std::string(kMonthNames[t.month - 1], 3) : kMonthNames[t.month - 1];
        // Only 'y' reaches this branch, because format passes only letters from "dMy". For 2005,
        // "y" gives "5", "yy" gives "05", and three or more give "2005".
        default:  // 'y': the year in two digits, without or with a leading zero, or in full
            if (count == 1) return number(t.year % 100, 1);
            return count == 2 ? number(t.year % 100, 2) : number(t.year, 1);
    }
}

std::string timeField(const LocalTime& t, char letter, int count) {
    // Width stops at 2, so "hhh" writes the same as "hh".
    const int width = count >= 2 ? 2 : 1;
    switch (letter) {
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            return number(t.hour % 12 == 0 ? 12 : t.hour % 12, width);
        case 'H':
            return number(t.hour, width);
        case 'm':
            return number(t.minute, width);
        case 's':
            return number(t.second, width);
        default:  // 't'
            // The string is built from the first `width` characters: "t" gives "A" or "P", and
            // "tt" gives "AM" or "PM".
            return std::string(t.hour < 12 ? "AM" : "PM", width);
    }
}

// Pictures as the panel's locale functions read them: runs of a field letter are fields,
// text in single quotes is literal ('' stands for one quote, in or out of quotes), every
// other character is copied. A date picture knows d, M and y; a time picture h, H, m, s
// and t; the other picture's letters are copied like any text.
std::string format(const LocalTime& t, const std::string& picture, bool date) {
    const char* fields = date ? "dMy" : "hHmst";
    std::string out;
    size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        // A quote that is never closed makes the rest of the picture literal.
        if (c == '\'') {
            ++i;
            while (i < picture.size()) {
                if (picture[i] != '\'') {
                    out += picture[i++];
                } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                    out += '\'';
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
        } else if (c != '\0' && std::strchr(fields, c) != nullptr) {
            size_t end = i;
            while (end < picture.size() && picture[end] == c)
                ++end;
            const int count = static_cast<int>(end - i);
            // Worked example: "h':'mm tt" at 13:05 gives "1", ":", "05", " " and "PM", that is
            // "1:05 PM".
            out += date ? dateField(t, c, count) : timeField(t, c, count);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace

LocalTime localTime() {
    // A replaced source's value is returned as it is, without validation.
    if (LocalTime(*source)() = clockSource.load()) return source();
    return fromEpochSeconds(time(nullptr));
}

void setClockSource(LocalTime (*source)()) {
    clockSource.store(source);
}

std::string formatDate(const LocalTime& t, const std::string& picture) {
    // An invalid date gives an empty string, so the name tables are never indexed with a month or
    // day out of range.
    return validDate(t) ? format(t, picture, true) : std::string();
}

std::string formatTime(const LocalTime& t, const std::string& picture) {
    return validTime(t) ? format(t, picture, false) : std::string();
}

bool setSystemTime(const LocalTime& t, std::string& error) {
    // The replaced setter takes over completely, including the check of the date and time.
    if (bool (*setter)(const LocalTime&, std::string&) = clockSetter.load())
        return setter(t, error);
    if (!validDate(t) || !validTime(t)) {
        error = "There is no such date or time.";
        return false;
    }
    // toEpochSeconds reads `t` as local time, so the zone's rules decide which UTC instant is set.
    const timespec ts{static_cast<time_t>(toEpochSeconds(t)), 0};
    if (clock_settime(CLOCK_REALTIME, &ts) == 0) {
        error.clear();
        return true;
    }
    const int reason = errno;
    // Without the right to set the clock, the time service may still be allowed to.
    if (reason == EPERM) return setTimeThroughService(t, error);
    error = std::strerror(reason);
    return false;
}

void setClockSetter(bool (*setter)(const LocalTime& t, std::string& error)) {
    clockSetter.store(setter);
}

bool validDate(const LocalTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month);
}

bool validTime(const LocalTime& t) {
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

// Counts years from March, so the leap day falls at the end of the year; an era is 400 years of
// 146097 days, and 719468 is the day count from 0000-03-01 to 1970-01-01. Example: 2000-03-01
// gives era 5, yoe 0, doy 0, and 730485 - 719468 = 11017.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Floors the division for negative years, so dates before year 0 land in the right era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: 11017 gives back 2000-03-01.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so one is added back.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t toEpochSeconds(const LocalTime& t) {
    tm parts{};
    parts.tm_year = t.year - 1900;
    parts.tm_mon = t.month - 1;
    parts.tm_mday = t.day;
    parts.tm_hour = t.hour;
    parts.tm_min = t.minute;
    parts.tm_sec = t.second;
    // With -1, mktime decides daylight saving itself instead of trusting a flag.
    parts.tm_isdst = -1;  // let the zone's rules decide
    return static_cast<int64_t>(mktime(&parts));
}

LocalTime fromEpochSeconds(int64_t seconds) {
    const time_t when = static_cast<time_t>(seconds);
    tm parts{};
    // localtime_r fills the caller's struct rather than a shared static one, so concurrent callers
    // do not overwrite each other.
    localtime_r(&when, &parts);
    return fromTm(parts);
}

LocalTime fromTm(const std::tm& parts) {
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    // dayOfWeek comes from the C library here, while the formatting code works the weekday out
    // again from the date.
    t.dayOfWeek = parts.tm_wday;
    return t;
}
