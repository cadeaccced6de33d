// Runs the display's dryer link against a board (normally dryer-sim) in real time, paced
// like the display (one cycle every 350 ms, one-second bookkeeping), raises setpoint
// requests now and then and reports what happened.
//
//   link-soak --port DEVICE --minutes M

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "platform/serial/serial_link_port.h"

namespace {

// Resident set size in KiB: the second field of /proc/self/statm counts pages, so it is scaled by
// the page size. It is 0 when the file cannot be read.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A setpoint the soak may raise, with the range its random values are drawn from and the byte
// order of its two-byte value.
struct SetpointKind {
    RequestKind kind;
    int low, high;
    bool bigEndian;
};
constexpr SetpointKind kKinds[] = {
    {RequestKind::plenumSetpoint1, 120, 230, false},
    {RequestKind::plenumSetpoint2, 120, 230, false},
    {RequestKind::grainTempSetpoint, 80, 140, false},
    {RequestKind::moistureSetpoint, 120, 200, true},
};

}  // namespace

int main(int argc, char** argv) {
    std::string port;
    double minutes = 1;
    // Options are read in pairs; a trailing flag without a value is ignored, and minutes stays 1
    // when not given.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--port")) port = argv[i + 1];
        if (!std::strcmp(argv[i], "--minutes")) minutes = std::atof(argv[i + 1]);
    }
    if (port.empty()) {
        std::fprintf(stderr, "usage: link-soak --port DEVICE --minutes M\n");
        return 2;
    }

    static DryerState state;
    SerialLinkDevice device;
    device.device = port;
    LinkSession link(state, DecoderHooks{}, serialLinkPort(device));
    if (!openDryerLink(link)) {
        std::fprintf(stderr, "link-soak: cannot open %s\n", port.c_str());
        return 1;
    }
    const long rssStart = residentKiB();

    // A fixed seed makes every run raise the same sequence of requests.
    std::mt19937 random(7);
    uint64_t lostEvents = 0, raised = 0, echoed = 0;
    bool pendingNow[std::size(kKinds)] = {};
    bool wasAlive = false;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(static_cast<long>(minutes * 60000));
    auto next = start;
    // One tick per 175 ms, scheduled from a fixed start so that late wake-ups do not accumulate.
    // The poll event is signalled every second tick, that is every 350 ms.
    for (long tick = 1;; ++tick) {
        next += std::chrono::milliseconds(175);
        std::this_thread::sleep_until(next);
        const bool stopping = Clock::now() >= end;
        if (tick % 2 == 0) signalPollEvent(link);
        // Passes only on the tick that crosses a second boundary: ticks 1..5 give 175..875 and are
        // skipped; tick 6 gives 1050 % 1000 = 50, below 175.
        if (tick * 175 % 1000 >= 175) continue;  // once a second from here on

        state.linkAliveSeconds.decrementIfAboveZero();
        const bool alive = state.linkAliveSeconds > 0;
        // Counts a loss on each alive-to-dead transition, not on each dead second.
        if (wasAlive && !alive) ++lostEvents;
        wasAlive = alive;
        if (!alive) state.reconnectRequest = 1;  // as the warning window does

        for (size_t k = 0; k < std::size(kKinds); ++k) {
            // A request counts as echoed once it is no longer pending after being raised.
            if (pendingNow[k] && !isPending(state, kKinds[k].kind)) {
                pendingNow[k] = false;
                ++echoed;
            }
        }
        // After the end time no new requests are raised; the loop waits up to 10 s more for
        // outstanding ones before it leaves.
        if (stopping) {
            bool any = false;
            for (bool p : pendingNow)
                any |= p;
            if (!any || Clock::now() >= end + std::chrono::seconds(10)) break;
            continue;
        }
        const uint8_t now[] = {0, 12, 15, 12, 26};
        raiseRequestWith(state, RequestKind::clock, now, 5);
        if (tick % 29 == 0) {  // about every five seconds
            const size_t k = random() % std::size(kKinds);
            // A kind still pending is not raised again, so each raise can be matched by one echo.
            if (!pendingNow[k]) {
                // v lies in [low, high): for low 120 and high 230 that is 120..229.
                const int v =
                    kKinds[k].low + static_cast<int>(random() % (kKinds[k].high - kKinds[k].low));
                // Byte order per kind: a moisture setpoint of 155 goes as 0x00, 0x9B; the other
                // kinds put the low byte first.
                const uint8_t bytes[] = {
                    static_cast<uint8_t>(kKinds[k].bigEndian ? v >> 8 : v & 0xFF),
                    static_cast<uint8_t>(kKinds[k].bigEndian ? v & 0xFF : v >> 8)};
                raiseRequestWith(state, kKinds[k].kind, bytes, 2);
                pendingNow[k] = true;
                ++raised;
            }
        }
    }
    stopDryerLink(link);
    const long rssEnd = residentKiB();

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("soak: %.0f s\n", seconds);
    std::printf("cycles:            %llu\n", (unsigned long long)link.counters.cycles.load());
    std::printf("accepted frames:   %llu\n", (unsigned long long)link.counters.accepted.load());
    std::printf("rejected frames:   %llu\n", (unsigned long long)link.counters.rejected.load());
    std::printf("command frames:    %llu\n",
                (unsigned long long)link.counters.commandFrames.load());
    std::printf("reconnect frames:  %llu\n",
                (unsigned long long)link.counters.reconnectFrames.load());
    std::printf("link-lost events:  %llu (target 0)\n", (unsigned long long)lostEvents);
    std::printf("requests raised:   %llu, echoed: %llu (target: all)\n", (unsigned long long)raised,
                (unsigned long long)echoed);
    std::printf("resident memory:   %ld KiB at start, %ld KiB at end\n", rssStart, rssEnd);
    // Exit 0 only when the link never dropped and every raised request was echoed.
    return lostEvents == 0 && raised == echoed ? 0 : 1;
}
