// Continuous Flow Setup: each scheme choice goes to the dryer at once; the sensor, auto
// centering and safety settings wait for ACCEPT, which also closes the Drying Mode Selection
// dialog that opened this one.

#include "setup/cf_setup_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/bracket_setup_dialog.h"
#include "setup/drying_mode_dialog.h"
#include "setup/mc_scheme.h"
#include "setup/setup_text.h"
#include "setup/temp_editor_dialog.h"

namespace {

// Rows are 56 apart: each group is 52 high, leaving a gap of 4. Controls sit at their row plus an
// offset, e.g. MOISTURE at kRowA + 31 = 35.
constexpr int kRowA = 4, kRowB = 60, kRowC = 116, kGroupH = 52;

// Frames with id -1 are never addressed. The two option frames carry ids so that showScheme can
// grey them together with their buttons.
constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::groupFrame, "Continuous Flow Control Schemes", 6, kRowA, 142, kGroupH},
    {kCfTemperatureId, ControlKind::pushButton, "TEMPERATURE", 12, kRowA + 12, 66, 15},
    {kCfTemperatureIndicatorId, ControlKind::radioIndicator, "TEMPERATURE", 82, kRowA + 14, 62, 11},
    {kCfMoistureId, ControlKind::pushButton, "MOISTURE", 12, kRowA + 31, 66, 15},
    {kCfMoistureIndicatorId, ControlKind::radioIndicator, "MOISTURE", 82, kRowA + 33, 62, 11},

    {-1, ControlKind::groupFrame, "Safety Parameters", 154, kRowA, 141, kGroupH},
    {kCfSafetySwitchId, ControlKind::pushButton, "DISABLE", 160, kRowA + 12, 60, 15},
    {kCfMaxGrainTempId, ControlKind::pushButton, "MAX GRAIN TEMP", 160, kRowA + 31, 80, 15},
    valueBox(kCfMaxGrainTempBoxId, 244, kRowA + 31, 45, 15),

    {kCfTempOptionsFrameId, ControlKind::groupFrame, "Temp Based Options", 6, kRowB, 142, kGroupH},
    {kCfTwoSpeedId, ControlKind::pushButton, "2 SPEED", 12, kRowB + 12, 66, 15},
    {kCfTwoSpeedIndicatorId, ControlKind::radioIndicator, "2 SPEED", 82, kRowB + 14, 62, 11},
    {kCfTempFiveSpeedId, ControlKind::pushButton, "5 SPEED", 12, kRowB + 31, 66, 15},
    {kCfTempFiveSpeedIndicatorId, ControlKind::radioIndicator, "5 SPEED", 82, kRowB + 33, 62, 11},

    {kCfMoistOptionsFrameId, ControlKind::groupFrame, "Moisture Based Options", 154, kRowB, 141,
     kGroupH},
    {kCfVariableId, ControlKind::pushButton, "VARIABLE", 160, kRowB + 12, 66, 15},
    {kCfVariableIndicatorId, ControlKind::radioIndicator, "VARIABLE", 230, kRowB + 14, 60, 11},
    {kCfMoistFiveSpeedId, ControlKind::pushButton, "5 SPEED", 160, kRowB + 31, 66, 15},
    {kCfMoistFiveSpeedIndicatorId, ControlKind::radioIndicator, "5 SPEED", 230, kRowB + 33, 60, 11},

    {kCfFiveSpeedFrameId, ControlKind::groupFrame, "5 Speed Setup", 6, kRowC, 142, kGroupH},
    {kCfAutoCenteringId, ControlKind::pushButton, "AUTO CENTERING", 12, kRowC + 12, 80, 15},
    {kCfAutoCenteringBoxId, ControlKind::checkBox, "ENABLED", 96, kRowC + 14, 48, 11},
    {kCfFiveSpeedSetupId, ControlKind::pushButton, "5 SPEED SETUP", 12, kRowC + 31, 80, 15},

    {kCfSensorFrameId, ControlKind::groupFrame, "Upper Moisture Sensor", 154, kRowC, 141, kGroupH},
    {kCfSensorSelectId, ControlKind::pushButton, "SELECT", 160, kRowC + 18, 56, 20},
    {kCfSensorEnabledId, ControlKind::radioIndicator, "ENABLED", 224, kRowC + 14, 66, 11},
    {kCfSensorDisabledId, ControlKind::radioIndicator, "DISABLED", 224, kRowC + 33, 66, 11},

    {kCfHelpId, ControlKind::pushButton, "HELP", 50, 182, 80, 26},
    {kCfAcceptId, ControlKind::pushButton, "ACCEPT", 171, 182, 80, 26},
};

constexpr DialogTemplate kTemplate{
    kCfSetupDialogId, "CONTINUOUS FLOW SETUP - 08", 301, 225, styleCaption, kDialogGrey, kControls};

