#pragma once
// The request kinds the display can send to the dryer, in the order the command builder
// packs them. One row per kind; this table is the only place these facts live.

#include <array>
#include <cstdint>

#include "link/status_fields.h"

enum class RequestKind : uint8_t {
    fanHeaterCountCode,
    moduleCountCode,
    fuelTypeCode,
    loadSystemCode,
    dryerLengthCode,
    dryingMode,
    drySet,
    dryTimerReload,
    loHeatSet,
    loHeatTimerReload,
    coolSet,
    coolTimerReload,
    unloadSet,
    unloadTimerReload,
    oogTimer,
    loadDelay,
    unloadDelay,
    fanDelay,
    meterRollOptions,
    plenumTempManager,
    clock,
    plenumSetpoint6,
    plenumSetpoint5,
    plenumSetpoint4,
    plenumSetpoint3,
    plenumSetpoint2,
    plenumSetpoint1,
    burnerDifferential1,
    burnerDifferential2,
    burnerDifferential3,
    burnerDifferential4,
    burnerDifferential5,
    burnerDifferential6,
    burnerMode1,
    burnerMode2,
    burnerMode3,
    burnerMode4,
    burnerMode5,
    burnerMode6,
    grainTempSetpoint,
    grainHiSetpoint,
    grainLoSetpoint,
    knobLiveValue,
    meterRollSpeedHigh,
    meterRollSpeedMed,
    meterRollSpeedLow,
    touchSpeedsToKnob,
    speedOffsetToKnob,
    unloadBushelsPercent,
    mcControl,
    restoreSpeeds,
    knobSpeeds,
    moistureSetpoint,
    mcPrinterSettingsA,
    mcPrinterSettingsB,
    maxUnloadRate,
    minUnloadRate,
    mcPrinterSetupA,
    mcPrinterSetupB,
    batchCount,
    controlOptions,
    bracketSettings1,
    bracketSettings2,
    bracketSettings3,
    bracketSettings4,
    moistureCalA,
    moistureCalB,
    meterRollVoltage1,
    meterRollVoltage2,
    auxCommandBits,
    moistureCalC,
    moistureCalD,
    dryingControl,
    plenumLoSetpoint2,
    plenumLoSetpoint1,
    displayOptions,
    coolDownTimer,
    maxTime,
    maxGrainTemp,
    dataLoggerSetting,
    count
};

constexpr int kRequestKindCount = static_cast<int>(RequestKind::count);

// Where an item's data bytes come from.
enum class DataSource : uint8_t {
    request,  // request[offset .. offset+n-1]
    status,   // status[sourceOffset .. sourceOffset+n-1]
};

// How the status decoder notices that the dryer took the value.
enum class Echo : uint8_t {
    statusEqualsRequest,  // status copy of the item's bytes equals the request bytes
    equalsBeforeCopy,     // the same, compared against the copy before the frame is copied
    changedThenEquals,    // the status byte changed in this frame and now equals the request
    reloadHold,           // frame bytes equal the reload value; the copy is held meanwhile
    printerEnabledBit,    // bit 6 of the second `mcPrinterSetup` byte: status equals request
    oneShot,              // cleared by the builder when packed
    oneShotOrEquals,      // cleared when packed, or when status equals request
    knobHandling,         // cleared by the meter-roll knob handling of the decoder
    byDialog,             // set and cleared by the meter-roll speed dialog
};

struct SetpointRequest {
    RequestKind kind;  // the row's own kind: row i of the table is kind i
    const char* name;
    uint16_t offset;  // status offset the item writes
    uint8_t count;    // data bytes
    DataSource source;
    uint16_t sourceOffset;  // first byte of the data source
    Echo echo;
};

// `writes`: the status bytes the item writes; `from`: the status bytes its data is taken from.
constexpr SetpointRequest req(RequestKind kind, const char* name, StatusSpan writes,
                              Echo echo = Echo::statusEqualsRequest) {
    return {kind, name, writes.offset, writes.count, DataSource::request, writes.offset, echo};
}
constexpr SetpointRequest fromStatus(RequestKind kind, const char* name, StatusSpan writes,
                                     StatusSpan from, Echo echo) {
    return {kind, name, writes.offset, writes.count, DataSource::status, from.offset, echo};
}

