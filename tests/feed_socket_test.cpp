// The feed's local socket: where it may be made, who may connect, and that a consumer who
// does not read is dropped once its buffer is full, while the others get every line.
#include "platform/system/feed_socket.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/local_socket.h"

namespace {

namespace fs = std::filesystem;

// Lines the feed reports through the callback it is given are kept here; the mutex guards them
// because the tests read them while the feed may still be adding.
std::mutex saidMutex;
std::vector<std::string> said;

void keepLine(const std::string& line) {
    std::lock_guard lock(saidMutex);
    said.push_back(line);
}

// Returns a copy taken under the lock, so a caller can inspect the lines without holding the
// mutex.
std::vector<std::string> saidLines() {
    std::lock_guard lock(saidMutex);
    return said;
}

class FeedSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps concurrent runs apart, and remove_all first clears what
        // an earlier run with the same id left behind.
        dir = fs::temp_directory_path() / ("feed-socket-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the parent is made here, private to the owner; `folder` itself is left for each
        // test, or for open, to create.
        fs::permissions(dir, fs::perms::owner_all);
        folder = dir / "feed";
        path = (folder / "feed.socket").string();
        std::lock_guard lock(saidMutex);
        // Cleared for each test, so a test sees only the lines its own feed reported.
        said.clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir, folder;
    std::string path;
};

// Everything that arrives within `seconds`, or until the other end closes.
struct Received {
    std::string bytes;
    bool closed = false;
};
// Polls in 50 ms slices until the deadline passes or at least `enough` bytes have come; one read
// may bring more than `enough`. A read of 0 or an error counts as closed, and a poll timeout or
// failure just loops again.
Received readFor(int fd, double seconds, size_t enough = SIZE_MAX) {
    Received r;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (r.bytes.size() < enough && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            r.closed = true;
            break;
        }
        r.bytes.append(buffer, static_cast<size_t>(n));
    }
    return r;
}

// lstat reports a link itself rather than its target; if lstat fails, `st` stays zero and the mode
// reads as 0, so the checks fail.
mode_t modeOf(const std::string& p) {
    struct stat st {};
    lstat(p.c_str(), &st);
    return st.st_mode;
}

TEST_F(FeedSocketTest, MadeInAClosedFolderWithMode0660AndServesTheSnapshot) {
    FeedSocket feed(keepLine);
    std::string error;
    ASSERT_TRUE(feed.open(path, error)) << error;
    // Masking with 07777 drops the file type bits and keeps only the permission bits.
    EXPECT_EQ(modeOf(folder.string()) & 07777, 0750u);
    EXPECT_TRUE(S_ISSOCK(modeOf(path)));
    EXPECT_EQ(modeOf(path) & 07777, 0660u);

    // Both are sent before anyone connects, so the first consumer gets only the latest snapshot, 8
    // bytes, and never this event.
    feed.sendSnapshot("{\"n\":1}\n");
    feed.sendEvent("{\"e\":1}\n");
    const int first = connectTo(path);
    ASSERT_GE(first, 0);
    // What a consumer writes changes nothing.
    ASSERT_EQ(write(first, "stop\n", 5), 5);
    EXPECT_EQ(readFor(first, 0.5, 8).bytes, "{\"n\":1}\n");
    feed.sendEvent("{\"e\":2}\n");
    feed.sendSnapshot("{\"n\":2}\n");
    // Once connected, events and snapshots arrive in the order sent: 8 + 8 = 16 bytes.
    EXPECT_EQ(readFor(first, 2, 16).bytes, "{\"e\":2}\n{\"n\":2}\n");
    const int second = connectTo(path);
    // A later consumer starts with the newest snapshot alone, not the lines sent before it joined.
    EXPECT_EQ(readFor(second, 2, 8).bytes, "{\"n\":2}\n");
    close(first);
    close(second);
    feed.close();
    // Closing the feed removes the socket file it made.
    EXPECT_FALSE(fs::exists(path));
    // Nothing reported: the "stop" the consumer wrote raised no line.
    EXPECT_TRUE(saidLines().empty());
}

