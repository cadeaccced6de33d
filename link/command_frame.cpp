#include "link/command_frame.h"

#include "link/frame_check.h"

namespace {

// The longest frame the packing rule can produce: any item but the clock starts below the
// limit; the clock, never skipped, ends where everything before it in the order ends.
constexpr int longestFrame() {
    int clockEnd = 2;
    int longest = 0;
    for (int i = 0; i < kRequestKindCount; ++i) {
        const int item = 3 + kRequestKinds[i].count;
        if (clockEnd >= 0) clockEnd += item;
        if (static_cast<RequestKind>(i) == RequestKind::clock) {
            longest = clockEnd > longest ? clockEnd : longest;
            clockEnd = -1;
        } else if (kItemStartLimit - 1 + item > longest) {
            longest = kItemStartLimit - 1 + item;
        }
    }
    return longest + 2;
}
static_assert(longestFrame() <= kCommandFrameMax);

}  // namespace

bool buildCommandFrame(DryerState& s, CommandBuffer& buffer) {
    uint8_t* frame = buffer.bytes;
    int pos = 2;
    uint8_t items = 0;
    for (int i = 0; i < kRequestKindCount; ++i) {
        const auto kind = static_cast<RequestKind>(i);
        const uint8_t token = pendingToken(s, kind);
        if (token == 0) continue;
        if (outsideItsSpeedMode(s, kind)) {
            clearPendingIf(s, kind, token);
            continue;
        }
        if (pos >= kItemStartLimit && kind != RequestKind::clock) continue;

        const SetpointRequest& info = kRequestKinds[i];
        const SharedByte* source = info.source == DataSource::request ? s.request : s.status;
        frame[pos++] = static_cast<uint8_t>(info.offset >> 8);
        frame[pos++] = static_cast<uint8_t>(info.offset & 0xFF);
        frame[pos++] = info.count;
        for (int b = 0; b < info.count; ++b)
            frame[pos++] = source[info.sourceOffset + b];
        ++items;

        if (SentItem* sent = sentItemFor(s, kind)) {
            // The echo of this kind is the dryer reporting these very bytes.
            // (At most the record's four bytes: the kinds that keep one send no more.)
            const int kept = info.count < 4 ? info.count : 4;
            for (int b = 0; b < kept; ++b)
                sent->bytes[b] = frame[pos - info.count + b];
            sent->token = token;
            // A kind cleared here is on its way until the dryer shows these bytes.
            if (isOneShot(kind)) sent->framesToEcho.store(kFramesToEcho, std::memory_order_release);
        }

        if (isOneShot(kind)) {
            // A raise made while packing keeps the kind pending for the next frame.
            clearPendingIf(s, kind, token);
        }
        if (kind == RequestKind::displayOptions) {
            // The command bits go out once; a new value written meanwhile keeps its bits.
            const uint8_t sent = frame[pos - 1];
            s.request[info.offset].replaceIf(sent, sent & ~field::kUserSettingsCommandBits);
        }
    }
    frame[0] = static_cast<uint8_t>(pos + 2);
    frame[1] = items;
    return items > 0;
}

int putIdleFrame(CommandBuffer& buffer) {
    uint8_t* f = buffer.bytes;
    f[0] = 0x07;
    f[1] = f[2] = f[3] = f[4] = 0x00;
    appendFrameCheck(f, 5);
    return 7;
}

int putReconnectFrame(CommandBuffer& buffer) {
    uint8_t* f = buffer.bytes;
    f[0] = 0x06;
    f[1] = 0x00;
    appendFrameCheck(f, 2);
    return 4;
}
