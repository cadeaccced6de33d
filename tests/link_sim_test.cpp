// The display's link against the real board simulator over a pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "platform/serial/serial_link_port.h"
#include "tests/child_process.h"
#include "tests/pty_board.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(LinkWithSimulator, RequestsAreEchoedAndCorruptedFramesNeverAccepted) {
    ChildProcess sim({DRYER_SIM_PATH, "--seed", "3"});
    const std::string devicePath = sim.firstLine();
    ASSERT_FALSE(devicePath.empty());
    sim.send("run off");  // values stay as set: a corrupted frame would show
    sim.send("corrupt 5");

    auto state = std::make_unique<DryerState>();
    SerialLinkDevice device{devicePath, {}, {}};
    LinkSession link(*state, DecoderHooks{}, serialLinkPort(device));
    ASSERT_TRUE(openLinkPort(link));

    const uint8_t plenum[] = {0xC8, 0x00};    // 200 F
    const uint8_t moisture[] = {0x00, 0x9B};  // 15.5 %
    const uint8_t fans = 2;
    raiseRequestWith(*state, RequestKind::plenumSetpoint1, plenum, 2);
    raiseRequestWith(*state, RequestKind::moistureSetpoint, moisture, 2);
    raiseRequestWith(*state, RequestKind::fanHeaterCountCode, &fans, 1);

    uint8_t settled[kStatusBytes] = {};
    bool haveSettled = false;
    int changedAfterSettling = 0;
    constexpr int kCycles = 300;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const uint8_t now[] = {static_cast<uint8_t>(cycle % 60), 12, 15, 12, 26};
        raiseRequestWith(*state, RequestKind::clock, now, 5);
        if (cycle > 0) waitReadable(device.port.fd, kStatusFrameBytes);
        runLinkCycle(link);
        if (cycle == 20) {
            for (int k = 0; k < kStatusBytes; ++k)
                settled[k] = state->status[k];
            haveSettled = true;
        } else if (haveSettled) {
            for (int k = 0; k < kStatusBytes; ++k)
                changedAfterSettling += settled[k] != state->status[k];
        }
    }
    EXPECT_FALSE(isPending(*state, RequestKind::plenumSetpoint1));
    EXPECT_FALSE(isPending(*state, RequestKind::moistureSetpoint));
    EXPECT_FALSE(isPending(*state, RequestKind::fanHeaterCountCode));
    EXPECT_EQ(le16(state->status, 69), 200);
    EXPECT_EQ(be16(state->status, 199), 155);
    EXPECT_EQ(state->status[field::fanHeaterCountCode.offset], 2);

    // Every corrupted frame was dropped: with the dryer held still, no accepted frame
    // changed a single status byte after the requests had settled.
    EXPECT_EQ(changedAfterSettling, 0);
    EXPECT_GT(link.counters.rejected.load(), 0u);
    EXPECT_GT(link.counters.accepted.load(), kCycles * 8u / 10);
    EXPECT_EQ(link.counters.accepted.load() + link.counters.rejected.load(), kCycles - 1u);
}

// The display's link on the simulator's line, one cycle at a time.
struct SimLine {
    ChildProcess sim{{DRYER_SIM_PATH, "--seed", "3"}};
    std::unique_ptr<DryerState> state = std::make_unique<DryerState>();
    std::unique_ptr<SerialLinkDevice> device;
    std::unique_ptr<LinkSession> link;
    int cycles = 0;

    bool open() {
        const std::string devicePath = sim.firstLine();
        if (devicePath.empty()) return false;
        device = std::make_unique<SerialLinkDevice>();
        device->device = devicePath;
        link = std::make_unique<LinkSession>(*state, DecoderHooks{}, serialLinkPort(*device));
        return openLinkPort(*link);
    }
    // Runs one cycle; returns how many items at (offset, count) the frame it sent carried.
    int cycle(int offset, int count) {
        if (cycles++ > 0) waitReadable(device->port.fd, kStatusFrameBytes);
        runLinkCycle(*link);
        const uint8_t* f = link->buffer.bytes;
        int found = 0;
        if (f[0] == 0x07 && f[1] == 0) return 0;  // idle frame
        for (int item = 0, pos = 2; item < f[1]; ++item, pos += 3 + f[pos + 2])
            found += ((f[pos] << 8) | f[pos + 1]) == offset && f[pos + 2] == count;
        return found;
    }
    // Runs cycles until the last frame received shows `bytes` at `offset` (commands typed
    // into the simulator take effect between frames).
    bool until(int offset, std::initializer_list<uint8_t> bytes) {
        for (int n = 0; n < 100; ++n) {
            cycle(-1, 0);
            int k = offset;
            bool all = true;
            for (uint8_t b : bytes)
                all &= state->rxFrame[k++] == b;
            if (all) return true;
        }
        return false;
    }
    // Opens the line with the dryer held still and its speed bytes (unloadSpeedSelect through
    // knobSpeed) (stored speeds, then the knob's) as given; returns once the display has them.
    bool openWithSpeeds(std::initializer_list<uint8_t> bytes) {
        if (!open()) return false;
        sim.send("run off");
        std::string set = "set 155";
        for (uint8_t b : bytes)
            set += " " + std::to_string(b);
        sim.send(set);
        return until(155, bytes);
    }
    // Runs cycles while `kind` is pending (at most 20); returns how often it was sent.
    int sendsUntilCleared(RequestKind kind) {
        const SetpointRequest& info = requestInfo(kind);
        int sent = 0;
        for (int n = 0; n < 20 && isPending(*state, kind); ++n)
            sent += cycle(info.offset, info.count);
        return sent;
    }
};

