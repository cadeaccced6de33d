#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "link/command_frame.h"
#include "tests/link_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(StatusDecoder, UnchangedFrameDoesNothingAndFirstFrameRepaintsWhatDiffers) {
    DecoderTest t;
    Frame start;  // all zero, byte 171 as preset at start-up
    EXPECT_EQ(t.decode(start), Lines{});

    Frame f;
    f.set(field::operationFlags, {0x00})
        .set(field::fanHeaterCountCode, {2})
        .set(field::plenumTemp.plenum(1), {0x2C, 0x01});
    EXPECT_EQ(t.decode(f),
              (Lines{"plenumPanel", "plenumSetpointPanel", "grainTempSetpointPanel",
                     "plenumPanel/plenum1", "rightStatusBar", "statusChart", "batchPanel"}));
    EXPECT_EQ(t.decode(f), Lines{});
}

// Every byte of the frame changed on its own (bit 0 flipped): what the decoder asks for, in
// order. The ranges cover offsets 0..299 once each, so a row that takes in a neighbouring
// byte, or a byte that lost its row, shows here.
TEST(StatusDecoder, EachByteChangedAloneRepaintsWhatShowsIt) {
    struct Range {
        int first, last;
        Lines expected;
    };
    const Lines batch{"batchPanel"};
    const Lines statusText{"rightStatusBar/statusText"};
    const Lines statusBar{"rightStatusBar"};
    const Lines plenumPanel{"plenumPanel"};
    const Lines picture{"picture"};
    const Lines calibration{"calibration"};
    const Lines switchTest{"switchTest"};
    const Lines knob{"knobDialog"};
    auto setpoint = [](int plenum) {
        const std::string p = "/plenum" + std::to_string(plenum);
        return Lines{"plenumSetpointPanel" + p, "plenumPanel" + p};
    };
    auto temp = [](int plenum) { return Lines{"plenumPanel/plenum" + std::to_string(plenum)}; };
    const Range ranges[] = {
        {0, 2, {}},
        {3, 3, {"plenumPanel", "plenumSetpointPanel", "grainTempSetpointPanel"}},
        {4, 7, {}},
        {8,
         8,
         {"layout", "batchButton", "batchPanel", "setupMenu", "plenumPanel", "plenumSetpointPanel",
          "grainTempSetpointPanel", "extendedSetup", "miscButton"}},
        {9, 23, batch},
        {24, 25, statusText},
        {26, 27, {"oogTimerPanel/minutes", "oogTimerPanel/seconds"}},
        {28, 28, statusText},
        {29, 30, {}},
        {31, 32, {"loadDelayPanel/minutes", "loadDelayPanel/seconds"}},
        {33, 38, {}},
        {39, 40, statusText},
        {41, 42, {"unloadDelayPanel/minutes", "unloadDelayPanel/seconds"}},
        {43, 43, statusText},
        {44, 45, {}},
        {46, 47, {"fanPanel"}},
        {48, 48, {}},
        {49, 49, picture},
        {50, 51, {}},
        {52, 52, {"picture", "knobDialog", "rightStatusBar"}},
        {53, 58, {}},  // 58: only bit 7 (a load starting or ending) does anything
        {59, 60, setpoint(6)},
        {61, 62, setpoint(5)},
        {63, 64, setpoint(4)},
        {65, 66, setpoint(3)},
        {67, 68, setpoint(2)},
        {69, 70, setpoint(1)},
        {71, 72, temp(6)},
        {73, 74, temp(5)},
        {75, 76, temp(4)},
        {77, 78, temp(3)},
        {79, 80, temp(2)},
        {81, 82, temp(1)},
        {83, 100, {}},
        {101, 106, {"diagnostics"}},
        {107, 112, {}},
        {113, 118, {"rightStatusBar", "diagnostics"}},  // 118 bit 5: the airswitch rule
        {119, 124, {}},
        {125, 142, plenumPanel},
        {143, 148, {"plenumPanel", "diagnostics"}},  // 148 bit 3: the airswitch rule
        {149, 150, {"grainTempSetpointPanel/grainSetpoint"}},
        {151, 152, {"picture", "grainTempSetpointPanel/grainHiSetpoint"}},
        {153, 154, {"picture", "grainTempSetpointPanel/grainLoSetpoint"}},
        {155, 155, {}},
        {156, 162, knob},  // 159-162: the knob's value and speeds, followed in the requests
        {163, 163, {}},
        {164, 167, {"bushelsSetup"}},
        {168, 168, picture},
        {169, 170, {}},
        {171, 171, {"rightStatusBar", "statusChart", "batchPanel"}},
        {172, 172, {"rightStatusBar", "statusChart"}},
        {173, 176, {}},
        {177, 178, {"switchTest", "lightOutputs"}},  // shorted outputs
        {179, 179, {"switchTest", "oogTimerPanel", "miscButton"}},
        {180, 183, switchTest},
        {184, 184, {}},
        {185, 185, {"warningStrip", "record 0/1"}},
        {186, 186, {"warningStrip"}},  // a node without a warning id is never recorded
        {187, 187, knob},
        {188, 188, statusBar},
        {189, 196, calibration},
        {197, 198, {}},
        {199, 200, {"moistureSetpoint"}},
        {201, 201, {"moistureSetpoint", "knobDialog"}},
        {202, 217, {}},
        {218, 219, calibration},
        {220, 220, picture},
        {221, 222, batch},
        {223, 223, picture},
        {224, 224, {}},
        {225, 225, {"switchTest", "plenumPanel", "burnerModeButton"}},
        {226, 229, {}},
        {230, 230, {"bracketSetup"}},
        {231, 231, {}},
        {232, 235, calibration},
        {236, 238, {}},
        {239, 240, {"lightOutputs"}},
        {241, 244, calibration},
        {245, 245, picture},
        {246, 246, {}},
        {247, 248, {"picture", "batchPanel"}},
        {249, 251, picture},
        {252, 255, batch},
        {256, 256, {}},
        {257,
         257,
         {"batchPanel", "miscButton", "plenumPanel", "plenumSetpointPanel",
          "grainTempSetpointPanel"}},
        {258, 259, {"plenumSetpointPanel/loPlenum2"}},
        {260, 261, {"plenumSetpointPanel/loPlenum1"}},
        {262, 263, {"picture", "batchPanel"}},
        {264, 265, batch},
        {266, 268, {}},  // 266: bit 6 (the screen view) runs the layout, bit 7 (units) repaints
        {269, 270, {"fanPanel"}},
        {271, 271, statusBar},
        {272, 273, {}},
        {274, 275, {"batchSetup"}},
        {276, 276, {}},
        {277, 278, {"batchSetup"}},
        {279, 299, {}},
    };
    int next = 0;
    for (const Range& r : ranges) {
        ASSERT_EQ(r.first, next) << "ranges must cover every offset once, in order";
        next = r.last + 1;
        for (int k = r.first; k <= r.last; ++k) {
            DecoderTest t;
            Frame f;
            f.b[k] ^= 0x01;
            EXPECT_EQ(t.decode(f), r.expected) << "byte " << k;
        }
    }
    EXPECT_EQ(next, kStatusBytes);
}

