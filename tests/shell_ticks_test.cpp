#include <gtest/gtest.h>

#include "link/frame_check.h"
#include "link/link_session.h"
#include "platform/panel/dialog.h"
#include "platform/serial/serial_link_port.h"
#include "platform/system/clock.h"
#include "setup/timer_editor_dialog.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/pty_board.h"
#include "tests/shell_fixture.h"

namespace {

class TicksTest : public ShellTest {};

TEST_F(TicksTest, BlinkIsOnInPhasesThreeToSeven) {
    std::string seen;
    for (int i = 0; i < 16; ++i) {
        fire(timerFast);
        seen += blinkOn() ? '1' : '0';
    }
    // Phases 1..7, 0..7, 0: off in 0-2, on in 3-7.
    EXPECT_EQ(seen, "0011111000111110");
}

TEST_F(TicksTest, OneLinkCycleEveryOtherFastTick) {
    static int polls;
    polls = 0;
    signalLinkPoll = [] { ++polls; };
    fire(timerFast, 7);
    EXPECT_EQ(polls, 3);
    signalLinkPoll = nullptr;
}

TEST_F(TicksTest, WarningWindowFollowsWarningsAndTheLink) {
    DryerState& s = theDryer();
    fire(timerTenths);
    EXPECT_TRUE(visible(Screen::warning));  // no frame yet: the link counts as lost
    s.linkAliveSeconds = 10;
    fire(timerTenths);
    EXPECT_FALSE(visible(Screen::warning));
    frame({{field::warningId, 3}, {field::warningNode, 14}});
    fire(timerTenths);
    EXPECT_TRUE(visible(Screen::warning));
}

TEST_F(TicksTest, AnimationFrames) {
    frame({{field::burnerState.plenum(1), 0x01},
           {field::operationFlags, 0x40},
           {field::loadStateFlags, 0x0C}});  // fan 1 runs, unloading, rolls forward
    fire(timerTenths, 6);
    EXPECT_EQ(phases.fanFrame[1], 0);  // six steps of three frames
    EXPECT_EQ(phases.fanFrame[2], 0);
    fire(timerTenths);
    EXPECT_EQ(phases.fanFrame[1], 1);
    EXPECT_EQ(phases.fanFrame[2], 0);     // fan 2 stands still
    EXPECT_EQ(phases.loadAugerFrame, 2);  // operationFlags bit 7 clear: auger steps back
    EXPECT_EQ(phases.unloadAugerFrame, 7 % 3);
    EXPECT_EQ(phases.unloadSlowFrame, 1);    // one step per five unload steps
    EXPECT_EQ(phases.meterRollFrame[0], 2);  // every third tick: left forward
    EXPECT_EQ(phases.meterRollFrame[1], 1);  // right backwards

    frame({{field::operationFlags, 0xA0}});  // not loading: the load auger stands still
    const int load = phases.loadAugerFrame;
    fire(timerTenths, 2);
    EXPECT_EQ(phases.loadAugerFrame, load);
}

TEST_F(TicksTest, ClockGoesToTheDryerEverySecond) {
    setClockSource([] {
        LocalTime t;
        t.year = 2026, t.month = 10, t.day = 5, t.hour = 14, t.minute = 30;
        return t;
    });
    fire(timerSeconds);
    setClockSource(nullptr);
    DryerState& s = theDryer();
    EXPECT_TRUE(isPending(s, RequestKind::clock));
    const uint8_t want[] = {30, 14, 5, 10, 26};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.request[53 + i], want[i]);
}

TEST_F(TicksTest, CountdownsRunDownOncePerSecond) {
    DryerState& s = theDryer();
    s.linkAliveSeconds = 2;
    s.recordRearmSeconds = 1;
    fire(timerSeconds, 3);
    EXPECT_EQ(s.linkAliveSeconds, 0u);
    EXPECT_EQ(s.recordRearmSeconds, 0u);
}

// A link session on a board's pseudo-terminal, cycles run by hand, and the real ticks: one
// accepted frame keeps the link up for ten one-second ticks; the warning window shows the
// link as lost after the tenth and goes away with the next frame.
TEST_F(TicksTest, LinkIsLostAfterTenSecondsWithoutAFrame) {
    PtyBoard board;
    SerialLinkDevice device{board.devicePath, {}, {}};
    LinkSession link(theDryer(), DecoderHooks{}, serialLinkPort(device));
    ASSERT_TRUE(openLinkPort(link));
    std::vector<uint8_t> frame(kStatusFrameBytes, 0);
    frame[field::operationFlags.offset] = kStartupOperationFlags;
    appendFrameCheck(frame.data(), kStatusBytes);
    auto frameArrives = [&] {
        board.send(frame);
        ASSERT_TRUE(waitReadable(device.port.fd, kStatusFrameBytes));
        runLinkCycle(link);
    };

    frameArrives();
    fire(timerTenths);
    EXPECT_FALSE(visible(Screen::warning));
    for (int second = 1; second <= 10; ++second) {
        runLinkCycle(link);  // nothing arrived
        fire(timerSeconds);
        fire(timerTenths);
        EXPECT_EQ(visible(Screen::warning), second == 10) << second;
    }
    frameArrives();
    fire(timerTenths);
    EXPECT_FALSE(visible(Screen::warning));
    EXPECT_EQ(link.counters.accepted.load(), 2u);
}

TEST_F(TicksTest, HoldingDryAsksToReloadItsTimer) {
    frame({{field::dryingMode, 1}, {field::drySet, 30 * 60 + 5}});
    ASSERT_TRUE(visible(Screen::batchDrying));
    const Window batch = screenWindow(Screen::batchDrying);
    holdControl(batch, 36958);
    scriptMessageBoxAnswers({MbResult::no, MbResult::yes});
    fire(timerSeconds);
    EXPECT_TRUE(shownMessageBoxes().empty());  // one tick is not enough
    fire(timerSeconds);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Reload DRY TIMER with 30 minutes and 05 seconds?");
    EXPECT_EQ(shownMessageBoxes()[0].caption, "RELOAD TIMER REQUEST");
    EXPECT_FALSE(isPending(theDryer(), RequestKind::dryTimerReload));

    // The question took the press: lifting the finger opens no editor, and ticks that
    // follow ask nothing more.
    EXPECT_FALSE(isButtonPushed(batch, 36958));
    releaseControl(batch, 36958);
    processPending();
    fire(timerSeconds, 3);
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(findDialog(kTimerEditorDialogId), nullptr);

    holdControl(batch, 36958);  // held again across two ticks: asked again
    fire(timerSeconds, 2);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_TRUE(isPending(theDryer(), RequestKind::dryTimerReload));
    EXPECT_EQ(theDryer().request[field::dryTimer.offset], 30);
    EXPECT_EQ(theDryer().request[byteOf(field::dryTimer, 1).offset], 5);
}

}  // namespace
