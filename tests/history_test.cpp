// The shutdown history: records from decoded warnings, the history dialog with its sort
// orders, help, copy to the stick and the EXIT-hold clear, a damaged file at start-up, a
// history that cannot be opened, writes from the link thread while the dialog lists, and a
// dialog that never waits for the writer nor holds more than a bounded list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "platform/stores/history_store.h"
#include "platform/system/clock.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "shell/view_selection.h"
#include "tests/hostile_files.h"
#include "tests/shell_fixture.h"
#include "warnings/help_viewer.h"
#include "warnings/help_viewer_state.h"
#include "warnings/history_dialog.h"
#include "warnings/history_format.h"
#include "warnings/shutdown_history.h"

namespace fs = std::filesystem;

namespace {

// Every record's time comes from here: tests set it just before recording, so each stored time is
// known exactly.
LocalTime testNow;
// Installed by HistoryTest::SetUp through setClockSource, so whatever reads the wall clock gets
// the current value of testNow at the moment it asks.
LocalTime testClock() {
    return testNow;
}

// Seconds are always zero, so every expected date and time in these tests falls on a whole minute.
LocalTime at(int year, int month, int day, int hour, int minute) {
    return LocalTime{year, month, day, hour, minute, 0};
}

// Reads the whole file in binary; a path that cannot be opened yields an empty string rather than
// an error.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- Records, rows and lines -----------------------------------------------------------------

TEST(HistoryFormat, FileTimesCountHundredNanosecondsSince1601OfTheWallClock) {
    // Each wall-clock time beside the file time expected for it; the first case pins the start of
    // 1601 as zero.
    const struct {
        LocalTime t;
        int64_t fileTime;
    } cases[] = {
        {at(1601, 1, 1, 0, 0), 0},
        {at(1970, 1, 1, 0, 0), 116444736000000000},
        {at(2000, 2, 29, 23, 59), 125963423400000000},
        {at(2026, 12, 15, 12, 37), 134418118200000000},
    };
    // Checks both directions: fileTimeOf must give the number, and localTimeOfFileTime must give
    // back the same year through minute (seconds are not compared).
    for (const auto& c : cases) {
        EXPECT_EQ(fileTimeOf(c.t), c.fileTime) << c.t.year;
        const LocalTime back = localTimeOfFileTime(c.fileTime);
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute),
                  std::tie(c.t.year, c.t.month, c.t.day, c.t.hour, c.t.minute));
    }
    // The day of the week is worked out by localTimeOfFileTime, not stored; 2 for a Tuesday means
    // the count starts at 0 on Sunday.
    EXPECT_EQ(localTimeOfFileTime(fileTimeOf(at(2026, 12, 15, 0, 0))).dayOfWeek, 2);  // Tuesday
}

TEST(HistoryFormat, RecordsKeepTheirCodeAndLinesAreEightBitText) {
    // The text's first four characters are node and warning as two-digit upper-case hex: node 14
    // is 0E and warning 5 is 05, giving "0E05"; for the unknown case 16 and 40 give "1028" and the
    // node name is empty.
    const StoredShutdown known = shutdownRecord(14, 5, at(2026, 3, 4, 9, 5));
    EXPECT_EQ(known.text, "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED");
    EXPECT_EQ(known.node, "MAIN I/O");
    const StoredShutdown unknown = shutdownRecord(16, 40, at(2026, 3, 4, 9, 5));
    EXPECT_EQ(unknown.text, "1028 - UNKNOWN WARNING");
    EXPECT_EQ(unknown.node, "");

    // The date has a zero-padded day and the time a 12-hour clock with no leading zero on the
    // hour, so 09:05 shows as "9:05 AM".
    const HistoryRow row = historyRow(known);
    EXPECT_EQ(row.date, "Mar 04, 2026");
    EXPECT_EQ(row.time, "9:05 AM");
    // An export line is text, node, date and time, each followed by ';', then a newline. In the
    // second check a two-byte sequence becomes one byte, while a three-byte sequence and a lone
    // lead byte each become a single '?'.
    EXPECT_EQ(exportLine(row),
              "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED;MAIN I/O;Mar 04, 2026;9:05 AM;\n");
    // Latin-1 characters become their byte, others (and broken sequences) '?'.
    EXPECT_EQ(exportLine({"A \xC2\xB0"
                          "F \xE2\x82\xAC",
                          "\xC3\xA9", "\xC3", "x"}),
              "A \xB0"
              "F ?;\xE9;?;x;\n");
}

