// The command language of scenario files and standard input.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/command_queue.h"
#include "sim/commands.h"

namespace {

using namespace sim;

// A test name made of the command line.
template <typename Case>
std::string lineName(const ::testing::TestParamInfo<Case>& info) {
    // Turns the command line into a gtest parameter name, which may hold only letters, digits and
    // underscores. For example, "set 300 1" becomes "set_300_1". The cast keeps std::isalnum
    // defined for bytes above 127.
    std::string name = info.param.line;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Runs one line through a queue, as a script line would be.
CommandQueue::Report runLine(Simulator& sim, const std::string& line, int64_t nowMs = 0) {
    // A fresh queue each time, so no earlier wait can hold this line back. "test" is the source
    // label given to the line, and the run at `nowMs` returns the errors and the output.
    CommandQueue queue;
    queue.add(line, "test");
    return queue.run(sim, nowMs);
}

struct StatusCase {
    const char* line;
    std::vector<std::pair<int, uint8_t>> expect;
};

class StatusCommand : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusCommand, WritesTheStatusBytes) {
    Simulator sim;
    // These presets make the bit cases show a single bit changing: setting bit 5 of 0x01 gives
    // 0x21 at byte 118, and clearing bit 7 of 0xFF gives 0x7F at byte 171.
    sim.board.status[field::airswitchFlags.offset] = 0x01;
    sim.board.status[field::operationFlags.offset] = 0xFF;
    const auto report = runLine(sim, GetParam().line);
    EXPECT_EQ(report.errors, "");
    for (auto [k, v] : GetParam().expect)
        EXPECT_EQ(sim.board.status[k], v) << "status byte " << k;
}

// Command words are matched in any case, numbers may be hex, and text after '#' is ignored. `word`
// splits a value by the order given, so -5 is 0xFFFB and is stored low byte first as FB FF, while
// 0x1234 big-endian is stored as 12 34. Byte 299 is the last one that `set` accepts.
INSTANTIATE_TEST_SUITE_P(
    Commands, StatusCommand,
    ::testing::Values(
        StatusCase{"set 200 1 2 3", {{200, 1}, {201, 2}, {202, 3}}},
        StatusCase{"SET 0x10 0xff   # a comment", {{16, 255}}}, StatusCase{"set 299 7", {{299, 7}}},
        StatusCase{"word 69 180 le", {{69, 180}, {70, 0}}},
        StatusCase{"word 189 0x1234 be", {{189, 0x12}, {190, 0x34}}},
        StatusCase{"word 59 -5 le", {{59, 0xFB}, {60, 0xFF}}},
        StatusCase{"bit 118 5 1", {{118, 0x21}}}, StatusCase{"bit 171 7 0", {{171, 0x7F}}},
        StatusCase{"warn 14 5", {{field::warningNode.offset, 14}, {field::warningId.offset, 5}}},
        StatusCase{"mode batch", {{field::dryingMode.offset, 1}}},
        StatusCase{"knob on 2", {{field::knobState.offset, 0x82}}}));

TEST(Commands, ClearWarningAndKnobOff) {
    Simulator sim;
    runLine(sim, "warn 2 9");
    runLine(sim, "knob on 1");
    // The knob starts from the stored meter-roll speed, so turning it by -10 leaves the knob speed
    // 10 below that speed.
    runLine(sim, "knob turn -10");
    EXPECT_EQ(sim.board.status[field::knobSpeed[1].offset],
              sim.board.status[field::meterRollSpeed[1].offset] - 10);
    runLine(sim, "clear-warning");
    runLine(sim, "knob off");
    EXPECT_EQ(sim.board.status[field::warningId.offset], 0);
    EXPECT_EQ(sim.board.status[field::warningNode.offset], 0);
    EXPECT_EQ(sim.board.status[field::knobState.offset] & 0x80, 0);
}

TEST(Commands, LineFaultsAndTiming) {
    Simulator sim;
    // Every line runs at nowMs 1000, so "silent 2.5" ends the silence at 1000 + 2500 = 3500 ms.
    const std::string lines[] = {"corrupt 25", "short 3",  "pad 2",     "pace on",
                                 "pieces 4",   "late 150", "silent 2.5"};
    for (const std::string& line : lines)
        EXPECT_EQ(runLine(sim, line, 1000).errors, "") << line;
    EXPECT_EQ(sim.line.corruptPercent, 25);
    EXPECT_EQ(sim.line.shortFrames, 3);
    EXPECT_EQ(sim.line.padFrames, 2);
    EXPECT_TRUE(sim.line.pace);
    EXPECT_EQ(sim.line.pieces, 4);
    EXPECT_EQ(sim.line.lateMs, 150);
    EXPECT_EQ(sim.line.silentUntilMs, 3500);
}

TEST(Commands, DryerControl) {
    Simulator sim;
    // "stop" goes through the model's cool-down and does not halt the dryer at once.
    runLine(sim, "stop");
    EXPECT_EQ(sim.model.phase(), RunPhase::coolingDown);
    // With "run off", a tick leaves every status byte as it was, while "step 5" still moves the
    // model on five steps.
    runLine(sim, "run off");
    const auto held = sim.board.status;
    tick(sim);
    EXPECT_EQ(sim.board.status, held) << "a held dryer does not move";
    runLine(sim, "step 5");
    EXPECT_NE(sim.board.status, held) << "step moves it anyway";
    runLine(sim, "warn 2 1");
    // "start" is refused while a warning is set, and the message points to clear-warning. Once the
    // warning is cleared, the same command starts the dryer.
    const auto refused = runLine(sim, "start");
    EXPECT_NE(refused.errors.find("clear-warning"), std::string::npos) << refused.errors;
    runLine(sim, "clear-warning");
    EXPECT_EQ(runLine(sim, "start").errors, "");
    EXPECT_EQ(sim.model.phase(), RunPhase::running);
}

TEST(Commands, ShowPrintsBytesInHex) {
    Simulator sim;
    runLine(sim, "set 100 10 255");
    // Each byte is printed as two upper-case hex digits after the offset: 10 becomes 0A and 255
    // becomes FF.
    EXPECT_EQ(runLine(sim, "show 100 2").output, "100: 0A FF\n");
}

struct BadCase {
    const char* line;
    const char* error;  // part of the message
};

class BadCommand : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommand, ExplainsAndChangesNothing) {
    Simulator sim;
    // A copy of the status and line settings taken before the bad line. A failing line must leave
    // both exactly as they were.
    const auto status = sim.board.status;
    const LineSettings line = sim.line;
    const auto report = runLine(sim, GetParam().line);
    EXPECT_NE(report.errors.find(GetParam().error), std::string::npos) << "got: " << report.errors;
    EXPECT_EQ(sim.board.status, status);
    EXPECT_EQ(sim.line.corruptPercent, line.corruptPercent);
    EXPECT_EQ(sim.line.pieces, line.pieces);
}

