#pragma once
// printf-style formatting of the short texts the screens and editors show (no Qt, so the
// editors' rules and the status windows share it).

#include <string>

std::string textf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The degree sign as the painter takes it (UTF-8 of character 0xB0).
inline constexpr char kDegreeSign[] = "\xC2\xB0";
