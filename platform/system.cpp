#include "platform/system.h"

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
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace {

std::atomic<void (*)()> raiseHandler{nullptr};

constexpr int kConnectMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// Reads what a second copy sent; each "raise" line asks for the panel to come forward.
void serveConnection(QLocalSocket* socket) {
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

bool claimSingleInstance(const std::string& name) {
    const QString serverName =
        QString::fromStdString(name) + "-" + QString::number(static_cast<qulonglong>(getuid()));
    // Two copies starting together take turns, so neither removes the other's fresh server.
    QLockFile turn(QDir(QDir::tempPath()).filePath(serverName + ".lock"));
    turn.tryLock(5 * kConnectMs);

    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(kConnectMs)) {
        probe.write(kRaiseRequest);
        probe.waitForBytesWritten(kConnectMs);
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: whatever socket is left belongs to a copy that has ended.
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
