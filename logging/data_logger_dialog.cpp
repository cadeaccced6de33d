/*
 * Runs the data logger dialog. create sets the progress bar to 0-100 and starts a working copy of
 * the dryer's data logger request. paint shows the ON/OFF indicators from bit 0 of the dryer's
 * reported status and shows logUsedPercent as text and on the bar. command sends each button to
 * switching logging, deleting after a yes/no question, copying to the USB stick, or closing.
 * logUsedPercent is shared: it is written elsewhere and set to zero here once a delete succeeds.
 */
#include "logging/data_logger_dialog.h"

#include <string>

#include "link/dryer_state.h"
#include "logging/long_term_log.h"
#include "platform/stores/files.h"
#include "platform/system/clock.h"
#include "setup/setup_text.h"

int logUsedPercent = 0;

namespace {

// Reads the status the dryer reports, not the request, so the indicators show what the dryer has
// taken.
bool loggingOn(const DryerState& s) {
    return (readField(s.status, field::dataLoggerSetting) & 0x01) != 0;
}

void setCheckedIfChanged(Window dialog, int id, bool checked) {
    // Writes only on a change, so a paint that finds the control already right leaves it alone.
    if (isChecked(dialog, id) != checked) setChecked(dialog, id, checked);
}

// The indicators follow the dryer's setting; the percentage follows the last log step.
void paint(Window dialog, Painter&) {
    const bool on = loggingOn(theDryer());
    setCheckedIfChanged(dialog, kDataLoggerOnIndicatorId, on);
    setCheckedIfChanged(dialog, kDataLoggerOffIndicatorId, !on);
    const std::string percent = textf("%d %%", logUsedPercent);
    refreshControlText(dialog, kDataLoggerPercentId, percent);
    if (progressPos(dialog, kDataLoggerProgressId) != logUsedPercent)
        progressSetPos(dialog, kDataLoggerProgressId, logUsedPercent);
}

// ON and OFF change only bit 0 of the dryer's setting, as the dialog found it.
void switchLogging(Window dialog, bool on) {
    DryerState& s = theDryer();
    // The indicators change at once. The next paint puts them back to the dryer's status until the
    // dryer reports the change.
    setChecked(dialog, kDataLoggerOnIndicatorId, on);
    setChecked(dialog, kDataLoggerOffIndicatorId, !on);
    // The current request value keeps every other bit: 0x06 becomes 0x07 for ON and stays 0x06 for
    // OFF.
    const uint8_t setting = readField(s.request, field::dataLoggerSetting);
    writeField(s.request, field::dataLoggerSetting, on ? setting | 0x01 : setting & ~0x01);
    raiseRequest(s, RequestKind::dataLoggerSetting);
}

// A deleted log is empty: the percentage says so at once instead of at the next log step.
void deleteLog(Window dialog) {
    // A failed delete leaves the percentage as it was, but the dialog is repainted either way.
    if (deleteLongTermLog()) logUsedPercent = 0;
    invalidate(dialog);
}

void askDelete(Window dialog, const char* question) {
    if (messageBox(dialog, question, "DELETE?", MbButtons::yesNo, MbIcon::question) ==
        MbResult::yes)
        deleteLog(dialog);
}

void copyToStick(Window dialog) {
    // Asks again for as long as no stick is found; any answer but retry ends the copy.
    while (!usbStickPresent())
        if (messageBox(dialog, "Please instert flash card into USB port.",
                       "USB FLASH CARD NOT PRESENT", MbButtons::retryCancel,
                       MbIcon::stop) != MbResult::retry)
            return;
    if (messageBox(dialog, "Copy dryer data log file to usb flash drive as DryerDataLog.dat.",
                   "DATA LOG FILE TO USB FLASH CARD", MbButtons::yesNoCancel,
                   MbIcon::information) != MbResult::yes)
        return;
    std::string copyName, csvName;
    // copyName is filled by the copy and then used to name the CSV and in the success message.
    if (!copyLongTermLogToStick(localTime(), copyName)) {
        messageBox(dialog, "Could not copy file to flashdrive.", "FAILED TO COPY", MbButtons::ok,
                   MbIcon::stop);
        return;
    }
    // The same records as CSV beside the copy, for a spreadsheet on an office PC.
    if (!writeLongTermCsvToStick(copyName, csvName)) {
        messageBox(dialog, "Could not write " + csvName + " to flashdrive.", "FAILED TO COPY",
                   MbButtons::ok, MbIcon::stop);
        return;
    }
    messageBox(dialog, copyName, "Successfully copied following file to USB Flash Drive.",
               MbButtons::ok, MbIcon::none);
    // The delete question comes only after both the copy and the CSV have been written.
    askDelete(dialog, "Copy successful.  Delete old data log file?");
}

void create(Window dialog, const void*) {
    // The bar's range matches the 0-100 percentage, so the value needs no scaling.
    progressSetRange(dialog, kDataLoggerProgressId, 0, 100);
    progressSetPos(dialog, kDataLoggerProgressId, 0);
    // create runs before any command, so the working copy is started before switchLogging reads
    // the request.
    startWorkingCopy(theDryer(), RequestKind::dataLoggerSetting);
    placeDialog(dialog, {.raise = 20});
}

void command(Window dialog, int id) {
    switch (id) {
        case kDataLoggerOnId:
            switchLogging(dialog, true);
            break;
        case kDataLoggerOffId:
            switchLogging(dialog, false);
            break;
        case kDataLoggerDeleteId:
            askDelete(dialog, "Delete data log file?");
            break;
        case kDataLoggerCopyId:
            copyToStick(dialog);
            break;
        case kDataLoggerExitId:
            endDialog(dialog);
            break;
        default:
            break;
    }
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openDataLoggerDialog(Window owner) {
    return openSingleDialog(kDataLoggerDialog, owner, handlersProc<kHandlers>);
}
