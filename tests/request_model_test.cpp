// The request model's own rules, on small fixtures, and random runs that must never make it
// send a byte no step chose.

#include "tests/request_model/request_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/request_model/run_generator.h"

namespace request_model {
namespace {

using D = RequestModel::Dialog;
using Data = std::vector<uint8_t>;

// Returns a copy of the data of the first item whose offset matches, or nullopt when the answer
// has none. Tests use the optional both as a flag (EXPECT_FALSE/TRUE) and as bytes to compare, so
// a missing item and an item with other bytes fail differently.
std::optional<Data> itemAt(const Answer& a, int offset) {
    for (const Item& i : a.items)
        if (i.offset == offset) return i.data;
    return std::nullopt;
}

// A display linked to a board that has been answering long enough for the reconnect hold-off
// to be over.
struct Panel {
    // The model under test, standing for the display.
    RequestModel m;
    // Holds the bytes the model receives in each cycle; it changes only through take() or when a
    // test writes board.status directly.
    DryerBoard board;

    // Twelve taken cycles cover the reconnect frame and the eight idle frames that follow it, as
    // the link test shows, so each test starts with commands allowed. Any answer sent in those
    // cycles is stored in the board.
    explicit Panel(Bytes status = {}) {
        board.status = status;
        for (int i = 0; i < 12; ++i)
            poll(true);
    }
    // One cycle fed with the board's current status. With takes false the board keeps its old
    // bytes, like a board that refused the frame, so requests that wait for their echo stay
    // pending.
    Answer poll(bool takes = false) {
        // The model reads the board's bytes through this pointer; passing nullptr instead, as some
        // tests do, plays a cycle without a status frame.
        const Answer a = m.cycle(board.status.data());
        // Must come after the cycle: the board stores the answer now, and the model sees the
        // stored bytes only in the next cycle's status.
        if (takes) board.take(a);
        return a;
    }
    // The argument is cut to a byte; r0 and r1 answer up to two questions the step may ask, and
    // both default to Yes.
    void op(Op o, int arg = 0, Reply r0 = Reply::yes, Reply r1 = Reply::yes) {
        m.operatorStep({o, static_cast<uint8_t>(arg), {r0, r1}});
    }
    // One key step per character: 'D' sends kDeleteKey and a digit sends its value, so "12D5"
    // plays 1, 2, delete, 5.
    void keys(Op keyOp, const std::string& digits) {
        for (char c : digits)
            op(keyOp, c == 'D' ? kDeleteKey : c - '0');
    }
};

// Starts from an all-zero status, sets byte 171 to 0xA0 unless a pair overrides it, then writes
// each (offset, value) pair cut to a byte.
Bytes statusWith(std::initializer_list<std::pair<int, int>> bytes) {
    Bytes b{};
    b[171] = 0xA0;
    for (auto [at, v] : bytes)
        b[at] = static_cast<uint8_t>(v);
    return b;
}

// The clock starts one second before a whole minute, so a single tick gives 14:30:00 before the
// first cycle.
TEST(RequestModelLink, ReconnectThenEightIdleFramesThenTheClock) {
    RequestModel m({2026, 10, 5, 14, 29, 59});
    Bytes status = statusWith({});
    m.tick();  // 14:30:00 on day 5 of month 10
    // The first cycle of a new model answers with the reconnect frame, not with a command.
    EXPECT_EQ(m.cycle(status.data()).type, FrameType::reconnect);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m.cycle(status.data()).type, FrameType::idle) << "hold-off cycle " << i;
    // The tenth cycle is the first that may carry a command, and the clock is the only pending
    // item.
    const Answer a = m.cycle(status.data());
    ASSERT_EQ(a.type, FrameType::command);
    // In the expected item 0x1E is 30 and 0x0E is 14, matching 14:30, then 5 and 0x0A (10) give
    // the day and the month.
    EXPECT_EQ(describe(a), "command: clock@53 [1E 0E 05 0A 1A]");
    EXPECT_EQ(m.cycle(status.data()).type, FrameType::idle) << "the clock goes out once";
}

// Byte 31 reports 2 minutes, so typing 3 leaves a request that differs from the dryer and stays
// pending.
TEST(RequestModelLink, TenSecondsWithoutFramesSendTheReconnectFrameAndKeepRequests) {
    Panel p(statusWith({{31, 2}}));
    p.op(Op::openLoadDelay);
    p.keys(Op::timerMinutesKey, "3");
    p.op(Op::timerAccept);
    for (int s = 0; s < 10; ++s) {
        // cycle(nullptr) is a cycle without a status frame; the pending item is still in each
        // answer during the ten silent seconds.
        EXPECT_TRUE(itemAt(p.m.cycle(nullptr), 31)) << "a pending request is sent while silent";
        p.m.tick();
    }
    // Ten ticks of the 1000 ms timer without a frame make the next silent cycle the reconnect
    // frame.
    EXPECT_EQ(p.m.cycle(nullptr).type, FrameType::reconnect);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p.poll().type, FrameType::idle);
    // After the eight idle frames the request comes back unchanged, as minutes 3 and seconds 0.
    EXPECT_EQ(itemAt(p.poll(), 31), (Data{3, 0})) << "still pending after the link came back";
}