// Values changed together: a 16-bit value or a minutes/seconds setting repaints once, the
// bytes of the running timers, counters and per-plenum groups each on their own.
TEST(StatusDecoder, GroupsRepaintOnceOtherBytesEachOnTheirOwn) {
    struct Case {
        int offset;
        std::vector<uint8_t> bytes;
        Lines expected;
    };
    const Case cases[] = {
        {9, {5, 30}, {"batchPanel", "batchPanel"}},  // running timer: byte by byte
        {11, {5, 30}, {"batchPanel"}},               // setting: one group
        {71, {1, 0, 0, 0, 200, 0}, {"plenumPanel/plenum6", "plenumPanel/plenum4"}},
        {125, {1, 0, 0, 0, 0, 1}, {"plenumPanel", "plenumPanel"}},
        {149,
         {180, 0, 190, 0},
         {"grainTempSetpointPanel/grainSetpoint", "picture",
          "grainTempSetpointPanel/grainHiSetpoint"}},
        {164, {0x10, 0x0E, 0, 0}, {"bushelsSetup", "bushelsSetup"}},
        {258, {0, 1, 2, 0}, {"plenumSetpointPanel/loPlenum2", "plenumSetpointPanel/loPlenum1"}},
    };
    for (const Case& c : cases) {
        DecoderTest t;
        Frame f;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            f.b[c.offset + i] = c.bytes[i];
        EXPECT_EQ(t.decode(f), c.expected) << "offset " << c.offset;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(t.s().status[c.offset + i], c.bytes[i]) << "offset " << c.offset + i;
    }
}

