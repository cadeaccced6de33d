// The display program as the operator runs it: against the board simulator, headless,
// writing its panel to a PNG; a second copy hands over to the first and ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/child_process.h"

namespace {

namespace fs = std::filesystem;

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

    const std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
    const fs::path shot = dir / "panel.png";
    ChildProcess first(
        {DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(), "--usb",
         (dir / "usb").string(), "--settings", (dir / "settings.ini").string(), "--screenshot",
         shot.string(), "--instance", instance},
        env);
    ASSERT_TRUE(waitForFile(shot, 20)) << "no screenshot from the display";
    EXPECT_TRUE(first.running());

    ChildProcess second({DRYER_DISPLAY_PATH, "--port", port, "--disk", (dir / "disk").string(),
                         "--instance", instance},
                        env);
    EXPECT_EQ(second.waitExit(20), 0);
    EXPECT_TRUE(first.running());

    ChildProcess help({DRYER_DISPLAY_PATH, "--help"}, env);
    EXPECT_EQ(help.firstLine().rfind("Usage: dryer-display", 0), 0u);
    EXPECT_EQ(help.waitExit(10), 0);
    ChildProcess bad({DRYER_DISPLAY_PATH, "--bogus"}, env);
    EXPECT_EQ(bad.waitExit(10), 2);
    fs::remove_all(dir);
}

}  // namespace