// One row of the timer editor table; offset is the minutes byte, and offset + 1 is the seconds
// byte.
struct TimerCase {
    const char* name;
    Op open;
    int offset;
    int minutes, seconds;  // as the dryer reports the timer
    const char* minuteKeys;
    const char* secondKeys;
    bool pressDefault;
    // Expected item data as minutes then seconds, or nullopt when accepting must send nothing.
    std::optional<Data> sent;
};

class TimerEditorRules : public testing::TestWithParam<TimerCase> {};

// The keys are played in order: opener, optional DEFAULT, minute digits, second digits, ACCEPT.
TEST_P(TimerEditorRules, AcceptSendsOnlyAChangedValueWithinTheLimits) {
    const TimerCase& c = GetParam();
    Panel p(statusWith({{c.offset, c.minutes}, {c.offset + 1, c.seconds}}));
    p.op(c.open);
    if (c.pressDefault) p.op(Op::timerDefault);
    p.keys(Op::timerMinutesKey, c.minuteKeys);
    p.keys(Op::timerSecondsKey, c.secondKeys);
    p.op(Op::timerAccept);
    // The editor closes on ACCEPT whether the value was sent or refused.
    EXPECT_FALSE(p.m.isOpen(D::timerEditor));
    // The poll is not taken, so the answer shows only what the accept produced.
    EXPECT_EQ(itemAt(p.poll(), c.offset), c.sent);
}

