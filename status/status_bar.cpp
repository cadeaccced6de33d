// The status bar: one line that says what the dryer is doing.

#include <cstdio>
#include <string>

#include "link/dryer_state.h"
#include "platform/colours.h"
#include "platform/painter.h"
#include "shell/ticks.h"
#include "status/status_procs.h"
#include "status/value_text.h"

namespace {

constexpr Rgb kLightGreen{100, 255, 0};
constexpr Rgb kDarkRed{200, 0, 0};

constexpr Font kBarFont{34, 900};
constexpr Font kLearningFont{30, 900};
constexpr Rect kTextRect{5, 0, 390, 45};

// Status bytes read here.
constexpr int kDryingMode = 8;
constexpr int kOogCountdown = 24;  // minutes, seconds left of the load
constexpr int kOogTimer = 26;      // minutes, seconds of the reload
constexpr int kOogCountdownFlags = 28;
constexpr int kUnloadCountdown = 39;
constexpr int kUnloadCountdownFlags = 43;
constexpr int kMcLearningMinutes = 52;
constexpr int kDryerGrainTemp0 = 93;  // index 0; index n at 93 - 2n
constexpr int kAirswitchFlags = 118;
constexpr int kBurnerSequence1 = 148;
constexpr int kGrainTempSetpoint = 149;
constexpr int kGrainHiSetpoint = 151;
constexpr int kGrainLoSetpoint = 153;
constexpr int kOperationFlags = 171;
constexpr int kOperationFlags2 = 172;
constexpr int kControlFlags = 179;
constexpr int kGrainTempSelect = 184;
constexpr int kMcControl = 187;
constexpr int kShutdownFlags = 188;
constexpr int kControlOptions = 224;
constexpr int kDryingControl = 257;
constexpr int kRunState = 271;

bool bit(const DryerState& s, int offset, int n) {
    return (s.status[offset] >> n) & 1;
}

struct BarLine {
    std::string text;  // empty: nothing drawn (a blink's dark phase)
    Rgb colour;
    Font font = kBarFont;
};

std::string minutesSeconds(const char* label, int seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%s  %d:%02d", label, seconds / 60, seconds % 60);
    return text;
}

// --- The cases, first match ----------------------------------------------------------------

bool airswitchDisabled(const DryerState& s) {
    return bit(s, kAirswitchFlags, 5);
}
BarLine airswitchLine(const DryerState&) {
    return {blinkOn() ? "** AIRSWITCH DISABLED **" : "", kRed};
}

bool learning(const DryerState& s) {
    return s.status[kMcLearningMinutes] > 0 && bit(s, kControlFlags, 2) &&
           bit(s, kOperationFlags, 3) && (s.status[kMcControl] & 0x07) == 3;
}
BarLine learningLine(const DryerState& s) {
    const int minutes = s.status[kMcLearningMinutes];
    const bool steady = minutes > 5;
    if (!steady && !blinkOn()) return {"", kDarkRed, kLearningFont};
    char text[48];
    std::snprintf(text, sizeof text, "M/C AUTO MODE: %d Minutes", minutes);
    return {text, steady ? kLightGreen : kDarkRed, kLearningFont};
}

bool temperatureHold(const DryerState& s) {
    return bit(s, kControlOptions, 3) && bit(s, kShutdownFlags, 6);
}
BarLine temperatureHoldLine(const DryerState& s) {
    const auto grain = [&](int index) {
        return int{le16s(s.status, kDryerGrainTemp0 - 2 * index)};
    };
    const int setpoint = le16s(s.status, kGrainTempSetpoint);
    int shortfall;
    switch (s.status[kGrainTempSelect]) {
        case 0:
            if (bit(s, kDryingControl, 1)) {
                const int dual = bit(s, kBurnerSequence1, 4) ? le16s(s.status, kGrainHiSetpoint)
                                                             : le16s(s.status, kGrainLoSetpoint);
                shortfall = dual - grain(0);
            } else {
                shortfall = setpoint - grain(0);
            }
            break;
        case 1:
            shortfall = setpoint - grain(1);
            break;
        case 2:
            shortfall = setpoint - grain(2);
            break;
        default:
            return {"", kGreen};
    }
    char text[48];
    std::snprintf(text, sizeof text, "TEMP HOLD... [- %d %sF]", shortfall, kDegreeSign);
    return {text, kGreen};
}

bool loading(const DryerState& s) {
    return !bit(s, kOperationFlags, 7) || !bit(s, kOperationFlags, 5);
}
// Green while more than half of the out-of-grain time is left, yellow above a quarter,
// then red; 0 of 0 is red and anything left of a zero reload green.
Rgb loadingColour(int left, int reload) {
    if (reload == 0) return left > 0 ? kGreen : kRed;
    const double ratio = static_cast<double>(left) / reload;
    if (ratio > 0.5) return kGreen;
    if (ratio > 0.25) return kYellow;
    return kRed;
}
BarLine loadingLine(const DryerState& s) {
    const int left = static_cast<int>(minSec(s.status, kOogCountdown));
    const int reload = static_cast<int>(minSec(s.status, kOogTimer));
    const Rgb colour = loadingColour(left, reload);
    if (!bit(s, kOogCountdownFlags, 0)) return {"LOADING...", colour};
    return {minutesSeconds("LOADING...", reload - left), colour};
}

bool unloading(const DryerState& s) {
    return bit(s, kOperationFlags2, 0) || bit(s, kOperationFlags, 6);
}
BarLine unloadingLine(const DryerState& s) {
    if (!bit(s, kUnloadCountdownFlags, 0)) return {"UNLOADING...", kBlue};
    return {minutesSeconds("UNLOADING...", static_cast<int>(minSec(s.status, kUnloadCountdown))),
            kBlue};
}

bool started(const DryerState& s) {
    return bit(s, kShutdownFlags, 6);
}
BarLine startedLine(const DryerState& s) {
    if (bit(s, kDryingControl, 0) && s.status[kDryingMode] == 1) return {"UNLOAD HOLD", kRed};
    return {"DRYER STARTED", kGreen};
}

bool coolingDown(const DryerState& s) {
    return (s.status[kRunState] & 0x03) == 1;
}
BarLine coolingDownLine(const DryerState&) {
    return {"DRYER COOLING DOWN", kBlue};
}

bool always(const DryerState&) {
    return true;
}
BarLine stoppedLine(const DryerState&) {
    return {"DRYER STOPPED", kRed};
}

struct BarCase {
    bool (*applies)(const DryerState&);
    BarLine (*line)(const DryerState&);
};
constexpr BarCase kCases[] = {
    {airswitchDisabled, airswitchLine},
    {learning, learningLine},
    {temperatureHold, temperatureHoldLine},
    {loading, loadingLine},
    {unloading, unloadingLine},
    {started, startedLine},
    {coolingDown, coolingDownLine},
    {always, stoppedLine},
};

BarLine currentLine(const DryerState& s) {
    for (const BarCase& c : kCases)
        if (c.applies(s)) return c.line(s);
    return {};
}

void paint(Painter& painter) {
    painter.fillRect({0, 0, painter.width(), painter.height()}, kBlack);
    const BarLine line = currentLine(theDryer());
    // A text too wide for the bar is drawn in a lower font rather than cut.
    if (!line.text.empty())
        painter.text(line.text, kTextRect, line.font, line.colour, alignCenter | alignFit);
}

}  // namespace

intptr_t statusBarProc(Window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::paint:
            paint(*arg.painter);
            return 1;
        default:
            return 0;
    }
}
