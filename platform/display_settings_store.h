#pragma once
// The display's own preferences: one-byte binary values under one key. On Windows the
// registry of the current user; elsewhere an INI file (or the file given on the command
// line).

#include <cstdint>
#include <string>

// Uses `iniPath` instead of the native store (empty: the native store).
void setSettingsFile(const std::string& iniPath);

// Reads a 1-byte value; false when the key or value is missing or not exactly one byte.
bool readSettingByte(const std::string& name, uint8_t& value);
// Writes a 1-byte value; false when the store cannot be written.
bool writeSettingByte(const std::string& name, uint8_t value);
