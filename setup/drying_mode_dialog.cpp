// Drying Mode Selection: the mode buttons send the moisture-control type and the drying
// control byte at once; the mode itself goes at ACCEPT or before the setup dialog opens.

#include "setup/drying_mode_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "resources/setup_dialog_pictures.h"
#include "setup/mc_scheme.h"

namespace {

// Only MOISTURE CONTROL SETUP is owner-drawn; drawItem paints it from the two pictures that create
// loads.
constexpr ControlTemplate kControls[] = {
    {kContinuousFlowButtonId, ControlKind::pushButton, "CONTINUOUS FLOW", 12, 9, 114, 26},
    {kStagedBatchButtonId, ControlKind::pushButton, "STAGED BATCH", 12, 41, 114, 26},
    {kContinuousFlowIndicatorId, ControlKind::radioIndicator, "CONTINUOUS FLOW", 145, 15, 120, 12},
    {kStagedBatchIndicatorId, ControlKind::radioIndicator, "STAGED BATCH", 145, 46, 120, 12},
    {kMoistureControlSetupButtonId, ControlKind::ownerDrawnButton, "MOISTURE CONTROL SETUP", 12, 75,
     114, 28},
    {kDryingModeHelpId, ControlKind::pushButton, "HELP", 135, 75, 66, 28},
    {kDryingModeAcceptId, ControlKind::pushButton, "ACCEPT", 210, 75, 56, 28},
};

constexpr DialogTemplate kTemplate{kDryingModeDialogId,
                                   "Drying Mode Selection - 07",
                                   275,
                                   114,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

const char* const kHelpText =
    "This screen is used to select\nbatch or continuous flow drying.  Once this\nselection has "
    "been made, the moisture control\nsetup button may be presed to setup the \nthe moisture "
    "control.  This screen's appearance\ndepends on the selection of batch or continuous\nflow.\n";

// Staged batch drying is not available on this dryer.
constexpr int kNoBatchBit = 5;
// Bits of the drying control byte the mode buttons clear.
constexpr uint8_t kDualPlenumBit = 0x02;
// Both mode buttons clear 0x08. Only CONTINUOUS FLOW also clears the dual plenum bit, so it passes
// 0x0A.
constexpr uint8_t kModeClearedBit = 0x08;

// The openers are copied in after createDialog returns. The pictures are loaded in create and
// released in destroy.
struct DryingModeDialog {
    MoistureSetupOpeners openers;
    Picture normal = nullptr;
    Picture pressed = nullptr;
};

// Returns null before create has attached the data; each caller checks for that.
DryingModeDialog* stateOf(Window dialog) {
    return windowDataOf<DryingModeDialog>(dialog);
}

// 0 is continuous flow and 1 is staged batch; paint checks neither indicator for any other value.
int workingMode(const DryerState& s) {
    return readField(s.request, field::dryingMode);
}

void paint(Window dialog, Painter&) {
    DryerState& s = theDryer();
    const bool noBatch = fieldBit(s.status, field::dryerModelCode, kNoBatchBit);
    // On such a dryer every paint forces the working mode back to 0, so ACCEPT raises continuous
    // flow even if no button was pressed.
    if (noBatch) writeField(s.request, field::dryingMode, 0);
    for (int id : {kStagedBatchButtonId, kStagedBatchIndicatorId})
        enableControl(dialog, id, !noBatch);
    setChecked(dialog, kContinuousFlowIndicatorId, workingMode(s) == 0);
    setChecked(dialog, kStagedBatchIndicatorId, workingMode(s) == 1);
}

// A mode button: the drying control byte loses `cleared`, the whole moisture-control byte
// becomes `mcType` (no automatic control carried over from the other mode), and both go to
// the dryer now.
void chooseMode(Window dialog, int mode, uint8_t cleared, uint8_t mcType) {
    DryerState& s = theDryer();
    // The indicators are set here at once rather than waiting for a paint.
    setChecked(dialog, mode == 0 ? kContinuousFlowIndicatorId : kStagedBatchIndicatorId, true);
    setChecked(dialog, mode == 0 ? kStagedBatchIndicatorId : kContinuousFlowIndicatorId, false);
    // For example, CONTINUOUS FLOW passes 0x0A, so a control byte of 0x0B becomes 0x01.
    writeField(s.request, field::dryingControl,
               readField(s.request, field::dryingControl) & ~cleared);
    writeField(s.request, field::dryingMode, mode);
    markChosen(s, RequestKind::dryingMode);
    sendMcControl(s, mcType);
    sentAtOnce(s, RequestKind::dryingControl);
}

// Switching the mode while the dryer runs changes how it decides that grain is dry in the
// middle of a run, and the button sends the moisture control at once: asked first, saying
// what goes to the dryer.
bool switchConfirmed(Window dialog, int mode) {
    const DryerState& s = theDryer();
    // A stopped dryer switches without asking.
    if (!fieldBit(s.status, field::shutdownFlags, field::kDryerStartedBit)) return true;
    // Compared with the mode the dryer reports, not the working one. Pressing the button of the
    // mode the dryer already runs in asks nothing, but the moisture control is still sent.
    if (readField(s.status, field::dryingMode) == mode) return true;
    const char* question =
        mode == 0 ? "The dryer is running.\nSwitch to CONTINUOUS FLOW drying?\nThe moisture "
                    "control becomes temperature two-speed\nand dual plenum mode is turned off "
                    "at once;\nthe drying mode changes at ACCEPT."
                  : "The dryer is running.\nSwitch to STAGED BATCH drying?\nThe moisture "
                    "control becomes staged batch control\nat once; the drying mode changes at "
                    "ACCEPT.";
    // Only Yes lets chooseMode run; No leaves the mode and both bytes unchanged.
    return messageBox(dialog, question, "Drying Mode Selection", MbButtons::yesNo,
                      MbIcon::question) == MbResult::yes;
}

// Raises the same three kinds that create took working copies of.
void raiseChanged() {
    DryerState& s = theDryer();
    for (RequestKind k :
         {RequestKind::dryingMode, RequestKind::dryingControl, RequestKind::controlOptions})
        raiseIfChanged(s, k);
}

void openSetup(Window dialog, const DryingModeDialog& d) {
    // Raised first, so the dryer has the chosen mode before the setup dialog for that mode opens.
    raiseChanged();
    void (*open)(Window) =
        workingMode(theDryer()) != 0 ? d.openers.stagedBatch : d.openers.continuousFlow;
    if (open) open(dialog);
}

void command(Window dialog, DryingModeDialog& d, int id) {
    switch (id) {
        case kContinuousFlowButtonId:
            if (switchConfirmed(dialog, 0))
                chooseMode(dialog, 0, kDualPlenumBit | kModeClearedBit, 1);
            break;
        case kStagedBatchButtonId:
            if (switchConfirmed(dialog, 1)) chooseMode(dialog, 1, kModeClearedBit, 6);
            break;
        case kDryingModeHelpId:
            messageBox(dialog, kHelpText, "Drying Mode Selection", MbButtons::okCancel,
                       MbIcon::none);
            break;
        case kDryingModeAcceptId:
            raiseChanged();
            endDialog(dialog);
            break;
        case kMoistureControlSetupButtonId:
            openSetup(dialog, d);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    DryerState& s = theDryer();
    for (RequestKind k :
         {RequestKind::dryingMode, RequestKind::dryingControl, RequestKind::controlOptions})
        startWorkingCopy(s, k);
    // The data is attached before the pictures load, so drawItem and command can find it from here
    // on.
    auto* state = makeWindowData<DryingModeDialog>(dialog);
    state->normal = loadPicture(kMoistureSetupFace);
    // The pressed face is the resource directly after the normal one.
    state->pressed = loadPicture(kMoistureSetupFace + 1);
    placeDialog(dialog, {.raise = 20});
}

void drawItem(Window dialog, const MsgArg& item) {
    const DryingModeDialog* d = stateOf(dialog);
    // Other owner-drawn items, and a window with no data, draw nothing.
    if (d && item.id == kMoistureControlSetupButtonId)
        item.painter->picture(item.pressed ? d->pressed : d->normal, {0, 0});
}

void command(Window dialog, int id) {
    // Commands that arrive before the window data exists are dropped.
    if (DryingModeDialog* d = stateOf(dialog)) command(dialog, *d, id);
}

void destroy(Window dialog) {
    if (DryingModeDialog* d = stateOf(dialog)) {
        releasePicture(d->normal);
        releasePicture(d->pressed);
    }
}

constexpr DialogHandlers kHandlers{
    .create = create, .paint = paint, .command = command, .destroy = destroy, .drawItem = drawItem};

}  // namespace

Window openDryingModeDialog(Window owner, const MoistureSetupOpeners& openers) {
    // When a dialog is already open, the openers passed here are ignored and it keeps the ones it
    // was created with.
    if (const Window open = findDialog(kDryingModeDialogId)) {
        bringToFront(open);
        return open;
    }
    const Window dialog = createDialog(kTemplate, owner, handlersProc<kHandlers>);
    // Copied after creation, so create never sees them; only openSetup reads them, when the button
    // is pressed.
    if (DryingModeDialog* d = dialog ? stateOf(dialog) : nullptr) d->openers = openers;
    return dialog;
}

void closeDryingModeDialog() {
    // Ends the dialog directly, not through its ACCEPT, so raiseChanged does not run.
    if (const Window open = findDialog(kDryingModeDialogId)) endDialog(open);
}
