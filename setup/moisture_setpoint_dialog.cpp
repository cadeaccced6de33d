/*
 * Builds the moisture setpoint dialog and its keypad, a child dialog whose parent is the setpoint
 * dialog. MODIFY SETPOINT opens the keypad or raises it. The keypad keeps a MoistureKeypad as
 * window data and, after each key, writes the typed text into the parent's value box. The parent's
 * paint handler finds that keypad again through typedValue, so a typed value stays shown until
 * ACCEPT writes and raises the request and closes the keypad.
 */
#include "setup/moisture_setpoint_dialog.h"

#include <algorithm>
#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/moisture_keypad.h"
#include "setup/setup_text.h"

namespace {

constexpr std::array<ControlTemplate, 3> kSetpointControls{{
    valueBox(kMoistureSetpointBoxId, 15, 12, 95, 18),
    {kMoistureModifyId, ControlKind::pushButton, "MODIFY SETPOINT", 10, 42, 105, 28},
    {kMoistureExitId, ControlKind::pushButton, "EXIT", 10, 78, 105, 24},
}};

constexpr DialogTemplate kSetpointDialog{
    kMoistureSetpointDialogId, " MOISTURE SETPOINT - 26", 125, 113, styleCaption, kDialogGrey,
    kSetpointControls};

// Columns 0, 1 and 2 start at 8, 66 and 124; with keys 50 wide that leaves a gap of 8 between
// them.
constexpr int keyX(int column) {
    return 8 + column * 58;
}

constexpr std::array<ControlTemplate, 12> kKeypadControls{{
    {1157, ControlKind::pushButton, "7", keyX(0), 8, 50, 29},
    {1158, ControlKind::pushButton, "8", keyX(1), 8, 50, 29},
    {1159, ControlKind::pushButton, "9", keyX(2), 8, 50, 29},
    {1160, ControlKind::pushButton, "4", keyX(0), 45, 50, 29},
    {1161, ControlKind::pushButton, "5", keyX(1), 45, 50, 29},
    {1162, ControlKind::pushButton, "6", keyX(2), 45, 50, 29},
    {1163, ControlKind::pushButton, "1", keyX(0), 83, 50, 29},
    {1164, ControlKind::pushButton, "2", keyX(1), 83, 50, 29},
    {1165, ControlKind::pushButton, "3", keyX(2), 83, 50, 29},
    {1167, ControlKind::pushButton, "DELETE", keyX(0), 120, 50, 29},
    {1166, ControlKind::pushButton, "0", keyX(1), 120, 50, 29},
    {kMoistureAcceptId, ControlKind::pushButton, "ACCEPT", keyX(2), 120, 50, 29},
}};

constexpr DialogTemplate kKeypadDialog{kMoistureKeypadDialogId,
                                       "MODIFY M/C SETPOINT \xE2\x80\x94 %",
                                       181,
                                       156,
                                       styleCaption,
                                       kDialogGrey,
                                       kKeypadControls};

// Unpadded, unlike moistureEntryText: 55 tenths gives "5.5 %" here but "05.5 %" in the keypad
// text.
std::string setpointText(uint16_t tenths) {
    return textf("%d.%01d %%", tenths / 10, tenths % 10);
}

void createKeypad(Window keypad, const void*) {
    // The window data starts from the status setpoint with no key pressed, so typedValue reports
    // nothing until the first key.
    makeWindowData<MoistureKeypad>(keypad, openMoistureKeypad(theDryer()));
    placeOnPanel(keypad, 0, 0);
}

void keypadCommand(Window keypad, int id) {
    auto* k = windowDataOf<MoistureKeypad>(keypad);
    if (!k) return;
    // ACCEPT asks first only for a typed value outside the usual range; otherwise it goes straight
    // on, and acceptMoistureKeypad does nothing if no key was pressed yet.
    if (id == kMoistureAcceptId) {
        // No: the keypad stays open with the typed value, to be typed again.
        if (moistureNeedsConfirmation(*k) &&
            messageBox(keypad, moistureConfirmationText(*k), "MOISTURE SETPOINT", MbButtons::yesNo,
                       MbIcon::question) != MbResult::yes)
            return;
        k = windowDataOf<MoistureKeypad>(keypad);  // gone if the keypad closed meanwhile
        if (!k) return;
        acceptMoistureKeypad(theDryer(), *k);
        endDialog(keypad);
        return;
    }
    // Maps the control id to its digit or kDeleteKey through the keypad table; ids it does not map
    // come back negative and are ignored.
    const int key = keyOfControl(kMoistureKeys, id);
    if (key < 0) return;
    moistureKey(*k, key);
    // The typed value is written into the setpoint dialog's box, not into the keypad's own
    // controls.
    setControlText(windowParent(keypad), kMoistureSetpointBoxId, moistureEntryText(*k));
}

constexpr DialogHandlers kKeypadHandlers{.create = createKeypad, .command = keypadCommand};

// The keypad open on `dialog`, once the operator has pressed one of its keys.
const MoistureKeypad* typedValue(Window dialog) {
    const Window keypad = findDialog(kMoistureKeypadDialogId);
    if (!keypad || windowParent(keypad) != dialog) return nullptr;
    const MoistureKeypad* k = windowDataOf<MoistureKeypad>(keypad);
    // Null when no keypad is open, when the open keypad belongs to another setpoint dialog, or
    // before its first key.
    return k && k->firstKeyDone ? k : nullptr;
}

// Centred over the owner's client area, then 200 pixels to the right.
void placeBesideOwner(Window dialog, const void*) {
    const Window owner = windowParent(dialog);
    const Rect area = owner ? clientRect(owner) : Rect{0, 0, kPanelWidth, kPanelHeight};
    const Point origin = owner ? clientOrigin(owner) : Point{};
    const Rect own = windowRect(dialog);
    // With an owner client area 640 wide and a dialog 250 wide, x = (640 - 250) / 2 + 200 = 395; a
    // dialog wider than the area starts at 200. Without an owner, the panel's size and origin 0,0
    // are used.
    const int x = std::max(0, (area.width() - own.width()) / 2) + 200;
    const int y = std::max(0, (area.height() - own.height()) / 2);
    placeOnPanel(dialog, origin.x + x, origin.y + y);
}

void paintSetpoint(Window dialog, Painter&) {
    // A value typed on the open keypad stays in the box until ACCEPT sends it; before
    // the first key the box shows the dryer's setpoint.
    const MoistureKeypad* typed = typedValue(dialog);
    const std::string text =
        typed ? moistureEntryText(*typed)
              : setpointText(readField(theDryer().status, field::moistureSetpoint));
    refreshControlText(dialog, kMoistureSetpointBoxId, text);
}

void setpointCommand(Window dialog, int id) {
    if (id == kMoistureModifyId) {
        // One keypad per dialog: a second press brings the open one forward.
        const Window open = findDialog(kMoistureKeypadDialogId);
        if (open && windowParent(open) == dialog)
            bringToFront(open);
        else
            createDialog(kKeypadDialog, dialog, handlersProc<kKeypadHandlers>);
    } else if (id == kMoistureExitId)
        endDialog(dialog);
}

constexpr DialogHandlers kSetpointHandlers{placeBesideOwner, paintSetpoint, setpointCommand};

}  // namespace

Window openMoistureSetpointDialog(Window owner) {
    return createDialog(kSetpointDialog, owner, handlersProc<kSetpointHandlers>);
}
