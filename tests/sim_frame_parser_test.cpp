// Cutting the display's byte stream into frames: pieces, garbage, bad checks, and the
// three kinds of frames.

#include <gtest/gtest.h>

#include <vector>

#include "link/frame_check.h"
#include "sim/frame_parser.h"
#include "tests/sim_test_frames.h"

namespace {

using namespace sim;
using namespace sim_test;

// Two items: fan/heater count code 2 at 3, and the clock at 53.
const Bytes kCommand = {0x10, 0x02, 0x00, 0x03, 0x01, 0x02, 0x00, 0x35,
                        0x05, 0x1E, 0x0E, 0x05, 0x0A, 0x1A, 0xA2, 0xA4};

// Calls next() until it yields nothing and returns the frames in arrival order; bytes of an
// unfinished frame stay buffered in the parser for the next feed.
std::vector<Frame> parseAll(FrameParser& parser) {
    std::vector<Frame> frames;
    while (auto f = parser.next())
        frames.push_back(*f);
    return frames;
}

void expectTheCommand(const Frame& f) {
    ASSERT_EQ(f.kind, FrameKind::command);
    ASSERT_EQ(f.items.size(), 2u);
    EXPECT_EQ(f.items[0].offset, 3);
    EXPECT_EQ(f.items[0].data, Bytes{0x02});
    EXPECT_EQ(f.items[1].offset, 53);
    EXPECT_EQ(f.items[1].data, (Bytes{0x1E, 0x0E, 0x05, 0x0A, 0x1A}));
}

// Each cut from 1 to 15 splits the 16-byte frame in two. The first piece alone must yield nothing,
// so no partial frame escapes. The second piece completes exactly one frame, which shows the
// parser keeps its partial bytes between feeds.
TEST(FrameParser, CommandFrameSplitAnywhereGivesOneFrame) {
    for (size_t cut = 1; cut < kCommand.size(); ++cut) {
        FrameParser parser;
        parser.feed(kCommand.data(), cut);
        EXPECT_TRUE(parseAll(parser).empty()) << "cut at " << cut;
        parser.feed(kCommand.data() + cut, kCommand.size() - cut);
        const auto frames = parseAll(parser);
        ASSERT_EQ(frames.size(), 1u) << "cut at " << cut;
        expectTheCommand(frames[0]);
    }
}

// Draining after every single byte checks that each frame comes out on its last byte and not
// before. A droppedBytes of 0 shows that good frames sent back to back lose no byte to
// resynchronisation.
TEST(FrameParser, FramesOneByteAtATimeComeOutInOrder) {
    Bytes stream = kReconnect;
    stream.insert(stream.end(), kCommand.begin(), kCommand.end());
    stream.insert(stream.end(), kIdle.begin(), kIdle.end());
    FrameParser parser;
    std::vector<Frame> frames;
    for (uint8_t b : stream) {
        parser.feed(&b, 1);
        for (const Frame& f : parseAll(parser))
            frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].kind, FrameKind::reconnect);
    expectTheCommand(frames[1]);
    EXPECT_EQ(frames[2].kind, FrameKind::idle);
    EXPECT_TRUE(frames[2].items.empty());
    EXPECT_EQ(parser.droppedBytes(), 0u);
}

struct Resync {
    const char* name;
    Bytes before;  // what precedes a good idle frame
};

class FrameParserResync : public ::testing::TestWithParam<Resync> {};

// Whatever the prefix, the parser must skip it and still find the idle frame. A buffered() of 0
// shows that no byte of the stream is left waiting afterwards.
TEST_P(FrameParserResync, FindsTheGoodFrameBehindTheGarbage) {
    Bytes stream = GetParam().before;
    stream.insert(stream.end(), kIdle.begin(), kIdle.end());
    FrameParser parser;
    parser.feed(stream.data(), stream.size());
    const auto frames = parseAll(parser);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].kind, FrameKind::idle);
    EXPECT_EQ(parser.buffered(), 0u);
}

// Flips bit 0 of the final check byte, so length and body stay intact and only the check fails;
// the frame is taken by value, so the shared constants are unchanged.
Bytes badCheck(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

// The truncated command lacks its last three bytes, so its length reaches into the idle frame that
// follows; the idle frame must still be found.
INSTANTIATE_TEST_SUITE_P(Garbage, FrameParserResync,
                         ::testing::Values(Resync{"Noise", {0x00, 0xFF, 0x13, 0x02}},
                                           Resync{"ReconnectTypeByte", {0x06}},
                                           Resync{"LengthClaimingALongFrame", {0x50, 0x01}},
                                           Resync{"CommandWithBadCheck", badCheck(kCommand)},
                                           Resync{"IdleWithBadCheck", badCheck(kIdle)},
                                           Resync{"TruncatedCommand",
                                                  Bytes(kCommand.begin(), kCommand.end() - 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameParser, FrameWithBadCheckAloneGivesNothing) {
    FrameParser parser;
    const Bytes bad = badCheck(kCommand);
    parser.feed(bad.data(), bad.size());
    EXPECT_TRUE(parseAll(parser).empty());
}

// A correct check with items that do not fit still yields one frame, but with itemsValid false and
// no items, so no part of such a frame is applied.
TEST(FrameParser, ItemsThatDoNotFitAreRefusedWhole) {
    const Bytes cases[] = {
        withCheck({0x0A, 0x01, 0x00, 0x03, 0x09, 1, 2, 3}),  // item longer than frame
        withCheck({0x0D, 0x02, 0x00, 0x03, 0x01, 7, 0x01, 0x2B, 0x02, 1, 2}),  // 299 and 300
        withCheck({0x08, 0x03, 0x00, 0x03, 0x01, 7}),  // more items than bytes
    };
    for (const Bytes& frame : cases) {
        FrameParser parser;
        parser.feed(frame.data(), frame.size());
        const auto frames = parseAll(parser);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_FALSE(frames[0].itemsValid);
        EXPECT_TRUE(frames[0].items.empty());
    }
}

}  // namespace
