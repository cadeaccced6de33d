// The meter-roll speed dialog: the speed bars, INCREASE / DECREASE / SELECT on the knob
// bytes of the request copy, the mode button, ACCEPT and CANCEL. The rules themselves are
// in setup/meter_roll_rules; this file is the window around them.

#include "status/meter_roll_dialog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/meter_roll_rules.h"

namespace {

// Open dialogs; read by the link thread, so an atomic.
std::atomic<int> openDialogs{0};

constexpr Rgb kBarColour{0, 0, 100};
constexpr Rgb kValueColour{50, 0, 250};
constexpr Rgb kFollowerColour{100, 100, 100};
constexpr Rgb kEmptyColour = kWhite;  // the unfilled part of a bar
constexpr Font kTitleFont{25, 900};
constexpr Font kValueFont{40, 900};
constexpr Font kScaleFont{14, 500};
constexpr Font kNoteFont{13, 400};

const char* const kTrackingCaption = " SWITCH TO +/- 15% TRACKING OF CENTER";
const char* const kTrackingQuestion =
    "Pressing YES will position the HI setpoint 15% above the center, and "
    "\t\t\t\t\t\t\t\t\t\tthe LOW 15% below the center.\nNOTE: THE PRESENT SETTINGS OF THE HI "
    "AND LOW SETPOINTS WILL BE LOST!";
const char* const kAutoNote[] = {
    "NOTE:  The dryer has",      "entered automatic mode.", "No manual adjustments",
    "are allowed in this mode.", "To make adjustments,",    "switch to manual mode",
    "using the UNLOAD",          "selector switch.",
};

constexpr int kModeControls[] = {kMeterRollModeId, kMeterRollOneSpeedId, kMeterRollTwoSpeedId,
                                 kMeterRollModeFrameId};
constexpr int kStepButtons[] = {kMeterRollIncreaseId, kMeterRollDecreaseId};
constexpr int kTouchControls[] = {kMeterRollSelectId, kMeterRollAdjustFrameId};

// Bar centres by speed (0 LOW, 1 MED, 2 HIGH).
constexpr int kBarX[] = {60, 185, 310};

MeterRollDialog& stateOf(Window dialog) {
    return *windowDataOf<MeterRollDialog>(dialog);
}

// The column of one bar: frame, value and scale.
Rect barColumn(int x) {
    return {x - 30, 0, x + 71, kMeterRollDrawingWidth + 1};
}

void drawBar(Painter& p, const SpeedBar& bar) {
    const int x = bar.centreX;
    const Rgb fill = bar.colour == BarColour::selected   ? kRed
                     : bar.colour == BarColour::follower ? kFollowerColour
                                                         : kBarColour;
    const Rgb value = bar.colour == BarColour::selected ? kRed : kValueColour;

    p.setPen(2, kBlack);
    p.rectangle({x - 30, 30, x + 70, 400});
    const int top = 350 - 3 * bar.value;
    if (top > 50) p.fillRect({x - 17, 50, x + 18, top}, kEmptyColour);
    p.fillRect({x - 17, top, x + 18, 350}, fill);
    p.setPen(2, kBlack);
    p.rectangle({x - 19, 48, x + 20, 352});

    char text[8];
    std::snprintf(text, sizeof text, "%3d", bar.value * 10);
    p.text(text, {x - 30, 360, x + 70, 396}, kValueFont, value, alignCenter | alignVCenter);
    static const char* const kScale[] = {"-100%", "-75%", "-50%", "-25%", "-0%"};
    for (int i = 0; i < 5; ++i) {
        const int y = 50 + 75 * i;
        p.text(kScale[i], {x + 27, y - 9, x + 70, y + 9}, kScaleFont, kBlack,
               alignLeft | alignVCenter);
    }
    // A title too long for its place ends at the edge of the drawing area instead.
    const int titleX =
        std::min(bar.titleX, kMeterRollDrawingWidth - p.textWidth(bar.title, kTitleFont));
    p.text(bar.title, {titleX, 2, kMeterRollDrawingWidth, 30}, kTitleFont, kBlack);
}

void setCheck(Window dialog, int id, int checked) {
    if (checked >= 0 && isChecked(dialog, id) != (checked == 1))
        setChecked(dialog, id, checked == 1);
}

// INCREASE and DECREASE work only by touch and only while a bar shows the speed they step.
void enableStepButtons(Window dialog, const MeterRollDialog& d, const MeterRollView& v) {
    for (int id : kStepButtons)
        enableControl(dialog, id, d.byTouch && v.stepSpeed >= 0);
}

// The controls a paint sets: the mode controls by the moisture-control type.
void applyView(Window dialog, const MeterRollView& v) {
    if (v.modeControls != ModeControls::unchanged)
        for (int id : kModeControls) {
            const bool show = v.modeControls == ModeControls::shown;
            if (isControlVisible(dialog, id) != show) showControl(dialog, id, show);
        }
    if (v.modeButtonText) refreshControlText(dialog, kMeterRollModeId, v.modeButtonText);
    setCheck(dialog, kMeterRollOneSpeedId, v.oneSpeedChecked);
    setCheck(dialog, kMeterRollTwoSpeedId, v.twoSpeedChecked);
}

void paint(Window dialog, Painter& p) {
    p.fillRect({0, 0, p.width(), p.height()}, kDialogGrey);
    MeterRollDialog& d = stateOf(dialog);
    const MeterRollView v = applyMeterRollRules(theDryer(), d);
    applyView(dialog, v);
    enableStepButtons(dialog, d, v);
    for (int i = 0; i < v.barCount; ++i)
        drawBar(p, v.bars[i]);
    if (v.autoNote)
        for (size_t i = 0; i < std::size(kAutoNote); ++i) {
            const int y = 60 + 18 * static_cast<int>(i);
            p.text(kAutoNote[i], {4, y, 154, y + 18}, kNoteFont, kBlack);
        }
}

void initialise(Window dialog, const void*) {
    DryerState& s = theDryer();
    MeterRollDialog& d = *makeWindowData<MeterRollDialog>(dialog);
    ++openDialogs;
    openMeterRollDialog(s, d);
    for (int id : kTouchControls)
        enableControl(dialog, id, d.byTouch);
    enableStepButtons(dialog, d, meterRollView(s));
    const MeterRollInitControls c = meterRollInitControls(s);
    if (c.hideModeControls)
        for (int id : kModeControls)
            showControl(dialog, id, false);
    if (c.modeButtonText) setControlText(dialog, kMeterRollModeId, c.modeButtonText);
    if (c.oneSpeedText) setControlText(dialog, kMeterRollOneSpeedId, c.oneSpeedText);
    if (c.twoSpeedText) setControlText(dialog, kMeterRollTwoSpeedId, c.twoSpeedText);
    placeDialog(dialog);
}

void step(Window dialog, int delta) {
    const int speed = stepKnobSpeed(theDryer(), delta);
    if (speed < 0) return;
    const Rect column = barColumn(kBarX[speed]);
    invalidate(dialog, &column);
}

void accept(Window dialog) {
    DryerState& s = theDryer();
    acceptMeterRoll(s, stateOf(dialog));
    // The selection handed to the dryer becomes the knob state the decoder compares
    // against once the knob takes over again; the decoder leaves byte 159 alone while the
    // speeds are set on the screen.
    if (s.meterSpeedByTouch == 1)
        s.status[field::knobState.offset] = s.request[field::knobState.offset];
    endDialog(dialog);
}

void modeButton(Window dialog) {
    DryerState& s = theDryer();
    MeterRollDialog& d = stateOf(dialog);
    const bool yes =
        modeButtonAsks(s) && messageBox(dialog, kTrackingQuestion, kTrackingCaption,
                                        MbButtons::yesNoCancel, MbIcon::question) == MbResult::yes;
    pressModeButton(s, d, yes);
    if (mcType(s) == 2) {
        setChecked(dialog, kMeterRollOneSpeedId, d.oneSpeedChecked);
        setChecked(dialog, kMeterRollTwoSpeedId, d.twoSpeedChecked);
    }
    invalidate(dialog);
}

void command(Window dialog, int id) {
    DryerState& s = theDryer();
    switch (id) {
        case kMeterRollIncreaseId:
            step(dialog, +1);
            break;
        case kMeterRollDecreaseId:
            step(dialog, -1);
            break;
        case kMeterRollSelectId:
            applySelectRule(s);
            raiseRequest(s, RequestKind::knobLiveValue);
            invalidate(dialog);
            break;
        case kMeterRollAcceptId:
            accept(dialog);
            break;
        case kMeterRollCancelId:
            cancelMeterRoll(s);
            endDialog(dialog);
            break;
        case kMeterRollModeId:
            modeButton(dialog);
            break;
        default:
            break;
    }
}

void destroy(Window) {
    --openDialogs;
}

constexpr DialogHandlers kHandlers{initialise, paint, command, destroy};

}  // namespace

Window openMeterRollSpeedDialog(Window owner) {
    return openSingleDialog(kMeterRollDialogTemplate, owner, handlersProc<kHandlers>);
}

bool meterRollDialogIsOpen() {
    return openDialogs.load(std::memory_order_relaxed) > 0;
}
