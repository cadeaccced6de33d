/*
 * Tests the system layer: the single-instance claim through a Unix socket in a private folder, the
 * raise request that a refused claim sends to the first copy, splitting of program arguments, the
 * folder opener's path checks, and the memory figures. Each SystemTest gets a fresh temporary
 * folder with runtime and tmp subfolders, named by XDG_RUNTIME_DIR and TMPDIR, and both are
 * removed afterwards. Tests that wait on sockets or started programs use waitUntil, which pumps
 * events of the single QCoreApplication that app() makes on first use.
 */
#include "platform/system/system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/stores/files.h"

namespace {

namespace fs = std::filesystem;

// argc and argv are static because QCoreApplication needs them to stay valid while it lives; the
// function-local static gives one application for the whole run.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "system_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// The process id keeps names apart between runs of the test program at the same time.
std::string uniqueName(const char* what) {
    return std::string("system_test-") + what + "-" + std::to_string(getpid());
}

// Lets the event loop and started programs work until `done` holds, within a bound.
template <typename Done>
bool waitUntil(Done done) {
    // At most 1000 rounds of up to 10 ms of events plus a 10 ms sleep; done is checked once more
    // after the loop, so a condition met in the last round still counts.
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
        // Called first so the application exists before any claim or started program needs the
        // event loop.
        app();
        std::string pattern = (fs::temp_directory_path() / "system_test.XXXXXX").string();
        // mkdtemp fills in XXXXXX inside the string's own buffer, so pattern then holds the path
        // of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Claims go to a private runtime folder of the test, and a fallback to its own
        // temporary folder.
        fs::create_directories(dir / "runtime");
        // owner_all is mode 0700, the mode these tests treat as private.
        fs::permissions(dir / "runtime", fs::perms::owner_all);
        fs::create_directories(dir / "tmp");
        setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("TMPDIR");
        fs::remove_all(dir);
    }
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
    // The refused claim contacts the first one's socket; the raise reaches onRaise only while
    // waitUntil pumps events, hence the wait for exactly one call.
    EXPECT_FALSE(claimSingleInstance(name));
    EXPECT_TRUE(waitUntil([] { return raiseRequests.load() == 1; }));
    EXPECT_TRUE(claimSingleInstance(uniqueName("other")));
    setRaiseRequestHandler(nullptr);
}

