#pragma once
// Local time through one replaceable clock, date and time pictures, and setting the clock.

#include <cstdint>
#include <ctime>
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

// Sets the panel's local time: directly when this program may set the clock, otherwise
// through the system's time service. False, with a reason for the operator in `error`,
// when the time does not exist (31 February) or neither way is allowed; the clock is then
// left as it was. The time service may take up to a few seconds: call it off the
// user-interface thread.
bool setSystemTime(const LocalTime& t, std::string& error);
// Tests replace the setting of the clock, so that they never change the machine's time;
// nullptr restores the system's.
void setClockSetter(bool (*setter)(const LocalTime& t, std::string& error));

// Seconds since 1970 (UTC) and back, for file times and record times.
int64_t toEpochSeconds(const LocalTime& t);
LocalTime fromEpochSeconds(int64_t seconds);
// A day that exists in the calendar, and a time of day from 00:00:00 to 23:59:59.
bool validDate(const LocalTime& t);
bool validTime(const LocalTime& t);

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int m, int d);
void civilFromDays(int64_t days, int& y, int& m, int& d);

// A broken-down time (as localtime_r or gmtime_r give it) as the clock's record.
LocalTime fromTm(const std::tm& parts);
