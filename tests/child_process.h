/*
 * Starts a program through posix_spawn with its standard input and output, and optionally standard
 * error, tied to pipes; the given environment entries are listed ahead of the inherited ones.
 * Output is read in one of two ways: a blocking stdio line from firstLine, or nextLine, which
 * polls the raw descriptor against a deadline and keeps partial data in pending_. The two must not
 * be mixed, because stdio may buffer bytes that nextLine never sees. running reaps the child
 * without blocking and records its exit code. The destructor sends SIGTERM to a child still
 * running, reaps it, then closes both pipe ends.
 */
#pragma once
// A program started by a test: arguments and environment given, standard input writable,
// standard output (with standard error too, if asked) readable by lines; ended (SIGTERM)
// when the object goes away.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ChildProcess {
public:
    // If a pipe cannot be made, the object is left with pid_ -1 and started() false.
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                 bool withStderr = false) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (withStderr) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        // The child closes the parent's ends, so it does not hold its own input's write end open;
        // otherwise its input would never reach end of file.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // argv[0] is also the path given to posix_spawn, which searches no PATH, so args must hold
        // at least the program's path.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The given entries come first, then every inherited one.
        std::vector<std::string> environment(env);
        for (char** e = environ; *e; ++e)
            environment.push_back(*e);
        std::vector<char*> envp;
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends, so reading output sees end of file once the child
        // exits.
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = fdopen(out[0], "r");
    }
    // Order matters: signal, then a blocking reap, then closing, so no zombie is left.
    ~ChildProcess() {
        if (running()) kill(pid_, SIGTERM);
        wait();
        if (input_ >= 0) close(input_);
        if (output_) std::fclose(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Blocks until a line comes; reads at most 511 bytes, so a longer line comes back in pieces.
    // Trailing CR and LF are stripped.
    std::string firstLine() {
        char line[512] = {};
        if (!output_ || !std::fgets(line, sizeof line, output_)) return "";
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        return s;
    }
    // The next line of output within `seconds`; "" when none came (or the output ended).
    // Not to be mixed with firstLine.
    std::string nextLine(double seconds) {
        // The deadline is fixed once. Each pass first returns a complete buffered line, then polls
        // for the time left and appends raw bytes. End of file, an error or a timeout gives "",
        // and a last line without a newline is never returned.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        const int fd = output_ ? fileno(output_) : -1;
        for (;;) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd p{fd, POLLIN, 0};
            if (fd < 0 || left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return "";
            char buffer[512];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return "";
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }
    // True only when one write takes the whole line, newline included.
    bool send(const std::string& line) {
        const std::string l = line + "\n";
        return write(input_, l.data(), l.size()) == static_cast<ssize_t>(l.size());
    }
    // Reaps without blocking. The exit code is WEXITSTATUS, or -1 when the child did not exit
    // normally, such as when killed by a signal.
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !exited_;
    }
    // Waits at most `seconds` for the program to end; its exit code, or -2 if it still runs.
    int waitExit(double seconds) {
        // Polls running every 10 ms until the child ends or the deadline passes.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
        while (running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return running() ? -2 : exitCode_;
    }

private:
    // Blocks until the child is reaped; the exit code is not recorded here.
    void wait() {
        if (pid_ > 0 && !exited_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            exited_ = true;
        }
    }
    pid_t pid_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
    // Bytes nextLine has read past the last line it returned.
    std::string pending_;
    bool exited_ = false;
    int exitCode_ = -1;
};