// HELP shows this text in an OK / Cancel box whose answer is ignored.
const char* const kHelpCaption = "Select Drying Criteria Help";
const char* const kHelpText =
    "There are two different continuous flow moisture control\nschemes that can be selected.  "
    "One is indirect TEMPERATURE\ncontrol which regulates moisture by regulating "
    "grain\ntemperature.  If this is chosen there are two sub-categories\navailable: 2 speed "
    "and 5 speed.  The 2 speed toggles between\na low speed when the grain temperature is less "
    "than the setpoint\nand a high speed when the grain temperature is above the \nsetpoint.  "
    "The 5 speed works the same except it can switch \nbetween 5 speed setpoints to regulate "
    "the grain temperature. \n\nSelecting moisture will use a rear discharge moisture sensor "
    "\nto regulate the grain moisture.  The 5 speed moisture \nselection works exactly like the "
    "5 speed temperature selection\nexcept it changes the unload rate based upon whether the "
    "exiting\ngrain moisture is above the setpoint or below it.\n\nThe advanced selection "
    "varies the unload rate to regulate\nthe exiting moisture.  It watches the incoming "
    "moisture, the\ngrain column temperature and the exiting grain moisture \nto decide what "
    "the unload rate should be.\n";

// Control options (byte 224) and display options (byte 266) bits edited here.
constexpr int kUpperSensorDisabledBit = 0;
// Bit 7 set means auto centering is on. Bit 0 set means the upper sensor is disabled, so its
// indicators read that bit inverted.
constexpr int kAutoCenteringBit = 7;
constexpr uint8_t kSafetyBits = 0x30;  // bit 5 MAX GRAIN TEMP check, bit 4 goes with it
constexpr int kSafetyEnabledBit = 5;

// The view of each scheme the dialog offers, by working mcType.
struct SchemeView {
    uint8_t mcType;
    bool moisture;  // MOISTURE scheme, else TEMPERATURE
    int option;     // the option indicator checked
    bool fiveSpeed;
};
// Only the order of the first entry matters: currentScheme falls back to it, so an unoffered type
// becomes type 1.
constexpr SchemeView kSchemes[] = {
    {1, false, kCfTwoSpeedIndicatorId, false},
    {5, false, kCfTempFiveSpeedIndicatorId, true},
    {3, true, kCfVariableIndicatorId, false},
    {4, true, kCfMoistFiveSpeedIndicatorId, true},
};
// showScheme checks exactly the one of these that equals the scheme's option and clears the other
// three.
constexpr int kOptionIndicators[] = {kCfTwoSpeedIndicatorId, kCfTempFiveSpeedIndicatorId,
                                     kCfVariableIndicatorId, kCfMoistFiveSpeedIndicatorId};
// Enabled only for a TEMPERATURE scheme, and the moisture list below only for a MOISTURE one, so
// one options group is usable at a time.
constexpr int kTempOptions[] = {kCfTempOptionsFrameId, kCfTwoSpeedId, kCfTempFiveSpeedId,
                                kCfTwoSpeedIndicatorId, kCfTempFiveSpeedIndicatorId};
constexpr int kMoistOptions[] = {kCfMoistOptionsFrameId, kCfVariableId, kCfMoistFiveSpeedId,
                                 kCfVariableIndicatorId, kCfMoistFiveSpeedIndicatorId};
constexpr int kFiveSpeedControls[] = {kCfAutoCenteringId, kCfAutoCenteringBoxId,
                                      kCfFiveSpeedSetupId};

// The scheme view of the working type; a type the dialog does not offer becomes temperature
// two-speed first, the whole byte as the CONTINUOUS FLOW mode button sets it.
const SchemeView& currentScheme(DryerState& s) {
    // Compares the working type. For example, 5 finds temperature five-speed, while 6 matches
    // nothing and falls through.
    for (const SchemeView& v : kSchemes)
        if (v.mcType == workingMcType(s)) return v;
    // This runs from create, paint and chooseScheme, so an unmatched type is replaced as soon as
    // the dialog is created.
    sendMcControl(s, kSchemes[0].mcType);
    return kSchemes[0];
}

// Everything shown follows from one SchemeView. For example, type 4 checks MOISTURE and moisture 5
// SPEED, greys the temperature options, and enables the moisture options and the five-speed
// controls.
void showScheme(Window dialog, const SchemeView& v) {
    setChecked(dialog, kCfTemperatureIndicatorId, !v.moisture);
    setChecked(dialog, kCfMoistureIndicatorId, v.moisture);
    for (int id : kOptionIndicators)
        setChecked(dialog, id, id == v.option);
    for (int id : kTempOptions)
        enableControl(dialog, id, !v.moisture);
    for (int id : kMoistOptions)
        enableControl(dialog, id, v.moisture);
    for (int id : kFiveSpeedControls)
        enableControl(dialog, id, v.fiveSpeed);
}

// Uses bit 5 of the working display options. When it is set, MAX GRAIN TEMP and its box are usable
// and the switch offers DISABLE; when it is clear, both are greyed and the switch offers ENABLE.
void showSafety(Window dialog, const DryerState& s) {
    const bool on = fieldBit(s.request, field::displayOptions, kSafetyEnabledBit);
    enableControl(dialog, kCfMaxGrainTempId, on);
    enableControl(dialog, kCfMaxGrainTempBoxId, on);
    setControlText(dialog, kCfSafetySwitchId, on ? "DISABLE" : "ENABLE");
}

