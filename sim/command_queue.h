#pragma once
// Lines of the command language waiting to run: a scenario file, or what arrives on
// standard input. A wait holds the lines after it; everything else runs at once.

#include <cstdint>
#include <deque>
#include <string>

#include "sim/commands.h"

namespace sim {

class CommandQueue {
public:
    // Loads a scenario file. Every line is checked first; on an error nothing is queued and
    // `error` names the file, the line and the fault.
    bool loadFile(const std::string& path, std::string& error);
    // Queues one line; `where` names it in error messages.
    void add(const std::string& line, const std::string& where);

    struct Report {
        std::string output;  // what the commands printed
        std::string errors;  // one line per command that failed
        bool quit = false;
    };
    // Runs the lines that are due at `nowMs`.
    Report run(Simulator& sim, int64_t nowMs);

    // When the queue can go on; -1 when it is empty.
    int64_t nextDueMs() const;
    bool empty() const { return lines_.empty(); }

private:
    struct Line {
        std::string text, where;
    };
    std::deque<Line> lines_;
    int64_t resumeAtMs_ = 0;
};

}  // namespace sim
