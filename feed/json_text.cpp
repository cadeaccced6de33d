#include "feed/json_text.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Length of the valid UTF-8 sequence that starts at `i`, or 0 when there is none.
size_t utf8Length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    unsigned lowest;  // the least code point of that length: shorter forms are not valid
    // Continuation bytes 0x80–0xBF, 0xC0–0xC1 (which could only start overlong forms) and 0xF5 and
    // above all fall to the final branch and give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes. For C3 A9: 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    unsigned code = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF, and
    // UTF-16 surrogates.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = utf8Length(text, i);
            if (length == 0) {
                out += "\\ufffd";
                // Only the bad byte is skipped, so the bytes after it are checked again; each
                // stray continuation byte becomes its own U+FFFD.
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void appendJsonTenths(std::string& out, int tenths) {
    // The sign is written separately because -5 / 10 is 0 and would lose it: -5 gives "-", "0",
    // "." and "5".
    if (tenths < 0) out += '-';
    const int magnitude = std::abs(tenths);
    out += std::to_string(magnitude / 10);
    out += '.';
    out += static_cast<char>('0' + magnitude % 10);
}
