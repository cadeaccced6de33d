// Bracketed Five-Speed Setup: INC and DEC step the selected pair of each column within its
// bounds on the working copies; ACCEPT / EXIT sends the bytes that changed.

#include "setup/bracket_setup_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/bracket_rules.h"

namespace {

// Box rows in dialog units: each box lies within the red frame of its row, which shows
// above and below it.
constexpr int kRowY[5] = {27, 42, 60, 79, 95};
constexpr int kBoxH = 10;

// Read-only edits go through valueBox; every other kind is built from the arguments as given. `r`
// picks the row's y from kRowY, and each control has height kBoxH.
constexpr ControlTemplate row(int id, ControlKind kind, const char* text, int x, int r, int cx) {
    if (kind == ControlKind::readOnlyEdit) return valueBox(id, x, kRowY[r], cx, kBoxH);
    return {id, kind, text, x, kRowY[r], cx, kBoxH};
}

constexpr auto kEdit = ControlKind::readOnlyEdit;
constexpr auto kLabel = ControlKind::staticText;

// The setpoint row gets no Actual box, matching the 0 in kBracketActualBoxIds that fillBoxes
// skips.
constexpr ControlTemplate kControls[] = {
    {kBracketLimitsFrameId, ControlKind::groupFrame, "MOISTURE", 2, 4, 141, 166},
    row(-1, kLabel, "POSITIVE OUTER LIMIT", 6, 0, 96),
    row(-1, kLabel, "POSITIVE INNER LIMIT", 6, 1, 96),
    row(-1, kLabel, "SETPOINT", 6, 2, 96),
    row(-1, kLabel, "NEGATIVE INNER LIMIT", 6, 3, 96),
    row(-1, kLabel, "NEGATIVE OUTER LIMIT", 6, 4, 96),
    row(kBracketLimitBoxIds[0], kEdit, "", 104, 0, 38),
    row(kBracketLimitBoxIds[1], kEdit, "", 104, 1, 38),
    row(kBracketLimitBoxIds[2], kEdit, "", 104, 2, 38),
    row(kBracketLimitBoxIds[3], kEdit, "", 104, 3, 38),
    row(kBracketLimitBoxIds[4], kEdit, "", 104, 4, 38),
    {kBracketLimitIncId, ControlKind::pushButton, "INC", 12, 122, 56, 40},
    {kBracketLimitDecId, ControlKind::pushButton, "DEC", 78, 122, 56, 40},

    {-1, ControlKind::groupFrame, "METERING SPEED", 145, 4, 78, 166},
    {-1, ControlKind::staticCentered, "Offset", 148, 16, 30, 9},
    {-1, ControlKind::staticCentered, "Actual", 183, 16, 31, 9},
    row(kBracketOffsetBoxIds[0], kEdit, "", 148, 0, 30),
    row(kBracketOffsetBoxIds[1], kEdit, "", 148, 1, 30),
    row(kBracketOffsetBoxIds[2], kEdit, "", 148, 2, 30),
    row(kBracketOffsetBoxIds[3], kEdit, "", 148, 3, 30),
    row(kBracketOffsetBoxIds[4], kEdit, "", 148, 4, 30),
    row(kBracketActualBoxIds[0], kEdit, "", 183, 0, 31),
    row(kBracketActualBoxIds[1], kEdit, "", 183, 1, 31),
    row(kBracketActualBoxIds[3], kEdit, "", 183, 3, 31),
    row(kBracketActualBoxIds[4], kEdit, "", 183, 4, 31),
    {kBracketOffsetIncId, ControlKind::pushButton, "INC", 150, 122, 33, 40},
    {kBracketOffsetDecId, ControlKind::pushButton, "DEC", 186, 122, 33, 40},

    {kBracketSelectId, ControlKind::pushButton, "SELECT", 228, 27, 44, 36},
    {kBracketDefaultsId, ControlKind::multiLinePushButton, "SELECT DEFAULTS", 228, 71, 44, 40},
    {kBracketAcceptId, ControlKind::multiLinePushButton, "ACCEPT / EXIT", 228, 176, 44, 32},
};

constexpr DialogTemplate kTemplate{kBracketSetupDialogId,
                                   "BRACKETED 5 SPEED MOISTURE CONTROL SETUP - 23",
                                   276,
                                   213,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

constexpr Rgb kFrameRed{250, 0, 0};

// The four bracket bytes each get a working copy when the dialog is created. Each is sent at
// ACCEPT / EXIT if it changed, or if SELECT DEFAULTS marked it chosen.
constexpr RequestKind kBracketKinds[] = {
    RequestKind::bracketSettings1, RequestKind::bracketSettings2, RequestKind::bracketSettings3,
    RequestKind::bracketSettings4};

// The pair INC and DEC adjust.
struct BracketDialog {
    // The dialog opens on the outer pair. SELECT toggles this flag, and the red frames move at the
    // next paint.
    bool outerSelected = true;
};

BracketDialog* stateOf(Window dialog) {
    return windowDataOf<BracketDialog>(dialog);
}

// The frame title follows the working type. Row 2 has actual id 0, so its Actual box is not
// written.
void fillBoxes(Window dialog, const DryerState& s) {
    setControlText(dialog, kBracketLimitsFrameId,
                   bracketIsMoisture(s) ? "MOISTURE" : "TEMPERATURE");
    const BracketTexts t = bracketTexts(s);
    for (int r = 0; r < 5; ++r) {
        setControlText(dialog, kBracketLimitBoxIds[r], t.limits[r]);
        setControlText(dialog, kBracketOffsetBoxIds[r], t.offsets[r]);
        if (kBracketActualBoxIds[r]) setControlText(dialog, kBracketActualBoxIds[r], t.actual[r]);
    }
}

// Each paint clears the client area, frames the selected pair above and below the setpoint, and
// rewrites every box. Because of this, invalidate alone is enough to show a new selection or the
// defaults.
void paint(Window dialog, const BracketDialog& d, Painter& p) {
    p.fillRect({0, 0, p.width(), p.height()}, kDialogGrey);
    p.setPen(3, kFrameRed);
    // Outer tops frame rows 0 and 4; inner tops frame rows 1 and 3.
    const int* tops = d.outerSelected ? kBracketOuterTops : kBracketInnerTops;
    for (int i = 0; i < 2; ++i)
        p.rectangle(
            {kBracketFrameLeft, tops[i], kBracketFrameRight, tops[i] + kBracketFrameHeight});
    fillBoxes(dialog, theDryer());
}

// Invalidating on every press redraws the frames. The boxes are rewritten at once only when the
// bound check let the byte change.
void step(Window dialog, const BracketDialog& d, BracketColumn column, int delta) {
    invalidate(dialog);
    if (stepBracket(theDryer(), column, d.outerSelected, delta)) fillBoxes(dialog, theDryer());
}

void command(Window dialog, BracketDialog& d, int id) {
    DryerState& s = theDryer();
    switch (id) {
        case kBracketLimitIncId:
            step(dialog, d, BracketColumn::limits, +1);
            break;
        case kBracketLimitDecId:
            step(dialog, d, BracketColumn::limits, -1);
            break;
        case kBracketOffsetIncId:
            step(dialog, d, BracketColumn::metering, +1);
            break;
        case kBracketOffsetDecId:
            step(dialog, d, BracketColumn::metering, -1);
            break;
        case kBracketSelectId:
            d.outerSelected = !d.outerSelected;
            invalidate(dialog);
            break;
        // The defaults depend on the working type, and the boxes update through the repaint that
        // follows.
        case kBracketDefaultsId:
            bracketDefaults(s);
            invalidate(dialog);
            break;
        case kBracketAcceptId:
            // Only the four bracket kinds are raised. The mcControl working copy started in create
            // is not sent from here.
            for (RequestKind k : kBracketKinds)
                raiseIfChanged(s, k);
            endDialog(dialog);
            break;
        default:
            break;
    }
}

// The working copies are started before the window data is made, so any paint that finds the data
// also finds the copies.
void create(Window dialog, const void*) {
    DryerState& s = theDryer();
    for (RequestKind k : kBracketKinds)
        startWorkingCopy(s, k);
    startWorkingCopy(s, RequestKind::mcControl);
    makeWindowData<BracketDialog>(dialog);
    placeDialog(dialog, {.raise = 20});
}

// Paint and command messages that arrive while no BracketDialog is attached do nothing.
void paint(Window dialog, Painter& painter) {
    if (BracketDialog* d = stateOf(dialog)) paint(dialog, *d, painter);
}

void command(Window dialog, int id) {
    if (BracketDialog* d = stateOf(dialog)) command(dialog, *d, id);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openBracketSetupDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
