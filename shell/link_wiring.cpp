/*
 * Routes the status decoder's repaint requests to the windows that show each target. kTargets,
 * indexed by WindowId, says where each target's window lives: a screen window, a child found by
 * class, an open dialog found by id, or one of two buttons. repaintWindow resolves that at call
 * time, regionRect narrows the invalidation, and displayDecoderHooks wraps the repaint, layout and
 * batch-button calls so they run later on the user-interface thread through repaintTarget.
 */
#include "shell/link_wiring.h"

#include <atomic>
#include <cstdint>

#include "platform/panel/dialog.h"
#include "service/calibration_dialogs.h"
#include "service/diagnostics_dialogs.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_screens.h"
#include "setup/temperature_panels.h"
#include "setup/timer_panels.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "status/meter_roll_dialog.h"
#include "status/status_bar.h"
#include "warnings/shutdown_history.h"

namespace {

// Where each decoder target lives: a screen window, a child window by class, or an open
// dialog by template id.
struct TargetRow {
    WindowId id;
    Screen screen;  // Screen::count when not a screen window
    // Non-null for panels that are looked up by window class.
    const char* childClass;
    // The dialog template id; 0 for rows found another way.
    int dialogId;
};
// Screen::count is never a real screen, so it marks rows that are not screen windows.
constexpr Screen kNone = Screen::count;
constexpr TargetRow kTargets[] = {
    {WindowId::customView, Screen::customView, nullptr, 0},
    {WindowId::batchDrying, Screen::batchDrying, nullptr, 0},
    {WindowId::rightStatusBar, Screen::rightStatusBar, nullptr, 0},
    {WindowId::dryerPic, Screen::dryerPic, nullptr, 0},
    {WindowId::averageValues, Screen::averageValues, nullptr, 0},
    {WindowId::setupSelection, Screen::setupSelection, nullptr, 0},
    {WindowId::loadDelayPanel, kNone, kLoadDelayPanelClass, 0},
    {WindowId::oogTimerPanel, kNone, kOogTimerPanelClass, 0},
    {WindowId::fanPanel, kNone, kFanDelayPanelClass, 0},
    {WindowId::unloadDelayPanel, kNone, kUnloadDelayPanelClass, 0},
    {WindowId::plenumSetpointPanel, kNone, kPlenumSetpointPanelClass, 0},
    {WindowId::grainTempSetpointPanel, kNone, kGrainTempSetpointPanelClass, 0},
    {WindowId::extendedSetup, Screen::extendedSetup, nullptr, 0},
    {WindowId::warningStrip, Screen::warningStrip, nullptr, 0},
    {WindowId::miscButton, kNone, nullptr, 0},
    {WindowId::burnerModeButton, kNone, nullptr, 0},
    {WindowId::meterRollDialog, kNone, nullptr, kMeterRollDialogId},
    {WindowId::diagnostics, kNone, nullptr, kDiagnosticsDialogId},
    {WindowId::lightOutputs, kNone, nullptr, kLightOutputsDialogId},
    {WindowId::switchTest, kNone, nullptr, kSwitchTestDialogId},
    {WindowId::calibration, kNone, nullptr, kCalibrationDialogId},
    {WindowId::moistureSetpoint, kNone, nullptr, kMoistureSetpointDialogId},
    {WindowId::bushelsSetup, kNone, nullptr, kBushelsSetupDialogId},
    {WindowId::bracketSetup, kNone, nullptr, kBracketSetupDialogId},
    {WindowId::cfSetup, kNone, nullptr, kCfSetupDialogId},
    {WindowId::batchSetup, kNone, nullptr, kBatchSetupDialogId},
};
// One row for every WindowId.
static_assert(std::size(kTargets) == static_cast<size_t>(WindowId::count));
// repaintWindow indexes kTargets by the id, so row i must hold id i; this compile-time check fails
// as soon as a row is added out of order.
constexpr bool targetsInIdOrder() {
    for (size_t i = 0; i < std::size(kTargets); ++i)
        if (static_cast<size_t>(kTargets[i].id) != i) return false;
    return true;
}
static_assert(targetsInIdOrder());

// A known rectangle in the client area of the window of `id`, for one region.
struct RegionRow {
    WindowId id;
    Region region;
    Rect rect;
};
// Regions whose rectangle is known; any other region repaints the whole window.
// The plenum panel's regions have none: where a plenum sits depends on the panel's layout
// (one to six fan/heaters), so a change of one plenum repaints the whole panel.
constexpr RegionRow kRegions[] = {
    {WindowId::rightStatusBar, Region::statusText, kStatusBarTextRect},
    {WindowId::oogTimerPanel, Region::minutes, kTimerPanelMinutesRect},
    {WindowId::oogTimerPanel, Region::seconds, kTimerPanelSecondsRect},
    {WindowId::loadDelayPanel, Region::minutes, kTimerPanelMinutesRect},
    {WindowId::loadDelayPanel, Region::seconds, kTimerPanelSecondsRect},
    {WindowId::unloadDelayPanel, Region::minutes, kTimerPanelMinutesRect},
    {WindowId::unloadDelayPanel, Region::seconds, kTimerPanelSecondsRect},
};

// A repaint asked for by the link thread, carried to the user-interface thread.
struct PostedRepaint {
    WindowId id;
    Region region;
};

// Runs on the user-interface thread, after the link thread has posted it.
void postedRepaint(const PostedRepaint& r) {
    repaintTarget(r.id, r.region);
}

}  // namespace

