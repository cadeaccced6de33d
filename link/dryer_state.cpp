/*
 * Holds the one dryer state that the link thread and the panel share, and the request handshake on
 * it. A panel edit starts a working copy (startWorkingCopy), changes request bytes, then
 * raiseIfChanged or sentAtOnce raises the kind's token; the frame builder packs the bytes and
 * clears the token with clearPendingIf. For the kinds in kSentKinds, the packed bytes are kept
 * until ageSentItems sees the status echo them. Panel reads go through the sequence-checked
 * readStatus, so a frame the link thread is copying in is never read half old and half new.
 */
#include "link/dryer_state.h"

#include <thread>

#include "link/request_labels.h"

// A function-local static, so every caller gets the same instance, built on first use.
DryerState& theDryer() {
    static DryerState state;
    return state;
}

void resetDryerState(DryerState& s) {
    for (uint8_t& b : s.rxFrame)
        b = 0;
    for (int i = 0; i < kStatusBytes; ++i) {
        s.status[i] = 0;
        s.request[i] = 0;
        s.baseline[i] = 0;
    }
    for (auto& p : s.pending)
        p.store(0, std::memory_order_relaxed);
    for (bool& c : s.chosen)
        c = false;
    // These shared flags and records have no dedicated start value and begin at zero.
    for (SharedByte* b :
         {&s.useCelsius, &s.lastDisplayOptions, &s.mcButtonDisabled, &s.lastRecordedWarning[0],
          &s.lastRecordedWarning[1], &s.knobRequest, &s.defaultsPromptRequest,
          &s.defaultsPromptDone, &s.meterSpeedByTouch, &s.controlFlagsChanged, &s.reconnectRequest})
        *b = 0;
    for (SharedWord* w :
         {&s.oogMinRemaining, &s.previousLoadSeconds, &s.recordRearmSeconds, &s.linkAliveSeconds})
        *w = 0;
    for (SentItem* sent : {&s.sentTouchSpeeds, &s.sentSpeedOffset, &s.sentDisplayOptions}) {
        sent->token = 0;
        for (SharedByte& b : sent->bytes)
            b = 0;
        sent->framesToEcho.store(0, std::memory_order_relaxed);
    }
    s.decodeSequence.store(0, std::memory_order_relaxed);
    s.goodFrames.store(0, std::memory_order_relaxed);
    s.raises.store(0, std::memory_order_relaxed);
    s.allIdleAtRaises = true;
    s.idleAtRaises = 0;
    s.mainLayoutAllowed = 1;
    resetChangeRecords(s.changes);
    // Written last, so the operation flags start from kStartupOperationFlags rather than the zero
    // set above.
    s.status[field::operationFlags.offset] = kStartupOperationFlags;
}

void raiseRequest(DryerState& s, RequestKind k) {
    raiseAutomatically(s, k);
    if (fromPanel(k)) noteChangeRaised(s, k);
}

// A token of 0 means "not pending", so the count skips it: 255 goes to 1, not 0. Each raise gives
// a new token, which lets clearPendingIf tell whether a raise came in after the packer read the
// flag. The release store publishes request bytes written before the call to a builder that loads
// the token with acquire.
void raiseAutomatically(DryerState& s, RequestKind k) {
    std::atomic<uint8_t>& flag = s.pending[static_cast<int>(k)];
    uint8_t cur = flag.load(std::memory_order_relaxed);
    uint8_t next;
    do {
        next = static_cast<uint8_t>(cur + 1);
        if (next == 0) next = 1;
    } while (!flag.compare_exchange_weak(cur, next, std::memory_order_release,
                                         std::memory_order_relaxed));
    s.raises.fetch_add(1, std::memory_order_release);
}

void raiseRequestWith(DryerState& s, RequestKind k, const uint8_t* data, int count) {
    const int offset = requestInfo(k).offset;
    // The bytes are written before the raise so that a builder seeing the new token also sees
    // them.
    for (int i = 0; i < count; ++i)
        s.request[offset + i] = data[i];
    raiseRequest(s, k);
}

