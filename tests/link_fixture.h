#pragma once
// Helpers for tests of the link core: status frames built byte by byte, and hooks that
// record every call of the decoder as a line of text.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "link/decoder_hooks.h"
#include "link/dryer_state.h"
#include "link/frame_check.h"
#include "link/status_decoder.h"
#include "link/status_fields.h"
#include "tests/field_values.h"

std::string windowName(WindowId w);
std::string regionName(Region r);

struct Frame {
    uint8_t b[kStatusFrameBytes] = {};
    Frame() { b[field::operationFlags.offset] = kStartupOperationFlags; }
    Frame& set(int offset, std::initializer_list<uint8_t> values) {
        for (uint8_t v : values)
            b[offset++] = v;
        return *this;
    }
    // Bytes as the board sends them, from the field's first byte on (a value in its byte
    // order, or several neighbouring fields at once).
    Frame& set(StatusField f, std::initializer_list<uint8_t> values) {
        return set(f.offset, values);
    }
    const uint8_t* sealed() {
        appendFrameCheck(b, kStatusBytes);
        return b;
    }
};

// Records what the decoder asked for, in order: "batchPanel", "plenumPanel/plenum3",
// "layout", "batchButton", "record 14/5".
struct Recording {
    static std::vector<std::string>& lines();
    static bool knobDialogOpen;
    static DecoderHooks hooks();
};

class DecoderTest {
public:
    DecoderTest() : state_(std::make_unique<DryerState>()) {
        Recording::lines().clear();
        Recording::knobDialogOpen = false;
    }
    DryerState& s() { return *state_; }
    // Decodes the frame and returns what the decoder asked for.
    std::vector<std::string> decode(const Frame& f) { return run(f, decodeStatusFrame); }
    // The same through the walk that decodes every row.
    std::vector<std::string> decodeEveryRow(const Frame& f) {
        return run(f, decodeStatusFrameEveryRow);
    }

private:
    std::vector<std::string> run(const Frame& f,
                                 void (*decoder)(DryerState&, const DecoderHooks&)) {
        Recording::lines().clear();
        std::memcpy(state_->rxFrame, f.b, kStatusFrameBytes);
        decoder(*state_, Recording::hooks());
        return Recording::lines();
    }

    std::unique_ptr<DryerState> state_;
};