TEST(StatusDecoder, BytesThatAreNotCopiedStayZero) {
    const std::pair<int, int> notCopied[] = {{0, 2},     {33, 38},   {48, 48},   {53, 57},
                                             {107, 112}, {119, 124}, {160, 162}, {169, 170},
                                             {204, 205}, {210, 215}, {231, 231}, {256, 256},
                                             {276, 276}, {285, 286}, {290, 299}};
    DecoderTest t;
    Frame f;
    for (int k = 0; k < kStatusBytes; ++k)
        f.b[k] = 0xFF;
    t.decode(f);
    for (int k = 0; k < kStatusBytes; ++k) {
        bool copied = true;
        for (auto [first, last] : notCopied)
            copied &= k < first || k > last;
        EXPECT_EQ(t.s().status[k], copied ? 0xFF : 0x00) << "byte " << k;
    }
}

TEST(StatusDecoder, RunningTimerIsHeldWhileItsReloadIsPending) {
    DecoderTest t;
    Frame f;
    f.set(field::dryTimer, {10, 0});
    t.decode(f);
    const uint8_t reload[] = {45, 0};
    raiseRequestWith(t.s(), RequestKind::dryTimerReload, reload, 2);

    EXPECT_EQ(t.decode(f.set(field::dryTimer, {9, 59})), Lines{});  // old timer still running
    EXPECT_EQ(t.s().status[field::dryTimer.offset], 10);
    EXPECT_TRUE(isPending(t.s(), RequestKind::dryTimerReload));

    EXPECT_EQ(t.decode(f.set(field::dryTimer, {45, 0})),
              Lines{});  // reloaded: cleared, not yet copied
    EXPECT_FALSE(isPending(t.s(), RequestKind::dryTimerReload));
    EXPECT_EQ(t.s().status[field::dryTimer.offset], 10);

    EXPECT_EQ(t.decode(f), Lines{"batchPanel"});  // copied at the next frame
    EXPECT_EQ(t.s().status[field::dryTimer.offset], 45);
}

TEST(StatusDecoder, PreviousLoadTime) {
    DecoderTest t;
    Frame f;
    f.set(field::controlFlags, {0x10})
        .set(field::oogTimer, {2, 0})
        .set(field::oogCountdown, {2, 0});  // measured; reload value 2:00
    t.decode(f);

    t.decode(f.set(field::loadStateFlags, {0x80}));  // load starts
    EXPECT_EQ(t.s().oogMinRemaining, 121u);
    t.decode(f.set(field::oogCountdown, {1, 50}));
    t.decode(f.set(field::oogCountdown, {1, 30}));
    t.decode(f.set(field::oogCountdown, {1, 40}));  // countdown rose again: the smallest counts
    EXPECT_EQ(t.decode(f.set(field::loadStateFlags, {0x00})), Lines{"oogTimerPanel"});
    EXPECT_EQ(t.s().previousLoadSeconds, 30u);

    t.decode(
        f.set(field::loadStateFlags, {0x80}));  // a load that ends before the countdown ever fell
    EXPECT_EQ(t.decode(f.set(field::loadStateFlags, {0x00})), Lines{"oogTimerPanel"});
    EXPECT_EQ(t.s().previousLoadSeconds, 0u);

    // Other bits of byte 58, or a load while timing is off, leave the time alone.
    t.s().previousLoadSeconds = 7;
    EXPECT_EQ(t.decode(f.set(field::loadStateFlags, {0x08})), Lines{});
    t.decode(f.set(field::controlFlags, {0x00}));
    t.decode(f.set(field::loadStateFlags, {0x80}));
    t.decode(f.set(field::loadStateFlags, {0x00}));
    EXPECT_EQ(t.s().previousLoadSeconds, 7u);
    EXPECT_EQ(t.s().status[field::loadStateFlags.offset], 0x00);

    const std::pair<int64_t, uint32_t> clamps[] = {
        {-5, 0}, {0, 0}, {1, 1}, {86400, 86400}, {86401, 86400}};
    for (auto [in, out] : clamps)
        EXPECT_EQ(clampLoadSeconds(in), out) << in;
}

