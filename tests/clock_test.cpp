#include "platform/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

LocalTime at(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;  // dayOfWeek left as it comes: formatting must not rely on it
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

TEST(ClockTest, PicturesFormatLikeThePanelLocale) {
    const LocalTime afternoon = at(2026, 12, 5, 14, 5, 9);  // a Saturday
    const LocalTime midnight = at(2007, 3, 5, 0, 7, 0);     // a Monday
    const LocalTime noon = at(2024, 2, 29, 12, 0, 0);
    const LocalTime morning = at(2024, 2, 29, 9, 3, 7);
    enum Kind { kDate, kTime };
    const struct {
        LocalTime t;
        Kind kind;
        std::string picture, expected;
    } cases[] = {
        {afternoon, kDate, "MMM dd',' yyy", "Dec 05, 2026"},
        {afternoon, kDate, "yy'_'MM'_'dd'_'", "26_12_05_"},
        {afternoon, kDate, "dddd  MMM dd',' yyy", "Saturday  Dec 05, 2026"},
        {afternoon, kTime, "h':'mm tt", "2:05 PM"},
        {afternoon, kTime, "HH'_'mm'_'ss", "14_05_09"},
        {afternoon, kTime, "h':'mm':'ss tt", "2:05:09 PM"},
        {midnight, kDate, "d M y yy yyyy", "5 3 7 07 2007"},
        {midnight, kDate, "ddd, MMMM d", "Mon, March 5"},
        {midnight, kTime, "h':'mm tt", "12:07 AM"},
        {midnight, kTime, "hh:mm t HH", "12:07 A 00"},
        {noon, kTime, "h tt", "12 PM"},
        {morning, kTime, "H:m:s", "9:3:7"},
        {morning, kTime, "hh:mm:ss", "09:03:07"},
        {noon, kDate, "dddd", "Thursday"},
        // Quoted text is literal, two quotes make one; the other kind's letters are text.
        {noon, kDate, "'o''clock' d 'hh:mm'", "o'clock 29 hh:mm"},
        {noon, kDate, "dd/MM hh:mm", "29/02 hh:mm"},
        {noon, kTime, "'at' HH 'dd' MM", "at 12 dd MM"},
        {at(2026, 2, 29, 0, 0, 0), kDate, "dd MMM", ""},  // no such date
        {at(2026, 1, 1, 24, 0, 0), kTime, "HH", ""},
    };
    for (const auto& c : cases) {
        const std::string got =
            c.kind == kDate ? formatDate(c.t, c.picture) : formatTime(c.t, c.picture);
        EXPECT_EQ(got, c.expected) << c.picture;
    }
}

// Runs with the process's local time zone set to `zone`, restored afterwards.
class ZoneTest : public ::testing::Test {
protected:
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_ =
        getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

TEST_F(ZoneTest, EpochSecondsAreLocalTimeInTheMachineZone) {
    const struct {
        const char* zone;
        LocalTime local;
        int64_t epoch;
        int dayOfWeek;
    } cases[] = {
        {"UTC0", at(1970, 1, 1, 0, 0, 0), 0, 4},
        {"UTC0", at(2026, 12, 5, 14, 5, 9), 1796479509, 6},
        {"UTC0", at(2024, 2, 29, 23, 59, 59), 1709251199, 4},
        {"EST5EDT,M3.2.0,M11.1.0", at(2026, 12, 5, 9, 5, 9), 1796479509, 6},
        {"EST5EDT,M3.2.0,M11.1.0", at(2026, 7, 1, 12, 0, 0), 1782921600, 3},  // summer time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.epoch));
        useZone(c.zone);
        EXPECT_EQ(toEpochSeconds(c.local), c.epoch);
        const LocalTime back = fromEpochSeconds(c.epoch);
        EXPECT_EQ(formatDate(back, "yyyy-MM-dd") + " " + formatTime(back, "HH:mm:ss"),
                  formatDate(c.local, "yyyy-MM-dd") + " " + formatTime(c.local, "HH:mm:ss"));
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek);
    }
}

LocalTime fixedTime() {
    return at(2026, 12, 5, 14, 5, 9);
}

TEST(ClockTest, LocalTimeComesFromTheReplacementUntilItIsRemoved) {
    setClockSource(fixedTime);
    EXPECT_EQ(formatTime(localTime(), "HH:mm:ss"), "14:05:09");
    EXPECT_EQ(formatDate(localTime(), "yyyy-MM-dd"), "2026-12-05");
    setClockSource(nullptr);
    EXPECT_NEAR(static_cast<double>(toEpochSeconds(localTime())),
                static_cast<double>(time(nullptr)), 2.0);
}

}  // namespace
