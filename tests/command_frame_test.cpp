#include "link/command_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/frame_check.h"
#include "tests/link_fixture.h"

namespace {

struct Built {
    bool any;
    std::vector<uint8_t> wire;  // the frame as the link thread writes it
};

Built build(DryerState& s) {
    CommandBuffer buf;
    const bool any = buildCommandFrame(s, buf);
    const int length = buf.bytes[0];
    EXPECT_LE(length, kCommandFrameMax);
    appendFrameCheck(buf.bytes, length - 2);
    return {any, std::vector<uint8_t>(buf.bytes, buf.bytes + length)};
}

// The items of the next frame, without length, count and check bytes.
std::vector<uint8_t> items(DryerState& s) {
    const Built b = build(s);
    return std::vector<uint8_t>(b.wire.begin() + 2, b.wire.end() - 2);
}

void setClock(DryerState& s, uint8_t minute, uint8_t hour, uint8_t day, uint8_t month,
              uint8_t year) {
    const uint8_t t[] = {minute, hour, day, month, year};
    raiseRequestWith(s, RequestKind::clock, t, 5);
}

using Bytes = std::vector<uint8_t>;

TEST(CommandFrame, WorkedFramesByteForByte) {
    auto s = std::make_unique<DryerState>();
    const uint8_t two = 2;
    raiseRequestWith(*s, RequestKind::fanHeaterCountCode, &two, 1);
    EXPECT_EQ(build(*s).wire, (Bytes{0x08, 0x01, 0x00, 0x03, 0x01, 0x02, 0x4C, 0xC2}));

    setClock(*s, 0x1E, 0x0E, 0x05, 0x0A, 0x1A);  // 14:30, day 5 of month 10, (20)26
    EXPECT_EQ(build(*s).wire, (Bytes{0x10, 0x02, 0x00, 0x03, 0x01, 0x02, 0x00, 0x35, 0x05, 0x1E,
                                     0x0E, 0x05, 0x0A, 0x1A, 0xA2, 0xA4}));

    // The clock is one-shot; the fan/heater count stays until the dryer echoes it.
    setClock(*s, 0x1E, 0x0E, 0x05, 0x0A, 0x1A);
    s->pending[static_cast<int>(RequestKind::fanHeaterCountCode)] = 0;
    const Built clockOnly = build(*s);
    EXPECT_TRUE(clockOnly.any);
    EXPECT_EQ(clockOnly.wire,
              (Bytes{0x0C, 0x01, 0x00, 0x35, 0x05, 0x1E, 0x0E, 0x05, 0x0A, 0x1A, 0xE5, 0x7E}));
    EXPECT_FALSE(isPending(*s, RequestKind::clock));

    const Built idle = build(*s);
    EXPECT_FALSE(idle.any);
    CommandBuffer buf;
    ASSERT_EQ(putIdleFrame(buf), 7);
    EXPECT_EQ(Bytes(buf.bytes, buf.bytes + 7), (Bytes{0x07, 0, 0, 0, 0, 0x91, 0xC0}));
    ASSERT_EQ(putReconnectFrame(buf), 4);
    EXPECT_EQ(Bytes(buf.bytes, buf.bytes + 4), (Bytes{0x06, 0x00, 0x02, 0x10}));
}

TEST(CommandFrame, OffsetsAbove255AndDataTakenFromStatus) {
    auto s = std::make_unique<DryerState>();
    const uint8_t control = 0x12;
    raiseRequestWith(*s, RequestKind::dryingControl, &control, 1);
    EXPECT_EQ(items(*s), (Bytes{0x01, 0x01, 0x01, 0x12}));
    s->pending[static_cast<int>(RequestKind::dryingControl)] = 0;

    // The stored speeds go back to the knob bytes from the status copy, not from request.
    s->status[156] = 80;
    s->status[157] = 60;
    s->status[158] = 40;
    s->request[156] = 1;
    raiseRequest(*s, RequestKind::restoreSpeeds);
    EXPECT_EQ(items(*s), (Bytes{0x00, 160, 3, 80, 60, 40}));
}

TEST(CommandFrame, EverythingPendingIsPackedInOrderOverSeveralFrames) {
    auto s = std::make_unique<DryerState>();
    s->meterSpeedByTouch = 1;  // the touch speed handover goes out only in touch mode
    for (int i = 0; i < kRequestKindCount; ++i)
        raiseRequest(*s, static_cast<RequestKind>(i));

    int next = 0;  // the kind the next item must carry
    int frames = 0;
    while (next < kRequestKindCount && frames++ < 10) {
        const Built f = build(*s);
        ASSERT_TRUE(f.any);
        ASSERT_LE(f.wire.size(), size_t(kCommandFrameMax));
        const int first = next;
        size_t pos = 2;
        for (int item = 0; item < f.wire[1]; ++item, ++next) {
            const SetpointRequest& want = kRequestKinds[next];
            ASSERT_EQ((f.wire[pos] << 8) | f.wire[pos + 1], want.offset) << want.name;
            ASSERT_EQ(f.wire[pos + 2], want.count) << want.name;
            if (static_cast<RequestKind>(next) != RequestKind::clock) {
                EXPECT_LT(pos, 100u) << want.name;
            }
            pos += 3 + want.count;
        }
        EXPECT_EQ(pos + 2, f.wire.size());
        // The dryer takes everything it was sent.
        for (int k = first; k < next; ++k)
            s->pending[k] = 0;
    }
    EXPECT_EQ(next, kRequestKindCount);
    EXPECT_GT(frames, 1);
}

TEST(CommandFrame, FullFrameStillCarriesTheClockAndLeavesTheRestPending) {
    auto s = std::make_unique<DryerState>();
    for (int i = 0; i < kRequestKindCount; ++i)
        raiseRequest(*s, static_cast<RequestKind>(i));
    const Built first = build(*s);
    EXPECT_EQ(first.wire[0], first.wire.size());
    EXPECT_FALSE(isPending(*s, RequestKind::clock));
    EXPECT_TRUE(isPending(*s, RequestKind::fanHeaterCountCode));  // waits for its echo
    EXPECT_TRUE(isPending(*s, RequestKind::dataLoggerSetting));   // did not fit
    EXPECT_TRUE(isPending(*s, RequestKind::displayOptions));      // did not fit either
}

TEST(CommandFrame, OneShotKindsAndDisplayOptionCommandBits) {
    auto s = std::make_unique<DryerState>();
    s->request[266] = 0xC3;  // screen view, metric, and both command bits
    raiseRequest(*s, RequestKind::displayOptions);
    const uint8_t printer[] = {0x12, 0x34};
    raiseRequestWith(*s, RequestKind::mcPrinterSetupB, printer, 2);

    EXPECT_EQ(items(*s), (Bytes{0x00, 218, 2, 0x12, 0x34, 0x01, 0x0A, 1, 0xC3}));
    EXPECT_FALSE(isPending(*s, RequestKind::displayOptions));
    EXPECT_FALSE(isPending(*s, RequestKind::mcPrinterSetupB));
    EXPECT_EQ(s->request[266], 0xC0);
}

// The display options are cleared as they are packed. Until the dryer shows them, a new
// change starts from the bytes sent, so the change before it is not taken back.
TEST(CommandFrame, DisplayOptionsChangeOnItsWayIsKeptByTheNextChange) {
    const RequestKind k = RequestKind::displayOptions;
    auto change = [&](DryerState& s, uint8_t set) {
        SharedByte& b = workingByte(s, k);
        b = static_cast<uint8_t>(b | set);
        raiseRequest(s, k);
    };
    DecoderTest t;
    DryerState& s = t.s();
    Frame f;
    t.decode(f.set(266, {0x00}));

    change(s, 0x80);  // metric units
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0x80}));
    t.decode(f);      // not shown yet
    change(s, 0x40);  // graph view, within the same cycle
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0xC0}));
    EXPECT_FALSE(isPending(s, k)) << "sent once";
    EXPECT_FALSE(build(s).any);

    // Once the dryer shows them, the status is the start again.
    t.decode(f.set(266, {0xC0}));
    t.decode(f.set(266, {0x00}));  // changed on the dryer
    change(s, 0x10);
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0x10}));

    // A change the dryer never shows is no longer taken to be on its way after a few frames;
    // a save command sent with it is never given again.
    t.decode(f.set(266, {0x10}));
    change(s, 0x82);  // metric, with a save
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0x92}));
    change(s, 0x00);
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0x90})) << "the bytes sent, less the save";
    for (int i = 0; i < kFramesToEcho; ++i)
        t.decode(f);
    change(s, 0x40);
    EXPECT_EQ(items(s), (Bytes{0x01, 0x0A, 1, 0x50}));
}

