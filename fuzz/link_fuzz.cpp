// Fuzz target for the link core: arbitrary request states, blocks through the frame check,
// arbitrary status frames through the decoder, and a command frame built after each frame.
//
// Input layout:
//   byte 0       bit 0 meter speeds by touch, bit 1 knob dialog open, bit 2 panel layout
//                not allowed
//   bytes 1..10  one bit per request kind: raised, with its data bytes following
//   then         the data bytes of each raised kind, in kind order, as many as the kind has
//   then         blocks: a 16-bit length (low byte first, modulo 512) and that many bytes
//
// Each block goes through the frame check; a 302-byte block that passes it is decoded as
// received. The block's first 300 bytes (laid over the previous frame) are then decoded
// again with a valid check appended, so the decoder sees arbitrary bytes, not only the
// rare ones with a matching check. Violated invariants stop the run with a trap.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "link/command_frame.h"
#include "link/dryer_state.h"
#include "link/frame_check.h"
#include "link/status_decoder.h"

namespace {

bool knobDialogOpen = false;

void require(bool ok) {
    if (!ok) __builtin_trap();
}

// Bit by bit, as the check is defined, to hold the table-driven one to it.
uint16_t referenceCrc(const uint8_t* bytes, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

DecoderHooks checkingHooks() {
    DecoderHooks h;
    h.repaint = [](WindowId w, Region r) {
        require(w < WindowId::count && r <= Region::grainLoSetpoint);
    };
    h.applyPanelLayout = [] {};
    h.refreshBatchButton = [] {};
    // A warning id of 0 means no warning; it is never recorded.
    h.recordShutdown = [](uint8_t, uint8_t warningId) { require(warningId != 0); };
    h.knobDialogOpen = [] { return knobDialogOpen; };
    return h;
}

// Builds a command frame and walks its items.
void buildAndCheck(DryerState& s) {
    bool pendingBefore[kRequestKindCount];
    for (int k = 0; k < kRequestKindCount; ++k)
        pendingBefore[k] = isPending(s, static_cast<RequestKind>(k));

    CommandBuffer buffer;
    const bool packed = buildCommandFrame(s, buffer);
    const uint8_t* f = buffer.bytes;
    const int length = f[0];
    require(length <= kCommandFrameMax && length >= 4);

    const int end = length - 2;  // the CRC goes here
    int pos = 2;
    int items = 0;
    int lastKind = -1;
    while (pos < end) {
        require(pos + 3 <= end);
        const int offset = (f[pos] << 8) | f[pos + 1];
        const int count = f[pos + 2];
        require(offset + count <= kStatusBytes);
        require(pos + 3 + count <= end);
        // Each item is a kind that was pending, in priority order.
        int kind = lastKind + 1;
        while (kind < kRequestKindCount &&
               !(pendingBefore[kind] && kRequestKinds[kind].offset == offset &&
                 kRequestKinds[kind].count == count))
            ++kind;
        require(kind < kRequestKindCount);
        lastKind = kind;
        pos += 3 + count;
        ++items;
    }
    require(pos == end);
    require(items == f[1]);
    require(packed == (items > 0));
}

void decodeAndCheck(DryerState& s, const uint8_t* frame, const DecoderHooks& hooks) {
    std::memcpy(s.rxFrame, frame, kStatusFrameBytes);
    decodeStatusFrame(s, hooks);
    buildAndCheck(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHeader = 1 + (kRequestKindCount + 7) / 8;
    if (size < kHeader) return 0;

    auto s = std::make_unique<DryerState>();
    const DecoderHooks hooks = checkingHooks();
    s->meterSpeedByTouch = data[0] & 0x01;
    knobDialogOpen = (data[0] & 0x02) != 0;
    if (data[0] & 0x04) s->mainLayoutAllowed = 0;

    size_t at = kHeader;
    for (int k = 0; k < kRequestKindCount; ++k) {
        if (!(data[1 + k / 8] & (1 << (k % 8)))) continue;
        const int count = kRequestKinds[k].count;
        if (size - at < static_cast<size_t>(count)) break;
        raiseRequestWith(*s, static_cast<RequestKind>(k), data + at, count);
        at += count;
    }
    buildAndCheck(*s);

    uint8_t laid[kStatusFrameBytes] = {};
    while (size - at >= 2) {
        const size_t wanted = (data[at] | (data[at + 1] << 8)) % 512;
        at += 2;
        const size_t length = wanted < size - at ? wanted : size - at;
        // Exactly as long as the block, so reading past it is caught.
        const std::vector<uint8_t> block(data + at, data + at + length);
        at += length;

        require(crc16Modbus(block.data(), length) == referenceCrc(block.data(), length));
        if (length >= 2) {
            const bool ok = frameCheckOk(block.data(), length - 2);
            const uint16_t crc = referenceCrc(block.data(), length - 2);
            require(ok == (block[length - 2] == (crc & 0xFF) && block[length - 1] == (crc >> 8)));
            if (length == kStatusFrameBytes && ok) decodeAndCheck(*s, block.data(), hooks);
        }

        if (length > 0)
            std::memcpy(laid, block.data(), length < kStatusBytes ? length : kStatusBytes);
        appendFrameCheck(laid, kStatusBytes);
        require(frameCheckOk(laid, kStatusBytes));
        decodeAndCheck(*s, laid, hooks);
    }
    return 0;
}