// Each of the four leading characters is read as one hex digit, and a character that is not 0-9 or
// A-F, or is missing, counts as 0: "G1Z2" gives node 1 and warning 2, "0e05" gives node 0, "AB"
// gives node 0xAB = 171 and warning 0.
TEST(HistoryFormat, HelpTopicReadsTheFirstFourCharactersAsUpperCaseHex) {
    const struct {
        const char* text;
        int node, warning;
    } cases[] = {
        {"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED", 14, 5},
        {"0F1D - X", 15, 29},
        {"0e05 - lower case", 0, 5},
        {"G1Z2", 1, 2},
        {"AB", 171, 0},
        {"", 0, 0},
        {"FFFF", 255, 255},
    };
    for (const auto& c : cases) {
        const HelpTopic t = helpTopicOfRow(c.text);
        EXPECT_EQ(t.node, c.node) << c.text;
        EXPECT_EQ(t.warning, c.warning) << c.text;
    }
}

// --- The history in the running display ------------------------------------------------------

class HistoryTest : public ShellTest {
protected:
    // The clock is installed before ShellTest::SetUp so that start-up already stamps with testNow;
    // the damaged-file name "20260304-090500" further down comes from this 9:05. The real
    // history-dialog opener is put back, and the shared help flag and EXIT-hold count are reset so
    // no test inherits them.
    void SetUp() override {
        testNow = at(2026, 3, 4, 9, 5);
        setClockSource(testClock);
        ShellTest::SetUp();
        screenOpeners.historyDialog = defaultScreenOpeners().historyDialog;
        helpFromHistory = false;
        exitHoldCounter = 5;
    }
    void TearDown() override {
        // The shell is stopped while the test clock is still installed; the clock source is
        // cleared only afterwards.
        ShellTest::TearDown();
        setClockSource(nullptr);
    }
    // The folders whose paths the messages show as the hard disk and as the USB stick.
    fs::path disk() { return dir / "disk"; }
    fs::path stick() { return dir / "usb"; }

    // Sets the clock first so the record carries `when`, then flushes so the write is finished
    // before the test reads the history.
    void record(int node, int warning, LocalTime when) {
        testNow = when;
        recordShutdownWarning(static_cast<uint8_t>(node), static_cast<uint8_t>(warning));
        flushShutdownHistory();
    }
    // The three records of the fixture, written in this order.
    void recordThree() {
        // Written out of date order: by time the door (9:05) comes first, then the burner (14:30),
        // then the unknown warning (Nov 20). The dialog and export checks rely on this mismatch.
        record(3, 5, at(2026, 3, 4, 14, 30));
        record(14, 5, at(2026, 3, 4, 9, 5));
        record(16, 40, at(2026, 11, 20, 0, 0));
    }
    // Opens the history the operator's way: VIEW, then HISTORY.
    Window openHistory() {
        // The operator's path: show the view-selection screen and press HISTORY; the result is
        // null when no dialog with the history id opened.
        showWindow(screenWindow(Screen::viewSelection), true);
        press(screenWindow(Screen::viewSelection), cmdHistory);
        return findDialog(kHistoryDialogId);
    }
    // Only the first four characters of each cell, which for the text column is the record's hex
    // code.
    std::vector<std::string> column(Window dialog, int c) {
        std::vector<std::string> texts;
        for (int row = 0; row < listViewRowCount(dialog, kHistoryListId); ++row)
            texts.push_back(listViewText(dialog, kHistoryListId, row, c).substr(0, 4));
        return texts;
    }
    // One character per sort indicator, in the order warning, date, node; for example "-x-" means
    // sorted by date.
    std::string indicators(Window dialog) {
        std::string s;
        for (int id : {kHistorySortedByWarningId, kHistorySortedByDateId, kHistorySortedByNodeId})
            s += isChecked(dialog, id) ? "x" : "-";
        return s;
    }
};
using Lines = std::vector<std::string>;

