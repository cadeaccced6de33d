#pragma once
// CRC-16/MODBUS frame check on every frame in both directions, low byte first on the wire.

#include <cstddef>
#include <cstdint>

uint16_t crc16Modbus(const uint8_t* bytes, size_t count);

// Writes the CRC of frame[0 .. count-1] to frame[count] (low) and frame[count+1] (high).
void appendFrameCheck(uint8_t* frame, size_t count);

// True when frame[count], frame[count+1] hold the CRC of frame[0 .. count-1].
bool frameCheckOk(const uint8_t* frame, size_t count);
