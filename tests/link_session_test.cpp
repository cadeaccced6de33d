#include "link/link_session.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/frame_check.h"
#include "platform/serial/serial_link_port.h"
#include "tests/pty_board.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kIdle{0x07, 0x00, 0x00, 0x00, 0x00, 0x91, 0xC0};
const Bytes kReconnect{0x06, 0x00, 0x02, 0x10};

Bytes withCheck(Bytes covered) {
    const size_t n = covered.size();
    covered.resize(n + 2);
    appendFrameCheck(covered.data(), n);
    return covered;
}

Bytes statusFrame(uint8_t fanHeaterCode) {
    Bytes f(kStatusFrameBytes, 0);
    f[field::fanHeaterCountCode.offset] = fanHeaterCode;
    f[field::operationFlags.offset] = 0xA0;
    appendFrameCheck(f.data(), kStatusBytes);
    return f;
}

// The display side: a dryer state and a link session on the display end of a board's
// pseudo-terminal, cycles run by hand.
struct Display {
    explicit Display(const std::string& devicePath)
        : device{devicePath, {}, {}}, link(*state, DecoderHooks{}, serialLinkPort(device)) {}

    // Runs one cycle once `arriving` bytes have reached the display end.
    void cycle(int arriving = 0) {
        if (arriving > 0) {
            ASSERT_TRUE(waitReadable(device.port.fd, arriving));
        }
        runLinkCycle(link);
    }

    std::unique_ptr<DryerState> state = std::make_unique<DryerState>();
    SerialLinkDevice device;
    LinkSession link;
};