TEST_F(HistoryTest, ADecodedShutdownIsRecordedOnceAndKeptAcrossARestart) {
    theDryer().linkAliveSeconds = 10;
    // A door warning in a frame is recorded; the zero frame after it clears the warning.
    frame({{field::warningNode, 14}, {field::warningId, 5}});
    frame({{field::warningNode, 0}, {field::warningId, 0}});
    fire(timerSeconds, 50);
    frame({{field::warningNode, 14}, {field::warningId, 5}});  // back within 100 s: not again
    frame({{field::warningNode, 3}, {field::warningId, 5}});   // another warning
    frame({{field::warningNode, 14}, {field::warningId, 5}});  // now the door counts again
    // Three records: the door, the burner, and the door again once a different warning came
    // between; all carry testNow's 9:05.
    flushShutdownHistory();
    std::vector<StoredShutdown> records;
    ASSERT_TRUE(listShutdownHistory(HistoryOrder::dateTime, records));
    EXPECT_EQ(records.size(), 3u);

    closeShutdownHistory();
    // Closing and reopening makes the listing come from the file rather than from anything held in
    // memory.
    openShutdownHistory();
    ASSERT_TRUE(listShutdownHistory(HistoryOrder::dateTime, records));
    ASSERT_EQ(records.size(), 3u);
    // All three times are equal, so the date order falls back to text, and "0305" sorts before
    // "0E05".
    EXPECT_EQ(records[0].text, "0305 - BURNER #2 GRAIN OVERHEAT");  // same time: by text
    EXPECT_EQ(records[1].text, "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED");
    EXPECT_EQ(records[2].fileTime, fileTimeOf(at(2026, 3, 4, 9, 5)));
}

TEST_F(HistoryTest, TheDialogListsNewestFirstAndEachSortShowsItsOrderReversed) {
    recordThree();
    const Window dialog = openHistory();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(visible(Screen::viewSelection));
    // The view-selection screen is hidden while the dialog is up, and the clear button stays
    // hidden until it is asked for.
    EXPECT_EQ(windowText(dialog), "Shutdown History -29");
    EXPECT_FALSE(isControlVisible(dialog, kHistoryClearId));

    // Date order, newest first: Nov 20 (1028), then 14:30 (0305), then 9:05 (0E05). Row 1 is
    // therefore the burner, at 2:30 PM.
    EXPECT_EQ(column(dialog, 0), (Lines{"1028", "0305", "0E05"}));
    EXPECT_EQ(indicators(dialog), "-x-");
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 1, 1), "FAN/HEATER #2");
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 1, 2), "Mar 04, 2026");
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 1, 3), "2:30 PM");

    // Each order is ascending in the store and shown reversed. By warning, 0305 < 0E05 < 1028
    // shows as 1028, 0E05, 0305; by node, "" < "FAN/HEATER #2" < "MAIN I/O" shows as 0E05, 0305,
    // 1028.
    const struct {
        int button;
        Lines rows;
        const char* indicators;
    } cases[] = {
        {kHistorySortByWarningId, {"1028", "0E05", "0305"}, "x--"},
        {kHistorySortByNodeId, {"0E05", "0305", "1028"}, "--x"},  // "" sorts first
        {kHistorySortByDateId, {"1028", "0305", "0E05"}, "-x-"},
    };
    for (const auto& c : cases) {
        // Each press lists the records again in the new order and moves the check mark to that
        // order's indicator.
        press(dialog, c.button);
        EXPECT_EQ(column(dialog, 0), c.rows) << c.button;
        EXPECT_EQ(indicators(dialog), c.indicators) << c.button;
    }
}

