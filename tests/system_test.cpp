#include "platform/system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "system_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

std::string uniqueName(const char* what) {
    return std::string("system_test-") + what + "-" + std::to_string(getpid());
}

// Lets the event loop and started programs work until `done` holds, within a bound.
template <typename Done>
bool waitUntil(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        usleep(10 * 1000);
    }
    return done();
}

std::string readHost(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        std::string pattern = (fs::temp_directory_path() / "system_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

std::atomic<int> raiseRequests{0};
void onRaise() {
    ++raiseRequests;
}

TEST_F(SystemTest, ASecondClaimIsRefusedAndRaisesTheFirstCopy) {
    const std::string name = uniqueName("claim");
    raiseRequests = 0;
    setRaiseRequestHandler(onRaise);
    ASSERT_TRUE(claimSingleInstance(name));
    EXPECT_FALSE(claimSingleInstance(name));
    EXPECT_TRUE(waitUntil([] { return raiseRequests.load() == 1; }));
    EXPECT_TRUE(claimSingleInstance(uniqueName("other")));
    setRaiseRequestHandler(nullptr);
}

TEST_F(SystemTest, AClaimLeftByAKilledCopyDoesNotBlockTheNext) {
    const std::string name = uniqueName("stale");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char claimed = claimSingleInstance(name) ? 'y' : 'n';
        if (write(ready[1], &claimed, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    char claimed = 0;
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(claimed, 'y');

    EXPECT_TRUE(claimSingleInstance(name));
    EXPECT_FALSE(claimSingleInstance(name));  // and the new claim answers
}

TEST_F(SystemTest, ProgramArgumentsAreSplitWithoutAShell) {
    const std::string d = dir.string();
    ASSERT_TRUE(startProgram("touch", "\"" + d + "/a b\" " + d + "/c;d " + d + "/$HOME"));
    for (const char* expected : {"a b", "c;d", "$HOME"}) {
        EXPECT_TRUE(waitUntil([&] { return fs::exists(dir / expected); })) << expected;
    }
    EXPECT_FALSE(fs::exists(dir / "c"));
    EXPECT_FALSE(startProgram((dir / "no-such-program").string(), ""));
}

TEST_F(SystemTest, OpenFolderHandsTheHostFolderToTheOpener) {
    fs::create_directories(dir / "disk" / "Manuals");
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "disk" / "file.txt") << "x";
    setDiskRoots((dir / "disk").string(), (dir / "usb").string());
    // A stand-in opener that records what it was asked to open.
    const fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s' \"$1\" > '"
                          << (dir / "opened").string() << ".tmp' && mv '"
                          << (dir / "opened").string() << ".tmp' '" << (dir / "opened").string()
                          << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir / "bin").c_str(), 1);

    for (const char* refused : {"\\Hard Disk\\..\\bin", "\\Hard Disk\\NoSuchFolder",
                                "\\Hard Disk\\file.txt", "\\Hard Disk2", "/usr"}) {
        EXPECT_FALSE(openFolder(refused)) << refused;
    }
    EXPECT_TRUE(openFolder("\\hard disk\\manuals"));
    EXPECT_TRUE(waitUntil([&] { return fs::exists(dir / "opened"); }));
    EXPECT_EQ(readHost(dir / "opened"), (dir / "disk" / "Manuals").string());

    fs::remove(opener);
    EXPECT_FALSE(openFolder("\\hard disk\\manuals"));  // no opener to start
    setenv("PATH", savedPath.c_str(), 1);
    setDiskRoots("", "");
}

TEST(MemoryTest, TotalAndFreeMemoryAreReported) {
    const MemoryStatus m = memoryStatus();
    EXPECT_GT(m.totalBytes, 0u);
    EXPECT_GT(m.freeBytes, 0u);
    EXPECT_LE(m.freeBytes, m.totalBytes);
}

}  // namespace
