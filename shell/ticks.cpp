/*
 * Runs the display's three periodic timers, and runTick sends each timer id to its function. The
 * fast tick repaints the right status bar, steps the shutdown warning blink, signals the link poll
 * on every second call and carries out a delayed custom view repaint. The 100 ms tick shows or
 * hides the warning window and strip, steps the door animation and auto-repeats held dialog
 * buttons. The 1 s tick sends the clock to the dryer, counts link timers down, feeds the
 * long-term, short-term and graph logs, sets the setup buttons and asks the reload questions. All
 * counters live in the shared `ticks` state between calls.
 */
#include "shell/ticks.h"

#include <cstdio>
#include <span>
#include <tuple>

#include "link/dryer_state.h"
#include "logging/data_logger_dialog.h"
#include "logging/graph_log.h"
#include "logging/log_schedule.h"
#include "logging/long_term_log.h"
#include "logging/record_sources.h"
#include "platform/panel/dialog.h"
#include "platform/system/clock.h"
#include "service/calibration_dialogs.h"
#include "service/system_info_dialog.h"
#include "setup/setup_screens.h"
#include "shell/feed_wiring.h"
#include "shell/main_window.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "shell/status_chart_window.h"
#include "status/batch_panel.h"
#include "status/meter_roll_dialog.h"
#include "warnings/change_log_follow.h"
#include "warnings/help_viewer_state.h"
#include "warnings/history_dialog.h"
#include "warnings/warning_window.h"

// Shared state: the status chart reads dryerRunning from it.
TickState ticks;
// While this is null, the fast tick skips the poll signal.
void (*signalLinkPoll)() = nullptr;

