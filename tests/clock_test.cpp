/*
 * Tests the clock helpers. These cover picture-driven date and time formatting, conversion between
 * LocalTime and epoch seconds under a chosen time zone, the replaceable clock source behind
 * localTime(), and setting the system time by running an external program with a limit. Test
 * values are built with at(). ZoneTest changes the process's TZ variable through useZone and puts
 * it back in TearDown, so each conversion reads the zone set just before it. The time-service test
 * writes small shell scripts into a per-process temporary directory. Its last check reads the
 * arguments that the successful script recorded there.
 */
#include "platform/system/clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/time_service.h"

namespace {

// Fills only the six calendar fields and checks none of them. A test can therefore hand impossible
// values, such as 29 February 2026 or hour 24, straight to the formatter.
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

// Each case names its formatter because the letters of the other kind are copied as plain text:
// with kDate, "dd/MM hh:mm" gives "29/02 hh:mm". A date or hour that cannot exist gives an empty
// string, not partial output.
TEST(ClockTest, PicturesFormatLikeThePanelLocale) {
    const LocalTime afternoon = at(2026, 12, 5, 14, 5, 9);  // a Saturday
    const LocalTime midnight = at(2007, 3, 5, 0, 7, 0);     // a Monday
    // 2024 is a leap year, so 29 February formats normally here, while the same day in 2026 gives
    // "".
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
    // setenv only changes the variable. tzset makes the C library read TZ again, so the
    // conversions that follow use the new zone.
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the TZ seen when the fixture was built, or removes TZ if there was none, so later
    // tests run in the machine's own zone again.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Copied into a string when the fixture is constructed, before any useZone call, because
    // setenv may replace the storage that getenv's pointer refers to.
    std::optional<std::string> saved_ =
        getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

// Worked numbers: 5 December 2026 14:05:09 UTC is 1796479509. EST is UTC-5 in December, so the
// same instant reads 09:05:09 there. 1 July 2026 falls in daylight time, UTC-4, so 12:00 local is
// 16:00 UTC, which is 1782921600. dayOfWeek counts from Sunday as 0: 1 January 1970 was a
// Thursday, giving 4.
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
        // Round trip: the time converted back must print exactly like the input, so only the
        // printed fields are compared.
        const LocalTime back = fromEpochSeconds(c.epoch);
        EXPECT_EQ(formatDate(back, "yyyy-MM-dd") + " " + formatTime(back, "HH:mm:ss"),
                  formatDate(c.local, "yyyy-MM-dd") + " " + formatTime(c.local, "HH:mm:ss"));
        // dayOfWeek is checked only on the converted value, because at() never sets it.
        EXPECT_EQ(back.dayOfWeek, c.dayOfWeek);
    }
}

// A plain function that matches the clock-source type and always returns the same moment, so
// localTime() becomes predictable.
LocalTime fixedTime() {
    return at(2026, 12, 5, 14, 5, 9);
}

TEST(ClockTest, LocalTimeComesFromTheReplacementUntilItIsRemoved) {
    setClockSource(fixedTime);
    EXPECT_EQ(formatTime(localTime(), "HH:mm:ss"), "14:05:09");
    EXPECT_EQ(formatDate(localTime(), "yyyy-MM-dd"), "2026-12-05");
    // nullptr puts the real clock back. The two-second tolerance allows the second to roll over
    // between the two readings.
    setClockSource(nullptr);
    EXPECT_NEAR(static_cast<double>(toEpochSeconds(localTime())),
                static_cast<double>(time(nullptr)), 2.0);
}

// The time service stood in for by small scripts: what it is handed, how its refusal
// reaches the operator, and that a service that hangs is given up within its limit.
TEST(TimeServiceTest, TheServiceIsAskedWithALimitAndItsRefusalIsSaid) {
    // The process id in the directory name keeps runs in parallel from sharing scripts or the args
    // file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("time-service-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path args = dir / "args";
    // Writes a /bin/sh script, makes it executable by its owner and returns its path as the
    // program to run.
    auto script = [&](const char* name, const std::string& body) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    };
    const struct {
        const char* name;
        std::string program;
        bool set;
        std::vector<std::string> errorHas;
    } cases[] = {
        {"sets the clock", script("ok", "printf '%s|' \"$@\" > '" + args.string() + "'"), true, {}},
        {"automatic synchronisation on",
         script("ntp",
                "echo 'Failed to set time: Automatic time synchronization is enabled' >&2; exit 1"),
         false,
         {"Automatic time synchronisation is on", "dealer"}},
        {"other refusal",
         script("denied", "echo 'Access denied' >&2; exit 1"),
         false,
         {"refused the change: Access denied"}},
        {"no answer", script("hangs", "exec sleep 30"), false, {"no answer within"}},
        {"no such program", (dir / "missing").string(), false, {"could not be started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty, so a success must actively clear the error, not just leave it alone.
        std::string error = "stale";
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(setTimeThroughProgram(c.program.c_str(), at(2026, 3, 10, 14, 5, 9), 500, error),
                  c.set);
        // Five seconds bounds every case, including the script that sleeps for 30 seconds, so the
        // limit argument must end the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        for (const std::string& part : c.errorHas)
            EXPECT_NE(error.find(part), std::string::npos) << error;
        if (c.set) {
            EXPECT_EQ(error, "");
        }
    }
    std::ifstream handed(args);
    std::string line;
    std::getline(handed, line);
    // Only the ok script writes args, so this line holds exactly what setTimeThroughProgram handed
    // the program, each argument followed by '|'.
    EXPECT_EQ(line, "--no-ask-password|set-time|2026-03-10 14:05:09|");
    std::filesystem::remove_all(dir);
}

}  // namespace
