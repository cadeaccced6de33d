// The Set Time / Date dialog on the running display: the 12-hour view of the local time,
// stepping with wrap-around, and what ACCEPT hands to the platform. The clock is read from
// and set through test replacements; the machine's time is never touched.

#include "service/clock_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/clock.h"
#include "tests/shell_fixture.h"

namespace {

// What the clock source returns; open sets it so the dialog starts from this time.
LocalTime openedAt;
std::vector<LocalTime> setTimes;  // every time handed to the platform
// When false, testSetter refuses with an error text.
bool setterAllows = true;

LocalTime testClock() {
    return openedAt;
}

// Records every attempt, refused ones too, and on refusal gives the text the dialog must show.
bool testSetter(const LocalTime& t, std::string& error) {
    setTimes.push_back(t);
    if (setterAllows) return true;
    error = "This program may not set the clock.";
    return false;
}

// The second is fixed at 42, so tests can check that the dialog carries seconds through unchanged
// without showing them.
LocalTime at(int year, int month, int day, int dayOfWeek, int hour, int minute) {
    LocalTime t;
    t.year = year, t.month = month, t.day = day, t.dayOfWeek = dayOfWeek;
    t.hour = hour, t.minute = minute, t.second = 42;
    return t;
}

class ClockDialogTest : public ShellTest {
protected:
    // Setter and source are installed before the shell starts; the globals are reset for each
    // test.
    void SetUp() override {
        setClockSetter(testSetter);
        setClockSource(testClock);
        setTimes.clear();
        setterAllows = true;
        ShellTest::SetUp();
    }
    void TearDown() override {
        ShellTest::TearDown();
        setClockSource(nullptr);
        setClockSetter(nullptr);
    }
    // Calls the Set Time opener directly with the extended-setup screen as its owner.
    // processPending lets the dialog be created; the result is nullptr if it did not open.
    Window open(LocalTime now) {
        openedAt = now;
        defaultScreenOpeners().setTimeDateDialog(screenWindow(Screen::extendedSetup));
        processPending();
        return findDialog(kClockDialogId);
    }
    // Presses ACCEPT and lets the display run until the platform has answered: the dialog
    // closed, or the refusal was said and the buttons are back.
    void accept(Window dialog) {
        // The loop ends on the dialog closing, on a new message box, or after 10 s. processPending
        // lets the platform's answer reach the dialog.
        const size_t boxesBefore = shownMessageBoxes().size();
        press(dialog, kClockAcceptId);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (windowExists(dialog) && shownMessageBoxes().size() == boxesBefore &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            processPending();
        }
    }
    // The boxes as painted: month, date, year, day, hour, minute, AM/PM.
    static std::vector<std::string> boxes(Window dialog) {
        std::vector<std::string> texts;
        for (int id : {kClockMonthBoxId, kClockDateBoxId, kClockYearBoxId, kClockDayBoxId,
                       kClockHourBoxId, kClockMinuteBoxId, kClockAmPmBoxId})
            texts.push_back(controlText(dialog, id));
        return texts;
    }
};

// Each case opens the dialog at a local time, presses buttons, checks the boxes and then
// what ACCEPT sets: year, month, day, day of week, hour, minute (seconds carried).
struct StepCase {
    const char* name;
    LocalTime opened;
    std::vector<int> presses;
    std::vector<std::string> shown;
    LocalTime accepted;
};

// Hours show on a 12-hour clock, with 0 as 12 AM, 12 as 12 PM and 23 as 11 PM, and go back as
// 24-hour values. Every box but AM/PM has a leading space.
TEST_F(ClockDialogTest, ShowsTwelveHourTimeStepsWithWrapAroundAndAcceptsTwentyFourHours) {
    // Each field wraps on its own and never carries into another field: hour steps run 1 to 12
    // without flipping AM/PM, dates run 1 to 31 whatever the month, years run 2000 to 2050, and
    // the day of the week is independent.
    const StepCase cases[] = {
        {"half past midnight is 12 AM and comes back as 0",
         at(2026, 3, 10, 2, 0, 30),
         {},
         {" MARCH", " 10", " 2026", " TUESDAY", " 12", " 30", "AM"},
         at(2026, 3, 10, 2, 0, 30)},
        {"noon is 12 PM",
         at(2026, 3, 10, 2, 12, 5),
         {},
         {" MARCH", " 10", " 2026", " TUESDAY", " 12", " 5", "PM"},
         at(2026, 3, 10, 2, 12, 5)},
        {"afternoon hours subtract 12",
         at(2026, 3, 10, 2, 23, 59),
         {},
         {" MARCH", " 10", " 2026", " TUESDAY", " 11", " 59", "PM"},
         at(2026, 3, 10, 2, 23, 59)},
        {"PM on 12 AM gives noon",
         at(2026, 3, 10, 2, 0, 30),
         {kClockPmId},
         {" MARCH", " 10", " 2026", " TUESDAY", " 12", " 30", "PM"},
         at(2026, 3, 10, 2, 12, 30)},
        {"AM on 12 PM gives midnight",
         at(2026, 3, 10, 2, 12, 15),
         {kClockAmId},
         {" MARCH", " 10", " 2026", " TUESDAY", " 12", " 15", "AM"},
         at(2026, 3, 10, 2, 0, 15)},
        {"hour 12 up is 1, 1 down is 12",
         at(2026, 3, 10, 2, 12, 0),
         {kClockHourUpId, kClockHourDownId, kClockHourDownId},
         {" MARCH", " 10", " 2026", " TUESDAY", " 11", " 0", "PM"},
         at(2026, 3, 10, 2, 23, 0)},
        {"minute 59 up is 0, the hour stays",
         at(2026, 3, 10, 2, 9, 59),
         {kClockMinuteUpId},
         {" MARCH", " 10", " 2026", " TUESDAY", " 9", " 0", "AM"},
         at(2026, 3, 10, 2, 9, 0)},
        {"minute 0 down is 59",
         at(2026, 3, 10, 2, 9, 0),
         {kClockMinuteDownId},
         {" MARCH", " 10", " 2026", " TUESDAY", " 9", " 59", "AM"},
         at(2026, 3, 10, 2, 9, 59)},
        {"date 1 down is 31, the month stays",
         at(2026, 4, 1, 3, 8, 0),
         {kClockDateDownId},
         {" APRIL", " 31", " 2026", " WEDNESDAY", " 8", " 0", "AM"},
         at(2026, 4, 31, 3, 8, 0)},
        {"year 2050 up is 2000, 2000 down is 2050",
         at(2050, 6, 15, 3, 8, 0),
         {kClockYearUpId},
         {" JUNE", " 15", " 2000", " WEDNESDAY", " 8", " 0", "AM"},
         at(2000, 6, 15, 3, 8, 0)},
        {"year 2000 down is 2050",
         at(2000, 6, 15, 4, 8, 0),
         {kClockYearDownId},
         {" JUNE", " 15", " 2050", " THURSDAY", " 8", " 0", "AM"},
         at(2050, 6, 15, 4, 8, 0)},
        {"December up is January, the year stays",
         at(2026, 12, 31, 4, 8, 0),
         {kClockMonthUpId},
         {" JANUARY", " 31", " 2026", " THURSDAY", " 8", " 0", "AM"},
         at(2026, 1, 31, 4, 8, 0)},
        {"January down is December",
         at(2026, 1, 5, 1, 8, 0),
         {kClockMonthDownId},
         {" DECEMBER", " 5", " 2026", " MONDAY", " 8", " 0", "AM"},
         at(2026, 12, 5, 1, 8, 0)},
        {"the day of the week is set by hand: Saturday up is Sunday",
         at(2026, 12, 5, 6, 8, 0),
         {kClockDayUpId},
         {" DECEMBER", " 5", " 2026", " SUNDAY", " 8", " 0", "AM"},
         at(2026, 12, 5, 0, 8, 0)},
        {"31 February goes to the platform unchanged",
         at(2026, 1, 31, 6, 8, 0),
         {kClockMonthUpId},
         {" FEBRUARY", " 31", " 2026", " SATURDAY", " 8", " 0", "AM"},
         at(2026, 2, 31, 6, 8, 0)},
    };
    // setTimes is cleared for each case, so each must make exactly one setter call.
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        setTimes.clear();
        const Window dialog = open(c.opened);
        ASSERT_NE(dialog, nullptr);
        for (int id : c.presses)
            press(dialog, id);
        EXPECT_EQ(boxes(dialog), c.shown);

        accept(dialog);
        // A set that succeeds closes the dialog.
        EXPECT_EQ(findDialog(kClockDialogId), nullptr);
        ASSERT_EQ(setTimes.size(), 1u);
        const LocalTime& t = setTimes[0];
        const LocalTime& want = c.accepted;
        EXPECT_EQ(
            std::vector<int>({t.year, t.month, t.day, t.dayOfWeek, t.hour, t.minute, t.second}),
            std::vector<int>({want.year, want.month, want.day, want.dayOfWeek, want.hour,
                              want.minute, want.second}));
    }
}