TEST_F(HistoryTest, ColumnsHaveTheirTitlesAndTheDialogIsCentredOverItsOwner) {
    const Window dialog = openHistory();
    ASSERT_NE(dialog, nullptr);
    const Window list = controlById(dialog, kHistoryListId);
    ASSERT_NE(list, nullptr);
    // The titles and the widths after the first two were set again: 325, 90, 90, 90.
    record(14, 5, at(2026, 3, 4, 9, 5));
    press(dialog, kHistorySortByDateId);
    EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), 1);
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 3), "9:05 AM");

    const Window owner = screenWindow(Screen::viewSelection);
    const Rect area = clientRect(owner);
    const Point origin = clientOrigin(owner);
    const Rect self = windowRect(dialog);
    // Centred in the owner's client area and kept on screen: with a client area 800 wide and a
    // dialog 600 wide, left is origin.x + 100, and a negative result is clamped to 0.
    EXPECT_EQ(self.left, std::max(0, origin.x + (area.width() - self.width()) / 2));
    EXPECT_EQ(self.top, std::max(0, origin.y + (area.height() - self.height()) / 2));
}

TEST_F(HistoryTest, ShowHelpFileAsksForARowThenOpensTheRowsTopic) {
    recordThree();
    const Window dialog = openHistory();
    // Only the first answer is used by the press with nothing selected; the two cancels wait for
    // the later message boxes.
    scriptMessageBoxAnswers({MbResult::ok, MbResult::cancel, MbResult::cancel});
    press(dialog, kHistoryHelpId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Select an item, then press \"Show Help File\".");
    EXPECT_EQ(shownMessageBoxes()[0].caption, "NO ITEM SELECTED");
    EXPECT_EQ(shownMessageBoxes()[0].buttons, MbButtons::okCancel);
    EXPECT_EQ(findDialog(kHelpViewerDialogId), nullptr);

    // Row 2 in newest-first order is the 9:05 door, so its text "0E05" gives topic {14, 5}.
    listViewSelect(dialog, kHistoryListId, 2);  // 0E05, the oldest
    pressControl(dialog, kHistoryHelpId);
    const Window viewer = findDialog(kHelpViewerDialogId);
    ASSERT_NE(viewer, nullptr);
    // The viewer is a child of the history dialog, and helpFromHistory records that help was
    // opened from there.
    EXPECT_EQ(windowParent(viewer), dialog);
    EXPECT_EQ(helpViewerTopic(viewer), (HelpTopic{14, 5}));
    EXPECT_TRUE(helpFromHistory);

    press(dialog, kHistoryExitId);  // a short press closes and forgets where help came from
    EXPECT_FALSE(helpFromHistory);
    EXPECT_EQ(findDialog(kHistoryDialogId), nullptr);
}