TEST_F(SystemTest, AClaimLeftByAKilledCopyDoesNotBlockTheNext) {
    const std::string name = uniqueName("stale");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child claims, reports over the pipe and then sits in pause until SIGKILL, so its socket
    // file stays behind as a killed copy would leave it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char claimed = claimSingleInstance(name) ? 'y' : 'n';
        if (write(ready[1], &claimed, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    char claimed = 0;
    // Blocks until the child has claimed, so the kill cannot come before the claim.
    ASSERT_EQ(read(ready[0], &claimed, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(claimed, 'y');

    // Nothing listens on the leftover socket, so the new claim succeeds; the refused claim after
    // it shows that the new socket answers.
    EXPECT_TRUE(claimSingleInstance(name));
    EXPECT_FALSE(claimSingleInstance(name));  // and the new claim answers
}

TEST_F(SystemTest, TheClaimLivesInAPrivateFolderOnly) {
    const std::string name = uniqueName("folder");
    // The fallback folder is per user id inside TMPDIR, which is dir/tmp.
    const fs::path fallback = dir / "tmp" / ("dryer-display-" + std::to_string(getuid()));
    const struct {
        const char* what;
        const char* runtime;    // XDG_RUNTIME_DIR, nullptr: unset
        fs::perms runtimeMode;  // of that folder
        int fallbackMode;       // of a fallback folder made beforehand, -1: none
        const char* socketIn;   // "runtime", "fallback" or "" (none private)
    } cases[] = {
        {"private runtime folder", "runtime", fs::perms::owner_all, -1, "runtime"},
        {"runtime folder others may enter", "runtime", fs::perms::all, -1, "fallback"},
        {"no runtime folder", nullptr, fs::perms::owner_all, -1, "fallback"},
        {"runtime folder missing", "missing", fs::perms::owner_all, -1, "fallback"},
        {"fallback others may enter", nullptr, fs::perms::owner_all, 0777, ""},
        {"fallback kept private", nullptr, fs::perms::owner_all, 0700, "fallback"},
    };
    for (const auto& c : cases) {
        fs::remove_all(fallback);
        if (c.fallbackMode >= 0) {
            fs::create_directory(fallback);
            fs::permissions(fallback, static_cast<fs::perms>(c.fallbackMode));
        }
        fs::permissions(dir / "runtime", c.runtimeMode);
        if (c.runtime)
            setenv("XDG_RUNTIME_DIR", (dir / c.runtime).c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        const std::string socket = singleInstanceSocket(name);
        const std::string in = c.socketIn;
        // The expected path is name plus ".socket" in the runtime folder or in the fallback, or
        // empty when no private folder exists; a runtime folder set to mode all, for example,
        // sends the socket to the fallback.
        const std::string expected =
            in.empty()
                ? ""
                : ((in == "runtime" ? dir / "runtime" : fallback) / (name + ".socket")).string();
        EXPECT_EQ(socket, expected) << c.what;
        if (in == "fallback") {
            // Whichever way the fallback came to exist, it must end up owner-only.
            EXPECT_EQ(fs::status(fallback).permissions() & fs::perms::all, fs::perms::owner_all)
                << c.what;
        }
    }
    // Leaves the runtime folder private but unnamed and the fallback open to all, so the claims
    // below find no private folder.
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    fs::permissions(fallback, fs::perms::all);
    unsetenv("XDG_RUNTIME_DIR");
    // Without a private folder the display runs, unfindable, and says so.
    ::testing::internal::CaptureStderr();
    // Both claims succeed because no socket can be made, and stderr must contain "no private
    // folder".
    EXPECT_TRUE(claimSingleInstance(name));
    EXPECT_TRUE(claimSingleInstance(name));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no private folder"),
              std::string::npos);
}

// A listening socket of another user at `path` (made by root, which then becomes nobody
// before it listens, so the socket's other end is that user).
pid_t foreignListener(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        // && stops at the first failure, so bind runs as root, the ids change only after a
        // successful bind, and any failure reports 'n'.
        const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                        setresgid(65534, 65534, 65534) == 0 &&
                        setresuid(65534, 65534, 65534) == 0 && listen(fd, 8) == 0;
        const char c = ok ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    char c = 0;
    // A failed fork gives child -1; listening is then false and -1 is returned without a kill.
    const bool listening = child > 0 && read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
    close(ready[1]);
    if (!listening && child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST_F(SystemTest, ASocketOfAnotherUserIsNotTrusted) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    const std::string name = uniqueName("squatted");
    // The other user's listener sits on the exact path that the claim would use.
    const pid_t squatter = foreignListener(singleInstanceSocket(name));
    ASSERT_GT(squatter, 0);
    raiseRequests = 0;
    setRaiseRequestHandler(onRaise);
    // A listener owned by another user is not taken for a running copy, so the claim succeeds; the
    // next claim then reaches the display's own socket and raises it.
    EXPECT_TRUE(claimSingleInstance(name)) << "deferred to a stranger";
    EXPECT_FALSE(claimSingleInstance(name));  // the display's own claim answers
    EXPECT_TRUE(waitUntil([] { return raiseRequests.load() >= 1; }));
    setRaiseRequestHandler(nullptr);
    kill(squatter, SIGKILL);
    waitpid(squatter, nullptr, 0);
}

TEST_F(SystemTest, ProgramArgumentsAreSplitWithoutAShell) {
    const std::string d = dir.string();
    // The quotes keep "a b" as one argument, while ; and $HOME stay literal parts of names; no
    // file "c" shows that ; ended nothing.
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
    // "\Hard Disk" maps to dir/disk and is matched case-insensitively, so "\hard disk\manuals"
    // becomes dir/disk/Manuals.
    setDiskRoots((dir / "disk").string(), (dir / "usb").string());
    // A stand-in opener that records what it was asked to open.
    const fs::path opener = dir / "bin" / "xdg-open";
    // The script writes its first argument to a .tmp file and renames it, so the test never reads
    // a half-written file.
    std::ofstream(opener) << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s' \"$1\" > '"
                          << (dir / "opened").string() << ".tmp' && mv '"
                          << (dir / "opened").string() << ".tmp' '" << (dir / "opened").string()
                          << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir / "bin").c_str(), 1);

    // Refused in order: a climb out of the root with .., a missing folder, a file, a name that
    // only begins with the root's name, and a host path.
    for (const char* refused : {"\\Hard Disk\\..\\bin", "\\Hard Disk\\NoSuchFolder",
                                "\\Hard Disk\\file.txt", "\\Hard Disk2", "/usr"}) {
        EXPECT_FALSE(openFolder(refused)) << refused;
    }
    EXPECT_TRUE(openFolder("\\hard disk\\manuals"));
    EXPECT_TRUE(waitUntil([&] { return fs::exists(dir / "opened"); }));
    EXPECT_EQ(readHost(dir / "opened"), (dir / "disk" / "Manuals").string());

    fs::remove(opener);
    // With the script removed, PATH holds no opener.
    EXPECT_FALSE(openFolder("\\hard disk\\manuals"));  // no opener to start
    setenv("PATH", savedPath.c_str(), 1);
    setDiskRoots("", "");
}

TEST(MemoryTest, TotalAndFreeMemoryAreReported) {
    const MemoryStatus m = memoryStatus();
    // Only plausibility is checked on the machine running the test: both figures positive, and
    // free not above total.
    EXPECT_GT(m.totalBytes, 0u);
    EXPECT_GT(m.freeBytes, 0u);
    EXPECT_LE(m.freeBytes, m.totalBytes);
}

}  // namespace
