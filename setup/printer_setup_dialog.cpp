// The printer setup dialog works on request-byte copies of the printer bytes: bin number
// (202), grain type (203) and the printer switches (216-219). The ENABLED / DISABLED choice
// is the dialog's own until ACCEPT hands it to the dryer.

#include "setup/printer_setup_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/setup_text.h"

namespace {

// The number of grain buttons and indicators; grain values run from 1 to kGrainTypes.
constexpr int kGrainTypes = 4;
constexpr int kLastBin = 99;
constexpr int kPrinterDisabledBit = 6;  // of the second printer setup byte
constexpr int kPrintSummaryBit = 5;     // of the fourth

constexpr StatusField kBin = field::mcPrinterSettings[0];
constexpr StatusField kGrainType = field::mcPrinterSettings[1];
constexpr StatusField kPrinterSwitches = field::mcPrinterSetup[1];
constexpr StatusField kPrintCommands = field::mcPrinterSetup[3];

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::groupFrame, "Print Summary", 7, 4, 152, 42},
    {kPrintSummaryId, ControlKind::multiLinePushButton, "PRINT MOISTURE CONTROL SUMMARY", 17, 15,
     132, 25},
    {-1, ControlKind::groupFrame, "Enable / Disable Printer", 7, 50, 152, 46},
    {kPrinterSelectId, ControlKind::pushButton, "SELECT", 15, 63, 50, 24},
    {kPrinterEnabledId, ControlKind::radioIndicator, "Printer is ENABLED", 72, 63, 84, 10},
    {kPrinterDisabledId, ControlKind::radioIndicator, "Printer is DISABLED", 72, 77, 84, 10},
    {-1, ControlKind::groupFrame, "Select Bin #", 7, 100, 152, 52},
    {kBinIncreaseId, ControlKind::pushButton, "INCREASE", 15, 113, 50, 24},
    {kBinDecreaseId, ControlKind::pushButton, "DECREASE", 69, 113, 50, 24},
    valueBox(kBinBoxId, 124, 117, 28, 16),
    {-1, ControlKind::groupFrame, "Grain Type Selection", 167, 4, 152, 104},
    {kGrainCornId, ControlKind::pushButton, "CORN", 177, 16, 70, 18},
    {kGrainCornId + 1, ControlKind::pushButton, "WHEAT", 177, 38, 70, 18},
    {kGrainCornId + 2, ControlKind::pushButton, "SOYBEANS", 177, 60, 70, 18},
    {kGrainCornId + 3, ControlKind::pushButton, "RICE", 177, 82, 70, 18},
    {kGrainCornIndicatorId, ControlKind::radioIndicator, "", 259, 20, 12, 10},
    {kGrainCornIndicatorId + 1, ControlKind::radioIndicator, "", 259, 42, 12, 10},
    {kGrainCornIndicatorId + 2, ControlKind::radioIndicator, "", 259, 64, 12, 10},
    {kGrainCornIndicatorId + 3, ControlKind::radioIndicator, "", 259, 86, 12, 10},
    {kPrinterAcceptId, ControlKind::pushButton, "ACCEPT / EXIT", 197, 120, 92, 30},
};

