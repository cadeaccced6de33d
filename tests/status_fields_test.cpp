#include "link/status_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "link/dryer_state.h"

namespace {

// Each field read from bytes laid out by hand: byte order, sign, width and the position of
// an element in its array.
TEST(StatusFields, ReadsEachValueInItsOwnOrderAndSign) {
    struct Case {
        const char* name;
        StatusField field;
        std::array<uint8_t, 4> bytes;  // from the field's first byte on
        int64_t expected;
    };
    const Case cases[] = {
        {"plenum 1 temperature, signed LE", field::plenumTemp.plenum(1), {0xFB, 0xFF}, -5},
        {"plenum 6 setpoint, signed LE", field::plenumSetpoint.plenum(6), {0x2C, 0x01}, 300},
        {"moisture, unsigned BE", field::moistureOut, {0xFF, 0xFE}, 0xFFFE},
        {"grain temperature in tenths, signed BE", field::grainTempOut, {0xFF, 0x9C}, -100},
        {"minutes and seconds", field::oogCountdown, {3, 7}, 187},
        {"LO-TEMP plenum 1 setpoint, unsigned LE",
         field::plenumLoSetpoint.plenum(1),
         {0xFF, 0xFF},
         0xFFFF},
        {"grain temperature selected by 0", field::dryerGrainTemp.fromLast(0), {0x78, 0x00}, 120},
        {"one byte", field::mcControl, {0x83}, 0x83},
    };
    for (const Case& c : cases) {
        uint8_t bytes[300] = {};
        for (int i = 0; i < c.field.width; ++i)
            bytes[c.field.offset + i] = c.bytes[i];
        EXPECT_EQ(readField(bytes, c.field), c.expected) << c.name;
    }

    uint8_t counter[300] = {};
    counter[164] = 0x01, counter[165] = 0x02, counter[166] = 0x03, counter[167] = 0xF4;
    EXPECT_EQ(readRaw(counter, field::totalBushels), 0xF4030201u) << "32-bit LE counter";
}

// Per-plenum groups run plenum 6 first; the grain temperature selector counts from the top.
TEST(StatusFields, ArraysPlaceTheirElementsWhereTheFrameHasThem) {
    EXPECT_EQ(field::plenumSetpoint.plenum(1).offset, 69);
    EXPECT_EQ(field::plenumSetpoint.plenum(6).offset, 59);
    EXPECT_EQ(field::burnerState.plenum(1).offset, 130);
    EXPECT_EQ(field::plenumLoSetpoint.plenum(2).offset, 258);
    EXPECT_EQ(field::dryerGrainTemp.fromLast(2).offset, 89);
    EXPECT_EQ(field::knobSpeed.fromLast(2).offset, 160);  // HIGH
    const StatusSpan knob = through(field::knobState, field::knobSpeed);
    EXPECT_EQ(knob.offset, 159);
    EXPECT_EQ(knob.count, 4);
}

// Writing puts back what reading takes out, into the shared status bytes as well; a time
// beyond what two bytes hold is held at the ends.
TEST(StatusFields, WriteThenReadGivesTheValueBack) {
    DryerState s;
    const struct {
        StatusField field;
        int64_t value;
    } cases[] = {{field::grainTempIn, -321},
                 {field::plenumTemp.plenum(3), -40},
                 {field::moistureSetpoint, 65000},
                 {field::coolDownTimer, 600}};
    for (const auto& c : cases) {
        writeField(s.status, c.field, c.value);
        EXPECT_EQ(readField(s.status, c.field), c.value) << c.field.offset;
    }
    writeField(s.status, field::totalBushels, 0xFEDCBA98u);
    EXPECT_EQ(readRaw(s.status, field::totalBushels), 0xFEDCBA98u);
    EXPECT_EQ(s.status[164], 0x98);

    writeField(s.status, field::maxTime, -5);
    EXPECT_EQ(readField(s.status, field::maxTime), 0);
    writeField(s.status, field::maxTime, 99999);
    EXPECT_EQ(s.status[field::maxTime.offset], 255);
    EXPECT_EQ(s.status[field::maxTime.offset + 1], 59);
}

}  // namespace
