// The display in the field: power cut at any moment, and the serial adapter pulled and
// plugged back. The display and the board simulator run as programs of their own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/stores/history_store.h"
#include "tests/child_process.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

fs::path freshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "disk");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    return dir;
}

std::vector<std::string> displayEnvironment(const fs::path& dir) {
    return {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + (dir / "runtime").string(),
            "ASAN_OPTIONS=detect_leaks=0"};
}

ChildProcess startDisplay(const fs::path& dir, const std::string& port) {
    return ChildProcess(
        {DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(), "--usb",
         (dir / "usb").string(), "--settings", (dir / "settings.ini").string(), "--instance",
         "field-" + std::to_string(getpid())},
        displayEnvironment(dir));
}

// Record sizes of the log folders on the panel's disk.
struct LogFolderRecord {
    const char* folder;
    uintmax_t recordBytes;
};
constexpr LogFolderRecord kLogFolders[] = {
    {"DataLog", 16}, {"GraphDataLog", 18}, {"ShortTermDataLog", 18}};

// Every log file holds whole records; returns the bytes logged.
uintmax_t expectWholeRecords(const fs::path& disk, int cut) {
    uintmax_t logged = 0;
    for (const auto& [folder, bytes] : kLogFolders) {
        if (!fs::is_directory(disk / folder)) continue;
        for (const auto& file : fs::directory_iterator(disk / folder)) {
            const uintmax_t size = fs::file_size(file.path());
            EXPECT_EQ(size % bytes, 0u) << file.path() << " after cut " << cut;
            logged += size;
        }
    }
    return logged;
}

// The history passes its check and every record reads whole; returns how many there are.
size_t expectSoundHistory(const fs::path& disk, int cut) {
    HistoryOpenResult opened;
    HistoryStore* store =
        openHistoryStore((disk / "ShutdownHistoryDB").string(), ".unsound", opened);
    EXPECT_TRUE(opened.outcome == HistoryOpenOutcome::opened ||
                opened.outcome == HistoryOpenOutcome::created)
        << "after cut " << cut << ": " << opened.setAsidePath;
    std::vector<StoredShutdown> records;
    EXPECT_TRUE(listShutdowns(store, HistoryOrder::dateTime, records)) << "after cut " << cut;
    for (const StoredShutdown& r : records) {
        EXPECT_FALSE(r.text.empty()) << "after cut " << cut;
        EXPECT_GT(r.fileTime, 0) << "after cut " << cut;
    }
    closeHistoryStore(store);
    return records.size();
}

// Power is cut (SIGKILL) at random moments while the dryer reports shutdowns coming and
// going and the logs are written; after every cut the history and the logs are sound.
// DRYER_POWER_CUTS sets how many cuts (default 5).
TEST(FieldFaults, PowerCutAtAnyMomentLeavesWholeRecords) {
    const fs::path dir = freshFolder("field-power");
    ChildProcess sim({DRYER_SIM_PATH, "--speed", "20"});
    const std::string port = sim.firstLine();
    ASSERT_FALSE(port.empty());
    // The dryer held unloading with data logging on, so that every log is written.
    sim.send("run off");
    sim.send("bit 289 0 1");
    sim.send("bit 172 0 1");

    const char* wanted = std::getenv("DRYER_POWER_CUTS");
    const int cuts = wanted ? std::max(1, std::atoi(wanted)) : 5;
    std::mt19937 random(15);
    std::uniform_int_distribution<int> lifeMs(1000, 25000);
    size_t records = 0;
    uintmax_t logged = 0;
    for (int cut = 1; cut <= cuts; ++cut) {
        ChildProcess display = startDisplay(dir, port);
        ASSERT_TRUE(display.started());
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(lifeMs(random));
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            // A shutdown every other second, cleared and the dryer restarted in between.
            if (i % 2 == 0) {
                sim.send("warn 2 " + std::to_string(1 + i % 9));
            } else {
                sim.send("clear-warning");
            }
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                1s, end - std::chrono::steady_clock::now()));
        }
        ASSERT_TRUE(display.running()) << "the display ended before cut " << cut;
        kill(display.pid(), SIGKILL);
        display.waitExit(10);
        records = expectSoundHistory(dir / "disk", cut);
        logged = expectWholeRecords(dir / "disk", cut);
    }
    EXPECT_GT(records, 0u) << "no shutdown was ever recorded";
    EXPECT_GT(logged, 0u) << "nothing was ever logged";
    std::printf("%d power cuts: %zu shutdowns recorded, %ju log bytes, all whole\n", cuts, records,
                logged);
    fs::remove_all(dir);
}

