#pragma once
// Everything the simulated board is: its status bytes, the dryer behind them, the line
// faults in force, and the two directions of the line. No I/O here: the program's loop
// feeds it bytes and the time, and writes out what falls due.

#include <cstdint>
#include <functional>
#include <string>

#include "sim/board.h"
#include "sim/dryer_model.h"
#include "sim/frame_parser.h"
#include "sim/transmitter.h"

namespace sim {

struct Simulator {
    explicit Simulator(uint64_t seed = 1) : model(seed), lineRng(seed ^ 0x5EEDull) {
        model.initialise(board);
    }

    Board board;
    DryerModel model;
    bool modelRunning = true;  // false: the dryer stands still, only the link answers
    LineSettings line;
    Rng lineRng;  // separate from the dryer's, so line faults do not change the dryer
    FrameParser parser;
    Transmitter transmitter;
    uint64_t framesAnswered = 0;                  // frames of the display answered since the start
    std::function<void(const std::string&)> log;  // what the board did; may be empty
};

// Takes bytes from the display. Every whole frame with a good check is carried out and
// answered with one status frame, unless the board is silent: then it is ignored.
void receive(Simulator& sim, const uint8_t* bytes, size_t count, int64_t nowMs);

// One simulated second of the dryer (when it runs).
void tick(Simulator& sim);

}  // namespace sim
