// What the board does with the items of command frames: what it stores and reports, and
// what it carries out instead.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "link/frame_check.h"
#include "sim/board.h"
#include "sim/bytes.h"

namespace {

using namespace sim;

struct ItemCase {
    const char* name;
    std::vector<std::pair<int, uint8_t>> preset;  // status bytes before the item
    int offset;
    std::vector<uint8_t> data;
    std::vector<std::pair<int, uint8_t>> reported;  // status bytes after it
    unsigned effects;
};

class BoardItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(BoardItem, StoresReportsOrCarriesOut) {
    const ItemCase& c = GetParam();
    Board board;
    for (auto [k, v] : c.preset)
        board.status[k] = v;
    EXPECT_EQ(applyItem(board, c.offset, c.data.data(), static_cast<int>(c.data.size())),
              c.effects);
    for (auto [k, v] : c.reported)
        EXPECT_EQ(board.status[k], v) << "status byte " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Items, BoardItem,
    ::testing::Values(
        ItemCase{"OneByteSetting", {}, 3, {2}, {{3, 2}}, kStored},
        ItemCase{"SetpointLowByteFirst", {}, 69, {0xD2, 0x00}, {{69, 0xD2}, {70, 0x00}}, kStored},
        ItemCase{"RunningDryTimer", {{9, 3}, {10, 7}}, 9, {45, 0}, {{9, 45}, {10, 0}}, kStored},
        ItemCase{"RunningCoolTimer", {}, 14, {20, 30}, {{14, 20}, {15, 30}}, kStored},
        ItemCase{"RunningUnloadTimer", {}, 19, {15, 0}, {{19, 15}, {20, 0}}, kStored},
        ItemCase{"RunningLoHeatTimer", {}, 252, {10, 30}, {{252, 10}, {253, 30}}, kStored},
        ItemCase{"OffsetAbove255", {}, 257, {0x12}, {{257, 0x12}}, kStored},
        ItemCase{"EndsAtLastByte", {}, 298, {1, 2}, {{298, 1}, {299, 2}}, kStored},
        ItemCase{"ClockIsNotReported",
                 {},
                 53,
                 {30, 14, 5, 10, 26},
                 {{53, 0}, {54, 0}, {55, 0}, {56, 0}, {57, 0}},
                 kClockSet},
        ItemCase{"ClockWithItsNeighbours",
                 {},
                 52,
                 {9, 30, 14, 5, 10, 26, 0x80},
                 {{52, 9}, {53, 0}, {57, 0}, {58, 0x80}},
                 kStored | kClockSet},
        ItemCase{"DisplayCommandBitsNotReported",
                 {},
                 266,
                 {0xC3},
                 {{266, 0xC0}},
                 kStored | kDisplayCommand},
        ItemCase{"DisplayOptionsWithoutCommand", {}, 266, {0x80}, {{266, 0x80}}, kStored},
        ItemCase{"PrinterCommandNotReported",
                 {{218, 0x11}, {219, 0x22}},
                 218,
                 {0x01, 0x02},
                 {{218, 0x11}, {219, 0x22}},
                 kPrinterCommand},
        ItemCase{"ZeroBushels",
                 {{164, 0x10}, {165, 0x27}, {166, 0x01}, {167, 0x02}},
                 238,
                 {0x08},
                 {{164, 0}, {165, 0}, {166, 0}, {167, 0}, {238, 0x08}},
                 kStored | kBushelsZeroed},
        ItemCase{"AuxBitsWithoutZeroing",
                 {{164, 0x10}},
                 238,
                 {0x00},
                 {{164, 0x10}, {238, 0x00}},
                 kStored},
        ItemCase{"KnobHandoverKeepsKnobInUse",
                 {{159, 0x81}},
                 159,
                 {0x02, 70, 55, 30},
                 {{159, 0x82}, {160, 70}, {161, 55}, {162, 30}},
                 kStored},
        ItemCase{
            "KnobHandoverWithKnobFree", {}, 159, {0x81, 70}, {{159, 0x01}, {160, 70}}, kStored},
        ItemCase{
            "MeterRollSpeeds", {}, 156, {80, 60, 40}, {{156, 80}, {157, 60}, {158, 40}}, kStored},
        ItemCase{
            "PastLastByteRejectsAll", {{298, 5}}, 298, {1, 2, 3}, {{298, 5}, {299, 0}}, kRejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, TakesTheDisplaysClock) {
    Board board;
    const uint8_t clock[] = {30, 14, 5, 10, 26};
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
    for (int k = 0; k < kStatusBytes; ++k)
        board.status[k] = static_cast<uint8_t>(k * 7);
    uint8_t frame[kStatusFrameBytes];
    buildStatusFrame(board, frame);
    EXPECT_TRUE(frameCheckOk(frame, kStatusBytes));
    EXPECT_EQ(frame[299], board.status[299]);
}

TEST(Board, KnobTakesTheStoredSpeedsAndTurnsTheSelectedOne) {
    Board board;
    board.status[156] = 80;
    board.status[157] = 60;
    board.status[158] = 40;
    EXPECT_FALSE(knobTurn(board, 5)) << "turning a knob nobody holds";

    knobOn(board, 1);  // MED
    EXPECT_EQ(board.status[159], 0x81);
    ASSERT_TRUE(knobTurn(board, 7));
    EXPECT_EQ(board.status[160], 80);
    EXPECT_EQ(board.status[161], 67);
    EXPECT_EQ(board.status[162], 40);
    ASSERT_TRUE(knobTurn(board, 50));
    EXPECT_EQ(board.status[161], 100) << "speeds stay within 0-100";

    knobOff(board);
    EXPECT_EQ(board.status[159], 0x01);
    EXPECT_EQ(board.status[161], 100) << "releasing the knob keeps its speeds";
}

}  // namespace
