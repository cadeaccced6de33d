// The scripts the package runs as root when it is set up: the help copy onto a panel disk
// that may hold anything, and the stick folder the service may write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Runs a packaging script with its arguments quoted; its exit status.
int runScript(const char* script, std::initializer_list<std::string> args) {
    std::string command = std::string("sh '") + PACKAGING_DIR + "/" + script + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    return WEXITSTATUS(std::system((command + " 2>/dev/null").c_str()));
}

class PackagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("packaging-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        writeText(dir / "help" / "WarningBitmaps" / "NID_01_WARNING_ID_01.txt", "help text");
        writeText(dir / "help" / "WarningBitmaps" / "IMG_0141.bmp", "picture");
        fs::create_directories(dir / "disk");
    }
    void TearDown() override { fs::remove_all(dir); }
    int copyHelp() { return runScript("copy-help", {(dir / "help").string(), disk().string()}); }
    fs::path disk() const { return dir / "disk"; }
    fs::path dir;
};

// Whatever already stands at a help name on the panel's disk, the setup succeeds, copies
// what has room, keeps what is there and writes nothing through a link.
TEST_F(PackagingTest, HelpCopySucceedsAndKeepsWhatTheDiskHolds) {
    const fs::path bitmaps = disk() / "WarningBitmaps";
    const fs::path text = bitmaps / "NID_01_WARNING_ID_01.txt";
    const fs::path picture = bitmaps / "IMG_0141.bmp";
    const struct {
        const char* name;
        void (*prepare)(const fs::path& disk, const fs::path& outside);
        bool textCopied, pictureCopied;
    } cases[] = {
        {"empty disk", [](const fs::path&, const fs::path&) {}, true, true},
        {"a dangling link at a help name",
         [](const fs::path& d, const fs::path&) {
             fs::create_directories(d / "WarningBitmaps");
             fs::create_symlink("/nonexistent/help.txt",
                                d / "WarningBitmaps" / "NID_01_WARNING_ID_01.txt");
         },
         false, true},
        {"an edited help text",
         [](const fs::path& d, const fs::path&) {
             writeText(d / "WarningBitmaps" / "NID_01_WARNING_ID_01.txt", "dealer's text");
         },
         false, true},
        {"WarningBitmaps is a file",
         [](const fs::path& d, const fs::path&) { writeText(d / "WarningBitmaps", "a file"); },
         false, false},
        {"WarningBitmaps is a link out of the disk",
         [](const fs::path& d, const fs::path& outside) {
             fs::create_directories(outside);
             fs::create_directory_symlink(outside, d / "WarningBitmaps");
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(disk());
        fs::remove_all(dir / "outside");
        fs::create_directories(disk());
        c.prepare(disk(), dir / "outside");
        const bool wasLink = fs::is_symlink(text);
        const std::string before = fs::is_regular_file(text) ? readText(text) : "";

        EXPECT_EQ(copyHelp(), 0);
        EXPECT_EQ(fs::is_regular_file(picture) && !fs::is_symlink(bitmaps), c.pictureCopied);
        if (c.textCopied) {
            EXPECT_EQ(readText(text), "help text");
        }
        if (wasLink) {
            EXPECT_TRUE(fs::is_symlink(text));
        }
        if (!before.empty()) {
            EXPECT_EQ(readText(text), before);
        }
        if (fs::exists(dir / "outside")) {
            EXPECT_TRUE(fs::is_empty(dir / "outside"));
        }
    }
}

// The service may write to the stick's folder of the settings and to no other; a value a
// unit cannot take opens nothing.
TEST_F(PackagingTest, StickAccessOpensOnlyTheStickFolderOfTheSettings) {
    const fs::path settings = dir / "default", dropin = dir / "unit.d" / "usb-stick.conf";
    const struct {
        const char* line;
        const char* opened;  // nullptr: no drop-in
    } cases[] = {
        {"DRYER_USB=/media/usb0", "/media/usb0"},   {"DRYER_USB=\"/srv/dryer stick\"", nullptr},
        {"DRYER_USB=\"/srv/stick\"", "/srv/stick"}, {"DRYER_USB=media/usb0", nullptr},
        {"DRYER_USB=/media/usb0 /etc", nullptr},    {"DRYER_USB=/media/%h", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeText(settings, std::string("DRYER_PORT=/dev/ttyS0\n# DRYER_USB=/mnt\n") + c.line +
                                "\nQT_QPA_PLATFORM=linuxfb\n");
        writeText(dropin, "[Service]\nReadWritePaths=-/mnt\n");  // an earlier setting's
        EXPECT_EQ(runScript("stick-access", {settings.string(), dropin.string()}), 0);
        if (!c.opened) {
            EXPECT_FALSE(fs::exists(dropin));
            continue;
        }
        const std::string text = readText(dropin);
        EXPECT_NE(text.find("[Service]\nReadWritePaths=-" + std::string(c.opened) + "\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("/mnt"), std::string::npos) << text;
    }
}

}  // namespace
