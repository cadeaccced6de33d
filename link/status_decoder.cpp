#include "link/status_decoder.h"

#include <cstring>

#include "link/status_map.h"

namespace {

constexpr bool isUnitStart(int offset) {
    for (const StatusRow& r : kStatusMap) {
        if (r.copy == Copy::group && r.offset == offset) return true;
        if (r.copy == Copy::perByte && offset >= r.offset && offset < r.offset + r.count)
            return true;
    }
    return false;
}

// Every echo the decoder checks generically must start where a row (or a byte of a
// per-byte row) starts, or it would never be checked.
constexpr bool everyEchoIsReached() {
    for (int k = 0; k < kStatusBytes; ++k)
        if (kEchoKindAt[k] >= 0 && !isUnitStart(k)) return false;
    return true;
}
static_assert(everyEchoIsReached());

// --- Skipping what did not change ----------------------------------------------------------
// Most bytes of most frames equal the copy. A row whose bytes did not change has work only
// when a request kind whose echo is checked at its bytes, or the reload kind that holds it,
// is pending; the knob row and the bushel counter row have work on every frame. Rows are
// grouped into blocks of consecutive rows with no gap between their bytes, so that an
// unchanged block is passed over with one comparison loop, and a changed block only decodes
// its changed rows.

// A row action that does anything without a change of the row's bytes belongs here.
constexpr bool hasWorkEveryFrame(const StatusRow& row) {
    return row.copy == Copy::special || row.action == RowAction::totalBushels;
}

// Calls f(kind) for each request kind that can give the row work when its bytes are unchanged.
template <typename F>
constexpr void forEachWatchedKind(const StatusRow& row, F f) {
    if (row.hold != RequestKind::count) f(row.hold);
    for (int k = row.offset; k < row.offset + row.count; ++k)
        if (kEchoKindAt[k] >= 0) f(static_cast<RequestKind>(kEchoKindAt[k]));
}

// A set of request kinds, one bit per kind.
struct KindSet {
    static constexpr int kWords = (kRequestKindCount + 63) / 64;
    uint64_t words[kWords] = {};

    constexpr void add(int kind) { words[kind / 64] |= uint64_t{1} << (kind % 64); }
    constexpr void add(const KindSet& other) {
        for (int i = 0; i < kWords; ++i)
            words[i] |= other.words[i];
    }
    constexpr bool meets(const KindSet& other) const {
        uint64_t common = 0;
        for (int i = 0; i < kWords; ++i)
            common |= words[i] & other.words[i];
        return common != 0;
    }
};

// Status bytes [offset, end) and the watched kinds of a row or a block.
struct Watch {
    bool everyFrame = false;
    uint16_t offset = 0, end = 0;
    KindSet kinds;
};

constexpr auto kRowWatch = [] {
    std::array<Watch, kStatusMap.size()> watch{};
    for (size_t r = 0; r < kStatusMap.size(); ++r) {
        const StatusRow& row = kStatusMap[r];
        Watch& w = watch[r];
        w.everyFrame = hasWorkEveryFrame(row);
        w.offset = row.offset;
        w.end = static_cast<uint16_t>(row.offset + row.count);
        forEachWatchedKind(row, [&](RequestKind k) { w.kinds.add(static_cast<int>(k)); });
    }
    return watch;
}();

struct RowBlock {
    Watch watch;
    uint8_t firstRow, endRow;
};

constexpr bool startsBlock(size_t r) {
    return r == 0 || hasWorkEveryFrame(kStatusMap[r]) || hasWorkEveryFrame(kStatusMap[r - 1]) ||
           kRowWatch[r].offset != kRowWatch[r - 1].end;
}

constexpr int blockCount() {
    int n = 0;
    for (size_t r = 0; r < kStatusMap.size(); ++r)
        n += startsBlock(r);
    return n;
}

constexpr auto kRowBlocks = [] {
    std::array<RowBlock, blockCount()> blocks{};
    int b = -1;
    for (size_t r = 0; r < kStatusMap.size(); ++r) {
        if (startsBlock(r)) blocks[++b] = {kRowWatch[r], static_cast<uint8_t>(r), 0};
        RowBlock& block = blocks[b];
        block.watch.end = kRowWatch[r].end;
        block.watch.kinds.add(kRowWatch[r].kinds);
        block.endRow = static_cast<uint8_t>(r + 1);
    }
    return blocks;
}();
static_assert(kStatusMap.size() < 256);

constexpr uint32_t kMaxLoadSeconds = 86400;
constexpr uint8_t kKnobInUse = 0x80;
constexpr uint8_t kKnobValueMask = 0x3F;
constexpr uint8_t kPrinterEnabled = 0x40;

struct Decoder {
    DryerState& s;
    const DecoderHooks& hooks;
    const uint8_t* frame;
    // Set at the first byte this frame copies into `status`; the decode sequence stays odd
    // from there to the end of the frame.
    mutable bool writing = false;

