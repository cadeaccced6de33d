// Unload Bushels Setup: the multiplier (50..150 %) is edited in its request byte and sent at
// ACCEPT if it changed; CLEAR sends the counter-zeroing bit at once. The total is painted
// from the status copy; the decoder repaints the dialog when the counter changes.

#include "service/unload_bushels_dialog.h"

#include <algorithm>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/setup_text.h"

namespace {

constexpr int kMinPercent = 50, kMaxPercent = 150;
// Raw counter units per bushel. A raw total of 10,000 shows as 2 bushels, because the integer
// division drops any part bushel.
constexpr uint32_t kCounterUnitsPerBushel = 3600;

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::groupFrame, "Clear Total Bushels", 6, 4, 174, 44},
    {kBushelsClearId, ControlKind::pushButton, "CLEAR", 14, 18, 60, 22},
    valueBox(kBushelsTotalBoxId, 84, 21, 88, 16, BoxAlign::left),
    {-1, ControlKind::groupFrame, "Bushel / Hour Multiplier (Calibration)", 6, 54, 174, 66},
    valueBox(kBushelsMultiplierBoxId, 14, 79, 66, 16, BoxAlign::left),
    {kBushelsIncreaseId, ControlKind::pushButton, "INCREASE", 96, 66, 76, 22},
    {kBushelsDecreaseId, ControlKind::pushButton, "DECREASE", 96, 92, 76, 22},
    {kBushelsAcceptId, ControlKind::pushButton, "ACCEPT", 6, 129, 84, 24},
    {kBushelsHelpId, ControlKind::pushButton, "HELP", 96, 129, 84, 24},
};

constexpr DialogTemplate kTemplate{kBushelsSetupDialogId,
                                   " UNLOAD BUSHELS SETUP SCREEN - 17",
                                   186,
                                   159,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

const char* const kClearQuestion = "Do you wish to ZERO total bushels?";
const char* const kClearCaption = " TOTAL BUSHEL COUNTER";
const char* const kHelpCaption = "BPH Calibration Help";
const char* const kHelpText =
    "Touching the BPH Calibration button will\ndisplay the Unload Bushels Setup screen.\nThe "
    "bushel counter can be cleared by\ntouching the CLEAR button.  However, if\nthe Bushel "
    "counter is out of calibration,\nit can be calibrated by touching the \nINCREASE and "
    "DECREASE buttons.\n\nExample: if you ran 1000 bushels \nthrough the dryer, but the counter "
    "reads\n900 bushels, then touch the DECREASE \nbutton until the calibration reads 90%,\nor "
    "if you ran 1000 bushels through the \ndryer, but the counter reads 1100 bushels,\nthen "
    "touch the INCREASE button until the \ncalibration reads 110%\n\nWhen you are finished with "
    "the calibration\nor clearing the bushel counter, touch the \nACCEPT button to return to the "
    "Hardware\nSetup Parameter screen.\n";

// The edit is held directly in the request byte at the status field's offset, so the buttons
// change the same byte that ACCEPT hands to raiseIfChanged.
SharedByte& multiplier() {
    return theDryer().request[field::unloadBushelsPercent.offset];
}

void show(Window dialog) {
    const uint32_t total = readRaw(theDryer().status, field::totalBushels);
    refreshControlText(dialog, kBushelsTotalBoxId,
                       textf(" %d", static_cast<int>(total / kCounterUnitsPerBushel)));
    refreshControlText(dialog, kBushelsMultiplierBoxId,
                       textf("  %d %%", static_cast<int>(multiplier())));
}

void step(Window dialog, int delta) {
    // Adds in int, clamps, then narrows back to a byte. An INCREASE at 150 stays at 150 and a
    // DECREASE at 50 stays at 50, so these buttons never take the byte outside 50..150.
    multiplier() = static_cast<uint8_t>(std::clamp(multiplier() + delta, kMinPercent, kMaxPercent));
    show(dialog);
}

void clearTotal(Window dialog) {
    // Any answer other than yes, including no and cancel, leaves the counter alone.
    if (messageBox(dialog, kClearQuestion, kClearCaption, MbButtons::yesNoCancel,
                   MbIcon::question) != MbResult::yes)
        return;
    DryerState& s = theDryer();
    SharedByte& aux = s.request[field::auxCommandBits.offset];
    // The OR keeps the other bits of the aux request byte. The request is raised here straight
    // away and does not wait for ACCEPT.
    aux = static_cast<uint8_t>(aux | field::kZeroTotalBushelsBit);
    raiseRequest(s, RequestKind::auxCommandBits);
}

void command(Window dialog, int id) {
    switch (id) {
        case kBushelsIncreaseId:
            step(dialog, +1);
            break;
        case kBushelsDecreaseId:
            step(dialog, -1);
            break;
        case kBushelsClearId:
            clearTotal(dialog);
            break;
        case kBushelsHelpId:
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            break;
        case kBushelsAcceptId:
            // The multiplier is sent only through this path; closing the dialog any other way
            // skips this raiseIfChanged call.
            raiseIfChanged(theDryer(), RequestKind::unloadBushelsPercent);
            endDialog(dialog);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    // Starts the working copy before the first show, so the multiplier box reads the copy being
    // edited.
    startWorkingCopy(theDryer(), RequestKind::unloadBushelsPercent);
    show(dialog);
    placeDialog(dialog);
}

// The paint handler ignores the painter and rewrites both boxes. A repaint triggered by a counter
// change therefore updates the total box.
constexpr DialogHandlers kHandlers{create, [](Window dialog, Painter&) { show(dialog); }, command};

}  // namespace

Window openUnloadBushelsDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
