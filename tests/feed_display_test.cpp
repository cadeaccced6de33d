// The display program serving its feed while it polls the board simulator: 20 consumers,
// one of which never reads. The polls keep their pace, the 19 readers get every snapshot
// and both ends of a warning, and the one that does not read is not dropped while its
// buffer has room.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/child_process.h"
#include "tests/local_socket.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Consumer {
    int fd = -1;
    std::string pending;
    std::vector<std::string> snapshots;
    std::vector<std::string> events;
    std::vector<Clock::time_point> eventTimes;
    bool closed = false;
};

// The moisture out the simulator reports, changed by the test twice a second so that the
// feed has a new snapshot for every second.
struct MoistureDriver {
    ChildProcess& sim;
    int tenths = 150;
    Clock::time_point next = Clock::now();
    void step() {
        if (Clock::now() < next) return;
        next += std::chrono::milliseconds(500);
        sim.send("word 189 " + std::to_string(++tenths) + " be");
    }
};

// Reads every consumer but the first for `seconds`, sorting their lines.
void readConsumers(std::vector<Consumer>& consumers, double seconds, MoistureDriver& driver) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        driver.step();
        std::vector<pollfd> fds;
        for (size_t i = 1; i < consumers.size(); ++i)
            fds.push_back({consumers[i].fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), 50) <= 0) continue;
        for (size_t k = 0; k < fds.size(); ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
            Consumer& c = consumers[k + 1];
            char buffer[8192];
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            if (n <= 0) {
                c.closed = true;
                continue;
            }
            c.pending.append(buffer, static_cast<size_t>(n));
            for (size_t e; (e = c.pending.find('\n')) != std::string::npos;) {
                const std::string line = c.pending.substr(0, e);
                c.pending.erase(0, e + 1);
                if (line.rfind("{\"type\":\"snapshot\"", 0) == 0) {
                    c.snapshots.push_back(line);
                } else {
                    c.events.push_back(line);
                    c.eventTimes.push_back(Clock::now());
                }
            }
        }
    }
}

// Frames the simulator answered so far.
long polls(ChildProcess& sim) {
    sim.send("polls");
    const std::string line = sim.nextLine(5);
    return line.rfind("polls ", 0) == 0 ? std::stol(line.substr(6)) : -1;
}

// Frames answered a second over `seconds` while the consumers are read.
double pollRate(ChildProcess& sim, double seconds, std::vector<Consumer>& consumers,
                MoistureDriver& driver) {
    const long before = polls(sim);
    const auto start = Clock::now();
    readConsumers(consumers, seconds, driver);
    const long after = polls(sim);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return (after - before) / elapsed;
}

TEST(FeedDisplay, TwentyConsumersOneNeverReadingLeaveThePollsAndTheReadersAlone) {
    const fs::path dir = fs::temp_directory_path() / ("feed-display-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "disk");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    const std::string socketPath = (dir / "feed" / "feed.socket").string();

    ChildProcess sim({DRYER_SIM_PATH, "--seed", "5"});
    const std::string port = sim.firstLine();
    ASSERT_FALSE(port.empty());
    sim.send("run off");  // only the test changes the values
    MoistureDriver driver{sim};
    ChildProcess display(
        {DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(), "--usb",
         (dir / "usb").string(), "--settings", (dir / "settings.ini").string(), "--feed",
         socketPath, "--instance", "feed-display-test-" + std::to_string(getpid())},
        {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + (dir / "runtime").string()}, true);

    std::vector<Consumer> consumers(20);
    for (int i = 0; i < 200 && !fs::exists(socketPath); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(socketPath)) << "no feed socket";
    // The link comes up and the display's first requests settle, which take extra frames.
    std::this_thread::sleep_for(std::chrono::seconds(6));

    // The pace of the polls without consumers, then with 20.
    std::vector<Consumer> none;
    const double alone = pollRate(sim, 4, none, driver);
    constexpr double kPace = 1000.0 / 350;  // one poll each 350 ms
    EXPECT_GT(alone, 0.85 * kPace);
    for (Consumer& c : consumers) {
        c.fd = connectTo(socketPath);
        ASSERT_GE(c.fd, 0);
    }
    const double served = pollRate(sim, 5, consumers, driver);
    sim.send("warn 14 5");
    const auto warned = Clock::now();
    readConsumers(consumers, 3, driver);
    sim.send("clear-warning");
    const auto cleared = Clock::now();
    readConsumers(consumers, 2, driver);
    const double servedAfter = pollRate(sim, 5, consumers, driver);
    std::printf("polls a second: %.2f alone, %.2f and %.2f with 20 consumers\n", alone, served,
                servedAfter);
    // The display's own requests add a frame now and then, so the pace alone varies a
    // little from window to window; the consumers must not slow it.
    for (const double rate : {served, servedAfter})
        EXPECT_GT(rate, 0.9 * std::min(alone, kPace)) << "polls a second alone " << alone;

    // Every reader has every snapshot since the first that all of them got (they connected
    // a moment apart), one a second at most, and both ends of the warning, each at once.
    size_t longest = 1;
    for (size_t i = 2; i < consumers.size(); ++i)
        if (consumers[i].snapshots.size() > consumers[longest].snapshots.size()) longest = i;
    const std::vector<std::string>& all = consumers[longest].snapshots;
    // About one a second over the 15 s, as the moisture changed twice a second.
    EXPECT_GE(all.size(), 12u);
    EXPECT_LE(all.size(), 17u) << "more than one snapshot a second";
    for (size_t i = 1; i < consumers.size(); ++i) {
        const Consumer& c = consumers[i];
        EXPECT_FALSE(c.closed) << "reader " << i;
        ASSERT_GE(c.snapshots.size() + 1, all.size()) << "reader " << i;
        EXPECT_TRUE(std::equal(c.snapshots.begin(), c.snapshots.end(),
                               all.end() - static_cast<long>(c.snapshots.size())))
            << "reader " << i;
        ASSERT_EQ(c.events.size(), 2u) << "reader " << i;
        EXPECT_NE(c.events[0].find(R"("state":"start","code":"0E05","text":"0E05 - )"),
                  std::string::npos)
            << c.events[0];
        EXPECT_NE(c.events[1].find(R"("state":"clear","code":"0E05")"), std::string::npos)
            << c.events[1];
        EXPECT_LT(c.eventTimes[0] - warned, std::chrono::milliseconds(1500));
        EXPECT_LT(c.eventTimes[1] - cleared, std::chrono::milliseconds(1500));
    }
    bool warningShown = false;
    for (const std::string& s : all) {
        EXPECT_NE(s.find(R"("link":"up")"), std::string::npos) << s;
        warningShown |= s.find(R"("warning":{"code":"0E05")") != std::string::npos;
    }
    EXPECT_TRUE(warningShown);

    // The one that never read is still served: its lines wait for it, the oldest first.
    pollfd sleeper{consumers[0].fd, POLLIN, 0};
    ASSERT_EQ(poll(&sleeper, 1, 0), 1);
    char first[32] = {};
    ASSERT_GT(read(consumers[0].fd, first, sizeof first - 1), 0);
    EXPECT_EQ(std::string(first).rfind("{\"type\":\"snapshot\"", 0), 0u) << first;

    for (Consumer& c : consumers)
        close(c.fd);
    kill(display.pid(), SIGTERM);
    EXPECT_EQ(display.waitExit(20), 0);
    for (std::string line = display.nextLine(1); !line.empty(); line = display.nextLine(1))
        EXPECT_EQ(line.find("feed:"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(socketPath)) << "the socket goes with the display";
    fs::remove_all(dir);
}

}  // namespace
