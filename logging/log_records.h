#pragma once
// The fixed-size binary records of the data logs. 16-bit values are stored high byte first.
//
// GraphSample (18 bytes) is the record of the graph data log and of the short-term log:
//   0 dryer grain temperature (whole degrees F)   2 incoming grain temperature (tenths F)
//   4 incoming moisture (tenths %)                6 outgoing grain temperature (tenths F)
//   8 outgoing moisture (tenths %)               10 meter-roll speed (percent; byte 10 is 0)
//  12 reserved (0)  13 hour  14 minute  15 second  16 month  17 day, local time
//
// LongTermRecord (16 bytes) is the record of the long-term log; it carries no date:
//   0 dryer grain temperature  2 incoming grain temperature  4 incoming moisture
//   6 outgoing grain temperature  8 outgoing moisture  10 meter-roll rpm
//  12 moisture-control printer settings  13 hour  14 minute  15 second

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kGraphSampleBytes = 18;
constexpr size_t kLongTermRecordBytes = 16;

// The five process values that both records begin with, in this order.
struct ProcessValues {
    uint16_t dryerGrainTemp = 0;
    uint16_t grainTempIn = 0;
    uint16_t moistureIn = 0;
    uint16_t grainTempOut = 0;
    uint16_t moistureOut = 0;
    friend bool operator==(const ProcessValues&, const ProcessValues&) = default;
};

struct GraphSample {
    ProcessValues values;
    uint16_t speed = 0;
    uint8_t hour = 0, minute = 0, second = 0, month = 0, day = 0;
    friend bool operator==(const GraphSample&, const GraphSample&) = default;
};

struct LongTermRecord {
    ProcessValues values;
    uint16_t meterRollRpm = 0;
    uint8_t printerSettings = 0;
    uint8_t hour = 0, minute = 0, second = 0;
    friend bool operator==(const LongTermRecord&, const LongTermRecord&) = default;
};

std::array<uint8_t, kGraphSampleBytes> encodeGraphSample(const GraphSample& s);
// Reads bytes 10-11 as one value, so a speed written by another program with a high byte
// is kept whole; byte 12 is ignored.
GraphSample decodeGraphSample(const uint8_t* bytes);

std::array<uint8_t, kLongTermRecordBytes> encodeLongTermRecord(const LongTermRecord& r);
LongTermRecord decodeLongTermRecord(const uint8_t* bytes);

// Big-endian 16-bit field of a record.
inline uint16_t recordWord(const uint8_t* bytes, size_t offset) {
    return static_cast<uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}
