#pragma once
// Takes what the process writes on stderr while it lives, through a pipe, so that lines
// written under a file size limit or on a full disk are still caught. Meant for a few lines:
// the pipe holds 1 MiB and is read when the lines are asked for.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

class StderrLines {
public:
    StderrLines() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (pipe2(pipe_, O_CLOEXEC) != 0) return;
        fcntl(pipe_[0], F_SETPIPE_SZ, 1 << 20);
        fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
        dup2(pipe_[1], STDERR_FILENO);
    }
    ~StderrLines() {
        restore();
        if (pipe_[0] >= 0) close(pipe_[0]);
    }
    StderrLines(const StderrLines&) = delete;
    StderrLines& operator=(const StderrLines&) = delete;

    // Every whole line written so far that contains `part`.
    std::vector<std::string> containing(const std::string& part) {
        drain();
        std::vector<std::string> out;
        std::istringstream in(text_);
        for (std::string line; std::getline(in, line);)
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }

private:
    void drain() {
        std::fflush(stderr);
        char buffer[4096];
        ssize_t n;
        while (pipe_[0] >= 0 && (n = read(pipe_[0], buffer, sizeof buffer)) > 0)
            text_.append(buffer, static_cast<size_t>(n));
    }
    void restore() {
        if (saved_ < 0) return;
        drain();
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
        if (pipe_[1] >= 0) close(pipe_[1]);
        pipe_[1] = -1;
        std::fputs(text_.c_str(), stderr);  // passed on, so the test's own log keeps it
    }

    int saved_ = -1;
    int pipe_[2] = {-1, -1};
    std::string text_;
};