TEST_F(HistoryTest, HoldingExitFiveSecondsAsksToClearAndYesEmptiesTheHistory) {
    recordThree();
    const Window dialog = openHistory();
    // The first hold is answered No and the second Yes, in the loop's order.
    scriptMessageBoxAnswers({MbResult::no, MbResult::yes});
    for (const MbResult answer : {MbResult::no, MbResult::yes}) {
        holdControl(dialog, kHistoryExitId);
        // Five timer seconds while EXIT is held turn the release into a clear question instead of
        // a close.
        fire(timerSeconds, 5);
        releaseControl(dialog, kHistoryExitId);
        processPending();
        ASSERT_EQ(findDialog(kHistoryDialogId), dialog) << "asks instead of closing";
        ASSERT_FALSE(shownMessageBoxes().empty());
        EXPECT_EQ(shownMessageBoxes().back().text,
                  "Are you sure you want to clear the Shutdown History?");
        EXPECT_EQ(shownMessageBoxes().back().caption, "CLEARING SHUTDOWN HISTORY!");
        // No keeps all three rows; Yes empties the list at once.
        EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), answer == MbResult::yes ? 0 : 3);
        fire(timerSeconds);  // released: the count starts again
    }
    // Exactly two questions: one per five-second hold, none from any other press.
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
    // After the clear the list is in date order again.
    EXPECT_EQ(indicators(dialog), "-x-");
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 0), "");  // no rows, no columns added
    EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), 0);

    // Four held seconds are not enough: EXIT closes.
    holdControl(dialog, kHistoryExitId);
    // Four seconds fall short of the five needed, so the release closes the dialog as a short
    // press would.
    fire(timerSeconds, 4);
    releaseControl(dialog, kHistoryExitId);
    processPending();
    EXPECT_EQ(findDialog(kHistoryDialogId), nullptr);
    EXPECT_EQ(shownMessageBoxes().size(), 2u);

    // Recorded after the clear, this is the only record left, which shows the clear emptied the
    // stored history and not just the list. Node 2 and warning 1 give "0201".
    record(2, 1, at(2026, 3, 5, 8, 0));
    std::vector<StoredShutdown> records;
    ASSERT_TRUE(listShutdownHistory(HistoryOrder::dateTime, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text.substr(0, 4), "0201");
}

TEST_F(HistoryTest, CopyWritesTheWholeHistoryOldestFirstToTheStick) {
    recordThree();
    const Window dialog = openHistory();
    // No stick: asked to insert one; Retry asks again, Cancel gives up.
    scriptMessageBoxAnswers({MbResult::retry, MbResult::cancel});
    // With no stick folder, Retry brings up the same insert prompt again and Cancel ends the copy,
    // so two boxes are shown.
    press(dialog, kHistoryCopyId);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[1].text, "Please insert flash card into USB port.");
    EXPECT_EQ(shownMessageBoxes()[1].caption, "USB FLASH CARD NOT PRESENT");
    EXPECT_EQ(shownMessageBoxes()[1].icon, MbIcon::stop);

    fs::create_directories(stick());
    std::ofstream(stick() / "DryerShutdownHistory.txt") << "an older and longer export\n";
    shownMessageBoxes().clear();
    // The first copy press below takes No and the second takes Yes.
    scriptMessageBoxAnswers({MbResult::no, MbResult::yes});
    press(dialog, kHistoryCopyId);  // No: nothing written
    EXPECT_EQ(bytesOf(stick() / "DryerShutdownHistory.txt"), "an older and longer export\n");
    press(dialog, kHistoryCopyId);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[1].text,
              "Copy dryer shutdown history to USB flash card as file "
              "\"DryerShutdownHistory.txt\".");
    EXPECT_EQ(shownMessageBoxes()[1].caption, "SHUTDOWN HISTORY TO USB FLASH CARD");
    EXPECT_EQ(shownMessageBoxes()[1].buttons, MbButtons::yesNoCancel);
    // Oldest first (9:05, 14:30, Nov 20, midnight as 12:00 AM). The earlier export was longer, yet
    // the file now holds exactly these lines, so it was replaced and not overwritten in place.
    EXPECT_EQ(bytesOf(stick() / "DryerShutdownHistory.txt"),
              "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED;MAIN I/O;Mar 04, 2026;9:05 AM;\n"
              "0305 - BURNER #2 GRAIN OVERHEAT;FAN/HEATER #2;Mar 04, 2026;2:30 PM;\n"
              "1028 - UNKNOWN WARNING;;Nov 20, 2026;12:00 AM;\n");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(stick()))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{"DryerChangeLog.csv", "DryerShutdownHistory.txt"}))
        << "the change log beside the history, no temporary file left";
}

