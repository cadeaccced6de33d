#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/field_values.h"
#include "tests/link_fixture.h"

namespace {

// One thread decodes two frames in turn whose values differ in every byte; another reads
// those values through readStatus. A value assembled from bytes of both frames would be
// 0x0000 or 0x01FF for the setpoint, 59:00 or 60:59 for the running timer. The timer's two
// bytes are copied as separate rows, and the repaint between them lets other threads run,
// so that a read without the decode sequence would often catch the timer half copied.
TEST(DryerState, ReadStatusNeverMixesTwoFrames) {
    auto s = std::make_unique<DryerState>();
    Frame a, b;
    a.set(field::grainTempSetpoint, {0xFF, 0x00}).set(field::dryTimer, {59, 59});
    b.set(field::grainTempSetpoint, {0x00, 0x01}).set(field::dryTimer, {60, 0});
    std::memcpy(s->rxFrame, a.b, kStatusFrameBytes);
    decodeStatusFrame(*s, DecoderHooks{});

    DecoderHooks hooks;
    hooks.repaint = [](WindowId, Region) {
        for (int i = 0; i < 20; ++i)
            std::this_thread::yield();
    };
    std::atomic<bool> readerRunning{false}, done{false};
    std::thread decoder([&] {
        while (!readerRunning)
            std::this_thread::yield();
        for (int i = 0; i < 400; ++i) {
            std::memcpy(s->rxFrame, (i % 2 ? b : a).b, kStatusFrameBytes);
            decodeStatusFrame(*s, hooks);
        }
        done = true;
    });

    long reads = 0, mixed = 0;
    readerRunning = true;
    while (!done) {
        uint8_t setpoint[2], timer[2];
        readStatus(*s, 149, 2, setpoint);
        readStatus(*s, 9, 2, timer);
        const bool setpointWhole = (setpoint[0] == 0xFF && setpoint[1] == 0x00) ||
                                   (setpoint[0] == 0x00 && setpoint[1] == 0x01);
        const bool timerWhole =
            (timer[0] == 59 && timer[1] == 59) || (timer[0] == 60 && timer[1] == 0);
        mixed += !setpointWhole + !timerWhole;
        ++reads;
    }
    decoder.join();
    EXPECT_EQ(mixed, 0) << "in " << reads << " reads";
    EXPECT_EQ(s->decodeSequence.load() % 2, 0u);  // no frame left half copied
}

TEST(DryerState, WorkingCopiesAndRaisingWhatChanged) {
    DecoderTest t;
    DryerState& s = t.s();
    Frame f;
    t.decode(f.set(field::fanHeaterCountCode, {2, 1, 3, 0, 9})
                 .set(field::grainTempSetpoint, {180, 0, 190, 0}));

    // A kind's copy takes exactly its own bytes.
    s.request[field::burnerSequence.plenum(1).offset] = 7;
    s.request[field::grainHiSetpoint.offset] = 7;
    copyStatusToRequest(s, RequestKind::grainTempSetpoint);
    const uint8_t expected[] = {7, 180, 0, 7};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.request[148 + i], expected[i]) << 148 + i;
    EXPECT_FALSE(raiseIfChanged(s, RequestKind::grainTempSetpoint));
    s.request[byteOf(field::grainTempSetpoint, 1).offset] = 1;  // the high byte alone differs
    EXPECT_TRUE(raiseIfChanged(s, RequestKind::grainTempSetpoint));
    EXPECT_TRUE(isPending(s, RequestKind::grainTempSetpoint));

    // A dialog that edits several kinds copies their bytes at once and raises only the
    // kinds whose bytes it changed.
    copyStatusToRequest(s, 3, 5);
    s.request[field::moduleCountCode.offset] = 2;
    s.request[field::dryerLengthCode.offset] = 9;  // changed and changed back
    const RequestKind hardware[] = {RequestKind::fanHeaterCountCode, RequestKind::moduleCountCode,
                                    RequestKind::fuelTypeCode, RequestKind::loadSystemCode,
                                    RequestKind::dryerLengthCode};
    for (RequestKind k : hardware)
        EXPECT_EQ(raiseIfChanged(s, k), k == RequestKind::moduleCountCode) << requestInfo(k).name;
    for (RequestKind k : hardware)
        EXPECT_EQ(isPending(s, k), k == RequestKind::moduleCountCode) << requestInfo(k).name;
}