    void startWriting() const {
        if (writing) return;
        writing = true;
        beginStatusWrite(s);
    }

    void repaint(WindowId w, Region r = Region::whole) const {
        if (hooks.repaint) hooks.repaint(w, r);
    }
    void raise(RequestKind k) const { raiseAutomatically(s, k); }

    bool statusEqualsRequest(int offset, int count) const {
        for (int i = offset; i < offset + count; ++i)
            if (s.status[i] != s.request[i]) return false;
        return true;
    }
    bool requestEqualsFrame(StatusSpan span) const {
        for (int i = span.offset; i < span.end(); ++i)
            if (s.request[i] != frame[i]) return false;
        return true;
    }
    // Clears a kind when `match` holds for it, unless it was raised again meanwhile.
    template <typename Match>
    void clearWhen(RequestKind k, Match match) const {
        uint8_t token = pendingToken(s, k);
        if (token != 0 && match()) clearPendingIf(s, k, token);
    }

    void echoCheck(int kindIndex, bool changed) const {
        const auto kind = static_cast<RequestKind>(kindIndex);
        const SetpointRequest& info = kRequestKinds[kindIndex];
        switch (info.echo) {
            case Echo::changedThenEquals:
                if (!changed) return;
                [[fallthrough]];
            case Echo::statusEqualsRequest:
            case Echo::equalsBeforeCopy:
            case Echo::oneShotOrEquals:
                clearWhen(kind, [&] { return statusEqualsRequest(info.offset, info.count); });
                break;
            case Echo::printerEnabledBit:
                clearWhen(kind, [&] {
                    const int k = field::mcPrinterSetup[1].offset;
                    return ((s.status[k] ^ s.request[k]) & kPrinterEnabled) == 0;
                });
                break;
            default:
                break;
        }
    }

    void decodeUnit(const StatusRow& row, int offset, int count) const {
        const int echoKind = kEchoKindAt[offset];
        const bool echoFirst =
            echoKind >= 0 && kRequestKinds[echoKind].echo == Echo::equalsBeforeCopy;
        if (echoFirst) echoCheck(echoKind, false);

        bool changed = false;
        for (int i = offset; i < offset + count; ++i)
            changed |= frame[i] != s.status[i];
        if (changed) {
            startWriting();
            uint8_t old[4] = {};
            for (int i = 0; i < count; ++i) {
                old[i] = s.status[offset + i];
                s.status[offset + i] = frame[offset + i];
            }
            onChange(row, old);
        }
        if (echoKind >= 0 && !echoFirst) echoCheck(echoKind, changed);
    }

