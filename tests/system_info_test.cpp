// The System Information and Software Release Information dialogs, opened from the view
// selection window: the lines of the system information (memory figures above 2 GB shown
// whole) and their repaint by the one-second tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/system.h"
#include "service/software_info_dialog.h"
#include "service/system_info_dialog.h"
#include "shell/main_window.h"
#include "shell/view_selection.h"
#include "tests/shell_fixture.h"

namespace {

// The clock source installed in SetUp reads this global on every call, so a test changes the shown
// time just by assigning its fields.
LocalTime now;

class SystemInfoTest : public ShellTest {
protected:
    void SetUp() override {
        // Reset to a default value first so that no field from an earlier test carries over;
        // 14:05:59 is painted in 12-hour form as 2:05:59 PM.
        now = LocalTime{};
        now.year = 2026, now.month = 12, now.day = 5, now.hour = 14, now.minute = 5;
        now.second = 59;
        setClockSource([] { return now; });
        // Both figures above what a signed 32-bit number holds; free memory is 2^32 exactly,
        // which a 32-bit figure would show as 0.
        setMemoryStatusSource([] { return MemoryStatus{6442450944u, 4294967296u}; });
        // Both sources are installed before ShellTest::SetUp, so they are already in place when
        // the shell is built.
        ShellTest::SetUp();
        // Only these two openers are taken from defaultScreenOpeners(), so the two commands open
        // the real System Information and Software Release Information dialogs.
        screenOpeners.systemInfoDialog = defaultScreenOpeners().systemInfoDialog;
        screenOpeners.softwareInfoDialog = defaultScreenOpeners().softwareInfoDialog;
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The sources are handed nullptr after the shell is torn down, so no later test reads this
        // fixture's fixed clock or memory figures.
        setClockSource(nullptr);
        setMemoryStatusSource(nullptr);
    }
    // Presses View on the button bar, then `command` in the view selection, and checks that the
    // selection hides itself; it returns whatever findDialog gives for the id, which is nullptr
    // when no such dialog is open.
    Window openFromViewSelection(int command, int dialogId) {
        press(screenWindow(Screen::buttonBar), cmdView);
        press(screenWindow(Screen::viewSelection), command);
        EXPECT_FALSE(visible(Screen::viewSelection));
        return findDialog(dialogId);
    }
};

TEST_F(SystemInfoTest, ShowsVersionTimeDateAndWholeMemoryFiguresAndTheTickAdvancesTheTime) {
    const Window dialog = openFromViewSelection(cmdSystemInfo, kSystemInfoDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), " SYSTEM INFORMATION / SOFTWARE VERSION - 32");
    std::vector<std::string> lines = paintedTexts(dialog);
    ASSERT_EQ(lines.size(), 6u);
    // Six lines are painted; dropping the last leaves the version, time, date and the two memory
    // figures for one comparison.
    lines.pop_back();  // the maker's notice
    EXPECT_EQ(lines, (std::vector<std::string>{"VER: 1.05", "2:05:59 PM", "Saturday  Dec 05, 2026",
                                               "RAM MEMORY SIZE: 6442450944 Bytes",
                                               "FREE RAM MEMORY: 4294967296 Bytes"}));

    now.minute = 6, now.second = 0;
    fire(timerSeconds);
    EXPECT_EQ(paintedTexts(dialog)[1], "2:06:00 PM");

    press(dialog, kSystemInfoExitId);
    EXPECT_EQ(findDialog(kSystemInfoDialogId), nullptr);
}

TEST_F(SystemInfoTest, EachInformationDialogOpensOnceAndClosesWithExit) {
    struct Case {
        int command, dialogId, exitId;
        const char* caption;
    };
    const Case cases[] = {
        {cmdSystemInfo, kSystemInfoDialogId, kSystemInfoExitId,
         " SYSTEM INFORMATION / SOFTWARE VERSION - 32"},
        {cmdSoftwareInfo, kSoftwareInfoDialogId, kSoftwareInfoExitId,
         "Software Release Information - 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const Window first = openFromViewSelection(c.command, c.dialogId);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(windowText(first), c.caption);
        // Opened again while open: the one dialog comes forward.
        EXPECT_EQ(openFromViewSelection(c.command, c.dialogId), first);
        // Exactly one "Dialog" window with this id must exist, so the second open brought the
        // first dialog forward rather than making another.
        const std::vector<Window> all = allWindows();
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [&](Window w) {
                                    return std::string(windowClassName(w)) == "Dialog" &&
                                           dialogId(w) == c.dialogId;
                                }),
                  1);
        press(first, c.exitId);
        EXPECT_EQ(findDialog(c.dialogId), nullptr);
    }
}

}  // namespace
