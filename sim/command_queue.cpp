/*
 * Holds command lines in arrival order and runs them against the simulator as time allows. run
 * takes lines from the front until the queue is empty, a wait pushes resumeAtMs_ past now, or a
 * quit is met. After a wait, later calls do nothing until that time.
 */
#include "sim/command_queue.h"

#include <fstream>

namespace sim {

bool CommandQueue::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Lines go into a local queue first, so a faulty line leaves lines_ untouched. Blank and
    // comment-only lines parse to no command and are dropped.
    std::deque<Line> loaded;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        const std::string where = path + ":" + std::to_string(++number);
        const Parsed parsed = parseCommand(text);
        if (!parsed.error.empty()) {
            error = where + ": " + parsed.error;
            return false;
        }
        if (parsed.command) loaded.push_back({text, where});
    }
    lines_.insert(lines_.end(), loaded.begin(), loaded.end());
    return true;
}

void CommandQueue::add(const std::string& line, const std::string& where) {
    lines_.push_back({line, where});
}

CommandQueue::Report CommandQueue::run(Simulator& sim, int64_t nowMs) {
    Report report;
    while (!lines_.empty() && nowMs >= resumeAtMs_ && !report.quit) {
        const Line line = lines_.front();
        lines_.pop_front();
        // Lines queued by add were not checked, so their errors are reported here and the run goes
        // on with the next line.
        const Parsed parsed = parseCommand(line.text);
        if (!parsed.error.empty()) {
            report.errors += line.where + ": " + parsed.error + "\n";
            continue;
        }
        if (!parsed.command) continue;
        const Outcome outcome = applyCommand(sim, *parsed.command, nowMs);
        if (!outcome.error.empty()) report.errors += line.where + ": " + outcome.error + "\n";
        if (!outcome.output.empty())
            report.output += outcome.output + (outcome.output.back() == '\n' ? "" : "\n");
        // A "wait 2.5" run at 10000 ms sets the resume time to 12500, which ends this loop and
        // makes nextDueMs report 12500.
        resumeAtMs_ = nowMs + outcome.waitMs;
        report.quit = outcome.quit;
    }
    return report;
}

int64_t CommandQueue::nextDueMs() const {
    return lines_.empty() ? -1 : resumeAtMs_;
}

}  // namespace sim
