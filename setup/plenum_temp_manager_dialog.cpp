// Plenum Temperature Manager: edits the request copy of `plenumTempManager` (bit 7 on/off,
// bits 3-5 time between steps, bits 0-2 size of the steps) and sends it at ACCEPT if it
// changed.

#include "setup/plenum_temp_manager_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"

namespace {

constexpr uint8_t kOnBit = 0x80;
constexpr int kTimeShift = 3, kSizeShift = 0;

const char* const kSizeTexts[] = {"Select",   "2 DEG F",  "3 DEG F",  "5 DEG F",
                                  "10 DEG F", "15 DEG F", "20 DEG F", "25 DEG F"};
const char* const kTimeTexts[] = {"15 MINUTES", "30 MINUTES", "45 MINUTES", "1 HOUR",
                                  "1.5 HOURS",  "2 HOURS",    "3 HOURS",    "4 HOURS"};

const char* const kHelpCaption = "Plenum Temperature Manager";
const char* const kHelpText =
    "The Plenum Temp Manager will reduce the plenum\ntemperature setpoint(s) if the unload "
    "rate\nreaches its maximum allowable value for the\ntime specified by the Time Between Steps "
    "menu.\nOnce the time has been exceeded the dryer\nwill reduce the temp setpoint by the "
    "amount \ngiven in the Size of Temperature Steps menu.\n\nIf the time given by the Time "
    "Between Steps \nmenu without the unload rate at its maximum\nvalue, the dryer will increase "
    "the plenum \nsetpoint in the selected increments until \neither the original setpoint is "
    "reached, or\nthe maximum unload rate is reached.\n";

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::groupFrame, "", 6, 2, 173, 38},
    {kPtmSelectId, ControlKind::pushButton, "SELECT ON / OFF", 12, 10, 90, 24},
    {kPtmOnId, ControlKind::checkBox, "ON", 116, 10, 50, 10},
    {kPtmOffId, ControlKind::checkBox, "OFF", 116, 23, 50, 10},
    {-1, ControlKind::groupFrame, "Time Between Steps", 6, 44, 173, 60},
    valueBox(kPtmTimeBoxId, 12, 66, 76, 16),
    {kPtmTimeIncreaseId, ControlKind::pushButton, "INCREASE", 98, 56, 74, 20},
    {kPtmTimeDecreaseId, ControlKind::pushButton, "DECREASE", 98, 79, 74, 20},
    {-1, ControlKind::groupFrame, "Size of Temperature Steps", 6, 108, 173, 60},
    valueBox(kPtmSizeBoxId, 12, 130, 76, 16),
    {kPtmSizeIncreaseId, ControlKind::pushButton, "INCREASE", 98, 120, 74, 20},
    {kPtmSizeDecreaseId, ControlKind::pushButton, "DECREASE", 98, 143, 74, 20},
    {kPtmAcceptId, ControlKind::pushButton, "ACCEPT", 6, 178, 54, 24},
    {kPtmCancelId, ControlKind::pushButton, "CANCEL", 66, 178, 54, 24},
    {kPtmHelpId, ControlKind::pushButton, "HELP", 126, 178, 53, 24},
};

constexpr DialogTemplate kTemplate{kPlenumTempManagerDialogId,
                                   "PLENUM TEMPERATURE MANAGER - 12",
                                   185,
                                   210,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

// All edits go straight into the request copy of the byte; create starts that working copy, and
// ACCEPT only decides whether it is sent.
SharedByte& working() {
    return theDryer().request[field::plenumTempManager.offset];
}

// Steps the three-bit index at `shift` by `delta`, wrapping around within 0..7.
void stepIndex(int shift, int delta) {
    const uint8_t byte = working();
    // With byte 0x9A and shift 3 the index is 3; +1 gives 4 and the byte becomes 0xA2. From 0, -1
    // masks to 7; from 7, +1 masks to 0.
    const int index = (((byte >> shift) & 7) + delta) & 7;
    // Clears only the three bits at `shift` before writing the new index, so the on bit and the
    // other index keep their values.
    working() = static_cast<uint8_t>((byte & ~(7 << shift)) | (index << shift));
}

// Also the paint handler, so every repaint sets the value boxes and checkboxes from the working
// byte; the two checkboxes always show opposite states.
void show(Window dialog) {
    const uint8_t byte = working();
    // Each three-bit index picks one of eight texts; a size index of 0 shows "Select".
    refreshControlText(dialog, kPtmTimeBoxId, kTimeTexts[(byte >> kTimeShift) & 7]);
    refreshControlText(dialog, kPtmSizeBoxId, kSizeTexts[(byte >> kSizeShift) & 7]);
    const bool on = byte & kOnBit;
    if (isChecked(dialog, kPtmOnId) != on) setChecked(dialog, kPtmOnId, on);
    if (isChecked(dialog, kPtmOffId) == on) setChecked(dialog, kPtmOffId, !on);
}

// Commands that change the byte break out to show; HELP, ACCEPT, CANCEL and unknown ids return
// without it.
void command(Window dialog, int id) {
    switch (id) {
        case kPtmSelectId:
            // SELECT flips bit 7 on each press, so the ON and OFF checkboxes swap when show runs.
            working() = static_cast<uint8_t>(working() ^ kOnBit);
            break;
        case kPtmTimeIncreaseId:
            stepIndex(kTimeShift, +1);
            break;
        case kPtmTimeDecreaseId:
            stepIndex(kTimeShift, -1);
            break;
        case kPtmSizeIncreaseId:
            stepIndex(kSizeShift, +1);
            break;
        case kPtmSizeDecreaseId:
            stepIndex(kSizeShift, -1);
            break;
        case kPtmHelpId:
            // Whichever button closes the help box, the byte is left as it was.
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            return;
        case kPtmAcceptId:
            // raiseIfChanged decides whether the edited byte is sent; either way the dialog
            // closes.
            raiseIfChanged(theDryer(), RequestKind::plenumTempManager);
            endDialog(dialog);
            return;
        case kPtmCancelId:
            // CANCEL raises nothing, and the request byte is not restored here.
            endDialog(dialog);
            return;
        default:
            return;
    }
    show(dialog);
}

void create(Window dialog, const void*) {
    // Must come before show, which reads the request byte that this call prepares.
    startWorkingCopy(theDryer(), RequestKind::plenumTempManager);
    show(dialog);
    placeDialog(dialog, {.raise = 20});
}

constexpr DialogHandlers kHandlers{create, [](Window dialog, Painter&) { show(dialog); }, command};

}  // namespace

Window openPlenumTempManagerDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
