/*
 * Decides which panels fill the right-hand side of the main screen, and swaps the main screen's
 * windows for a full-screen selection screen and back. ApplyPanelLayout reads the drying mode and
 * bit 6 of the display options from the dryer state, then shows one of three panel sets.
 * ShowMainScreen shows the fixed main windows again before it applies that layout.
 */
#include "shell/panel_layout.h"

#include "link/dryer_state.h"
#include "logging/display_settings.h"
#include "shell/main_window.h"
#include "shell/screen_openers.h"

namespace {

void show(Screen s, bool on) {
    showWindow(screenWindow(s), on);
}

// The graph screen and its drawing surface graphDrawWindow are separate windows, so both are
// switched together.
void showGraph(bool on) {
    show(Screen::graph, on);
    showWindow(graphDrawWindow, on);
}

}  // namespace

void ApplyPanelLayout() {
    const DryerState& s = theDryer();
    // The dryer's stored bit replaces the saved selection every time the layout is applied.
    displaySettings.screenViewSelection = fieldBit(s.status, field::displayOptions, 6) ? 1 : 0;
    if (screenOpeners.refreshBatchButtons) screenOpeners.refreshBatchButtons();

    // A nonzero drying mode wins over the view selection: it shows the batch timers and the custom
    // view, and hides the graph and the chart.
    if (readField(s.status, field::dryingMode) != 0) {
        showGraph(false);
        show(Screen::averageValues, false);
        show(Screen::customView, true);
        show(Screen::batchDrying, true);
    } else if (displaySettings.screenViewSelection == 1) {
        showGraph(true);
        show(Screen::averageValues, false);
        show(Screen::customView, false);
        show(Screen::batchDrying, false);
    } else {
        showGraph(false);
        show(Screen::customView, true);
        show(Screen::averageValues, true);
        show(Screen::batchDrying, false);
    }
}

void ShowMainScreen() {
    show(Screen::dryerPic, true);
    show(Screen::rightStatusBar, true);
    show(Screen::buttonBar, true);
    showMainButtons(true);
    ApplyPanelLayout();
}

void HideMainScreenFor(Screen target) {
    show(Screen::rightStatusBar, false);
    show(Screen::customView, false);
    show(Screen::averageValues, false);
    show(Screen::buttonBar, false);
    showMainButtons(false);
    showWindow(graphDrawWindow, false);
    show(Screen::dryerPic, false);
    show(target, true);
    show(Screen::batchDrying, false);
}
