#pragma once
// Whether the values on screen are out of date: the link was lost after the dryer had been
// seen. Kept by the 100 ms tick from the link's count of good frames; the status bar names
// the time the dryer was last seen. Before the first frame there is no value to mistake for
// a current one, so nothing is stale. User-interface thread.

#include <cstdint>
#include <string>

#include "link/dryer_state.h"
#include "platform/system/clock.h"

struct LinkStaleness {
    uint32_t framesSeen = 0;
    bool everSeen = false;
    LocalTime lastSeen{};
    bool stale = false;
};
extern LinkStaleness linkStaleness;

// Notes the time of a good frame since the last call (the clock is read only then) and
// whether the values are stale now; returns true when that changed.
bool updateLinkStaleness(const DryerState& s, LocalTime (*now)());

// "LINK LOST - LAST SEEN 10:42:07".
std::string lastSeenText();