// ACCEPT sends the operator's values only: a value left as the copy found it follows the
// dryer, a changed one goes whole, and a change still on its way stays.
TEST(DryerState, AcceptKeepsTheDryersNewerValuesAndAChangeOnItsWay) {
    const RequestKind k = RequestKind::grainTempSetpoint;  // 149-150, low byte first
    DecoderTest t;
    DryerState& s = t.s();
    Frame f;
    t.decode(f.set(field::grainTempSetpoint, {180, 0}));
    startWorkingCopy(s, k);
    t.decode(f.set(field::grainTempSetpoint, {190, 0}));  // set on the dryer's own panel
    EXPECT_FALSE(raiseIfChanged(s, k));
    EXPECT_EQ(s.request[field::grainTempSetpoint.offset], 190);

    // 190 to 191 changes the low byte only; the dryer's 300 meanwhile must not lend its
    // high byte to it.
    startWorkingCopy(s, k);
    s.request[field::grainTempSetpoint.offset] = 191;
    t.decode(f.set(field::grainTempSetpoint, {44, 1}));
    EXPECT_TRUE(raiseIfChanged(s, k));
    EXPECT_EQ(s.request[field::grainTempSetpoint.offset], 191);
    EXPECT_EQ(s.request[byteOf(field::grainTempSetpoint, 1).offset], 0);

    // Opened again before the dryer shows the change: the copy and ACCEPT keep it.
    startWorkingCopy(s, k);
    EXPECT_TRUE(raiseIfChanged(s, k));
    EXPECT_EQ(s.request[field::grainTempSetpoint.offset], 191);
    EXPECT_EQ(s.request[byteOf(field::grainTempSetpoint, 1).offset], 0);
    EXPECT_TRUE(isPending(s, k));
}

// Bits that command the dryer rather than hold a setting never reach a working copy from the
// status: the dryer may still show a save, a counter zeroing or a print it is carrying out.
// A command still waiting to go out is the operator's and stays.
TEST(DryerState, WorkingCopiesLeaveOutTheDryersCommandBits) {
    struct Case {
        RequestKind kind;
        std::vector<uint8_t> reported, copied;
    };
    const Case cases[] = {
        {RequestKind::displayOptions, {0xC3}, {0xC0}},               // save and restore
        {RequestKind::auxCommandBits, {0x0A}, {0x02}},               // zero the total bushels
        {RequestKind::mcPrinterSetupB, {0x11, 0x25}, {0x11, 0x05}},  // print the summary
        {RequestKind::meterRollOptions, {0xFF}, {0xFF}},             // no command bits
    };
    for (const Case& c : cases) {
        const SetpointRequest& info = requestInfo(c.kind);
        SCOPED_TRACE(info.name);
        DecoderTest t;
        DryerState& s = t.s();
        Frame f;
        std::copy(c.reported.begin(), c.reported.end(), f.b + info.offset);
        t.decode(f);
        startWorkingCopy(s, c.kind);
        for (int i = 0; i < info.count; ++i)
            EXPECT_EQ(s.request[info.offset + i], c.copied[i]) << info.offset + i;
        EXPECT_FALSE(raiseIfChanged(s, c.kind)) << "an untouched copy sends nothing";

        // A command raised and not yet sent is kept by the next working copy.
        s.request[info.offset + info.count - 1] = c.reported.back();
        raiseRequest(s, c.kind);
        startWorkingCopy(s, c.kind);
        EXPECT_EQ(s.request[info.offset + info.count - 1], c.reported.back());
    }
}

}  // namespace
