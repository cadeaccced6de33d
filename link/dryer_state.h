#pragma once
// The one record that mirrors the dryer: the copy of its status bytes, the values the
// display wants written, the pending flags of the request kinds, and the values the status
// decoder derives from the stream.

#include <array>
#include <atomic>
#include <cstdint>

#include "link/pending_changes.h"
#include "link/request_kinds.h"
#include "link/shared_value.h"
#include "link/status_fields.h"

constexpr int kStatusBytes = 300;
constexpr int kStatusFrameBytes = 302;

// operationFlags before the first frame: bits 5 and 7 set, so the screens see "not loading".
constexpr uint8_t kStartupOperationFlags = 0xA0;

// Data bytes of a packed item and the pending value they were packed under.
struct SentItem {
    SharedByte token;  // 0: not packed since the kind was raised
    SharedByte bytes[4];
    // For a kind cleared as it is packed: the frames still to wait for the dryer to show the
    // bytes sent; 0 once it shows them or has not in time. Stored after `bytes` (release),
    // so a reader that sees it nonzero (acquire) reads the bytes it stands for.
    std::atomic<uint8_t> framesToEcho{0};
};

// Frames a kind cleared at packing is taken to be on its way when the dryer does not show
// its bytes: a few polls, long enough for the echo of a frame the board took.
constexpr uint8_t kFramesToEcho = 4;

struct DryerState {
    DryerState() { status[field::operationFlags.offset] = kStartupOperationFlags; }
    DryerState(const DryerState&) = delete;
    DryerState& operator=(const DryerState&) = delete;

    uint8_t rxFrame[kStatusFrameBytes] = {};  // link thread only
    SharedByte status[kStatusBytes];
    SharedByte request[kStatusBytes];
    // The bytes each working copy was taken from, so that ACCEPT can tell the bytes the
    // operator changed from the ones the dryer may have changed since. Written only where a
    // working copy is started, read only at ACCEPT: user-interface thread only.
    uint8_t baseline[kStatusBytes] = {};
    // Kinds the operator set by an explicit choice since their working copy started: sent
    // at ACCEPT even when the choice equals the baseline, since the dryer may have changed
    // meanwhile. User-interface thread only.
    bool chosen[kRequestKindCount] = {};

    // Decode sequence: odd while the decoder copies a frame into `status`; one frame that
    // changed anything advances it by two. Readers that need several bytes of one frame
    // use readStatus().
    std::atomic<uint32_t> decodeSequence{0};

    // 0 idle; any other value pending. Each raise stores a new nonzero value, so a clear
    // can tell whether the kind was raised again since it looked (see clearPendingIf).
    std::atomic<uint8_t> pending[kRequestKindCount] = {};
    // Advanced after every raise, so that the link thread can tell that nothing was raised
    // since it last found every flag idle without reading all the flags at each frame.
    std::atomic<uint32_t> raises{0};
    // Link thread only: whether every flag was idle when `raises` was `idleAtRaises`.
    bool allIdleAtRaises = true;
    uint32_t idleAtRaises = 0;

    SharedByte useCelsius;
    SharedByte lastDisplayOptions;
    SharedWord oogMinRemaining;
    SharedWord previousLoadSeconds;
    SharedByte mcButtonDisabled;
    SharedWord recordRearmSeconds;
    SharedByte lastRecordedWarning[2];  // warningId, warningNode
    SharedByte knobRequest;
    SharedByte defaultsPromptRequest;
    SharedByte defaultsPromptDone;
    SharedByte meterSpeedByTouch;
    SharedByte controlFlagsChanged;
    SharedByte reconnectRequest;
    SharedWord linkAliveSeconds;
    // Frames the link accepted since start-up; the screens note when it last advanced (the
    // time the dryer was last seen).
    std::atomic<uint32_t> goodFrames{0};

    // The last item packed for each knob handover kind (data taken from other status bytes
    // than the ones it writes): its echo is compared with these bytes. Link thread only.
    SentItem sentTouchSpeeds;
    SentItem sentSpeedOffset;
    // The last display options packed: the request is cleared when packed, and a working
    // copy started before the dryer shows them starts from these bytes, not the old status.
    SentItem sentDisplayOptions;

    // The operator's changes on their way to the dryer (pending_changes.h).
    ChangeRecords changes;

    // Cleared while the hardware setup selection screen is open: a change of the drying
    // mode then does not re-run the panel layout.
    SharedByte mainLayoutAllowed{1};
};

// The process-wide instance.
DryerState& theDryer();

// Puts every field back to its start-up value (tests that run several start-ups in one
// process).
void resetDryerState(DryerState& s);

// --- Requests -----------------------------------------------------------------------------

// Marks a kind pending. Call after its data bytes are in `request`: the release store
// publishes them to the link thread, which reads the flag before the bytes. A kind the
// operator raises from the panel is followed as a change on its way (pending_changes.h).
void raiseRequest(DryerState& s, RequestKind k);
// The same for a raise the display makes by itself (the decoder repeating a command): it
// never starts following a change.
void raiseAutomatically(DryerState& s, RequestKind k);

// Writes `count` data bytes at the kind's offset and raises it.
void raiseRequestWith(DryerState& s, RequestKind k, const uint8_t* data, int count);

