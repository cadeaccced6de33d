#pragma once
// The command language of the simulator, the same for scenario files and standard input:
// one command a line, words separated by blanks, '#' starts a comment. A line is parsed
// and checked as a whole before anything changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/simulator.h"

namespace sim {

enum class Op {
    set,
    word,
    bit,
    warn,
    clearWarning,
    knobOn,
    knobOff,
    knobTurn,
    mode,
    start,
    stop,
    run,
    step,
    silent,
    corrupt,
    shortFrames,
    pad,
    pace,
    pieces,
    late,
    wait,
    seed,
    show,
    polls,
    help,
    quit,
};

struct Command {
    Op op;
    std::vector<int64_t> args;  // numbers, with keywords already turned into numbers
};

struct Parsed {
    std::optional<Command> command;  // nothing for a blank or comment line
    std::string error;               // set when the line is wrong
};

Parsed parseCommand(const std::string& line);

struct Outcome {
    std::string error;   // the command could not be carried out; nothing changed
    std::string output;  // text for the operator (show, help)
    int64_t waitMs = 0;  // the following commands wait this long
    bool quit = false;
};

Outcome applyCommand(Simulator& sim, const Command& command, int64_t nowMs);

// The commands with their arguments, one a line, for --help and the help command.
std::string commandHelp();

}  // namespace sim
