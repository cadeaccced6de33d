// What the board does with the items of command frames: what it stores and reports, and
// what it carries out instead.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "link/frame_check.h"
#include "sim/board.h"
#include "sim/bytes.h"
#include "tests/field_values.h"

namespace {

using namespace sim;

// One command-frame item: `data` is written at status offset `offset`, and `effects` is the bit
// set that applyItem must return (kStored, kClockSet, kDisplayCommand, kPrinterCommand,
// kBushelsZeroed or kRejected).
struct ItemCase {
    const char* name;
    FieldValues preset;  // status values before the item
    int offset;
    std::vector<uint8_t> data;
    FieldValues reported;  // status values after it
    unsigned effects;
};

class BoardItem : public ::testing::TestWithParam<ItemCase> {};

// The preset goes in before the item, so a case can show which values an item keeps, replaces or
// clears. Only the fields listed in `reported` are checked afterwards.
TEST_P(BoardItem, StoresReportsOrCarriesOut) {
    const ItemCase& c = GetParam();
    Board board;
    writeValues(board.status.data(), c.preset);
    EXPECT_EQ(applyItem(board, c.offset, c.data.data(), static_cast<int>(c.data.size())),
              c.effects);
    for (const FieldValue& v : c.reported)
        EXPECT_EQ(readField(board.status.data(), v.field), v.value)
            << "status byte " << v.field.offset;
}

// Timer items are minutes then seconds, so {45, 0} becomes 2700 seconds and replaces a running
// 3:07. Word setpoints come low byte first, so {0xD2, 0x00} becomes 210. Clock bytes are taken but
// read back as 0. Display options drop their two low bits, so 0xC3 becomes 0xC0. A printer item
// stores nothing. Aux bit 3 zeroes totalBushels. Knob bit 7 is kept from the status and not taken
// from the item. An item that would run past the last byte writes nothing and returns kRejected
// alone.
INSTANTIATE_TEST_SUITE_P(
    Items, BoardItem,
    ::testing::Values(
        ItemCase{"OneByteSetting",
                 {},
                 field::fanHeaterCountCode.offset,
                 {2},
                 {{field::fanHeaterCountCode, 2}},
                 kStored},
        ItemCase{"SetpointLowByteFirst",
                 {},
                 field::plenumSetpoint.plenum(1).offset,
                 {0xD2, 0x00},
                 {{field::plenumSetpoint.plenum(1), 210}},
                 kStored},
        ItemCase{"RunningDryTimer",
                 {{field::dryTimer, 3 * 60 + 7}},
                 field::dryTimer.offset,
                 {45, 0},
                 {{field::dryTimer, 45 * 60}},
                 kStored},
        ItemCase{"RunningCoolTimer",
                 {},
                 field::coolTimer.offset,
                 {20, 30},
                 {{field::coolTimer, 20 * 60 + 30}},
                 kStored},
        ItemCase{"RunningUnloadTimer",
                 {},
                 field::unloadTimer.offset,
                 {15, 0},
                 {{field::unloadTimer, 15 * 60}},
                 kStored},
        ItemCase{"RunningLoHeatTimer",
                 {},
                 field::loHeatTimer.offset,
                 {10, 30},
                 {{field::loHeatTimer, 10 * 60 + 30}},
                 kStored},
        ItemCase{"OffsetAbove255",
                 {},
                 field::dryingControl.offset,
                 {0x12},
                 {{field::dryingControl, 0x12}},
                 kStored},
        // The last two status bytes are spare: an item may still reach the end of the frame.
        ItemCase{"EndsAtLastByte",
                 {},
                 kStatusBytes - 2,
                 {1, 2},
                 {{byteAt(kStatusBytes - 2), 1}, {byteAt(kStatusBytes - 1), 2}},
                 kStored},
        ItemCase{"ClockIsNotReported",
                 {},
                 field::clock[0].offset,
                 {30, 14, 5, 10, 26},
                 {{field::clock[0], 0},
                  {field::clock[1], 0},
                  {field::clock[2], 0},
                  {field::clock[3], 0},
                  {field::clock[4], 0}},
                 kClockSet},
        ItemCase{"ClockWithItsNeighbours",
                 {},
                 field::mcLearningMinutes.offset,
                 {9, 30, 14, 5, 10, 26, 0x80},
                 {{field::mcLearningMinutes, 9},
                  {field::clock[0], 0},
                  {field::clock[4], 0},
                  {field::loadStateFlags, 0x80}},
                 kStored | kClockSet},
        ItemCase{"DisplayCommandBitsNotReported",
                 {},
                 field::displayOptions.offset,
                 {0xC3},
                 {{field::displayOptions, 0xC0}},
                 kStored | kDisplayCommand},
        ItemCase{"DisplayOptionsWithoutCommand",
                 {},
                 field::displayOptions.offset,
                 {0x80},
                 {{field::displayOptions, 0x80}},
                 kStored},
        ItemCase{"PrinterCommandNotReported",
                 {{field::mcPrinterSetup[2], 0x11}, {field::mcPrinterSetup[3], 0x22}},
                 field::mcPrinterSetup[2].offset,
                 {0x01, 0x02},
                 {{field::mcPrinterSetup[2], 0x11}, {field::mcPrinterSetup[3], 0x22}},
                 kPrinterCommand},
        ItemCase{"ZeroBushels",
                 {{field::totalBushels, 33629968}},
                 field::auxCommandBits.offset,
                 {0x08},
                 {{field::totalBushels, 0}, {field::auxCommandBits, 0x08}},
                 kStored | kBushelsZeroed},
        ItemCase{"AuxBitsWithoutZeroing",
                 {{field::totalBushels, 16}},
                 field::auxCommandBits.offset,
                 {0x00},
                 {{field::totalBushels, 16}, {field::auxCommandBits, 0x00}},
                 kStored},
        ItemCase{"KnobHandoverKeepsKnobInUse",
                 {{field::knobState, 0x81}},
                 field::knobState.offset,
                 {0x02, 70, 55, 30},
                 {{field::knobState, 0x82},
                  {field::knobSpeed[0], 70},
                  {field::knobSpeed[1], 55},
                  {field::knobSpeed[2], 30}},
                 kStored},
        ItemCase{"KnobHandoverWithKnobFree",
                 {},
                 field::knobState.offset,
                 {0x81, 70},
                 {{field::knobState, 0x01}, {field::knobSpeed[0], 70}},
                 kStored},
        ItemCase{"MeterRollSpeeds",
                 {},
                 field::meterRollSpeed[0].offset,
                 {80, 60, 40},
                 {{field::meterRollSpeed[0], 80},
                  {field::meterRollSpeed[1], 60},
                  {field::meterRollSpeed[2], 40}},
                 kStored},
        ItemCase{"PastLastByteRejectsAll",
                 {{byteAt(kStatusBytes - 2), 5}},
                 kStatusBytes - 2,
                 {1, 2, 3},
                 {{byteAt(kStatusBytes - 2), 5}, {byteAt(kStatusBytes - 1), 0}},
                 kRejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, TakesTheDisplaysClock) {
    Board board;
    const uint8_t clock[] = {30, 14, 5, 10, 26};
    // The five bytes are minute, hour, day, month and year, in the order the checks below read
    // them back from board.clock.
    applyItem(board, 53, clock, 5);
    EXPECT_TRUE(board.clock.set);
    EXPECT_EQ(board.clock.minute, 30);
    EXPECT_EQ(board.clock.hour, 14);
    EXPECT_EQ(board.clock.day, 5);
    EXPECT_EQ(board.clock.month, 10);
    EXPECT_EQ(board.clock.year, 26);
}

TEST(Board, StatusFrameCarriesTheBytesAndTheirCheck) {
    Board board;
    // The cast wraps k × 7 modulo 256, which gives varied byte values across all the status bytes.
    for (int k = 0; k < kStatusBytes; ++k)
        board.status[k] = static_cast<uint8_t>(k * 7);
    uint8_t frame[kStatusFrameBytes];
    // The check covers the first kStatusBytes bytes of the frame. Byte 299 sits at the same offset
    // in the frame as in the status, so the status bytes start the frame.
    buildStatusFrame(board, frame);
    EXPECT_TRUE(frameCheckOk(frame, kStatusBytes));
    EXPECT_EQ(frame[299], board.status[299]);
}

TEST(Board, KnobTakesTheStoredSpeedsAndTurnsTheSelectedOne) {
    Board board;
    board.status[field::meterRollSpeed[0].offset] = 80;
    board.status[field::meterRollSpeed[1].offset] = 60;
    board.status[field::meterRollSpeed[2].offset] = 40;
    // Knob state 0 has bit 7 clear, so there is no knob in use and nothing is turned.
    EXPECT_FALSE(knobTurn(board, 5)) << "turning a knob nobody holds";

    // The state becomes 0x80 for "in use" plus the selected index 1. The commands test gets 0x82
    // for index 2.
    knobOn(board, 1);  // MED
    EXPECT_EQ(board.status[field::knobState.offset], 0x81);
    // Taking the knob copies the three meter-roll speeds into the knob speeds. The turn then adds
    // 7 to the selected one only: 60 + 7 = 67.
    ASSERT_TRUE(knobTurn(board, 7));
    EXPECT_EQ(board.status[field::knobSpeed[0].offset], 80);
    EXPECT_EQ(board.status[field::knobSpeed[1].offset], 67);
    EXPECT_EQ(board.status[field::knobSpeed[2].offset], 40);
    // 67 + 50 = 117 is clamped to 100.
    ASSERT_TRUE(knobTurn(board, 50));
    EXPECT_EQ(board.status[field::knobSpeed[1].offset], 100) << "speeds stay within 0-100";

    knobOff(board);
    // Releasing the knob clears bit 7 and keeps the selected index 1.
    EXPECT_EQ(board.status[field::knobState.offset], 0x01);
    EXPECT_EQ(board.status[field::knobSpeed[1].offset], 100)
        << "releasing the knob keeps its speeds";
}

}  // namespace
