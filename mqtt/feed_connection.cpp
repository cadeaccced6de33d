/*
 * Keeps a non-blocking Unix stream connection to the feed and splits its bytes into lines.
 * connectIfDue and untilNextTry share nextTry_ and backoff_: each failed connect pushes the next
 * try out by the current back-off, which then doubles up to the cap (200, 400, 800 ms and so on,
 * up to 10 s). A successful connect resets the back-off. readLines drains the socket until it
 * would block, carrying a partial line across calls in pending_; at the end of the feed it closes
 * the socket and schedules a retry.
 */
#include "mqtt/feed_connection.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// The most bytes one line may hold before the line is dropped.
constexpr size_t maxLine = 1 << 20;
constexpr std::chrono::milliseconds firstBackoff{200}, maxBackoff{10000};
}  // namespace

FeedConnection::FeedConnection(std::string path) : path_(std::move(path)) {}

FeedConnection::~FeedConnection() {
    close();
}

// Clearing pending_ and discarding_ keeps a partial line from a dropped connection from merging
// with the next connection's data.
void FeedConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pending_.clear();
    discarding_ = false;
}

bool FeedConnection::connectIfDue(Clock::time_point now, std::string& error) {
    if (fd_ >= 0) return true;
    if (now < nextTry_) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, hence >=; this failure waits the maximum
    // back-off and leaves backoff_ unchanged.
    if (path_.size() >= sizeof address.sun_path) {
        error = "the path is too long for a socket";
        nextTry_ = now + maxBackoff;
        return false;
    }
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        // Waits the current back-off before doubling it, so the first failure waits 200 ms and the
        // next 400 ms.
        nextTry_ = now + backoff_;
        backoff_ = std::min(backoff_ * 2, maxBackoff);
        return false;
    }
    fd_ = fd;
    backoff_ = firstBackoff;
    return true;
}

std::chrono::milliseconds FeedConnection::untilNextTry(Clock::time_point now) const {
    if (fd_ >= 0 || now >= nextTry_) return std::chrono::milliseconds(0);
    // Rounds up so a poll does not wake just short of the deadline; for example, 0.3 ms left gives
    // 1 ms.
    return std::chrono::ceil<std::chrono::milliseconds>(nextTry_ - now);
}

bool FeedConnection::readLines(std::vector<std::string>& lines) {
    if (fd_ < 0) return false;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // End of feed (n == 0) or any other read error: the retry waits the current backoff_,
        // which the last successful connect reset to 200 ms.
        if (n <= 0) {
            close();
            nextTry_ = Clock::now() + backoff_;
            return false;
        }
        size_t start = 0;
        for (;;) {
            const char* end =
                static_cast<const char*>(std::memchr(buffer + start, '\n', size_t(n) - start));
            // stop is the index of the newline, or the end of the chunk when there is none, in
            // which case the whole rest goes into pending_.
            const size_t stop = end ? size_t(end - buffer) : size_t(n);
            if (!discarding_) pending_.append(buffer + start, stop - start);
            // Once a line passes maxLine, its text is dropped and discarding_ keeps dropping until
            // the next newline, so the whole line is lost, not just its tail.
            if (pending_.size() > maxLine) {
                pending_.clear();
                discarding_ = true;
            }
            if (!end) break;
            if (!discarding_) lines.push_back(std::move(pending_));
            pending_.clear();
            // A newline ends any discarding, so the line after an oversized one is read normally.
            discarding_ = false;
            start = stop + 1;
        }
    }
}
