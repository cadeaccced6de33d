// The display's link against the real board simulator over a pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "platform/serial_link_port.h"
#include "tests/child_process.h"
#include "tests/pty_board.h"

namespace {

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
    EXPECT_EQ(state->status[3], 2);

    // Every corrupted frame was dropped: with the dryer held still, no accepted frame
    // changed a single status byte after the requests had settled.
    EXPECT_EQ(changedAfterSettling, 0);
    EXPECT_GT(link.counters.rejected.load(), 0u);
    EXPECT_GT(link.counters.accepted.load(), kCycles * 8u / 10);
    EXPECT_EQ(link.counters.accepted.load() + link.counters.rejected.load(), kCycles - 1u);
}

}  // namespace