    void onChange(const StatusRow& row, const uint8_t* old) const {
        if (row.action == RowAction::dryingMode) changeDryingMode();
        for (int t = 0; t < row.targetCount; ++t)
            repaint(row.targets[t].window, row.targets[t].region);
        switch (row.action) {
            case RowAction::dryingMode:
            case RowAction::dryingControl:
                updateMcButtonDisabled(false);
                break;
            case RowAction::oogCountdown: {
                const uint32_t remaining = readRaw(s.status, field::oogCountdown);
                if (s.oogMinRemaining > remaining) s.oogMinRemaining = remaining;
                break;
            }
            case RowAction::loadState:
                loadStateChanged(old[0]);
                break;
            case RowAction::controlFlags:
                s.controlFlagsChanged = 1;
                updateMcButtonDisabled(true);
                break;
            case RowAction::warningGate:
                warningChanged();
                break;
            case RowAction::mcControl:
                // VARIABLE moisture control leaving AUTO: put the stored speeds back.
                if ((old[0] & 0x07) == 3 && (old[0] & 0x80) &&
                    !fieldBit(s.status, field::mcControl, 7))
                    raise(RequestKind::restoreSpeeds);
                break;
            case RowAction::defaultsPrompt:
                s.defaultsPromptRequest =
                    fieldBit(s.status, field::shutdownFlags, 5) && !s.defaultsPromptDone;
                break;
            case RowAction::displayOptions: {
                const uint8_t now = s.status[field::displayOptions.offset];
                s.useCelsius = (now & 0x80) ? 1 : 0;
                if (((now ^ old[0]) & 0x80) && hooks.repaintEveryWindow) hooks.repaintEveryWindow();
                const bool viewChanged = ((now ^ s.lastDisplayOptions) & 0x40) != 0;
                s.lastDisplayOptions = now;
                if (viewChanged && hooks.applyPanelLayout) hooks.applyPanelLayout();
                break;
            }
            default:
                break;
        }
    }

    void changeDryingMode() const {
        if (s.mainLayoutAllowed && hooks.applyPanelLayout) hooks.applyPanelLayout();
        if (hooks.refreshBatchButton) hooks.refreshBatchButton();
    }

    void updateMcButtonDisabled(bool withUnloadSwitch) const {
        const bool batch = readField(s.status, field::dryingMode) == 1;
        const bool timeOnly = (readField(s.status, field::dryingControl) & 0x70) == 0x10;
        const bool manualUnload = withUnloadSwitch && fieldBit(s.status, field::controlFlags, 1);
        s.mcButtonDisabled = batch && (timeOnly || manualUnload);
    }

    // Byte 58 changed; `before` is the copy before this frame.
    void loadStateChanged(uint8_t before) const {
        const uint8_t now = s.status[field::loadStateFlags.offset];
        if (!((before ^ now) & 0x80) || !fieldBit(s.status, field::controlFlags, 4)) return;
        const uint32_t reload = readRaw(s.status, field::oogTimer);
        if (!(before & 0x80)) {
            s.oogMinRemaining = reload + 1;  // a load starts
        } else {
            s.previousLoadSeconds =
                clampLoadSeconds(static_cast<int64_t>(reload) - s.oogMinRemaining);
            repaint(WindowId::oogTimerPanel);
        }
    }

    void warningChanged() const {
        const uint8_t id = s.status[field::warningId.offset];
        const uint8_t node = s.status[field::warningNode.offset];
        if (id == 0) return;
        const bool same = s.lastRecordedWarning[0] == id && s.lastRecordedWarning[1] == node;
        if (!same || s.recordRearmSeconds == 0) {
            s.recordRearmSeconds = 100;
            if (hooks.recordShutdown) hooks.recordShutdown(node, id);
        }
        s.lastRecordedWarning[0] = id;
        s.lastRecordedWarning[1] = node;
    }

    // Running batch timer bytes while their reload is pending: not copied; the reload is
    // done when the dryer shows the reloaded time.
    bool holdForReload(const StatusRow& row) const {
        uint8_t token = pendingToken(s, row.hold);
        if (token == 0) return false;
        if (requestEqualsFrame({row.offset, row.count})) clearPendingIf(s, row.hold, token);
        return true;
    }

