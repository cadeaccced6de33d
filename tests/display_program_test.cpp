// The display program as the operator runs it: against the board simulator, headless,
// writing its panel to a PNG; a second copy hands over to the first, says so and ends;
// paths it cannot use are said on stderr while it runs on; the panel is never served to
// the network; a stop ends it with 0 even while a box of its start-up waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/child_process.h"

namespace {

namespace fs = std::filesystem;

// The next line of the display's own on stderr (Qt's warnings are passed over).
std::string saidLine(ChildProcess& p, double seconds) {
    for (;;) {
        const std::string line = p.nextLine(seconds);
        if (line.empty() || line.rfind("dryer-display: ", 0) == 0) return line;
    }
}

// A private runtime folder for the claims of the displays of a test.
std::string runtimeFolder(const fs::path& dir) {
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    return "XDG_RUNTIME_DIR=" + (dir / "runtime").string();
}

bool waitForFile(const fs::path& p, double seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (fs::exists(p) && fs::file_size(p) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(DisplayProgram, RunsAgainstTheSimulatorAndASecondCopyEndsWithZero) {
    const fs::path dir =
        fs::temp_directory_path() / ("display-program-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "disk");
    const std::string instance = "dryer-display-test-" + std::to_string(getpid());

    ChildProcess sim({DRYER_SIM_PATH});
    const std::string port = sim.firstLine();
    ASSERT_FALSE(port.empty());

    const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", runtimeFolder(dir)};
    const fs::path shot = dir / "panel.png";
    ChildProcess first(
        {DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(), "--usb",
         (dir / "usb").string(), "--settings", (dir / "settings.ini").string(), "--screenshot",
         shot.string(), "--instance", instance},
        env);
    ASSERT_TRUE(waitForFile(shot, 20)) << "no screenshot from the display";
    EXPECT_TRUE(first.running());

    ChildProcess second({DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(),
                         "--usb", (dir / "usb").string(), "--instance", instance},
                        env, true);
    EXPECT_EQ(saidLine(second, 20),
              "dryer-display: another copy runs and was asked to come forward");
    EXPECT_EQ(second.waitExit(20), 0);
    EXPECT_TRUE(first.running());

    // Stopped as a service is stopped: it ends through its own shutdown, with 0.
    kill(first.pid(), SIGTERM);
    EXPECT_EQ(first.waitExit(20), 0);

    ChildProcess help({DRYER_DISPLAY_PATH, "--help"}, env);
    EXPECT_EQ(help.firstLine().rfind("Usage: dryer-display", 0), 0u);
    EXPECT_EQ(help.waitExit(10), 0);
    fs::remove_all(dir);
}

TEST(DisplayProgram, UsageAndRefusedStarts) {
    const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    ChildProcess help({DRYER_DISPLAY_PATH, "--help"}, env);
    std::string usage;
    for (std::string line = help.nextLine(10); !line.empty(); line = help.nextLine(10))
        usage += line + "\n";
    EXPECT_NE(usage.find("-platform NAME"), std::string::npos) << usage;
    EXPECT_EQ(usage.find("vnc"), std::string::npos) << usage;

    const std::string dir = "/nonexistent-" + std::to_string(getpid());
    const std::vector<std::string> paths{"--port", "/dev/null", "--disk", dir, "--usb", dir};
    auto with = [&paths](std::vector<std::string> more) {
        more.insert(more.begin() + 1, paths.begin(), paths.end());
        return more;
    };
    const struct {
        std::vector<std::string> args;
        int code;
        const char* said;  // the start of the first line on stderr
    } cases[] = {
        {{DRYER_DISPLAY_PATH, "--bogus"}, 2, "dryer-display: unknown option --bogus"},
        {{DRYER_DISPLAY_PATH, "--port", "/dev/null", "--usb", dir},
         2,
         "dryer-display: --disk DIR is required"},
        {{DRYER_DISPLAY_PATH, "--port", "/dev/null", "--disk", dir},
         2,
         "dryer-display: --usb DIR is required"},
        {with({DRYER_DISPLAY_PATH, "-platform", "vnc"}), 1,
         "dryer-display: start-up failed: the Qt platform \"vnc\" is refused"},
        {with({DRYER_DISPLAY_PATH, "-platform", ":vnc:port=5996"}), 1,
         "dryer-display: start-up failed: the Qt platform \"vnc\" is refused"},
        {with({DRYER_DISPLAY_PATH, "-platform", "offscreen", "-plugin", "tuiotouch"}), 1,
         "dryer-display: start-up failed: the Qt plugin \"tuiotouch\" is refused"},
    };
    for (const auto& c : cases) {
        ChildProcess p(c.args, env, true);
        EXPECT_EQ(saidLine(p, 10).rfind(c.said, 0), 0u) << c.args.back();
        EXPECT_EQ(p.waitExit(10), c.code) << c.args.back();
    }
    // A panel platform without its device (no framebuffer here) is said in one line, with
    // Qt's own reasons, and ends the program instead of aborting it.
    for (const char* platform : {"linuxfb:fb=/dev/no-such-fb", "linuxfb:fb=/dev/null"}) {
        ChildProcess p(with({DRYER_DISPLAY_PATH, "-platform", platform}), env, true);
        EXPECT_EQ(p.nextLine(20).rfind("dryer-display: start-up failed: the Qt platform", 0), 0u)
            << platform;
        EXPECT_EQ(p.waitExit(20), 1) << platform;
        EXPECT_EQ(p.nextLine(1), "") << platform;
    }
    // Qt's own variables name the platform and the plugins too.
    for (const std::vector<std::string>& variables :
         {std::vector<std::string>{"QT_QPA_PLATFORM=vnc"},
          std::vector<std::string>{"QT_QPA_PLATFORM=offscreen",
                                   "QT_QPA_GENERIC_PLUGINS=evdevtouch,tuiotouch"}}) {
        ChildProcess p(with({DRYER_DISPLAY_PATH}), variables, true);
        EXPECT_NE(saidLine(p, 10).find("\" is refused"), std::string::npos) << variables.back();
        EXPECT_EQ(p.waitExit(10), 1) << variables.back();
    }
}

// A FIFO given for the screenshot is refused in one line instead of stalling start-up, and
// a stop that comes while the damaged-history box of start-up waits for an answer ends the
// display with 0.
TEST(DisplayProgram, AFifoScreenshotIsRefusedAndAStopEndsItWhileABoxWaits) {
    const fs::path dir = fs::temp_directory_path() / ("display-stop-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "disk");
    std::ofstream(dir / "disk" / "ShutdownHistoryDB") << std::string(3000, '\x07');
    const fs::path fifo = dir / "panel.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess sim({DRYER_SIM_PATH});
    const std::string port = sim.firstLine();
    ASSERT_FALSE(port.empty());
    ChildProcess display({DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(),
                          "--usb", (dir / "usb").string(), "--screenshot", fifo.string(),
                          "--instance", "display-stop-" + std::to_string(getpid())},
                         {"QT_QPA_PLATFORM=offscreen", runtimeFolder(dir)}, true);
    EXPECT_EQ(saidLine(display, 20),
              "dryer-display: --screenshot " + fifo.string() + " is not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));

    // The damaged history is set aside and the operator is asked to take note; nobody does.
    bool setAside = false;
    for (int i = 0; i < 200 && !setAside; ++i) {
        for (const auto& e : fs::directory_iterator(dir / "disk"))
            setAside |= e.path().filename().string().rfind("ShutdownHistoryDB.damaged-", 0) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(setAside);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(display.running());
    kill(display.pid(), SIGTERM);
    EXPECT_EQ(display.waitExit(10), 0);
    fs::remove_all(dir);
}

TEST(DisplayProgram, PathsItCannotUseAreSaidAndItRunsOn) {
    const fs::path dir = fs::temp_directory_path() / ("display-paths-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "disk-file") << "x";
    ChildProcess sim({DRYER_SIM_PATH});
    const std::string simPort = sim.firstLine();
    ASSERT_FALSE(simPort.empty());
    const fs::path port = dir / "port";  // there only later
    ChildProcess display({DRYER_DISPLAY_PATH, "--port", port.string(), "--disk",
                          (dir / "disk-file").string(), "--usb", (dir / "no-stick").string(),
                          "--screenshot", (dir / "missing" / "panel.png").string(), "--instance",
                          "display-paths-" + std::to_string(getpid())},
                         {"QT_QPA_PLATFORM=offscreen", runtimeFolder(dir)}, true);
    std::vector<std::string> said;
    for (int i = 0; i < 3; ++i)
        said.push_back(saidLine(display, 20));
    std::sort(said.begin(), said.end());
    EXPECT_EQ(said[0].rfind(
                  "dryer-display: --disk " + (dir / "disk-file").string() + " is not a folder", 0),
              0u)
        << said[0];
    EXPECT_EQ(said[1].rfind("dryer-display: --screenshot " +
                                (dir / "missing" / "panel.png").string() + " cannot be written",
                            0),
              0u)
        << said[1];
    EXPECT_EQ(said[2].rfind("dryer-display: the link port " + port.string() +
                                " cannot be opened (No such file or directory)",
                            0),
              0u)
        << said[2];
    EXPECT_TRUE(display.running());

    fs::create_symlink(simPort, port);
    EXPECT_EQ(saidLine(display, 20),
              "dryer-display: the link port " + port.string() + " is now open");
    EXPECT_TRUE(display.running());
    fs::remove_all(dir);
}

// The gallery's first argument is a folder: an option in its place is refused with the usage
// line instead of becoming a folder named after it; after the folder only --high-contrast is
// taken.
TEST(GalleryProgram, AnOptionIsNotTakenForTheFolder) {
    const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    const std::string usage = "usage: dryer-gallery DIR [--high-contrast]";
    for (const char* option : {"--help", "-x"}) {
        ChildProcess p({DRYER_GALLERY_PATH, option}, env, true);
        EXPECT_EQ(p.firstLine(), usage) << option;
        EXPECT_EQ(p.waitExit(20), std::string(option) == "--help" ? 0 : 2) << option;
        EXPECT_FALSE(fs::exists(option)) << option;
    }
    const fs::path dir = fs::temp_directory_path() / ("gallery-" + std::to_string(getpid()));
    ChildProcess p({DRYER_GALLERY_PATH, dir.string(), "--high-contrastx"}, env, true);
    EXPECT_EQ(p.firstLine(), usage);
    EXPECT_EQ(p.waitExit(20), 2);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
