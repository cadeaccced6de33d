#include "platform/system/system.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/stores/files.h"
#include "platform/system/socket_address.h"

namespace {

std::atomic<void (*)()> raiseHandler{nullptr};
std::atomic<MemoryStatus (*)()> memorySource{nullptr};

constexpr int kConnectMs = 1000;
constexpr char kRaiseRequest[] = "raise\n";

// Whether the process at the other end of a connected local socket is this user.
bool peerIsThisUser(int fd) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

// A local stream socket connected to `path`, waiting at most kConnectMs for a listener
// whose queue is full; -1 when nothing listens there.
int connectTo(const std::string& path) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const timeval limit{kConnectMs / 1000, (kConnectMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One connection of a later copy: its "raise" lines, read as they come.
struct RaiseConnection {
    int fd;
    QSocketNotifier* notifier;
    std::string pending;
};

void readRequests(RaiseConnection* c) {
    char bytes[256];
    for (;;) {
        const ssize_t n = read(c->fd, bytes, sizeof bytes);
        if (n > 0) {
            c->pending.append(bytes, static_cast<size_t>(n));
            for (size_t end; (end = c->pending.find('\n')) != std::string::npos;) {
                if (QString::fromStdString(c->pending.substr(0, end)).trimmed() == "raise") {
                    if (void (*fn)() = raiseHandler.load()) fn();
                }
                c->pending.erase(0, end + 1);
            }
            if (c->pending.size() > sizeof bytes) c->pending.clear();  // no line that long
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n < 0 && errno == EINTR) continue;
        // The other copy closed its end, or the connection failed.
        c->notifier->setEnabled(false);
        c->notifier->deleteLater();
        close(c->fd);
        delete c;
        return;
    }
}

// Takes the connections waiting on the claim's socket; only this user's are read.
void acceptConnections(int server) {
    for (;;) {
        const int fd = accept4(server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (!peerIsThisUser(fd)) {
            close(fd);
            continue;
        }
        auto* c = new RaiseConnection{fd, nullptr, {}};
        c->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(c->notifier, &QSocketNotifier::activated, c->notifier,
                         [c] { readRequests(c); });
    }
}

// Listens on `path` for later copies, served by the user-interface thread's event loop for
// as long as the application lives. False when the socket cannot be made.
bool listenForLaterCopies(const std::string& path) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path.c_str(), 0600) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [fd] { acceptConnections(fd); });
    return true;
}

// A folder of this user that no one else may enter; a link is not one.
bool isPrivateFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// The folder of the claims: the user's runtime folder, else one of our own in the
// temporary folder. "" when neither is private.
std::string privateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && isPrivateFolder(runtime)) return runtime;
    const std::string own = QDir::tempPath().toStdString() + "/dryer-display-" +
                            std::to_string(static_cast<unsigned long>(getuid()));
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return isPrivateFolder(own) ? own : "";
}

}  // namespace

bool openFolder(const std::string& panelPath) {
    const std::string host = hostPath(panelPath);
    std::error_code ec;
    if (host.empty() || !std::filesystem::is_directory(host, ec)) return false;
    return QProcess::startDetached("xdg-open", {QString::fromStdString(host)});
}

bool startProgram(const std::string& program, const std::string& arguments) {
    // Split the way a command line is split, without a shell: no expansion, no chaining.
    const QStringList args = QProcess::splitCommand(QString::fromStdString(arguments));
    return QProcess::startDetached(QString::fromStdString(program), args);
}

MemoryStatus memoryStatus() {
    if (MemoryStatus(*source)() = memorySource.load()) return source();
    MemoryStatus status;
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        uint64_t kib = 0;
        if (!(fields >> key >> kib)) continue;
        if (key == "MemTotal:") status.totalBytes = kib * 1024;
        if (key == "MemAvailable:") status.freeBytes = kib * 1024;
    }
    return status;
}

void setMemoryStatusSource(MemoryStatus (*source)()) {
    memorySource.store(source);
}

std::string singleInstanceSocket(const std::string& name) {
    const std::string folder = privateFolder();
    if (folder.empty()) return "";
    std::string file = name;
    for (char& c : file)
        if (c == '/') c = '_';
    return folder + "/" + file + ".socket";
}

bool claimSingleInstance(const std::string& name) {
    const std::string socketPath = singleInstanceSocket(name);
    if (socketPath.empty()) {
        std::fprintf(stderr,
                     "no private folder for the single-instance claim (XDG_RUNTIME_DIR or "
                     "%s/dryer-display-%lu); a later copy will not find this one\n",
                     QDir::tempPath().toUtf8().constData(), static_cast<unsigned long>(getuid()));
        return true;
    }
    // Two copies starting together take turns, so neither removes the other's fresh socket.
    QLockFile turn(QString::fromStdString(socketPath.substr(0, socketPath.size() - 7) + ".lock"));
    turn.tryLock(5 * kConnectMs);

    if (const int probe = connectTo(socketPath); probe >= 0) {
        const bool ours = peerIsThisUser(probe);
        if (ours) send(probe, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL);
        close(probe);
        if (ours) return false;
        // Someone else's socket in our place: not a copy of ours.
    }
    // Nobody of ours answers: whatever socket is left belongs to a copy that has ended.
    unlink(socketPath.c_str());
    // The display still runs when it cannot listen; it only cannot be found by a later copy.
    listenForLaterCopies(socketPath);
    return true;
}

void setRaiseRequestHandler(void (*fn)()) {
    raiseHandler.store(fn);
}
