#pragma once
// The text of the display settings file: an INI file as the settings library writes it, a
// "[General]" section with one "NAME=@ByteArray(...)" line per value. Read and changed as
// plain text, so that nothing stored is ever turned into objects: a value is one escaped
// byte or it is not read.

#include <cstdint>
#include <string>
#include <string_view>

enum class IniByte : uint8_t {
    missing,     // no such value
    found,       // a one-byte value
    unreadable,  // present, but not one byte of binary data
};

// The value `name` of the top-level section.
IniByte iniSettingByte(std::string_view text, std::string_view name, uint8_t& value);

// The text with `name` set to `value` in the top-level section: its line replaced, or added
// (with the section when there is none); every other line is kept as it was.
std::string withIniSettingByte(std::string_view text, std::string_view name, uint8_t value);