    // The frame shows a kind's request bytes at the kind's offset.
    bool frameEqualsRequest(RequestKind k) const {
        const SetpointRequest& info = requestInfo(k);
        return requestEqualsFrame({info.offset, info.count});
    }
    // The frame shows, at the kind's offset, the status bytes the kind sends.
    bool frameEqualsStatusSource(RequestKind k) const {
        const SetpointRequest& info = requestInfo(k);
        for (int i = 0; i < info.count; ++i)
            if (frame[info.offset + i] != s.status[info.sourceOffset + i]) return false;
        return true;
    }

    // A knob handover kind takes its data from other status bytes than the ones it writes,
    // and the knob bytes follow the knob meanwhile: it is done when the frame reports the
    // bytes last packed for it, packed under the pending value it still has (a raise since
    // then must go out again), and those bytes are still its data. Bit 7 of byte 159 is the
    // board's own knob-in-use bit. A kind outside its speed mode is dropped, so it never
    // overwrites the other mode's speeds.
    void clearHandover(RequestKind k) const {
        const uint8_t token = pendingToken(s, k);
        if (token == 0) return;
        const SentItem& sent = *sentItemFor(s, k);
        const SetpointRequest& info = requestInfo(k);
        bool reported = sent.token == token;
        for (int i = 0; reported && i < info.count; ++i) {
            const int at = info.offset + i;
            const uint8_t mask =
                at == field::knobState.offset ? static_cast<uint8_t>(~kKnobInUse) : 0xFF;
            reported = ((frame[at] ^ sent.bytes[i]) & mask) == 0;
        }
        if ((reported && sentIsCurrent(info, sent)) || outsideItsSpeedMode(s, k))
            clearPendingIf(s, k, token);
    }

    // The bytes packed for a handover equal its source bytes as they are now, and no change
    // of those is still on its way: new speeds accepted together with the handover went out
    // beside it while the status still held the old ones, and must reach the knob as well.
    bool sentIsCurrent(const SetpointRequest& info, const SentItem& sent) const {
        const int from = info.sourceOffset, end = info.sourceOffset + info.count;
        for (int at = from; at < end; ++at)
            if (sent.bytes[at - from] != s.status[at]) return false;
        for (const SetpointRequest& other : kRequestKinds)
            if (other.offset < end && from < other.offset + other.count && isPending(s, other.kind))
                return false;
        return true;
    }

    void knob() const {
        constexpr int state = field::knobState.offset;
        clearHandover(RequestKind::speedOffsetToKnob);
        clearHandover(RequestKind::touchSpeedsToKnob);
        if (!s.meterSpeedByTouch) {
            if ((frame[state] ^ s.status[state]) & kKnobInUse) {
                if (!hooks.knobDialogOpen || !hooks.knobDialogOpen()) s.knobRequest = 1;
                startWriting();
                s.status[state] = frame[state];
                repaint(WindowId::meterRollDialog);
            }
            const uint8_t live = frame[state] & kKnobValueMask;
            if (live != s.request[state]) {
                s.request[state] = live;
                repaint(WindowId::meterRollDialog);
            }
            for (int i = 0; i < field::knobSpeed.count; ++i) {
                const int k = field::knobSpeed[i].offset;
                if (frame[k] != s.request[k] && !isPending(s, RequestKind::knobSpeeds)) {
                    s.request[k] = frame[k];
                    repaint(WindowId::meterRollDialog);
                }
            }
            clearWhen(RequestKind::knobSpeeds,
                      [&] { return frameEqualsRequest(RequestKind::knobSpeeds); });
        }
        clearWhen(RequestKind::restoreSpeeds,
                  [&] { return frameEqualsStatusSource(RequestKind::restoreSpeeds); });
    }

    // The counter-zeroing bit is sent until the counter reads 0, then once more cleared.
    void totalBushels() const {
        SharedByte& auxRequest = s.request[field::auxCommandBits.offset];
        const uint8_t aux = auxRequest;
        if (!(aux & field::kZeroTotalBushelsBit)) return;
        if (readRaw(s.status, field::totalBushels) == 0)
            auxRequest.replaceIf(aux, aux & ~field::kZeroTotalBushelsBit);
        raise(RequestKind::auxCommandBits);
    }

