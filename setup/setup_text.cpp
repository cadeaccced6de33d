/*
 * Formats printf-style into a 128-byte buffer; longer results are cut to 127 characters.
 */
#include "setup/setup_text.h"

#include <cstdarg>
#include <cstdio>

std::string textf(const char* fmt, ...) {
    char buffer[128];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}
