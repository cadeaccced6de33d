/*
 * Builds what the pending strip shows from the dryer's changes on their way, and paints it.
 * pendingStripView names the first listed change, measures its wait against pendingThresholds, and
 * fills in the headline and the count of the other changes. The window procedure builds that view
 * again on each paint and on each touch. A touch withdraws the named change only while the view is
 * red.
 */
#include "warnings/pending_strip.h"

#include "platform/panel/colours.h"
#include "warnings/warning_strip.h"

PendingThresholds pendingThresholds;

namespace {

std::string othersText(size_t others) {
    // Zero others leaves the second line empty; one gives "1 more change on the way".
    if (others == 0) return "";
    return std::to_string(others) + (others == 1 ? " more change" : " more changes") +
           " on the way";
}

}  // namespace

PendingStripView pendingStripView(const DryerState& s, int64_t nowMs) {
    const std::vector<PendingChange> changes = changesOnTheirWay(s);
    PendingStripView v;
    if (changes.empty()) return v;
    const PendingChange& oldest = changes.front();
    const int64_t waited = nowMs - oldest.raisedAtMs;
    // Both limits compare with <=, so a wait of exactly waitingMs stays hidden and a wait of
    // exactly notConfirmedMs stays yellow.
    if (waited <= pendingThresholds.waitingMs) return v;
    v.kind = oldest.kind;
    const std::string others = othersText(changes.size() - 1);
    if (waited <= pendingThresholds.notConfirmedMs) {
        v.look = StripLook::waiting;
        v.headline = "Waiting for the dryer: " + oldest.text;
        v.line = others;
        return v;
    }
    v.look = StripLook::notConfirmed;
    v.headline = "NOT CONFIRMED BY THE DRYER: " + oldest.text;
    v.line = "Touch to withdraw it; " + (others.empty() ? "the dryer keeps its value" : others);
    return v;
}

intptr_t pendingStripProc(Window window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::paint: {
            const PendingStripView v = pendingStripView(theDryer(), changeClockMs());
            const bool red = v.look == StripLook::notConfirmed;
            paintStrip(*arg.painter, red ? kNotConfirmedStripColour : kWaitingStripColour,
                       red ? kWhite : kBlack, v.headline, v.line, {{13, 900}, {11, 700}, 15});
            return 1;
        }
        case Msg::buttonUp: {
            DryerState& s = theDryer();
            const PendingStripView v = pendingStripView(s, changeClockMs());
            if (v.look == StripLook::notConfirmed) {
                withdrawRequest(s, v.kind);
                invalidate(window, nullptr, false);
            }
            return 1;
        }
        default:
            return 0;
    }
}
