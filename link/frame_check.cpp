#include "link/frame_check.h"

#include <array>

namespace {

// Polynomial 0x8005 in its bit-reflected, right-shifting form.
constexpr uint16_t kPolynomial = 0xA001;

// kTables[0] is the usual byte-at-a-time table; kTables[n][i] is the CRC of byte i followed
// by n zero bytes, so that four bytes are folded in with four independent look-ups
// ("slicing by four") instead of four dependent steps.
constexpr std::array<std::array<uint16_t, 256>, 4> makeTables() {
    std::array<std::array<uint16_t, 256>, 4> tables{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ kPolynomial)
                            : static_cast<uint16_t>(crc >> 1);
        tables[0][i] = crc;
    }
    for (int n = 1; n < 4; ++n)
        for (int i = 0; i < 256; ++i) {
            const uint16_t prev = tables[n - 1][i];
            tables[n][i] = static_cast<uint16_t>((prev >> 8) ^ tables[0][prev & 0xFF]);
        }
    return tables;
}

constexpr auto kTables = makeTables();

}  // namespace

uint16_t crc16Modbus(const uint8_t* bytes, size_t count) {
    const auto& t = kTables;
    uint16_t crc = 0xFFFF;
    size_t i = 0;
    // The 16-bit CRC only reaches the first two bytes of each group of four.
    for (; i + 4 <= count; i += 4)
        crc =
            static_cast<uint16_t>(t[3][(crc ^ bytes[i]) & 0xFF] ^ t[2][(crc >> 8) ^ bytes[i + 1]] ^
                                  t[1][bytes[i + 2]] ^ t[0][bytes[i + 3]]);
    for (; i < count; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ bytes[i]) & 0xFF]);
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
