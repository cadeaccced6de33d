// The status bar: one line that says what the dryer is doing.

#include "status/status_bar.h"

#include <cstdio>
#include <string>

#include "animation/phases.h"
#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "status/link_staleness.h"
#include "status/status_procs.h"
#include "status/value_text.h"

namespace {

// Colour of the learning line once more than 5 minutes are counted.
constexpr Rgb kLightGreen{100, 255, 0};
// Colour of the learning line at 5 minutes or fewer, when it also blinks.
constexpr Rgb kDarkRed{200, 0, 0};

constexpr Font kBarFont{34, 900};
constexpr Font kLearningFont{30, 900};
// Used for both lines while the link is stale, in place of each line's own font.
constexpr Font kStatusBarStaleFont{18, 900};

namespace f = field;

// currentLine's result, which paint draws and statusBarText returns.
struct BarLine {
    std::string text;  // empty: nothing drawn
    Rgb colour;
    Font font = kBarFont;
    bool blinks = false;  // drawn only in the blink's light phase
};

// For example, 125 seconds gives "LOADING...  2:05", with two spaces after the label.
std::string minutesSeconds(const char* label, int seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%s  %d:%02d", label, seconds / 60, seconds % 60);
    return text;
}

// --- The cases, first match ----------------------------------------------------------------

bool airswitchDisabled(const DryerState& s) {
    return fieldBit(s.status, f::airswitchFlags, 5);
}
BarLine airswitchLine(const DryerState&) {
    return {"** AIRSWITCH DISABLED **", kRed, kBarFont, true};
}

bool learning(const DryerState& s) {
    // All four must hold: a non-zero minute count, bit 2 of controlFlags, bit 3 of operationFlags
    // and the low three bits of mcControl equal to 3.
    return readField(s.status, f::mcLearningMinutes) > 0 &&
           fieldBit(s.status, f::controlFlags, 2) && fieldBit(s.status, f::operationFlags, 3) &&
           (readField(s.status, f::mcControl) & 0x07) == 3;
}
BarLine learningLine(const DryerState& s) {
    const int minutes = readField(s.status, f::mcLearningMinutes);
    // For example, 3 minutes gives a blinking dark red line and 6 a steady light green one.
    const bool steady = minutes > 5;
    char text[48];
    std::snprintf(text, sizeof text, "M/C AUTO MODE: %d Minutes", minutes);
    return {text, steady ? kLightGreen : kDarkRed, kLearningFont, !steady};
}

bool temperatureHold(const DryerState& s) {
    return fieldBit(s.status, f::controlOptions, 3) &&
           fieldBit(s.status, f::shutdownFlags, f::kDryerStartedBit);
}
BarLine temperatureHoldLine(const DryerState& s) {
    // Reads dryerGrainTemp counted back from its last entry, so grain(0) is the last one.
    const auto grain = [&](int index) {
        return readField(s.status, f::dryerGrainTemp.fromLast(index));
    };
    const int setpoint = readField(s.status, f::grainTempSetpoint);
    int shortfall;
    // Select 0 compares the last reading with the setpoint. Under dual-plenum control
    // (dryingControl bit 1) it compares instead with the HI or LO grain setpoint, chosen by bit 4
    // of plenum 1's burner sequence. Selects 1 and 2 use earlier readings: setpoint 120 and
    // grain(1) 112 give "TEMP HOLD... [- 8 °F]". Any other select returns an empty text, so
    // nothing is drawn and no later case is tried.
    switch (readField(s.status, f::grainTempSelect)) {
        case 0:
            if (fieldBit(s.status, f::dryingControl, 1)) {
                const int dual = fieldBit(s.status, f::burnerSequence.plenum(1), 4)
                                     ? readField(s.status, f::grainHiSetpoint)
                                     : readField(s.status, f::grainLoSetpoint);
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
    // The unit is always F and the shortfall is not converted, unlike the degree texts in the
    // plenum panel.
    std::snprintf(text, sizeof text, "TEMP HOLD... [- %d %sF]", shortfall, kDegreeSign);
    return {text, kGreen};
}

bool loading(const DryerState& s) {
    // Loading applies when either bit 7 or bit 5 of operationFlags is clear.
    return !fieldBit(s.status, f::operationFlags, 7) || !fieldBit(s.status, f::operationFlags, 5);
}
// Green while more than half of the out-of-grain time is left, yellow above a quarter,
// then red; 0 of 0 is red and anything left of a zero reload green.
Rgb loadingColour(int left, int reload) {
    // For example, 200 left of 600 gives a ratio of 0.333, which is yellow; 301 of 600 is green.
    if (reload == 0) return left > 0 ? kGreen : kRed;
    const double ratio = static_cast<double>(left) / reload;
    if (ratio > 0.5) return kGreen;
    if (ratio > 0.25) return kYellow;
    return kRed;
}
BarLine loadingLine(const DryerState& s) {
    const int left = readField(s.status, f::oogCountdown);
    const int reload = readField(s.status, f::oogTimer);
    const Rgb colour = loadingColour(left, reload);
    if (!fieldBit(s.status, f::oogCountdownFlags, 0)) return {"LOADING...", colour};
    // Shows the elapsed time, not the time left: reload 600 and left 450 give "LOADING...  2:30".
    return {minutesSeconds("LOADING...", reload - left), colour};
}

bool unloading(const DryerState& s) {
    return fieldBit(s.status, f::operationFlags2, 0) || fieldBit(s.status, f::operationFlags, 6);
}
BarLine unloadingLine(const DryerState& s) {
    if (!fieldBit(s.status, f::unloadCountdownFlags, 0)) return {"UNLOADING...", kBlue};
    // Unlike loading, the countdown value itself is shown.
    return {minutesSeconds("UNLOADING...", readField(s.status, f::unloadCountdown)), kBlue};
}

bool started(const DryerState& s) {
    return fieldBit(s.status, f::shutdownFlags, f::kDryerStartedBit);
}
BarLine startedLine(const DryerState& s) {
    // "UNLOAD HOLD" only when dryingControl bit 0 is set and drying mode is 1.
    if (fieldBit(s.status, f::dryingControl, 0) && readField(s.status, f::dryingMode) == 1)
        return {"UNLOAD HOLD", kRed};
    return {"DRYER STARTED", kGreen};
}

bool coolingDown(const DryerState& s) {
    // Only the low two bits of runState are compared.
    return (readField(s.status, f::runState) & 0x03) == 1;
}
BarLine coolingDownLine(const DryerState&) {
    return {"DRYER COOLING DOWN", kBlue};
}

// The catch-all at the end of kCases, so currentLine never reaches its empty return.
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
// Order is priority. For example, a disabled airswitch hides loading, and a dryer that is loading
// never shows "DRYER STARTED".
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
    // While stale, blinking is ignored and the function returns before the normal drawing, so a
    // blinking line is shown steadily.
    if (linkStaleness.stale) {
        // Above the warning window that covers the lower left of the bar while the link is
        // lost: when the dryer was last seen, then what it was doing then.
        painter.text(lastSeenText(), kStatusBarLastSeenRect, kStatusBarStaleFont, kWhite,
                     alignCenter | alignFit);
        painter.text(line.text, kStatusBarStaleLineRect, kStatusBarStaleFont, line.colour,
                     alignCenter | alignFit);
        return;
    }
    // A text too wide for the bar is drawn in a lower font rather than cut.
    if (!line.text.empty() && (!line.blinks || blinkOn()))
        painter.text(line.text, kStatusBarTextRect, line.font, line.colour, alignCenter | alignFit);
}

}  // namespace

// The same text that paint would draw, ignoring blink and staleness; it is empty for an unknown
// grain temperature select.
std::string statusBarText(const DryerState& s) {
    return currentLine(s).text;
}

// Only paint is handled, returning 1; every other message returns 0.
intptr_t statusBarProc(Window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::paint:
            paint(*arg.painter);
            return 1;
        default:
            return 0;
    }
}
