/*
 * Runs the System Diagnostics dialog. Its buttons open the light-output and switch tests and the
 * two calibration dialogs the opener passes in, and they toggle airswitch testing, the
 * metering-speed source and the metering-sensor shutdown. State is read from the shared dryer
 * status through theDryer(). Changes are written as bits into request working copies that create
 * starts for the meter-roll options and every burner-mode byte, and each change raises its request
 * at once. paint re-reads the status on every repaint, and command sends each control id to a
 * handler that first asks for confirmation in message boxes.
 */
#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "service/diagnostics_dialogs.h"

namespace {

// The array size must equal the number of entries. The ids tie each button to a case in command,
// and the check box is only ever set by paint, never read.
constexpr std::array<ControlTemplate, 13> kControls{{
    {-1, ControlKind::groupFrame, "Display I/O Testing", 7, 5, 134, 62},
    {kDiagnosticsLightOutputsId, ControlKind::pushButton, "Check Light Outputs", 15, 19, 118, 18},
    {kDiagnosticsSwitchWiringId, ControlKind::pushButton, "Check Switch Wiring", 15, 42, 118, 18},
    {-1, ControlKind::groupFrame, "Airswitch", 148, 5, 134, 62},
    {kDiagnosticsAirswitchId, ControlKind::pushButton, "DISABLE Testing", 156, 19, 118, 18},
    {kDiagnosticsAirswitchIndicatorId, ControlKind::checkBox, "Air Switch Testing Disabled", 156,
     44, 120, 12},
    {-1, ControlKind::groupFrame, "Metering Rolls", 7, 73, 275, 122},
    {kDiagnosticsMeterRollSetupId, ControlKind::pushButton, "Setup Metering Rolls", 15, 88, 125,
     22},
    {kDiagnosticsSpeedViaScreenId, ControlKind::pushButton, "Set MR Speed Via Screen", 149, 88, 125,
     22},
    {kDiagnosticsSensorShutdownId, ControlKind::multiLinePushButton,
     "Disable metering rolls sensor failure shutdown", 15, 118, 259, 32},
    {kDiagnosticsMoistureCalibrationId, ControlKind::pushButton, "Calibrate Moisture Sensors", 82,
     160, 125, 22},
    {kDiagnosticsHelpId, ControlKind::pushButton, "Help", 40, 206, 90, 22},
    {kDiagnosticsExitId, ControlKind::pushButton, "Exit", 159, 206, 90, 22},
}};

constexpr DialogTemplate kTemplate{kDiagnosticsDialogId,
                                   "System Diagnostics - 14",
                                   289,
                                   236,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

const char* const kAirswitchCaption = " AIRSWITCH TESTING - DIAGNOSTIC PURPOSES ONLY!";
const char* const kEnableQuestion = "Do you wish to ENABLE airswitch testing?";
const char* const kRecyclePower = "You must recycle power to enable the Disable Airswitch option.";
const char* const kDisableQuestion = "Do you wish to DISABLE airswitch testing?";
const char* const kDisableConfirmation =
    "Pressing YES will DISABLE all airswitch testing!  Proceed?";
const char* const kDisableConfirmationCaption = " AIRSWITCH TESTING DISABLE CONFIRMATION";
const char* const kKnobQuestion =
    "Do you wish to set metering speed using knob on \t\t\t\t\t\t\t\t\t\tlocated on front panel?";
const char* const kKnobCaption = " SET METERING SPEED VIA KNOB (ENCODER)?";
const char* const kTouchQuestion =
    "Do you wish to set metering speed using touch screen?  Selecting \t\t\t\t\t\t\t\t\t\tyes will "
    "disable meterin roll speed adjust knob on panel.";
const char* const kTouchCaption = " SET METERING SPEED VIA DISPLAY?";
const char* const kSensorEnableQuestion = "Do you wish to ENABLE the unload metering sensor?";
const char* const kSensorEnableCaption = " ENABLE METERING ROLLS SENSOR?";
const char* const kSensorDisableQuestion =
    "Do you wish to DISABLE the unload metering sensor failure shutdown?\t\t\t\t\t\t\t\tRPM / BPH "
    "measurements will always read as zero.";
const char* const kSensorDisableCaption = " DISABLE THE METERING ROLLS SENSOR?";
const char* const kHelpText =
    "Each Button is described below\nCHECK LIGHT OUTPUTS - Allows operation of \neach panel light "
    "to be tested.\nCHECK SWITCH WIRING - Allows operation of \neach panel switch to be "
    "tested.\nDISABLE AIRSWITCH - Allows airswitch to be \nbypassed while test firing the "
    "dryer.\nSETUP METERING ROLLS - Allows setup of the metering roll drive board.\nSET MR SPEED "
    "VIA SCREEN - If metering dial \nfails this selection allows metering roll \nsetpoint to be "
    "changed via touch screen. \nDISABLE METERING ROLL SENSOR - Pressing this\nbutton will allow "
    "user to disable the metering \nroll sensor failed warning. This can be done\nuntil a new "
    "sensor is acquired.\nCALIBRATE MOISTURE SENSORS - This will bring\nup the moisture "
    "calibration screen, allowing\neach moisture sensor to be calibratted\n";
const char* const kHelpCaption = "EXIT - Exits this screen";

// Fan/heaters present by fanHeaterCountCode 0 to 4; a code above 4 names none.
constexpr int kPresentFanHeaters[] = {1, 2, 3, 4, 6};
// Bit numbers, not masks: changeBit and fieldBit take them as positions. Each one applies only to
// the field named beside it.
constexpr int kTestingDisabledBit = 2;    // of each burner-mode byte
constexpr int kSensorShutdownOffBit = 5;  // of meterRollOptions
constexpr int kRecyclePowerBit = 3;       // of the last burnerSequence byte
constexpr int kAirswitchDisabledBit = 5;  // of airswitchFlags

// Reads the count code from the status copy and looks it up in the table. A code of 5 or more
// falls past the table and gives 0, so no unit counts as present and disabling writes nothing.
int presentFanHeaters(const DryerState& s) {
    const int code = readField(s.status, field::fanHeaterCountCode);
    return code < static_cast<int>(std::size(kPresentFanHeaters)) ? kPresentFanHeaters[code] : 0;
}

// The burner-mode request of fan/heater n (1 to 6); fan/heater 6's byte comes first.
RequestKind burnerModeKind(int fanHeater) {
    // This relies on the burner-mode request kinds running in the same order as the status bytes.
    // The kind is burnerMode1 plus this plenum's byte distance from the first byte, so fan/heater
    // 6, whose byte comes first, gives distance 0 and burnerMode1.
    const int index = field::burnerMode.plenum(fanHeater).offset - field::burnerMode[0].offset;
    return static_cast<RequestKind>(static_cast<int>(RequestKind::burnerMode1) + index);
}

// Testing is off when any burner-mode byte the dryer reports has the bit set.
bool testingDisabled(const DryerState& s) {
    // Walks every burner-mode byte, not only the present ones, so a bit left on an absent unit
    // still counts.
    for (int i = 0; i < field::burnerMode.count; ++i)
        if (fieldBit(s.status, field::burnerMode[i], kTestingDisabledBit)) return true;
    return false;
}

// Sets or clears one bit of a one-byte request and raises it. The working copy is taken
// again first, so that what the dryer changed since the dialog opened is not sent back
// over; a change still on its way is kept.
void changeBit(DryerState& s, RequestKind kind, int bit, bool set) {
    SharedByte& byte = workingByte(s, kind);
    // Bit 5 gives the mask 0x20. Clearing uses its complement 0xDF, so only that one bit of the
    // byte changes.
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    byte = set ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
    // Raised after the byte is written, so that the request carries the new value.
    raiseRequest(s, kind);
}

// Disabling touches the present fan/heaters only. Enabling clears the bit on every
// fan/heater that has it, present or not: a bit left on a unit no longer counted would keep
// testing disabled for good.
void setAirswitchTesting(DryerState& s, bool disable) {
    const int present = presentFanHeaters(s);
    for (int n = 1; n <= field::burnerMode.count; ++n) {
        const bool reportedOff =
            fieldBit(s.status, field::burnerMode.plenum(n), kTestingDisabledBit);
        // Example: with 4 units present, disabling writes units 1 to 4 only. Enabling also clears
        // unit 6 if the status reports its bit set.
        if (n <= present || (!disable && reportedOff))
            changeBit(s, burnerModeKind(n), kTestingDisabledBit, disable);
    }
}

bool recyclePowerReported(const DryerState& s) {
    // Reads the last byte of the burner sequence only.
    return fieldBit(s.status, field::burnerSequence.fromLast(0), kRecyclePowerBit);
}

bool yes(Window dialog, const char* text, const char* caption, MbIcon icon) {
    // No and Cancel both count as a refusal; only Yes returns true.
    return messageBox(dialog, text, caption, MbButtons::yesNoCancel, icon) == MbResult::yes;
}

// The airswitch group shows the dryer's state. While the dryer reports that it will not
// take the disabling until power is recycled, and does not report testing as disabled,
// testing is enabled again at once.
void paint(Window dialog, Painter&) {
    DryerState& s = theDryer();
    bool disabled = testingDisabled(s);
    // All three conditions must hold. Because this runs on every paint, the clearing requests are
    // raised again on each repaint until the status no longer reports testing as disabled.
    if (disabled && recyclePowerReported(s) &&
        !fieldBit(s.status, field::airswitchFlags, kAirswitchDisabledBit)) {
        setAirswitchTesting(s, false);
        // Forced false so that the indicator and the label already show testing enabled in this
        // same paint.
        disabled = false;
    }
    setChecked(dialog, kDiagnosticsAirswitchIndicatorId, disabled);
    // The label names what the button will do next, the opposite of the state shown.
    const char* label = disabled ? "ENABLE Testing" : "DISABLE Testing";
    refreshControlText(dialog, kDiagnosticsAirswitchId, label);
}

void airswitchButton(Window dialog) {
    DryerState& s = theDryer();
    // Enabling takes one Yes. Disabling takes two Yes answers in a row and is refused with a
    // notice while the recycle-power bit is reported.
    if (testingDisabled(s)) {
        if (yes(dialog, kEnableQuestion, kAirswitchCaption, MbIcon::question))
            setAirswitchTesting(s, false);
    } else if (recyclePowerReported(s)) {
        messageBox(dialog, kRecyclePower, kAirswitchCaption, MbButtons::ok, MbIcon::exclamation);
    } else if (yes(dialog, kDisableQuestion, kAirswitchCaption, MbIcon::exclamation) &&
               yes(dialog, kDisableConfirmation, kDisableConfirmationCaption,
                   MbIcon::exclamation)) {
        setAirswitchTesting(s, true);
    }
    // Repaints in every branch, so the indicator and label follow the status even when nothing was
    // changed.
    invalidate(dialog);
}

void speedViaScreenButton(Window dialog) {
    DryerState& s = theDryer();
    // The flag is written on the shared state directly, with no request raised and no repaint. The
    // question asked depends on the current setting, so each Yes flips it.
    if (s.meterSpeedByTouch) {
        if (yes(dialog, kKnobQuestion, kKnobCaption, MbIcon::question)) s.meterSpeedByTouch = 0;
    } else if (yes(dialog, kTouchQuestion, kTouchCaption, MbIcon::question)) {
        s.meterSpeedByTouch = 1;
    }
}

void sensorShutdownButton(Window dialog) {
    DryerState& s = theDryer();
    const bool shutdownOff = fieldBit(s.status, field::meterRollOptions, kSensorShutdownOffBit);
    // The same button both enables and disables: the status bit picks the wording, and a Yes
    // writes the opposite of that bit into the working copy.
    const char* question = shutdownOff ? kSensorEnableQuestion : kSensorDisableQuestion;
    const char* caption = shutdownOff ? kSensorEnableCaption : kSensorDisableCaption;
    if (yes(dialog, question, caption, MbIcon::question))
        changeBit(s, RequestKind::meterRollOptions, kSensorShutdownOffBit, !shutdownOff);
}

void open(void (*opener)(Window), Window owner) {
    // A null opener, the default in CalibrationOpeners, makes the button do nothing.
    if (opener) opener(owner);
}

void command(Window dialog, int id) {
    // Checked for null in the two calibration cases before use.
    const CalibrationOpeners* calibration = windowDataOf<CalibrationOpeners>(dialog);
    switch (id) {
        case kDiagnosticsLightOutputsId:
            openLightOutputsDialog(dialog);
            break;
        case kDiagnosticsSwitchWiringId:
            openSwitchTestDialog(dialog);
            break;
        case kDiagnosticsAirswitchId:
            airswitchButton(dialog);
            break;
        case kDiagnosticsMeterRollSetupId:
            if (calibration) open(calibration->meterRollVoltage, dialog);
            break;
        case kDiagnosticsSpeedViaScreenId:
            speedViaScreenButton(dialog);
            break;
        case kDiagnosticsSensorShutdownId:
            sensorShutdownButton(dialog);
            break;
        case kDiagnosticsMoistureCalibrationId:
            if (calibration) open(calibration->moistureCalibration, dialog);
            break;
        case kDiagnosticsHelpId:
            // The answer is ignored; OK and Cancel both just close the message.
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            break;
        case kDiagnosticsExitId:
            endDialog(dialog);
            break;
        default:
            break;
    }
}

// `param` is the opener's CalibrationOpeners: what the calibration buttons open.
void create(Window dialog, const void* param) {
    // param must point to a CalibrationOpeners and is dereferenced without a check. Its value is
    // copied into the window data, so the dialog does not keep the caller's pointer.
    makeWindowData<CalibrationOpeners>(dialog, *static_cast<const CalibrationOpeners*>(param));
    DryerState& s = theDryer();
    // Working copies are started once, at open, for every byte that changeBit may later edit.
    startWorkingCopy(s, RequestKind::meterRollOptions);
    for (int n = 1; n <= field::burnerMode.count; ++n)
        startWorkingCopy(s, burnerModeKind(n));
    placeDialog(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openSystemDiagnosticsDialog(Window owner, CalibrationOpeners openers) {
    // The address of this by-value parameter is handed to create, which copies what it points to.
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>, &openers);
}
