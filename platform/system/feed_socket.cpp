/*
 * Serves lines to local programs over a Unix stream socket from a thread of its own. open checks
 * the socket's folder, binds the socket with mode 0660 and the folder's group, makes an eventfd
 * and starts the thread; sendSnapshot and sendEvent queue lines under a mutex and bump the
 * eventfd. The thread polls the eventfd, the listener and each consumer, copies queued lines into
 * every consumer's buffer, sends what the kernel takes, discards what consumers write, and drops
 * those that fall too far behind. A new consumer first gets the last snapshot line; close marks
 * stopping, wakes the thread, joins it and frees the descriptors.
 */
#include "platform/system/feed_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/socket_address.h"

namespace {

constexpr size_t kReadChunk = 4096;
// At most 4 reads of 4096 bytes per poll round, so one consumer that keeps writing cannot hold the
// thread.
constexpr int kReadsPerWake = 4;  // what a consumer writes is drained a little at a time

std::string octal(mode_t mode) {
    char text[8];
    // Keeps the permission, setuid, setgid and sticky bits: a folder with st_mode 040750 prints as
    // "0750".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// "/run/feed/sock" gives "/run/feed", "/sock" gives "/", and "sock" gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder of the socket: made 0750 when missing; else it must be a folder (not a link)
// of this user that others cannot enter and the group cannot write. Its group is the feed
// group, returned in `group`.
bool checkFolder(const std::string& folder, gid_t& group, std::string& error) {
    struct stat st;
    // Only a missing folder is made; any other lstat error falls through to the second lstat,
    // which reports it. EEXIST is accepted when another process made the folder in between.
    if (lstat(folder.c_str(), &st) != 0 && errno == ENOENT) {
        if (mkdir(folder.c_str(), 0750) != 0 && errno != EEXIST) {
            error = "the feed folder " + folder + " cannot be made: " + std::strerror(errno);
            return false;
        }
        chmod(folder.c_str(), 0750);  // the umask may have taken bits away
    }
    if (lstat(folder.c_str(), &st) != 0) {
        error = "the feed folder " + folder + " cannot be read: " + std::strerror(errno);
        return false;
    }
    // lstat does not follow links, so a link to a folder fails S_ISDIR. Mask 0027 is group write
    // plus every bit for others: 0750 passes, 0770 and 0755 fail.
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 0027) != 0) {
        error = "the feed folder " + folder +
                " must be a folder of this user that others cannot enter and its group cannot "
                "write (it is " +
                (S_ISDIR(st.st_mode) ? "mode " + octal(st.st_mode) : std::string("no folder")) +
                ", owner " + std::to_string(st.st_uid) + ")";
        return false;
    }
    // This group becomes the socket's group and the group that peerAllowed admits.
    group = st.st_gid;
    return true;
}

// Whether a program listens on the socket at `address`.
bool someoneListens(const sockaddr_un& address) {
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const bool listening =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return listening;
}

// The listening socket at `path`, or -1 with one line in `error`.
int listenAt(const std::string& path, gid_t group, std::string& error) {
    sockaddr_un address;
    if (!socketAddress(path, address)) {
        error = "the feed socket path " + path + " is too long";
        return -1;
    }
    struct stat st;
    // Only an existing socket is ever removed, and only when a connect to it fails, so a live
    // server keeps its socket.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path + " exists and is not a socket; it is left alone";
            return -1;
        }
        if (someoneListens(address)) {
            error = "another program serves the feed socket " + path;
            return -1;
        }
        unlink(path.c_str());  // left by a display that has ended
    }
    // Non-blocking, so the accept loop ends with EAGAIN once no connection is pending.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::string("no socket for the feed: ") + std::strerror(errno);
        return -1;
    }
    // Nobody can connect before listen(), so the mode and group are set in between.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = "the feed socket " + path + " cannot be made: " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // lchown with uid -1 changes only the group. listen comes last, so no peer can connect before
    // the mode and group are set.
    if (chmod(path.c_str(), 0660) != 0 ||
        lchown(path.c_str(), static_cast<uid_t>(-1), group) != 0 || listen(fd, 16) != 0) {
        error = "the feed socket " + path + " cannot be given mode 0660 and group " +
                std::to_string(group) + ": " + std::strerror(errno);
        // Removes the socket file on failure, so no socket with the wrong mode or group is left
        // behind.
        unlink(path.c_str());
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the peer of a connection is this user or a member of the feed group.
bool peerAllowed(int fd, gid_t group, pid_t& pid) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // SO_PEERCRED gives the peer's credentials from connect time; the pid is filled in even for a
    // refused peer, so the log can name it.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    pid = peer.pid;
    if (peer.uid == geteuid() || peer.gid == group) return true;
    gid_t groups[256];
    socklen_t groupBytes = sizeof groups;
    // SO_PEERGROUPS lists the peer's supplementary groups into 256 slots; a failing call refuses
    // the peer.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups, &groupBytes) != 0) return false;
    for (size_t i = 0; i < groupBytes / sizeof(gid_t); ++i)
        if (groups[i] == group) return true;
    return false;
}

