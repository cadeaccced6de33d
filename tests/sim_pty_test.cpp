// dryer-sim as a display meets it: the program prints its pseudo-terminal, the display opens
// it, writes a command frame and reads back a status frame with the value echoed. All waits
// are bounded polls.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "link/frame_check.h"
#include "platform/serial/serial_port.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program with pipes on its standard input and output.
struct SimProcess {
    pid_t pid = -1;
    int toStdin = -1, fromStdout = -1;

    bool start(std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), DRYER_SIM_PATH);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid, DRYER_SIM_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toStdin = in[1];
        fromStdout = out[0];
        return rc == 0;
    }

    // The first line of standard output, waiting at most `seconds`.
    std::string firstLine(int seconds) {
        std::string line;
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        char c;
        while (Clock::now() < deadline) {
            pollfd p{fromStdout, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            if (read(fromStdout, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return line;
    }

    // Asks the program to quit; true when it ended with status 0 within `seconds`.
    bool quit(int seconds) {
        const char command[] = "quit\n";
        if (write(toStdin, command, sizeof command - 1) < 0) return false;
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (Clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            poll(nullptr, 0, 20);
        }
        return false;
    }

    ~SimProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (toStdin >= 0) close(toStdin);
        if (fromStdout >= 0) close(fromStdout);
    }
};

// Reads until `count` bytes arrived or `seconds` passed.
std::vector<uint8_t> readFrame(SerialPort& port, size_t count, int seconds) {
    std::vector<uint8_t> got;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (got.size() < count && Clock::now() < deadline) {
        pollfd p{port.fd, POLLIN, 0};
        poll(&p, 1, 20);
        uint8_t buffer[512];
        const int n = serialRead(port, buffer, static_cast<int>(count - got.size()));
        if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

TEST(SimProgram, AnswersACommandFrameOverAPseudoTerminal) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--seed", "5"}));
    const std::string device = sim.firstLine(10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << "first line: " << device;

    SerialPort display;
    ASSERT_TRUE(serialOpen(display, device));
    // One item: unload bushels percent (163) = 77.
    uint8_t command[8] = {0x08, 0x01, 0x00, 0xA3, 0x01, 77};
    appendFrameCheck(command, 6);
    ASSERT_EQ(serialWrite(display, command, 8), 8);

    const std::vector<uint8_t> status = readFrame(display, 302, 5);
    ASSERT_EQ(status.size(), 302u);
    EXPECT_TRUE(frameCheckOk(status.data(), 300));
    EXPECT_EQ(status[163], 77);

    serialClose(display);
    EXPECT_TRUE(sim.quit(5));
}

}  // namespace
