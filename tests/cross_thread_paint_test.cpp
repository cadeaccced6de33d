// A window invalidated from another thread is painted on the user-interface thread under
// the real loop and timers: at once when no frame timer runs, and with the next tick of a
// frame timer when one does, never in a wake of its own.
#include <atomic>
#include <thread>

#include "tests/panel_fixture.h"

namespace {

struct Seen {
    int ticks = 0;
    int paints = 0;
    int paintsWithoutTick = 0;  // paints in a loop turn that ran no frame tick first
    bool tickedSincePaint = false;
};
Seen seen;
std::atomic<bool> stopInvalidating{false};

intptr_t watchedProc(Window, Msg msg, const MsgArg&) {
    if (msg != Msg::paint) return 0;
    ++seen.paints;
    if (!seen.tickedSincePaint) ++seen.paintsWithoutTick;
    seen.tickedSincePaint = false;
    return 1;
}

intptr_t animationProc(Window, Msg msg, const MsgArg&) {
    if (msg == Msg::timer) {
        ++seen.ticks;
        seen.tickedSincePaint = true;
    }
    return 1;
}

// Invalidates `w` from a thread of its own every 30 ms until told to stop.
std::thread invalidateFromAnotherThread(Window w) {
    stopInvalidating = false;
    return std::thread([w] {
        while (!stopInvalidating) {
            invalidate(w, nullptr, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
}

class CrossThreadPaintTest : public RealLoopPanelTest {
protected:
    void SetUp() override {
        RealLoopPanelTest::SetUp();
        seen = Seen{};
        registerWindowClass({"ANIMATION", animationProc, Rgb{0, 0, 0}});
        startWith(watchedProc);
        seen.paints = seen.paintsWithoutTick = 0;
    }
    // Runs the real loop for `ms` while another thread invalidates the watched window.
    void runWhileInvalidated(int ms) {
        std::thread other = invalidateFromAnotherThread(watched);
        runLoopFor(ms);
        stopInvalidating = true;
        other.join();
    }
};

TEST_F(CrossThreadPaintTest, WithoutAFrameTimerTheLoopWakesForTheInvalidation) {
    runWhileInvalidated(400);
    EXPECT_GE(seen.paints, 3);
    EXPECT_EQ(seen.paintsWithoutTick, seen.paints);
}

TEST_F(CrossThreadPaintTest, WithAFrameTimerTheInvalidationIsPaintedWithItsNextTick) {
    const Window animation =
        createWindow("ANIMATION", "", rectXywh(60, 0, 20, 20), styleVisible, nullptr);
    setTimer(animation, 1, kFramePeriodMs);
    runWhileInvalidated(800);
    EXPECT_GE(seen.ticks, 3);
    EXPECT_GE(seen.paints, 3);
    EXPECT_EQ(seen.paintsWithoutTick, 0);

    // A slower timer is no frame timer: the loop wakes for the invalidation again.
    killTimer(animation, 1);
    setTimer(animation, 1, 3 * kFramePeriodMs);
    seen = Seen{};
    runWhileInvalidated(400);
    EXPECT_GT(seen.paintsWithoutTick, 0);
}

}  // namespace
