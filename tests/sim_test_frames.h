#pragma once
// Frames from the display side, for the simulator's tests.

#include <cstdint>
#include <vector>

#include "link/frame_check.h"

namespace sim_test {

using Bytes = std::vector<uint8_t>;

// The body followed by its CRC, low byte first.
inline Bytes withCheck(Bytes body) {
    body.resize(body.size() + 2);
    appendFrameCheck(body.data(), body.size() - 2);
    return body;
}

inline const Bytes kIdle = {0x07, 0x00, 0x00, 0x00, 0x00, 0x91, 0xC0};
inline const Bytes kReconnect = {0x06, 0x00, 0x02, 0x10};

}  // namespace sim_test
