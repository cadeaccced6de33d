/*
 * Shows and edits a timer setpoint in minutes and seconds in a dialog whose template is built at
 * compile time from the two keypad tables. openTimerEditor reads the setpoint through the
 * non-dialog openTimerEditor overload and passes the result to createDialog; create copies it into
 * the window's data and starts the follow timer. Keys go to timerMinutesKey or timerSecondsKey,
 * DEFAULT to timerDefault, and each repaints the value box; ACCEPT hands the copy to acceptTimer,
 * repaints the owner and closes. Paint draws the timer's name, the keypads' names, the default and
 * limit lines and the value.
 */
#include "setup/timer_editor_dialog.h"

#include "link/dryer_state.h"
#include "link/request_labels.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/editor_follow.h"

namespace {

constexpr int kDigitW = 31, kDeleteW = 69, kKeyH = 24;
constexpr int kCommandW = 72, kCommandH = 32;
// Tops of the four keypad rows, from 7 8 9 down to 0 DELETE.
constexpr int kRows[] = {82, 111, 140, 170};

// Indexed by a key's value, so DELETE's label is the entry at kDeleteKey.
constexpr const char* kKeyLabels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "DELETE"};

// A keypad's button: 7 8 9 / 4 5 6 / 1 2 3 / 0 DELETE from `left`, columns 37 units apart.
constexpr ControlTemplate keypadControl(KeypadButton b, int left) {
    // Key 0 keeps row 3, column 0; DELETE takes column 1 of that row.
    int row = 3, column = 0;
    if (b.key == kDeleteKey) {
        column = 1;
    } else if (b.key > 0) {
        // Example: key 5 gives row 2 - 4 / 3 = 1 and column 4 % 3 = 1, so x is left + 37 and y is
        // 111; key 7 gives row 0, column 0.
        row = 2 - (b.key - 1) / 3;
        column = (b.key - 1) % 3;
    }
    return {b.controlId,
            ControlKind::pushButton,
            kKeyLabels[b.key],
            left + 37 * column,
            kRows[row],
            b.key == kDeleteKey ? kDeleteW : kDigitW,
            kKeyH};
}

// The minutes keypad starts at x 7 and the seconds keypad at x 211; the three command buttons fill
// the remaining slots between them.
constexpr std::array<ControlTemplate, 25> makeControls() {
    std::array<ControlTemplate, 25> c{};
    size_t n = 0;
    for (KeypadButton b : kTimerMinutesKeys)
        c[n++] = keypadControl(b, 7);
    for (KeypadButton b : kTimerSecondsKeys)
        c[n++] = keypadControl(b, 211);
    c[n++] = {kTimerDefaultId, ControlKind::pushButton, "DEFAULT", 125, 82, kCommandW, kCommandH};
    c[n++] = {kTimerAcceptId, ControlKind::pushButton, "ACCEPT", 125, 122, kCommandW, kCommandH};
    c[n++] = {kTimerCancelId, ControlKind::pushButton, "CANCEL", 126, 162, kCommandW, kCommandH};
    return c;
}
constexpr std::array<ControlTemplate, 25> kControls = makeControls();

constexpr DialogTemplate kTimerEditorTemplate{kTimerEditorDialogId,
                                              "MODIFYING TIMER SETPOINT - 21",
                                              324,
                                              201,
                                              styleCaption | styleModalFrame,
                                              kDialogGrey,
                                              kControls};

constexpr Font kLimitFont{15, 400};
constexpr Rgb kValueColour{50, 0, 250};
// The limit lines end at the dialog's right edge, beside the value.
constexpr int kLimitsRight = 478;
// One top per line: Default, Maximum, Minimum.
constexpr int kLimitTops[] = {50, 65, 80};

// The timer's name and unit, centred in the band under the caption, and each keypad's name in
// the band between the value and its keys.
constexpr Font kNameFont{18, 700};
constexpr Rect kNameRect{6, 8, 480, 36};
constexpr Font kKeypadFont{14, 700};
constexpr struct {
    const char* text;
    Rect box;
} kKeypadNames[] = {{"MINUTES", {10, 112, 169, 131}}, {"SECONDS", {316, 112, 475, 131}}};

