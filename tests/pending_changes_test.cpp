/*
 * Tests how operator requests are labelled and written as text, and how a pending change is
 * followed from its raise until an echo confirms it or a withdrawal ends it. The fixture points
 * the change clock at the global nowMs. It routes raised, confirmed and withdrawn events into text
 * lines. It then decodes a dryer frame so that every old value is known: load delay 2:00 and
 * plenum 2 at 170. Each test raises requests, moves nowMs, decodes echo frames and compares the
 * pending list and the event lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/command_frame.h"
#include "link/request_labels.h"
#include "tests/link_fixture.h"

namespace {

TEST(RequestLabels, EveryKindHasANameAndAValueText) {
    // The same five bytes serve every kind, since only a non-empty name and value text are checked
    // here, not their content.
    const uint8_t bytes[kChangeBytes] = {5, 0, 1, 2, 3};
    for (const RequestLabel& row : kRequestLabels) {
        EXPECT_STRNE(row.name, "") << static_cast<int>(row.kind);
        EXPECT_FALSE(requestValueText(row.kind, bytes, false).empty()) << row.name;
    }
}

TEST(RequestLabels, ValuesAreWrittenAsTheScreensShowThem) {
    struct Case {
        RequestKind kind;
        std::vector<uint8_t> bytes;
        bool celsius;
        const char* text;
        const char* unit;
    };
    // The cases show the byte layouts. Load delay is minutes then seconds, so {5,0} reads 5:00.
    // Temperatures are little-endian signed Fahrenheit: {0xF6,0xFF} is 0xFFF6, which is -10. In
    // Celsius, 180°F gives (180-32)*5/9 ≈ 82.2, shown as 82. For moisture, 155 in the second byte
    // reads 15.5. The clock bytes are minute, hour, then the three date bytes.
    const Case cases[] = {
        {RequestKind::loadDelay, {5, 0}, false, "LOAD STARTUP DELAY 5:00", "minutes : seconds"},
        {RequestKind::plenumSetpoint2,
         {180, 0},
         false,
         "PLENUM 2 180\xC2\xB0"
         "F",
         "\xC2\xB0"
         "F"},
        {RequestKind::plenumSetpoint2,
         {180, 0},
         true,
         "PLENUM 2 82\xC2\xB0"
         "C",
         "\xC2\xB0"
         "C"},
        {RequestKind::grainLoSetpoint,
         {0xF6, 0xFF},
         false,
         "GRAIN LO-TEMP -10\xC2\xB0"
         "F",
         "\xC2\xB0"
         "F"},
        {RequestKind::moistureSetpoint, {0, 155}, false, "MOISTURE SETPOINT 15.5%", "%"},
        {RequestKind::maxUnloadRate, {0, 80}, false, "MAXIMUM UNLOAD RATE 80%", "%"},
        // The first differential byte is plenum 6; a difference is never converted.
        {RequestKind::burnerDifferential1,
         {3},
         true,
         "PLENUM 6 BURNER DIFFERENTIAL 3\xC2\xB0"
         "F",
         "\xC2\xB0"
         "F"},
        {RequestKind::dryingControl, {0x12}, false, "DRYING CONTROL 0x12", ""},
        {RequestKind::clock, {30, 14, 5, 10, 26}, false, "CLOCK 14:30 5/10/26", ""},
    };
    for (const Case& c : cases) {
        // Only a raw pointer is passed, so the kind alone decides how many bytes are read; the
        // differential case supplies a single byte.
        EXPECT_EQ(requestChangeText(c.kind, c.bytes.data(), c.celsius), c.text);
        EXPECT_STREQ(requestUnit(c.kind, c.celsius), c.unit) << c.text;
    }
}

// Observed events as lines: "raised LOAD STARTUP DELAY 2:00 -> 5:00 at 1000".
std::vector<std::string> events;
// The observer lambdas capture nothing, so the event log and the clock they use are file-scope
// globals.
void observe(const char* what, const ChangeEvent& e) {
    events.push_back(std::string(what) + " " + requestLabel(e.kind).name + " " + e.oldText +
                     " -> " + e.newText + " at " + std::to_string(e.atMs));
}
int64_t nowMs = 1000;

class PendingChangesTest : public ::testing::Test, public DecoderTest {
protected:
    void SetUp() override {
        events.clear();
        nowMs = 1000;
        // TearDown removes this hook, so no later test reads nowMs.
        setChangeClock([] { return nowMs; });
        ChangeObserver o;
        o.raised = [](const ChangeEvent& e) { observe("raised", e); };
        o.confirmed = [](const ChangeEvent& e) { observe("confirmed", e); };
        o.withdrawn = [](const ChangeEvent& e) { observe("withdrawn", e); };
        setChangeObserver(s(), o);
        // Decoding this frame first gives the raised events their old texts (2:00, 170°F).
        decode(dryer);
    }
    void TearDown() override { setChangeClock(nullptr); }

    void ask(RequestKind k, std::initializer_list<uint8_t> bytes) {
        raiseRequestWith(s(), k, std::data(bytes), static_cast<int>(bytes.size()));
    }
    // The kinds the next command frame carries, by offset.
    std::vector<int> sentOffsets() {
        CommandBuffer buffer;
        std::vector<int> offsets;
        // No frame means nothing is being sent, which shows up as an empty list.
        if (!buildCommandFrame(s(), buffer)) return offsets;
        int at = 2;
        // Byte 1 holds the entry count. Entries start at byte 2, each with a big-endian two-byte
        // offset, a length byte and that many value bytes. A two-byte load delay therefore
        // advances `at` by 5.
        for (int i = 0; i < buffer.bytes[1]; ++i) {
            offsets.push_back(buffer.bytes[at] * 256 + buffer.bytes[at + 1]);
            at += 3 + buffer.bytes[at + 2];
        }
        return offsets;
    }

    Frame dryer =
        Frame().set(field::loadDelay, {2, 0}).set(field::plenumSetpoint.plenum(2), {170, 0});
};

TEST_F(PendingChangesTest, AChangeIsFollowedFromItsRaiseToItsEcho) {
    ask(RequestKind::loadDelay, {5, 0});
    EXPECT_TRUE(changeOnItsWay(s(), RequestKind::loadDelay));
    nowMs = 1500;
    ask(RequestKind::plenumSetpoint2, {180, 0});
    nowMs = 2000;
    // This raise produces no second raised event in the log checked below.
    ask(RequestKind::loadDelay, {5, 0});  // asked again, same value: still on its way since 1000

    auto pending = changesOnTheirWay(s());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].text, "LOAD STARTUP DELAY 5:00");
    EXPECT_EQ(pending[0].raisedAtMs, 1000);
    EXPECT_EQ(pending[1].text,
              "PLENUM 2 180\xC2\xB0"
              "F");

    nowMs = 2500;
    // The echo carries 5:00, so the load delay is confirmed at 2500. Plenum 2 still reads 170, so
    // that change stays on its way.
    decode(dryer.set(field::loadDelay, {5, 0}));
    EXPECT_FALSE(changeOnItsWay(s(), RequestKind::loadDelay));
    EXPECT_TRUE(changeOnItsWay(s(), RequestKind::plenumSetpoint2));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "raised LOAD STARTUP DELAY 2:00 -> 5:00 at 1000",
                          "raised PLENUM 2 170\xC2\xB0"
                          "F -> 180\xC2\xB0"
                          "F at 1500",
                          "confirmed LOAD STARTUP DELAY 2:00 -> 5:00 at 2500",
                      }));
}

TEST_F(PendingChangesTest, OnlyTheOperatorsChangesAreFollowed) {
    ask(RequestKind::clock, {30, 14, 5, 10, 26});
    // Neither the clock nor restoreSpeeds shows up among the changes on their way, as the single
    // pending entry below proves.
    raiseRequest(s(), RequestKind::restoreSpeeds);
    // The zeroing command is the operator's; the decoder repeats it without a new change.
    s().request[field::auxCommandBits.offset] = field::kZeroTotalBushelsBit;
    raiseRequest(s(), RequestKind::auxCommandBits);
    nowMs = 9000;
    // While the counter reads nonzero, these frames leave the operator's command pending with its
    // raise time of 1000.
    decode(dryer.set(field::totalBushels, {1, 0, 0, 0}));
    decode(dryer.set(field::totalBushels, {2, 0, 0, 0}));

    const auto pending = changesOnTheirWay(s());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].kind, RequestKind::auxCommandBits);
    EXPECT_EQ(pending[0].raisedAtMs, 1000);

    // The counter reads 0: the decoder sends the byte once more without the command, and the
    // dryer's echo of it confirms the operator's change.
    nowMs = 9500;
    // The echo without the command bit confirms the change at 9500, not at the time of the first
    // frame.
    decode(dryer.set(field::totalBushels, {0, 0, 0, 0}));
    EXPECT_FALSE(changeOnItsWay(s(), RequestKind::auxCommandBits));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "raised SERVICE COMMANDS 0x00 -> 0x08 at 1000",
                          "confirmed SERVICE COMMANDS 0x00 -> 0x08 at 9500",
                      }));
}

TEST_F(PendingChangesTest, AWithdrawnChangeIsNoLongerSentAndLeavesTheDryersValue) {
    startWorkingCopy(s(), RequestKind::loadDelay);
    s().request[field::loadDelay.offset] = 5;
    // This returns true only because the edited byte, 5, differs from the dryer's 2.
    ASSERT_TRUE(raiseIfChanged(s(), RequestKind::loadDelay));
    EXPECT_EQ(sentOffsets(), std::vector<int>{field::loadDelay.offset});

    nowMs = 40000;
    // Withdrawing puts the request byte back to the dryer's value, so the next frame carries
    // nothing and the event is stamped 40000.
    withdrawRequest(s(), RequestKind::loadDelay);
    EXPECT_FALSE(isPending(s(), RequestKind::loadDelay));
    EXPECT_FALSE(changeOnItsWay(s(), RequestKind::loadDelay));
    EXPECT_TRUE(sentOffsets().empty());
    EXPECT_EQ(s().request[field::loadDelay.offset], 2);
    EXPECT_EQ(events.back(), "withdrawn LOAD STARTUP DELAY 2:00 -> 5:00 at 40000");

    // An editor opened and accepted untouched afterwards sends nothing.
    startWorkingCopy(s(), RequestKind::loadDelay);
    // The working copy now equals the dryer's value, so nothing is raised.
    EXPECT_FALSE(raiseIfChanged(s(), RequestKind::loadDelay));
    // A late echo of the withdrawn value confirms nothing.
    decode(dryer.set(field::loadDelay, {5, 0}));
    // Only the raised and withdrawn events exist; the late echo of 5 added none.
    EXPECT_EQ(events.size(), 2u);
}

// The flag cleared by an echo while the operator raised the kind again: the new raise is
// still followed.
TEST_F(PendingChangesTest, ARaiseMadeAsTheEchoClearsStaysFollowed) {
    ask(RequestKind::loadDelay, {5, 0});
    // This token belongs to the first raise; the second raise makes it stale.
    const uint8_t token = pendingToken(s(), RequestKind::loadDelay);
    ask(RequestKind::loadDelay, {6, 0});
    // The clear with the stale token is refused, so the 6:00 request stays pending.
    EXPECT_FALSE(clearPendingIf(s(), RequestKind::loadDelay, token));
    noteChangeCleared(s(), RequestKind::loadDelay);  // as if the clear had won just before
    EXPECT_TRUE(changeOnItsWay(s(), RequestKind::loadDelay));
    EXPECT_EQ(changesOnTheirWay(s())[0].text, "LOAD STARTUP DELAY 6:00");
}

}  // namespace