// Offsets run 0..299, so "set 298 1 2 3" would reach byte 300. Pieces run from 1 to 302, and each
// case's test name comes from its line through lineName.
INSTANTIATE_TEST_SUITE_P(
    Commands, BadCommand,
    ::testing::Values(BadCase{"frobnicate 1", "unknown command 'frobnicate'"},
                      BadCase{"set 300 1", "300 is out of range 0..299"},
                      BadCase{"set 298 1 2 3", "bytes 298..300 reach past the last status byte"},
                      BadCase{"set 10 1 256", "256 is out of range 0..255"},
                      BadCase{"set 10", "wrong number of arguments (usage: set OFFSET VALUE...)"},
                      BadCase{"set ten 1", "'ten' is not a number"},
                      BadCase{"bit 10 8 1", "8 is out of range 0..7"},
                      BadCase{"word 10 5 middle", "'middle' is not le or be"},
                      BadCase{"warn 1", "wrong number of arguments"},
                      BadCase{"mode fast", "'fast' is not cf or batch"},
                      BadCase{"knob", "knob on [VALUE], knob off or knob turn DELTA"},
                      BadCase{"knob turn 5", "the knob is not in use"},
                      BadCase{"corrupt 101", "101 is out of range 0..100"},
                      BadCase{"pieces 0", "0 is out of range 1..302"},
                      BadCase{"wait -1", "not a time in seconds"},
                      BadCase{"show 299 2", "reach past the last status byte"}),
    lineName<BadCase>);

TEST(CommandQueue, WaitHoldsTheLinesAfterIt) {
    Simulator sim;
    CommandQueue queue;
    queue.add("set 200 1", "a");
    queue.add("wait 1.5", "b");
    queue.add("set 200 2", "c");
    // "set 200 1" runs at once. "wait 1.5" makes the next line due at 10000 + 1500 = 11500 ms, so
    // "set 200 2" runs only once nowMs reaches that time, not at 11499.
    queue.run(sim, 10'000);
    EXPECT_EQ(sim.board.status[200], 1);
    EXPECT_EQ(queue.nextDueMs(), 11'500);
    queue.run(sim, 11'499);
    EXPECT_EQ(sim.board.status[200], 1);
    queue.run(sim, 11'500);
    EXPECT_EQ(sim.board.status[200], 2);
    EXPECT_TRUE(queue.empty());
}

TEST(CommandQueue, ScenarioFileIsCheckedBeforeAnythingRuns) {
    const auto path = std::filesystem::temp_directory_path() / "sim_commands_test_scenario.txt";
    {
        std::ofstream out(path);
        out << "# a scenario\n\nset 200 9\nset 300 1\n";
    }
    CommandQueue queue;
    std::string error;
    EXPECT_FALSE(queue.loadFile(path.string(), error));
    EXPECT_NE(error.find(path.string() + ":4: set: 300 is out of range"), std::string::npos)
        << error;
    EXPECT_TRUE(queue.empty());
    std::filesystem::remove(path);
}

TEST(CommandQueue, ShippedScenariosAreValid) {
    int found = 0;
    // SIM_SCENARIO_DIR comes from the build. Each file in it must load without error and queue at
    // least one line.
    for (const auto& entry : std::filesystem::directory_iterator(SIM_SCENARIO_DIR)) {
        CommandQueue queue;
        std::string error;
        EXPECT_TRUE(queue.loadFile(entry.path().string(), error)) << error;
        EXPECT_FALSE(queue.empty()) << entry.path();
        ++found;
    }
    EXPECT_GE(found, 3);
}

}  // namespace