namespace {

// --- 100 ms: press-and-hold auto-repeat -----------------------------------------------------

struct RepeatDialog {
    int dialogId;
    // The first pushed button found is the one repeated.
    std::span<const int> buttons;  // in order of precedence
};
constexpr RepeatDialog kRepeatDialogs[] = {
    {kCalibrationDialogId, kCalibrationRepeatButtons},
    {kMeterRollDialogId, kMeterRollRepeatButtons},
    {kBushelsSetupDialogId, kBushelsSetupRepeatButtons},
};
// There is one countdown per repeat dialog, and the assertion keeps the two sizes equal.
static_assert(std::size(kRepeatDialogs) == std::tuple_size_v<decltype(TickState::repeatCountdown)>);

void autoRepeat() {
    for (size_t d = 0; d < std::size(kRepeatDialogs); ++d) {
        const RepeatDialog& r = kRepeatDialogs[d];
        const Window dialog = findDialog(r.dialogId);
        // An absent or hidden dialog keeps its countdown unchanged.
        if (!dialog || !isWindowVisible(dialog)) continue;
        int pushed = 0;
        for (size_t b = 0; b < r.buttons.size() && !pushed; ++b)
            if (isButtonPushed(dialog, r.buttons[b])) pushed = r.buttons[b];
        int& countdown = ticks.repeatCountdown[d];
        if (!pushed) {
            // Release rearms the countdown. A held button counts 5, 4, 3, 2, 1 down to 0 over five
            // ticks, then sends a command on the sixth tick and on every tick after it.
            countdown = 5;
        } else if (countdown > 0) {
            --countdown;
        } else {
            sendCommand(dialog, pushed);
        }
    }
}

// --- 1 s: long press on a batch timer button offers to reload that timer -------------------

struct ReloadGroup {
    int buttons[2];
    const char* question;  // used when the first button is pushed
    const char* questionSecond;
    // Offset of two status bytes: minutes, then seconds.
    int settingOffset;
    RequestKind reload;
};
// A second button id of 0 means the group has only one button.
constexpr ReloadGroup kReloadGroups[] = {
    {{kBatchDryButtonId, kBatchHiHeatButtonId},
     "Reload DRY TIMER with %d minutes and %02d seconds?",
     "Reload HI-HEAT DRY TIMER with %d minutes and %02d seconds?",
     field::drySet.offset,
     RequestKind::dryTimerReload},
    {{kBatchLoHeatButtonId, 0},
     "Reload LO-HEAT DRY TIMER with %d minutes and %02d seconds?",
     nullptr,
     field::loHeatSet.offset,
     RequestKind::loHeatTimerReload},
    {{kBatchCoolButtonId, 0},
     "Reload COOL TIMER with %d minutes and %02d seconds?",
     nullptr,
     field::coolSet.offset,
     RequestKind::coolTimerReload},
    {{kBatchUnloadButtonId, 0},
     "Reload UNLOAD TIMER with %d minutes and %02d seconds?",
     nullptr,
     field::unloadSet.offset,
     RequestKind::unloadTimerReload},
};

void reloadPrompts() {
    const Window batch = screenWindow(Screen::batchDrying);
    // The prompts run only while the batch drying screen is visible.
    if (!isWindowVisible(batch)) return;
    DryerState& s = theDryer();
    for (size_t g = 0; g < std::size(kReloadGroups); ++g) {
        const ReloadGroup& group = kReloadGroups[g];
        const bool first = isButtonPushed(batch, group.buttons[0]);
        // An id of 0 stands for no second button, and nothing is queried for it.
        const bool second = group.buttons[1] && isButtonPushed(batch, group.buttons[1]);
        int& countdown = ticks.reloadHoldCountdown[g];
        if (!first && !second) {
            // A hold is asked about on its second tick: 1 is counted down to 0, and the following
            // tick asks.
            countdown = 1;
            continue;
        }
        if (countdown > 0) {
            --countdown;
            continue;
        }
        countdown = 1;  // reset before asking: the question lets further ticks run
        // Minutes and seconds of one frame: the time asked about is the time sent.
        uint8_t time[2];
        readStatus(s, group.settingOffset, 2, time);
        char question[96];
        // When both buttons are pushed, the first button's question is used.
        std::snprintf(question, sizeof question, first ? group.question : group.questionSecond,
                      time[0], time[1]);
        // The reload is requested only on Yes, with the same two bytes that were shown.
        if (messageBox(mainWindow(), question, "RELOAD TIMER REQUEST", MbButtons::yesNo,
                       MbIcon::question) == MbResult::yes)
            raiseRequestWith(s, group.reload, time, 2);
    }
}

// --- 1 s: the data logs ----------------------------------------------------------------------

bool dataLoggingOn(const DryerState& s) {
    // Logging is on when bit 0 of the data logger setting is set.
    return (readField(s.status, field::dataLoggerSetting) & 0x01) != 0;
}

// Every twelfth second: the long-term record goes to the log while logging is on and the
// dryer unloaded at the previous tick; either way the log's fill level is refreshed.
void longTermLogStep(const DryerState& s, const LocalTime& now) {
    if (!longTermStepDue(ticks.longLogDivider)) return;
    // The previous grain temperature goes in, and the record's value becomes the input for the
    // next step.
    const LongTermRecord record = longTermRecordFromState(s, now, ticks.longTermGrainTemp);
    ticks.longTermGrainTemp = record.values.dryerGrainTemp;
    const bool on = dataLoggingOn(s);
    if (on)
        appendLongTermRecord(record, ticks.longLogUnloading != 0, logUsedPercent);
    else
        refreshLongTermPercent(logUsedPercent);
    // Repaints an open data logger dialog so it shows the new fill level.
    if (const Window dialog = findDialog(kDataLoggerDialogId)) invalidate(dialog);
    // The guard is cleared before the question: ticks go on while it is open.
    if (on && sizeWarningDue(logUsedPercent, ticks.sizeWarningArmed) &&
        messageBox(mainWindow(),
                   "Data Logger close to full.  Do you wish to open Data Logger \n Setup Window?",
                   "DATA LOG FILE SIZE WARNING", MbButtons::yesNo,
                   MbIcon::exclamation) == MbResult::yes &&
        screenOpeners.dataLoggerDialog)
        screenOpeners.dataLoggerDialog(screenWindow(Screen::setupSelection));
}

// While the dryer unloads: one sample a second offered to the short-term log, and to the
// graph log once its countdown has run out.
void sampleLogs(const DryerState& s, const LocalTime& now) {
    // dryerRunning was set by tick1s just before this call.
    if (!ticks.dryerRunning) return;
    const GraphSample sample = graphSampleFromState(s, now, ticks.graphGrainTemp);
    // Carries the grain temperature forward to the next sample, as the long-term step does.
    ticks.graphGrainTemp = sample.values.dryerGrainTemp;
    shortTermSampleTick(sample, now);
    if (graphSampleDue(ticks.graphLogDelay)) {
        appendGraphSample(sample, now);
        invalidate(graphDrawWindow, nullptr, false);
    }
}

void setupMenuButtons(const DryerState& s) {
    const uint8_t config = readField(s.status, field::dryerConfigFlags);
    const uint8_t model = readField(s.status, field::dryerModelCode);
    const Window extended = screenWindow(Screen::extendedSetup);
    // Config bit 0x04 shows the dryer model button. Model bit 0x20 hides both the meter roll
    // reverse button and the burner mode button.
    showWindow(controlById(extended, kDryerModelButtonId), (config & 0x04) != 0);
    showWindow(controlById(extended, kMeterRollReverseButtonId),
               (config & 0x02) && !(model & 0x20));
    showWindow(controlById(screenWindow(Screen::setupSelection), kBurnerModeButtonId),
               !(model & 0x20));
}

}  // namespace

