#pragma once
// A small reader for the feed's JSON lines: it checks that a line is one well-formed JSON
// object and hands out the raw text of each top-level member, which the caller reads
// further (a string, a nested object) only where it needs to. Nothing else of JSON is kept.

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Top-level members of a JSON object, name -> raw value text (a view into the parsed text).
using JsonMembers = std::map<std::string, std::string_view>;

// The members of `text` when it is exactly one JSON object (surrounding white space
// allowed), nullopt when it is anything else or malformed. Nesting deeper than 32 is refused.
std::optional<JsonMembers> readJsonObject(std::string_view text);

// The decoded value of a raw JSON string value (escapes resolved, \u to UTF-8); nullopt
// when `raw` is not a string.
std::optional<std::string> jsonString(std::string_view raw);

// `text` as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);