TEST_F(FeedSocketTest, RefusesPlacesThatAreNotItsOwn) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& folder, const std::string& path);
        const char* said;  // a part of the one line
    };
    // Each case prepares one place that open must refuse, with an error that contains `said` and
    // fits on one line.
    const Case cases[] = {
        {"a folder others may enter",
         [](const fs::path& folder, const std::string&) {
             fs::create_directories(folder);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec);
         },
         "must be a folder of this user that others cannot enter"},
        {"a folder its group may write",
         [](const fs::path& folder, const std::string&) {
             fs::create_directories(folder);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
         },
         "its group cannot write"},
        {"a link in place of the folder",
         [](const fs::path& folder, const std::string&) {
             fs::create_directories(folder.string() + "-real");
             fs::permissions(folder.string() + "-real", fs::perms::owner_all);
             // The link points at a folder that would pass on its own, so the refusal comes from
             // finding a link where the folder should be.
             fs::create_directory_symlink(folder.string() + "-real", folder);
         },
         "must be a folder of this user"},
        {"a regular file at the path",
         [](const fs::path& folder, const std::string& path) {
             fs::create_directories(folder);
             fs::permissions(folder, fs::perms::owner_all);
             std::ofstream(path) << "keep me";
         },
         "exists and is not a socket; it is left alone"},
    };
    for (const Case& c : cases) {
        // Both paths are cleared before each case, because the link case leaves a "-real" folder
        // and the other cases leave `folder`.
        fs::remove_all(folder);
        fs::remove_all(folder.string() + "-real");
        c.prepare(folder, path);
        FeedSocket feed(keepLine);
        std::string error;
        EXPECT_FALSE(feed.open(path, error)) << c.what;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
    // The last case leaves its regular file behind; it must still hold its text after the refused
    // open.
    std::ifstream kept(path);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
}

TEST_F(FeedSocketTest, ReplacesAStaleSocketButNotALiveOne) {
    {
        FeedSocket live(keepLine);
        std::string error;
        ASSERT_TRUE(live.open(path, error)) << error;
        FeedSocket second(keepLine);
        // While the first feed listens, a second open on the same path fails and the existing
        // socket stays in place.
        EXPECT_FALSE(second.open(path, error));
        EXPECT_NE(error.find("another program serves the feed socket"), std::string::npos) << error;
        EXPECT_TRUE(S_ISSOCK(modeOf(path)));
    }
    // A socket left behind, nobody listening: as a killed display leaves it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `address` is zero-initialised, so copying at most size-1 bytes keeps the path terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket file, and closing without listen leaves a file that no one
    // serves.
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);
    FeedSocket feed(keepLine);
    std::string error;
    ASSERT_TRUE(feed.open(path, error)) << error;
    feed.sendSnapshot("x\n");
    const int fd = connectTo(path);
    // The feed that replaced the stale file serves on the same path.
    EXPECT_EQ(readFor(fd, 2, 2).bytes, "x\n");
    close(fd);
}

