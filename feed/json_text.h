#pragma once
// The pieces of the feed's JSON lines: strings with every character a JSON reader needs
// escaped, and numbers in tenths written with one decimal.

#include <string>
#include <string_view>

// Appends `text` as a JSON string, quotes included. Quotes, backslashes and control
// characters are escaped; a byte that is not part of valid UTF-8 becomes U+FFFD, so the
// line is always valid UTF-8.
void appendJsonString(std::string& out, std::string_view text);

// Appends a value in tenths as a JSON number with one decimal: 155 -> 15.5, -5 -> -0.5.
void appendJsonTenths(std::string& out, int tenths);
