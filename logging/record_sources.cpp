/*
 * Builds the graph and long-term records from one snapshot of the dryer's status bytes plus the
 * caller's clock reading. Both builders share processValues, which takes the dryer grain
 * temperature from the field the selector picks, or repeats the previous record's value.
 */
#include "logging/record_sources.h"

namespace {

// The status bytes as one decoded frame left them, so that no two-byte value of a record is
// assembled from two frames.
struct StatusSnapshot {
    uint8_t bytes[kStatusBytes];
    // All status bytes are copied at construction, so every field read below comes from the same
    // copy.
    explicit StatusSnapshot(const DryerState& s) { readStatus(s, 0, kStatusBytes, bytes); }
    int32_t operator()(StatusField f) const { return readField(bytes, f); }
};

// The values are stored as the fields' 16-bit patterns; a signed temperature keeps its bits.
uint16_t word(int32_t v) {
    // A temperature of -5 is stored as 65531, its two's-complement bit pattern.
    return static_cast<uint16_t>(v);
}

ProcessValues processValues(const StatusSnapshot& at, uint16_t previousGrainTemp) {
    const auto select = static_cast<uint8_t>(at(field::grainTempSelect));
    ProcessValues v;
    // A selector below the field's count picks the value through fromLast(select); one at or above
    // the count keeps the previous value.
    v.dryerGrainTemp = select < field::dryerGrainTemp.count
                           ? word(at(field::dryerGrainTemp.fromLast(select)))
                           : previousGrainTemp;
    v.grainTempIn = word(at(field::grainTempIn));
    v.moistureIn = word(at(field::moistureIn));
    v.grainTempOut = word(at(field::grainTempOut));
    v.moistureOut = word(at(field::moistureOut));
    return v;
}

}  // namespace

GraphSample graphSampleFromState(const DryerState& s, const LocalTime& now,
                                 uint16_t previousGrainTemp) {
    const StatusSnapshot at(s);
    GraphSample g;
    g.values = processValues(at, previousGrainTemp);
    g.speed = word(at(field::speedValue));
    g.hour = static_cast<uint8_t>(now.hour);
    g.minute = static_cast<uint8_t>(now.minute);
    g.second = static_cast<uint8_t>(now.second);
    g.month = static_cast<uint8_t>(now.month);
    g.day = static_cast<uint8_t>(now.day);
    return g;
}

LongTermRecord longTermRecordFromState(const DryerState& s, const LocalTime& now,
                                       uint16_t previousGrainTemp) {
    const StatusSnapshot at(s);
    LongTermRecord r;
    r.values = processValues(at, previousGrainTemp);
    r.meterRollRpm = word(at(field::meterRollRpm));
    // Only the first printer-settings field is kept.
    r.printerSettings = static_cast<uint8_t>(at(field::mcPrinterSettings[0]));
    r.hour = static_cast<uint8_t>(now.hour);
    r.minute = static_cast<uint8_t>(now.minute);
    r.second = static_cast<uint8_t>(now.second);
    return r;
}