TEST_F(HistoryTest, AnExportThatCannotBeWrittenSaysSo) {
    record(14, 5, at(2026, 3, 4, 9, 5));
    const Window dialog = openHistory();
    // A folder at the export's name makes the write fail; it must survive untouched.
    fs::create_directories(stick() / "DryerShutdownHistory.txt");  // a folder in the way
    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
    press(dialog, kHistoryCopyId);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[1].caption, "Error");
    EXPECT_NE(shownMessageBoxes()[1].text.find("could not be written"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(stick() / "DryerShutdownHistory.txt"));
}

TEST_F(HistoryTest, RecordsWrittenFromAnotherThreadWhileTheDialogListsAreAllKept) {
    const Window dialog = openHistory();
    // 300 records written from another thread while the UI thread re-lists twenty times;
    // consecutive records always differ in node, so none is dropped as a repeat.
    std::thread link([] {
        for (int i = 0; i < 300; ++i)
            recordShutdownWarning(static_cast<uint8_t>(1 + i % 15), static_cast<uint8_t>(i % 30));
    });
    for (int i = 0; i < 20; ++i)
        press(dialog, i % 2 ? kHistorySortByNodeId : kHistorySortByWarningId);
    link.join();
    flushShutdownHistory();
    press(dialog, kHistorySortByDateId);
    // After the join and a flush, every one of the 300 is listed: listings running alongside the
    // writes lost none.
    EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), 300);
}

// --- Start-up with a history file that is not sound --------------------------------------------

class DamagedHistoryTest : public HistoryTest {
protected:
    // Runs before the display starts, so start-up finds this non-database at the history's name.
    void beforeStart() override {
        std::ofstream(dir / "disk" / "ShutdownHistoryDB", std::ios::binary) << garbage;
    }
    const std::string garbage = std::string(3000, '\x07') + "not a database";
};

TEST_F(DamagedHistoryTest, TheFileIsSetAsideTheOperatorIsToldOnceAndANewHistoryWorks) {
    // Start-up's check of the file and its single notice come through the flush and the
    // pending-event pass.
    flushShutdownHistory();
    processPending();
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    // The kept name carries testNow as date and time, 2026-03-04 09:05:00, giving
    // "20260304-090500".
    const std::string aside = "ShutdownHistoryDB.damaged-20260304-090500";
    EXPECT_EQ(shownMessageBoxes()[0].text,
              "The shutdown history could not be read. The damaged file was kept as \"\\Hard "
              "Disk\\" +
                  aside + "\" and a new, empty shutdown history was started.");
    EXPECT_EQ(bytesOf(disk() / aside), garbage);

    record(14, 5, at(2026, 3, 4, 9, 6));
    closeShutdownHistory();
    // A restart with the new, sound history brings no second notice, and the record written after
    // the set-aside is kept.
    openShutdownHistory();
    flushShutdownHistory();
    processPending();
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    std::vector<StoredShutdown> records;
    ASSERT_TRUE(listShutdownHistory(HistoryOrder::dateTime, records));
    EXPECT_EQ(records.size(), 1u);
}

// --- A history that cannot be opened at all ---------------------------------------------------

// A link out of the disk, a FIFO or a folder where the history should be: nothing outside the
// disk is touched, the display does not block, and the operator is told once that shutdowns
// are not recorded.
TEST_F(HistoryTest, AHistoryThatCannotBeOpenedIsNotFollowedAndTheOperatorIsToldOnce) {
    const fs::path file = disk() / "ShutdownHistoryDB";
    const fs::path outside = dir / "outside";
    // For each kind of non-file: stop the display, remove the history and both journals, plant the
    // object, then start again.
    for (const NotAFile kind : {NotAFile::link, NotAFile::fifo, NotAFile::folder}) {
        SCOPED_TRACE(static_cast<int>(kind));
        stopDisplay();
        for (const char* journal : {"", "-wal", "-shm"})
            fs::remove_all(file.string() + journal);
        fs::remove_all(outside);
        fs::create_directories(outside);
        ASSERT_TRUE(plantNotAFile(kind, file, outside / "ShutdownHistoryDB"));
        shownMessageBoxes().clear();
        bool alreadyRunning = false;
        ASSERT_TRUE(startDisplay(options, alreadyRunning));
        record(14, 5, at(2026, 3, 4, 9, 5));
        // Two records are attempted, yet the operator sees only one notice.
        record(3, 5, at(2026, 3, 4, 9, 6));
        processPending();
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        EXPECT_EQ(shownMessageBoxes()[0].text,
                  "The shutdown history \"\\Hard Disk\\ShutdownHistoryDB\" cannot be opened. New "
                  "shutdowns are not recorded until it can be.");
        EXPECT_EQ(shownMessageBoxes()[0].caption, "SHUTDOWN HISTORY");
        // The planted link points into `outside`, which must stay empty: no records and no journal
        // files there.
        EXPECT_TRUE(fs::is_empty(outside)) << "followed out of the disk";

        // The dialog lists nothing and says nothing more.
        const Window dialog = openHistory();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), 0);
        press(dialog, kHistoryExitId);
        EXPECT_EQ(shownMessageBoxes().size(), 1u);
    }
}