// Per the limit cases the load delay takes 0:30 through 10:00. "75" keeps the 7 as seconds and
// drops the 5, leaving 2:07. "2499" stops at 249 minutes, above the 200:00 limit, so nothing goes
// out. Typing the reported value, or nothing, sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerEditorRules,
    testing::Values(
        TimerCase{"LoadDelayBelowLowerLimit", Op::openLoadDelay, 31, 2, 0, "0", "29", false, {}},
        TimerCase{"LoadDelayAtLowerLimit", Op::openLoadDelay, 31, 2, 0, "0", "30", false,
                  Data{0, 30}},
        TimerCase{"LoadDelayAtUpperLimit", Op::openLoadDelay, 31, 2, 0, "10", "", false,
                  Data{10, 0}},
        TimerCase{"LoadDelayAboveUpperLimit", Op::openLoadDelay, 31, 2, 0, "10", "1", false, {}},
        TimerCase{"SecondDigitAboveFiftyNineIgnored", Op::openLoadDelay, 31, 2, 0, "", "75", false,
                  Data{2, 7}},
        TimerCase{"ThirdSecondsDigitIgnored", Op::openLoadDelay, 31, 2, 0, "", "451", false,
                  Data{2, 45}},
        TimerCase{"MinutesStopAt249",
                  Op::openBatchDry,
                  11,
                  60,
                  0,
                  "2499",
                  "",
                  false,
                  {}},  // 249:00 is above the 200:00 limit
        TimerCase{"ThirdMinutesDigitIgnoredFrom25", Op::openBatchDry, 11, 60, 0, "250", "", false,
                  Data{25, 0}},
        TimerCase{"DefaultThenMinutesAppend", Op::openCoolDownTimer, 269, 5, 0, "123", "", true,
                  Data{12, 0}},
        TimerCase{"FanDelayDefault", Op::openFanDelay, 46, 0, 5, "", "", true, Data{0, 3}},
        TimerCase{"UntouchedSendsNothing", Op::openOogTimer, 26, 8, 0, "", "", false, {}},
        TimerCase{"SameValueTypedSendsNothing", Op::openOogTimer, 26, 8, 0, "8", "0", false, {}},
        TimerCase{"FanDelayZeroRefused", Op::openFanDelay, 46, 0, 5, "", "0", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// CANCEL drops the typed 12. Reopening starts again from the reported 8, so the delete only steps
// back within the new entry.
TEST(RequestModelTimerEditor, CancelSendsNothingAndDeleteStepsBack) {
    Panel p(statusWith({{26, 8}, {27, 0}}));
    p.op(Op::openOogTimer);
    p.keys(Op::timerMinutesKey, "12");
    p.op(Op::timerCancel);
    // Nothing is sent after CANCEL although 12 was typed.
    EXPECT_FALSE(itemAt(p.poll(), 26));
    p.op(Op::openOogTimer);
    p.keys(Op::timerMinutesKey, "12D5");  // 12, back to 1, then 15
    p.op(Op::timerAccept);
    EXPECT_EQ(itemAt(p.poll(), 26), (Data{15, 0}));
}

// reportedF is written as one status byte at offset, so it must be below 256. storedF is the value
// in Fahrenheit that the item must carry.
struct TempCase {
    const char* name;
    bool celsius;
    Op open;
    int offset;
    int reportedF;
    const char* keys;
    std::optional<int> storedF;
};

class TempEditorRules : public testing::TestWithParam<TempCase> {};

TEST_P(TempEditorRules, AcceptConvertsChecksAndStores) {
    const TempCase& c = GetParam();
    // Byte 266 with 0x80 makes the display use Celsius, which the ASSERT below checks; byte 3 is 4
    // in every case.
    Panel p(statusWith({{3, 4}, {266, c.celsius ? 0x80 : 0}, {c.offset, c.reportedF}}));
    ASSERT_EQ(p.m.useCelsius(), c.celsius);
    // The plenum opener takes argument 1 and the other openers take 0.
    p.op(c.open, c.open == Op::openPlenum ? 1 : 0);
    ASSERT_TRUE(p.m.isOpen(D::tempEditor));
    // 'F' plays the DEFAULT key, 'D' the delete key, and a digit its value.
    for (char k : std::string(c.keys)) {
        if (k == 'F')
            p.op(Op::tempDefault);
        else
            p.op(Op::tempKey, k == 'D' ? kDeleteKey : k - '0');
    }
    p.op(Op::tempAccept);
    const std::optional<Data> item = itemAt(p.poll(), c.offset);
    if (!c.storedF) {
        EXPECT_FALSE(item);
    } else {
        // The item holds storedF low byte first: 250 gives {250, 0}.
        EXPECT_EQ(item,
                  (Data{static_cast<uint8_t>(*c.storedF), static_cast<uint8_t>(*c.storedF >> 8)}));
    }
}

// Fahrenheit plenum values from 50 to 250 are stored as typed. In Celsius the typed value is
// converted before storing: "123DD5" deletes back to 1 and appends 5, so 15 C is stored as 59 F
// (15 × 9 / 5 + 32), and 10 C gives 50 F.
INSTANTIATE_TEST_SUITE_P(
    Cases, TempEditorRules,
    testing::Values(
        TempCase{"PlenumBelowRange", false, Op::openPlenum, 69, 180, "49", {}},
        TempCase{"PlenumLowest", false, Op::openPlenum, 69, 180, "50", 50},
        TempCase{"PlenumHighest", false, Op::openPlenum, 69, 180, "250", 250},
        TempCase{"PlenumAboveRange", false, Op::openPlenum, 69, 180, "251", {}},
        TempCase{"GrainAboveRange", false, Op::openGrainTemp, 149, 105, "161", {}},
        TempCase{"FourthDigitIgnored", false, Op::openPlenum, 69, 180, "1234", 123},
        TempCase{"DeleteThenAppend", true, Op::openPlenum, 69, 180, "123DD5", 59},
        TempCase{"DefaultInFahrenheitIgnoresADigit", false, Op::openPlenum, 69, 200, "F7", 180},
        // 82 C and a digit make 821 C, refused; a digit ignored would have stored 181 F.
        TempCase{"DefaultInCelsiusAppendsADigit", true, Op::openPlenum, 69, 200, "F1", {}},
        TempCase{"TenCelsius", true, Op::openPlenum, 69, 180, "10", 50},
        TempCase{"ElevenCelsiusKeepsItsDisplay", true, Op::openPlenum, 69, 180, "11", 53},
        // 121 C passes the check as 249 F; the additions would store 251 F, past the limit.
        TempCase{"AdditionsStopAtTheLimit", true, Op::openPlenum, 69, 180, "121", 250},
        // 105 F shows 40 C, which converts back to 104 F.
        TempCase{"DefaultInCelsiusStoresTheDefault", true, Op::openGrainTemp, 149, 120, "F", 105},
        TempCase{"CelsiusAboveRange", true, Op::openPlenum, 69, 180, "122", {}},
        TempCase{"UntouchedCelsiusSendsNothing", true, Op::openPlenum, 69, 180, "", {}},
        // 82 C is what 180 F shows: it stands for 180 F (not the 181 F it converts back
        // to), which the dryer has already.
        TempCase{"SameCelsiusTypedSendsNothing", true, Op::openPlenum, 69, 180, "82", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both requests differ from the dryer (2 minutes, 180 F), so each untaken poll keeps sending both.
TEST(RequestModelEcho, RefusedRequestsRepeatAndEchoesClearThem) {
    Panel p(statusWith({{31, 2}, {69, 180}}));
    p.op(Op::openLoadDelay);
    p.keys(Op::timerMinutesKey, "3");
    p.op(Op::timerAccept);
    p.op(Op::openPlenum, 1);
    p.keys(Op::tempKey, "200");
    p.op(Op::tempAccept);
    for (int i = 0; i < 3; ++i) {
        const Answer a = p.poll(false);
        EXPECT_TRUE(itemAt(a, 31) && itemAt(a, 69)) << "refused, cycle " << i;
    }
    // The board stores both items here; its status reflects them only from the next cycle on.
    p.poll(true);
    // In this cycle the load delay is cleared by its echo, while the plenum item still goes out
    // once with 200.
    const Answer echoed = p.poll(true);
    EXPECT_FALSE(itemAt(echoed, 31)) << "cleared as the echo arrives";
    EXPECT_EQ(itemAt(echoed, 69), (Data{200, 0})) << "compared with the copy before the frame";
    // The third taken cycle has nothing left to send.
    EXPECT_EQ(p.poll(true).type, FrameType::idle);
}

// After one refused poll the request is still on its way, and reopening the editor starts from it.
TEST(RequestModelWorkingCopy, AChangeOnItsWaySurvivesReopening) {
    Panel p(statusWith({{69, 180}}));
    p.op(Op::openPlenum, 1);
    p.keys(Op::tempKey, "200");
    p.op(Op::tempAccept);
    p.poll(false);
    p.op(Op::openPlenum, 1);  // shows 200, not the reported 180
    p.op(Op::tempAccept);
    // Accepting the unchanged 200 keeps the request alive.
    EXPECT_EQ(itemAt(p.poll(false), 69), (Data{200, 0}));
    p.op(Op::openPlenum, 1);
    p.keys(Op::tempKey, "180");  // back to what the dryer has
    p.op(Op::tempAccept);
    // Typing the reported 180 again removes the request, so no item 69 is sent.
    EXPECT_FALSE(itemAt(p.poll(false), 69));
}

// The expected bytes trace as follows. 0x22 keeps 0x20 from the reported 0x21, drops 0x01 and adds
// 0x02. 0xA0 is 0x20 plus the Celsius bit 0x80. 0xE0 adds 0x40 to that. 0x60 is the status 0x20
// plus 0x40 again.
TEST(RequestModelDisplayOptions, CommandBitsGoOutOnceAndAreNeverCopiedBack) {
    Panel p(statusWith({{266, 0x21}}));  // a restore bit still reported
    p.op(Op::openUserSettings);
    p.op(Op::userSave);
    EXPECT_EQ(itemAt(p.poll(false), 266), (Data{0x22}));
    // Sent once even though the board never took it.
    EXPECT_FALSE(itemAt(p.poll(false), 266)) << "one-shot, although refused";
    p.op(Op::tempScale);  // to SI units, shown at once
    EXPECT_TRUE(p.m.useCelsius());
    EXPECT_EQ(itemAt(p.poll(false), 266), (Data{0xA0}));
    p.op(Op::viewGraph, 0, Reply::yes);
    EXPECT_EQ(itemAt(p.poll(false), 266), (Data{0xE0}))
        << "the units change is still on its way: the next copy keeps it";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(itemAt(p.poll(false), 266));
    p.op(Op::viewGraph, 0, Reply::yes);
    EXPECT_EQ(itemAt(p.poll(false), 266), (Data{0x60}))
        << "four frames without it: the copy starts from the status again";
}

TEST(RequestModelReload, HeldTimerButtonReloadsAndTheRunningTimeIsHeld) {
    // Byte 9 reports 12, and bytes 11 and 12 hold 30 and 5, the values the reload writes to byte 9
    // onward.
    Panel p(statusWith({{8, 1}, {9, 12}, {11, 30}, {12, 5}}));
    // Answering No to the reload question sends nothing.
    p.op(Op::holdBatchDry, 0, Reply::no);
    EXPECT_FALSE(itemAt(p.poll(), 9));
    p.op(Op::holdBatchDry);
    // The board changes its own bytes without taking an answer.
    p.board.status[10] = 59;
    p.board.status[9] = 11;  // the dryer's timer runs on
    const Answer a = p.poll(false);
    // The reload item copies bytes 11 and 12 into bytes 9 and 10.
    EXPECT_EQ(itemAt(a, 9), (Data{30, 5}));
    EXPECT_TRUE(itemAt(a, 53)) << "the hold spans two one-second ticks";
    EXPECT_EQ(p.m.status()[9], 12) << "the old time stays shown while the reload is pending";
    // The board stores the reload; the next cycle sees it echoed.
    p.poll(true);
    EXPECT_FALSE(itemAt(p.poll(true), 9));
    EXPECT_EQ(p.m.status()[9], 12) << "the frame that clears the reload is not copied";
    p.poll(true);
    EXPECT_EQ(p.m.status()[9], 30);
}

// Temperature control in AUTO, two-speed: the dialog shows LOW and HIGH, so HIGH can be stepped.
TEST(RequestModelMeterRoll, TouchScreenSpeedsGoToTheSettingsAndTheKnob) {
    // Byte 187 is 0x81 and bytes 155 to 158 are 2, 60, 50, 40, and byte 230 reports 45.
    Panel p(statusWith({{155, 2}, {156, 60}, {157, 50}, {158, 40}, {187, 0x81}, {230, 45}}));
    p.op(Op::openDiagnostics);
    p.op(Op::diagSpeedViaScreen);
    p.op(Op::diagExit);
    ASSERT_TRUE(p.m.meterSpeedByTouch());
    p.op(Op::mcButton);  // Yes: the meter-roll dialog, then the grain temperature editor
    ASSERT_TRUE(p.m.isOpen(D::meterRoll));
    p.op(Op::tempCancel);
    EXPECT_FALSE(itemAt(p.poll(false), 161)) << "only the 5-speed controls take the offset";
    // Four steps on HIGH raise 60 to 64.
    p.op(Op::meterHoldIncrease, 8);  // one click and three repeats on HIGH
    p.op(Op::meterAccept);
    const Answer a = p.poll(false);
    EXPECT_EQ(itemAt(a, 156), (Data{64}));
    EXPECT_FALSE(itemAt(a, 157)) << "unchanged speeds are not requested";
    // The item at 159 carries reported bytes 155 to 158 unchanged.
    EXPECT_EQ(itemAt(a, 159), (Data{2, 60, 50, 40})) << "the knob gets the reported speeds";
}

TEST(RequestModelMeterRoll, KnobUseOpensTheDialogAndCancelRestoresTheSpeeds) {
    Panel p(statusWith({{156, 60},
                        {157, 50},
                        {158, 40},
                        {160, 60},
                        {161, 50},
                        {162, 40},
                        {187, 0x04},
                        {230, 45}}));
    // The board itself turns the knob on and reports HIGH as 70 before the taken poll.
    p.board.status[159] = 0x81;
    p.board.status[160] = 70;
    p.poll(true);  // the knob comes into use and turns HIGH up
    EXPECT_TRUE(p.m.isOpen(D::meterRoll));
    // The speed offset from byte 230 is written to byte 161.
    EXPECT_EQ(itemAt(p.poll(false), 161), (Data{45}));
    p.op(Op::meterCancel);
    // CANCEL writes the stored speeds 60, 50, 40 from bytes 156 to 158 back to the knob bytes 160
    // to 162.
    EXPECT_EQ(itemAt(p.poll(false), 160), (Data{60, 50, 40}));

    // A second panel: with byte 187 at 0x03 the same knob byte does not open the dialog.
    Panel learning(statusWith({{187, 0x03}}));
    learning.board.status[159] = 0x80;
    learning.poll(true);
    EXPECT_FALSE(learning.m.isOpen(D::meterRoll)) << "VARIABLE control outside learning";
}

TEST(RequestModelMeterRoll, AcceptStoresNoSpeedNobodyMoved) {
    // The 5-speed knob opens on the speed offset, not on the stored MED speed.
    Panel p(statusWith({{156, 60}, {157, 50}, {158, 40}, {187, 0x04}, {230, 45}}));
    // The knob reports MED as 45, the same as the offset in byte 230.
    p.board.status[159] = 0x80;
    p.board.status[160] = 60;
    p.board.status[161] = 45;
    p.board.status[162] = 40;
    // The first taken poll opens the dialog; the second lets the board settle before ACCEPT.
    p.poll(true);
    ASSERT_TRUE(p.m.isOpen(D::meterRoll));
    p.poll(true);
    p.op(Op::meterAccept);
    const Answer a = p.poll(false);
    EXPECT_FALSE(itemAt(a, 157)) << "the offset is not stored as the MED speed";
}

TEST(RequestModelMeterRoll, LeavingVariableAutoRestoresTheStoredSpeeds) {
    Panel p(statusWith({{156, 60}, {157, 50}, {158, 40}, {187, 0x83}}));
    // Byte 187 drops 0x80 at the board, and the next taken cycle both notices it and sends the
    // stored speeds.
    p.board.status[187] = 0x03;
    EXPECT_EQ(itemAt(p.poll(true), 160), (Data{60, 50, 40})) << "raised and sent in one cycle";
    EXPECT_FALSE(itemAt(p.poll(true), 160)) << "cleared when the board reports them";
}

TEST(RequestModelBatchSetup, CriteriaSendTheSchemeAtOnceAndTheRestAtAccept) {
    // Starting values for the batch setup: 187 is 0x01, 224 is 0x00, 257 is 0x12 and 266 is 0x20.
    Panel p(statusWith({{3, 2}, {8, 1}, {187, 0x01}, {224, 0x00}, {257, 0x12}, {266, 0x20}}));
    p.op(Op::openMcSetup);
    ASSERT_TRUE(p.m.isOpen(D::batchSetup));
    p.op(Op::batchMoisture);
    const Answer now = p.poll(false);
    // The scheme goes from 0x01 to 0x86 in the same cycle as the operator step.
    EXPECT_EQ(itemAt(now, 187), (Data{0x86})) << "batch moisture averaging, never type 7";
    EXPECT_EQ(itemAt(now, 224), (Data{0x10})) << "FULL HEAT";
    EXPECT_FALSE(itemAt(now, 257)) << "the criteria wait for ACCEPT";
    p.op(Op::batchAccept);
    const Answer accepted = p.poll(false);
    // 0x12 becomes 0x40 after ACCEPT.
    EXPECT_EQ(itemAt(accepted, 257), (Data{0x40})) << "dual plenum cleared on a multi-fan dryer";
    // 0x20 becomes 0x38 after ACCEPT.
    EXPECT_EQ(itemAt(accepted, 266), (Data{0x38}));
}

TEST(RequestModelBatchSetup, AcceptWithoutACriterionKeepsTheDialog) {
    Panel p(statusWith({{8, 1}, {257, 0x10}}));
    p.op(Op::openMcSetup);
    // Byte 257 reports 0x10; this step turns that criterion off, leaving none selected.
    p.op(Op::batchTime);  // off again: no criterion
    p.op(Op::batchAccept);
    EXPECT_TRUE(p.m.isOpen(D::batchSetup));
    EXPECT_FALSE(itemAt(p.poll(false), 257));
}

TEST(RequestModelDryingMode, SchemesAndModes) {
    // Byte 187 reports 0x86 when the setup opens.
    Panel cf(statusWith({{187, 0x86}}));
    cf.op(Op::openMcSetup);
    // Opening the setup already replaces the reported scheme, and the board stores 0x01.
    EXPECT_EQ(itemAt(cf.poll(true), 187), (Data{0x01})) << "unknown scheme: temperature 2-speed";
    cf.op(Op::cfVariable);  // a moisture option, greyed under a temperature scheme
    EXPECT_FALSE(itemAt(cf.poll(true), 187));
    cf.op(Op::cfMoisture);
    cf.op(Op::cfVariable);
    EXPECT_EQ(itemAt(cf.poll(false), 187), (Data{0x03}));
    cf.op(Op::cfAccept);
    EXPECT_FALSE(itemAt(cf.poll(false), 224)) << "nothing else changed";

    // A scheme replaces bits 0-2 only; AUTO, set by the dryer after the dialog opened, stays.
    Panel autoOn(statusWith({{187, 0x01}}));
    autoOn.op(Op::openMcSetup);
    autoOn.board.status[187] = 0x81;
    autoOn.poll(true);
    autoOn.op(Op::cfMoisture);
    EXPECT_EQ(itemAt(autoOn.poll(false), 187), (Data{0x84}));

    // Byte 8 reports 1 and byte 225 is 0x20; accepting the mode writes 0 to byte 8.
    Panel noBatch(statusWith({{8, 1}, {225, 0x20}}));
    noBatch.op(Op::openDryingMode);
    noBatch.op(Op::modeAccept);
    EXPECT_EQ(itemAt(noBatch.poll(false), 8), (Data{0})) << "staged batch does not exist here";
}

TEST(RequestModelBracket, PairsStayWithinTheirRules) {
    // The bracket starts at 9, 1, 5, 5 in bytes 226 to 229, and the defaults replace them.
    Panel p(statusWith({{187, 0x04}, {226, 9}, {227, 1}, {228, 5}, {229, 5}}));
    p.op(Op::openMcSetup);
    p.op(Op::openBracket);
    p.op(Op::bracketDefaults);  // moisture: 6 / 3, metering 6 / 3
    for (int i = 0; i < 4; ++i)
        p.op(Op::bracketLimitDec);  // outer 5, 4, 3, then stops at the inner value
    p.op(Op::bracketSelect);
    p.op(Op::bracketLimitInc);  // inner 3 is not below outer 3
    for (int i = 0; i < 5; ++i)
        p.op(Op::bracketSpeedInc);  // inner 4, 5, 6, 7 = outer + 1, then stops
    p.op(Op::bracketAccept);
    const Answer a = p.poll(false);
    // Outer moisture limit: 6 stepped down to 3, where it meets the inner value.
    EXPECT_EQ(itemAt(a, 226), (Data{3}));
    EXPECT_EQ(itemAt(a, 227), (Data{3}));
    EXPECT_EQ(itemAt(a, 228), (Data{6}));
    // The inner speed stops at 7, one above the outer 6.
    EXPECT_EQ(itemAt(a, 229), (Data{7}));
}

TEST(RequestModelControlOptions, ThreeSpeedAcceptSetsItsBitOnAFreshCopy) {
    // Byte 224 reports 0x81; the accept sets 0x02 and keeps the other bits, giving 0x83.
    Panel p(statusWith({{187, 0x02}, {224, 0x81}}));
    p.board.status[159] = 0x80;
    p.poll(true);
    ASSERT_TRUE(p.m.isOpen(D::meterRoll));
    p.op(Op::meterAccept);
    EXPECT_EQ(itemAt(p.poll(false), 224), (Data{0x83}));
}

TEST(RequestModelBurners, AirswitchModesAndDifferentials) {
    // Bytes 104 to 106 each gain 0x04 (0x01 to 0x05, 0x00 to 0x04, 0x02 to 0x06), while 101 is
    // left out.
    Panel p(statusWith({{3, 2}, {101, 0x03}, {104, 0x01}, {105, 0x00}, {106, 0x02}}));
    p.op(Op::openDiagnostics);
    // A No to the second question leaves every byte as reported.
    p.op(Op::diagAirswitch, 0, Reply::yes, Reply::no);
    EXPECT_EQ(p.poll(false).type, FrameType::idle) << "the second question answered No";
    p.op(Op::diagAirswitch);
    p.op(Op::diagExit);
    const Answer a = p.poll(false);
    EXPECT_EQ(itemAt(a, 104), (Data{0x05}));
    EXPECT_EQ(itemAt(a, 105), (Data{0x04}));
    EXPECT_EQ(itemAt(a, 106), (Data{0x06}));
    EXPECT_FALSE(itemAt(a, 101)) << "only the present fan/heaters";

    Panel modes(statusWith({{101, 0x03}, {106, 0x02}}));
    modes.op(Op::openBurnerMode);
    modes.op(Op::burnerAccept);
    const Answer m = modes.poll(false);
    // 0x02 becomes 0x00 on ACCEPT without other changes.
    EXPECT_EQ(itemAt(m, 106), (Data{0x00})) << "mode 2 checks nothing and goes back as HI / LO";
    EXPECT_FALSE(itemAt(m, 101));

    // Both differential bytes report 2; only byte 98 is stepped to 4, so the answer holds one
    // item.
    Panel diff(statusWith({{97, 2}, {98, 2}}));
    diff.op(Op::openDifferential);
    diff.op(Op::diffPlenum, 3);
    diff.op(Op::diffValue, 4);
    diff.op(Op::diffAccept);
    const Answer d = diff.poll(false);
    EXPECT_EQ(itemAt(d, 98), (Data{4}));
    EXPECT_EQ(d.items.size(), 1u);
}

// Bytes 199 and 200 report 0 and 150, and the item is written high byte first. "1555" drops its
// fourth digit, delete alone sends 0, and typing the reported 150 sends nothing.
TEST(RequestModelMoisture, KeypadSendsTheTypedSetpoint) {
    struct Case {
        const char* keys;
        std::optional<Data> sent;
    } cases[] = {
        {"155", Data{0, 155}}, {"1555", Data{0, 155}}, {"D", Data{0, 0}}, {"", {}}, {"150", {}}};
    for (const Case& c : cases) {
        Panel p(statusWith({{187, 0x04}, {199, 0}, {200, 150}}));
        p.op(Op::mcButton);
        p.op(Op::moistModify);
        ASSERT_TRUE(p.m.isOpen(D::moistureKeypad));
        for (char k : std::string(c.keys))
            p.op(Op::moistKey, k == 'D' ? kDeleteKey : k - '0');
        p.op(Op::moistAccept);
        EXPECT_EQ(itemAt(p.poll(), 199), c.sent) << c.keys;
    }
}

TEST(RequestModelHardware, FanCountsFollowTheModulesAndEndDualPlenum) {
    // Fan heaters, modules and the dual-plenum bit start from 0, 0 and 0x12.
    Panel p(statusWith({{3, 0}, {4, 0}, {183, 0x04}, {225, 0x80}, {257, 0x12}}));
    p.op(Op::openHardware);
    p.op(Op::hwFanHeaters);  // One -> Two
    p.op(Op::hwFanHeaters);  // -> Three
    p.op(Op::hwFanHeaters);  // -> One
    p.op(Op::hwModules);     // two modules: One is not allowed, Three
    p.op(Op::hwModules);     // three modules: Four
    p.op(Op::hwAccept);
    const Answer a = p.poll(false);
    EXPECT_EQ(itemAt(a, 3), (Data{3}));
    EXPECT_EQ(itemAt(a, 4), (Data{2}));
    // 0x12 loses 0x02 once more than one fan is chosen.
    EXPECT_EQ(itemAt(a, 257), (Data{0x10}));
    EXPECT_FALSE(itemAt(a, 5));
}

TEST(RequestModelUnloadRates, DefaultsOfferedOnceWhileSteppingAndAlwaysAtAccept) {
    // Byte 207 reports 11 and byte 209 reports 10.
    Panel p(statusWith({{207, 11}, {209, 10}}));
    p.op(Op::openUnloadParameters);
    p.op(Op::unloadMaxDown, 0, Reply::no);   // 10 / 10: warned, No
    p.op(Op::unloadMaxDown, 0, Reply::yes);  // 9 / 10: no second warning
    // With No to the closing question nothing goes out, as the idle poll confirms.
    p.op(Op::unloadAccept, 0, Reply::no);
    EXPECT_EQ(p.poll(false).type, FrameType::idle);
    p.op(Op::openUnloadParameters);
    p.op(Op::unloadMinUp, 0, Reply::yes);  // 11 / 11, not asked again
    p.op(Op::unloadAccept, 0, Reply::yes);
    const Answer a = p.poll(false);
    // The high byte comes first: 0 then 80.
    EXPECT_EQ(itemAt(a, 206), (Data{0, 80})) << "high byte first";
    EXPECT_FALSE(itemAt(a, 208)) << "the dryer's minimum is already 10";

    // Byte 50 reports 0x80; stepping down and toggling on gives 0x38.
    Panel ptm(statusWith({{50, 0x80}}));
    ptm.op(Op::openTempManager);
    ptm.op(Op::ptmTimeDown);  // 0 wraps to 7
    ptm.op(Op::ptmOnOff);
    ptm.op(Op::ptmAccept);
    EXPECT_EQ(itemAt(ptm.poll(false), 50), (Data{0x38}));
}

TEST(RequestModelPrinter, SummaryGoesOutOnceAndTheEnabledBitIsCompared) {
    // Bytes 216 to 219 report 0x11, 0x45, 0x20 and 0x24.
    Panel p(statusWith({{216, 0x11}, {217, 0x45}, {218, 0x20}, {219, 0x24}}));
    p.op(Op::openPrinter);
    p.op(Op::printerPrint);  // disabled: Yes enables it and prints
    const Answer a = p.poll(false);
    // Byte 217 goes out as 0x05 although 0x45 was reported.
    EXPECT_EQ(itemAt(a, 216), (Data{0x11, 0x05}));
    EXPECT_EQ(itemAt(a, 218), (Data{0x00, 0x20})) << "reported switches are not sent back";
    const Answer b = p.poll(false);
    EXPECT_FALSE(itemAt(b, 218)) << "one-shot";
    EXPECT_TRUE(itemAt(b, 216));
    // The board changes both bytes without taking an answer; the next poll sees them and the one
    // after is idle.
    p.board.status[217] = 0x05;  // only the enabled bit needs to match
    p.board.status[216] = 0x77;
    p.poll(false);
    EXPECT_EQ(p.poll(false).type, FrameType::idle);
}

TEST(RequestModelService, ZeroingBushelsAndDrivingTheMeterRollOutput) {
    // Bytes 164 and 165 hold a nonzero counter, 0x10 and 0x27.
    Panel p(statusWith({{164, 0x10}, {165, 0x27}}));
    p.op(Op::openBushels);
    p.op(Op::bushelsClear);
    p.op(Op::bushelsAccept);
    EXPECT_EQ(itemAt(p.poll(false), 238), (Data{0x08}));
    // The first taken answer still holds 0x08, because the board's bytes are read before it stores
    // them.
    EXPECT_EQ(itemAt(p.poll(true), 238), (Data{0x08})) << "repeated until the counter reads 0";
    EXPECT_EQ(itemAt(p.poll(true), 238), (Data{0x00})) << "then once more with bit 3 clear";
    EXPECT_EQ(p.poll(true).type, FrameType::idle);

    Panel v(statusWith({{236, 255}, {237, 10}}));
    v.op(Op::openDiagnostics);
    v.op(Op::openVoltage);
    // Byte 236 already reports 255, so the step only selects drive 1 in byte 238.
    v.op(Op::voltMaxUp);  // already at 255: nothing to write but the drive selection
    const Answer a = v.poll(false);
    EXPECT_FALSE(itemAt(a, 236));
    EXPECT_EQ(itemAt(a, 238), (Data{1}));
    v.op(Op::voltMinUp);
    const Answer b = v.poll(false);
    EXPECT_EQ(itemAt(b, 237), (Data{11}));
    EXPECT_EQ(itemAt(b, 238), (Data{2}));
    v.op(Op::voltCancel);
    // The board takes this answer; nothing earlier was taken, so it still reports 0 in byte 238.
    const Answer c = v.poll(true);
    EXPECT_EQ(itemAt(c, 237), (Data{11})) << "a stepped value stays sent after CANCEL";
    EXPECT_EQ(itemAt(c, 238), std::nullopt) << "the dryer reports 0 already";

    // The voltage setup closes with the diagnostics that own it, as its CANCEL does.
    Panel w(statusWith({{236, 200}, {237, 10}}));
    w.op(Op::openDiagnostics);
    w.op(Op::openVoltage);
    w.op(Op::voltMaxUp);
    // Two taken polls let the board report drive 1 in byte 238, so resetting it to 0 must be sent.
    w.poll(true);
    w.poll(true);  // the dryer drives the maximum output
    w.op(Op::diagExit);
    EXPECT_FALSE(w.m.isOpen(D::voltage));
    EXPECT_EQ(itemAt(w.poll(false), 238), (Data{0}));
}

TEST(RequestModelDataLogger, OnAndOffChangeOnlyBitZero) {
    // Byte 289 reports 0x06, with bit 0 clear.
    Panel p(statusWith({{289, 0x06}}));
    p.op(Op::openDataLogger);
    p.op(Op::loggerOff);  // already off
    EXPECT_EQ(p.poll(false).type, FrameType::idle);
    p.op(Op::loggerOn);
    // Only bit 0 is set: 0x06 becomes 0x07.
    EXPECT_EQ(itemAt(p.poll(true), 289), (Data{0x07}));
    p.poll(true);  // the dryer reports ON
    EXPECT_EQ(p.poll(false).type, FrameType::idle);
    p.op(Op::loggerOff);  // back to the value the dialog opened with
    // The model sends 0x06 because the board now reports 0x07.
    EXPECT_EQ(itemAt(p.poll(false), 289), (Data{0x06})) << "the dryer has ON now";
}

// Every byte of a command item that differs from what the dryer reports was written by a step
// or by one of the display's own rules; items come in table order, once each, and a frame
// holds at most 108 bytes.
TEST(RequestModelRandomRuns, NeverSendAByteNoStepChose) {
    // Counts command frames across all seeds, so the final check can tell that the runs produced
    // commands.
    int commandFrames = 0;
    // Two hundred seeds of 600 steps each, played through a fresh model per seed.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const request_model::Run run = generateRun(seed, 600);
        RequestModel m(run.start);
        // -1 until the first reconnect; then it counts the cycles that must be idle.
        int idleAfterReconnect = -1;
        playRun(run, m, [&](size_t step, const Answer& a, const RequestModel& model) {
            // Built only when an expectation fails.
            auto where = [&] {
                return "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " +
                       describe(run.steps[step]);
            };
            // The eight cycles after each reconnect frame must all be idle.
            if (idleAfterReconnect >= 0 && idleAfterReconnect < 8) {
                EXPECT_EQ(a.type, FrameType::idle) << where();
                ++idleAfterReconnect;
            }
            if (a.type == FrameType::reconnect) idleAfterReconnect = 0;
            if (a.type != FrameType::command) return;
            ++commandFrames;
            // A frame counts 4 bytes before its items and 3 per item plus its data: two items of 2
            // bytes make 4 + 5 + 5 = 14.
            int length = 4, last = -1;
            for (const Item& item : a.items) {
                const SetpointRequest& r = requestInfo(item.kind);
                // Kinds must rise strictly, which gives table order and no repeated item.
                EXPECT_GT(static_cast<int>(item.kind), last) << where();
                last = static_cast<int>(item.kind);
                length += 3 + static_cast<int>(item.data.size());
                // Only items whose source is a request are checked byte by byte.
                if (r.source != DataSource::request) continue;
                for (size_t i = 0; i < item.data.size(); ++i) {
                    const int at = item.offset + static_cast<int>(i);
                    // A byte that matches the display's copy of the status needs no author; one
                    // that differs must have been written by a step or by one of the display's
                    // rules.
                    if (item.data[i] != model.status()[at]) {
                        EXPECT_TRUE(model.chosen(at)) << where() << " byte " << at;
                    }
                }
            }
            EXPECT_LE(length, 108) << where();
        });
    }
    // Guards against runs that reach no commands and so check nothing.
    EXPECT_GT(commandFrames, 1000);
}

}  // namespace
}  // namespace request_model
