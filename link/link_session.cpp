/*
 * Runs the dryer link's poll cycle: each signal of the poll event lets the link thread read the
 * bytes that arrived, decode a whole frame whose check matches, then purge the line and write one
 * answer frame. A failed read or write closes the port, and while it is closed each cycle counts
 * reopenCountdown down and opens it again at zero. stopDryerLink stops the event, ends waiting
 * writes, joins the thread and only then closes the port.
 */
#include "link/link_session.h"

#include "link/frame_check.h"
#include "link/status_decoder.h"

namespace {

// Sets portOpen from the result; a failed open starts the same countdown as a lost device.
bool tryOpenPort(LinkSession& link) {
    const bool ok = link.port.open(link.port.context);
    link.portOpen = ok;
    if (!ok) {
        link.counters.portFailures++;
        link.reopenCountdown = kReopenCycles;
    }
    return ok;
}

// The device went away (read or write failed): close it and try again later.
void portFailed(LinkSession& link) {
    link.port.close(link.port.context);
    link.portOpen = false;
    link.counters.portFailures++;
    link.reopenCountdown = kReopenCycles;
}

// Receives and decodes; returns false when the port failed.
bool receive(LinkSession& link) {
    DryerState& s = link.state;
    const int n = link.port.read(link.port.context, s.rxFrame, kStatusFrameBytes);
    if (n < 0) return false;
    // Only a block of exactly the frame length whose last two bytes check the first kStatusBytes
    // is decoded; an empty read counts as neither accepted nor rejected.
    if (n == kStatusFrameBytes && frameCheckOk(s.rxFrame, kStatusBytes)) {
        s.linkAliveSeconds = kLinkAliveSeconds;
        decodeStatusFrame(s, link.hooks);
        s.goodFrames.fetch_add(1, std::memory_order_release);
        link.counters.accepted++;
    } else if (n > 0) {
        link.counters.rejected++;
    }
    return true;
}

// Chooses and sends the answer; returns false when the port failed.
bool answer(LinkSession& link) {
    DryerState& s = link.state;
    int length;
    // After a reconnect frame holdOffCycles is 10; the per-cycle decrement brings it to 1 nine
    // cycles later, when command frames resume, and to 0 a cycle after that, when another
    // reconnect may go out.
    if (s.reconnectRequest && link.holdOffCycles == 0) {
        s.reconnectRequest = 0;
        link.holdOffCycles = kHoldOffCycles;
        length = putReconnectFrame(link.buffer);
        link.counters.reconnectFrames++;
    } else if (link.holdOffCycles < 2 && buildCommandFrame(s, link.buffer)) {
        // The first byte holds the frame's whole length, check bytes included, so the check covers
        // length - 2 bytes.
        length = link.buffer.bytes[0];
        appendFrameCheck(link.buffer.bytes, length - 2);
        link.counters.commandFrames++;
    } else {
        length = putIdleFrame(link.buffer);
    }
    // Whatever the cycle did not read (a late or partial frame, stray bytes) must not mix
    // into the next cycle's read.
    link.port.purge(link.port.context);
    return link.port.write(link.port.context, link.buffer.bytes, length) >= 0;
}

}  // namespace

LinkSession::~LinkSession() {
    stopDryerLink(*this);
}

bool openLinkPort(LinkSession& link) {
    return tryOpenPort(link);
}

bool openDryerLink(LinkSession& link) {
    const bool ok = tryOpenPort(link);
    link.thread = std::thread([&link] { linkThreadMain(link); });
    return ok;
}

void linkThreadMain(LinkSession& link) {
    while (link.pollEvent.wait())
        runLinkCycle(link);
}

void runLinkCycle(LinkSession& link) {
    link.counters.cycles++;
    if (!link.portOpen) {
        // After a failure at 10, the tenth following cycle brings the countdown to 0 and tries the
        // open.
        if (link.reopenCountdown > 0) --link.reopenCountdown;
        if (link.reopenCountdown > 0 || !tryOpenPort(link)) return;
    }
    if (!receive(link)) {
        portFailed(link);
        return;
    }
    if (link.holdOffCycles > 0) --link.holdOffCycles;
    if (!answer(link)) portFailed(link);
}

void stopDryerLink(LinkSession& link) {
    link.pollEvent.stop();
    if (link.thread.joinable()) {
        // Lets a write waiting on the line return, so the join does not block on it.
        if (link.port.stopWrites) link.port.stopWrites(link.port.context);
        link.thread.join();
    }
    if (link.portOpen) {
        link.port.close(link.port.context);
        link.portOpen = false;
    }
}