TEST_F(FeedSocketTest, AConsumerThatDoesNotReadIsDroppedWhenItsBufferIsFull) {
    FeedSocketLimits limits;
    // Small limits make the sleeper overflow after a few hundred bytes of 100-byte lines, well
    // inside the 2000-line cap of the loop below.
    limits.bufferBytes = 8192;
    limits.kernelBytes = 4096;
    FeedSocket feed(keepLine, limits);
    std::string error;
    ASSERT_TRUE(feed.open(path, error)) << error;
    const int reader = connectTo(path);
    const int sleeper = connectTo(path);
    ASSERT_GE(reader, 0);
    ASSERT_GE(sleeper, 0);
    // Lines go to the consumers the feed has taken in.
    for (int i = 0; i < 100 && feed.consumerCount() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Both must be taken in before the first line, or the sleeper would miss lines and not fill
    // its buffer.
    ASSERT_EQ(feed.consumerCount(), 2u);
    const std::string line = std::string(99, 'x') + "\n";
    std::string got;
    int sent = 0;
    // Line by line, each read by the reader before the next: the feed thread has handled
    // it, so the drop is seen at the line that caused it.
    while (saidLines().empty() && sent < 2000) {
        feed.sendEvent(line);
        ++sent;
        got += readFor(reader, 2, line.size()).bytes;
    }
    // Picks up any bytes still on the way after the loop ends.
    got += readFor(reader, 0.2).bytes;
    // Every line sent must reach the reader; for example, 120 lines sent means 12000 bytes.
    EXPECT_EQ(got.size(), sent * line.size()) << "the reader missed lines";
    const std::vector<std::string> lines = saidLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("dropped: it did not read"), std::string::npos) << lines[0];
    // Dropped at the line that would have passed its buffer, not before.
    const size_t unread = std::stoul(lines[0].substr(lines[0].find("read ") + 5));
    EXPECT_GT(unread + line.size(), limits.bufferBytes);
    EXPECT_LE(unread, limits.bufferBytes);
    // The sleeper finds what the kernel held, then the end.
    const Received late = readFor(sleeper, 2);
    EXPECT_TRUE(late.closed);
    EXPECT_LT(late.bytes.size(), got.size());
    // What the sleeper got is a strict prefix of the reader's stream, followed by end of stream.
    EXPECT_EQ(late.bytes, got.substr(0, late.bytes.size()));
    // Only the reader is left.
    EXPECT_EQ(feed.consumerCount(), 1u);
    close(reader);
    close(sleeper);
}

// Connects as `uid`:`gid` with `groups`, keeping only the right to pass file permissions,
// so that the feed's own check decides. 1 when the snapshot came, 0 when closed at once.
int connectAs(const std::string& path, uid_t uid, gid_t gid, std::vector<gid_t> groups) {
    // The child exits with 3, 4 or 5 when its setup fails, kept apart from the 0 and 1 of a
    // finished attempt; the parent returns -1 when the child did not exit normally.
    const pid_t child = fork();
    if (child == 0) {
        // Keeps the permitted capabilities across the change away from root, so capset below can
        // still grant CAP_DAC_OVERRIDE. Groups and gid are set before the uid, while the process
        // is still root.
        prctl(PR_SET_KEEPCAPS, 1);
        if (setgroups(groups.size(), groups.data()) != 0 || setresgid(gid, gid, gid) != 0 ||
            setresuid(uid, uid, uid) != 0)
            _exit(3);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        // data[0] covers capabilities 0 to 31 and data[1] stays zero, so this is the only
        // capability left.
        data[0].effective = data[0].permitted = 1u << CAP_DAC_OVERRIDE;
        if (syscall(SYS_capset, &header, data) != 0) _exit(4);
        const int fd = connectTo(path);
        if (fd < 0) _exit(5);
        char byte;
        // One byte means the waiting snapshot arrived; end of stream or an error gives 0.
        _exit(read(fd, &byte, 1) == 1 ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FeedSocketTest, OnlyThisUserAndTheFeedGroupAreServed) {
    if (geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
    constexpr uid_t kOther = 65534;
    constexpr gid_t kFeedGroup = 4242, kOtherGroup = 65534;
    fs::create_directories(folder);
    // The folder is made in advance, owned by root with the feed group and mode 0750; open accepts
    // it and the socket takes that group.
    ASSERT_EQ(chown(folder.c_str(), 0, kFeedGroup), 0);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    FeedSocket feed(keepLine);
    std::string error;
    ASSERT_TRUE(feed.open(path, error)) << error;
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kFeedGroup) << "the socket belongs to the feed group";
    // A snapshot is waiting, so each consumer that is served reads a byte at once.
    feed.sendSnapshot("{}\n");
    EXPECT_EQ(connectAs(path, 0, kOtherGroup, {}), 1) << "this user";
    EXPECT_EQ(connectAs(path, kOther, kFeedGroup, {}), 1) << "the feed group";
    EXPECT_EQ(connectAs(path, kOther, kOtherGroup, {kOtherGroup, kFeedGroup}), 1)
        << "the feed group as a supplementary group";
    EXPECT_EQ(connectAs(path, kOther, kOtherGroup, {kOtherGroup}), 0) << "anyone else";
    const std::vector<std::string> lines = saidLines();
    // Of the four connections, only the refused one is reported.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("neither this user nor the feed group"), std::string::npos);
}

}  // namespace
