// What a timer's tick invalidates is painted as the tick ends, under the real loop and
// timers; while a tick waits in a message box, and after it is answered, an invalidation
// from elsewhere (a touch) still wakes the loop for its paint.
#include <QTimer>

#include "platform/panel/dialog.h"
#include "tests/panel_fixture.h"

namespace {

struct Seen {
    int paints = 0;
    int ticks = 0;
    int paintsWhenPostedRan = -1;  // the paints a call posted by the first tick found
};
Seen seen;
Window watchedWindow = nullptr;  // the fixture's, for the callbacks

intptr_t watchedProc(Window, Msg msg, const MsgArg&) {
    if (msg == Msg::paint) ++seen.paints;
    return 1;
}

// Invalidates the watched window and posts a call that notes what was painted by then.
void invalidateAndPost(void*) {
    if (seen.ticks++ > 0) return;
    invalidate(watchedWindow, nullptr, true);
    postToUiThread([] { seen.paintsWhenPostedRan = seen.paints; });
}

// The first tick asks a question and waits in the box.
void askOnFirstTick(void*) {
    if (seen.ticks++ == 0)
        messageBox(watchedWindow, "Go on?", "QUESTION", MbButtons::yesNo, MbIcon::question);
}

// Steps of a watcher on a Qt timer of its own, like a touch, not a tick of the panel.
enum class Step { waitForBox, paintedInBox, answer, invalidateAfter, paintedAfter, done };
Step step = Step::waitForBox;
int paintsBefore = 0;
int askTimer = 0;

void invalidateWatched() {
    paintsBefore = seen.paints;
    invalidate(watchedWindow, nullptr, true);
}

void watchStep() {
    switch (step) {
        case Step::waitForBox:
            if (!messageBoxOpen()) return;
            invalidateWatched();
            step = Step::paintedInBox;
            return;
        case Step::paintedInBox:
            if (seen.paints > paintsBefore) step = Step::answer;
            return;
        case Step::answer:
            stopTimer(askTimer);  // no tick of the panel paints from here on
            answerMessageBox(MbResult::yes);
            step = Step::invalidateAfter;
            return;
        case Step::invalidateAfter:
            if (messageBoxOpen()) return;
            invalidateWatched();
            step = Step::paintedAfter;
            return;
        case Step::paintedAfter:
            if (seen.paints == paintsBefore) return;
            step = Step::done;
            postQuit(0);
            return;
        case Step::done:
            return;
    }
}

class TickPaintTest : public RealLoopPanelTest {
protected:
    void SetUp() override {
        RealLoopPanelTest::SetUp();
        seen = Seen{};
        startWith(watchedProc);
        watchedWindow = watched;
        seen.paints = 0;
    }
};

TEST_F(TickPaintTest, WhatATickInvalidatesIsPaintedAsItEnds) {
    const int tick = startTimer(20, invalidateAndPost, nullptr);
    runLoopFor(200);
    stopTimer(tick);
    EXPECT_EQ(seen.paints, 1);
    EXPECT_EQ(seen.paintsWhenPostedRan, 1) << "the paint waited for a later turn of the loop";
}

TEST_F(TickPaintTest, ATickWaitingInABoxLeavesTheLoopWakingForPaints) {
    step = Step::waitForBox;
    askTimer = startTimer(300, askOnFirstTick, nullptr);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, watchStep);
    watcher.start(20);
    QTimer::singleShot(3000, [] { postQuit(1); });
    EXPECT_EQ(runMessageLoop(), 0) << "stopped at step " << static_cast<int>(step);
    stopTimer(askTimer);
}

}  // namespace