TEST(CommandFrame, RaiseDuringPackingOrEchoCheckIsNotLost) {
    auto s = std::make_unique<DryerState>();
    // The clearing side read the flag, then the kind was raised again before it cleared.
    raiseRequest(*s, RequestKind::moistureSetpoint);
    const uint8_t seen = pendingToken(*s, RequestKind::moistureSetpoint);
    raiseRequest(*s, RequestKind::moistureSetpoint);
    EXPECT_FALSE(clearPendingIf(*s, RequestKind::moistureSetpoint, seen));
    EXPECT_TRUE(isPending(*s, RequestKind::moistureSetpoint));

    // 255 further raises wrap the counter without ever reading as idle.
    for (int i = 0; i < 300; ++i) {
        raiseRequest(*s, RequestKind::moistureSetpoint);
        ASSERT_TRUE(isPending(*s, RequestKind::moistureSetpoint));
    }
    EXPECT_TRUE(clearPendingIf(*s, RequestKind::moistureSetpoint,
                               pendingToken(*s, RequestKind::moistureSetpoint)));
    EXPECT_FALSE(isPending(*s, RequestKind::moistureSetpoint));
}

TEST(CommandFrame, ReloadIsRepeatedUntilTheDryerShowsTheReloadedTime) {
    DecoderTest t;
    Frame f;
    f.set(9, {12, 30}).set(11, {45, 0});
    t.decode(f);
    // The reload prompt copies the setting into the running timer's bytes.
    const uint8_t reload[] = {t.s().status[11], t.s().status[12]};
    raiseRequestWith(t.s(), RequestKind::dryTimerReload, reload, 2);

    const Bytes item{0x00, 0x09, 0x02, 0x2D, 0x00};
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(items(t.s()), item);
        t.decode(f.set(10, {static_cast<uint8_t>(29 - cycle)}));
    }
    t.decode(f.set(9, {45, 0}));
    EXPECT_FALSE(build(t.s()).any);
}

}  // namespace