inline constexpr std::array<SetpointRequest, kRequestKindCount> kRequestKinds = [] {
    using K = RequestKind;
    namespace f = field;
    return std::array<SetpointRequest, kRequestKindCount>{{
        req(K::fanHeaterCountCode, "fanHeaterCountCode", f::fanHeaterCountCode),
        req(K::moduleCountCode, "moduleCountCode", f::moduleCountCode),
        req(K::fuelTypeCode, "fuelTypeCode", f::fuelTypeCode),
        req(K::loadSystemCode, "loadSystemCode", f::loadSystemCode),
        req(K::dryerLengthCode, "dryerLengthCode", f::dryerLengthCode),
        req(K::dryingMode, "dryingMode", f::dryingMode),
        req(K::drySet, "drySet", f::drySet),
        req(K::dryTimerReload, "dryTimerReload", f::dryTimer, Echo::reloadHold),
        req(K::loHeatSet, "loHeatSet", f::loHeatSet),
        req(K::loHeatTimerReload, "loHeatTimerReload", f::loHeatTimer, Echo::reloadHold),
        req(K::coolSet, "coolSet", f::coolSet),
        req(K::coolTimerReload, "coolTimerReload", f::coolTimer, Echo::reloadHold),
        req(K::unloadSet, "unloadSet", f::unloadSet),
        req(K::unloadTimerReload, "unloadTimerReload", f::unloadTimer, Echo::reloadHold),
        req(K::oogTimer, "oogTimer", f::oogTimer),
        req(K::loadDelay, "loadDelay", f::loadDelay),
        req(K::unloadDelay, "unloadDelay", f::unloadDelay),
        req(K::fanDelay, "fanDelay", f::fanDelay),
        req(K::meterRollOptions, "meterRollOptions", f::meterRollOptions),
        req(K::plenumTempManager, "plenumTempManager", f::plenumTempManager),
        req(K::clock, "clock", f::clock, Echo::oneShot),
        req(K::plenumSetpoint6, "plenumSetpoint6", f::plenumSetpoint.plenum(6),
            Echo::equalsBeforeCopy),
        req(K::plenumSetpoint5, "plenumSetpoint5", f::plenumSetpoint.plenum(5),
            Echo::equalsBeforeCopy),
        req(K::plenumSetpoint4, "plenumSetpoint4", f::plenumSetpoint.plenum(4),
            Echo::equalsBeforeCopy),
        req(K::plenumSetpoint3, "plenumSetpoint3", f::plenumSetpoint.plenum(3),
            Echo::equalsBeforeCopy),
        req(K::plenumSetpoint2, "plenumSetpoint2", f::plenumSetpoint.plenum(2),
            Echo::equalsBeforeCopy),
        req(K::plenumSetpoint1, "plenumSetpoint1", f::plenumSetpoint.plenum(1),
            Echo::equalsBeforeCopy),
        req(K::burnerDifferential1, "burnerDifferential1", f::burnerDifferential[0]),
        req(K::burnerDifferential2, "burnerDifferential2", f::burnerDifferential[1]),
        req(K::burnerDifferential3, "burnerDifferential3", f::burnerDifferential[2]),
        req(K::burnerDifferential4, "burnerDifferential4", f::burnerDifferential[3]),
        req(K::burnerDifferential5, "burnerDifferential5", f::burnerDifferential[4]),
        req(K::burnerDifferential6, "burnerDifferential6", f::burnerDifferential[5]),
        req(K::burnerMode1, "burnerMode1", f::burnerMode[0]),
        req(K::burnerMode2, "burnerMode2", f::burnerMode[1]),
        req(K::burnerMode3, "burnerMode3", f::burnerMode[2]),
        req(K::burnerMode4, "burnerMode4", f::burnerMode[3]),
        req(K::burnerMode5, "burnerMode5", f::burnerMode[4]),
        req(K::burnerMode6, "burnerMode6", f::burnerMode[5]),
        req(K::grainTempSetpoint, "grainTempSetpoint", f::grainTempSetpoint,
            Echo::equalsBeforeCopy),
        req(K::grainHiSetpoint, "grainHiSetpoint", f::grainHiSetpoint),
        req(K::grainLoSetpoint, "grainLoSetpoint", f::grainLoSetpoint),
        req(K::knobLiveValue, "knobLiveValue", f::knobState, Echo::byDialog),
        req(K::meterRollSpeedHigh, "meterRollSpeedHigh", f::meterRollSpeed[0],
            Echo::changedThenEquals),
        req(K::meterRollSpeedMed, "meterRollSpeedMed", f::meterRollSpeed[1],
            Echo::changedThenEquals),
        req(K::meterRollSpeedLow, "meterRollSpeedLow", f::meterRollSpeed[2],
            Echo::changedThenEquals),
        fromStatus(K::touchSpeedsToKnob, "touchSpeedsToKnob", through(f::knobState, f::knobSpeed),
                   through(f::unloadSpeedSelect, f::meterRollSpeed), Echo::knobHandling),
        fromStatus(K::speedOffsetToKnob, "speedOffsetToKnob", f::knobSpeed[1], f::speedOffset,
                   Echo::knobHandling),
        req(K::unloadBushelsPercent, "unloadBushelsPercent", f::unloadBushelsPercent),
        req(K::mcControl, "mcControl", f::mcControl),
        fromStatus(K::restoreSpeeds, "restoreSpeeds", f::knobSpeed, f::meterRollSpeed,
                   Echo::knobHandling),
        req(K::knobSpeeds, "knobSpeeds", through(f::knobState, f::knobSpeed), Echo::knobHandling),
        req(K::moistureSetpoint, "moistureSetpoint", f::moistureSetpoint),
        req(K::mcPrinterSettingsA, "mcPrinterSettingsA", f::mcPrinterSettings[0]),
        req(K::mcPrinterSettingsB, "mcPrinterSettingsB", f::mcPrinterSettings[1]),
        req(K::maxUnloadRate, "maxUnloadRate", f::maxUnloadRate),
        req(K::minUnloadRate, "minUnloadRate", f::minUnloadRate),
        req(K::mcPrinterSetupA, "mcPrinterSetupA",
            through(f::mcPrinterSetup[0], f::mcPrinterSetup[1]), Echo::printerEnabledBit),
        req(K::mcPrinterSetupB, "mcPrinterSetupB",
            through(f::mcPrinterSetup[2], f::mcPrinterSetup[3]), Echo::oneShot),
        req(K::batchCount, "batchCount", f::batchCount),
        req(K::controlOptions, "controlOptions", f::controlOptions),
        req(K::bracketSettings1, "bracketSettings1", f::bracketSettings[0]),
        req(K::bracketSettings2, "bracketSettings2", f::bracketSettings[1]),
        req(K::bracketSettings3, "bracketSettings3", f::bracketSettings[2]),
        req(K::bracketSettings4, "bracketSettings4", f::bracketSettings[3]),
        req(K::moistureCalA, "moistureCalA", f::moistureCalA),
        req(K::moistureCalB, "moistureCalB", f::moistureCalB),
        req(K::meterRollVoltage1, "meterRollVoltage1", f::meterRollVoltage[0]),
        req(K::meterRollVoltage2, "meterRollVoltage2", f::meterRollVoltage[1]),
        req(K::auxCommandBits, "auxCommandBits", f::auxCommandBits),
        req(K::moistureCalC, "moistureCalC", f::moistureCalC),
        req(K::moistureCalD, "moistureCalD", f::moistureCalD),
        req(K::dryingControl, "dryingControl", f::dryingControl),
        req(K::plenumLoSetpoint2, "plenumLoSetpoint2", f::plenumLoSetpoint.plenum(2),
            Echo::equalsBeforeCopy),
        req(K::plenumLoSetpoint1, "plenumLoSetpoint1", f::plenumLoSetpoint.plenum(1),
            Echo::equalsBeforeCopy),
        req(K::displayOptions, "displayOptions", f::displayOptions, Echo::oneShotOrEquals),
        req(K::coolDownTimer, "coolDownTimer", f::coolDownTimer),
        req(K::maxTime, "maxTime", f::maxTime),
        req(K::maxGrainTemp, "maxGrainTemp", f::maxGrainTemp),
        req(K::dataLoggerSetting, "dataLoggerSetting", f::dataLoggerSetting),
    }};
}();

