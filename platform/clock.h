#pragma once
// Local time through one replaceable clock, date and time pictures, and setting the clock.

#include <cstdint>
#include <string>

struct LocalTime {
    int year = 2026, month = 1, day = 1;  // month 1..12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
};

LocalTime localTime();
// Tests replace the clock; nullptr restores the system clock.
void setClockSource(LocalTime (*source)());

// Formats with a date or time picture: "MMM dd',' yyy", "h':'mm tt", "yy'_'MM'_'dd'_'",
// "HH'_'mm'_'ss", "h':'mm':'ss tt", "dddd  MMM dd',' yyy". Quoted parts are literal.
std::string formatDate(const LocalTime& t, const std::string& picture);
std::string formatTime(const LocalTime& t, const std::string& picture);

// Sets the system clock; false (with the reason in `error`) when not permitted.
bool setSystemTime(const LocalTime& t, std::string& error);

// Seconds since 1970 (UTC) and back, for file times and record times.
int64_t toEpochSeconds(const LocalTime& t);
LocalTime fromEpochSeconds(int64_t seconds);