TEST_F(ClockDialogTest, CancelSetsNothing) {
    const Window dialog = open(at(2026, 3, 10, 2, 0, 30));
    press(dialog, kClockHourUpId);
    press(dialog, kClockCancelId);
    EXPECT_EQ(findDialog(kClockDialogId), nullptr);
    // Cancel discards the changed hour without calling the setter.
    EXPECT_TRUE(setTimes.empty());
}

TEST_F(ClockDialogTest, ARefusedClockIsSaidAndTheDialogKeepsTheEnteredTime) {
    // The refusal box must carry both the fixed text and the setter's own error.
    setterAllows = false;
    const Window dialog = open(at(2026, 3, 10, 2, 0, 30));
    press(dialog, kClockMinuteUpId);
    scriptMessageBoxAnswers({MbResult::ok});
    accept(dialog);

    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_NE(shownMessageBoxes()[0].text.find("The clock was not set."), std::string::npos);
    EXPECT_NE(shownMessageBoxes()[0].text.find("This program may not set the clock."),
              std::string::npos);
    ASSERT_EQ(findDialog(kClockDialogId), dialog);
    // The entered minute, stepped from 30 to 31, stays in the box.
    EXPECT_EQ(boxes(dialog),
              (std::vector<std::string>{" MARCH", " 10", " 2026", " TUESDAY", " 12", " 31", "AM"}));
    EXPECT_EQ(setTimes.size(), 1u);

    // Cancel after a refusal makes no further attempt.
    press(dialog, kClockCancelId);
    EXPECT_EQ(setTimes.size(), 1u);
}

