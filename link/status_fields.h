#pragma once
// The named fields of the status bytes: where each value sits, how many bytes it takes,
// its byte order and whether it is signed. The status map, the decoder, the screens and
// the board simulator name status bytes only through this header, and read and write
// multi-byte values with the helpers at the end, so a value's layout is written once.

#include <cstdint>

enum class ByteOrder : uint8_t {
    single,          // one byte
    little,          // low byte at the lower offset
    big,             // high byte at the lower offset
    minutesSeconds,  // two bytes: minutes, then seconds; read as total seconds
    raw,             // bytes with no numeric value of their own (bit sets, spare bytes)
};

struct StatusField {
    uint16_t offset;
    uint8_t width;  // bytes
    ByteOrder order;
    bool isSigned;
};

// Equal fields at consecutive offsets: one per plenum, per fan/heater or per speed.
struct StatusFieldArray {
    StatusField first;  // the element at the lowest offset
    uint8_t count;

    constexpr StatusField operator[](int i) const {
        StatusField f = first;
        f.offset = static_cast<uint16_t>(first.offset + i * first.width);
        return f;
    }
    // Element i counted from the highest offset down.
    constexpr StatusField fromLast(int i) const { return (*this)[count - 1 - i]; }
    // Per-plenum groups are stored plenum 6 first: plenum p (1..count) is the p-th from last.
    constexpr StatusField plenum(int p) const { return fromLast(p - 1); }
};

// A stretch of status bytes: a field, an array, or several neighbouring fields.
struct StatusSpan {
    uint16_t offset;
    uint8_t count;

    constexpr StatusSpan(uint16_t o, uint8_t c) : offset(o), count(c) {}
    constexpr StatusSpan(StatusField f) : offset(f.offset), count(f.width) {}
    constexpr StatusSpan(StatusFieldArray a)
        : offset(a.first.offset), count(static_cast<uint8_t>(a.count * a.first.width)) {}
    constexpr int end() const { return offset + count; }
};

// From the first byte of `a` to the last byte of `b`.
constexpr StatusSpan through(StatusSpan a, StatusSpan b) {
    return {a.offset, static_cast<uint8_t>(b.end() - a.offset)};
}