int openDescriptors(pid_t pid) {
    int n = 0;
    for ([[maybe_unused]] const auto& fd :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        ++n;
    return n;
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// A board that answers with the display's frames counted on its standard error.
struct Board {
    ChildProcess sim;
    std::string pty;
    explicit Board(const fs::path& link)
        : sim({DRYER_SIM_PATH, "--verbose", "--no-stdin"}, {}, true) {
        pty = sim.firstLine();
        fs::remove(link);
        if (!pty.empty()) fs::create_symlink(pty, link);
    }
    // True once a frame of the display has reached the board.
    bool heardFromDisplay(double seconds) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < end)
            if (!sim.nextLine(0.5).empty()) return true;
        return false;
    }
};

// The serial adapter is unplugged and plugged back (its device goes away and a new one
// appears at the same path): the display comes back to the board every time and keeps no
// descriptor of the old one. DRYER_REPLUGS sets how many times (default 5).
TEST(FieldFaults, SerialAdapterPluggedBackIsFoundAgainWithNoDescriptorKept) {
    const fs::path dir = freshFolder("field-replug");
    const fs::path link = dir / "ttyDRYER";
    auto board = std::make_unique<Board>(link);
    ASSERT_FALSE(board->pty.empty());
    ChildProcess display = startDisplay(dir, link.string());
    ASSERT_TRUE(board->heardFromDisplay(20));
    std::this_thread::sleep_for(2s);
    const int before = openDescriptors(display.pid());
    const long beforeKb = residentKb(display.pid());

    const char* wanted = std::getenv("DRYER_REPLUGS");
    const int replugs = wanted ? std::max(1, std::atoi(wanted)) : 5;
    for (int i = 1; i <= replugs; ++i) {
        board.reset();  // unplugged
        fs::remove(link);
        std::this_thread::sleep_for(500ms);
        board = std::make_unique<Board>(link);
        ASSERT_FALSE(board->pty.empty());
        EXPECT_TRUE(board->heardFromDisplay(30)) << "not found again after replug " << i;
        ASSERT_TRUE(display.running());
    }
    std::this_thread::sleep_for(2s);
    const int after = openDescriptors(display.pid());
    EXPECT_EQ(after, before);
    std::printf(
        "%d replugs: open descriptors %d before, %d after; resident memory %ld kB "
        "before, %ld kB after\n",
        replugs, before, after, beforeKb, residentKb(display.pid()));
    fs::remove_all(dir);
}

// A board that sends nothing but garbage for a while, then goes away; a sound board in its
// place is found again.
TEST(FieldFaults, ABoardSendingGarbageIsSurvivedAndASoundOneFoundAfterIt) {
    const fs::path dir = freshFolder("field-garbage");
    const fs::path link = dir / "ttyDRYER";
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fs::create_symlink(ttyname(slave), link);
    close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC);  // the display must not hold the board's end
    ChildProcess display = startDisplay(dir, link.string());
    std::mt19937 random(7);
    unsigned char noise[512];
    const auto end = std::chrono::steady_clock::now() + 8s;
    while (std::chrono::steady_clock::now() < end) {
        for (unsigned char& b : noise)
            b = static_cast<unsigned char>(random());
        [[maybe_unused]] const ssize_t n = write(master, noise, sizeof noise);
        char drained[512];
        while (read(master, drained, sizeof drained) > 0) {
        }
        std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(display.running());
    }
    close(master);  // the garbage board goes away
    fs::remove(link);
    Board board(link);
    ASSERT_FALSE(board.pty.empty());
    EXPECT_TRUE(board.heardFromDisplay(30));
    EXPECT_TRUE(display.running());
    fs::remove_all(dir);
}

}  // namespace
