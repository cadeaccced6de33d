#pragma once
// The request kinds the display can send to the dryer, in the order the command builder
// packs them. One row per kind; this table is the only place these facts live.

#include <array>
#include <cstdint>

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
    printerEnabledBit,    // bit 6 of status 217 equals bit 6 of request 217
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

constexpr SetpointRequest req(RequestKind kind, const char* name, uint16_t offset, uint8_t count,
                              Echo echo = Echo::statusEqualsRequest) {
    return {kind, name, offset, count, DataSource::request, offset, echo};
}
constexpr SetpointRequest fromStatus(RequestKind kind, const char* name, uint16_t offset,
                                     uint8_t count, uint16_t sourceOffset, Echo echo) {
    return {kind, name, offset, count, DataSource::status, sourceOffset, echo};
}

inline constexpr std::array<SetpointRequest, kRequestKindCount> kRequestKinds = [] {
    using K = RequestKind;
    return std::array<SetpointRequest, kRequestKindCount>{{
        req(K::fanHeaterCountCode, "fanHeaterCountCode", 3, 1),
        req(K::moduleCountCode, "moduleCountCode", 4, 1),
        req(K::fuelTypeCode, "fuelTypeCode", 5, 1),
        req(K::loadSystemCode, "loadSystemCode", 6, 1),
        req(K::dryerLengthCode, "dryerLengthCode", 7, 1),
        req(K::dryingMode, "dryingMode", 8, 1),
        req(K::drySet, "drySet", 11, 2),
        req(K::dryTimerReload, "dryTimerReload", 9, 2, Echo::reloadHold),
        req(K::loHeatSet, "loHeatSet", 254, 2),
        req(K::loHeatTimerReload, "loHeatTimerReload", 252, 2, Echo::reloadHold),
        req(K::coolSet, "coolSet", 16, 2),
        req(K::coolTimerReload, "coolTimerReload", 14, 2, Echo::reloadHold),
        req(K::unloadSet, "unloadSet", 21, 2),
        req(K::unloadTimerReload, "unloadTimerReload", 19, 2, Echo::reloadHold),
        req(K::oogTimer, "oogTimer", 26, 2),
        req(K::loadDelay, "loadDelay", 31, 2),
        req(K::unloadDelay, "unloadDelay", 41, 2),
        req(K::fanDelay, "fanDelay", 46, 2),
        req(K::meterRollOptions, "meterRollOptions", 49, 1),
        req(K::plenumTempManager, "plenumTempManager", 50, 1),
        req(K::clock, "clock", 53, 5, Echo::oneShot),
        req(K::plenumSetpoint6, "plenumSetpoint6", 59, 2, Echo::equalsBeforeCopy),
        req(K::plenumSetpoint5, "plenumSetpoint5", 61, 2, Echo::equalsBeforeCopy),
        req(K::plenumSetpoint4, "plenumSetpoint4", 63, 2, Echo::equalsBeforeCopy),
        req(K::plenumSetpoint3, "plenumSetpoint3", 65, 2, Echo::equalsBeforeCopy),
        req(K::plenumSetpoint2, "plenumSetpoint2", 67, 2, Echo::equalsBeforeCopy),
        req(K::plenumSetpoint1, "plenumSetpoint1", 69, 2, Echo::equalsBeforeCopy),
        req(K::burnerDifferential1, "burnerDifferential1", 95, 1),
        req(K::burnerDifferential2, "burnerDifferential2", 96, 1),
        req(K::burnerDifferential3, "burnerDifferential3", 97, 1),
        req(K::burnerDifferential4, "burnerDifferential4", 98, 1),
        req(K::burnerDifferential5, "burnerDifferential5", 99, 1),
        req(K::burnerDifferential6, "burnerDifferential6", 100, 1),
        req(K::burnerMode1, "burnerMode1", 101, 1),
        req(K::burnerMode2, "burnerMode2", 102, 1),
        req(K::burnerMode3, "burnerMode3", 103, 1),
        req(K::burnerMode4, "burnerMode4", 104, 1),
        req(K::burnerMode5, "burnerMode5", 105, 1),
        req(K::burnerMode6, "burnerMode6", 106, 1),
        req(K::grainTempSetpoint, "grainTempSetpoint", 149, 2, Echo::equalsBeforeCopy),
        req(K::grainHiSetpoint, "grainHiSetpoint", 151, 2),
        req(K::grainLoSetpoint, "grainLoSetpoint", 153, 2),
        req(K::knobLiveValue, "knobLiveValue", 159, 1, Echo::byDialog),
        req(K::meterRollSpeedHigh, "meterRollSpeedHigh", 156, 1, Echo::changedThenEquals),
        req(K::meterRollSpeedMed, "meterRollSpeedMed", 157, 1, Echo::changedThenEquals),
        req(K::meterRollSpeedLow, "meterRollSpeedLow", 158, 1, Echo::changedThenEquals),
        fromStatus(K::touchSpeedsToKnob, "touchSpeedsToKnob", 159, 4, 155, Echo::knobHandling),
        fromStatus(K::speedOffsetToKnob, "speedOffsetToKnob", 161, 1, 230, Echo::knobHandling),
        req(K::unloadBushelsPercent, "unloadBushelsPercent", 163, 1),
        req(K::mcControl, "mcControl", 187, 1),
        fromStatus(K::restoreSpeeds, "restoreSpeeds", 160, 3, 156, Echo::knobHandling),
        req(K::knobSpeeds, "knobSpeeds", 159, 4, Echo::knobHandling),
        req(K::moistureSetpoint, "moistureSetpoint", 199, 2),
        req(K::mcPrinterSettingsA, "mcPrinterSettingsA", 202, 1),
        req(K::mcPrinterSettingsB, "mcPrinterSettingsB", 203, 1),
        req(K::maxUnloadRate, "maxUnloadRate", 206, 2),
        req(K::minUnloadRate, "minUnloadRate", 208, 2),
        req(K::mcPrinterSetupA, "mcPrinterSetupA", 216, 2, Echo::printerEnabledBit),
        req(K::mcPrinterSetupB, "mcPrinterSetupB", 218, 2, Echo::oneShot),
        req(K::batchCount, "batchCount", 221, 2),
        req(K::controlOptions, "controlOptions", 224, 1),
        req(K::bracketSettings1, "bracketSettings1", 226, 1),
        req(K::bracketSettings2, "bracketSettings2", 227, 1),
        req(K::bracketSettings3, "bracketSettings3", 228, 1),
        req(K::bracketSettings4, "bracketSettings4", 229, 1),
        req(K::moistureCalA, "moistureCalA", 232, 2),
        req(K::moistureCalB, "moistureCalB", 234, 2),
        req(K::meterRollVoltage1, "meterRollVoltage1", 236, 1),
        req(K::meterRollVoltage2, "meterRollVoltage2", 237, 1),
        req(K::auxCommandBits, "auxCommandBits", 238, 1),
        req(K::moistureCalC, "moistureCalC", 241, 2),
        req(K::moistureCalD, "moistureCalD", 243, 2),
        req(K::dryingControl, "dryingControl", 257, 1),
        req(K::plenumLoSetpoint2, "plenumLoSetpoint2", 258, 2, Echo::equalsBeforeCopy),
        req(K::plenumLoSetpoint1, "plenumLoSetpoint1", 260, 2, Echo::equalsBeforeCopy),
        req(K::displayOptions, "displayOptions", 266, 1, Echo::oneShotOrEquals),
        req(K::coolDownTimer, "coolDownTimer", 269, 2),
        req(K::maxTime, "maxTime", 274, 2),
        req(K::maxGrainTemp, "maxGrainTemp", 277, 2),
        req(K::dataLoggerSetting, "dataLoggerSetting", 289, 1),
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