void tick175ms() {
    DryerState& s = theDryer();
    invalidate(screenWindow(Screen::rightStatusBar), nullptr, false);

    // stepBlink runs on every tick; the warning is repainted only when the blink changed and a
    // shutdown warning is active.
    if (stepBlink() && shutdownWarningActive(s))
        invalidate(screenWindow(Screen::warning), nullptr, true);

    ++ticks.tickParity;
    // The poll is signalled on every second fast tick: about every 350 ms at 175 ms per tick.
    if (ticks.tickParity % 2 == 0 && signalLinkPoll) signalLinkPoll();

    // After a delayed repaint the countdown restarts at 25, so the next request waits 25 fast
    // ticks, about 4.4 s.
    if (ticks.delayedPanelRepaint) {
        if (ticks.delayedRepaintCountdown > 0) {
            --ticks.delayedRepaintCountdown;
        } else {
            ticks.delayedPanelRepaint = 0;
            ticks.delayedRepaintCountdown = 25;
            invalidate(screenWindow(Screen::customView), nullptr, true);
        }
    }
}

void tick100ms() {
    const DryerState& s = theDryer();
    const Window warning = screenWindow(Screen::warning);
    // The link counts as lost once tick1s has counted linkAliveSeconds down to 0.
    const bool linkLost = s.linkAliveSeconds == 0;
    if (shutdownWarningActive(s) || linkLost) {
        // A shutdown warning lies over the main screen; on a screen the operator opened (a
        // technician's Setup during a shutdown) it gives way to a strip that names it. A lost
        // link keeps the whole window: its paint asks the link to reconnect.
        const bool giveWay = !linkLost && selectionScreenShown();
        showWindow(warning, !giveWay);
        showWindow(screenWindow(Screen::warningStrip), giveWay);
        if (doorWarningLive(s)) {
            // The frames cycle through 0..6.
            const int next = (doorAnimationFrame + 1) % 7;
            // A frame that holds the same picture is not drawn again.
            if (helpViewerWindow && doorFramePicture(next) != doorFramePicture(doorAnimationFrame))
                invalidate(helpViewerWindow, &kHelpAnimationStrip, false);
            doorAnimationFrame = next;
        }
    } else {
        // With no warning left, the help viewer is closed unless it was opened from the history.
        if (!helpFromHistory && helpViewerWindow) sendCommand(helpViewerWindow, kHelpViewerCloseId);
        showWindow(warning, false);
        showWindow(screenWindow(Screen::warningStrip), false);
    }

    freshnessTick(ticks.freshness);
    feedWarningTick();
    if (stepAnimation(s)) invalidate(warning, &kReconnectDashStrip, false);
    invalidate(screenWindow(Screen::dryerPic), nullptr, true);
    autoRepeat();
}

void tick1s() {
    DryerState& s = theDryer();
    const LocalTime now = localTime();
    // The clock bytes are minute, hour, day, month, and the year reduced to its last two digits.
    const uint8_t clock[] = {static_cast<uint8_t>(now.minute), static_cast<uint8_t>(now.hour),
                             static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.month),
                             static_cast<uint8_t>(now.year % 100)};
    raiseRequestWith(s, RequestKind::clock, clock, 5);

    // Both counters stop at 0.
    s.recordRearmSeconds.decrementIfAboveZero();
    s.linkAliveSeconds.decrementIfAboveZero();

    // This runs before dryerRunning is updated, so the log step sees the previous second's
    // unloading state.
    longTermLogStep(s, now);
    ticks.dryerRunning = unloadRunning(s) ? 1 : 0;
    ticks.longLogUnloading = ticks.dryerRunning;
    sampleLogs(s, now);
    chartSecondTick(s.useCelsius != 0);
    noteDryerChanges(s);

    setupMenuButtons(s);
    if (const Window info = findDialog(kSystemInfoDialogId)) invalidate(info, nullptr, false);
    historyExitHoldTick();
    feedSecondTick();
    // This runs last, so a question it leaves open comes after this second's other steps.
    reloadPrompts();
}

void runTick(int timerId) {
    switch (timerId) {
        case timerFast:
            tick175ms();
            break;
        case timerTenths:
            tick100ms();
            break;
        case timerSeconds:
            tick1s();
            break;
        // Unknown timer ids are ignored.
        default:
            break;
    }
}