// The pending value as seen now (0 when idle); pass it to clearPendingIf.
uint8_t pendingToken(const DryerState& s, RequestKind k);
inline bool isPending(const DryerState& s, RequestKind k) {
    return pendingToken(s, k) != 0;
}

// Clears the flag only if nobody raised the kind again since `token` was read, so that a
// raise made while the echo was being checked is never lost.
bool clearPendingIf(DryerState& s, RequestKind k, uint8_t token);

// The operator takes back a change the dryer has not confirmed: the kind is no longer
// pending (nothing more is sent for it), and its request bytes take the dryer's current
// value, so that no later raise or ACCEPT sends the withdrawn one. User-interface thread.
void withdrawRequest(DryerState& s, RequestKind k);

// The record of what was packed for a kind whose echo is checked against the bytes sent,
// or whose request is cleared before the echo; null for the other kinds.
SentItem* sentItemFor(DryerState& s, RequestKind k);

// Link thread, once per decoded frame: a kind cleared at packing is no longer on its way
// once the status shows the bytes sent, or after kFramesToEcho frames that do not.
void ageSentItems(DryerState& s);

// True when a kind belongs to the other way of setting the meter-roll speeds than the one
// in use: the touch-screen speeds are never handed to the knob while the knob sets them.
inline bool outsideItsSpeedMode(const DryerState& s, RequestKind k) {
    return k == RequestKind::touchSpeedsToKnob && !s.meterSpeedByTouch;
}

// --- Working copies -----------------------------------------------------------------------

// Copies the status bytes [offset, offset + count) into `request`, as one frame left them,
// without their command bits (field::kCommandBits): a command the dryer still shows is not
// given again by a copy sent back. Every request copy of status bytes is made here, and
// each records the bytes as the working copy's baseline. User-interface thread only.
void copyStatusToRequest(DryerState& s, int offset, int count);
// The same for the bytes a kind writes.
void copyStatusToRequest(DryerState& s, RequestKind k);
// The same for a field, an array of fields or a stretch of them.
inline void copyStatusToRequest(DryerState& s, StatusSpan span) {
    copyStatusToRequest(s, span.offset, span.count);
}
// The working copy an editor starts from: the status bytes of the kind, unless a change of
// it is still on its way to the dryer, whose bytes are kept (copying over them would send
// the old value under the pending flag and lose the change); a change already packed and
// not yet shown by the dryer gives the bytes sent. The bytes it starts from are its
// baseline.
void startWorkingCopy(DryerState& s, RequestKind k);
// The request byte of a one-byte kind, ready for a change of some of its bits: the working
// copy as startWorkingCopy leaves it.
SharedByte& workingByte(DryerState& s, RequestKind k);
// An operator's explicit choice of a kind's value (a mode, a type), which ACCEPT sends even
// when it equals the value the working copy started from.
inline void markChosen(DryerState& s, RequestKind k) {
    s.chosen[static_cast<int>(k)] = true;
}
// A kind a button sent at once, in its own request: what it carries is no longer a change
// for ACCEPT to send again (over what the dryer may report by then).
void sentAtOnce(DryerState& s, RequestKind k);
// ACCEPT of a working copy: a kind whose request bytes the operator left at their baseline
// takes the dryer's current bytes (unless a change of it is still on its way), so an
// untouched value never goes back over a newer one; a changed kind is sent whole. Then
// raises the kind when any of its request bytes differs from the status (command bits of
// the status left out); returns whether it did.
bool raiseIfChanged(DryerState& s, RequestKind k);

// --- Reading the status copy ---------------------------------------------------------------

// Decoder side (link thread): around the copying of one frame into `status`.
inline void beginStatusWrite(DryerState& s) {
    s.decodeSequence.store(s.decodeSequence.load(std::memory_order_relaxed) + 1,
                           std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}
inline void endStatusWrite(DryerState& s) {
    s.decodeSequence.store(s.decodeSequence.load(std::memory_order_relaxed) + 1,
                           std::memory_order_release);
}

// Copies status bytes [offset, offset + count) into `out` as one decoded frame left them:
// a value whose bytes the decoder is replacing is read again. For values that go into
// requests; a screen that only paints may read the bytes directly. Not for the link
// thread while it decodes (it would wait for itself).
void readStatus(const DryerState& s, int offset, int count, uint8_t* out);
// One field read the same way, as readField gives it.
int32_t readStatusField(const DryerState& s, StatusField f);

// Multi-byte values of the status copy, assembled from its single bytes.

inline uint16_t le16(const SharedByte* b, int k) {
    return static_cast<uint16_t>(b[k] | (b[k + 1] << 8));
}
inline uint16_t be16(const SharedByte* b, int k) {
    return static_cast<uint16_t>((b[k] << 8) | b[k + 1]);
}
inline int16_t le16s(const SharedByte* b, int k) {
    return static_cast<int16_t>(le16(b, k));
}
inline int16_t be16s(const SharedByte* b, int k) {
    return static_cast<int16_t>(be16(b, k));
}
inline uint32_t le32(const SharedByte* b, int k) {
    return static_cast<uint32_t>(b[k]) | (static_cast<uint32_t>(b[k + 1]) << 8) |
           (static_cast<uint32_t>(b[k + 2]) << 16) | (static_cast<uint32_t>(b[k + 3]) << 24);
}
// Minutes and seconds pair as total seconds.
inline uint32_t minSec(const SharedByte* b, int k) {
    return 60u * b[k] + b[k + 1];
}
