// dryer-feed-replay: a stand-in for the display's feed that serves recorded JSON lines on a
// Unix socket, for the bridge's tests and benches (no display needed).
//
//   dryer-feed-replay --socket PATH [--file FILE] [--interval-ms N] [--last FILE]
//
// Every connected reader gets the latest snapshot line at once, then each line of FILE in
// turn every N ms (default 1000), from the top again at its end, and each line written to
// standard input as soon as it comes. "ready" on standard output says the socket listens.
// On SIGTERM or SIGINT, --last FILE receives the last snapshot line sent, and the program
// ends. A reader that falls 1 MiB behind is dropped.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Reader {
    int fd;
    std::string out;
};

void sendTo(Reader& r, const std::string& line) {
    if (r.out.size() > (1u << 20)) return;
    r.out += line;
    r.out += '\n';
}

// Writes what each reader can take now; a reader that is gone or too far behind is closed.
void flushReaders(std::vector<Reader>& readers) {
    for (size_t i = 0; i < readers.size();) {
        Reader& r = readers[i];
        while (!r.out.empty()) {
            const ssize_t n = send(r.fd, r.out.data(), r.out.size(), MSG_NOSIGNAL);
            if (n <= 0) break;
            r.out.erase(0, size_t(n));
        }
        bool gone = r.out.size() > (1u << 20);
        char scratch[256];
        const ssize_t n = recv(r.fd, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) gone = true;
        if (gone) {
            close(r.fd);
            readers.erase(readers.begin() + long(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string socketPath, file, lastFile;
    int intervalMs = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--socket")
            socketPath = argv[i + 1];
        else if (a == "--file")
            file = argv[i + 1];
        else if (a == "--interval-ms")
            intervalMs = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--last")
            lastFile = argv[i + 1];
    }
    if (socketPath.empty()) {
        std::fprintf(stderr,
                     "usage: dryer-feed-replay --socket PATH [--file FILE] "
                     "[--interval-ms N] [--last FILE]\n");
        return 2;
    }
    std::vector<std::string> recorded;
    if (!file.empty()) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) recorded.push_back(line);
    }

    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    const int signals = signalfd(-1, &set, SFD_CLOEXEC);

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    unlink(socketPath.c_str());
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 64) != 0) {
        std::perror("dryer-feed-replay: listen");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::vector<Reader> readers;
    std::string lastSnapshot, input;
    size_t next = 0;
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    const auto broadcast = [&](const std::string& line) {
        if (line.find("\"type\":\"snapshot\"") != std::string::npos) lastSnapshot = line;
        for (Reader& r : readers)
            sendTo(r, line);
    };
    bool inputOpen = true;
    for (;;) {
        std::vector<pollfd> fds = {
            {signals, POLLIN, 0}, {listener, POLLIN, 0}, {inputOpen ? 0 : -1, POLLIN, 0}};
        for (const Reader& r : readers)
            fds.push_back({r.fd, short(r.out.empty() ? POLLIN : POLLIN | POLLOUT), 0});
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        poll(fds.data(), fds.size(),
             recorded.empty() ? 1000 : int(std::max<long long>(0, wait.count())));
        if (fds[0].revents & POLLIN) break;
        if (fds[1].revents & POLLIN) {
            for (int fd;
                 (fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
                readers.push_back({fd, ""});
                if (!lastSnapshot.empty()) sendTo(readers.back(), lastSnapshot);
            }
        }
        if (fds[2].revents) {
            char buffer[4096];
            const ssize_t n = read(0, buffer, sizeof buffer);
            if (n <= 0)
                inputOpen = false;
            else
                input.append(buffer, size_t(n));
            for (size_t end; (end = input.find('\n')) != std::string::npos;) {
                broadcast(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        if (!recorded.empty() && Clock::now() >= due) {
            broadcast(recorded[next]);
            next = (next + 1) % recorded.size();
            due += std::chrono::milliseconds(intervalMs);
            if (due < Clock::now()) due = Clock::now();
        }
        flushReaders(readers);
    }
    if (!lastFile.empty()) std::ofstream(lastFile) << lastSnapshot << '\n';
    unlink(socketPath.c_str());
    return 0;
}