    // True when decoding the rows of `w` would do nothing: their bytes equal the copy and
    // none of their watched kinds is in `pendingKinds`.
    bool isQuiet(const Watch& w, const KindSet& pendingKinds) const {
        if (w.everyFrame || w.kinds.meets(pendingKinds)) return false;
        // memcmp compares a whole block in wide words; a byte loop costs several
        // instructions per byte of the 300 at every frame.
        return std::memcmp(frame + w.offset, s.status + w.offset, w.end - w.offset) == 0;
    }

    void decodeRow(const StatusRow& row) const {
        switch (row.copy) {
            case Copy::special:
                knob();
                return;
            case Copy::group:
                decodeUnit(row, row.offset, row.count);
                break;
            case Copy::perByte:
                if (row.hold != RequestKind::count && holdForReload(row)) return;
                for (int i = 0; i < row.count; ++i)
                    decodeUnit(row, row.offset + i, 1);
                break;
        }
        if (row.action == RowAction::totalBushels) totalBushels();
    }
};

}  // namespace

uint32_t clampLoadSeconds(int64_t seconds) {
    if (seconds < 1) return 0;
    if (seconds > kMaxLoadSeconds) return kMaxLoadSeconds;
    return static_cast<uint32_t>(seconds);
}

namespace {

// The kinds pending now. The flags are read at most once per frame, and not at all when
// every flag was idle at the last reading and nothing was raised since: a raise advances
// `raises` after its flag, so a flag missed by a reading is followed by a change of the
// count read before it. A kind raised while the frame is walked is seen at the next frame,
// as it would be had it been raised a moment later.
KindSet readPendingKinds(DryerState& s) {
    KindSet kinds;
    const uint32_t raises = s.raises.load(std::memory_order_acquire);
    if (s.allIdleAtRaises && raises == s.idleAtRaises) return kinds;
    bool any = false;
    for (int k = 0; k < kRequestKindCount; ++k)
        if (s.pending[k].load(std::memory_order_acquire)) {
            kinds.add(k);
            any = true;
        }
    s.allIdleAtRaises = !any;
    s.idleAtRaises = raises;
    return kinds;
}

// With skipQuiet the rows and blocks that have nothing to do are passed over; without it
// every row is decoded, which must come to the same.
template <bool skipQuiet>
void walkStatusMap(DryerState& s, const DecoderHooks& hooks) {
    const Decoder d{s, hooks, s.rxFrame};
    // Setup screens that show a pending value are repainted at every frame until the
    // dryer takes it, including the frame that clears the request.
    const bool optionsPending = isPending(s, RequestKind::displayOptions);
    const bool maxTimePending = isPending(s, RequestKind::maxTime);

    if constexpr (skipQuiet) {
        const KindSet pendingKinds = readPendingKinds(s);
        for (const RowBlock& block : kRowBlocks) {
            if (d.isQuiet(block.watch, pendingKinds)) continue;
            for (int r = block.firstRow; r < block.endRow; ++r)
                if (!d.isQuiet(kRowWatch[r], pendingKinds)) d.decodeRow(kStatusMap[r]);
        }
    } else {
        for (const StatusRow& row : kStatusMap)
            d.decodeRow(row);
    }

    if (d.writing) endStatusWrite(s);
    ageSentItems(s);

    if (optionsPending) d.repaint(WindowId::cfSetup);
    if (optionsPending || maxTimePending) d.repaint(WindowId::batchSetup);
}

}  // namespace

void decodeStatusFrame(DryerState& s, const DecoderHooks& hooks) {
    walkStatusMap<true>(s, hooks);
}

void decodeStatusFrameEveryRow(DryerState& s, const DecoderHooks& hooks) {
    walkStatusMap<false>(s, hooks);
}