// The two requests that hand speeds to the control-panel knob take their data from other
// status bytes than the knob bytes they write: each goes out, the board reports the knob
// bytes it was sent, and the request clears; none outlives its way of setting speeds.
TEST(LinkWithSimulator, KnobHandoversAreSentEchoedAndCleared) {
    SimLine line;
    ASSERT_TRUE(line.openWithSpeeds({1, 80, 60, 40, 0, 10, 20, 30}));
    line.sim.send("set 230 7");
    ASSERT_TRUE(line.until(230, {7}));
    DryerState& s = *line.state;

    // Touch mode: the stored speeds and their selection go to the knob bytes.
    s.meterSpeedByTouch = 1;
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    const int touchSends = line.sendsUntilCleared(RequestKind::touchSpeedsToKnob);
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
    EXPECT_GE(touchSends, 1);
    EXPECT_LE(touchSends, 3);
    EXPECT_EQ(Bytes(s.rxFrame + 159, s.rxFrame + 163), (Bytes{1, 80, 60, 40}));

    // Knob mode: the 5-speed centre goes to the knob's MED speed while the knob is in use.
    s.meterSpeedByTouch = 0;
    line.sim.send("knob on 1");
    ASSERT_TRUE(line.until(159, {0x81}));
    raiseRequest(s, RequestKind::speedOffsetToKnob);
    const int offsetSends = line.sendsUntilCleared(RequestKind::speedOffsetToKnob);
    EXPECT_FALSE(isPending(s, RequestKind::speedOffsetToKnob));
    EXPECT_GE(offsetSends, 1);
    EXPECT_LE(offsetSends, 3);
    EXPECT_EQ(s.rxFrame[field::knobSpeed[1].offset], 7);
    EXPECT_EQ(s.request[field::knobSpeed[1].offset], 7)
        << "the display follows the knob speed it handed over";

    // A touch handover raised just before the knob takes over is never sent: the knob's
    // speeds stay as the knob set them.
    line.sim.send("knob turn 5");
    ASSERT_TRUE(line.until(161, {12}));
    s.meterSpeedByTouch = 1;
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    s.meterSpeedByTouch = 0;
    int touchAfterSwitch = 0;
    for (int n = 0; n < 5; ++n)
        touchAfterSwitch += line.cycle(159, 4);
    EXPECT_EQ(touchAfterSwitch, 0);
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
    EXPECT_EQ(s.rxFrame[field::knobSpeed[1].offset], 12);
}

// A speed accepted on the screen reaches the knob too: the handover raised with it first
// carries the old speeds and is sent again once the dryer stores the new one.
TEST(LinkWithSimulator, TouchHandoverCarriesTheSpeedAcceptedWithIt) {
    SimLine line;
    ASSERT_TRUE(line.openWithSpeeds({1, 80, 60, 40, 1, 80, 60, 40}));
    DryerState& s = *line.state;

    s.meterSpeedByTouch = 1;
    s.request[field::meterRollSpeed[1].offset] = 65;
    raiseRequest(s, RequestKind::meterRollSpeedMed);
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    line.sendsUntilCleared(RequestKind::touchSpeedsToKnob);
    EXPECT_FALSE(isPending(s, RequestKind::meterRollSpeedMed));
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
    EXPECT_EQ(Bytes(s.rxFrame + 156, s.rxFrame + 163), (Bytes{80, 65, 40, 1, 80, 65, 40}));
}

// A change the dryer does not confirm (its line has gone quiet) goes out in every frame
// until the operator withdraws it; from then on no frame carries it, and once the dryer
// answers again it still has its own value.
TEST(LinkWithSimulator, AWithdrawnChangeNoLongerReachesTheDryer) {
    SimLine line;
    ASSERT_TRUE(line.open());
    line.sim.send("run off");
    line.sim.send("set 31 2 0");
    ASSERT_TRUE(line.until(31, {2, 0}));
    DryerState& s = *line.state;
    const SetpointRequest& delay = requestInfo(RequestKind::loadDelay);

    line.sim.send("silent 60");
    bool quiet = false;
    for (int n = 0; n < 10 && !quiet; ++n) {
        const uint64_t before = line.link->counters.accepted;
        line.cycle(-1, 0);
        quiet = line.link->counters.accepted == before;
    }
    ASSERT_TRUE(quiet);

    startWorkingCopy(s, RequestKind::loadDelay);  // as the timer editor's ACCEPT
    s.request[delay.offset] = 5;
    ASSERT_TRUE(raiseIfChanged(s, RequestKind::loadDelay));
    int sent = 0;
    for (int n = 0; n < 3; ++n)
        sent += line.cycle(delay.offset, delay.count);
    EXPECT_EQ(sent, 3);

    withdrawRequest(s, RequestKind::loadDelay);
    sent = 0;
    for (int n = 0; n < 3; ++n)
        sent += line.cycle(delay.offset, delay.count);
    EXPECT_EQ(sent, 0);

    line.sim.send("silent 0");
    const uint64_t quietAccepted = line.link->counters.accepted;
    for (int n = 0; n < 10; ++n)
        sent += line.cycle(delay.offset, delay.count);
    EXPECT_EQ(sent, 0);
    EXPECT_GT(line.link->counters.accepted.load(), quietAccepted + 5);  // the dryer answers
    EXPECT_EQ(Bytes(s.rxFrame + delay.offset, s.rxFrame + delay.offset + 2), (Bytes{2, 0}));
}

}  // namespace
