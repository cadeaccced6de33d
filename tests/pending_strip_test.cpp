// The operator's changes on their way under the display's real timers and message loop:
// the strip of the main screen names the oldest once it has waited, turns red once it counts
// as not confirmed, and one touch withdraws it; the values are framed while on their way;
// and the live windows go grey while the link is lost, until the next good frame. The
// thresholds are shortened (300 ms and 900 ms for 5 s and 30 s) so that a run takes seconds.
#include "warnings/pending_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "setup/sending_mark.h"
#include "status/link_staleness.h"
#include "tests/shell_fixture.h"

namespace {

class PendingStripTest : public ShellTest {
protected:
    void beforeStart() override {
        options.manualTimers = false;
        pendingThresholds = {300, 900};
    }
    void TearDown() override {
        pendingThresholds = {};
        setClockSource(nullptr);
        ShellTest::TearDown();
    }
    // A change accepted as a timer or temperature editor accepts it.
    static void accept(RequestKind k, uint8_t first, uint8_t second) {
        DryerState& s = theDryer();
        startWorkingCopy(s, k);
        s.request[requestInfo(k).offset] = first;
        s.request[requestInfo(k).offset + 1] = second;
        raiseIfChanged(s, k);
    }
};

bool framed(Window w) {
    for (const DrawOp& op : lastPaint(w))
        if (op.kind == DrawOp::Kind::fill && op.colour == kSendingFrame) return true;
    return false;
}

// The strip as painted, every 50 ms: "" while hidden, else its headline and line.
struct StripWatch {
    int checks = 0;
    int64_t raisedAt = 0;
    std::vector<std::pair<int64_t, std::string>> seen;  // ms since the raise, text
    bool plenumFramedWhileOnItsWay = false;
    bool tapped = false;
    int afterTap = 0;
    bool echoed = false;
    int afterEcho = 0;
    ShellTest* test = nullptr;
};
StripWatch watch;

std::string stripText() {
    const Window strip = screenWindow(Screen::pendingStrip);
    if (!isWindowVisible(strip)) return "";
    std::string text;
    for (const DrawOp& op : lastPaint(strip))
        if (op.kind == DrawOp::Kind::text) text += (text.empty() ? "" : " / ") + op.text;
    return text;
}

void sample(StripWatch& w) {
    const std::string text = stripText();
    if (w.seen.empty() || w.seen.back().second != text)
        w.seen.push_back({changeClockMs() - w.raisedAt, text});
}

TEST_F(PendingStripTest, TheOldestChangeIsNamedThenRedAndOneTouchWithdrawsIt) {
    theDryer().linkAliveSeconds = 600;
    frame({{field::fanHeaterCountCode, 2},
           {field::loadDelay, 2 * 60},
           {field::plenumSetpoint.plenum(1), 170}});
    watch = StripWatch{};
    watch.raisedAt = changeClockMs();
    accept(RequestKind::loadDelay, 5, 0);
    accept(RequestKind::plenumSetpoint1, 200, 0);

    const int id = startTimer(
        50,
        [](void*) {
            StripWatch& w = watch;
            DryerState& s = theDryer();
            if (++w.checks > 200) postQuit(1);  // 10 s
            sample(w);
            if (changeOnItsWay(s, RequestKind::plenumSetpoint1))
                w.plenumFramedWhileOnItsWay =
                    w.plenumFramedWhileOnItsWay || framed(screenWindow(Screen::customView));
            const std::string text = stripText();
            if (!w.tapped && text.starts_with("NOT CONFIRMED BY THE DRYER: LOAD")) {
                w.tapped = true;
                const Rect r = kPendingStripRect;
                tapAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            } else if (w.tapped && !w.echoed && ++w.afterTap == 10) {
                // The dryer takes the plenum setpoint at last.
                uint8_t f[kStatusFrameBytes];
                std::copy(std::begin(s.status), std::end(s.status), f);
                writeField(f, field::plenumSetpoint.plenum(1), 200);
                std::copy(f, f + kStatusBytes, s.rxFrame);
                decodeStatusFrame(s, displayDecoderHooks());
                decodeStatusFrame(s, displayDecoderHooks());  // cleared one frame after its echo
                w.echoed = true;
            } else if (w.echoed && ++w.afterEcho == 5) {
                postQuit(0);
            }
        },
        nullptr);
    EXPECT_EQ(runMessageLoop(), 0) << "the strip never turned red";
    stopTimer(id);

    // Hidden until the first threshold, named while waiting, red after the second; after
    // the touch the next change is named, and nothing once the dryer took it.
    ASSERT_GE(watch.seen.size(), 5u);
    EXPECT_EQ(watch.seen[0].second, "");
    EXPECT_EQ(watch.seen[1].second,
              "Waiting for the dryer: LOAD STARTUP DELAY 5:00 / 1 more change on the way");
    EXPECT_GE(watch.seen[1].first, 300);
    EXPECT_LT(watch.seen[1].first, 900);
    EXPECT_EQ(watch.seen[2].second,
              "NOT CONFIRMED BY THE DRYER: LOAD STARTUP DELAY 5:00 / Touch to withdraw it; 1 more "
              "change on the way");
    EXPECT_GE(watch.seen[2].first, 900);
    EXPECT_EQ(watch.seen[3].second,
              "NOT CONFIRMED BY THE DRYER: PLENUM 1 200\xC2\xB0"
              "F / Touch to withdraw it; the dryer keeps its value");
    EXPECT_EQ(watch.seen.back().second, "");

    // Withdrawn: no longer sent, the request back at the dryer's value; the other confirmed.
    const DryerState& s = theDryer();
    EXPECT_FALSE(isPending(s, RequestKind::loadDelay));
    EXPECT_EQ(s.request[field::loadDelay.offset], 2);
    EXPECT_FALSE(isPending(s, RequestKind::plenumSetpoint1));
    EXPECT_TRUE(watch.plenumFramedWhileOnItsWay);
    EXPECT_FALSE(framed(screenWindow(Screen::customView)));
}

// Values go grey at the tick that finds the link lost, with the time of the last good frame
// in the status bar, and come back at the first good frame.
TEST_F(PendingStripTest, LiveValuesGoGreyWhileTheLinkIsLost) {
    setClockSource([] { return LocalTime{2026, 10, 14, 10, 42, 7}; });
    frame({{field::plenumTemp.plenum(1), 180}});
    DryerState& s = theDryer();
    s.goodFrames = 1;
    s.linkAliveSeconds = 1;
    static std::vector<std::string> bar;
    bar.clear();
    const int id = startTimer(
        50,
        [](void*) {
            static int checks = 0;
            // The status bar's texts and the plenum panel's first, "grey " before a grey one.
            std::string now;
            for (Screen screen : {Screen::rightStatusBar, Screen::customView})
                for (const DrawOp& op : lastPaint(screenWindow(screen)))
                    if (op.kind == DrawOp::Kind::text && !op.text.empty()) {
                        now += (op.colour == kStaleText ? "grey " : "") + op.text + "; ";
                        if (screen == Screen::customView) break;
                    }
            if (bar.empty() || bar.back() != now) bar.push_back(now);
            DryerState& d = theDryer();
            if (linkStaleness.stale && d.goodFrames == 1 && ++checks > 5) {
                d.goodFrames = 2;  // the link's next good frame
                d.linkAliveSeconds = 10;
            }
            if (d.goodFrames == 2 && !linkStaleness.stale) postQuit(0);
            if (checks > 100) postQuit(1);
        },
        nullptr);
    EXPECT_EQ(runMessageLoop(), 0);
    stopTimer(id);
    ASSERT_GE(bar.size(), 3u);
    EXPECT_EQ(bar[0].find("grey"), std::string::npos) << bar[0];
    bool sawStale = false;
    for (const std::string& b : bar)
        sawStale = sawStale || b.starts_with("grey LINK LOST - LAST SEEN 10:42:07; grey ");
    EXPECT_TRUE(sawStale) << ::testing::PrintToString(bar);
    EXPECT_EQ(bar.back().find("grey"), std::string::npos) << bar.back();
}

}  // namespace
