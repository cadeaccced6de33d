// The change log: CSV fields, the writer's bounded queue, changes recorded, confirmed, given up
// and left pending at a stop, the CHANGES view from the history dialog, the CSV on the stick,
// and a damaged change log at start-up.
#include "warnings/change_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "link/dryer_state.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "platform/system/clock.h"
#include "shell/main_window.h"
#include "shell/screen_openers.h"
#include "shell/view_selection.h"
#include "tests/shell_fixture.h"
#include "warnings/change_log_format.h"
#include "warnings/changes_dialog.h"
#include "warnings/history_dialog.h"
#include "warnings/history_format.h"
#include "warnings/store_writer.h"

namespace fs = std::filesystem;

namespace {

// Every time falls on one fixed day, so only the time of day varies between cases, and stored rows
// can be compared through fileTimeOf of the same values.
LocalTime at(int hour, int minute, int second) {
    return LocalTime{2026, 3, 4, hour, minute, second};
}

// Reads in binary so the CSV's CRLF line ends are compared byte for byte; a missing file gives an
// empty string.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A field passes unchanged, even when empty, unless it holds a comma, quote, CR, LF or a leading
// space; then it is wrapped in quotes with each quote doubled, so a lone quote becomes four.
TEST(ChangeLogFormat, CsvFieldsAreQuotedOnlyWhenTheyMustBeWithTheirQuotesDoubled) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"185 \xC2\xB0"
         "F",
         "185 \xC2\xB0"
         "F"},
        {"", ""},
        {"Plenum, high", "\"Plenum, high\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" padded", "\" padded\""},
        {"\"", "\"\"\"\""},
    };
    // Streaming the input names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.text;

    // Fields left out of the braces keep their defaults, and the CSV below shows the default
    // source printing as panel.
    StoredChange confirmed{0, fileTimeOf(at(14, 5, 9)), "Plenum, \"high\"", "180", "185"};
    confirmed.outcome = ChangeOutcome::confirmed;
    confirmed.settledTime = fileTimeOf(at(14, 5, 10));
    StoredChange fromDryer{0,
                           fileTimeOf(at(9, 0, 0)),
                           "Mode",
                           "A",
                           "B",
                           ChangeSource::dryer,
                           ChangeOutcome::confirmed,
                           fileTimeOf(at(9, 0, 0))};
    StoredChange never{0, fileTimeOf(at(9, 1, 0)), "Cool", "1", "2"};
    never.outcome = ChangeOutcome::never;
    // The default row shows the zero file time as the earliest file-time instant, with panel and
    // pending as the default source and outcome.
    const StoredChange rows[] = {confirmed, fromDryer, never, {}};
    // A header comes first, then one CRLF-ended row per change in the order given. Confirmed holds
    // the settled time for a confirmed panel change, "from dryer" for any dryer change whatever
    // its settled time, or else "never" or "pending".
    EXPECT_EQ(changeLogCsv(rows),
              "Time,Setting,Old value,New value,Source,Confirmed\r\n"
              "2026-03-04 14:05:09,\"Plenum, \"\"high\"\"\",180,185,panel,2026-03-04 14:05:10\r\n"
              "2026-03-04 09:00:00,Mode,A,B,dryer,from dryer\r\n"
              "2026-03-04 09:01:00,Cool,1,2,panel,never\r\n"
              "1601-01-01 00:00:00,,,,panel,pending\r\n");
    // On screen, times use a 12-hour clock with a two-digit year and no leading zero on the hour:
    // 14:05:09 becomes "2:05:09 PM", and Confirmed shows only the time.
    const ChangeRow row = changeRow(confirmed);
    EXPECT_EQ(row.time, "03/04/26 2:05:09 PM");
    EXPECT_EQ(row.confirmed, "2:05:10 PM");
}

// --- The writer ------------------------------------------------------------------------------

std::mutex openGate;  // held by the test: the writer's open waits for it
// Atomic because jobs run on the writer's thread while the test reads the count.
std::atomic<int> jobsRun{0};
// Given to the writer as its open step, so the writer thread stays in its open until the test
// releases openGate, and posted jobs stay queued meanwhile.
void openBehindGate() {
    std::lock_guard<std::mutex> gate(openGate);
}