void paint(Painter& painter, const TimerEditorParams& p) {
    // A timer has no temperature unit, so the name is always asked for without Celsius.
    painter.text(requestNameAndUnit(p.target, false), kNameRect, kNameFont, kBlack,
                 alignCenter | alignTop);
    for (const auto& k : kKeypadNames)
        painter.text(k.text, k.box, kKeypadFont, kBlack, alignCenter | alignTop);
    const struct {
        const char* label;
        MinSec value;
    } lines[] = {{"Default", p.limits.defaultValue},
                 {"Maximum", p.limits.upper},
                 {"Minimum", p.limits.lower}};
    for (size_t i = 0; i < std::size(lines); ++i) {
        const std::string text = timerLimitText(lines[i].label, lines[i].value);
        // Each line is measured first so that its right edge lands on kLimitsRight whatever the
        // text's width.
        const int width = painter.textWidth(text, kLimitFont);
        // One pixel spare on the left: the last letter's ink reaches a pixel past its advance.
        const Rect box{kLimitsRight - width - 2, kLimitTops[i], kLimitsRight,
                       kLimitTops[i] + kLimitFont.height + 4};
        painter.textOnBackground(text, box, kLimitFont, kBlack, kWhite);
    }
    const std::string value = timerValueText(p);
    // alignFit is used here, so the value text is sized to the box.
    painter.textOnBackground(value, kTimerValueRect, Font{60, 900}, kValueColour, kBlack,
                             alignRight | alignVCenter | alignFit);
}

void accept(Window dialog, const TimerEditorParams& p) {
    // An out-of-range value writes nothing and warns; the dialog still closes and the owner still
    // repaints.
    if (!acceptTimer(theDryer(), p))
        messageBox(dialog, "The value entered is out of range.", "WARNING!", MbButtons::ok,
                   MbIcon::exclamation);
    // An owner that shows the value (a setup dialog's box) repaints with it.
    invalidate(windowParent(dialog));
    endDialog(dialog);
}

void command(Window dialog, TimerEditorParams& p, int id) {
    // The minutes keypad is checked first, then the seconds keypad; any other id falls through to
    // the command buttons.
    if (const int key = keyOfControl(kTimerMinutesKeys, id); key >= 0) {
        timerMinutesKey(p, key);
    } else if (const int key = keyOfControl(kTimerSecondsKeys, id); key >= 0) {
        timerSecondsKey(p, key);
    } else if (id == kTimerDefaultId) {
        timerDefault(p);
    } else {
        // An unknown id ends up here too and does nothing, without a repaint.
        if (id == kTimerAcceptId) accept(dialog, p);
        if (id == kTimerCancelId) endDialog(dialog);
        return;
    }
    invalidate(dialog, &kTimerValueRect, false);
}

TimerEditorParams* paramsOf(Window dialog) {
    return windowDataOf<TimerEditorParams>(dialog);
}

// An untouched editor is reopened on the dryer's value.
bool follow(TimerEditorParams& p) {
    // Unlike the temperature editor, nothing about a unit is reopened: only the value is followed.
    return followDryer(
        p, p.touched, [&p] { return openTimerEditor(theDryer(), p.target, p.limits); },
        timerValueText);
}

// `param` is the opener's TimerEditorParams; the dialog keeps its own copy.
void create(Window dialog, const void* param) {
    // Every edit works on this copy, so the opener's params are not changed.
    makeWindowData<TimerEditorParams>(dialog, *static_cast<const TimerEditorParams*>(param));
    placeDialog(dialog, {.raise = 0, .addOwnerOrigin = false});
    setTimer(dialog, kEditorFollowTimerId, kEditorFollowMs);
}

void timer(Window dialog, int timerId) {
    // Only the value box is repainted, and only when follow returns true.
    if (TimerEditorParams* p = paramsOf(dialog); p && timerId == kEditorFollowTimerId && follow(*p))
        invalidate(dialog, &kTimerValueRect, false);
}

void paint(Window dialog, Painter& painter) {
    if (TimerEditorParams* p = paramsOf(dialog)) paint(painter, *p);
}

void command(Window dialog, int id) {
    if (TimerEditorParams* p = paramsOf(dialog)) command(dialog, *p, id);
}

constexpr DialogHandlers kHandlers{
    .create = create, .paint = paint, .command = command, .timer = timer};

}  // namespace

// The local params are passed by address for create to copy.
Window openTimerEditor(const TimerSetting& setting, Window owner) {
    DryerState& s = theDryer();
    const TimerEditorParams params = openTimerEditor(s, setting.kind, setting.limits);
    return createDialog(kTimerEditorTemplate, owner, handlersProc<kHandlers>, &params);
}

const TimerEditorParams* timerEditorParams(Window editor) {
    // Returns nullptr for any window that is not a timer editor, so its data is never read as
    // timer params.
    return dialogId(editor) == kTimerEditorDialogId ? paramsOf(editor) : nullptr;
}