// --- A listing while the history is busy ---------------------------------------------------------

// Another holder of the database file (here the test) keeps the writer waiting in a write: the
// dialog does not wait for it, says that the history is being checked, and lists the records
// once the writer is done.
TEST_F(HistoryTest, TheDialogDoesNotWaitForTheWriterAndListsOnceItIsDone) {
    record(14, 5, at(2026, 3, 4, 9, 5));
    sqlite3* holder = nullptr;
    // A second connection with an immediate transaction holds the write lock, so the writer's next
    // write must wait.
    ASSERT_EQ(sqlite3_open((disk() / "ShutdownHistoryDB").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    testNow = at(2026, 3, 4, 9, 6);
    recordShutdownWarning(3, 5);  // the writer takes the history and waits for the file
    // Gives the writer time to take the history and start waiting before the dialog opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    const Window dialog = openHistory();
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_NE(dialog, nullptr);
    EXPECT_LT(waited, std::chrono::seconds(1));
    // Instead of records, one row shows the checking text; its first four characters are "Chec".
    EXPECT_EQ(column(dialog, 0), Lines{"Chec"});
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 0), kHistoryCheckingText);

    // Once the holder rolls back, the writer finishes, and both records appear newest first: 0305
    // at 9:06, then 0E05 at 9:05.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    flushShutdownHistory();
    processPending();
    EXPECT_EQ(column(dialog, 0), (Lines{"0305", "0E05"}));
}

// --- A large history ------------------------------------------------------------------------

// 50,000 records, with another holder of the file (here the test) keeping the writer in its
// start-up check: the dialog opens at once saying so, and then lists only the newest records
// by date/time with a row saying that more are stored; the copy to the stick holds them all.
class LargeHistoryTest : public HistoryTest {
protected:
    void beforeStart() override {
        // Creating and closing a store first makes a file with the history's own layout, which the
        // fill then writes into.
        const std::string file = (disk() / "ShutdownHistoryDB").string();
        HistoryOpenResult result;
        closeHistoryStore(openHistoryStore(file, ".aside", result));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // One record a minute; the file left in rollback mode, whose change to WAL at the
        // start-up check waits for the holder.
        const std::string fill =
            "PRAGMA journal_mode=DELETE; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
            "FROM n WHERE i < " +
            std::to_string(kRecords - 1) +
            ") INSERT INTO shutdowns(text, node, time) SELECT '0E05 - MAIN I/O - REAR DISCHARGE "
            "DOOR OPENED', 'MAIN I/O', " +
            std::to_string(kFirst) + " + i * 600000000 FROM n";
        ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // An open transaction that has read holds the file; it is released only by release().
        ASSERT_EQ(
            sqlite3_exec(db, "BEGIN; SELECT count(*) FROM shutdowns", nullptr, nullptr, nullptr),
            SQLITE_OK);
        holder = db;
    }
    void TearDown() override {
        // The holder is closed before the shell stops; after release() it is null, and
        // sqlite3_close(nullptr) does nothing.
        sqlite3_close(holder);
        HistoryTest::TearDown();
    }
    void release() {
        // Ends the read transaction so the writer's start-up check can go ahead.
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        holder = nullptr;
    }
    static constexpr int kRecords = 50000;
    const int64_t kFirst = fileTimeOf(at(2026, 1, 1, 0, 0));
    sqlite3* holder = nullptr;
};

