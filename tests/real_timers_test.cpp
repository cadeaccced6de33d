// The display's real timers and message loop: the three ticks run at their periods, and a
// batch timer button held until the one-second tick asks to reload it (the question takes
// the press, the ticks go on while it waits unanswered, and holding on neither stacks a
// second question nor, once answered, opens the timer's editor).
#include <gtest/gtest.h>

#include "link/dryer_state.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "setup/timer_editor_dialog.h"
#include "shell/main_window.h"
#include "status/batch_panel.h"
#include "tests/shell_fixture.h"

namespace {

class ReloadHoldTest : public ShellTest {
protected:
    void beforeStart() override { options.manualTimers = false; }
};

// What a watcher saw every 50 ms while the loop ran.
struct Watch {
    int checks = 0;
    int checksWithBoxOpen = 0;
    int checksAfterAnswer = 0;
    bool pushedWhileOpen = false;
    uint32_t linkSecondsAtOpen = 0;
    uint32_t linkSecondsAtAnswer = 0;
    bool answered = false;
};
Watch watch;

void watchHold(void*) {
    Watch& w = watch;
    const Window batch = screenWindow(Screen::batchDrying);
    if (++w.checks > 400) postQuit(1);  // 20 s: the question never came
    if (!w.answered && messageBoxOpen()) {
        if (w.checksWithBoxOpen++ == 0) w.linkSecondsAtOpen = theDryer().linkAliveSeconds;
        w.pushedWhileOpen = w.pushedWhileOpen || isButtonPushed(batch, kBatchDryButtonId);
        if (w.checksWithBoxOpen == 50) {  // 2.5 s of ticks with the question open
            w.linkSecondsAtAnswer = theDryer().linkAliveSeconds;
            w.answered = true;
            answerMessageBox(MbResult::no);
        }
        return;
    }
    if (!w.answered) return;
    if (w.checksAfterAnswer++ == 0) releaseControl(batch, kBatchDryButtonId);
    if (w.checksAfterAnswer == 50) postQuit(0);  // 2.5 s more ticks after the answer
}

// The display's three ticks as the running display sets them: the fast tick (blink, link
// pacing), the 100 ms tick (warning window, held buttons) and the one-second tick.
class DisplayTicksTest : public ShellTest {
protected:
    void beforeStart() override { options.manualTimers = false; }
};

TEST_F(DisplayTicksTest, TheThreeTicksRunAt175And100And1000Milliseconds) {
    EXPECT_EQ(timerInterval(mainWindow(), timerFast), 175);
    EXPECT_EQ(timerInterval(mainWindow(), timerTenths), 100);
    EXPECT_EQ(timerInterval(mainWindow(), timerSeconds), 1000);
}

TEST_F(ReloadHoldTest, TheQuestionTakesThePressAndTheTicksGoOnWhileItWaits) {
    theDryer().linkAliveSeconds = 60;
    frame({{field::dryingMode, 1}, {field::drySet, 30 * 60 + 5}});
    ASSERT_TRUE(visible(Screen::batchDrying));
    holdControl(screenWindow(Screen::batchDrying), kBatchDryButtonId);

    watch = Watch{};
    const int id = startTimer(50, watchHold, nullptr);
    EXPECT_EQ(runMessageLoop(), 0) << "no question in 20 s";
    stopTimer(id);

    ASSERT_EQ(shownMessageBoxes().size(), 1u) << "held on, a second question was stacked";
    EXPECT_EQ(shownMessageBoxes()[0].text, "Reload DRY TIMER with 30 minutes and 05 seconds?");
    EXPECT_FALSE(watch.pushedWhileOpen) << "the question did not take the press";
    // The one-second tick counted the link down while its own question was open.
    EXPECT_LE(watch.linkSecondsAtAnswer + 2, watch.linkSecondsAtOpen);
    EXPECT_EQ(findDialog(kTimerEditorDialogId), nullptr) << "lifting the finger opened the editor";
    EXPECT_FALSE(isPending(theDryer(), RequestKind::dryTimerReload));  // answered No
}

}  // namespace
