#pragma once
// The poll cycle with the dryer's display I/O board: read the status frame that arrived,
// decode it when whole and correct, answer with a command, idle or reconnect frame.

#include <atomic>
#include <cstdint>
#include <thread>

#include "link/command_frame.h"
#include "link/decoder_hooks.h"
#include "link/dryer_state.h"
#include "link/poll_event.h"

// The serial line as the link sees it. The platform fills it in (termios); tests may use
// the same real port on a pseudo-terminal.
struct LinkPort {
    void* context = nullptr;
    bool (*open)(void* context) = nullptr;  // (re)opens the device; true on success
    void (*close)(void* context) = nullptr;
    // Bytes already received, up to max; never waits. -1 when the device failed.
    int (*read)(void* context, uint8_t* buffer, int max) = nullptr;
    // -1 when the device failed.
    int (*write)(void* context, const uint8_t* bytes, int count) = nullptr;
    void (*purge)(void* context) = nullptr;
    // Ends a write that waits for the line, and every later wait; called from another
    // thread when the link stops. May be left empty.
    void (*stopWrites)(void* context) = nullptr;
};

// Cycles after a reconnect frame during which no command frame goes out (down to 2).
constexpr unsigned kHoldOffCycles = 10;
// Seconds a link stays alive after an accepted frame.
constexpr uint32_t kLinkAliveSeconds = 10;
// While the device is missing (not there at start-up, or an adapter unplugged), it is
// opened again every this many cycles (about 3.5 s).
constexpr unsigned kReopenCycles = 10;

struct LinkCounters {
    std::atomic<uint64_t> cycles{0};
    std::atomic<uint64_t> accepted{0};  // frames decoded
    std::atomic<uint64_t> rejected{0};  // blocks dropped: wrong length or bad check
    std::atomic<uint64_t> commandFrames{0};
    std::atomic<uint64_t> reconnectFrames{0};
    std::atomic<uint64_t> portFailures{0};  // device lost or not opened
};

struct LinkSession {
    LinkSession(DryerState& s, const DecoderHooks& h, const LinkPort& p)
        : state(s), hooks(h), port(p) {}
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;
    ~LinkSession();

    DryerState& state;
    DecoderHooks hooks;
    LinkPort port;
    PollEvent pollEvent;
    CommandBuffer buffer;
    unsigned holdOffCycles = 0;  // link thread only
    std::atomic<bool> portOpen{false};
    unsigned reopenCountdown = 0;  // link thread only
    LinkCounters counters;
    std::thread thread;
};

// Opens the port and starts the link thread. Returns whether the port opened; when it did
// not, the thread runs anyway and keeps trying to open it, and meanwhile the display shows
// the link as lost.
bool openDryerLink(LinkSession& link);

// Opens the port (done by openDryerLink); tests use it to run cycles without a thread.
bool openLinkPort(LinkSession& link);

// The thread body: one cycle per signal of the poll event, until stopDryerLink.
void linkThreadMain(LinkSession& link);

// One poll cycle. The thread runs it; tests may run it directly without a thread.
void runLinkCycle(LinkSession& link);

// Ends the thread (after its current cycle, whose write no longer waits for the line) and
// waits for it; closes the port.
void stopDryerLink(LinkSession& link);

// Releases one cycle; called by the 175 ms tick on every second tick.
inline void signalPollEvent(LinkSession& link) {
    link.pollEvent.signal();
}