TEST(StatusDecoder, WarningIsRecordedOnceAndAgainOnlyAfterTheRearmTime) {
    DecoderTest t;
    Frame f;
    // The recordings of a frame with this warning (the warning strip repaints too).
    auto warn = [&](uint8_t id, uint8_t node) {
        Lines recorded;
        for (const std::string& line : t.decode(f.set(field::warningId, {id, node})))
            if (line.rfind("record", 0) == 0) recorded.push_back(line);
        return recorded;
    };
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i)
            t.s().recordRearmSeconds.decrementIfAboveZero();
    };
    EXPECT_EQ(warn(5, 14), Lines{"record 14/5"});
    EXPECT_EQ(warn(0, 0), Lines{});
    ticks(99);
    EXPECT_EQ(warn(5, 14), Lines{});  // back within 100 s
    EXPECT_EQ(warn(3, 14), Lines{"record 14/3"});
    EXPECT_EQ(warn(5, 14), Lines{"record 14/5"});  // differs from the last one
    warn(0, 0);
    ticks(100);
    EXPECT_EQ(warn(5, 14), Lines{"record 14/5"});
    EXPECT_EQ(warn(0, 3), Lines{});  // id 0 is never recorded
    EXPECT_EQ(t.s().lastRecordedWarning[0], 5);
}

TEST(StatusDecoder, DefaultsPromptFollowsTheDipSwitchUntilDone) {
    DecoderTest t;
    Frame f;
    t.decode(f.set(field::shutdownFlags, {0x20}));
    EXPECT_EQ(t.s().defaultsPromptRequest, 1);
    t.decode(f.set(field::shutdownFlags, {0x00}));
    EXPECT_EQ(t.s().defaultsPromptRequest, 0);
    t.s().defaultsPromptDone = 1;
    t.decode(f.set(field::shutdownFlags, {0x20}));
    EXPECT_EQ(t.s().defaultsPromptRequest, 0);
}

TEST(StatusDecoder, KnobHandover) {
    DecoderTest t;
    Frame f;
    // Knob taken into use with the dialog closed: open it; the knob's live value and
    // speeds are followed in the request bytes, never in the status copy.
    EXPECT_EQ(t.decode(f.set(field::knobState, {0x80 | 21, 70, 50, 30})),
              (Lines{"knobDialog", "knobDialog", "knobDialog", "knobDialog", "knobDialog"}));
    EXPECT_EQ(t.s().knobRequest, 1);
    EXPECT_EQ(t.s().status[field::knobState.offset], 0x80 | 21);
    EXPECT_EQ(t.s().request[field::knobState.offset], 21);
    EXPECT_EQ(t.s().request[field::knobSpeed[1].offset], 50);
    EXPECT_EQ(t.s().status[field::knobSpeed[0].offset], 0);

    // Released and used again while the dialog is open: only a repaint.
    t.decode(f.set(field::knobState, {21}));
    t.s().knobRequest = 0;
    Recording::knobDialogOpen = true;
    EXPECT_EQ(t.decode(f.set(field::knobState, {0x80 | 21})), Lines{"knobDialog"});
    EXPECT_EQ(t.s().knobRequest, 0);

    // Speeds sent to the knob: the frame does not overwrite them while pending, and the
    // request clears when the board reports all four bytes.
    const uint8_t speeds[] = {21, 90, 60, 30};
    raiseRequestWith(t.s(), RequestKind::knobSpeeds, speeds, 4);
    t.decode(f.set(field::knobState, {21, 70, 50, 30}));
    EXPECT_EQ(t.s().request[field::knobSpeed[0].offset], 90);
    EXPECT_TRUE(isPending(t.s(), RequestKind::knobSpeeds));
    t.decode(f.set(field::knobState, {21, 90, 60, 30}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::knobSpeeds));

    // Set by touch: the knob is not followed.
    t.s().meterSpeedByTouch = 1;
    EXPECT_EQ(t.decode(f.set(field::knobState, {0x80, 1, 2, 3})), Lines{});
}

