// Writes starting inputs for link_fuzz into a corpus directory: requests raised with the
// values the frames then echo, and status frames with a valid check, which random changes
// alone would seldom produce.
//
//   link_fuzz_seeds DIR

#include <cstdio>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "link/frame_check.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Raises the kinds marked in `raised`, each with data taken from `frame`.
Bytes header(uint8_t options, const std::vector<RequestKind>& raised, const uint8_t* frame) {
    // One option byte, then one bit per request kind, rounded up to whole bytes, as link_fuzz
    // reads its header.
    Bytes in(1 + (kRequestKindCount + 7) / 8);
    in[0] = options;
    for (RequestKind k : raised)
        in[1 + static_cast<int>(k) / 8] |= 1 << (static_cast<int>(k) % 8);
    // Data bytes are appended in kind order, not the order of `raised`, because link_fuzz reads
    // them kind by kind. Each kind takes its bytes from its own offset in the frame, so a raised
    // request carries the value the frame later reports.
    for (int k = 0; k < kRequestKindCount; ++k) {
        if (!(in[1 + k / 8] & (1 << (k % 8)))) continue;
        const SetpointRequest& info = kRequestKinds[k];
        for (int b = 0; b < info.count; ++b)
            in.push_back(frame[info.offset + b]);
    }
    return in;
}

void addBlock(Bytes& in, const uint8_t* block, size_t length) {
    // The length is written low byte first, as link_fuzz reads it: a 302-byte frame becomes 0x2E,
    // 0x01.
    in.push_back(static_cast<uint8_t>(length & 0xFF));
    in.push_back(static_cast<uint8_t>(length >> 8));
    in.insert(in.end(), block, block + length);
}

bool write(const std::string& path, const Bytes& in) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(in.data(), 1, in.size(), f) == in.size();
    // fclose runs even after a short write, and its failure counts too, since buffered bytes may
    // fail to reach the disk only at close.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: link_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];

    uint8_t frame[kStatusFrameBytes] = {};
    struct Value {
        int offset;
        uint8_t value;
    };
    const Value values[] = {{3, 2},      {8, 1},      {9, 20},     {11, 30},    {24, 38},
                            {26, 45},    {58, 0x88},  {69, 195},   {81, 193},   {149, 110},
                            {159, 0x85}, {160, 80},   {171, 0x68}, {179, 0x10}, {185, 5},
                            {186, 2},    {187, 0x83}, {188, 0x20}, {238, 0x08}, {266, 0xC0}};
    for (const Value& v : values)
        frame[v.offset] = v.value;
    // The check is appended after the status bytes, so the whole frame passes frameCheckOk.
    appendFrameCheck(frame, kStatusBytes);

    uint8_t changed[kStatusFrameBytes];
    // XOR with 0x81 flips the top and bottom bits of every status byte. This gives a second frame
    // that differs in every byte yet still carries a valid check.
    for (int i = 0; i < kStatusBytes; ++i)
        changed[i] = static_cast<uint8_t>(frame[i] ^ 0x81);
    appendFrameCheck(changed, kStatusBytes);

    using K = RequestKind;
    Bytes some = header(0,
                        {K::dryTimerReload, K::plenumSetpoint1, K::grainTempSetpoint,
                         K::meterRollSpeedHigh, K::auxCommandBits, K::displayOptions},
                        frame);
    // The order frame, changed, frame makes the decoder go from one set of values to the flipped
    // set and back.
    addBlock(some, frame, kStatusFrameBytes);
    addBlock(some, changed, kStatusFrameBytes);
    addBlock(some, frame, kStatusFrameBytes);

    std::vector<RequestKind> every;
    for (int k = 0; k < kRequestKindCount; ++k)
        every.push_back(static_cast<RequestKind>(k));
    // Option bit 0x01 sets meter speeds by touch, with every kind raised.
    Bytes all = header(0x01, every, frame);
    addBlock(all, frame, kStatusFrameBytes);

    // Option bit 0x02 makes the knob dialog report as open, alongside the three knob-related
    // kinds.
    Bytes knob = header(0x02, {K::knobSpeeds, K::restoreSpeeds, K::speedOffsetToKnob}, frame);
    addBlock(knob, changed, kStatusFrameBytes);
    addBlock(knob, frame, kStatusFrameBytes);

    // The && chain stops at the first failed write, so later seeds are not attempted.
    const bool ok = write(dir + "/seed-some-requests", some) &&
                    write(dir + "/seed-every-request", all) && write(dir + "/seed-knob", knob);
    if (!ok) std::fprintf(stderr, "link_fuzz_seeds: cannot write to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