// A row left out would leave a zeroed row at the end of the table and shift the rows after
// it: each row must be the kind of its place.
constexpr bool everyRowIsItsKind() {
    for (int i = 0; i < kRequestKindCount; ++i)
        if (static_cast<int>(kRequestKinds[i].kind) != i || !kRequestKinds[i].name) return false;
    return true;
}
static_assert(everyRowIsItsKind());

constexpr const SetpointRequest& requestInfo(RequestKind k) {
    return kRequestKinds[static_cast<int>(k)];
}

constexpr bool isOneShot(RequestKind k) {
    Echo e = requestInfo(k).echo;
    return e == Echo::oneShot || e == Echo::oneShotOrEquals;
}

// The kind whose echo the decoder checks generically right after the status bytes at an
// offset are handled, or -1. Kinds cleared in other ways are not listed.
constexpr std::array<int8_t, 300> makeEchoIndex() {
    std::array<int8_t, 300> at{};
    for (auto& a : at)
        a = -1;
    for (int i = 0; i < kRequestKindCount; ++i) {
        switch (kRequestKinds[i].echo) {
            case Echo::statusEqualsRequest:
            case Echo::equalsBeforeCopy:
            case Echo::changedThenEquals:
            case Echo::printerEnabledBit:
            case Echo::oneShotOrEquals:
                at[kRequestKinds[i].offset] = static_cast<int8_t>(i);
                break;
            default:
                break;
        }
    }
    return at;
}
inline constexpr std::array<int8_t, 300> kEchoKindAt = makeEchoIndex();