namespace field {
namespace detail {
constexpr StatusField byte(uint16_t offset) {
    return {offset, 1, ByteOrder::single, false};
}
constexpr StatusField bytes(uint16_t offset, uint8_t width) {
    return {offset, width, ByteOrder::raw, false};
}
constexpr StatusField u16le(uint16_t offset) {
    return {offset, 2, ByteOrder::little, false};
}
constexpr StatusField s16le(uint16_t offset) {
    return {offset, 2, ByteOrder::little, true};
}
constexpr StatusField u16be(uint16_t offset) {
    return {offset, 2, ByteOrder::big, false};
}
constexpr StatusField s16be(uint16_t offset) {
    return {offset, 2, ByteOrder::big, true};
}
constexpr StatusField minSec(uint16_t offset) {
    return {offset, 2, ByteOrder::minutesSeconds, false};
}
}  // namespace detail
using namespace detail;

// --- Dryer description and batch timers ---------------------------------------------------
inline constexpr StatusField fanHeaterCountCode = byte(3);  // 0 one, 1 two, 2 three, 3 four, 4 six
inline constexpr StatusField moduleCountCode = byte(4);
inline constexpr StatusField fuelTypeCode = byte(5);
inline constexpr StatusField loadSystemCode = byte(6);
inline constexpr StatusField dryerLengthCode = byte(7);
inline constexpr StatusField dryingMode = byte(8);  // 0 continuous flow, 1 staged batch
inline constexpr StatusField dryTimer = minSec(9);  // batch timers: time now, then setting
inline constexpr StatusField drySet = minSec(11);
inline constexpr StatusField batchDisplayFlags = byte(13);
inline constexpr StatusField coolTimer = minSec(14);
inline constexpr StatusField coolSet = minSec(16);
inline constexpr StatusField reserved18 = bytes(18, 1);
inline constexpr StatusField unloadTimer = minSec(19);
inline constexpr StatusField unloadSet = minSec(21);
inline constexpr StatusField reserved23 = bytes(23, 1);

// --- Load, unload and delay timers --------------------------------------------------------
inline constexpr StatusField oogCountdown = minSec(24);
inline constexpr StatusField oogTimer = minSec(26);
inline constexpr StatusField oogCountdownFlags = byte(28);
inline constexpr StatusField reserved29 = bytes(29, 2);
inline constexpr StatusField loadDelay = minSec(31);
inline constexpr StatusField unloadCountdown = minSec(39);
inline constexpr StatusField unloadDelay = minSec(41);
inline constexpr StatusField unloadCountdownFlags = byte(43);
inline constexpr StatusField reserved44 = bytes(44, 2);
inline constexpr StatusField fanDelay = minSec(46);
inline constexpr StatusField meterRollOptions = byte(49);
inline constexpr StatusField plenumTempManager = byte(50);
inline constexpr StatusField reserved51 = bytes(51, 1);
inline constexpr StatusField mcLearningMinutes = byte(52);
// Written by the display only: minute, hour, day, month, year mod 100.
inline constexpr StatusFieldArray clock{byte(53), 5};
inline constexpr StatusField loadStateFlags = byte(58);

// --- Plenums and burners (plenum 6 at the lowest offset) ----------------------------------
inline constexpr StatusFieldArray plenumSetpoint{s16le(59), 6};
inline constexpr StatusFieldArray plenumTemp{s16le(71), 6};
inline constexpr StatusFieldArray reserved83{bytes(83, 2), 3};
// Grain temperature i (the value of grainTempSelect) is the i-th from last.
inline constexpr StatusFieldArray dryerGrainTemp{s16le(89), 3};
inline constexpr StatusFieldArray burnerDifferential{byte(95), 6};
inline constexpr StatusFieldArray burnerMode{byte(101), 6};  // per fan/heater
inline constexpr StatusField reserved113 = bytes(113, 5);
inline constexpr StatusField airswitchFlags = byte(118);
inline constexpr StatusFieldArray burnerState{byte(125), 6};
inline constexpr StatusFieldArray ignitionState{byte(131), 6};
inline constexpr StatusField reserved137 = bytes(137, 6);
inline constexpr StatusFieldArray burnerSequence{byte(143), 6};
inline constexpr StatusField grainTempSetpoint = s16le(149);
inline constexpr StatusField grainHiSetpoint = s16le(151);
inline constexpr StatusField grainLoSetpoint = s16le(153);

// --- Meter rolls and bushels ----------------------------------------------------------------
inline constexpr StatusField unloadSpeedSelect = byte(155);  // 0 LOW, 1 MED, 2 HIGH
// HIGH, MED, LOW: speed i of unloadSpeedSelect is the i-th from last.
inline constexpr StatusFieldArray meterRollSpeed{byte(156), 3};
inline constexpr StatusField knobState = byte(159);
inline constexpr StatusFieldArray knobSpeed{byte(160), 3};  // HIGH, MED, LOW
inline constexpr StatusField unloadBushelsPercent = byte(163);
inline constexpr StatusField totalBushels = {164, 4, ByteOrder::little, false};  // 1/3600 bushel
inline constexpr StatusField pictureDetail = byte(168);
inline constexpr StatusField operationFlags = byte(171);
inline constexpr StatusField operationFlags2 = byte(172);
inline constexpr StatusField bushelsPerHour = u16be(173);
inline constexpr StatusField reserved175 = bytes(175, 2);

// --- Switches, warnings and moisture control ------------------------------------------------
inline constexpr StatusFieldArray switchLightOutputs{byte(177), 2};
inline constexpr StatusField controlFlags = byte(179);  // first switch-input byte
inline constexpr StatusFieldArray switchInputs{byte(180), 3};
inline constexpr StatusField dryerConfigFlags = byte(183);  // fifth switch-input byte
inline constexpr StatusField grainTempSelect = byte(184);
inline constexpr StatusField warningId = byte(185);
inline constexpr StatusField warningNode = byte(186);
inline constexpr StatusField mcControl = byte(187);  // bits 0-2 mcType
inline constexpr StatusField shutdownFlags = byte(188);
inline constexpr int kDryerStartedBit = 6;              // of shutdownFlags
inline constexpr StatusField moistureOut = u16be(189);  // tenths of a percent
inline constexpr StatusField moistureIn = u16be(191);
inline constexpr StatusField grainTempOut = s16be(193);  // tenths of a degree F
inline constexpr StatusField grainTempIn = s16be(195);
inline constexpr StatusField meterRollRpm = u16be(197);
inline constexpr StatusField moistureSetpoint = u16be(199);
inline constexpr StatusField mcSpeedStep = byte(201);
inline constexpr StatusFieldArray mcPrinterSettings{byte(202), 2};
inline constexpr StatusField maxUnloadRate = u16be(206);
inline constexpr StatusField minUnloadRate = u16be(208);
// Bit 6 of byte 1: printer enabled; bytes 2-3: one-shot printer switches.
inline constexpr StatusFieldArray mcPrinterSetup{byte(216), 4};
inline constexpr StatusField speedLevelSelect = byte(220);
inline constexpr StatusField batchCount = u16be(221);
inline constexpr StatusField speedDecimal = byte(223);
inline constexpr StatusField controlOptions = byte(224);
inline constexpr StatusField dryerModelCode = byte(225);
inline constexpr StatusFieldArray bracketSettings{byte(226), 4};
inline constexpr StatusField speedOffset = byte(230);
inline constexpr StatusField moistureCalA = s16be(232);
inline constexpr StatusField moistureCalB = s16be(234);
inline constexpr StatusFieldArray meterRollVoltage{byte(236), 2};
inline constexpr StatusField auxCommandBits = byte(238);  // bit 3: zero the total bushels
inline constexpr uint8_t kZeroTotalBushelsBit = 0x08;     // of auxCommandBits
inline constexpr StatusFieldArray lightOutputsState{byte(239), 2};
inline constexpr StatusField moistureCalC = s16be(241);
inline constexpr StatusField moistureCalD = s16be(243);
inline constexpr StatusField speedValue = byte(245);
inline constexpr StatusField reserved246 = bytes(246, 1);
inline constexpr StatusField moistureAvgA = u16be(247);  // tenths of a percent
inline constexpr StatusField moistureAvgB = u16be(249);
inline constexpr StatusField eventFlags = byte(251);

// --- Batch LO-HEAT timer, drying control and safety parameters --------------------------------
inline constexpr StatusField loHeatTimer = minSec(252);
inline constexpr StatusField loHeatSet = minSec(254);
inline constexpr StatusField dryingControl = byte(257);
inline constexpr StatusFieldArray plenumLoSetpoint{u16le(258), 2};  // plenum 2 first
inline constexpr StatusFieldArray reserved262{bytes(262, 2), 2};
inline constexpr StatusField displayOptions = byte(266);  // bit 7 metric, bit 6 screen view
inline constexpr uint8_t kSaveSettingsBit = 0x02;         // of displayOptions
inline constexpr uint8_t kRestoreSettingsBit = 0x01;      // of displayOptions
inline constexpr uint8_t kUserSettingsCommandBits = kSaveSettingsBit | kRestoreSettingsBit;
inline constexpr StatusField coolDown = minSec(267);  // time left
inline constexpr StatusField coolDownTimer = minSec(269);
inline constexpr StatusField runState = byte(271);
inline constexpr StatusField reserved272 = bytes(272, 2);
inline constexpr StatusField maxTime = minSec(274);
inline constexpr StatusField maxGrainTemp = u16le(277);
inline constexpr StatusField reserved279 = bytes(279, 2);
inline constexpr StatusField reserved281 = bytes(281, 4);
inline constexpr StatusField reserved287 = bytes(287, 2);
inline constexpr StatusField dataLoggerSetting = byte(289);

// Bits that order the dryer to do something rather than hold a setting: a copy of the
// status bytes made to be sent back never carries them, or a command the dryer still shows
// would be given again.
struct CommandBits {
    uint16_t offset;
    uint8_t bits;
};
inline constexpr CommandBits kCommandBits[] = {
    {mcPrinterSetup[3].offset, 0x20},  // print the moisture-control summary
    {auxCommandBits.offset, kZeroTotalBushelsBit},
    {displayOptions.offset, kUserSettingsCommandBits},
};

// The command bits of the status byte at `offset` (0 for a byte that has none).
constexpr uint8_t commandBitsAt(int offset) {
    for (const CommandBits& c : kCommandBits)
        if (c.offset == offset) return c.bits;
    return 0;
}

}  // namespace field