// `out` is consumed by advancing `sent` rather than erasing after each send, so partial sends do
// not copy the rest of the buffer.
struct Consumer {
    int fd = -1;
    pid_t pid = 0;
    std::string out;  // lines not yet taken by the kernel, from `sent` on
    size_t sent = 0;
    bool inputClosed = false;
    size_t waiting() const { return out.size() - sent; }
};

struct Queued {
    std::string line;
    // A snapshot line goes out like any other line and also becomes the line every later consumer
    // starts with.
    bool snapshot;
};

}  // namespace

// Shared by the caller's thread (post, signal, close) and the feed thread; the fields above
// `thread` are set before the thread starts and are only read afterwards.
struct FeedSocket::Server {
    int listener = -1;
    int wake = -1;
    gid_t group = 0;
    std::string path;
    void (*say)(const std::string&);
    FeedSocketLimits limits;
    std::thread thread;

    std::mutex mutex;  // guards `queue` and `stopping`
    std::vector<Queued> queue;
    bool stopping = false;
    // Atomic, so consumerCount reads it without the mutex; it is refreshed once per poll round.
    std::atomic<size_t> served{0};

    // Feed thread only.
    std::vector<Consumer> consumers;
    std::string snapshot;

    void post(std::string line, bool isSnapshot) {
        {
            std::lock_guard lock(mutex);
            queue.push_back({std::move(line), isSnapshot});
        }
        // Signals after the lock is released, so the woken thread does not wait on the mutex.
        signal();
    }
    void signal() {
        const uint64_t one = 1;
        // The eventfd adds up its writes, so several posts before the thread reads cost one
        // wake-up and one read.
        [[maybe_unused]] const ssize_t n = write(wake, &one, sizeof one);
    }

    void drop(Consumer& c, const char* why) {
        if (why) say("feed: consumer pid " + std::to_string(c.pid) + " dropped: " + why);
        ::close(c.fd);
        c.fd = -1;
    }

    void append(Consumer& c, const std::string& line) {
        if (c.fd < 0) return;
        // No line is split: with bufferBytes 65536, 65000 unsent bytes and a 600-byte line, the
        // consumer is dropped.
        if (c.waiting() + line.size() > limits.bufferBytes) {
            // The temporary string lives until the end of this full expression, so the pointer
            // stays valid through the call to drop.
            drop(c, ("it did not read " + std::to_string(c.waiting()) + " bytes").c_str());
            return;
        }
        // Compacts only once more than bufferBytes has been sent, so the erase cost is spread out
        // and `out` stays below about twice bufferBytes.
        if (c.sent > limits.bufferBytes) {
            c.out.erase(0, c.sent);
            c.sent = 0;
        }
        c.out += line;
    }

