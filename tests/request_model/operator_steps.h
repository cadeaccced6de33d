#pragma once
// The vocabulary of a random run: what the operator does on the panel and what the dryer does
// on its side of the line. Plain data, printable for divergence reports.
//
// Every operator action names the window or dialog (its caption or class name) and the
// control id that a driver presses, so that playing a step on the real program is a lookup in
// kOperatorControls. Message boxes a step may raise are answered in advance with `replies`, in
// the order they are asked.

#include <cstdint>
#include <string>
#include <variant>

namespace request_model {

enum class Reply : uint8_t { yes, no, cancel };

enum class Op : uint8_t {
    // TIMER_SELECT_WINDOW panels: open the timer editor on a timer.
    openLoadDelay,
    openOogTimer,
    openFanDelay,
    openCoolDownTimer,
    openUnloadDelay,
    // BATCH_DRYING_WINDOW buttons: open the timer editor on a batch setting.
    openBatchDry,
    openBatchHiHeat,
    openBatchLoHeat,
    openBatchCool,
    openBatchUnload,
    // BATCH_DRYING_WINDOW: hold a timer button across two one-second ticks, then answer the
    // "RELOAD TIMER REQUEST" question with replies[0]. The two ticks are part of the step.
    holdBatchDry,
    holdBatchLoHeat,
    holdBatchCool,
    holdBatchUnload,
    // "MODIFYING TIMER SETPOINT - 21". arg: digit 0-9, or kDeleteKey.
    timerMinutesKey,
    timerSecondsKey,
    timerDefault,
    timerAccept,  // an out-of-range value shows "WARNING!", answered OK
    timerCancel,
    // TEMP_SELECT_WINDOW buttons: open the temperature editor.
    openPlenum,        // arg: plenum 1-6 (normal layout buttons 34853 .. 34848)
    openPlenumLoTemp,  // arg: plenum 1-2 (dual layout LO-TEMP buttons 36969, 36971)
    openPlenumHiTemp,  // arg: plenum 1-2 (dual layout HI-TEMP buttons 36970, 36972)
    openGrainTemp,
    openGrainHiTemp,
    openGrainLoTemp,
    // "Modifying Temperature Setpoint - 22", the editor on top. arg: digit 0-9 or kDeleteKey.
    tempKey,
    tempClear,
    tempDefault,
    tempAccept,
    tempCancel,
    // Main window M/C button ("MISC", 34821). replies[0]: the metering question when speeds
    // are set on the touch screen; replies[1]: the learning-period question.
    mcButton,
    // "MODIFYING METER ROLL SPEED SETPOINTS (Use knob on control panel) - 23".
    meterIncrease,
    meterDecrease,
    // Held for arg polls of the 100 ms tick, then released; before the hold at least one poll
    // has seen no button pushed.
    meterHoldIncrease,
    meterHoldDecrease,
    meterSelect,
    meterMode,  // replies[0]: the tracking question (3-speed control with tracking off)
    meterAccept,
    meterCancel,
    // " SELECT HARDWARE SETUP PARAMETER TO MODIFY - 03".
    openDryingMode,
    openMcSetup,  // CONTINUOUS FLOW SETUP or STAGED BATCH SETUP by the reported drying mode
    openBurnerMode,
    setupExit,
    // "Drying Mode Selection - 07".
    modeContinuousFlow,
    modeStagedBatch,
    modeMoistureSetup,
    modeAccept,
    // "CONTINUOUS FLOW SETUP - 08".
    cfTemperature,
    cfMoisture,
    cfTwoSpeed,
    cfFiveSpeedTemp,
    cfVariable,
    cfFiveSpeedMoist,
    cfAutoCentering,
    cfUpperSensorSelect,
    cfSafetyToggle,
    cfMaxGrainTemp,
    cfAccept,
    // "STAGED BATCH SETUP - 09".
    batchTime,
    batchTemperature,
    batchMoisture,
    batchSingle,
    batchDual,  // refused on a multi-fan dryer with "INVALID SELECTION", answered Cancel
    batchFullHeat,
    batchTwoThirdsHeat,
    batchHalfHeat,
    batchSafetyToggle,
    batchMaxTime,
    batchMaxGrainTemp,
    batchAccept,  // without a criterion the help box is answered OK and the dialog stays
    // " SELECT SETUP PARAMETER TO MODIFY - 06" (extended setup).
    openDiagnostics,
    openDifferential,
    meterRollReverse,  // replies[0]
    tempScale,         // replies[0]
    clearBatches,      // replies[0]
    openUserSettings,
    // "USER SETTINGS - 20".
    userSave,
    userRestore,
    userCancel,
    // "System Diagnostics - 14".
    diagAirswitch,       // replies[0], replies[1]: the enable question or the two disable questions
    diagSpeedViaScreen,  // replies[0]
    diagSensorShutdown,  // replies[0]
    diagExit,
    // "Select Burner Mode - 10". arg: fan/heater 1-6 for burnerSelect.
    burnerSelect,
    burnerAllHiLo,
    burnerAllOnOff,
    burnerAllAuto,
    burnerAccept,
    burnerCancel,
    // "MODIFYING BURNER DIFFERENTIAL SETTINGS - 15". arg: plenum 1-6, or degrees 1-5.
    diffPlenum,
    diffValue,
    diffAccept,
    // " MOISTURE SETPOINT - 26" and its keypad "MODIFY M/C SETPOINT — %". arg: digit or kDeleteKey.
    moistModify,
    moistKey,
    moistAccept,
    moistExit,
    // VIEW_SELECTION_WINDOW: chart (36898) or graph (36897). A refusal box is answered OK.
    viewChart,
    viewGraph,
    // "DRYER HARDWARE SETUP - 05 " (extended setup button "Dryer Model").
    openHardware,
    hwModules,
    hwLoadSystem,
    hwLength,
    hwFanHeaters,
    hwFuel,
    hwAccept,
    // "PLENUM TEMPERATURE MANAGER - 12" (setup selection button "Plenum Temp Manager").
    openTempManager,
    ptmOnOff,
    ptmTimeUp,
    ptmTimeDown,
    ptmSizeUp,
    ptmSizeDown,
    ptmAccept,
    ptmCancel,
    // "Unload Parameters - 11" (setup selection button "Unload Parameters"). replies[0]: the
    // MAXIMUM / MINIMUM warning, when it is asked.
    openUnloadParameters,
    unloadMaxUp,
    unloadMaxDown,
    unloadMinUp,
    unloadMinDown,
    unloadAccept,
    unloadCancel,
    // " MOISTURE CONTROL PRINTER SETUP - 16" (extended setup button "Printer Setup").
    // printerGrain arg: 1 CORN, 2 WHEAT, 3 SOYBEANS, 4 RICE. printerPrint replies[0]: the
    // "PRINTER IS NOT ENABLED" question.
    openPrinter,
    printerSelect,
    printerGrain,
    printerBinUp,
    printerBinDown,
    printerPrint,
    printerAccept,
    // " UNLOAD BUSHELS SETUP SCREEN - 17" (extended setup button "BPH Calibration").
    openBushels,
    bushelsUp,
    bushelsDown,
    bushelsClear,  // replies[0]
    bushelsAccept,
    // "Meter Rolls Output Voltage Setup - 27" (diagnostics button "Setup Metering Rolls").
    openVoltage,
    voltMinUp,
    voltMinDown,
    voltMaxUp,
    voltMaxDown,
    voltDefault,
    voltAccept,
    voltCancel,
    // " MOISTURE SENSOR CALIBRATION - 13" (setup selection button "Calibrate Moisture
    // Sensor"). arg: 0 WET MOIST, 1 WET TEMP, 2 DRY MOIST, 3 DRY TEMP offset.
    openCalibration,
    calUp,
    calDown,
    calAccept,
    // "BRACKETED 5 SPEED MOISTURE CONTROL SETUP - 23" (CONTINUOUS FLOW SETUP button
    // "5 SPEED SETUP").
    openBracket,
    bracketSelect,
    bracketLimitInc,
    bracketLimitDec,
    bracketSpeedInc,
    bracketSpeedDec,
    bracketDefaults,
    bracketAccept,
    // "DAY DATA LOGGER SETUP - 19" (extended setup button "Data Logger Setup").
    openDataLogger,
    loggerOn,
    loggerOff,
    loggerExit,
    count
};

inline constexpr uint8_t kDeleteKey = 10;

struct OperatorStep {
    Op op;
    uint8_t arg = 0;
    Reply replies[2] = {Reply::yes, Reply::yes};
};

// Where a driver finds an operator action: the window (class name or caption) and the control.
// `controlId` 0 means the control is named only by its label (picture buttons of the selection
// screens) or, for keys, that the id comes from the key tables below.
struct OperatorControl {
    Op op;
    const char* window;
    uint16_t controlId;
    const char* label;
};

extern const OperatorControl kOperatorControls[static_cast<int>(Op::count)];

// Key ids by digit 0-9, then DELETE.
extern const uint16_t kTimerMinutesKeys[11];
extern const uint16_t kTimerSecondsKeys[11];
extern const uint16_t kTempKeys[11];
extern const uint16_t kMoistureKeys[11];
// Printer grain buttons by arg 1-4; calibration >>> and <<< buttons by arg 0-3.
extern const uint16_t kPrinterGrainButtons[5];
extern const uint16_t kCalibrationUp[4];
extern const uint16_t kCalibrationDown[4];

// What the dryer does. A cycle is one poll: the board's status frame reaches the display (or
// not), the display answers, and the board takes the answer's items (or refuses them).
enum class DryerAct : uint8_t {
    cycle,     // status frame delivered; `takes`: the board stores the items of the answer
    silent,    // the link is down for this cycle: no status frame, the answer is lost
    setBytes,  // the dryer changes values on its own (its panel, a restore): status bytes
    knob,      // the control-panel knob: byte 159 (bit 7 in use, bits 0-5 value), 160-162
    tick,      // one second of the display's 1000 ms timer
};

struct DryerStep {
    DryerAct act;
    bool takes = true;
    uint16_t offset = 0;  // setBytes
    uint8_t count = 0;
    uint8_t bytes[4] = {};
};

using Step = std::variant<OperatorStep, DryerStep>;

std::string describe(const OperatorStep& s);
std::string describe(const DryerStep& s);
std::string describe(const Step& s);

}  // namespace request_model
