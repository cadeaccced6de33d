/*
 * Runs the sample time dialog. Pushing a minute button moves the single check to that row and
 * stores the choice in displaySettings.sampleMinutes at once. ACCEPT reads the checked indicator
 * back, restarts the short-log countdown, saves the setting and redraws the chart's sample time.
 * CLEAR TABLE asks before it wipes the short-term log. Painting syncs the indicators with the
 * stored minutes, so each redraw shows the current setting.
 */
#include "shell/sample_time_dialog.h"

#include "logging/display_settings.h"
#include "logging/short_term_log.h"
#include "shell/screen_windows.h"
#include "shell/status_chart_window.h"

namespace {

// Only indicators whose state differs are written. For example, moving from 5 to 10 changes two
// indicators and leaves the 1 and 15 rows alone.
void checkOnly(Window dialog, int minutes) {
    for (const SampleTimeChoice& c : kSampleTimeChoices) {
        const bool checked = c.minutes == minutes;
        if (isChecked(dialog, c.indicatorId) != checked) setChecked(dialog, c.indicatorId, checked);
    }
}

// The first checked indicator's minutes, 5 when none is checked.
int checkedMinutes(Window dialog) {
    for (const SampleTimeChoice& c : kSampleTimeChoices)
        if (isChecked(dialog, c.indicatorId)) return c.minutes;
    return 5;
}

// The new sample time counts from now: the next unloading second takes a sample.
void accept(Window dialog) {
    displaySettings.sampleMinutes = checkedMinutes(dialog);
    statusChart.shortLogCountdown = 0;
    SaveDisplaySetting(kSampleTimeSetting, static_cast<uint8_t>(displaySettings.sampleMinutes));
    endDialog(dialog);
    showSampleTime(screenWindow(Screen::averageValues));
}

void clearTable(Window dialog) {
    if (messageBox(dialog, "Are you sure you want to clear table?",
                   "DELETE SHORT TERM DATA-LOG FILES!", MbButtons::yesNo,
                   MbIcon::exclamation) == MbResult::yes) {
        clearShortTermLog();
        invalidate(screenWindow(Screen::averageValues));
    }
    // The dialog closes whether or not the operator confirmed the clear.
    endDialog(dialog);
}

void command(Window dialog, int id) {
    switch (id) {
        case kSampleTimeAcceptId:
            accept(dialog);
            return;
        case kSampleTimeClearId:
            clearTable(dialog);
            return;
        default:
            break;
    }
    // Any other id is matched against the choice buttons. An id that matches no row changes
    // nothing.
    for (const SampleTimeChoice& c : kSampleTimeChoices)
        if (c.buttonId == id) {
            checkOnly(dialog, c.minutes);
            displaySettings.sampleMinutes = c.minutes;
        }
}

void create(Window dialog, const void*) {
    placeDialog(dialog, {.raise = 20});
}

void paint(Window dialog, Painter&) {
    checkOnly(dialog, displaySettings.sampleMinutes);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openSampleTimeDialog(Window chart) {
    return openSingleDialog(kSampleTimeDialog, chart, handlersProc<kHandlers>);
}