    void flush(Consumer& c) {
        while (c.fd >= 0 && c.waiting() > 0) {
            // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE, and
            // MSG_DONTWAIT keeps the thread from blocking on a full socket.
            const ssize_t n =
                send(c.fd, c.out.data() + c.sent, c.waiting(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                c.sent += static_cast<size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                drop(c, nullptr);  // it went away
            }
        }
        // Resets the buffer once it is empty, keeping its capacity for the next lines.
        if (c.waiting() == 0) {
            c.out.clear();
            c.sent = 0;
        }
    }

    // What a consumer writes is read and thrown away, a few chunks at a time.
    void discardInput(Consumer& c) {
        char bytes[kReadChunk];
        for (int i = 0; i < kReadsPerWake && c.fd >= 0; ++i) {
            const ssize_t n = recv(c.fd, bytes, sizeof bytes, MSG_DONTWAIT);
            if (n > 0) continue;
            if (n == 0) {
                c.inputClosed = true;  // it may still read
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) drop(c, nullptr);
            return;
        }
    }

    void accept() {
        for (;;) {
            // Takes every pending connection in one wake-up, until the non-blocking listener
            // reports an error such as EAGAIN.
            const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR) continue;
                return;
            }
            pid_t pid = 0;
            if (!peerAllowed(fd, group, pid)) {
                say("feed: a connection of pid " + std::to_string(pid) +
                    ", neither this user nor the feed group, was closed");
                ::close(fd);
                continue;
            }
            if (consumers.size() >= limits.consumers) {
                say("feed: a connection of pid " + std::to_string(pid) + " was closed: already " +
                    std::to_string(consumers.size()) + " consumers");
                ::close(fd);
                continue;
            }
            const int kernel = static_cast<int>(limits.kernelBytes);
            // A small kernel buffer makes send report EAGAIN sooner, so most of a slow reader's
            // backlog stays in `out`, where bufferBytes applies.
            setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kernel, sizeof kernel);
            Consumer c;
            c.fd = fd;
            c.pid = pid;
            // A new consumer starts with the last snapshot, then receives every later line.
            c.out = snapshot;
            consumers.push_back(std::move(c));
            flush(consumers.back());
        }
    }

    // Hands the queued lines to every consumer; false once stopping.
    bool takeQueue() {
        uint64_t count;
        // The eventfd is cleared before the queue is taken, so a post that lands after this read
        // leaves a wake-up for the next round.
        [[maybe_unused]] const ssize_t n = read(wake, &count, sizeof count);
        std::vector<Queued> lines;
        {
            std::lock_guard lock(mutex);
            // Lines still queued at stop are not delivered.
            if (stopping) return false;
            lines.swap(queue);
        }
        for (Queued& q : lines) {
            for (Consumer& c : consumers)
                append(c, q.line);
            if (q.snapshot) snapshot = std::move(q.line);
        }
        for (Consumer& c : consumers)
            flush(c);
        return true;
    }

    void run() {
        std::vector<pollfd> fds;
        for (;;) {
            // Dropped consumers are removed only here, so during one round the consumer indexes
            // match the poll list.
            std::erase_if(consumers, [](const Consumer& c) { return c.fd < 0; });
            served.store(consumers.size());
            fds.clear();
            // Layout of the poll list: 0 is the wake-up, 1 is the listener, and consumer i is at i
            // + 2.
            fds.push_back({wake, POLLIN, 0});
            fds.push_back({listener, POLLIN, 0});
            for (const Consumer& c : consumers) {
                // Even with no events asked, poll still reports POLLHUP and POLLERR for the
                // consumer.
                short events = c.inputClosed ? 0 : POLLIN;
                if (c.waiting() > 0) events |= POLLOUT;
                fds.push_back({c.fd, events, 0});
            }
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                say(std::string("feed: stopped: ") + std::strerror(errno));
                return;
            }
            // Consumers first: `accept` and `takeQueue` change the list the poll saw.
            for (size_t i = 0; i < consumers.size(); ++i) {
                Consumer& c = consumers[i];
                const short got = fds[i + 2].revents;
                if (got & (POLLERR | POLLNVAL)) {
                    drop(c, nullptr);
                    continue;
                }
                if (got & POLLIN) discardInput(c);
                if (got & POLLOUT) flush(c);
                // Hang-up is handled after reading and flushing, and only when an earlier step has
                // not already dropped the consumer.
                if ((got & POLLHUP) && c.fd >= 0) drop(c, nullptr);
            }
            // A false result means close asked for a stop; returning ends the thread that close
            // joins.
            if ((fds[0].revents & POLLIN) && !takeQueue()) return;
            if (fds[1].revents & POLLIN) accept();
        }
    }

    // Runs after the thread has ended, or on an open that failed; the socket file is removed only
    // when a listener was made.
    ~Server() {
        for (Consumer& c : consumers)
            if (c.fd >= 0) ::close(c.fd);
        if (listener >= 0) {
            ::close(listener);
            unlink(path.c_str());
        }
        if (wake >= 0) ::close(wake);
    }
};

FeedSocket::FeedSocket(void (*say)(const std::string&), FeedSocketLimits limits)
    : say_(say), limits_(limits) {}

FeedSocket::~FeedSocket() {
    close();
}

// Any earlier server is stopped first. On each failure below, `s` is destroyed, which closes and
// removes whatever was already made.
bool FeedSocket::open(const std::string& path, std::string& error) {
    close();
    auto s = std::make_unique<Server>();
    s->say = say_;
    s->limits = limits_;
    s->path = path;
    if (!checkFolder(folderOf(path), s->group, error)) return false;
    s->listener = listenAt(path, s->group, error);
    if (s->listener < 0) return false;
    s->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (s->wake < 0) {
        error = std::string("no wake-up for the feed thread: ") + std::strerror(errno);
        return false;
    }
    // The thread keeps a raw pointer; moving the unique_ptr into server_ does not move the Server,
    // so the pointer stays valid until close.
    s->thread = std::thread([server = s.get()] { server->run(); });
    server_ = std::move(s);
    return true;
}

void FeedSocket::sendSnapshot(std::string line) {
    // Before open, or after close, lines are dropped without notice.
    if (server_) server_->post(std::move(line), true);
}

void FeedSocket::sendEvent(std::string line) {
    if (server_) server_->post(std::move(line), false);
}

// The count can lag by one poll round.
size_t FeedSocket::consumerCount() const {
    return server_ ? server_->served.load() : 0;
}

// Sets stopping under the mutex before the wake-up, so takeQueue sees it; join waits for run to
// return before the Server is freed.
void FeedSocket::close() {
    if (!server_) return;
    {
        std::lock_guard lock(server_->mutex);
        server_->stopping = true;
    }
    server_->signal();
    server_->thread.join();
    server_.reset();
}