TEST(LinkSession, ShortOrPaddedBlocks) {
    PtyBoard board;
    Display d(board.devicePath);
    ASSERT_TRUE(openLinkPort(d.link));

    // 301 bytes: dropped, the state stays, the cycle still answers.
    Bytes good = statusFrame(2);
    board.send(Bytes(good.begin(), good.end() - 1));
    d.cycle(301);
    EXPECT_EQ(board.takeFrame(), kIdle);
    EXPECT_EQ(d.state->status[field::fanHeaterCountCode.offset], 0);
    EXPECT_EQ(d.state->linkAliveSeconds, 0u);
    EXPECT_EQ(d.link.counters.rejected.load(), 1u);

    // A correct frame followed by stray bytes: decoded, the rest discarded before the write.
    Bytes padded = good;
    padded.insert(padded.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    board.send(padded);
    d.cycle(static_cast<int>(padded.size()));
    EXPECT_EQ(board.takeFrame(), kIdle);
    EXPECT_EQ(d.state->status[field::fanHeaterCountCode.offset], 2);
    EXPECT_EQ(d.state->linkAliveSeconds, kLinkAliveSeconds);

    d.cycle();  // nothing new arrived: the stray bytes do not make a block of their own
    EXPECT_EQ(board.takeFrame(), kIdle);
    EXPECT_EQ(d.link.counters.rejected.load(), 1u);
    EXPECT_EQ(d.link.counters.accepted.load(), 1u);
}

TEST(LinkSession, ReconnectEveryTenCyclesAndRequestsWaitForTheHoldOff) {
    PtyBoard board;
    Display d(board.devicePath);
    ASSERT_TRUE(openLinkPort(d.link));

    std::vector<char> kinds;  // R reconnect, I idle, C command
    for (int cycle = 1; cycle <= 21; ++cycle) {
        d.state->reconnectRequest = 1;  // the warning window keeps asking while lost
        if (cycle == 3) {
            const uint8_t now[] = {30, 14, 5, 10, 26};
            raiseRequestWith(*d.state, RequestKind::clock, now, 5);
        }
        d.cycle();
        const Bytes f = board.takeFrame();
        kinds.push_back(f == kReconnect ? 'R' : f == kIdle ? 'I' : 'C');
        if (kinds.back() == 'C') {
            EXPECT_EQ(f, (Bytes{0x0C, 0x01, 0x00, 0x35, 0x05, 30, 14, 5, 10, 26, f[10], f[11]}));
            EXPECT_TRUE(frameCheckOk(f.data(), f.size() - 2));
        }
    }
    EXPECT_EQ(std::string(kinds.begin(), kinds.end()), "RIIIIIIIICRIIIIIIIIIR");
}

TEST(LinkSession, RecoveryDuringHoldOffDecodesAtOnce) {
    PtyBoard board;
    Display d(board.devicePath);
    ASSERT_TRUE(openLinkPort(d.link));
    d.state->reconnectRequest = 1;
    d.cycle();
    EXPECT_EQ(board.takeFrame(), kReconnect);

    const uint8_t three = 3;
    raiseRequestWith(*d.state, RequestKind::fanHeaterCountCode, &three, 1);
    board.send(statusFrame(2));
    d.cycle(kStatusFrameBytes);
    EXPECT_EQ(d.state->status[field::fanHeaterCountCode.offset], 2);
    EXPECT_EQ(d.state->linkAliveSeconds, kLinkAliveSeconds);
    EXPECT_EQ(board.takeFrame(), kIdle);  // still holding off
    for (int i = 0; i < 7; ++i) {
        d.cycle();
        EXPECT_EQ(board.takeFrame(), kIdle);
    }
    d.cycle();
    EXPECT_EQ(board.takeFrame(), withCheck({0x08, 0x01, 0x00, 0x03, 0x01, 0x03}));
}

TEST(LinkSession, MissingOrUnpluggedDeviceIsOpenedAgain) {
    const std::filesystem::path link =
        std::filesystem::temp_directory_path() / ("dryer-link-" + std::to_string(getpid()));
    std::filesystem::remove(link);
    Display d(link.string());
    EXPECT_FALSE(openLinkPort(d.link));  // nothing plugged in at start-up

    auto board = std::make_unique<PtyBoard>();
    std::filesystem::create_symlink(board->devicePath, link);
    for (unsigned i = 1; i < kReopenCycles; ++i) {
        d.cycle();
        EXPECT_FALSE(d.link.portOpen) << i;
    }
    d.cycle();
    EXPECT_TRUE(d.link.portOpen);
    EXPECT_EQ(board->takeFrame(), kIdle);

    board.reset();  // adapter unplugged
    d.cycle();
    EXPECT_FALSE(d.link.portOpen);

    board = std::make_unique<PtyBoard>();  // plugged in again
    std::filesystem::remove(link);
    std::filesystem::create_symlink(board->devicePath, link);
    for (unsigned i = 0; i < kReopenCycles; ++i)
        d.cycle();
    EXPECT_TRUE(d.link.portOpen);
    board->send(statusFrame(4));
    d.cycle(kStatusFrameBytes);
    EXPECT_EQ(d.state->status[field::fanHeaterCountCode.offset], 4);
    std::filesystem::remove(link);
}

TEST(LinkThread, EachSignalReleasesOneCycleAndStopJoins) {
    PtyBoard board;
    Display d(board.devicePath);
    ASSERT_TRUE(openDryerLink(d.link));
    for (int i = 0; i < 3; ++i) {
        signalPollEvent(d.link);
        EXPECT_EQ(board.takeFrame(), kIdle);
    }
    EXPECT_EQ(d.link.counters.cycles.load(), 3u);
    stopDryerLink(d.link);
    EXPECT_FALSE(d.link.thread.joinable());
}

// A line that takes no more output (output stopped on the display's end, as an adapter
// that never drains): the cycle's write waits, and stopping the link ends that wait.
TEST(LinkThread, StopEndsAWriteThatNeverCompletes) {
    PtyBoard board;
    Display d(board.devicePath);
    ASSERT_TRUE(openDryerLink(d.link));
    ASSERT_EQ(tcflow(d.device.port.fd, TCOOFF), 0);
    signalPollEvent(d.link);
    while (d.link.counters.cycles.load() == 0)
        std::this_thread::yield();
    stopDryerLink(d.link);
    EXPECT_FALSE(d.link.thread.joinable());
    EXPECT_EQ(d.link.counters.portFailures.load(), 1u);  // the write ended unfinished
    EXPECT_EQ(board.takeFrame(), Bytes{});
}

}  // namespace