// 489 x 261 pixels.
constexpr DialogTemplate kTemplate{kPrinterSetupDialogId,
                                   " MOISTURE CONTROL PRINTER SETUP - 16",
                                   326,
                                   161,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

struct PrinterSetup {
    // The ENABLED / DISABLED choice shown by the indicators, where true means DISABLED; only
    // ACCEPT compares it with the dryer's reported bit.
    bool disabledChecked;
};

PrinterSetup& stateOf(Window dialog) {
    // Relies on the PrinterSetup that initialise attaches to the dialog.
    return *windowDataOf<PrinterSetup>(dialog);
}

// Changes an indicator only when it differs from the wanted state.
void setCheck(Window dialog, int id, bool checked) {
    if (isChecked(dialog, id) != checked) setChecked(dialog, id, checked);
}

// Changes one bit of a printer request byte, starting from the dryer's bytes of the kind
// unless a change of them is still on its way, and raises the kind.
void requestPrinterBit(DryerState& s, RequestKind k, StatusField byte, int bit, bool on) {
    startWorkingCopy(s, k);
    SharedByte& b = s.request[byte.offset];
    // Bit 6 gives mask 0x40: on sets it, off clears it, and the other bits stay unchanged.
    const auto mask = static_cast<uint8_t>(1u << bit);
    b = static_cast<uint8_t>(on ? (b | mask) : (b & ~mask));
    raiseRequest(s, k);
}

void initialise(Window dialog, const void*) {
    DryerState& s = theDryer();
    // All four printer kinds get working copies before paint and the commands read or edit their
    // request bytes.
    for (RequestKind k : {RequestKind::mcPrinterSetupA, RequestKind::mcPrinterSetupB,
                          RequestKind::mcPrinterSettingsA, RequestKind::mcPrinterSettingsB})
        startWorkingCopy(s, k);
    makeWindowData<PrinterSetup>(
        dialog, PrinterSetup{fieldBit(s.request, kPrinterSwitches, kPrinterDisabledBit)});
    placeDialog(dialog, {.raise = 20, .addOwnerOrigin = false});
}

void paint(Window dialog, Painter&) {
    const DryerState& s = theDryer();
    const std::string bin = textf("%d", fieldByte(s.request, kBin));
    refreshControlText(dialog, kBinBoxId, bin);
    // Grain values 1 to 4 light the CORN to RICE indicators; 0 or anything above 4 lights none.
    const int grain = fieldByte(s.request, kGrainType);
    for (int i = 0; i < kGrainTypes; ++i)
        setCheck(dialog, kGrainCornIndicatorId + i, grain == i + 1);
    // The printer indicators follow the dialog's own choice, not the request byte.
    const bool disabled = stateOf(dialog).disabledChecked;
    setCheck(dialog, kPrinterEnabledId, !disabled);
    setCheck(dialog, kPrinterDisabledId, disabled);
}

// Bin numbers run 0 to 99 and wrap at either end; a number beyond 99 counts as the end.
void stepBin(Window dialog, int delta) {
    SharedByte& bin = theDryer().request[kBin.offset];
    int next = bin + delta;
    // For example, 99 + 1 gives 0 and 0 - 1 gives 99; a stored 150 goes to 0 on INCREASE and to 99
    // on DECREASE.
    if (bin > kLastBin) next = delta > 0 ? 0 : kLastBin;
    if (next > kLastBin) next = 0;
    if (next < 0) next = kLastBin;
    // Only the request copy changes and nothing is raised here, so the new bin goes out through
    // ACCEPT's raiseIfChanged calls.
    bin = static_cast<uint8_t>(next);
    invalidate(dialog);
}

void printSummary(Window dialog) {
    DryerState& s = theDryer();
    // Checks the disabled bit of the request copy, not the dialog's pending ENABLED / DISABLED
    // choice.
    if (fieldBit(s.request, kPrinterSwitches, kPrinterDisabledBit)) {
        switch (messageBox(dialog, "Enable printer and print summary?", "PRINTER IS NOT ENABLED",
                           MbButtons::yesNoCancel, MbIcon::question)) {
            // YES requests the printer enabled at once and goes on to print; NO closes the dialog
            // without printing; CANCEL or any other result leaves it open.
            case MbResult::yes:
                requestPrinterBit(s, RequestKind::mcPrinterSetupA, kPrinterSwitches,
                                  kPrinterDisabledBit, false);
                break;
            case MbResult::no:
                endDialog(dialog);
                return;
            default:
                return;
        }
    }
    // Sets the print-summary bit of the fourth setup byte and raises that kind, then closes the
    // dialog without ACCEPT's other requests.
    requestPrinterBit(s, RequestKind::mcPrinterSetupB, kPrintCommands, kPrintSummaryBit, true);
    endDialog(dialog);
}

void accept(Window dialog) {
    DryerState& s = theDryer();
    const bool disabled = stateOf(dialog).disabledChecked;
    // Compared with the dryer's reported status, so choosing DISABLED and then back again sends
    // nothing.
    const bool reportedDisabled = (readStatusField(s, kPrinterSwitches) >> kPrinterDisabledBit) & 1;
    if (disabled != reportedDisabled)
        requestPrinterBit(s, RequestKind::mcPrinterSetupA, kPrinterSwitches, kPrinterDisabledBit,
                          disabled);
    // The bin and grain type bytes go out only if they changed; settings B is raised before A.
    raiseIfChanged(s, RequestKind::mcPrinterSettingsB);
    raiseIfChanged(s, RequestKind::mcPrinterSettingsA);
    endDialog(dialog);
}

void command(Window dialog, int id) {
    // Grain buttons 1056 to 1059 write grain values 1 to 4 into the request copy and mark the
    // settings B kind, which ACCEPT's raiseIfChanged later sends.
    if (id >= kGrainCornId && id < kGrainCornId + kGrainTypes) {
        writeField(theDryer().request, kGrainType, id - kGrainCornId + 1);
        markChosen(theDryer(), RequestKind::mcPrinterSettingsB);
        invalidate(dialog);
        return;
    }
    switch (id) {
        case kPrintSummaryId:
            printSummary(dialog);
            break;
        case kPrinterSelectId: {
            PrinterSetup& d = stateOf(dialog);
            // SELECT only flips the dialog's choice; nothing is requested until ACCEPT.
            d.disabledChecked = !d.disabledChecked;
            invalidate(dialog);
            break;
        }
        case kBinIncreaseId:
            stepBin(dialog, +1);
            break;
        case kBinDecreaseId:
            stepBin(dialog, -1);
            break;
        case kPrinterAcceptId:
            accept(dialog);
            break;
        default:
            break;
    }
}

constexpr DialogHandlers kHandlers{initialise, paint, command};

}  // namespace

Window openPrinterSetupDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
