#include "link/frame_check.h"

#include <array>

namespace {

// Polynomial 0x8005 in its bit-reflected, right-shifting form.
constexpr uint16_t kPolynomial = 0xA001;

constexpr std::array<uint16_t, 256> makeTable() {
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ kPolynomial)
                            : static_cast<uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

}  // namespace

uint16_t crc16Modbus(const uint8_t* bytes, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

void appendFrameCheck(uint8_t* frame, size_t count) {
    const uint16_t crc = crc16Modbus(frame, count);
    frame[count] = static_cast<uint8_t>(crc & 0xFF);
    frame[count + 1] = static_cast<uint8_t>(crc >> 8);
}

bool frameCheckOk(const uint8_t* frame, size_t count) {
    const uint16_t crc = crc16Modbus(frame, count);
    return frame[count] == (crc & 0xFF) && frame[count + 1] == (crc >> 8);
}
