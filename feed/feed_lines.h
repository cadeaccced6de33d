#pragma once
// The lines of the read-only feed, built from the dryer's state on the user-interface
// thread: a snapshot of what the main screen shows and the start or end of a shutdown
// warning. One JSON object a line, '\n' ended; temperatures in the units the display uses.

#include <string>

#include "link/dryer_state.h"
#include "platform/system/clock.h"

// The shutdown warning the dryer reports (node and warning id; both 0: none).
struct FeedWarning {
    int node = 0;
    int warning = 0;
    bool active() const { return node != 0 || warning != 0; }
    friend bool operator==(const FeedWarning&, const FeedWarning&) = default;
};
FeedWarning reportedWarning(const DryerState& s);

// "2026-12-16T09:20:05", the panel's local time.
std::string feedTime(const LocalTime& t);

// Everything a snapshot says but its time, as JSON members: two snapshots that say the same
// have the same body.
std::string snapshotBody(const DryerState& s);
// The whole snapshot line of a body at a time.
std::string snapshotLine(const std::string& time, const std::string& body);

// The line that says a warning started (`started`) or cleared.
std::string warningEventLine(const std::string& time, const FeedWarning& w, bool started);
