// The simulated dryer: repeatable from its seed, and moving the way a dryer does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "sim/board.h"
#include "sim/bytes.h"
#include "sim/dryer_model.h"

namespace {

using namespace sim;

struct Dryer {
    // `initialise` writes the dryer's starting status into the board before any step, and the seed
    // makes later steps repeatable.
    explicit Dryer(uint64_t seed = 3) : model(seed) { model.initialise(board); }

    // Steps until `done` holds, at most `limit` seconds; false when it never did.
    bool stepUntil(const std::function<bool(const uint8_t*)>& done, int limit = 7200) {
        // `done` is checked before each step, so no step runs when it already holds. A last check
        // follows the final step. One step is one simulated second, so the default limit is two
        // hours.
        for (int i = 0; i < limit; ++i) {
            if (done(board.status.data())) return true;
            model.step(board);
        }
        return done(board.status.data());
    }
    void step(int seconds) {
        for (int i = 0; i < seconds; ++i)
            model.step(board);
    }
    const uint8_t* s() const { return board.status.data(); }

    Board board;
    DryerModel model;
};

// Plenum p (1-6): temperature and setpoint, stored plenum 6 first.
int plenumTemp(const uint8_t* s, int p) {
    // Offset 71 + 2 × (6 − p): plenum 6 is at 71 and plenum 1 at 81, two bytes each, low byte
    // first.
    return readLe16(s, 71 + 2 * (6 - p));
}
int plenumSetpoint(const uint8_t* s, int p) {
    // Plenum 1's setpoint is at 59 + 10 = 69, the offset that the new setpoint below is written
    // to.
    return readLe16(s, 59 + 2 * (6 - p));
}
bool unloading(const uint8_t* s) {
    return testBit(s[field::operationFlags2.offset], 0);
}

TEST(DryerModel, SameSeedSameDryerOtherSeedOtherDryer) {
    // After the same 900 steps, equal seeds give byte-equal status and different seeds do not.
    Dryer a(11), b(11), c(12);
    a.step(900);
    b.step(900);
    c.step(900);
    EXPECT_EQ(a.board.status, b.board.status);
    EXPECT_NE(a.board.status, c.board.status);
}

TEST(DryerModel, StartsPlausibly) {
    Dryer d;
    const uint8_t* s = d.s();
    EXPECT_EQ(s[field::fanHeaterCountCode.offset], 2) << "three fan/heaters";
    for (int p = 1; p <= 3; ++p) {
        EXPECT_GE(plenumSetpoint(s, p), 160);
        EXPECT_LE(plenumSetpoint(s, p), 230);
        // The burner state bytes run from plenum 6 at 125 to plenum 1 at 130. Bit 0 is the fan.
        EXPECT_TRUE(testBit(s[125 + 6 - p], 0)) << "fan " << p << " runs";
    }
    EXPECT_TRUE(testBit(s[field::shutdownFlags.offset], 6)) << "dryer started";
    EXPECT_GT(readBe16(s, 199), 100) << "moisture setpoint";
    // Offset 9 holds the running DRY timer and offset 11 its setting, both as minutes and seconds.
    EXPECT_GT(readMinSec(s, 11), 0) << "DRY timer setting";
    EXPECT_EQ(readMinSec(s, 9), readMinSec(s, 11)) << "DRY timer starts from its setting";
}

TEST(DryerModel, BurnersPurgeIgniteAndFire) {
    Dryer d;
    // Plenum 1 (bytes 148, 136, 130): purging, then igniting, then a flame at high fire.
    EXPECT_TRUE(d.stepUntil(
        [](const uint8_t* s) { return s[field::burnerSequence.plenum(1).offset] & 0x01; }, 5));
    EXPECT_TRUE(d.stepUntil(
        [](const uint8_t* s) { return s[field::burnerSequence.plenum(1).offset] & 0x02; }, 60));
    EXPECT_FALSE(d.s()[field::ignitionState.plenum(1).offset] & 0x02) << "no flame while igniting";
    EXPECT_TRUE(d.stepUntil(
        [](const uint8_t* s) { return (s[field::burnerSequence.plenum(1).offset] & 0x03) == 0; },
        60));
    EXPECT_TRUE(d.s()[field::ignitionState.plenum(1).offset] & 0x02) << "flame";
    EXPECT_EQ(d.s()[field::burnerState.plenum(1).offset] & 0x07, 0x07)
        << "fan, burner on, high fire";
}

TEST(DryerModel, PlenumTemperaturesFollowTheirSetpoints) {
    Dryer d;
    const int start = plenumTemp(d.s(), 1);
    // The plenum must start more than 80 below its setpoint, so reaching the setpoint shows real
    // heating.
    ASSERT_GT(plenumSetpoint(d.s(), 1) - start, 80) << "starts cold";
    d.step(300);
    for (int p = 1; p <= 3; ++p)
        EXPECT_NEAR(plenumTemp(d.s(), p), plenumSetpoint(d.s(), p), 10) << "plenum " << p;

    // A new setpoint written by the display: the burner goes to low fire or out, and the
    // plenum settles at the new value.
    const uint8_t lower[] = {150, 0};
    // Written as an item at plenum 1's setpoint offset, low byte first: 150.
    applyItem(d.board, 69, lower, 2);
    d.step(300);
    EXPECT_NEAR(plenumTemp(d.s(), 1), 150, 10);
}

TEST(DryerModel, UnloadingCountsBushelsAndShowsRate) {
    Dryer d;
    ASSERT_TRUE(d.stepUntil(unloading));
    // Offset 164 holds the bushel counter as 32 bits, low byte first. It must grow by more than
    // 3000 in 30 steps.
    const uint32_t before = readLe32(d.s(), 164);
    d.step(30);
    ASSERT_TRUE(unloading(d.s()));
    EXPECT_GT(readLe32(d.s(), 164), before + 30 * 100) << "at least 100 bushels per hour";
    EXPECT_GT(readBe16(d.s(), 173), 100) << "rate";
    EXPECT_GT(readBe16(d.s(), 197), 0) << "meter-roll rpm";
    EXPECT_TRUE(testBit(d.s()[field::operationFlags.offset], 6));
    EXPECT_TRUE(testBit(d.s()[field::unloadCountdownFlags.offset], 0)) << "unload time shown";

    // Once unloading stops, the counter and the rate at 173 stop with it.
    ASSERT_TRUE(d.stepUntil([](const uint8_t* s) { return !unloading(s); }));
    const uint32_t stopped = readLe32(d.s(), 164);
    d.step(5);
    EXPECT_EQ(readLe32(d.s(), 164), stopped) << "no bushels without unloading";
    EXPECT_EQ(readBe16(d.s(), 173), 0);
}

TEST(DryerModel, LoadingRunsTheOutOfGrainCountdown) {
    Dryer d;
    // Loading is operationFlags bit 7 clear together with loadStateFlags bit 7 set.
    auto loading = [](const uint8_t* s) {
        return !(s[field::operationFlags.offset] & 0x80) &&
               (s[field::loadStateFlags.offset] & 0x80);
    };
    ASSERT_TRUE(d.stepUntil(loading));
    // Offset 24 holds the out-of-grain countdown, which falls by one for each step while loading.
    const int left = readMinSec(d.s(), 24);
    d.step(10);
    ASSERT_TRUE(loading(d.s()));
    EXPECT_EQ(readMinSec(d.s(), 24), left - 10);
    EXPECT_TRUE(d.s()[field::oogCountdownFlags.offset] & 0x01) << "load time shown";
    // Loading ends with operationFlags bits 7 and 5 both set. loadStateFlags bit 7 is then clear.
    ASSERT_TRUE(d.stepUntil(
        [](const uint8_t* s) { return (s[field::operationFlags.offset] & 0xA0) == 0xA0; }));
    EXPECT_FALSE(d.s()[field::loadStateFlags.offset] & 0x80);
}

TEST(DryerModel, OutgoingMoistureSettlesNearItsSetpoint) {
    Dryer d;
    d.step(3600);
    // After an hour the incoming moisture at 191 must exceed the outgoing at 189 by more than 30,
    // and the outgoing must be within 15 of the setpoint at 199. Offset 193 gives the grain
    // temperature at 93 in tenths.
    const int in = readBe16(d.s(), 191), out = readBe16(d.s(), 189);
    EXPECT_GT(in, out + 30) << "drying takes moisture out";
    EXPECT_NEAR(out, readBe16(d.s(), 199), 15);
    EXPECT_GT(readLe16(d.s(), 93), 90) << "warm grain";
    EXPECT_NEAR(readBe16(d.s(), 193), readLe16(d.s(), 93) * 10, 10) << "same grain in tenths";
}

TEST(DryerModel, BatchRunsItsTimersInTurn) {
    Dryer d;
    // Mode 1 is batch, the value that "mode batch" writes to dryingMode.
    d.model.setMode(d.board, 1);
    // Builds a stepUntil predicate that ignores the status bytes and asks the model for its batch
    // stage.
    auto stage = [&d](BatchStage st) {
        return [&d, st](const uint8_t*) { return d.model.batchStage() == st; };
    };
    ASSERT_TRUE(d.stepUntil(stage(BatchStage::dry)));
    const int dry = readMinSec(d.s(), 9);
    d.step(10);
    EXPECT_EQ(readMinSec(d.s(), 9), dry - 10);

    // The display reloads the running timer: counting goes on from the new time.
    const uint8_t reload[] = {2, 0};
    // {2, 0} is 2 minutes 0 seconds, so five steps later the timer shows 120 − 5 = 115.
    applyItem(d.board, 9, reload, 2);
    d.step(5);
    EXPECT_EQ(readMinSec(d.s(), 9), 115);

    // With 115 seconds left on DRY, lo-heat has to begin within the 200-step limit.
    ASSERT_TRUE(d.stepUntil(stage(BatchStage::loHeat), 200));
    const int loHeat = readMinSec(d.s(), 252);
    d.step(10);
    EXPECT_EQ(readMinSec(d.s(), 252), loHeat - 10);
    ASSERT_TRUE(d.stepUntil(stage(BatchStage::cool)));
    d.step(1);
    EXPECT_FALSE(d.s()[field::burnerState.plenum(1).offset] & 0x02) << "burner off while cooling";
    ASSERT_TRUE(d.stepUntil(stage(BatchStage::unload)));
    d.step(2);
    EXPECT_TRUE(unloading(d.s()));
    ASSERT_TRUE(d.stepUntil(stage(BatchStage::load)));
    // Offset 221 counts batches, and a completed cycle resets the timers to their settings.
    EXPECT_EQ(readBe16(d.s(), 221), 1) << "batch counted";
    EXPECT_EQ(readMinSec(d.s(), 9), readMinSec(d.s(), 11)) << "timers back at their settings";
}

TEST(DryerModel, WarningStopsTheDryerThroughACoolDown) {
    Dryer d;
    d.step(120);
    // The warning is written straight into the status. A single step must then switch the dryer
    // into cool-down.
    d.board.status[field::warningNode.offset] = 2;  // fan/heater 1
    d.board.status[field::warningId.offset] = 9;    // ignition failure
    d.step(1);
    const uint8_t* s = d.s();
    EXPECT_TRUE(s[field::shutdownFlags.offset] & 0x02) << "cool-down running";
    EXPECT_FALSE(s[field::shutdownFlags.offset] & 0x40) << "no longer started";
    EXPECT_EQ(s[field::runState.offset] & 0x03, 1);
    EXPECT_EQ(s[field::burnerState.plenum(1).offset] & 0x07, 0x01) << "fan on, burner off";
    // `s` points into the board's status bytes, so it reads the values of the steps that follow.
    // Offset 267 is the cool-down countdown.
    const int left = readMinSec(s, 267);
    d.step(10);
    EXPECT_EQ(readMinSec(s, 267), left - 10);
    // The cool-down must end within its remaining seconds plus five. The run state and the fan are
    // then off.
    ASSERT_TRUE(d.stepUntil(
        [](const uint8_t* st) { return !(st[field::shutdownFlags.offset] & 0x02); }, left + 5));
    EXPECT_EQ(s[field::runState.offset] & 0x03, 0);
    EXPECT_EQ(s[field::burnerState.plenum(1).offset] & 0x01, 0) << "fan off";
}

TEST(DryerModel, BitsItDoesNotDriveStayAsSet) {
    Dryer d;
    // The model never writes these bits, so they keep the values set here through 30 steps.
    d.board.status[field::ignitionState.plenum(1).offset] |= 0x10;  // plenum 1 sensor open
    d.board.status[field::burnerSequence.plenum(1).offset] |=
        0x10;                                             // HI-TEMP grain setpoint in force
    d.board.status[field::shutdownFlags.offset] |= 0x80;  // service indicator
    d.step(30);
    EXPECT_TRUE(d.s()[field::ignitionState.plenum(1).offset] & 0x10);
    EXPECT_TRUE(d.s()[field::burnerSequence.plenum(1).offset] & 0x10);
    EXPECT_TRUE(d.s()[field::shutdownFlags.offset] & 0x80);
}

TEST(DryerModel, TakesOverValuesWrittenFromOutside) {
    Dryer d;
    d.step(300);
    // Plenum 1's temperature is forced to 260. One step later it is still above 240, so the model
    // carries on from the written value and does not restore its own.
    writeLe16(d.board.status.data(), 81, 260);  // plenum 1 forced hot
    d.step(1);
    EXPECT_GT(plenumTemp(d.s(), 1), 240) << "moves on from the written value";
}

}  // namespace
