// EXTENDED_SETUP_SELECTION_WINDOW_NEW: the second page of the setup menu. Picture buttons
// that open the hardware and service dialogs, the unit switch, the metering-roll reverse
// option, clearing the batch counter, and the Exit door back to the setup selection screen.
// Meter Roll Reverse and Dryer Model are shown by the one-second tick from the dryer's
// configuration; Batches at every paint while the dryer dries in batches.

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "resources/setup_pictures.h"
#include "setup/extended_setup_requests.h"
#include "setup/setup_screens.h"
#include "shell/face_button.h"
#include "shell/screen_openers.h"
#include "shell/screen_procs.h"
#include "shell/screen_windows.h"

namespace {

// Every picture button is kW x kH, in columns at x 10, 222 and 440 with rows 70 apart; each row's
// second face number is its first plus one, except Exit, which has its own size and names both
// faces.
constexpr int kW = 175, kH = 50;
constexpr FaceButtonRow kButtons[] = {
    {"Diagnostics", kDiagnosticsButtonId, rectXywh(10, 20, kW, kH), kDiagnosticsFace,
     kDiagnosticsFace + 1},
    {"Differential", kDifferentialButtonId, rectXywh(10, 90, kW, kH), kDifferentialFace,
     kDifferentialFace + 1},
    {"Printer Setup", kPrinterSetupButtonId, rectXywh(10, 160, kW, kH), kPrinterSetupFace,
     kPrinterSetupFace + 1},
    {"Meter Roll Reverse", kMeterRollReverseButtonId, rectXywh(10, 230, kW, kH),
     kMeterRollReverseFace, kMeterRollReverseFace + 1},
    {"BPH Calibration", kBphCalibrationButtonId, rectXywh(222, 20, kW, kH), kBphCalibrationFace,
     kBphCalibrationFace + 1},
    {"Set Time/Date", kSetTimeDateButtonId, rectXywh(222, 90, kW, kH), kSetTimeDateFace,
     kSetTimeDateFace + 1},
    {"Temp Scale", kTempScaleButtonId, rectXywh(222, 160, kW, kH), kTempScaleFace,
     kTempScaleFace + 1},
    {"Dryer Model", kDryerModelButtonId, rectXywh(222, 230, kW, kH), kDryerModelFace,
     kDryerModelFace + 1},
    {"Data Logger Setup", kDataLoggerButtonId, rectXywh(440, 20, kW, kH), kDataLoggerFace,
     kDataLoggerFace + 1},
    {"USER SAVED DEFAULTS", kUserSettingsButtonId, rectXywh(440, 90, kW, kH), kUserSettingsFace,
     kUserSettingsFace + 1},
    {"Batches", kBatchesButtonId, rectXywh(440, 160, kW, kH), kBatchesFace, kBatchesFace + 1},
    {"Exit", kExtendedSetupExitButtonId, rectXywh(230, 395, 159, 41), 137, 136},
};

// Shown only once the dryer's configuration asks for them (one-second tick).
constexpr int kConfiguredButtons[] = {kMeterRollReverseButtonId, kDryerModelButtonId};

// The button pictures that handleFaceButtons keeps between the create message and every later
// message it handles.
ButtonFaces faces;

// Offers the system the dryer is not using now; NO and CANCEL both leave the units unchanged.
void switchUnits(Window screen) {
    DryerState& s = theDryer();
    const bool celsius = s.useCelsius != 0;
    const MbResult answer =
        celsius ? messageBox(screen, "Switch to English Units (Fahrenheit, bushels, etc.)?",
                             "SWITCH TO ENGLISH UNITS OF MEASURE", MbButtons::yesNoCancel,
                             MbIcon::information)
                : messageBox(screen, "Switch to Metric (SI) Units (Celsius, metric ton, etc.)?",
                             "SWITCH TO SI UNITS OF MEASURE", MbButtons::yesNoCancel,
                             MbIcon::information);
    if (answer != MbResult::yes) return;
    requestUnits(s, !celsius);
    // Every window draws its values in the units of `useCelsius`: the whole display changes
    // at once.
    invalidateEveryWindow();
}

void meterRollReverse(Window screen) {
    DryerState& s = theDryer();
    // Bit 0x10 of the reported options decides both the question and the state that is requested,
    // which is always its opposite.
    const bool active = (readStatusField(s, field::meterRollOptions) & 0x10) != 0;
    const char* question = active ? "Do you wish to DEACTIVATE the Metering Roll Reverse Option?"
                                  : "Do you wish to ACTIVATE the Metering Roll Reverse Option?";
    if (messageBox(screen, question, " METERING ROLL REVERSE OPTION", MbButtons::yesNoCancel,
                   MbIcon::question) == MbResult::yes)
        requestMeterRollReverse(s, !active);
}

// Only YES sends the clear request; NO sends nothing.
void clearBatchCounter(Window screen) {
    if (messageBox(screen, "Do wish to clear the batch counter?", "BATCH COUNTER", MbButtons::yesNo,
                   MbIcon::stop) == MbResult::yes)
        requestBatchCounterClear(theDryer());
}

// The buttons that open a dialog owned by this screen; an empty opener opens nothing.
struct OpenerRow {
    int id;
    // A pointer to a member of ScreenOpeners, read from screenOpeners when pressed; that member
    // may be empty.
    void (*ScreenOpeners::*opener)(Window owner);
};
// Meter Roll Reverse, Temp Scale, Batches and Exit are missing on purpose: they are handled by the
// switch in command.
constexpr OpenerRow kOpeners[] = {
    {kDiagnosticsButtonId, &ScreenOpeners::systemDiagnosticsDialog},
    {kDifferentialButtonId, &ScreenOpeners::burnerDifferentialDialog},
    {kPrinterSetupButtonId, &ScreenOpeners::printerSetupDialog},
    {kBphCalibrationButtonId, &ScreenOpeners::unloadBushelsDialog},
    {kSetTimeDateButtonId, &ScreenOpeners::setTimeDateDialog},
    {kDryerModelButtonId, &ScreenOpeners::hardwareSetupDialog},
    {kDataLoggerButtonId, &ScreenOpeners::dataLoggerDialog},
    {kUserSettingsButtonId, &ScreenOpeners::userSettingsDialog},
};

void command(Window screen, int id) {
    for (const OpenerRow& row : kOpeners)
        if (row.id == id) {
            // Returns after any match, even when the opener is empty, so an opener button never
            // falls through to the switch.
            if (const auto opener = screenOpeners.*row.opener) opener(screen);
            return;
        }
    switch (id) {
        case kMeterRollReverseButtonId:
            meterRollReverse(screen);
            break;
        case kTempScaleButtonId:
            switchUnits(screen);
            break;
        case kBatchesButtonId:
            clearBatchCounter(screen);
            break;
        case kExtendedSetupExitButtonId:
            // This screen is hidden before the setup selection screen is shown.
            showWindow(screen, false);
            showWindow(screenWindow(Screen::setupSelection), true);
            break;
        default:
            break;
    }
}

}  // namespace

intptr_t extendedSetupProc(Window w, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // The face buttons are set up first, then the configured ones are hidden until the
            // one-second tick shows them.
            handleFaceButtons(w, msg, arg, kButtons, faces);
            for (int id : kConfiguredButtons)
                showControl(w, id, false);
            return 1;
        case Msg::paint: {
            // Batches is shown only while the drying mode is non-zero; showControl is called only
            // when the visibility has to change.
            const bool batches = readField(theDryer().status, field::dryingMode) != 0;
            if (isControlVisible(w, kBatchesButtonId) != batches)
                showControl(w, kBatchesButtonId, batches);
            arg.painter->fillRect(clientRect(w), kBlack);
            return 1;
        }
        case Msg::command:
            command(w, arg.id);
            return 1;
        default:
            // Any other message goes to the face buttons; 1 means they handled it, 0 that they did
            // not.
            return handleFaceButtons(w, msg, arg, kButtons, faces) ? 1 : 0;
    }
}