// Redraws every control from the working copies; the Painter is unused.
void paint(Window dialog, Painter&) {
    DryerState& s = theDryer();
    const bool sensorOff = fieldBit(s.request, field::controlOptions, kUpperSensorDisabledBit);
    setChecked(dialog, kCfSensorEnabledId, !sensorOff);
    setChecked(dialog, kCfSensorDisabledId, sensorOff);
    showSafety(dialog, s);
    showScheme(dialog, currentScheme(s));
    setChecked(dialog, kCfAutoCenteringBoxId,
               fieldBit(s.request, field::controlOptions, kAutoCenteringBit));
    // Shows the raw field with an F suffix, e.g. 180 as "180 F".
    setControlText(dialog, kCfMaxGrainTempBoxId,
                   textf("%d F", readField(s.request, field::maxGrainTemp)));
}

// Flips bits in the working copy only, e.g. 0x81 ^ 0x80 gives 0x01. The dryer gets the change when
// accept raises that kind.
void toggleBits(DryerState& s, StatusField f, int bits) {
    writeField(s.request, f, readField(s.request, f) ^ bits);
}

// The type goes to the dryer at once. The view is then rebuilt through currentScheme, so it
// matches the working type, fallback included.
void chooseScheme(Window dialog, int mcType) {
    DryerState& s = theDryer();
    sendMcType(s, mcType);
    showScheme(dialog, currentScheme(s));
}

// Raises the four kinds that create took working copies of. The scheme buttons have already sent
// their changes, so what is left here is the sensor, auto centering and safety edits.
void accept(Window dialog) {
    DryerState& s = theDryer();
    for (RequestKind k : {RequestKind::mcControl, RequestKind::controlOptions,
                          RequestKind::displayOptions, RequestKind::maxGrainTemp})
        raiseIfChanged(s, k);
    endDialog(dialog);
    // Ends Drying Mode Selection without running its ACCEPT. Its openSetup already raised its
    // changes before this dialog opened.
    closeDryingModeDialog();
}

void command(Window dialog, int id) {
    DryerState& s = theDryer();
    switch (id) {
        // TEMPERATURE picks the two-speed option, type 1, the same as 2 SPEED.
        case kCfTemperatureId:
        case kCfTwoSpeedId:
            chooseScheme(dialog, 1);
            break;
        // MOISTURE picks moisture five-speed, type 4, not VARIABLE (type 3).
        case kCfMoistureId:
        case kCfMoistFiveSpeedId:
            chooseScheme(dialog, 4);
            break;
        case kCfTempFiveSpeedId:
            chooseScheme(dialog, 5);
            break;
        case kCfVariableId:
            chooseScheme(dialog, 3);
            break;
        case kCfAutoCenteringId:
            toggleBits(s, field::controlOptions, 1 << kAutoCenteringBit);
            // The box is set from the bit just written rather than flipped, so it follows the
            // working copy.
            setChecked(dialog, kCfAutoCenteringBoxId,
                       fieldBit(s.request, field::controlOptions, kAutoCenteringBit));
            break;
        case kCfSensorSelectId: {
            toggleBits(s, field::controlOptions, 1 << kUpperSensorDisabledBit);
            // The bit is read back after the toggle, so exactly one of ENABLED and DISABLED is
            // checked, matching the stored bit.
            const bool off = fieldBit(s.request, field::controlOptions, kUpperSensorDisabledBit);
            setChecked(dialog, kCfSensorEnabledId, !off);
            setChecked(dialog, kCfSensorDisabledId, off);
            break;
        }
        case kCfSafetySwitchId: {
            const int options = readField(s.request, field::displayOptions);
            const bool on = fieldBit(s.request, field::displayOptions, kSafetyEnabledBit);
            // Bit 5 alone decides both bits, and other bits are kept. For example, 0x20 or 0x30
            // become 0x00, and 0x00 or 0x10 become 0x30.
            writeField(s.request, field::displayOptions,
                       on ? options & ~kSafetyBits : options | kSafetyBits);
            showSafety(dialog, s);
            break;
        }
        case kCfMaxGrainTempId:
            openTempEditorDialog(kMaxGrainTempSetting, dialog);
            break;
        case kCfFiveSpeedSetupId:
            openBracketSetupDialog(dialog);
            break;
        case kCfHelpId:
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            break;
        case kCfAcceptId:
            accept(dialog);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    DryerState& s = theDryer();
    // These working copies must exist before currentScheme reads the working type and before any
    // button edits them.
    for (RequestKind k : {RequestKind::mcControl, RequestKind::controlOptions,
                          RequestKind::displayOptions, RequestKind::maxGrainTemp})
        startWorkingCopy(s, k);
    // Called only for its effect: an unoffered type is replaced as the dialog opens.
    currentScheme(s);
    placeDialog(dialog, {.raise = 20});
}

// There is no destroy handler because this dialog keeps no window data.
constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openContinuousFlowSetupDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
