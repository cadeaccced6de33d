/*
 * Builds a whole bitmap in memory as one byte string. The 14-byte file header and 40-byte info
 * header come first, each field written little-endian by the put helpers. A 1-bit picture then
 * gets a two-entry palette, and the pixel rows follow.
 */
#pragma once
// .bmp files made by tests: 24-bit colour, or 1-bit with `pixel(0, 0)` as its one colour
// (small files of large pictures). Rows bottom-up, blue-green-red, padded to 4 bytes.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/panel/panel.h"

inline std::string bmpFile(int width, int height, int bits, std::function<Rgb(int, int)> pixel) {
    // Rounds each row up to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 = 3 words,
    // so 12 bytes.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const int paletteBytes = bits == 1 ? 8 : 0;
    const int dataAt = 54 + paletteBytes;
    std::string b = "BM";
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v));
        b.push_back(static_cast<char>(v >> 8));
    };
    auto putRgb = [&b](Rgb c) {
        b.push_back(static_cast<char>(c.b));
        b.push_back(static_cast<char>(c.g));
        b.push_back(static_cast<char>(c.r));
    };
    put32(dataAt + rowBytes * height);
    put32(0);
    put32(dataAt);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(static_cast<uint16_t>(bits));
    put32(0);
    put32(rowBytes * height);
    put32(2835);
    put32(2835);
    put32(bits == 1 ? 2 : 0);
    put32(0);
    // Both palette entries hold the one colour, so any bit a pixel has shows pixel(0, 0).
    if (bits == 1) {
        putRgb(pixel(0, 0));
        b.push_back(0);
        putRgb(pixel(0, 0));
        b.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = b.size();
        if (bits == 24) {
            for (int x = 0; x < width; ++x)
                putRgb(pixel(x, y));
        }
        // Pads each row to rowBytes with zeros; a 1-bit row is zeros throughout.
        b.resize(rowStart + rowBytes, '\0');
    }
    return b;
}
