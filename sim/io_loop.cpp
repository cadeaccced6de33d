/*
 * Drives the simulated board from one poll loop. Each pass sleeps until the earliest of these: the
 * next one-second dryer tick, the next transmitter chunk, the next due scenario or typed command,
 * or a port retry. It then reads the serial line and standard input, runs due commands, catches up
 * dryer ticks and writes the transmitter bytes that have fallen due. Bytes read from the port go
 * to receive(), which queues status answers in the simulator's transmitter, and due() later
 * releases them. Typed lines collect in a local queue that readStdin fills, and a failed read or
 * open holds the port off for kRetryMs.
 */
#include "sim/io_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace sim {

namespace {

constexpr int64_t kRetryMs = 100;  // a failed line is tried again after this long

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void print(const CommandQueue::Report& report) {
    if (!report.output.empty()) std::cout << report.output << std::flush;
    if (!report.errors.empty()) std::cerr << report.errors << std::flush;
}

// Reads what standard input has; whole lines go to the queue. False at end of input.
bool readStdin(std::string& pending, CommandQueue& queue) {
    char buffer[512];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    // A zero read is end of input. EAGAIN (nothing there on the non-blocking descriptor) and EINTR
    // keep input open, and any other error ends it the same way. A last line with no newline is
    // still queued before giving up.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        if (!pending.empty()) queue.add(pending, "stdin");
        pending.clear();
        return false;
    }
    if (n > 0) pending.append(buffer, static_cast<size_t>(n));
    // Splits off each complete line: with pending "ab\ncd" the queue gets "ab", and "cd" waits for
    // more bytes.
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
        queue.add(pending.substr(0, eol), "stdin");
        pending.erase(0, eol + 1);
    }
    return true;
}

}  // namespace

int runLoop(Simulator& sim, SerialPort& port, CommandQueue& scenario, const LoopOptions& options) {
    // Wall milliseconds per dryer second. Speed 1 gives 1000, and speed 60 gives 16 by integer
    // division, so 60 ticks take 960 ms. A speed below 1 counts as 1.
    const int64_t tickMs = 1000 / std::max(options.speed, 1);
    int64_t now = nowMs();
    int64_t nextTick = now + tickMs;
    int64_t portRetryAt = 0;  // while above now the line is not read
    bool stdinOpen = options.readStdin;
    // Non-blocking so a read never waits; with nothing there, readStdin sees EAGAIN and keeps
    // input open.
    if (stdinOpen) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    std::string stdinPending;
    CommandQueue typed;

    for (;;) {
        int64_t wake = nextTick;
        // A negative due time means nothing waits in that source.
        for (int64_t due : {sim.transmitter.nextDueMs(), scenario.nextDueMs(), typed.nextDueMs()})
            if (due >= 0) wake = std::min(wake, due);
        if (portRetryAt > now) wake = std::min(wake, portRetryAt);
        const bool portReady = serialIsOpen(port) && portRetryAt <= now;
        // A negative descriptor makes poll skip that entry and leave its revents zero, so a
        // held-off port or finished input takes no part.
        pollfd fds[2] = {{portReady ? port.fd : -1, POLLIN, 0},
                         {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}};
        // The timeout is capped at one second and never negative; a due time already past gives a
        // zero timeout.
        poll(fds, 2, static_cast<int>(std::clamp<int64_t>(wake - now, 0, 1000)));
        now = nowMs();

        if (portReady && fds[0].revents) {
            uint8_t buffer[512];
            int n;
            // Reads until serialRead returns zero or less, so one wake-up drains everything
            // waiting.
            while ((n = serialRead(port, buffer, sizeof buffer)) > 0)
                receive(sim, buffer, static_cast<size_t>(n), now);
            if (n < 0) {
                // A pseudo-terminal whose display went away comes back when it reopens; a
                // failed device (unplugged adapter) is opened again.
                if (!options.device.empty()) serialClose(port);
                // A pseudo-terminal stays open, but it is not polled again until this time has
                // passed.
                portRetryAt = now + kRetryMs;
            }
        }
        // Reopens a closed device once its retry time has come; a failed open pushes the next try
        // kRetryMs further.
        if (!serialIsOpen(port) && !options.device.empty() && portRetryAt <= now &&
            !serialOpen(port, options.device))
            portRetryAt = now + kRetryMs;
        if (stdinOpen && fds[1].revents) stdinOpen = readStdin(stdinPending, typed);

        // Scenario commands run before typed ones in each pass. A quit from either ends the loop
        // with status 0 right after its report is printed.
        for (CommandQueue* queue : {&scenario, &typed}) {
            const CommandQueue::Report report = queue->run(sim, now);
            print(report);
            if (report.quit) return 0;
        }
        // Runs every tick that fell due during the wait and advances nextTick by tickMs rather
        // than resetting it to now, so a late wake-up loses no dryer seconds.
        while (now >= nextTick) {
            tick(sim);
            nextTick += tickMs;
        }
        // Bytes due while the port is closed are still taken from the transmitter and are not
        // written.
        const std::vector<uint8_t> out = sim.transmitter.due(now);
        if (!out.empty() && serialIsOpen(port))
            serialWrite(port, out.data(), static_cast<int>(out.size()));
    }
}

}  // namespace sim
