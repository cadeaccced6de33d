// The board on the line, in-process: frames in, status frames out, and the faults and
// timing it puts on its answers. Time is handed in, so nothing waits.

#include <gtest/gtest.h>

#include <vector>

#include "link/frame_check.h"
#include "sim/command_queue.h"
#include "sim/simulator.h"
#include "tests/sim_test_frames.h"

namespace {

using namespace sim;
using namespace sim_test;

// Writes 77 at offset 163 and 0x0102 at 257-258.
const Bytes kCommand = withCheck({0x0D, 0x02, 0x00, 0xA3, 0x01, 77, 0x01, 0x01, 0x02, 0x01, 0x02});

// Wraps one Simulator. command runs a text command at time 0 and asserts it gave no errors, send
// hands a frame to receive at the given time, and out takes the bytes the transmitter has due by
// that time.
struct Line {
    Simulator sim;
    void command(const std::string& text) {
        CommandQueue q;
        q.add(text, "test");
        ASSERT_EQ(q.run(sim, 0).errors, "");
    }
    void send(const Bytes& frame, int64_t nowMs = 0) {
        receive(sim, frame.data(), frame.size(), nowMs);
    }
    Bytes out(int64_t nowMs = 0) { return sim.transmitter.due(nowMs); }
};

// A status answer is 302 bytes, and frameCheckOk over the first 300 means two check bytes follow
// them; the written values show up at their field offsets.
TEST(BoardLine, CommandFrameIsAnsweredWithTheEcho) {
    Line line;
    line.send(kCommand);
    const Bytes answer = line.out();
    ASSERT_EQ(answer.size(), 302u);
    EXPECT_TRUE(frameCheckOk(answer.data(), 300));
    EXPECT_EQ(answer[field::unloadBushelsPercent.offset], 77);
    EXPECT_EQ(answer[field::dryingControl.offset], 0x01);
    EXPECT_EQ(answer[field::plenumLoSetpoint.plenum(2).offset], 0x02);
}

// Byte 5 of the 7-byte idle frame lies in its check, so bad fails only its check. Four frames give
// three answers, back to back, each with a good check.
TEST(BoardLine, EveryGoodFrameGetsOneAnswerAndBadOnesNone) {
    Line line;
    Bytes bad = kIdle;
    bad[5] ^= 0xFF;
    for (const Bytes& frame : {kIdle, kReconnect, bad, kCommand}) {
        for (uint8_t b : frame)  // in pieces, as a line delivers them
            receive(line.sim, &b, 1, 0);
    }
    const Bytes answers = line.out();
    ASSERT_EQ(answers.size(), 3 * 302u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frameCheckOk(answers.data() + 302 * i, 300)) << "answer " << i;
}

// With silent 2 run at time 0, a frame at 1999 ms is neither answered nor applied, while one at
// 2000 ms is answered again.
TEST(BoardLine, SilentBoardNeitherAnswersNorTakesItems) {
    Line line;
    line.command("silent 2");
    line.send(kCommand, 1999);
    EXPECT_TRUE(line.out(1999).empty());
    EXPECT_NE(line.sim.board.status[field::unloadBushelsPercent.offset], 77);
    line.send(kIdle, 2000);
    EXPECT_EQ(line.out(2000).size(), 302u);
}

TEST(BoardLine, FaultsOnRequest) {
    Line line;
    line.command("corrupt 100");
    line.send(kIdle);
    Bytes answer = line.out();
    ASSERT_EQ(answer.size(), 302u);
    EXPECT_FALSE(frameCheckOk(answer.data(), 300));

    // corrupt 0 ends the corruption; short 1 cuts one byte from the next answer only.
    line.command("corrupt 0");
    line.command("short 1");
    line.send(kIdle);
    EXPECT_EQ(line.out().size(), 301u);
    line.send(kIdle);
    EXPECT_EQ(line.out().size(), 302u) << "only the next frame is short";

    // pad adds bytes after the answer and leaves the 302-byte frame intact at the front.
    line.command("pad 1");
    line.send(kIdle);
    answer = line.out();
    ASSERT_GT(answer.size(), 302u);
    EXPECT_TRUE(frameCheckOk(answer.data(), 300)) << "the frame itself is whole";
}

// late 200 holds the answer to a frame received at 1000 ms until 1200 ms, and nextDueMs reports
// that time.
TEST(BoardLine, LateAnswer) {
    Line line;
    line.command("late 200");
    line.send(kIdle, 1000);
    EXPECT_TRUE(line.out(1199).empty());
    EXPECT_EQ(line.sim.transmitter.nextDueMs(), 1200);
    EXPECT_EQ(line.out(1200).size(), 302u);
}

// With pacing, bytes leave at line speed: under 5 at 0 ms, more than 100 but not all by 43 ms, and
// the whole frame by lineTimeMs(302), after which the transmitter is empty.
TEST(BoardLine, PacedAnswerTakesTheLineTime) {
    Line line;
    line.command("pace on");
    line.send(kIdle, 0);
    Bytes got = line.out(0);
    EXPECT_LT(got.size(), 5u);
    const Bytes middle = line.out(43);
    EXPECT_GT(middle.size(), 100u);
    got.insert(got.end(), middle.begin(), middle.end());
    EXPECT_LT(got.size(), 302u) << "half the time, about half the frame";
    const Bytes rest = line.out(lineTimeMs(302));
    got.insert(got.end(), rest.begin(), rest.end());
    ASSERT_EQ(got.size(), 302u);
    EXPECT_TRUE(frameCheckOk(got.data(), 300));
    EXPECT_TRUE(line.sim.transmitter.empty());
}

TEST(BoardLine, AnswerInPieces) {
    Line line;
    line.command("pieces 3");
    line.send(kIdle, 0);
    Bytes got;
    int pieces = 0;
    // Steps time straight to each next due time, so the loop never waits; three pieces, each
    // shorter than a full answer, must rebuild one whole frame.
    for (int64_t t = 0; !line.sim.transmitter.empty(); t = line.sim.transmitter.nextDueMs()) {
        const Bytes piece = line.out(t);
        EXPECT_LT(piece.size(), 302u);
        got.insert(got.end(), piece.begin(), piece.end());
        ++pieces;
    }
    EXPECT_EQ(pieces, 3);
    ASSERT_EQ(got.size(), 302u);
    EXPECT_TRUE(frameCheckOk(got.data(), 300));
}

}  // namespace
