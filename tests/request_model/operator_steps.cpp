/*
 * Defines the data declared for random runs. kOperatorControls has one row per Op, looked up by
 * static_cast<int>(op), giving the window a driver searches, the control id and a label. The key
 * tables map a digit or the delete key to a control id, and the printer and calibration tables map
 * a step's arg to a button. The describe overloads turn any Step into one line of text for
 * divergence reports and failure messages, using the same rows for operator steps.
 */
#include "tests/request_model/operator_steps.h"

#include <cstdio>

namespace request_model {

namespace {
// The window names used by the rows below. Leading and trailing spaces, as in kMoisture, kPrinter
// and kHardware, are part of the strings and are kept as written.
constexpr const char* kTimerScreen = "TIMER_SELECT_WINDOW";
constexpr const char* kBatchPanel = "BATCH_DRYING_WINDOW";
constexpr const char* kTimerEditor = "MODIFYING TIMER SETPOINT - 21";
constexpr const char* kTempScreen = "TEMP_SELECT_WINDOW";
constexpr const char* kTempEditor = "Modifying Temperature Setpoint - 22";
constexpr const char* kMeterRoll =
    "MODIFYING METER ROLL SPEED SETPOINTS (Use knob on control panel) - 23";
constexpr const char* kSetupScreen = "SETUP_SELECTION_WINDOW";
constexpr const char* kDryingMode = "Drying Mode Selection - 07";
constexpr const char* kCfSetup = "CONTINUOUS FLOW SETUP - 08";
constexpr const char* kBatchSetup = "STAGED BATCH SETUP - 09";
constexpr const char* kExtended = "EXTENDED_SETUP_SELECTION_WINDOW_NEW";
constexpr const char* kUserSettings = "USER SETTINGS - 20";
constexpr const char* kDiagnostics = "System Diagnostics - 14";
constexpr const char* kBurnerMode = "Select Burner Mode - 10";
constexpr const char* kDifferential = "MODIFYING BURNER DIFFERENTIAL SETTINGS - 15";
constexpr const char* kMoisture = " MOISTURE SETPOINT - 26";
constexpr const char* kKeypad = "MODIFY M/C SETPOINT \xE2\x80\x94 %";
constexpr const char* kView = "VIEW_SELECTION_WINDOW";
constexpr const char* kHardware = "DRYER HARDWARE SETUP - 05 ";
constexpr const char* kTempManager = "PLENUM TEMPERATURE MANAGER - 12";
constexpr const char* kUnload = "Unload Parameters - 11";
constexpr const char* kPrinter = " MOISTURE CONTROL PRINTER SETUP - 16";
constexpr const char* kBushels = " UNLOAD BUSHELS SETUP SCREEN - 17";
constexpr const char* kVoltage = "Meter Rolls Output Voltage Setup - 27";
constexpr const char* kCalibration = " MOISTURE SENSOR CALIBRATION - 13";
constexpr const char* kBracket = "BRACKETED 5 SPEED MOISTURE CONTROL SETUP - 23";
}  // namespace

// Rows must follow the order of Op, because every lookup indexes by the enum value rather than by
// the op field. The array is sized by Op::count, so an extra row fails to compile, while a missing
// row leaves trailing entries zero-initialized with null window and label. Ids such as 1008 recur
// in several windows, so an id identifies a control only together with its window. The window is
// where the control is pressed, not the one it opens: openVoltage sits in diagnostics and
// openBracket in the continuous-flow setup. Each hold row shares its id with the matching open row
// and differs only in how the step presses it.
const OperatorControl kOperatorControls[static_cast<int>(Op::count)] = {
    {Op::openLoadDelay, "LOAD_DELAY_CHILD_WINDOW", 0, "Load Delay"},
    {Op::openOogTimer, "OUT_OF_GRAIN_CHILD_WINDOW", 0, "OOG Timer"},
    {Op::openFanDelay, "FAN_DELAY_CHILD_WINDOW", 0, "Fan Delay"},
    {Op::openCoolDownTimer, "FAN_DELAY_CHILD_WINDOW", 0, "Cool Down Timer"},
    {Op::openUnloadDelay, "UNLOAD_DELAY_CHILD_WINDOW", 0, "Unload Delay"},
    {Op::openBatchDry, kBatchPanel, 36958, "DRY"},
    {Op::openBatchHiHeat, kBatchPanel, 36959, "HI HEAT"},
    {Op::openBatchLoHeat, kBatchPanel, 36960, "LO HEAT"},
    {Op::openBatchCool, kBatchPanel, 36961, "COOL"},
    {Op::openBatchUnload, kBatchPanel, 36962, "UNLOAD"},
    {Op::holdBatchDry, kBatchPanel, 36958, "hold DRY"},
    {Op::holdBatchLoHeat, kBatchPanel, 36960, "hold LO HEAT"},
    {Op::holdBatchCool, kBatchPanel, 36961, "hold COOL"},
    {Op::holdBatchUnload, kBatchPanel, 36962, "hold UNLOAD"},
    {Op::timerMinutesKey, kTimerEditor, 0, "minutes key"},
    {Op::timerSecondsKey, kTimerEditor, 0, "seconds key"},
    {Op::timerDefault, kTimerEditor, 1066, "DEFAULT"},
    {Op::timerAccept, kTimerEditor, 1090, "ACCEPT"},
    {Op::timerCancel, kTimerEditor, 1089, "CANCEL"},
    {Op::openPlenum, kTempScreen, 0, "Plenum n Temp"},
    {Op::openPlenumLoTemp, kTempScreen, 0, "PLENUM n LO-TEMP"},
    {Op::openPlenumHiTemp, kTempScreen, 0, "PLENUM n HI-TEMP"},
    {Op::openGrainTemp, kTempScreen, 34854, "Grain Temp"},
    {Op::openGrainHiTemp, kTempScreen, 36966, "HI-TEMP"},
    {Op::openGrainLoTemp, kTempScreen, 36967, "LO-TEMP"},
    {Op::tempKey, kTempEditor, 0, "key"},
    {Op::tempClear, kTempEditor, 1015, "CLEAR"},
    {Op::tempDefault, kTempEditor, 1014, "DEFAULT"},
    {Op::tempAccept, kTempEditor, 1013, "ACCEPT"},
    {Op::tempCancel, kTempEditor, 1001, "CANCEL"},
    {Op::mcButton, "MainWindow", 34821, "MISC"},
    {Op::meterIncrease, kMeterRoll, 1047, "INCREASE"},
    {Op::meterDecrease, kMeterRoll, 1046, "DECREASE"},
    {Op::meterHoldIncrease, kMeterRoll, 1047, "hold INCREASE"},
    {Op::meterHoldDecrease, kMeterRoll, 1046, "hold DECREASE"},
    {Op::meterSelect, kMeterRoll, 1048, "SELECT"},
    {Op::meterMode, kMeterRoll, 1049, "mode button"},
    {Op::meterAccept, kMeterRoll, 1043, "ACCEPT / EXIT"},
    {Op::meterCancel, kMeterRoll, 1044, "CANCEL / EXIT"},
    {Op::openDryingMode, kSetupScreen, 34865, "Drying Mode"},
    {Op::openMcSetup, kSetupScreen, 34883, "M/C Setup"},
    {Op::openBurnerMode, kSetupScreen, 34867, "Burner Mode"},
    {Op::setupExit, kSetupScreen, 34879, "Exit"},
    {Op::modeContinuousFlow, kDryingMode, 1298, "CONTINUOUS FLOW"},
    {Op::modeStagedBatch, kDryingMode, 1299, "STAGED BATCH"},
    {Op::modeMoistureSetup, kDryingMode, 1300, "MOISTURE CONTROL SETUP"},
    {Op::modeAccept, kDryingMode, 1008, "ACCEPT"},
    {Op::cfTemperature, kCfSetup, 1308, "TEMPERATURE"},
    {Op::cfMoisture, kCfSetup, 1309, "MOISTURE"},
    {Op::cfTwoSpeed, kCfSetup, 1312, "2 SPEED"},
    {Op::cfFiveSpeedTemp, kCfSetup, 1313, "5 SPEED (temperature)"},
    {Op::cfVariable, kCfSetup, 1314, "VARIABLE"},
    {Op::cfFiveSpeedMoist, kCfSetup, 1315, "5 SPEED (moisture)"},
    {Op::cfAutoCentering, kCfSetup, 1316, "AUTO CENTERING"},
    {Op::cfUpperSensorSelect, kCfSetup, 1333, "SELECT"},
    {Op::cfSafetyToggle, kCfSetup, 1326, "DISABLE / ENABLE"},
    {Op::cfMaxGrainTemp, kCfSetup, 1325, "MAX GRAIN TEMP"},
    {Op::cfAccept, kCfSetup, 1008, "ACCEPT"},
    {Op::batchTime, kBatchSetup, 1311, "TIME"},
    {Op::batchTemperature, kBatchSetup, 1312, "TEMPERATURE"},
    {Op::batchMoisture, kBatchSetup, 1045, "MOISTURE"},
    {Op::batchSingle, kBatchSetup, 1313, "SINGLE"},
    {Op::batchDual, kBatchSetup, 1314, "DUAL *"},
    {Op::batchFullHeat, kBatchSetup, 1315, "FULL"},
    {Op::batchTwoThirdsHeat, kBatchSetup, 1316, "1/3 - 2/3"},
    {Op::batchHalfHeat, kBatchSetup, 1317, "1/2 - 1/2"},
    {Op::batchSafetyToggle, kBatchSetup, 1321, "DISABLE / ENABLE"},
    {Op::batchMaxTime, kBatchSetup, 1319, "MAX TIME"},
    {Op::batchMaxGrainTemp, kBatchSetup, 1320, "MAX GRAIN TEMP"},
    {Op::batchAccept, kBatchSetup, 1008, "ACCEPT"},
    {Op::openDiagnostics, kExtended, 36978, "Diagnostics"},
    {Op::openDifferential, kExtended, 36979, "Differential"},
    {Op::meterRollReverse, kExtended, 36991, "Meter Roll Reverse"},
    {Op::tempScale, kExtended, 36985, "Temp Scale"},
    {Op::clearBatches, kExtended, 36990, "Batches"},
    {Op::openUserSettings, kExtended, 36989, "USER SAVED DEFAULTS"},
    {Op::userSave, kUserSettings, 2, "SAVE SETTINGS"},
    {Op::userRestore, kUserSettings, 3, "RESTORE SETTINGS"},
    {Op::userCancel, kUserSettings, 1287, "CANCEL"},
    {Op::diagAirswitch, kDiagnostics, 1045, "airswitch test"},
    {Op::diagSpeedViaScreen, kDiagnostics, 1046, "Set MR Speed Via Screen"},
    {Op::diagSensorShutdown, kDiagnostics, 1052, "Disable metering rolls sensor failure shutdown"},
    {Op::diagExit, kDiagnostics, 1043, "Exit"},
    {Op::burnerSelect, kBurnerMode, 0, "SELECT of fan/heater n"},
    {Op::burnerAllHiLo, kBurnerMode, 1064, "ALL HI/LO"},
    {Op::burnerAllOnOff, kBurnerMode, 1065, "ALL ON/OFF"},
    {Op::burnerAllAuto, kBurnerMode, 1066, "ALL AUTO"},
    {Op::burnerAccept, kBurnerMode, 1044, "ACCEPT"},
    {Op::burnerCancel, kBurnerMode, 1063, "CANCEL"},
    {Op::diffPlenum, kDifferential, 0, "PLENUM #n"},
    {Op::diffValue, kDifferential, 0, "+/- n DEGREES"},
    {Op::diffAccept, kDifferential, 1108, "ACCEPT / EXIT"},
    {Op::moistModify, kMoisture, 1157, "MODIFY SETPOINT"},
    {Op::moistKey, kKeypad, 0, "key"},
    {Op::moistAccept, kKeypad, 1168, "ACCEPT"},
    {Op::moistExit, kMoisture, 1045, "EXIT"},
    {Op::viewChart, kView, 36898, "chart"},
    {Op::viewGraph, kView, 36897, "graph"},
    {Op::openHardware, kExtended, 36982, "Dryer Model"},
    {Op::hwModules, kHardware, 1009, "SELECT Number Modules"},
    {Op::hwLoadSystem, kHardware, 1010, "SELECT Load System"},
    {Op::hwLength, kHardware, 1012, "SELECT Dryer Length"},
    {Op::hwFanHeaters, kHardware, 1008, "SELECT Number Fan/Heaters"},
    {Op::hwFuel, kHardware, 1011, "SELECT Fuel"},
    {Op::hwAccept, kHardware, 1013, "ACCEPT/EXIT"},
    {Op::openTempManager, kSetupScreen, 36975, "Plenum Temp Manager"},
    {Op::ptmOnOff, kTempManager, 1304, "SELECT ON / OFF"},
    {Op::ptmTimeUp, kTempManager, 1307, "Time Between Steps INCREASE"},
    {Op::ptmTimeDown, kTempManager, 1045, "Time Between Steps DECREASE"},
    {Op::ptmSizeUp, kTempManager, 1308, "Size of Temperature Steps INCREASE"},
    {Op::ptmSizeDown, kTempManager, 1046, "Size of Temperature Steps DECREASE"},
    {Op::ptmAccept, kTempManager, 1008, "ACCEPT"},
    {Op::ptmCancel, kTempManager, 1010, "CANCEL"},
    {Op::openUnloadParameters, kSetupScreen, 36974, "Unload Parameters"},
    {Op::unloadMaxUp, kUnload, 1300, "maximum INCREASE"},
    {Op::unloadMaxDown, kUnload, 1301, "maximum DECREASE"},
    {Op::unloadMinUp, kUnload, 1045, "minimum INCREASE"},
    {Op::unloadMinDown, kUnload, 1046, "minimum DECREASE"},
    {Op::unloadAccept, kUnload, 1008, "ACCEPT"},
    {Op::unloadCancel, kUnload, 1010, "CANCEL"},
    {Op::openPrinter, kExtended, 36981, "Printer Setup"},
    {Op::printerSelect, kPrinter, 1050, "SELECT"},
    {Op::printerGrain, kPrinter, 0, "grain type n"},
    {Op::printerBinUp, kPrinter, 1054, "INCREASE"},
    {Op::printerBinDown, kPrinter, 1055, "DECREASE"},
    {Op::printerPrint, kPrinter, 1053, "PRINT MOISTURE CONTROL SUMMARY"},
    {Op::printerAccept, kPrinter, 1229, "ACCEPT / EXIT"},
    {Op::openBushels, kExtended, 36983, "BPH Calibration"},
    {Op::bushelsUp, kBushels, 1171, "INCREASE"},
    {Op::bushelsDown, kBushels, 1172, "DECREASE"},
    {Op::bushelsClear, kBushels, 1174, "CLEAR"},
    {Op::bushelsAccept, kBushels, 1173, "ACCEPT"},
    {Op::openVoltage, "System Diagnostics - 14", 1044, "Setup Metering Rolls"},
    {Op::voltMinUp, kVoltage, 1215, "Minimum UP"},
    {Op::voltMinDown, kVoltage, 1216, "Minimum DOWN"},
    {Op::voltMaxUp, kVoltage, 1045, "Maximum UP"},
    {Op::voltMaxDown, kVoltage, 1046, "Maximum DOWN"},
    {Op::voltDefault, kVoltage, 1217, "DEFAULT"},
    {Op::voltAccept, kVoltage, 1219, "ACCEPT"},
    {Op::voltCancel, kVoltage, 1220, "CANCEL"},
    {Op::openCalibration, kSetupScreen, 36976, "Calibrate Moisture Sensor"},
    {Op::calUp, kCalibration, 0, ">>> of offset n"},
    {Op::calDown, kCalibration, 0, "<<< of offset n"},
    {Op::calAccept, kCalibration, 1147, "ACCEPT"},
    {Op::openBracket, kCfSetup, 1317, "5 SPEED SETUP"},
    {Op::bracketSelect, kBracket, 1244, "SELECT"},
    {Op::bracketLimitInc, kBracket, 1242, "INC (limits)"},
    {Op::bracketLimitDec, kBracket, 2, "DEC (limits)"},
    {Op::bracketSpeedInc, kBracket, 1243, "INC (metering speed)"},
    {Op::bracketSpeedDec, kBracket, 3, "DEC (metering speed)"},
    {Op::bracketDefaults, kBracket, 1246, "SELECT DEFAULTS"},
    {Op::bracketAccept, kBracket, 1245, "ACCEPT / EXIT"},
    {Op::openDataLogger, kExtended, 36987, "Data Logger Setup"},
    {Op::loggerOn, "DAY DATA LOGGER SETUP - 19", 2, "ON"},
    {Op::loggerOff, "DAY DATA LOGGER SETUP - 19", 3, "OFF"},
    {Op::loggerExit, "DAY DATA LOGGER SETUP - 19", 1219, "EXIT"},
};

// Indexed by the step's arg: digits 0-9, then index 10 (kDeleteKey) for delete. The ids do not run
// in digit order, so they must be looked up rather than computed; minutes digit 4 is
// kTimerMinutesKeys[4], 1069.
const uint16_t kTimerMinutesKeys[11] = {1046, 1068, 1071, 1072, 1069, 1074,
                                        1076, 1070, 1075, 1077, 1073};
const uint16_t kTimerSecondsKeys[11] = {1078, 1079, 1082, 1083, 1080, 1085,
                                        1087, 1081, 1086, 1088, 1084};
const uint16_t kTempKeys[11] = {1002, 1003, 1007, 1008, 1004, 1009, 1011, 1005, 1010, 1012, 1006};
const uint16_t kMoistureKeys[11] = {1166, 1163, 1164, 1165, 1160, 1161,
                                    1162, 1157, 1158, 1159, 1167};

// Index 0 holds 0 so printerGrain's arg 1-4 indexes directly: arg 2 gives 1057.
const uint16_t kPrinterGrainButtons[5] = {0, 1056, 1057, 1058, 1059};
// Indexed by calUp and calDown arg 0-3; arg 1 gives 1154 for >>> and 1155 for <<<.
const uint16_t kCalibrationUp[4] = {1149, 1154, 1045, 1047};
const uint16_t kCalibrationDown[4] = {1150, 1155, 1046, 1048};

namespace {
// The "?" fallback covers only values outside the three enumerators.
const char* replyName(Reply r) {
    switch (r) {
        case Reply::yes:
            return "Yes";
        case Reply::no:
            return "No";
        case Reply::cancel:
            return "Cancel";
    }
    return "?";
}
}  // namespace

// Prints the row's window, label and id, then arg and both replies, even for ops that use neither.
// snprintf cuts the text to 255 characters, so a long window name and label shorten the line
// rather than overflow buf.
std::string describe(const OperatorStep& s) {
    const OperatorControl& c = kOperatorControls[static_cast<int>(s.op)];
    char buf[256];
    std::snprintf(buf, sizeof buf, "operator: [%s] %s (id %u) arg %u replies %s/%s", c.window,
                  c.label, c.controlId, s.arg, replyName(s.replies[0]), replyName(s.replies[1]));
    return buf;
}

// Cycle, silent and tick steps return fixed text. setBytes and knob append their bytes in hex
// after the offset: a knob step at 159 with count 2 and bytes 0x85, 0x10 gives "dryer: knob at
// 159: 85 10".
std::string describe(const DryerStep& s) {
    char buf[128];
    switch (s.act) {
        case DryerAct::cycle:
            return s.takes ? "dryer: cycle, takes the answer" : "dryer: cycle, refuses the answer";
        case DryerAct::silent:
            return "dryer: link silent for one cycle";
        case DryerAct::tick:
            return "display: one-second tick";
        case DryerAct::setBytes:
        case DryerAct::knob: {
            int n = std::snprintf(buf, sizeof buf, "dryer: %s at %u:",
                                  s.act == DryerAct::knob ? "knob" : "own change", s.offset);
            // Each byte adds three characters, so stopping once n reaches 120 keeps every write
            // inside the 128-byte buffer.
            for (int i = 0; i < s.count && n < 120; ++i)
                n += std::snprintf(buf + n, sizeof buf - n, " %02X", s.bytes[i]);
            return buf;
        }
    }
    // Reached only by a DryerAct value outside the listed enumerators.
    return "dryer: ?";
}

// Dispatches on whichever alternative the variant holds to the matching overload above, so
// operator and dryer steps print in their own formats.
std::string describe(const Step& s) {
    return std::visit([](const auto& v) { return describe(v); }, s);
}

}  // namespace request_model
