/*
 * Runs three freshness steps on every 100 ms tick, in order: the pending strip, the change marks
 * and the stale greying. FreshnessState remembers the strip view last drawn and the change
 * generation last seen, so the strip and the marking windows repaint only when these differ.
 */
#include "shell/freshness_ticks.h"

#include "platform/system/clock.h"
#include "shell/link_wiring.h"
#include "shell/screen_windows.h"
#include "status/link_staleness.h"

namespace {

// The windows that mark a value whose change is on its way.
constexpr WindowId kMarkingWindows[] = {
    WindowId::customView,       WindowId::batchDrying,         WindowId::dryerPic,
    WindowId::loadDelayPanel,   WindowId::oogTimerPanel,       WindowId::fanPanel,
    WindowId::unloadDelayPanel, WindowId::plenumSetpointPanel, WindowId::grainTempSetpointPanel,
};

// The windows that show the dryer's values as it reports them.
constexpr WindowId kLiveWindows[] = {
    WindowId::dryerPic,
    WindowId::rightStatusBar,
    WindowId::averageValues,
    WindowId::customView,
    WindowId::batchDrying,
    WindowId::loadDelayPanel,
    WindowId::oogTimerPanel,
    WindowId::fanPanel,
    WindowId::unloadDelayPanel,
    WindowId::plenumSetpointPanel,
    WindowId::grainTempSetpointPanel,
};

void followStrip(FreshnessState& state, const DryerState& s) {
    const PendingStripView view = pendingStripView(s, changeClockMs());
    const Window strip = screenWindow(Screen::pendingStrip);
    // Visibility is set on every tick, even when the view is unchanged; only the repaint waits for
    // a change.
    showWindow(strip, view.look != StripLook::hidden);
    if (view == state.shownStrip) return;
    state.shownStrip = view;
    invalidate(strip, nullptr, false);
}

void redrawMarks(FreshnessState& state, const DryerState& s) {
    const uint32_t generation = s.changes.generation.load(std::memory_order_acquire);
    // Any change of the counter triggers a repaint, not a particular value. Because the state
    // starts at 0, the first tick repaints only if the generation is already nonzero.
    if (generation == state.marksGeneration) return;
    state.marksGeneration = generation;
    for (WindowId id : kMarkingWindows)
        repaintTarget(id, Region::whole);
}

void greyWhileStale(const DryerState& s) {
    // Staleness is recomputed first, so the texts set below use this tick's result, and they are
    // set on every tick whether or not it changed.
    updateLinkStaleness(s, localTime);
    for (WindowId id : kLiveWindows)
        setStaleTexts(repaintWindow(id), linkStaleness.stale);
}

}  // namespace

void freshnessTick(FreshnessState& state) {
    const DryerState& s = theDryer();
    followStrip(state, s);
    redrawMarks(state, s);
    greyWhileStale(s);
}