// The items a command frame built now carries, without length, count and check bytes.
std::vector<uint8_t> packedItems(DryerState& s) {
    CommandBuffer buf;
    buildCommandFrame(s, buf);
    return std::vector<uint8_t>(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
}

// The knob handover kinds write bytes 159-162 with data from other status bytes; they
// clear when the board reports what was packed, and only in their own speed mode.
TEST(StatusDecoder, KnobHandoverClearsWhenTheBytesSentAreReported) {
    using Bytes = std::vector<uint8_t>;
    DecoderTest t;
    DryerState& s = t.s();
    Frame f;
    f.set(field::unloadSpeedSelect, {1, 80, 60, 40})
        .set(field::knobState, {0x81, 80, 60, 40})
        .set(field::speedOffset, {7});
    t.decode(f);

    // Knob mode: request 161 follows the knob MED speed at every frame, so it proves nothing.
    raiseRequest(s, RequestKind::speedOffsetToKnob);
    t.decode(f);
    EXPECT_TRUE(isPending(s, RequestKind::speedOffsetToKnob)) << "cleared before it was sent";
    EXPECT_EQ(packedItems(s), (Bytes{0, 161, 1, 7}));
    t.decode(f);
    EXPECT_TRUE(isPending(s, RequestKind::speedOffsetToKnob));
    t.decode(f.set(field::knobSpeed[1], {7}));
    EXPECT_FALSE(isPending(s, RequestKind::speedOffsetToKnob));
    EXPECT_EQ(packedItems(s), Bytes{});

    // Touch mode: the board keeps its knob-in-use bit in byte 159.
    s.meterSpeedByTouch = 1;
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    EXPECT_EQ(packedItems(s), (Bytes{0, 159, 4, 1, 80, 60, 40}));
    raiseRequest(s, RequestKind::touchSpeedsToKnob);  // raised again after it was packed
    t.decode(f.set(field::knobState, {0x81, 80, 60, 40}));
    EXPECT_TRUE(isPending(s, RequestKind::touchSpeedsToKnob)) << "the new raise was not sent";
    EXPECT_EQ(packedItems(s), (Bytes{0, 159, 4, 1, 80, 60, 40}));
    t.decode(f);
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));

    // Back to the knob: a touch handover still pending is dropped, packed or not.
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    EXPECT_EQ(packedItems(s).size(), 7u);
    s.meterSpeedByTouch = 0;
    t.decode(f.set(field::knobSpeed[0], {95}));
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
    s.meterSpeedByTouch = 1;
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    s.meterSpeedByTouch = 0;
    EXPECT_EQ(packedItems(s), Bytes{});
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
}

