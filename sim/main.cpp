// dryer-sim: a stand-in for the dryer's display I/O board. It answers every frame of the
// display with a status frame, takes what command frames write, and runs a dryer.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/serial/serial_port.h"
#include "sim/command_queue.h"
#include "sim/commands.h"
#include "sim/io_loop.h"
#include "sim/simulator.h"

namespace {

// Prints usage, the command list from commandHelp() and how hand-set values behave; it is reached
// only through --help or -h, which then exit with status 0.
void printHelp() {
    std::cout
        << "Usage: dryer-sim [OPTIONS]\n"
           "Plays the dryer's display I/O board on a serial line: answers every frame of the\n"
           "display with a 302-byte status frame, stores and reports what command frames\n"
           "write, and runs a dryer (burners, loading, unloading, moistures, timers, counters).\n"
           "\n"
           "Options:\n"
           "  --port DEVICE     use this serial device; without it a pseudo-terminal is opened\n"
           "                    and its device path is the first line of standard output\n"
           "  --scenario FILE   run the commands of FILE (checked completely before starting)\n"
           "  --seed N          seed of the dryer's random values (default 1)\n"
           "  --pace            send at the line rate of 38400 baud from the start\n"
           "  --speed N         run the dryer N times faster than real time (1-60)\n"
           "  --no-stdin        do not read commands from standard input\n"
           "  --verbose         report on standard error what the board does with the frames\n"
           "  --help            show this text\n"
           "\n"
           "Commands (scenario files and standard input, one a line):\n"
        << sim::commandHelp()
        << "\nThe dryer drives its measured values and flags every second (temperatures,\n"
           "moistures, fans, burners, loading, unloading); a value set by hand is taken over and\n"
           "moves on from there. 'run off' holds everything as set. While silent the board\n"
           "neither answers nor carries out what the display sends.\n";
}

// Parses a whole base-10 number into value and accepts it only within [min, max]. errno is cleared
// first so an old error cannot reject a good number, and an out-of-range strtol result fails
// through ERANGE. Trailing text such as "12x" fails through *end. value is written even when false
// is returned.
bool numberArg(const char* text, long min, long max, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end && *end == '\0' && value >= min && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed standard output must not end the board
    std::string device, scenarioPath;
    long seed = 1, speed = 1;
    bool pace = false, verbose = false, readStdin = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only when another argument follows; otherwise it
        // falls through to the bad-option message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--port" && hasValue) {
            device = argv[++i];
        } else if (arg == "--scenario" && hasValue) {
            scenarioPath = argv[++i];
        } else if (arg == "--seed" && hasValue && numberArg(argv[i + 1], 0, 2147483647, seed)) {
            ++i;
        } else if (arg == "--speed" && hasValue && numberArg(argv[i + 1], 1, 60, speed)) {
            ++i;
        } else if (arg == "--pace") {
            pace = true;
        } else if (arg == "--no-stdin") {
            readStdin = false;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::cerr << "dryer-sim: bad option '" << arg << "' (--help lists the options)\n";
            return 2;
        }
    }

    sim::CommandQueue scenario;
    std::string error;
    // The scenario is loaded and checked in full before any port is opened, so a bad file ends
    // with status 2 and nothing else started.
    if (!scenarioPath.empty() && !scenario.loadFile(scenarioPath, error)) {
        std::cerr << "dryer-sim: " << error << "\n";
        return 2;
    }

    SerialPort port;
    // Without --port, a pseudo-terminal is made and its path becomes the first line of standard
    // output. endl flushes it, so a program waiting for the path sees it at once.
    if (device.empty()) {
        std::string path;
        if (!openPseudoTerminal(port, path)) {
            std::cerr << "dryer-sim: cannot open a pseudo-terminal: " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        std::cout << path << std::endl;
    } else if (!serialOpen(port, device)) {
        // errno from the failed open gives the reason.
        std::cerr << "dryer-sim: cannot open " << device << ": " << std::strerror(errno) << "\n";
        return 1;
    }

    sim::Simulator simulator(static_cast<uint64_t>(seed));
    // Transmitter::send reads line.pace for each frame it schedules, so this applies from the
    // first answer.
    simulator.line.pace = pace;
    // The log hook is set only with --verbose; with it empty, the simulator's note() does nothing.
    if (verbose) simulator.log = [](const std::string& text) { std::cerr << text << "\n"; };
    // The device path lets the loop reopen a failed device. It is empty for the pseudo-terminal,
    // which the loop never closes. speed is at most 60 here, so the narrowing to int is exact.
    return sim::runLoop(simulator, port, scenario, {device, static_cast<int>(speed), readStdin});
}
