/*
 * Pushes the dryer's state to one file-scope feed socket, sending only what changed. startFeed
 * replaces any earlier socket and resets the last sent body and warning, so its immediate tick
 * always sends. feedSecondTick compares snapshot bodies, and feedWarningTick compares warnings,
 * sending an end line before a start line. Both ticks do nothing before a successful startFeed and
 * after stopFeed.
 */
#include "shell/feed_wiring.h"

#include <cstdio>
#include <memory>

#include "feed/feed_lines.h"
#include "link/dryer_state.h"
#include "platform/system/clock.h"
#include "platform/system/feed_socket.h"

namespace {

std::unique_ptr<FeedSocket> feed;
std::string lastBody;
FeedWarning lastWarning;

void sayOnStderr(const std::string& line) {
    std::fprintf(stderr, "dryer-display: %s\n", line.c_str());
}

}  // namespace

bool startFeed(const std::string& socketPath, std::string& error) {
    auto socket = std::make_unique<FeedSocket>(sayOnStderr);
    if (!socket->open(socketPath, error)) return false;
    feed = std::move(socket);
    lastBody.clear();
    lastWarning = FeedWarning{};
    feedSecondTick();  // a consumer that connects now gets a snapshot at once
    return true;
}

void stopFeed() {
    feed.reset();
}

void feedSecondTick() {
    if (!feed) return;
    const DryerState& s = theDryer();
    std::string body = snapshotBody(s);
    // Only the body is compared, not the time, so an unchanged state sends nothing even though a
    // second has passed.
    if (body == lastBody) return;
    feed->sendSnapshot(snapshotLine(feedTime(localTime()), body));
    lastBody = std::move(body);
}

void feedWarningTick() {
    if (!feed) return;
    const FeedWarning now = reportedWarning(theDryer());
    if (now == lastWarning) return;
    const std::string time = feedTime(localTime());
    // When one warning replaces another, the old one's end is sent before the new one's start,
    // both stamped with the same time.
    if (lastWarning.active()) feed->sendEvent(warningEventLine(time, lastWarning, false));
    if (now.active()) feed->sendEvent(warningEventLine(time, now, true));
    lastWarning = now;
}
