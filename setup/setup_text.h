#pragma once
// printf-style formatting of the short texts the setup editors show.

#include <string>

std::string textf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