// Speeds accepted on the screen go out beside the touch handover, which still carries the
// old ones: the handover stays pending until the knob bytes show the new speeds.
TEST(StatusDecoder, TouchHandoverWaitsUntilTheKnobShowsTheNewSpeeds) {
    using Bytes = std::vector<uint8_t>;
    DecoderTest t;
    DryerState& s = t.s();
    s.meterSpeedByTouch = 1;
    Frame f;
    t.decode(
        f.set(field::unloadSpeedSelect, {1, 80, 60, 40}).set(field::knobState, {1, 80, 60, 40}));

    s.request[field::meterRollSpeed[1].offset] = 65;
    raiseRequest(s, RequestKind::meterRollSpeedMed);
    raiseRequest(s, RequestKind::touchSpeedsToKnob);
    EXPECT_EQ(packedItems(s), (Bytes{0, 157, 1, 65, 0, 159, 4, 1, 80, 60, 40}));
    t.decode(f);  // before the board took either
    EXPECT_TRUE(isPending(s, RequestKind::touchSpeedsToKnob));
    t.decode(
        f.set(field::meterRollSpeed[1], {65}));  // the new MED stored, the knob on the old speeds
    EXPECT_FALSE(isPending(s, RequestKind::meterRollSpeedMed));
    EXPECT_TRUE(isPending(s, RequestKind::touchSpeedsToKnob));
    EXPECT_EQ(packedItems(s), (Bytes{0, 159, 4, 1, 80, 65, 40}));
    t.decode(f);
    EXPECT_TRUE(isPending(s, RequestKind::touchSpeedsToKnob)) << "knob still on the old MED";
    t.decode(f.set(field::knobSpeed[1], {65}));
    EXPECT_FALSE(isPending(s, RequestKind::touchSpeedsToKnob));
}

TEST(StatusDecoder, VariableControlLeavingAutoRestoresTheStoredSpeeds) {
    DecoderTest t;
    Frame f;
    t.decode(f.set(field::meterRollSpeed[0], {80, 60, 40}).set(field::mcControl, {0x83}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::restoreSpeeds));
    t.decode(f.set(field::mcControl, {0x03}));
    EXPECT_TRUE(isPending(t.s(), RequestKind::restoreSpeeds));
    t.decode(f.set(field::knobSpeed[0], {80, 60, 40}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::restoreSpeeds));

    t.decode(f.set(field::mcControl, {0x84}));  // 5 SPEED leaving AUTO: nothing to restore
    t.decode(f.set(field::mcControl, {0x04}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::restoreSpeeds));
}

TEST(StatusDecoder, ZeroingTheBushelCounterRepeatsUntilItReadsZero) {
    DecoderTest t;
    Frame f;
    t.decode(f.set(field::totalBushels, {0x10, 0x0E, 0, 0}));
    t.s().request[field::auxCommandBits.offset] = 0x08;
    raiseRequest(t.s(), RequestKind::auxCommandBits);

    t.decode(f);  // counter not yet zero: the command stays as it is
    EXPECT_EQ(t.s().request[field::auxCommandBits.offset], 0x08);
    EXPECT_TRUE(isPending(t.s(), RequestKind::auxCommandBits));

    t.decode(f.set(field::totalBushels, {0, 0, 0, 0})
                 .set(field::auxCommandBits, {0x08}));  // zero: send once more, bit clear
    EXPECT_EQ(t.s().request[field::auxCommandBits.offset], 0x00);
    EXPECT_TRUE(isPending(t.s(), RequestKind::auxCommandBits));

    t.decode(f.set(field::auxCommandBits, {0x00}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::auxCommandBits));
}

TEST(StatusDecoder, McButtonDisabled) {
    struct Case {
        uint8_t mode, control, flags;  // bytes 8, 257, 179
        uint8_t expected;
    };
    const Case cases[] = {
        {1, 0x10, 0x00, 1},  // staged batch, TIME only
        {1, 0x30, 0x00, 0},  // TIME and TEMP
        {1, 0x00, 0x02, 1},  // unload switch in manual
        {0, 0x10, 0x02, 0},  // continuous flow
        {2, 0x10, 0x00, 0},
    };
    for (const Case& c : cases) {
        DecoderTest t;
        Frame f;
        t.decode(f.set(field::dryingControl, {c.control})
                     .set(field::controlFlags, {c.flags})
                     .set(field::dryingMode, {c.mode}));
        EXPECT_EQ(t.s().mcButtonDisabled, c.expected)
            << int(c.mode) << " " << int(c.control) << " " << int(c.flags);
    }
    // A change of 8 or 257 alone does not look at the unload switch.
    DecoderTest t;
    Frame f;
    t.decode(f.set(field::dryingMode, {1}).set(field::controlFlags, {0x02}));
    EXPECT_EQ(t.s().mcButtonDisabled, 1);
    t.decode(f.set(field::dryingControl, {0x20}));
    EXPECT_EQ(t.s().mcButtonDisabled, 0);
}

