#include "shell/link_wiring.h"

#include <atomic>
#include <cstdint>

#include "platform/dialog.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "warnings/shutdown_history.h"

namespace {

// Where each decoder target lives: a screen window, a child window by class, or an open
// dialog by template id.
struct TargetRow {
    WindowId id;
    Screen screen;  // Screen::count when not a screen window
    const char* childClass;
    int dialogId;
};
constexpr Screen kNone = Screen::count;
constexpr TargetRow kTargets[] = {
    {WindowId::plenumPanel, Screen::customView, nullptr, 0},
    {WindowId::batchPanel, Screen::batchDrying, nullptr, 0},
    {WindowId::rightStatusBar, Screen::rightStatusBar, nullptr, 0},
    {WindowId::picture, Screen::dryerPic, nullptr, 0},
    {WindowId::statusChart, Screen::averageValues, nullptr, 0},
    {WindowId::setupMenu, Screen::setupSelection, nullptr, 0},
    {WindowId::loadDelayPanel, kNone, "LOAD_DELAY_CHILD_WINDOW", 0},
    {WindowId::oogTimerPanel, kNone, "OUT_OF_GRAIN_CHILD_WINDOW", 0},
    {WindowId::fanPanel, kNone, "FAN_DELAY_CHILD_WINDOW", 0},
    {WindowId::unloadDelayPanel, kNone, "UNLOAD_DELAY_CHILD_WINDOW", 0},
    {WindowId::plenumSetpointPanel, kNone, "PLENUM_SETPOINT_CHILD_WINDOW", 0},
    {WindowId::grainTempSetpointPanel, kNone, "GRAIN_TEMP_SETPOINT_CHILD_WINDOW", 0},
    {WindowId::miscButton, kNone, nullptr, 0},
    {WindowId::knobDialog, kNone, nullptr, 166},
    {WindowId::diagnostics, kNone, nullptr, 168},
    {WindowId::lightOutputs, kNone, nullptr, 202},
    {WindowId::switchTest, kNone, nullptr, 203},
    {WindowId::calibration, kNone, nullptr, 223},
    {WindowId::moistureSetpoint, kNone, nullptr, 225},
    {WindowId::bushelsSetup, kNone, nullptr, 226},
    {WindowId::bracketSetup, kNone, nullptr, 435},
    {WindowId::cfSetup, kNone, nullptr, 515},
    {WindowId::batchSetup, kNone, nullptr, 516},
};
static_assert(std::size(kTargets) == static_cast<size_t>(WindowId::count));
constexpr bool targetsInIdOrder() {
    for (size_t i = 0; i < std::size(kTargets); ++i)
        if (static_cast<size_t>(kTargets[i].id) != i) return false;
    return true;
}
static_assert(targetsInIdOrder());

struct RegionRow {
    WindowId id;
    Region region;
    Rect rect;
};
// Regions whose rectangle is known; any other region repaints the whole window.
// The plenum panel's regions have none: where a plenum sits depends on the panel's layout
// (one to six fan/heaters), so a change of one plenum repaints the whole panel.
constexpr RegionRow kRegions[] = {
    {WindowId::rightStatusBar, Region::statusText, {5, 0, 390, 45}},
    {WindowId::oogTimerPanel, Region::minutes, {215, 25, 300, 40}},
    {WindowId::oogTimerPanel, Region::seconds, {215, 40, 300, 55}},
    {WindowId::loadDelayPanel, Region::minutes, {215, 25, 300, 40}},
    {WindowId::loadDelayPanel, Region::seconds, {215, 40, 300, 55}},
    {WindowId::unloadDelayPanel, Region::minutes, {215, 25, 300, 40}},
    {WindowId::unloadDelayPanel, Region::seconds, {215, 40, 300, 55}},
};

// A repaint packed into the posted call's context: no allocation per repaint.
void* pack(WindowId id, Region region) {
    return reinterpret_cast<void*>(
        static_cast<uintptr_t>((static_cast<unsigned>(id) << 8) | static_cast<unsigned>(region)));
}

void postedRepaint(void* packed) {
    const auto v = reinterpret_cast<uintptr_t>(packed);
    repaintTarget(static_cast<WindowId>(v >> 8), static_cast<Region>(v & 0xFF));
}

}  // namespace

Window repaintWindow(WindowId id) {
    const TargetRow& t = kTargets[static_cast<int>(id)];
    if (id == WindowId::miscButton) return mainButton(cmdMisc);
    if (t.screen != kNone) return screenWindow(t.screen);
    if (t.childClass) return findWindow(t.childClass, "");
    return findDialog(t.dialogId);
}

const Rect* regionRect(WindowId id, Region region) {
    for (const RegionRow& r : kRegions)
        if (r.id == id && r.region == region) return &r.rect;
    return nullptr;
}

void repaintTarget(WindowId id, Region region) {
    const Window w = repaintWindow(id);
    if (w) invalidate(w, regionRect(id, region), false);
}

DecoderHooks displayDecoderHooks() {
    DecoderHooks h;
    h.repaint = [](WindowId id, Region region) { postToUiThread(postedRepaint, pack(id, region)); };
    h.applyPanelLayout = [] { postToUiThread([](void*) { ApplyPanelLayout(); }, nullptr); };
    h.refreshBatchButton = [] {
        postToUiThread(
            [](void*) {
                if (screenOpeners.refreshBatchButtons) screenOpeners.refreshBatchButtons();
            },
            nullptr);
    };
    // Only queued here: the history's writer thread waits for the disk, not the link.
    h.recordShutdown = recordShutdownWarning;
    return h;
}
