/*
 * Sets the clock by running the time service program with the time as separate arguments.
 * `setTimeThroughProgram` formats the time and opens a pipe; `start` spawns the program with its
 * input from /dev/null and both outputs into the pipe, and `finish` reads the pipe while waiting
 * for the exit, killing the program at the deadline. On failure, the program's words (flattened by
 * `oneLine`) become the reason sent to stderr and the text put in `error`.
 */
#include "platform/system/time_service.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

// systemd's time service answers a manual time with this while NTP is on.
constexpr const char* kAutomaticSyncRefusal = "Automatic time synchronization is enabled";

// The service's words on one line, without the trailing line break.
std::string oneLine(std::string text) {
    // Trailing breaks and spaces go first, so that only inner breaks become spaces: "no\nway\n"
    // becomes "no way".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

// Starts `program` with its output on `outFd`; 0 on failure.
pid_t start(const char* program, char* const argv[], int outFd) {
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return 0;
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // Standard output and error share one descriptor, so the caller collects both, interleaved,
    // from a single pipe.
    posix_spawn_file_actions_adddup2(&files, outFd, 1);
    posix_spawn_file_actions_adddup2(&files, outFd, 2);
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: the program runs from the path as given, without a PATH
    // search.
    const int started = posix_spawn(&pid, program, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    return started == 0 ? pid : 0;
}

// Waits up to `limitMs` for the program to end while collecting what it says; a program
// that takes longer is killed. -1 when it was killed, else its wait status.
int finish(pid_t pid, int readFd, int limitMs, std::string& said) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int status = 0;
    bool readOpen = true;
    for (;;) {
        // WNOHANG only checks for the exit, so the same loop can read output and watch the
        // deadline.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            // Reaps the killed child (retrying on EINTR) so that it does not linger as a zombie.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        pollfd p{readFd, POLLIN, 0};
        // Each wait is at most 20 ms, so an exit is noticed within about that: with 1500 ms left,
        // the wait is still 20 ms.
        const int wait = static_cast<int>(std::min<long long>(left.count(), 20));
        if (readOpen && poll(&p, 1, wait) > 0) {
            char buffer[512];
            const ssize_t n = read(readFd, buffer, sizeof buffer);
            // Reading goes on after 4096 bytes so that the child never blocks on a full pipe; the
            // rest is dropped.
            if (n > 0 && said.size() < 4096) said.append(buffer, static_cast<size_t>(n));
            if (n == 0) readOpen = false;  // output closed: only the exit is left
        } else if (!readOpen) {
            usleep(static_cast<useconds_t>(wait) * 1000);
        }
    }
    // Picks up output written just before the exit; the read end is non-blocking, so this stops
    // when the pipe is empty.
    char buffer[512];
    ssize_t n;
    while ((n = read(readFd, buffer, sizeof buffer)) > 0 && said.size() < 4096)
        said.append(buffer, static_cast<size_t>(n));
    return status;
}

}  // namespace

bool setTimeThroughProgram(const char* program, const LocalTime& t, int limitMs,
                           std::string& error) {
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    // Arguments as a list: nothing of the time text is ever read by a shell.
    char name[] = "timedatectl";
    char noPrompt[] = "--no-ask-password";
    char command[] = "set-time";
    char* const argv[] = {name, noPrompt, command, when, nullptr};

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Non-blocking, so that reads in `finish` return at once on an empty pipe instead of waiting.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    const pid_t pid = start(program, argv, out[1]);
    // Without closing the parent's write end, the read end would never see end of file.
    close(out[1]);
    std::string said;
    const int status = pid ? finish(pid, out[0], limitMs, said) : -1;
    close(out[0]);
    // Success needs a normal exit with code 0; a kill, a signal or any other code is a refusal.
    if (pid && status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        error.clear();
        return true;
    }

    const std::string reason = !pid           ? std::string(program) + " could not be started"
                               : status < 0   ? "no answer within the time limit"
                               : said.empty() ? "refused without a reason"
                                              : oneLine(said);
    std::fprintf(stderr, "dryer-display: the time service did not set the clock to %s: %s\n", when,
                 reason.c_str());
    if (reason.find(kAutomaticSyncRefusal) != std::string::npos) {
        error =
            "Automatic time synchronisation is on: the panel takes its time from the network "
            "and refuses a time set by hand. Your dealer can turn it off.";
    } else {
        error = "The system's time service refused the change: " + reason;
    }
    return false;
}

bool setTimeThroughService(const LocalTime& t, std::string& error) {
    return setTimeThroughProgram(kTimeServiceProgram, t, kTimeServiceLimitMs, error);
}
