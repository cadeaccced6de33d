/*
 * Packs and unpacks the graph and long-term records byte by byte. Both records share the five
 * process values at offsets 0 to 8 through putProcessValues and processValues. Every 16-bit field
 * is written with putWord and read with recordWord, so the high byte comes first in both
 * directions.
 */
#include "logging/log_records.h"

namespace {

// Stores the high byte first: 705 (0x02C1) becomes bytes 0x02, 0xC1.
void putWord(uint8_t* out, size_t offset, uint16_t value) {
    out[offset] = static_cast<uint8_t>(value >> 8);
    out[offset + 1] = static_cast<uint8_t>(value);
}

void putProcessValues(uint8_t* out, const ProcessValues& v) {
    putWord(out, 0, v.dryerGrainTemp);
    putWord(out, 2, v.grainTempIn);
    putWord(out, 4, v.moistureIn);
    putWord(out, 6, v.grainTempOut);
    putWord(out, 8, v.moistureOut);
}

ProcessValues processValues(const uint8_t* b) {
    return {recordWord(b, 0), recordWord(b, 2), recordWord(b, 4), recordWord(b, 6),
            recordWord(b, 8)};
}

}  // namespace

std::array<uint8_t, kGraphSampleBytes> encodeGraphSample(const GraphSample& s) {
    // Value-initialised, so byte 12, which no field writes, stays 0.
    std::array<uint8_t, kGraphSampleBytes> out{};
    putProcessValues(out.data(), s.values);
    putWord(out.data(), 10, s.speed);
    out[13] = s.hour;
    out[14] = s.minute;
    out[15] = s.second;
    out[16] = s.month;
    out[17] = s.day;
    return out;
}

// Offsets must match encodeGraphSample, and b must point at kGraphSampleBytes readable bytes.
GraphSample decodeGraphSample(const uint8_t* b) {
    GraphSample s;
    s.values = processValues(b);
    s.speed = recordWord(b, 10);
    s.hour = b[13];
    s.minute = b[14];
    s.second = b[15];
    s.month = b[16];
    s.day = b[17];
    return s;
}

std::array<uint8_t, kLongTermRecordBytes> encodeLongTermRecord(const LongTermRecord& r) {
    std::array<uint8_t, kLongTermRecordBytes> out{};
    putProcessValues(out.data(), r.values);
    putWord(out.data(), 10, r.meterRollRpm);
    out[12] = r.printerSettings;
    out[13] = r.hour;
    out[14] = r.minute;
    out[15] = r.second;
    return out;
}

// Offsets must match encodeLongTermRecord, and b must point at kLongTermRecordBytes readable
// bytes.
LongTermRecord decodeLongTermRecord(const uint8_t* b) {
    LongTermRecord r;
    r.values = processValues(b);
    r.meterRollRpm = recordWord(b, 10);
    r.printerSettings = b[12];
    r.hour = b[13];
    r.minute = b[14];
    r.second = b[15];
    return r;
}
