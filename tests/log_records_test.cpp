/*
 * Checks that graph samples and long-term records built from a status copy carry each logged value
 * high byte first and decode back unchanged. It also checks that the grain temperature selector
 * picks one of three sensors or falls back to the value passed in, and that decoding reads the two
 * speed bytes as one value.
 */
#include "logging/log_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/dryer_state.h"
#include "logging/record_sources.h"
#include "tests/field_values.h"

namespace {

// A status copy in which every value the logs take has its own bytes.
void fillLoggedStatus(DryerState& s, uint8_t grainTempSelect) {
    writeValues(s.status, {
                              {field::dryerGrainTemp[0], 272},  // sensor 2
                              {field::dryerGrainTemp[1], 32},   // sensor 1
                              {field::dryerGrainTemp[2], 110},  // sensor 0
                              {field::grainTempSelect, grainTempSelect},
                              {field::moistureOut, 155},    // 15.5 %
                              {field::moistureIn, 210},     // 21.0 %
                              {field::grainTempOut, 1000},  // 100.0 F
                              {field::grainTempIn, 550},    // 55.0 F
                              {field::meterRollRpm, 0x1234},
                              {field::mcPrinterSettings[0], 0xA5},
                              {field::mcPrinterSettings[1], 0x5A},
                              {field::speedValue, 80},
                              // The spare byte after the speed, set so that a record taking
                              // it along would show.
                              {field::reserved246, 0x77},
                          });
}

constexpr LocalTime kSampleTime{2007, 3, 5, 14, 22, 9, 1};

TEST(LogRecords, BytesFromTheStatusHighByteFirst) {
    DryerState s;
    fillLoggedStatus(s, 0);
    // With selector 0, the sensor-0 value 110 leads as 0x00 0x6E. It is followed by grain temp in
    // 550, moisture in 210, grain temp out 1000, moisture out 155 and speed 80. Next comes a zero
    // byte where 0x77 would show if reserved246 were taken, then 14:22:09 and month 3, day 5: 18
    // bytes in all.
    const GraphSample sample = graphSampleFromState(s, kSampleTime, 999);
    const auto graphBytes = encodeGraphSample(sample);
    EXPECT_EQ(std::vector<uint8_t>(graphBytes.begin(), graphBytes.end()),
              (std::vector<uint8_t>{0x00, 0x6E, 0x02, 0x26, 0x00, 0xD2, 0x03, 0xE8, 0x00, 0x9B,
                                    0x00, 80, 0x00, 14, 22, 9, 3, 5}));
    EXPECT_EQ(decodeGraphSample(graphBytes.data()), sample);

    // The long-term record keeps the same five values but replaces the speed with the meter roll
    // rpm and the first printer byte; the second printer byte, 0x5A, is not taken. It has no date:
    // 16 bytes.
    const LongTermRecord record = longTermRecordFromState(s, kSampleTime, 999);
    const auto longBytes = encodeLongTermRecord(record);
    EXPECT_EQ(std::vector<uint8_t>(longBytes.begin(), longBytes.end()),
              (std::vector<uint8_t>{0x00, 0x6E, 0x02, 0x26, 0x00, 0xD2, 0x03, 0xE8, 0x00, 0x9B,
                                    0x12, 0x34, 0xA5, 14, 22, 9}));
    EXPECT_EQ(decodeLongTermRecord(longBytes.data()), record);
}

TEST(LogRecords, GrainTemperatureSelectorPicksTheSensorOrRepeatsThePrevious) {
    const struct {
        uint8_t select;
        uint16_t want;
    } cases[] = {{0, 110}, {1, 32}, {2, 272}, {3, 999}, {255, 999}};
    for (const auto& c : cases) {
        DryerState s;
        fillLoggedStatus(s, c.select);
        EXPECT_EQ(graphSampleFromState(s, kSampleTime, 999).values.dryerGrainTemp, c.want)
            << +c.select;
        EXPECT_EQ(longTermRecordFromState(s, kSampleTime, 999).values.dryerGrainTemp, c.want);
    }
}

TEST(LogRecords, DecodingReadsTheSpeedAsOneBigEndianValue) {
    auto bytes = encodeGraphSample(GraphSample{});
    bytes[10] = 0x01;
    bytes[11] = 0x02;
    // Filling byte 12 shows that it stays out of the speed value.
    bytes[12] = 0xFF;  // reserved
    EXPECT_EQ(decodeGraphSample(bytes.data()).speed, 0x0102);
}

}  // namespace
