// Timers changed on the screen reach the simulated dryer: the editor's request travels in a
// command frame, the board takes it, and its next status frame clears the request and
// shows the new value on the panel.
#include <gtest/gtest.h>

#include "platform/panel/dialog.h"
#include "setup/timer_editor_dialog.h"
#include "shell/main_window.h"
#include "shell/timer_select_screen.h"
#include "sim/simulator.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

class TimerSimTest : public ShellTest {
protected:
    sim::Simulator board{7};
    void cycle() { simPollCycle(board); }
};

TEST_F(TimerSimTest, EveryTimerChangedByTouchIsReportedBackByTheDryer) {
    cycle();
    press(screenWindow(Screen::buttonBar), cmdTimers);
    struct Case {
        int row;  // of kTimerButtons
        const char* minutes;
        int seconds;  // a digit of the seconds keypad
        uint8_t expect[2];
    };
    const Case cases[] = {
        {0, "4", 5, {4, 5}},   {1, "12", 0, {12, 0}}, {2, "0", 9, {0, 9}},
        {3, "33", 1, {33, 1}}, {4, "7", 0, {7, 0}},
    };
    for (const Case& c : cases) {
        const TimerButtonRow& b = kTimerButtons[c.row];
        SCOPED_TRACE(b.text);
        const Window panel = findWindow(b.panelClass, "");
        press(panel, b.id);
        const Window editor = findDialog(kTimerEditorDialogId);
        ASSERT_NE(editor, nullptr);
        for (const char* d = c.minutes; *d; ++d)
            press(editor, kTimerMinutesKeys[*d - '0'].controlId);
        press(editor, kTimerSecondsKeys[c.seconds].controlId);
        press(editor, kTimerAcceptId);
        const RequestKind kind = kTimerSettings[c.row].kind;
        ASSERT_TRUE(isPending(theDryer(), kind));
        for (int i = 0; i < 3 && isPending(theDryer(), kind); ++i)
            cycle();
        EXPECT_FALSE(isPending(theDryer(), kind));
        const int at = requestInfo(kind).offset;
        EXPECT_EQ(theDryer().status[at], c.expect[0]);
        EXPECT_EQ(theDryer().status[at + 1], c.expect[1]);
        const std::vector<std::string> texts = paintedTexts(panel);
        char minutes[16];
        std::snprintf(minutes, sizeof minutes, "%03d Minutes", c.expect[0]);
        EXPECT_NE(std::find(texts.begin(), texts.end(), minutes), texts.end());
    }
}

}  // namespace
