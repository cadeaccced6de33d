#include "logging/record_sources.h"

#include <iterator>

namespace {

// Status bytes read here (all copied by the status decoder).
constexpr int kGrainTempSelect = 184;
constexpr int kDryerGrainTemps[] = {93, 91, 89};  // little-endian, by selector 0..2
constexpr int kMoistureOut = 189;                 // big-endian tenths of a percent
constexpr int kMoistureIn = 191;
constexpr int kGrainTempOut = 193;  // big-endian tenths of a degree F
constexpr int kGrainTempIn = 195;
constexpr int kMeterRollRpm = 197;  // big-endian
constexpr int kPrinterSettings = 202;
constexpr int kSpeedValue = 245;  // percent

ProcessValues processValues(const DryerState& s, uint16_t previousGrainTemp) {
    const uint8_t select = s.status[kGrainTempSelect];
    ProcessValues v;
    v.dryerGrainTemp = select < std::size(kDryerGrainTemps)
                           ? le16(s.status, kDryerGrainTemps[select])
                           : previousGrainTemp;
    v.grainTempIn = be16(s.status, kGrainTempIn);
    v.moistureIn = be16(s.status, kMoistureIn);
    v.grainTempOut = be16(s.status, kGrainTempOut);
    v.moistureOut = be16(s.status, kMoistureOut);
    return v;
}

}  // namespace

GraphSample graphSampleFromState(const DryerState& s, const LocalTime& now,
                                 uint16_t previousGrainTemp) {
    GraphSample g;
    g.values = processValues(s, previousGrainTemp);
    g.speed = s.status[kSpeedValue];
    g.hour = static_cast<uint8_t>(now.hour);
    g.minute = static_cast<uint8_t>(now.minute);
    g.second = static_cast<uint8_t>(now.second);
    g.month = static_cast<uint8_t>(now.month);
    g.day = static_cast<uint8_t>(now.day);
    return g;
}

LongTermRecord longTermRecordFromState(const DryerState& s, const LocalTime& now,
                                       uint16_t previousGrainTemp) {
    LongTermRecord r;
    r.values = processValues(s, previousGrainTemp);
    r.meterRollRpm = be16(s.status, kMeterRollRpm);
    r.printerSettings = s.status[kPrinterSettings];
    r.hour = static_cast<uint8_t>(now.hour);
    r.minute = static_cast<uint8_t>(now.minute);
    r.second = static_cast<uint8_t>(now.second);
    return r;
}
