/*
 * Tests the frame check: a pinned result for the nine digit characters and for empty input, the
 * two check bytes appended low byte first after the covered bytes of sample frames, and that any
 * single flipped bit or swapped check bytes is detected.
 */
#include "link/frame_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const char* text) {
    return std::vector<uint8_t>(text, text + std::strlen(text));
}

TEST(FrameCheck, KnownCheckValues) {
    const auto digits = bytesOf("123456789");
    EXPECT_EQ(crc16Modbus(digits.data(), digits.size()), 0x4B37);
    // With no bytes covered the result is 0xFFFF.
    EXPECT_EQ(crc16Modbus(nullptr, 0), 0xFFFF);
}

TEST(FrameCheck, WorkedFramesEndInTheirCheckBytesLowFirst) {
    struct Case {
        std::vector<uint8_t> covered;
        uint8_t lo, hi;
    };
    const Case cases[] = {
        {{0x07, 0x00, 0x00, 0x00, 0x00}, 0x91, 0xC0},  // idle
        {{0x06, 0x00}, 0x02, 0x10},                    // reconnect
        {{0x08, 0x01, 0x00, 0x03, 0x01, 0x02}, 0x4C, 0xC2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> frame = c.covered;
        // Room for the two check bytes, which appendFrameCheck writes just past the covered
        // length.
        frame.resize(frame.size() + 2);
        appendFrameCheck(frame.data(), c.covered.size());
        EXPECT_EQ(frame[c.covered.size()], c.lo);
        EXPECT_EQ(frame[c.covered.size() + 1], c.hi);
        EXPECT_TRUE(frameCheckOk(frame.data(), c.covered.size()));
    }
}

TEST(FrameCheck, AnySingleBitChangeOrSwappedCheckBytesFail) {
    uint8_t frame[302];
    for (int i = 0; i < 300; ++i)
        frame[i] = static_cast<uint8_t>(i * 37 + 11);
    appendFrameCheck(frame, 300);
    ASSERT_TRUE(frameCheckOk(frame, 300));

    // Every bit of the 302 bytes, including both check bytes, is flipped alone and then restored
    // before the next one.
    for (int bit = 0; bit < 302 * 8; ++bit) {
        frame[bit / 8] ^= static_cast<uint8_t>(1 << (bit % 8));
        EXPECT_FALSE(frameCheckOk(frame, 300)) << "bit " << bit;
        frame[bit / 8] ^= static_cast<uint8_t>(1 << (bit % 8));
    }

    std::swap(frame[300], frame[301]);
    // Swapping two equal bytes would leave the frame unchanged, so they must differ for the swap
    // to be a real test.
    ASSERT_NE(frame[300], frame[301]);
    EXPECT_FALSE(frameCheckOk(frame, 300));
}

}  // namespace
