#pragma once
// What each request kind is called on the screens, how its value is written and whether the
// operator asks for it from the panel. One row per kind, in the order of the request kinds;
// this table is the only place these facts live (editor captions, the pending strip and the
// change log take their names from it).

#include <array>
#include <cstdint>
#include <string>

#include "link/request_kinds.h"

// How the data bytes of a kind are read and written as text.
enum class ValueStyle : uint8_t {
    number,         // one byte as a plain number: "2"
    bits,           // one byte of switches: "0x41"
    minSec,         // minutes then seconds: "5:00"
    temperature,    // whole degrees F, 16-bit little-endian, signed: "180°F" or "82°C"
    degreesF,       // one byte of whole degrees F, a difference (never converted): "3°F"
    percent,        // one byte of percent: "75%"
    percent16,      // 16-bit big-endian percent: "80%"
    tenthsPercent,  // 16-bit big-endian tenths of a percent: "15.5%"
    number16,       // 16-bit big-endian plain number: "1234"
    clock,          // minute, hour, day, month, year mod 100: "14:30 5/10/26"
    bytes,          // several bytes of switches or a handover: "41 00"
};

// Who raises a kind. Only the operator's own changes are followed as pending changes (the
// sending mark, the waiting strip, the change observer); the display's clock and the
// handovers the meter-roll dialog and the decoder make by themselves are not.
enum class Origin : uint8_t {
    panel,      // the operator asked for it on the panel
    automatic,  // raised by the display itself
};

struct RequestLabel {
    RequestKind kind;  // the row's own kind: row i is kind i
    const char* name;  // as the screens show it, in capitals
    ValueStyle style;
    Origin origin;
};