TEST(StatusDecoder, DisplayOptionsAndDryingModeLayout) {
    DecoderTest t;
    Frame f;
    EXPECT_EQ(t.decode(f.set(field::displayOptions, {0x40})),
              Lines{"layout"});  // first frame with graph view
    // Every window shows its values in the units: all repaint when they change.
    EXPECT_EQ(t.decode(f.set(field::displayOptions, {0xC0})), Lines{"everyWindow"});  // metric only
    EXPECT_EQ(t.s().useCelsius, 1);
    EXPECT_EQ(t.decode(f.set(field::displayOptions, {0xC1})), Lines{});
    EXPECT_EQ(t.decode(f.set(field::displayOptions, {0x00})), (Lines{"everyWindow", "layout"}));
    EXPECT_EQ(t.s().useCelsius, 0);

    t.s().mainLayoutAllowed = 0;  // setup selection screen open
    EXPECT_EQ(t.decode(f.set(field::dryingMode, {1})),
              (Lines{"batchButton", "batchPanel", "setupMenu", "plenumPanel", "plenumSetpointPanel",
                     "grainTempSetpointPanel", "extendedSetup", "miscButton"}));
}

TEST(StatusDecoder, EchoClearsRequests) {
    DecoderTest t;
    Frame f;
    // Plain kinds clear on the frame that shows the value.
    const uint8_t two = 2;
    raiseRequestWith(t.s(), RequestKind::fanHeaterCountCode, &two, 1);
    t.decode(f.set(field::fanHeaterCountCode, {2}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::fanHeaterCountCode));

    // Setpoints compared before the copy clear one frame after the echo arrives.
    const uint8_t setpoint[] = {0x2C, 0x01};
    for (RequestKind k : {RequestKind::plenumSetpoint1, RequestKind::grainTempSetpoint,
                          RequestKind::plenumLoSetpoint2}) {
        const int offset = requestInfo(k).offset;
        raiseRequestWith(t.s(), k, setpoint, 2);
        t.decode(f.set(offset, {0x2C, 0x01}));
        EXPECT_TRUE(isPending(t.s(), k)) << requestInfo(k).name;
        t.decode(f);
        EXPECT_FALSE(isPending(t.s(), k)) << requestInfo(k).name;
    }

    // Meter-roll speeds clear only when the status byte changes to the value.
    t.decode(f.set(field::meterRollSpeed[0], {70}));
    const uint8_t seventy = 70;
    raiseRequestWith(t.s(), RequestKind::meterRollSpeedHigh, &seventy, 1);
    t.decode(f);
    EXPECT_TRUE(isPending(t.s(), RequestKind::meterRollSpeedHigh));
    t.decode(f.set(field::meterRollSpeed[0], {71}));
    t.decode(f.set(field::meterRollSpeed[0], {70}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::meterRollSpeedHigh));

    // Printer setup: only bit 6 of byte 217 is compared.
    const uint8_t printer[] = {0x00, 0x40};
    raiseRequestWith(t.s(), RequestKind::mcPrinterSetupA, printer, 2);
    t.decode(f.set(field::mcPrinterSetup[0], {0x11, 0x41}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::mcPrinterSetupA));
}