TEST_F(LargeHistoryTest, TheDialogNeverWaitsForTheCheckAndHoldsOnlyTheNewestRecords) {
    auto start = std::chrono::steady_clock::now();
    const Window dialog = openHistory();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_NE(dialog, nullptr);
    // While the check waits, the list holds only the single checking row.
    ASSERT_EQ(listViewRowCount(dialog, kHistoryListId), 1);
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 0), kHistoryCheckingText);
    // Selecting the checking row still counts as nothing selected for help.
    listViewSelect(dialog, kHistoryListId, 0);  // a row that is no record has no help
    scriptMessageBoxAnswers({MbResult::ok});
    press(dialog, kHistoryHelpId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "NO ITEM SELECTED");
    // Nor does the copy to the stick wait: it says that the history cannot be had now.
    fs::create_directories(stick());
    scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
    start = std::chrono::steady_clock::now();
    press(dialog, kHistoryCopyId);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Three boxes: the help prompt, the copy confirmation answered Yes, then the error; the file
    // on the stick is not created.
    ASSERT_EQ(shownMessageBoxes().size(), 3u);
    EXPECT_EQ(shownMessageBoxes()[2].text, "ERROR: CeMountDBVol failed (5)");
    EXPECT_FALSE(fs::exists(stick() / "DryerShutdownHistory.txt"));

    release();
    flushShutdownHistory();
    processPending();
    const int rows = static_cast<int>(kHistoryListRows);
    // After the check, the list is capped at kHistoryListRows records plus one row saying that
    // more are stored.
    ASSERT_EQ(listViewRowCount(dialog, kHistoryListId), rows + 1);
    const HistoryRow newest = historyRow({"", "", kFirst + int64_t{kRecords - 1} * 600000000});
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 2), newest.date);
    EXPECT_EQ(listViewText(dialog, kHistoryListId, 0, 3), newest.time);
    // Row r holds record kRecords - 1 - r, so the last record row, rows - 1, is record kRecords -
    // rows.
    const HistoryRow last = historyRow({"", "", kFirst + int64_t{kRecords - rows} * 600000000});
    EXPECT_EQ(listViewText(dialog, kHistoryListId, rows - 1, 3), last.time);
    EXPECT_EQ(listViewText(dialog, kHistoryListId, rows, 0), kHistoryMoreText);

    start = std::chrono::steady_clock::now();
    // Sorting by warning is capped the same way; the printed time is only for information.
    press(dialog, kHistorySortByWarningId);
    std::printf("sorting %d records by warning lists %d rows in %lld ms\n", kRecords,
                listViewRowCount(dialog, kHistoryListId),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count()));
    EXPECT_EQ(listViewRowCount(dialog, kHistoryListId), rows + 1);

    scriptMessageBoxAnswers({MbResult::yes});
    press(dialog, kHistoryCopyId);
    const std::string text = bytesOf(stick() / "DryerShutdownHistory.txt");
    // The export is not capped: one line for each of the 50,000 records.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kRecords);
    // After the first line's second ';' come the oldest record's date and time, kFirst, which is
    // midnight on Jan 01, 2026.
    EXPECT_EQ(text.substr(text.find(';', text.find(';') + 1) + 1, 22), "Jan 01, 2026;12:00 AM;");
    // The last line ends with the newest record's date and time, so the whole export runs oldest
    // to newest.
    EXPECT_EQ(text.substr(text.size() - newest.date.size() - newest.time.size() - 3),
              newest.date + ";" + newest.time + ";\n");
}

}  // namespace