Window repaintWindow(WindowId id) {
    // The row is read before the two button checks; their rows have no screen, class or dialog id,
    // so without those checks they would fall through to findDialog(0).
    const TargetRow& t = kTargets[static_cast<int>(id)];
    if (id == WindowId::miscButton) return mainButton(cmdMisc);
    if (id == WindowId::burnerModeButton)
        return controlById(screenWindow(Screen::setupSelection), kBurnerModeButtonId);
    if (t.screen != kNone) return screenWindow(t.screen);
    // Looked up anew on every call, so a panel that was closed and reopened is still found.
    if (t.childClass) return findWindow(t.childClass, "");
    // Null when the dialog is not open.
    return findDialog(t.dialogId);
}

const Rect* regionRect(WindowId id, Region region) {
    // Example: oogTimerPanel with Region::minutes gives kTimerPanelMinutesRect, while
    // plenumSetpointPanel with any region finds no row and gives nullptr.
    for (const RegionRow& r : kRegions)
        if (r.id == id && r.region == region) return &r.rect;
    return nullptr;
}

void repaintTarget(WindowId id, Region region) {
    const Window w = repaintWindow(id);
    // A target whose window is not open is skipped.
    if (w) invalidate(w, regionRect(id, region), false);
}

DecoderHooks displayDecoderHooks() {
    DecoderHooks h;
    h.repaint = [](WindowId id, Region region) {
        // Only the id and region are posted; the window is looked up later on the user-interface
        // thread, so one closed in the meantime is skipped.
        postToUiThread(postedRepaint, PostedRepaint{id, region});
    };
    h.applyPanelLayout = [] { postToUiThread(ApplyPanelLayout); };
    // Assigned directly, so it runs on whichever thread the decoder calls it from.
    h.repaintEveryWindow = invalidateEveryWindow;
    h.refreshBatchButton = [] {
        postToUiThread([] {
            // Whether the opener is set is checked when the posted call runs, not when it is
            // posted.
            if (screenOpeners.refreshBatchButtons) screenOpeners.refreshBatchButtons();
        });
    };
    // Only queued here: the history's writer thread waits for the disk, not the link.
    h.recordShutdown = recordShutdownWarning;
    // Called directly on the decoder's thread.
    h.knobDialogOpen = meterRollDialogIsOpen;
    return h;
}
