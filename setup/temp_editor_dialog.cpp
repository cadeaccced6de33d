/*
 * Puts the temperature keypad rules of temp_entry in a dialog. openTempEditorDialog reads the
 * dryer's unit, builds a TempEditor from openTempEditor, and passes its address to createDialog;
 * create copies it into the window's data, places the dialog and starts the follow timer. Keypad
 * presses, CLEAR and DEFAULT change only that copy and repaint the value box. ACCEPT hands the
 * copy to acceptTemp, repaints the owner and closes; CANCEL just closes. While untouched, the
 * timer reopens the copy on the dryer's current value and unit.
 */
#include "setup/temp_editor_dialog.h"

#include <array>

#include "link/request_labels.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/editor_follow.h"

namespace {

// The digit and DELETE ids here must match kTempKeys, since command maps a pressed id to its key
// through that table.
constexpr std::array<ControlTemplate, 15> kTempEditorControls{{
    {1005, ControlKind::pushButton, "7", 7, 73, 50, 29},
    {1010, ControlKind::pushButton, "8", 66, 73, 50, 29},
    {1012, ControlKind::pushButton, "9", 125, 73, 50, 29},
    {1004, ControlKind::pushButton, "4", 7, 111, 50, 29},
    {1009, ControlKind::pushButton, "5", 66, 111, 50, 29},
    {1011, ControlKind::pushButton, "6", 125, 110, 50, 29},
    {1003, ControlKind::pushButton, "1", 7, 148, 50, 29},
    {1007, ControlKind::pushButton, "2", 65, 148, 50, 29},
    {1008, ControlKind::pushButton, "3", 125, 147, 50, 29},
    {1002, ControlKind::pushButton, "0", 7, 184, 50, 29},
    {1006, ControlKind::pushButton, "DELETE", 66, 184, 110, 29},
    {kTempClearId, ControlKind::pushButton, "CLEAR", 206, 73, 64, 29},
    {kTempDefaultId, ControlKind::pushButton, "DEFAULT", 206, 109, 64, 29},
    {kTempAcceptId, ControlKind::pushButton, "ACCEPT", 206, 146, 64, 29},
    {kTempCancelId, ControlKind::pushButton, "CANCEL", 206, 184, 64, 29},
}};

constexpr DialogTemplate kTempEditorDialog{kTempEditorDialogId,
                                           "Modifying Temperature Setpoint - 22",
                                           277,
                                           220,
                                           styleCaption | styleModalFrame,
                                           kDialogGrey,
                                           kTempEditorControls};

constexpr Font kValueFont{60, 900};
constexpr Font kNameFont{20, 700};
constexpr Rgb kValueColour{50, 0, 250};

// One open editor: its own copy of the parameters and the unit it shows.
struct TempEditor {
    EditorParams params;
    bool celsius;
};

// The same text is painted and is also what follow compares to decide whether the shown value
// changed.
std::string shownValue(const TempEditor& e) {
    return tempValueText(e.params, e.celsius);
}

// An untouched editor is reopened on the dryer's value and unit.
bool follow(TempEditor& e) {
    // The lambda reads useCelsius afresh, so a unit change on the dryer also reopens an untouched
    // editor, now in the new unit.
    return followDryer(
        e, e.params.touched,
        [&e] {
            DryerState& s = theDryer();
            const bool celsius = s.useCelsius != 0;
            return TempEditor{openTempEditor(s, e.params.target, e.params.limits, celsius),
                              celsius};
        },
        shownValue);
}

// Checking the dialog id keeps tempEditorState from reading another dialog's window data as a
// TempEditor.
TempEditor* editorOf(Window dialog) {
    return dialogId(dialog) == kTempEditorDialogId ? windowDataOf<TempEditor>(dialog) : nullptr;
}

// CLEAR, DEFAULT and keypad keys break out to repaint the value box; ACCEPT and CANCEL return
// because the dialog has ended.
void command(Window dialog, TempEditor& e, int id) {
    DryerState& s = theDryer();
    switch (id) {
        case kTempClearId:
            tempClear(e.params);
            break;
        case kTempDefaultId:
            tempDefault(e.params, e.celsius);
            break;
        case kTempAcceptId:
            // An out-of-range entry writes nothing and shows the warning, but the dialog still
            // closes.
            if (!acceptTemp(s, e.params, e.celsius))
                messageBox(dialog, "The value entered is out of range.", "WARNING!", MbButtons::ok,
                           MbIcon::none);
            // An owner that shows the value repaints with it.
            invalidate(windowParent(dialog));
            endDialog(dialog);
            return;
        case kTempCancelId:
            endDialog(dialog);
            return;
        default: {
            // A negative key means the id is not on the keypad: nothing changes and nothing is
            // repainted.
            const int key = keyOfControl(kTempKeys, id);
            if (key < 0) return;
            tempKey(e.params, key);
            break;
        }
    }
    // Only the value box is repainted, without erasing: the value is drawn on its own black
    // background, which covers the old digits.
    invalidate(dialog, &kTempEditorValueRect, false);
}

// `param` is the opener's TempEditor; the dialog works on its own copy, so two editors open
// at once keep their own values.
void create(Window dialog, const void* param) {
    // The copy keeps every later edit local to this dialog.
    makeWindowData<TempEditor>(dialog, *static_cast<const TempEditor*>(param));
    placeDialog(dialog);
    // The follow timer runs for the dialog's whole life; follow itself stops changing the value
    // once it is touched.
    setTimer(dialog, kEditorFollowTimerId, kEditorFollowMs);
}

void timer(Window dialog, int timerId) {
    TempEditor* e = windowDataOf<TempEditor>(dialog);
    if (!e || timerId != kEditorFollowTimerId) return;
    // The unit is saved first because follow may replace the whole TempEditor.
    const bool celsius = e->celsius;
    // A new unit changes the name line too: erased and drawn again, not drawn over.
    if (follow(*e)) {
        if (e->celsius != celsius)
            invalidate(dialog, nullptr, true);
        else
            invalidate(dialog, &kTempEditorValueRect, false);
    }
}

void paint(Window dialog, Painter& painter) {
    if (const TempEditor* e = windowDataOf<TempEditor>(dialog)) {
        // The name line carries the unit, so it is the part that goes stale when the unit changes.
        painter.text(requestNameAndUnit(e->params.target, e->celsius), kTempEditorNameRect,
                     kNameFont, kBlack, alignLeft | alignTop);
        painter.textOnBackground(shownValue(*e), kTempEditorValueRect, kValueFont, kValueColour,
                                 Rgb{0, 0, 0}, alignRight | alignTop);
    }
}

void command(Window dialog, int id) {
    if (TempEditor* e = windowDataOf<TempEditor>(dialog)) command(dialog, *e, id);
}

constexpr DialogHandlers kHandlers{
    .create = create, .paint = paint, .command = command, .timer = timer};

}  // namespace

// The unit is read once here and kept in the TempEditor, so value, DEFAULT and ACCEPT all use the
// same unit until follow replaces it.
Window openTempEditorDialog(const TempSetting& setting, Window owner) {
    DryerState& s = theDryer();
    const bool celsius = s.useCelsius != 0;
    const TempEditor opening{openTempEditor(s, setting.kind, setting.limits, celsius), celsius};
    return createDialog(kTempEditorDialog, owner, handlersProc<kHandlers>, &opening);
}

// Returns nullptr for any window that is not a temperature editor.
const EditorParams* tempEditorState(Window dialog) {
    const TempEditor* e = editorOf(dialog);
    return e ? &e->params : nullptr;
}
