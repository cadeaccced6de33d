#pragma once
// The display's own preferences: one-byte binary values in an INI file, the user's own
// (Arvell/Silodyne.conf in the configuration folder) or the file given on the command line.
// Only a regular file is read or replaced, never through a link, and its text is read as
// plain values. A value that is there but cannot be read, or a settings file that is not a
// regular file, is said once on stderr; the caller then keeps its default.

#include <cstdint>
#include <string>

// Uses `iniPath` instead of the user's own file (empty: the user's own).
void setSettingsFile(const std::string& iniPath);

// Reads a 1-byte value; false when the file or value is missing or not exactly one byte.
bool readSettingByte(const std::string& name, uint8_t& value);
// Writes a 1-byte value, keeping the rest of the file; false when it cannot be written.
bool writeSettingByte(const std::string& name, uint8_t value);
