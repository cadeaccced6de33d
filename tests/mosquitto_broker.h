#pragma once
// A real mosquitto broker for a test: its own folder and configuration, a free loopback
// port, started and stopped (and restarted on the same port) by the test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "child_process.h"

// A loopback TCP port that nothing listens on now.
inline int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    close(fd);
    return ntohs(a.sin_port);
}

// True once something accepts connections on the loopback `port`, within `seconds`.
inline bool waitForPort(int port, double seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        const bool up = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (up) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class MosquittoBroker {
public:
    // A plain anonymous listener on port() for the test's own clients; `extra` adds more
    // configuration (further listeners with their own settings).
    MosquittoBroker(const std::filesystem::path& dir, const std::string& extra = "")
        : dir_(dir), port_(freeLoopbackPort()) {
        std::filesystem::create_directories(dir);
        // Started as root, mosquitto would become the user "mosquitto", who cannot read the
        // test's files.
        const passwd* user = getpwuid(getuid());
        std::ofstream(dir / "mosquitto.conf")
            << "user " << (user ? user->pw_name : "root") << "\n"
            << "per_listener_settings true\n"
            << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\n"
            << extra;
    }
    int port() const { return port_; }
    std::string url() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }
    bool start() {
        process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/usr/sbin/mosquitto", "-c", (dir_ / "mosquitto.conf").string()});
        return process_->started() && waitForPort(port_, 10);
    }
    void stop() { process_.reset(); }
    // The retained message of `topic` as `mosquitto_sub -v` prints it; "" when none.
    std::string retained(const std::string& topic, double seconds = 3) const {
        ChildProcess sub({"/usr/bin/mosquitto_sub", "-h", "127.0.0.1", "-p", std::to_string(port_),
                          "-v", "--retained-only", "-C", "1", "-W", std::to_string(int(seconds)),
                          "-t", topic});
        const std::string line = sub.nextLine(seconds + 1);
        // mosquitto_sub can hang when a signal meets its own disconnect: let it end itself.
        sub.waitExit(seconds + 2);
        return line;
    }

private:
    std::filesystem::path dir_;
    int port_;
    std::unique_ptr<ChildProcess> process_;
};