TEST(StoreWriter, TheQueueIsBoundedAndAStopRunsEveryQueuedJobFirst) {
    jobsRun = 0;
    // The first argument is the queue limit: three posts are taken and the fourth is refused.
    StoreWriter writer(3, openBehindGate);
    // Locked before start so the open cannot finish; otherwise the writer could drain jobs and let
    // a fourth post in.
    std::unique_lock<std::mutex> gate(openGate);
    writer.start();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(writer.post([] { ++jobsRun; })) << i;
    // A full queue makes post return false at once instead of blocking the caller.
    EXPECT_FALSE(writer.post([] { ++jobsRun; })) << "beyond the limit";
    // The user-interface thread does not wait for the open.
    EXPECT_FALSE(writer.lockForUi(nullptr).owns_lock());
    // The open can now finish, and the queued jobs run.
    gate.unlock();
    bool lastRan = false;
    // The last job sees a count of 3 only if it runs after all three queued jobs. The checks below
    // read the results directly, so stop has returned only after running it.
    writer.stop([&] { lastRan = jobsRun == 3; });
    EXPECT_EQ(jobsRun, 3);
    EXPECT_TRUE(lastRan) << "the last job after every queued one";
}

// --- The change log in the running display ---------------------------------------------------

LocalTime testNow;
// Tests move time by assigning testNow. The dryer change's time and the give-up time at a stop
// come from this clock, as the assertions show.
LocalTime testClock() {
    return testNow;
}

class ChangeLogTest : public ShellTest {
protected:
    // The clock is installed before ShellTest::SetUp so the display starts at 09:05:00, which
    // names the set-aside damaged file. The default history opener is put back so History opens
    // the real dialog.
    void SetUp() override {
        testNow = at(9, 5, 0);
        setClockSource(testClock);
        ShellTest::SetUp();
        screenOpeners.historyDialog = defaultScreenOpeners().historyDialog;
    }
    // The shell is torn down while the test clock still answers.
    void TearDown() override {
        ShellTest::TearDown();
        setClockSource(nullptr);
    }
    // Flushes first so writes queued on the writer thread are listed. The list comes oldest first,
    // as the tests index it.
    std::vector<StoredChange> all() {
        flushChangeLog();
        std::vector<StoredChange> changes;
        EXPECT_TRUE(listChangeLog(changes));
        return changes;
    }
    // Three changes of the panel (confirmed, withdrawn, still pending) and one of the dryer.
    ChangeId recordFour() {
        const ChangeId plenum = recordChange(at(9, 0, 0), "Plenum Temperature",
                                             "180 \xC2\xB0"
                                             "F",
                                             "185 \xC2\xB0"
                                             "F",
                                             ChangeSource::panel);
        const ChangeId drying =
            recordChange(at(9, 1, 0), "Drying Time", "1:00", "1:30", ChangeSource::panel);
        // recordDryerChange takes no time argument and reads the clock, hence 9:02 here.
        testNow = at(9, 2, 0);
        recordDryerChange("Cool Time", "10 min", "12 min");
        const ChangeId pending =
            recordChange(at(9, 3, 0), "Moisture, \"wet\"", "15.0 %", "14.5 %", ChangeSource::panel);
        // Changes are settled by the id recordChange returned, not by their position.
        recordConfirmed(plenum, at(9, 0, 2));
        recordNeverConfirmed(drying, at(9, 1, 30));
        flushChangeLog();
        return pending;
    }
    // Stands for the USB stick; the copy writes here once the test has created it.
    fs::path stick() { return dir / "usb"; }
};

TEST_F(ChangeLogTest, ChangesAreSettledByTheirIdAndAStopGivesUpThoseStillPending) {
    const ChangeId pending = recordFour();
    EXPECT_NE(pending, 0u);
    std::vector<StoredChange> changes = all();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].outcome, ChangeOutcome::confirmed);
    EXPECT_EQ(changes[0].settledTime, fileTimeOf(at(9, 0, 2)));
    EXPECT_EQ(changes[1].outcome, ChangeOutcome::never);
    EXPECT_EQ(changes[2].source, ChangeSource::dryer);
    EXPECT_EQ(changes[2].fileTime, fileTimeOf(at(9, 2, 0)));
    EXPECT_EQ(changes[3].outcome, ChangeOutcome::pending);

    // 9:04 becomes the settled time of the change given up at the stop.
    testNow = at(9, 4, 0);
    restartDisplay();  // an orderly stop with the last change still waiting for its echo
    changes = all();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[3].outcome, ChangeOutcome::never);
    EXPECT_EQ(changes[3].settledTime, fileTimeOf(at(9, 4, 0)));
    // An echo that comes after the change was given up leaves it as it is.
    recordConfirmed(pending, at(9, 5, 0));
    EXPECT_EQ(all()[3].outcome, ChangeOutcome::never);
}

