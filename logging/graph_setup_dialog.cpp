// The graph setup dialog: the horizontal scale of the graph (1, 2, 4 or 8 hours), chosen
// with four buttons, each beside a check box that shows the choice.

#include <iterator>

#include "logging/display_settings.h"
#include "logging/graph_window.h"
#include "logging/graph_window_state.h"

namespace {

// In scale order: 1, 2, 4, 8 hours.
constexpr int kScaleButtons[] = {kGraphOneHourId, kGraphTwoHoursId, kGraphFourHoursId,
                                 kGraphEightHoursId};

constexpr ControlTemplate kControls[] = {
    {kGraphScaleFrameId, ControlKind::groupFrame, "Horizontal Scale", 7, 6, 99, 112},
    {kGraphOneHourId, ControlKind::pushButton, "1 HOUR", 16, 20, 56, 20},
    {kGraphTwoHoursId, ControlKind::pushButton, "2 HOURS", 16, 44, 56, 20},
    {kGraphFourHoursId, ControlKind::pushButton, "4 HOURS", 16, 68, 56, 20},
    {kGraphEightHoursId, ControlKind::pushButton, "8 HOUR", 16, 92, 56, 20},
    {kGraphScaleChecks[0], ControlKind::checkBox, "", 80, 25, 12, 10},
    {kGraphScaleChecks[1], ControlKind::checkBox, "", 80, 49, 12, 10},
    {kGraphScaleChecks[2], ControlKind::checkBox, "", 80, 73, 12, 10},
    {kGraphScaleChecks[3], ControlKind::checkBox, "", 80, 97, 12, 10},
    {kGraphAcceptId, ControlKind::pushButton, "ACCEPT/EXIT", 7, 128, 99, 28},
};
constexpr DialogTemplate kTemplate{kGraphSetupDialogId, "GRAPH SETUP - 25", 113,      166,
                                   styleCaption,        Rgb{192, 192, 192}, kControls};

void check(Window dialog, int scale) {
    for (int k = 0; k < 4; ++k)
        setChecked(dialog, kGraphScaleChecks[k], k == scale);
}

void accept(Window dialog) {
    int scale = 0;  // none checked: one hour
    for (int k = 3; k >= 0; --k)
        if (isChecked(dialog, kGraphScaleChecks[k])) scale = k;
    displaySettings.graphScale = scale;
    SaveDisplaySetting(kGraphScaleSetting, static_cast<uint8_t>(scale));
    const Window graph = windowParent(dialog);
    // A new window length moves where the view can go: the plot's paint works it out.
    invalidate(graphDrawWindow, nullptr, false);
    invalidate(graph, nullptr, false);
    endDialog(dialog);
}

void create(Window dialog, const void*) {
    displaySettings.graphScale = graphScaleInUse();
    check(dialog, displaySettings.graphScale);
    placeDialog(dialog);
}

void command(Window dialog, int id) {
    if (id == kGraphAcceptId) {
        accept(dialog);
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (id == kScaleButtons[k]) check(dialog, k);
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openGraphSetupDialog(Window owner) {
    if (const Window open = findDialog(kGraphSetupDialogId)) {
        bringToFront(open);
        return open;
    }
    return createDialog(kTemplate, owner, handlersProc<kHandlers>);
}