TEST(StatusDecoder, SetupScreensRepaintEveryFrameWhileTheirValueIsPending) {
    DecoderTest t;
    Frame f;
    t.decode(f);
    const uint8_t maxTime[] = {90, 0};
    raiseRequestWith(t.s(), RequestKind::maxTime, maxTime, 2);
    EXPECT_EQ(t.decode(f), Lines{"batchSetup"});
    t.s().request[field::displayOptions.offset] = 0x40;
    raiseRequest(t.s(), RequestKind::displayOptions);
    EXPECT_EQ(t.decode(f), (Lines{"cfSetup", "batchSetup"}));
    EXPECT_EQ(t.decode(f.set(field::displayOptions, {0x40})),
              (Lines{"layout", "cfSetup", "batchSetup"}));
    EXPECT_FALSE(isPending(t.s(), RequestKind::displayOptions));
    EXPECT_EQ(t.decode(f), Lines{"batchSetup"});
}

// Everything the decoder keeps, for comparing two states.
std::vector<uint32_t> snapshot(const DryerState& s) {
    std::vector<uint32_t> v;
    for (int k = 0; k < kStatusBytes; ++k)
        v.insert(v.end(), {s.status[k], s.request[k]});
    for (const auto& p : s.pending)
        v.push_back(p.load());
    v.insert(v.end(), {s.useCelsius, s.lastDisplayOptions, s.oogMinRemaining, s.previousLoadSeconds,
                       s.mcButtonDisabled, s.recordRearmSeconds, s.lastRecordedWarning[0],
                       s.lastRecordedWarning[1], s.knobRequest, s.defaultsPromptRequest,
                       s.defaultsPromptDone, s.meterSpeedByTouch, s.controlFlagsChanged,
                       s.decodeSequence.load()});
    return v;
}

// The walk that passes over rows with nothing to do against the walk of every row: random
// frames (mostly a few bytes away from the last one, so that most rows are passed over),
// random requests (often with the value the frame shows, so that echoes clear them) and
// random settings of what the decoder consults. Both must ask for the same, in the same
// order, and leave the same state.
TEST(StatusDecoder, SkippingWalkDecodesLikeTheWalkOfEveryRow) {
    std::mt19937 rng(20261215);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    DecoderTest fast, plain;
    DryerState* both[] = {&fast.s(), &plain.s()};
    Frame f;
    for (int step = 0; step < 4000; ++step) {
        if (below(3) == 0) {
            const auto kind = static_cast<RequestKind>(below(kRequestKindCount));
            const SetpointRequest& info = requestInfo(kind);
            const bool echoed = below(2) == 0;
            for (int i = 0; i < info.count; ++i) {
                const uint8_t value = echoed ? f.b[info.offset + i] : static_cast<uint8_t>(rng());
                for (DryerState* s : both)
                    s->request[info.offset + i] = value;
            }
            for (DryerState* s : both)
                raiseRequest(*s, kind);
        }
        if (below(8) == 0) {
            const uint8_t byTouch = below(2), promptDone = below(4) == 0, layout = below(4) != 0;
            for (DryerState* s : both) {
                s->meterSpeedByTouch = byTouch;
                s->defaultsPromptDone = promptDone;
                s->mainLayoutAllowed = layout;
                s->recordRearmSeconds.decrementIfAboveZero();
            }
            Recording::knobDialogOpen = below(2);
        }

        const int kind = below(20);
        if (kind == 0) {
            for (int k = 0; k < kStatusBytes; ++k)
                f.b[k] = static_cast<uint8_t>(rng());
        } else if (kind > 4) {
            for (int n = 1 + below(4); n > 0; --n) {
                const int k = below(kStatusBytes);
                f.b[k] = below(2) ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(f.b[k] ^ 1);
            }
        }  // otherwise the frame is sent again unchanged

        const Lines fastCalls = fast.decode(f);
        const Lines plainCalls = plain.decodeEveryRow(f);
        ASSERT_EQ(fastCalls, plainCalls) << "step " << step;
        ASSERT_EQ(snapshot(fast.s()), snapshot(plain.s())) << "step " << step;
    }
}

}  // namespace
