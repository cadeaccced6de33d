#include "platform/system/system.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/stores/files.h"

namespace {

std::atomic<void (*)()> raiseHandler{nullptr};
std::atomic<MemoryStatus (*)()> memorySource{nullptr};

constexpr int kConnectMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// Whether the process at the other end of a connected local socket is this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const int fd = static_cast<int>(socket.socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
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

// Reads what a second copy sent; each "raise" line asks for the panel to come forward.
void serveConnection(QLocalSocket* socket) {
    if (!peerIsThisUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto readRequests = [socket] {
        while (socket->canReadLine()) {
            if (socket->readLine().trimmed() == "raise") {
                if (void (*fn)() = raiseHandler.load()) fn();
            }
        }
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, readRequests);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, readRequests] {
        readRequests();
        socket->deleteLater();
    });
    readRequests();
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
    const QString serverName = QString::fromStdString(socketPath);
    // Two copies starting together take turns, so neither removes the other's fresh server.
    QLockFile turn(QString::fromStdString(socketPath.substr(0, socketPath.size() - 7) + ".lock"));
    turn.tryLock(5 * kConnectMs);

    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(kConnectMs)) {
        if (peerIsThisUser(probe)) {
            probe.write(kRaiseRequest);
            probe.waitForBytesWritten(kConnectMs);
            probe.disconnectFromServer();
            return false;
        }
        probe.abort();  // someone else's socket in our place: not a copy of ours
    }
    // Nobody of ours answers: whatever socket is left belongs to a copy that has ended.
    QLocalServer::removeServer(serverName);
    auto* server = new QLocalServer(QCoreApplication::instance());  // lives with the application
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName)) {
        // The display still runs; it only cannot be found by a later copy.
        delete server;
        return true;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            serveConnection(socket);
    });
    return true;
}

void setRaiseRequestHandler(void (*fn)()) {
    raiseHandler.store(fn);
}
