#pragma once
// The pending strip of the main screen: names the operator's oldest change that the dryer
// has not taken within a few seconds ("Waiting for the dryer: LOAD STARTUP DELAY 5:00"), in
// red once it has waited long enough to count as refused ("NOT CONFIRMED BY THE DRYER: ...").
// One touch on the red strip withdraws that change: it is no longer sent, and the dryer
// keeps what it has. Further changes on their way are counted on the strip's second line.

#include <cstdint>
#include <string>

#include "link/dryer_state.h"
#include "platform/panel/painter.h"

// Panel pixels: across the foot of the right-hand panels, above the button bar and clear of
// the warning window.
inline constexpr Rect kPendingStripRect = rectXywh(240, 388, 400, 32);
inline constexpr Rgb kWaitingStripColour{255, 200, 0};
inline constexpr Rgb kNotConfirmedStripColour{200, 0, 0};

// When a change on its way is named, and when it turns red. Tests may shorten them.
struct PendingThresholds {
    int64_t waitingMs = kWaitingForDryerMs;
    int64_t notConfirmedMs = kNotConfirmedMs;
};
extern PendingThresholds pendingThresholds;

enum class StripLook : uint8_t { hidden, waiting, notConfirmed };

struct PendingStripView {
    StripLook look = StripLook::hidden;
    RequestKind kind = RequestKind::count;  // the change named
    std::string headline;
    std::string line;
    friend bool operator==(const PendingStripView&, const PendingStripView&) = default;
};

// What the strip shows at `nowMs` (changeClockMs).
PendingStripView pendingStripView(const DryerState& s, int64_t nowMs);

intptr_t pendingStripProc(Window window, Msg msg, const MsgArg& arg);  // PENDING_STRIP_WINDOW