// --- Reading and writing ------------------------------------------------------------------
// `Byte` is uint8_t (a received frame, the simulator's bytes) or SharedByte (the dryer
// state's status and request bytes).

// The field's bytes as an unsigned number in its byte order; a minutes/seconds pair as total
// seconds.
template <typename Byte>
constexpr uint32_t readRaw(const Byte* bytes, StatusField f) {
    auto at = [&](int i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[f.offset + i]));
    };
    uint32_t v = 0;
    switch (f.order) {
        case ByteOrder::minutesSeconds:
            return 60 * at(0) + at(1);
        case ByteOrder::big:
            for (int i = 0; i < f.width; ++i)
                v = (v << 8) | at(i);
            return v;
        default:
            for (int i = f.width - 1; i >= 0; --i)
                v = (v << 8) | at(i);
            return v;
    }
}

// The field's value, sign-extended when the field is signed. For fields of up to two bytes
// (readRaw reads the 32-bit counter).
template <typename Byte>
constexpr int32_t readField(const Byte* bytes, StatusField f) {
    const uint32_t v = readRaw(bytes, f);
    if (!f.isSigned) return static_cast<int32_t>(v);
    return f.width == 1 ? static_cast<int8_t>(v) : static_cast<int16_t>(v);
}

// Stores `value` in the field's bytes and byte order. A minutes/seconds pair takes total
// seconds and is held to 0:00 .. 255:59.
template <typename Byte>
constexpr void writeField(Byte* bytes, StatusField f, int64_t value) {
    if (f.order == ByteOrder::minutesSeconds) {
        if (value < 0) value = 0;
        if (value > 255 * 60 + 59) value = 255 * 60 + 59;
        bytes[f.offset] = static_cast<uint8_t>(value / 60);
        bytes[f.offset + 1] = static_cast<uint8_t>(value % 60);
        return;
    }
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < f.width; ++i) {
        const int shift = 8 * (f.order == ByteOrder::big ? f.width - 1 - i : i);
        bytes[f.offset + i] = static_cast<uint8_t>(v >> shift);
    }
}

// Byte i of a field as it stands (the minutes of a minutes/seconds pair are byte 0).
template <typename Byte>
constexpr uint8_t fieldByte(const Byte* bytes, StatusField f, int i = 0) {
    return static_cast<uint8_t>(bytes[f.offset + i]);
}

// Bit n of a one-byte field.
template <typename Byte>
constexpr bool fieldBit(const Byte* bytes, StatusField f, int n) {
    return (static_cast<uint8_t>(bytes[f.offset]) >> n) & 1u;
}