// The packer keeps at most four bytes of each kind in kSentKinds, so these kinds must fit in four.
static_assert(requestInfo(RequestKind::touchSpeedsToKnob).count <= 4 &&
              requestInfo(RequestKind::speedOffsetToKnob).count <= 4 &&
              requestInfo(RequestKind::displayOptions).count <= 4);

namespace {

// The kinds whose bytes are kept once packed, until the dryer shows them.
struct SentKind {
    RequestKind kind;
    SentItem DryerState::*item;
};
constexpr SentKind kSentKinds[] = {
    {RequestKind::touchSpeedsToKnob, &DryerState::sentTouchSpeeds},
    {RequestKind::speedOffsetToKnob, &DryerState::sentSpeedOffset},
    {RequestKind::displayOptions, &DryerState::sentDisplayOptions},
};

}  // namespace

// Linear search over the three kept kinds; any other kind returns null.
SentItem* sentItemFor(DryerState& s, RequestKind k) {
    for (const SentKind& sk : kSentKinds)
        if (sk.kind == k) return &(s.*sk.item);
    return nullptr;
}

uint8_t pendingToken(const DryerState& s, RequestKind k) {
    return s.pending[static_cast<int>(k)].load(std::memory_order_acquire);
}

// Clears only if the token is still the one packed; a raise since then changed the token, so the
// kind stays pending for the next frame.
bool clearPendingIf(DryerState& s, RequestKind k, uint8_t token) {
    if (!s.pending[static_cast<int>(k)].compare_exchange_strong(token, 0, std::memory_order_acq_rel,
                                                                std::memory_order_relaxed))
        return false;
    noteChangeCleared(s, k);
    return true;
}

void withdrawRequest(DryerState& s, RequestKind k) {
    std::atomic<uint8_t>& flag = s.pending[static_cast<int>(k)];
    uint8_t token = flag.load(std::memory_order_acquire);
    // Clears unconditionally, whatever the token, retrying until the flag is 0 or already was.
    while (token != 0 && !flag.compare_exchange_weak(token, 0, std::memory_order_acq_rel,
                                                     std::memory_order_acquire)) {
    }
    // A reload's bytes are written whole at each raise; they are left as they are, so that a
    // builder that read the flag just before it was cleared sends the reload asked for, never
    // the running timer back.
    const SetpointRequest& info = requestInfo(k);
    if (info.source == DataSource::request && info.echo != Echo::reloadHold)
        copyStatusToRequest(s, k);
    s.chosen[static_cast<int>(k)] = false;
    noteChangeWithdrawn(s, k);
}

// Counts down the frames left for each one-shot kept kind. A match of all its bytes, command bits
// ignored, ends the wait at once. With no match, the wait reaches 0 after the count set by the
// packer, and startWorkingCopy then falls back to the status.
void ageSentItems(DryerState& s) {
    for (const SentKind& sk : kSentKinds) {
        const RequestKind kind = sk.kind;
        SentItem* sent = &(s.*sk.item);
        if (!isOneShot(kind)) continue;
        const uint8_t left = sent->framesToEcho.load(std::memory_order_relaxed);
        if (left == 0) continue;
        const SetpointRequest& info = requestInfo(kind);
        bool shown = true;
        for (int i = 0; i < info.count; ++i) {
            const int at = info.offset + i;
            const auto settings = static_cast<uint8_t>(~field::commandBitsAt(at));
            shown = shown && ((s.status[at] ^ sent->bytes[i]) & settings) == 0;
        }
        sent->framesToEcho.store(shown ? 0 : static_cast<uint8_t>(left - 1),
                                 std::memory_order_relaxed);
    }
}

