#pragma once
// printf-style formatting of the short texts the screens and editors show (no Qt, so the
// editors' rules and the status windows share it).

#include <string>

#include "link/units.h"  // kDegreeSign

std::string textf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
