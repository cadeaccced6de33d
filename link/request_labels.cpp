/*
 * Turns a request kind and its raw data bytes into the text the screens show. Each function looks
 * up the kind's row in the label table and switches on its value style. requestValueText reads the
 * bytes in the order and width that style gives, and requestUnit supplies the unit for both the
 * editor caption and temperature values.
 */
#include "link/request_labels.h"

#include <cstdio>

#include "link/units.h"

namespace {

// snprintf cuts output past 63 characters; the formats below stay shorter.
std::string printed(const char* fmt, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, values...);
    return text;
}

// Big-endian: bytes 0x04 0xD2 give 1234.
int be16(const uint8_t* b) {
    return (b[0] << 8) | b[1];
}

}  // namespace

const char* requestUnit(RequestKind k, bool celsius) {
    switch (requestLabel(k).style) {
        case ValueStyle::minSec:
            return "minutes : seconds";
        case ValueStyle::temperature:
            return celsius ? kDegreesC : kDegreesF;
        case ValueStyle::degreesF:
            return kDegreesF;
        case ValueStyle::percent:
        case ValueStyle::percent16:
        case ValueStyle::tenthsPercent:
            return "%";
        default:
            return "";
    }
}

std::string requestNameAndUnit(RequestKind k, bool celsius) {
    std::string line = requestLabel(k).name;
    // An em dash (UTF-8) between them.
    if (const char* unit = requestUnit(k, celsius); *unit)
        line += std::string(" \xE2\x80\x94 ") + unit;
    return line;
}

std::string requestValueText(RequestKind k, const uint8_t* b, bool celsius) {
    switch (requestLabel(k).style) {
        case ValueStyle::number:
            return printed("%d", b[0]);
        case ValueStyle::bits:
            return printed("0x%02X", b[0]);
        case ValueStyle::minSec:
            return printed("%d:%02d", b[0], b[1]);
        case ValueStyle::temperature: {
            // Little-endian and signed, unlike the 16-bit styles below: bytes 0xB4 0x00 give 180.
            const int f = static_cast<int16_t>(b[0] | (b[1] << 8));
            return printed("%d%s", celsius ? ToCelsius(f) : f, requestUnit(k, celsius));
        }
        case ValueStyle::degreesF:
            return printed("%d%s", b[0], kDegreesF);
        case ValueStyle::percent:
            return printed("%d%%", b[0]);
        case ValueStyle::percent16:
            return printed("%d%%", be16(b));
        case ValueStyle::tenthsPercent:
            // A value of 155 prints as 15.5%.
            return printed("%d.%d%%", be16(b) / 10, be16(b) % 10);
        case ValueStyle::number16:
            return printed("%d", be16(b));
        case ValueStyle::clock:
            // The minute comes first in the bytes, but the hour comes first in the text.
            return printed("%d:%02d %d/%d/%02d", b[1], b[0], b[2], b[3], b[4]);
        case ValueStyle::bytes: {
            std::string text;
            // The byte count comes from the request table, so the caller must pass that many
            // bytes.
            for (int i = 0; i < requestInfo(k).count; ++i)
                text += printed(i ? " %02X" : "%02X", b[i]);
            return text;
        }
    }
    // Reached only for a style value outside the enum.
    return {};
}

std::string requestChangeText(RequestKind k, const uint8_t* bytes, bool celsius) {
    return std::string(requestLabel(k).name) + " " + requestValueText(k, bytes, celsius);
}
