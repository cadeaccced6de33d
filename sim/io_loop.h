#pragma once
// The program's loop: the serial line, standard input and the scenario, the one-second
// dryer tick, and the bytes going out when they fall due.

#include <string>

#include "platform/serial/serial_port.h"
#include "sim/command_queue.h"
#include "sim/simulator.h"

namespace sim {

struct LoopOptions {
    std::string device;  // the serial device to reopen after a failure; empty for a pty
    int speed = 1;       // dryer seconds per wall-clock second
    bool readStdin = true;
};

// Runs until a quit command; returns the exit status.
int runLoop(Simulator& sim, SerialPort& port, CommandQueue& scenario, const LoopOptions& options);

}  // namespace sim