TEST_F(ChangeLogTest, ChangesOpensFromTheHistoryNewestFirstAndExitGoesBack) {
    recordFour();
    // The history is reached through the view-selection screen's History command.
    showWindow(screenWindow(Screen::viewSelection), true);
    press(screenWindow(Screen::viewSelection), cmdHistory);
    const Window history = findDialog(kHistoryDialogId);
    ASSERT_NE(history, nullptr);
    press(history, kHistoryChangesId);
    const Window changes = findDialog(kChangesDialogId);
    ASSERT_NE(changes, nullptr);
    // The changes dialog opens at the history's top-left corner, over it.
    EXPECT_EQ(windowRect(changes).left, windowRect(history).left);
    EXPECT_EQ(windowRect(changes).top, windowRect(history).top);

    std::vector<std::vector<std::string>> rows;
    // Five columns: time, setting, old, new and Confirmed. The source shows only through "from
    // dryer".
    for (int r = 0; r < listViewRowCount(changes, kChangesListId); ++r) {
        rows.emplace_back();
        for (int c = 0; c < 5; ++c)
            rows.back().push_back(listViewText(changes, kChangesListId, r, c));
    }
    using Row = std::vector<std::string>;
    // Newest first, the reverse of the stored order.
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"03/04/26 9:03:00 AM", "Moisture, \"wet\"", "15.0 %", "14.5 %", "pending"},
                        {"03/04/26 9:02:00 AM", "Cool Time", "10 min", "12 min", "from dryer"},
                        {"03/04/26 9:01:00 AM", "Drying Time", "1:00", "1:30", "never"},
                        {"03/04/26 9:00:00 AM", "Plenum Temperature",
                         "180 \xC2\xB0"
                         "F",
                         "185 \xC2\xB0"
                         "F",
                         "9:00:02 AM"},
                    }));

    // Exit closes only the changes dialog; the same history window is shown again.
    press(changes, kChangesExitId);
    EXPECT_EQ(findDialog(kChangesDialogId), nullptr);
    EXPECT_EQ(findDialog(kHistoryDialogId), history);
    EXPECT_TRUE(isWindowVisible(history));
}

TEST_F(ChangeLogTest, TheCopyToTheStickWritesTheChangeLogAsCsvAndSaysWhenItCannot) {
    recordFour();
    showWindow(screenWindow(Screen::viewSelection), true);
    press(screenWindow(Screen::viewSelection), cmdHistory);
    const Window history = findDialog(kHistoryDialogId);
    // The copy needs the stick folder to exist.
    fs::create_directories(stick());
    scriptMessageBoxAnswers({MbResult::yes});
    press(history, kHistoryCopyId);
    // A copy that succeeds adds no message after the question.
    EXPECT_EQ(shownMessageBoxes().size(), 1u) << "the question only";
    // The file on the stick lists changes oldest first, unlike the screen, with full timestamps.
    // Only the moisture setting is quoted, because of its comma and quotes.
    EXPECT_EQ(bytesOf(stick() / "DryerChangeLog.csv"),
              "Time,Setting,Old value,New value,Source,Confirmed\r\n"
              "2026-03-04 09:00:00,Plenum Temperature,180 \xC2\xB0"
              "F,185 \xC2\xB0"
              "F,panel,2026-03-04 09:00:02\r\n"
              "2026-03-04 09:01:00,Drying Time,1:00,1:30,panel,never\r\n"
              "2026-03-04 09:02:00,Cool Time,10 min,12 min,dryer,from dryer\r\n"
              "2026-03-04 09:03:00,\"Moisture, \"\"wet\"\"\",15.0 %,14.5 %,panel,pending\r\n");

    // A folder in the way of the change log: the history is written, the failure is told.
    fs::remove(stick() / "DryerChangeLog.csv");
    // A folder with the file's name makes the write of the change log fail.
    fs::create_directories(stick() / "DryerChangeLog.csv");
    shownMessageBoxes().clear();
    // Yes answers the copy question; OK dismisses the error box.
    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
    press(history, kHistoryCopyId);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[1].caption, "Error");
    EXPECT_EQ(shownMessageBoxes()[1].text,
              "ERROR: \"DryerChangeLog.csv\" could not be written to the USB flash card.");
    // The shutdown history is still written, so one failed file does not stop the other.
    EXPECT_TRUE(fs::is_regular_file(stick() / "DryerShutdownHistory.txt"));
}