void readStatus(const DryerState& s, int offset, int count, uint8_t* out) {
    for (;;) {
        // Sequence-lock reader: an odd sequence means a frame copy is in progress.
        const uint32_t before = s.decodeSequence.load(std::memory_order_acquire);
        if (before & 1) {
            std::this_thread::yield();  // a frame is being copied
            continue;
        }
        for (int i = 0; i < count; ++i)
            out[i] = s.status[offset + i];
        std::atomic_thread_fence(std::memory_order_acquire);
        // A changed sequence means a frame landed during the copy, so the copy is retried.
        if (s.decodeSequence.load(std::memory_order_relaxed) == before) return;
    }
}

int32_t readStatusField(const DryerState& s, StatusField f) {
    uint8_t bytes[kStatusBytes];
    // The bytes go into a full-size buffer at the field's own offset, so readField can index them
    // as it would the status.
    readStatus(s, f.offset, f.width, bytes + f.offset);
    return readField(bytes, f);
}

namespace {

// Status bytes [offset, offset + count) as a request would carry them back: as one frame left
// them, without the command bits.
void readSettings(const DryerState& s, int offset, int count, uint8_t* out) {
    readStatus(s, offset, count, out);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(out[i] & ~field::commandBitsAt(offset + i));
}

}  // namespace

void copyStatusToRequest(DryerState& s, int offset, int count) {
    uint8_t bytes[kStatusBytes];
    readSettings(s, offset, count, bytes);
    for (int i = 0; i < count; ++i) {
        // Request and baseline are made equal, so raiseIfChanged sees the copy as untouched.
        s.request[offset + i] = bytes[i];
        s.baseline[offset + i] = bytes[i];
    }
}

void copyStatusToRequest(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    copyStatusToRequest(s, info.offset, info.count);
}

void startWorkingCopy(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    s.chosen[static_cast<int>(k)] = false;
    // A pending value is kept as the starting point; only the baseline moves, to match it.
    if (isPending(s, k)) {
        for (int i = 0; i < info.count; ++i)
            s.baseline[info.offset + i] = s.request[info.offset + i];
        return;
    }
    const SentItem* sent = sentItemFor(s, k);
    if (sent && sent->framesToEcho.load(std::memory_order_acquire) != 0) {
        // Packed and cleared, not yet shown by the dryer: the copy starts from what was sent,
        // less the command bits, which went out once.
        for (int i = 0; i < info.count; ++i) {
            const int at = info.offset + i;
            const auto b = static_cast<uint8_t>(sent->bytes[i] & ~field::commandBitsAt(at));
            s.request[at] = b;
            s.baseline[at] = b;
        }
        return;
    }
    copyStatusToRequest(s, k);
}

// Returns the first request byte of the kind, with a fresh working copy already started.
SharedByte& workingByte(DryerState& s, RequestKind k) {
    startWorkingCopy(s, k);
    return s.request[requestInfo(k).offset];
}

void sentAtOnce(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    // The baseline is moved to the raised bytes, so a later raiseIfChanged treats them as
    // untouched.
    raiseRequest(s, k);
    s.chosen[static_cast<int>(k)] = false;
    for (int i = 0; i < info.count; ++i)
        s.baseline[info.offset + i] = s.request[info.offset + i];
}

bool raiseIfChanged(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    uint8_t bytes[kStatusBytes];
    readSettings(s, info.offset, info.count, bytes);
    // A copy the operator left as it was takes the dryer's current bytes, unless a change is
    // still on its way (the status does not show it yet). The bytes of a kind go together:
    // a value spread over several bytes is never sent half old and half new.
    bool touched = s.chosen[static_cast<int>(k)];
    for (int i = 0; i < info.count; ++i)
        touched = touched || s.request[info.offset + i] != s.baseline[info.offset + i];
    // Example: the operator left a speed at 5 while the dryer moved it to 6; the request takes 6,
    // equals the status, and nothing is raised. Had the operator set 7, the request stays 7 and is
    // raised.
    if (!touched && !isPending(s, k)) {
        for (int i = 0; i < info.count; ++i)
            s.request[info.offset + i] = bytes[i];
    }
    for (int i = 0; i < info.count; ++i) {
        if (s.request[info.offset + i] != bytes[i]) {
            raiseRequest(s, k);
            return true;
        }
    }
    return false;
}
