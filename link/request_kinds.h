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
    const char* name;
    uint16_t offset;  // status offset the item writes
    uint8_t count;    // data bytes
    DataSource source;
    uint16_t sourceOffset;  // first byte of the data source
    Echo echo;
};

constexpr SetpointRequest req(const char* name, uint16_t offset, uint8_t count,
                              Echo echo = Echo::statusEqualsRequest) {
    return {name, offset, count, DataSource::request, offset, echo};
}
constexpr SetpointRequest fromStatus(const char* name, uint16_t offset, uint8_t count,
                                     uint16_t sourceOffset, Echo echo) {
    return {name, offset, count, DataSource::status, sourceOffset, echo};
}

inline constexpr std::array<SetpointRequest, kRequestKindCount> kRequestKinds{{
    req("fanHeaterCountCode", 3, 1),
    req("moduleCountCode", 4, 1),
    req("fuelTypeCode", 5, 1),
    req("loadSystemCode", 6, 1),
    req("dryerLengthCode", 7, 1),
    req("dryingMode", 8, 1),
    req("drySet", 11, 2),
    req("dryTimerReload", 9, 2, Echo::reloadHold),
    req("loHeatSet", 254, 2),
    req("loHeatTimerReload", 252, 2, Echo::reloadHold),
    req("coolSet", 16, 2),
    req("coolTimerReload", 14, 2, Echo::reloadHold),
    req("unloadSet", 21, 2),
    req("unloadTimerReload", 19, 2, Echo::reloadHold),
    req("oogTimer", 26, 2),
    req("loadDelay", 31, 2),
    req("unloadDelay", 41, 2),
    req("fanDelay", 46, 2),
    req("meterRollOptions", 49, 1),
    req("plenumTempManager", 50, 1),
    req("clock", 53, 5, Echo::oneShot),
    req("plenumSetpoint6", 59, 2, Echo::equalsBeforeCopy),
    req("plenumSetpoint5", 61, 2, Echo::equalsBeforeCopy),
    req("plenumSetpoint4", 63, 2, Echo::equalsBeforeCopy),
    req("plenumSetpoint3", 65, 2, Echo::equalsBeforeCopy),
    req("plenumSetpoint2", 67, 2, Echo::equalsBeforeCopy),
    req("plenumSetpoint1", 69, 2, Echo::equalsBeforeCopy),
    req("burnerDifferential1", 95, 1),
    req("burnerDifferential2", 96, 1),
    req("burnerDifferential3", 97, 1),
    req("burnerDifferential4", 98, 1),
    req("burnerDifferential5", 99, 1),
    req("burnerDifferential6", 100, 1),
    req("burnerMode1", 101, 1),
    req("burnerMode2", 102, 1),
    req("burnerMode3", 103, 1),
    req("burnerMode4", 104, 1),
    req("burnerMode5", 105, 1),
    req("burnerMode6", 106, 1),
    req("grainTempSetpoint", 149, 2, Echo::equalsBeforeCopy),
    req("grainHiSetpoint", 151, 2),
    req("grainLoSetpoint", 153, 2),
    req("knobLiveValue", 159, 1, Echo::byDialog),
    req("meterRollSpeedHigh", 156, 1, Echo::changedThenEquals),
    req("meterRollSpeedMed", 157, 1, Echo::changedThenEquals),
    req("meterRollSpeedLow", 158, 1, Echo::changedThenEquals),
    fromStatus("touchSpeedsToKnob", 159, 4, 155, Echo::knobHandling),
    fromStatus("speedOffsetToKnob", 161, 1, 230, Echo::knobHandling),
    req("unloadBushelsPercent", 163, 1),
    req("mcControl", 187, 1),
    fromStatus("restoreSpeeds", 160, 3, 156, Echo::knobHandling),
    req("knobSpeeds", 159, 4, Echo::knobHandling),
    req("moistureSetpoint", 199, 2),
    req("mcPrinterSettingsA", 202, 1),
    req("mcPrinterSettingsB", 203, 1),
    req("maxUnloadRate", 206, 2),
    req("minUnloadRate", 208, 2),
    req("mcPrinterSetupA", 216, 2, Echo::printerEnabledBit),
    req("mcPrinterSetupB", 218, 2, Echo::oneShot),
    req("batchCount", 221, 2),
    req("controlOptions", 224, 1),
    req("bracketSettings1", 226, 1),
    req("bracketSettings2", 227, 1),
    req("bracketSettings3", 228, 1),
    req("bracketSettings4", 229, 1),
    req("moistureCalA", 232, 2),
    req("moistureCalB", 234, 2),
    req("meterRollVoltage1", 236, 1),
    req("meterRollVoltage2", 237, 1),
    req("auxCommandBits", 238, 1),
    req("moistureCalC", 241, 2),
    req("moistureCalD", 243, 2),
    req("dryingControl", 257, 1),
    req("plenumLoSetpoint2", 258, 2, Echo::equalsBeforeCopy),
    req("plenumLoSetpoint1", 260, 2, Echo::equalsBeforeCopy),
    req("displayOptions", 266, 1, Echo::oneShotOrEquals),
    req("coolDownTimer", 269, 2),
    req("maxTime", 274, 2),
    req("maxGrainTemp", 277, 2),
    req("dataLoggerSetting", 289, 1),
}};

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
