#pragma once
// Status values for test frames, named by their fields: {field::warningNode, 7} writes 7 in
// the field's width and byte order, so a two-byte temperature or a minutes/seconds pair gets
// every byte right and a reader sees which value a test sets, not a byte number.

#include <cstdint>
#include <vector>

#include "link/status_fields.h"

struct FieldValue {
    // Not an aggregate: a bare {offset, value} pair does not compile as a FieldValue.
    constexpr FieldValue(StatusField f, int64_t v) : field(f), value(v) {}
    StatusField field;
    int64_t value;  // as writeField takes it: a number, total seconds, or a byte or bit set
};
using FieldValues = std::vector<FieldValue>;

// Byte i of a field on its own, for a test that builds a value byte by byte on purpose
// (byte 0 is the lower offset: the high byte of a big-endian value, the minutes of a time).
constexpr StatusField byteOf(StatusField f, int i) {
    return {static_cast<uint16_t>(f.offset + i), 1, ByteOrder::single, false};
}

// The one status byte at `offset`, for a test that echoes command-frame items back by the
// offsets they carry.
constexpr StatusField byteAt(int offset) {
    return {static_cast<uint16_t>(offset), 1, ByteOrder::single, false};
}

// Writes the values in order into status bytes (a frame, the simulator's bytes, the dryer
// state's copy).
template <typename Byte, typename Values = std::initializer_list<FieldValue>>
void writeValues(Byte* bytes, const Values& values) {
    for (const FieldValue& v : values)
        writeField(bytes, v.field, v.value);
}
