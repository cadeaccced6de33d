/*
 * Compares the link's good-frame count with the last count seen and reads the clock only when it
 * moves; the values count as stale once a frame was seen and alive seconds are zero.
 */
#include "status/link_staleness.h"

LinkStaleness linkStaleness;

bool updateLinkStaleness(const DryerState& s, LocalTime (*now)()) {
    LinkStaleness& l = linkStaleness;
    const uint32_t frames = s.goodFrames.load(std::memory_order_acquire);
    if (frames != l.framesSeen) {
        l.framesSeen = frames;
        // A count that drops back to zero clears everSeen, so nothing reads as stale again.
        l.everSeen = frames != 0;
        l.lastSeen = now();
    }
    const bool stale = l.everSeen && s.linkAliveSeconds == 0;
    const bool changed = stale != l.stale;
    l.stale = stale;
    return changed;
}

std::string lastSeenText() {
    return "LINK LOST - LAST SEEN " + formatTime(linkStaleness.lastSeen, "HH':'mm':'ss");
}