// The platform may wait seconds for the time service: meanwhile the screen goes on, the
// dialog takes no second ACCEPT or CANCEL, and it closes once the clock is set.
TEST_F(ClockDialogTest, TheClockIsSetOffTheScreensThreadAndTheDialogWaitsForIt) {
    // Static because a lambda without captures converts to the setter's function pointer and can
    // reach only static or global state.
    static std::atomic<bool> release;
    static std::atomic<bool> onScreenThread;
    release = false;
    onScreenThread = true;
    static std::thread::id screen;
    screen = std::this_thread::get_id();
    // Records its thread, then waits up to about two seconds for release.
    setClockSetter([](const LocalTime& t, std::string&) {
        onScreenThread = std::this_thread::get_id() == screen;
        setTimes.push_back(t);
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    const Window dialog = open(at(2026, 3, 10, 2, 0, 30));
    press(dialog, kClockAcceptId);  // returns while the clock is still being set
    ASSERT_EQ(findDialog(kClockDialogId), dialog);
    // While the set is running, a second ACCEPT and a CANCEL are ignored and the dialog stays.
    press(dialog, kClockAcceptId);
    press(dialog, kClockCancelId);
    EXPECT_EQ(findDialog(kClockDialogId), dialog);

    release = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // processPending is pumped so the finished set reaches the dialog and closes it.
    while (windowExists(dialog) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        processPending();
    }
    EXPECT_FALSE(windowExists(dialog));
    // The setter ran on a thread other than the screen's.
    EXPECT_FALSE(onScreenThread);
    EXPECT_EQ(setTimes.size(), 1u);
}

}  // namespace
