#pragma once
// A key of the setpoint keypads as the entry rules take it: a digit 0 to 9, or DELETE.

#include <cstdint>

constexpr int kDeleteKey = 10;

// A keypad button of a dialog template and the key it enters.
struct KeypadButton {
    uint16_t controlId;
    uint8_t key;  // 0-9 or kDeleteKey
};

// The key a control enters, or -1 when the control is not one of `buttons`.
template <typename Table>
constexpr int keyOfControl(const Table& buttons, int controlId) {
    for (const KeypadButton& b : buttons)
        if (b.controlId == controlId) return b.key;
    return -1;
}