// beforeStart plants bytes that are not a database at the change log's path before the display
// starts.
class DamagedChangeLogTest : public ChangeLogTest {
protected:
    void beforeStart() override {
        std::ofstream(dir / "disk" / "ChangeLogDB", std::ios::binary) << garbage;
    }
    // Kept as a member so the set-aside file can be compared with it byte for byte.
    const std::string garbage = std::string(3000, '\x07') + "not a database";
};

TEST_F(DamagedChangeLogTest, TheFileIsSetAsideTheOperatorIsToldAndANewLogWorks) {
    // Flushing and processing pending work delivers the start-up warning box.
    flushChangeLog();
    processPending();
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    // The log's name, then ".damaged-" and a stamp of the start date and the 09:05:00 time set in
    // SetUp.
    const std::string aside = "ChangeLogDB.damaged-20260304-090500";
    EXPECT_EQ(shownMessageBoxes()[0].text,
              "The change log could not be read. The damaged file was kept as \"\\Hard Disk\\" +
                  aside + "\" and a new, empty change log was started.");
    EXPECT_EQ(shownMessageBoxes()[0].caption, "CHANGE LOG");
    // The damaged file is moved aside unchanged.
    EXPECT_EQ(bytesOf(dir / "disk" / aside), garbage);
    recordChange(at(9, 6, 0), "Drying Time", "1:00", "1:30", ChangeSource::panel);
    // The new log holds only the change made after start.
    EXPECT_EQ(all().size(), 1u);
}

}  // namespace

// --- The operator's changes and the dryer's own, followed into the log ---------------------

namespace {

class FollowedChangesTest : public ChangeLogTest {};

// A change raised on the panel is logged with the setting's name and values as the screens
// write them, and settled by the echo or by a withdrawal. A setpoint changed at the dryer
// (no change of it on its way) is logged as the dryer's; the panel's own confirmed change
// and a change of units are not.
TEST_F(FollowedChangesTest, PanelChangesAreSettledAndTheDryersOwnAreLoggedAsSuch) {
    DryerState& s = theDryer();
    const StatusField plenum1 = field::plenumSetpoint.plenum(1);
    s.goodFrames = 1;  // the link's first good frame
    // This first frame sets the values the later changes are measured from, and nothing is logged
    // for it: three changes in all.
    frame({{plenum1, 180}, {field::moistureSetpoint, 150}});
    fire(timerSeconds);

    // The request is written, raised, then echoed with 185, which confirms it.
    writeField(s.request, plenum1, 185);
    raiseRequest(s, RequestKind::plenumSetpoint1);
    frame({{plenum1, 185}});  // the echo
    fire(timerSeconds);

    writeField(s.request, field::moistureSetpoint, 140);
    raiseRequest(s, RequestKind::moistureSetpoint);
    // Withdrawn before any echo, so it is settled as never.
    withdrawRequest(s, RequestKind::moistureSetpoint);

    // No moisture request is on its way, so this is logged as the dryer's own change, from 15.0%
    // to 16.0%.
    frame({{field::moistureSetpoint, 160}});  // set at the dryer's own panel
    fire(timerSeconds);
    // No setting changes here, so the count stays at three.
    frame({{field::displayOptions, 0x80}});  // metric: no setpoint changed
    fire(timerSeconds);

    const std::vector<StoredChange> changes = all();
    ASSERT_EQ(changes.size(), 3u);
    // Names and values come as the screens write them: the plenum value is followed by its unit
    // with no space, and moisture is in tenths of a percent, so 150 shows as "15.0%".
    EXPECT_EQ(changes[0].what, "PLENUM 1");
    EXPECT_EQ(changes[0].oldValue,
              "180\xC2\xB0"
              "F");
    EXPECT_EQ(changes[0].newValue,
              "185\xC2\xB0"
              "F");
    EXPECT_EQ(changes[0].source, ChangeSource::panel);
    EXPECT_EQ(changes[0].outcome, ChangeOutcome::confirmed);
    EXPECT_EQ(changes[1].what, "MOISTURE SETPOINT");
    // The raised value 140 shows as "14.0%", though the dryer never took it.
    EXPECT_EQ(changes[1].newValue, "14.0%");
    EXPECT_EQ(changes[1].outcome, ChangeOutcome::never);
    EXPECT_EQ(changes[2].what, "MOISTURE SETPOINT");
    EXPECT_EQ(changes[2].oldValue, "15.0%");
    EXPECT_EQ(changes[2].newValue, "16.0%");
    EXPECT_EQ(changes[2].source, ChangeSource::dryer);
}

}  // namespace
