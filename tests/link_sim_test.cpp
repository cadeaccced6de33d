// The display's link against the real board simulator over a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "platform/serial_link_port.h"
#include "tests/pty_board.h"

extern char** environ;

namespace {

// dryer-sim as a child process: commands go to its standard input; the first line of its
// output names its pseudo-terminal.
class Simulator {
public:
    Simulator() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(DRYER_SIM_PATH), const_cast<char*>("--seed"),
                        const_cast<char*>("3"), nullptr};
        if (posix_spawn(&pid_, DRYER_SIM_PATH, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        commands_ = in[1];
        output_ = fdopen(out[0], "r");
        char line[256] = {};
        if (pid_ > 0 && output_ && std::fgets(line, sizeof line, output_)) {
            devicePath_ = line;
            while (!devicePath_.empty() &&
                   (devicePath_.back() == '\n' || devicePath_.back() == '\r'))
                devicePath_.pop_back();
        }
    }
    ~Simulator() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (commands_ >= 0) close(commands_);
        if (output_) std::fclose(output_);
    }
    const std::string& devicePath() const { return devicePath_; }
    void command(const std::string& line) {
        const std::string l = line + "\n";
        ASSERT_EQ(write(commands_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    FILE* output_ = nullptr;
    std::string devicePath_;
};

TEST(LinkWithSimulator, RequestsAreEchoedAndCorruptedFramesNeverAccepted) {
    Simulator sim;
    ASSERT_FALSE(sim.devicePath().empty());
    sim.command("run off");  // values stay as set: a corrupted frame would show
    sim.command("corrupt 5");

    auto state = std::make_unique<DryerState>();
    SerialLinkDevice device{sim.devicePath(), {}};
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