inline constexpr std::array<RequestLabel, kRequestKindCount> kRequestLabels = [] {
    using K = RequestKind;
    using V = ValueStyle;
    constexpr Origin P = Origin::panel;
    constexpr Origin A = Origin::automatic;
    return std::array<RequestLabel, kRequestKindCount>{{
        {K::fanHeaterCountCode, "FAN/HEATER COUNT", V::number, P},
        {K::moduleCountCode, "DRYER MODULES", V::number, P},
        {K::fuelTypeCode, "FUEL TYPE", V::number, P},
        {K::loadSystemCode, "LOAD SYSTEM", V::number, P},
        {K::dryerLengthCode, "DRYER LENGTH", V::number, P},
        {K::dryingMode, "DRYING MODE", V::number, P},
        {K::drySet, "DRY TIMER", V::minSec, P},
        {K::dryTimerReload, "DRY TIMER RELOAD", V::minSec, P},
        {K::loHeatSet, "LO-HEAT DRY TIMER", V::minSec, P},
        {K::loHeatTimerReload, "LO-HEAT DRY TIMER RELOAD", V::minSec, P},
        {K::coolSet, "COOL TIMER", V::minSec, P},
        {K::coolTimerReload, "COOL TIMER RELOAD", V::minSec, P},
        {K::unloadSet, "UNLOAD TIMER", V::minSec, P},
        {K::unloadTimerReload, "UNLOAD TIMER RELOAD", V::minSec, P},
        {K::oogTimer, "OUT OF GRAIN TIMER", V::minSec, P},
        {K::loadDelay, "LOAD STARTUP DELAY", V::minSec, P},
        {K::unloadDelay, "UNLOAD CLEANOUT DELAY", V::minSec, P},
        {K::fanDelay, "FAN START DELAY", V::minSec, P},
        {K::meterRollOptions, "METER ROLL OPTIONS", V::bits, P},
        {K::plenumTempManager, "PLENUM TEMPERATURE MANAGER", V::bits, P},
        {K::clock, "CLOCK", V::clock, A},
        {K::plenumSetpoint6, "PLENUM 6", V::temperature, P},
        {K::plenumSetpoint5, "PLENUM 5", V::temperature, P},
        {K::plenumSetpoint4, "PLENUM 4", V::temperature, P},
        {K::plenumSetpoint3, "PLENUM 3", V::temperature, P},
        {K::plenumSetpoint2, "PLENUM 2", V::temperature, P},
        {K::plenumSetpoint1, "PLENUM 1", V::temperature, P},
        // Numbered by offset: the first byte is plenum (and fan/heater) 6.
        {K::burnerDifferential1, "PLENUM 6 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerDifferential2, "PLENUM 5 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerDifferential3, "PLENUM 4 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerDifferential4, "PLENUM 3 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerDifferential5, "PLENUM 2 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerDifferential6, "PLENUM 1 BURNER DIFFERENTIAL", V::degreesF, P},
        {K::burnerMode1, "FAN/HEATER 6 BURNER MODE", V::bits, P},
        {K::burnerMode2, "FAN/HEATER 5 BURNER MODE", V::bits, P},
        {K::burnerMode3, "FAN/HEATER 4 BURNER MODE", V::bits, P},
        {K::burnerMode4, "FAN/HEATER 3 BURNER MODE", V::bits, P},
        {K::burnerMode5, "FAN/HEATER 2 BURNER MODE", V::bits, P},
        {K::burnerMode6, "FAN/HEATER 1 BURNER MODE", V::bits, P},
        {K::grainTempSetpoint, "GRAIN TEMP", V::temperature, P},
        {K::grainHiSetpoint, "GRAIN HI-TEMP", V::temperature, P},
        {K::grainLoSetpoint, "GRAIN LO-TEMP", V::temperature, P},
        {K::knobLiveValue, "METER ROLL KNOB", V::number, A},
        {K::meterRollSpeedHigh, "METER ROLL SPEED HIGH", V::percent, P},
        {K::meterRollSpeedMed, "METER ROLL SPEED MED", V::percent, P},
        {K::meterRollSpeedLow, "METER ROLL SPEED LOW", V::percent, P},
        {K::touchSpeedsToKnob, "METER ROLL SPEEDS TO KNOB", V::bytes, A},
        {K::speedOffsetToKnob, "SPEED OFFSET TO KNOB", V::number, A},
        {K::unloadBushelsPercent, "UNLOAD BUSHELS", V::percent, P},
        {K::mcControl, "MOISTURE CONTROL", V::bits, P},
        {K::restoreSpeeds, "RESTORE METER ROLL SPEEDS", V::bytes, A},
        {K::knobSpeeds, "KNOB METER ROLL SPEEDS", V::bytes, A},
        {K::moistureSetpoint, "MOISTURE SETPOINT", V::tenthsPercent, P},
        {K::mcPrinterSettingsA, "PRINTER SETTINGS A", V::number, P},
        {K::mcPrinterSettingsB, "PRINTER SETTINGS B", V::number, P},
        {K::maxUnloadRate, "MAXIMUM UNLOAD RATE", V::percent16, P},
        {K::minUnloadRate, "MINIMUM UNLOAD RATE", V::percent16, P},
        {K::mcPrinterSetupA, "PRINTER SETUP", V::bytes, P},
        {K::mcPrinterSetupB, "PRINTER COMMAND", V::bytes, P},
        {K::batchCount, "BATCH COUNTER", V::number16, P},
        {K::controlOptions, "CONTROL OPTIONS", V::bits, P},
        {K::bracketSettings1, "OUTER BRACKET LIMIT", V::number, P},
        {K::bracketSettings2, "INNER BRACKET LIMIT", V::number, P},
        {K::bracketSettings3, "OUTER SPEED OFFSET", V::number, P},
        {K::bracketSettings4, "INNER SPEED OFFSET", V::number, P},
        {K::moistureCalA, "MOISTURE CALIBRATION A", V::number16, P},
        {K::moistureCalB, "MOISTURE CALIBRATION B", V::number16, P},
        {K::meterRollVoltage1, "METER ROLL VOLTAGE 1", V::number, P},
        {K::meterRollVoltage2, "METER ROLL VOLTAGE 2", V::number, P},
        {K::auxCommandBits, "SERVICE COMMANDS", V::bits, P},
        {K::moistureCalC, "MOISTURE CALIBRATION C", V::number16, P},
        {K::moistureCalD, "MOISTURE CALIBRATION D", V::number16, P},
        {K::dryingControl, "DRYING CONTROL", V::bits, P},
        {K::plenumLoSetpoint2, "PLENUM 2 LO-TEMP", V::temperature, P},
        {K::plenumLoSetpoint1, "PLENUM 1 LO-TEMP", V::temperature, P},
        {K::displayOptions, "DISPLAY OPTIONS", V::bits, P},
        {K::coolDownTimer, "COOL-DOWN TIME", V::minSec, P},
        {K::maxTime, "MAX TIME", V::minSec, P},
        {K::maxGrainTemp, "MAX GRAIN TEMP", V::temperature, P},
        {K::dataLoggerSetting, "DAY DATA LOGGER", V::bits, P},
    }};
}();

constexpr bool everyLabelIsItsKind() {
    for (int i = 0; i < kRequestKindCount; ++i)
        if (static_cast<int>(kRequestLabels[i].kind) != i || !kRequestLabels[i].name) return false;
    return true;
}
static_assert(everyLabelIsItsKind());

constexpr const RequestLabel& requestLabel(RequestKind k) {
    return kRequestLabels[static_cast<int>(k)];
}

inline bool fromPanel(RequestKind k) {
    return requestLabel(k).origin == Origin::panel;
}

// The unit a kind's value is given in: "minutes : seconds", "°F" or "°C" by `celsius`, "%";
// empty for numbers and switches.
const char* requestUnit(RequestKind k, bool celsius);

// An editor's first line: the kind's name and unit, "LOAD STARTUP DELAY — minutes : seconds",
// "PLENUM 2 — °F"; the name alone when the kind has no unit.
std::string requestNameAndUnit(RequestKind k, bool celsius);

// The value of a kind as the screens write it, from its data bytes (as many as the kind
// writes): "5:00", "180°F", "15.5%".
std::string requestValueText(RequestKind k, const uint8_t* bytes, bool celsius);

// "LOAD STARTUP DELAY 5:00".
std::string requestChangeText(RequestKind k, const uint8_t* bytes, bool celsius);
