#include "shell/ticks.h"

#include <cstdio>

#include "link/dryer_state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "shell/main_window.h"
#include "shell/screen_windows.h"
#include "warnings/help_viewer_state.h"
#include "warnings/history_dialog.h"

TickState ticks;
void (*signalLinkPoll)() = nullptr;

namespace {

constexpr Rect kReconnectDashStrip{105, 65, 260, 75};

bool warningActive(const DryerState& s) {
    return s.status[185] != 0 || s.status[186] != 0;
}

int step3(int frame) {
    return (frame + 1) % 3;
}
int back3(int frame) {
    return (frame + 2) % 3;
}

// --- 100 ms: press-and-hold auto-repeat -----------------------------------------------------

struct RepeatDialog {
    int dialogId;
    int buttons[8];
    int count;
};
constexpr RepeatDialog kRepeatDialogs[] = {
    {223, {1149, 1150, 1045, 1046, 1154, 1155, 1047, 1048}, 8},  // moisture sensor calibration
    {166, {1047, 1046}, 2},                                      // meter-roll speeds
    {226, {1171, 1172}, 2},                                      // unload bushels setup
};

void autoRepeat() {
    for (size_t d = 0; d < std::size(kRepeatDialogs); ++d) {
        const RepeatDialog& r = kRepeatDialogs[d];
        const Window dialog = findDialog(r.dialogId);
        if (!dialog || !isWindowVisible(dialog)) continue;
        int pushed = 0;
        for (int b = 0; b < r.count && !pushed; ++b)
            if (isButtonPushed(dialog, r.buttons[b])) pushed = r.buttons[b];
        int& countdown = ticks.repeatCountdown[d];
        if (!pushed) {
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
    int settingOffset;
    RequestKind reload;
};
constexpr int kDryButton = 36958, kHiHeatButton = 36959, kLoHeatButton = 36960, kCoolButton = 36961,
              kUnloadButton = 36962;
constexpr ReloadGroup kReloadGroups[] = {
    {{kDryButton, kHiHeatButton},
     "Reload DRY TIMER with %d minutes and %02d seconds?",
     "Reload HI-HEAT DRY TIMER with %d minutes and %02d seconds?",
     11,
     RequestKind::dryTimerReload},
    {{kLoHeatButton, 0},
     "Reload LO-HEAT DRY TIMER with %d minutes and %02d seconds?",
     nullptr,
     254,
     RequestKind::loHeatTimerReload},
    {{kCoolButton, 0},
     "Reload COOL TIMER with %d minutes and %02d seconds?",
     nullptr,
     16,
     RequestKind::coolTimerReload},
    {{kUnloadButton, 0},
     "Reload UNLOAD TIMER with %d minutes and %02d seconds?",
     nullptr,
     21,
     RequestKind::unloadTimerReload},
};

void reloadPrompts() {
    const Window batch = screenWindow(Screen::batchDrying);
    if (!isWindowVisible(batch)) return;
    DryerState& s = theDryer();
    for (size_t g = 0; g < std::size(kReloadGroups); ++g) {
        const ReloadGroup& group = kReloadGroups[g];
        const bool first = isButtonPushed(batch, group.buttons[0]);
        const bool second = group.buttons[1] && isButtonPushed(batch, group.buttons[1]);
        int& countdown = ticks.reloadHoldCountdown[g];
        if (!first && !second) {
            countdown = 1;
            continue;
        }
        if (countdown > 0) {
            --countdown;
            continue;
        }
        countdown = 1;  // reset before asking: the question lets further ticks run
        const uint8_t minutes = s.status[group.settingOffset];
        const uint8_t seconds = s.status[group.settingOffset + 1];
        char question[96];
        std::snprintf(question, sizeof question, first ? group.question : group.questionSecond,
                      minutes, seconds);
        if (messageBox(mainWindow(), question, "RELOAD TIMER REQUEST", MbButtons::yesNo,
                       MbIcon::question) == MbResult::yes) {
            const uint8_t time[] = {minutes, seconds};
            raiseRequestWith(s, group.reload, time, 2);
        }
    }
}

void setupMenuButtons(const DryerState& s) {
    const uint8_t config = s.status[183];
    const uint8_t model = s.status[225];
    const Window extended = screenWindow(Screen::extendedSetup);
    showWindow(controlById(extended, 0x9076), (config & 0x04) != 0);
    showWindow(controlById(extended, 0x907F), (config & 0x02) && !(model & 0x20));
    showWindow(controlById(screenWindow(Screen::setupSelection), 0x8833), !(model & 0x20));
}

}  // namespace

void tick175ms() {
    DryerState& s = theDryer();
    invalidate(screenWindow(Screen::rightStatusBar), nullptr, false);

    ticks.blinkPhase = (ticks.blinkPhase + 1) % 8;
    if (ticks.blinkPhase == 0 || ticks.blinkPhase == 3) {
        if (ticks.blinkPhase == 0)
            ticks.blinkWord &= ~kBlinkOn;
        else
            ticks.blinkWord |= kBlinkOn;
        if (warningActive(s)) invalidate(screenWindow(Screen::warning), nullptr, true);
    }

    ++ticks.tickParity;
    if (ticks.tickParity % 2 == 0 && signalLinkPoll) signalLinkPoll();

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
    if (warningActive(s) || s.linkAliveSeconds == 0) {
        showWindow(warning, true);
        if (s.status[186] == 14 && s.status[185] == 5) {
            if (helpViewerWindow) invalidate(helpViewerWindow, &kHelpAnimationStrip, false);
            doorAnimationFrame = (doorAnimationFrame + 1) % 7;
        }
    } else {
        if (!helpFromHistory && helpViewerWindow) sendCommand(helpViewerWindow, kHelpViewerCloseId);
        showWindow(warning, false);
    }

    if (++ticks.warningMarqueeDivider >= 3) {
        ticks.warningMarqueeDivider = 0;
        ticks.blinkWord |= kReconnectDashDue;
        invalidate(warning, &kReconnectDashStrip, false);
    }

    for (int plenum = 1; plenum <= 6; ++plenum)
        if (s.status[131 - plenum] & 0x01) ticks.fanFrame[plenum] = step3(ticks.fanFrame[plenum]);

    if (!(s.status[171] & 0x80)) ticks.loadAugerFrame = back3(ticks.loadAugerFrame);

    if ((s.status[172] & 0x01) || (s.status[171] & 0x40)) {
        ticks.unloadAugerFrame = step3(ticks.unloadAugerFrame);
        if (++ticks.unloadSlowDivider >= 5) {
            ticks.unloadSlowDivider = 0;
            ticks.unloadSlowFrame = step3(ticks.unloadSlowFrame);
        }
    }

    if (++ticks.meterRollDivider >= 3) {
        ticks.meterRollDivider = 0;
        const uint8_t load = s.status[58];
        if (load & 0x08) {
            const bool leftForward = (load & 0x04) != 0;
            ticks.meterRollFrame[0] =
                leftForward ? step3(ticks.meterRollFrame[0]) : back3(ticks.meterRollFrame[0]);
            ticks.meterRollFrame[1] =
                leftForward ? back3(ticks.meterRollFrame[1]) : step3(ticks.meterRollFrame[1]);
        }
    }

    invalidate(screenWindow(Screen::dryerPic), nullptr, true);
    autoRepeat();
}

void tick1s() {
    DryerState& s = theDryer();
    const LocalTime now = localTime();
    const uint8_t clock[] = {static_cast<uint8_t>(now.minute), static_cast<uint8_t>(now.hour),
                             static_cast<uint8_t>(now.day), static_cast<uint8_t>(now.month),
                             static_cast<uint8_t>(now.year % 100)};
    raiseRequestWith(s, RequestKind::clock, clock, 5);

    s.recordRearmSeconds.decrementIfAboveZero();
    s.linkAliveSeconds.decrementIfAboveZero();

    ticks.dryerRunning = ((s.status[172] & 0x01) || (s.status[171] & 0x40)) ? 1 : 0;
    invalidate(screenWindow(Screen::averageValues), nullptr, false);

    setupMenuButtons(s);
    if (const Window info = findDialog(440)) invalidate(info, nullptr, false);
    historyExitHoldTick();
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
        default:
            break;
    }
}
