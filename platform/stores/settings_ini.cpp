/*
 * Reads and rewrites one byte-valued setting in INI text using string operations only. The text is
 * split into lines, and the lines of the top-level section are scanned for the first "name=value"
 * line; that line alone decides. The top-level section is the lines before any header plus those
 * under "[General]". Reading decodes an "@ByteArray(...)" value into exactly one byte. Writing
 * replaces that line, inserts one after the first "[General]" header, or puts a new section at the
 * front; every output line ends in '\n'.
 */
#include "platform/stores/settings_ini.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::string_view kSection = "[General]";
constexpr std::string_view kBinaryStart = "@ByteArray(";

std::string_view trimmed(std::string_view s) {
    // Space, tab and CR are stripped, so a CRLF file compares like an LF file, and an all-blank
    // line becomes empty.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    // A final '\n' adds no empty line: "a\n\nb\n" gives "a", "", "b", and empty text gives no
    // lines.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The characters of an escaped value, as the settings library writes them: \xHH (any
// number of hex digits), \0 to \7 (octal), the C letter escapes, \" and \\. False for a
// character above 0xFF or an escape it does not write.
bool unescape(std::string_view s, std::vector<unsigned>& out) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(static_cast<unsigned char>(s[i]));
            continue;
        }
        if (++i == s.size()) return false;
        const char e = s[i];
        unsigned code = 0;
        if (e == 'x') {
            size_t digits = 0;
            // At most eight hex digits are taken, so the code cannot overflow before the 0xFF
            // check. The run stops at the first non-hex character, so "\x41)" gives 0x41.
            while (i + 1 < s.size() && hexDigit(s[i + 1]) >= 0 && digits < 8) {
                code = code * 16 + static_cast<unsigned>(hexDigit(s[++i]));
                ++digits;
            }
            if (digits == 0) return false;
        } else if (e >= '0' && e <= '7') {
            code = static_cast<unsigned>(e - '0');
            // At most three octal digits in all: "\101" gives 65, while "\777" gives 511 and is
            // rejected below.
            for (int n = 0; n < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++n)
                code = code * 8 + static_cast<unsigned>(s[++i] - '0');
        } else {
            constexpr std::string_view kLetters = "abfnrtv\"\\";
            constexpr char kCodes[] = {'\a', '\b', '\f', '\n', '\r', '\t', '\v', '"', '\\'};
            const size_t k = kLetters.find(e);
            if (k == std::string_view::npos) return false;
            code = static_cast<unsigned char>(kCodes[k]);
        }
        if (code > 0xFF) return false;
        out.push_back(code);
    }
    return true;
}

// The value's text of a "name=value" line of the top-level section, if the line is one.
bool valueOf(std::string_view line, std::string_view name, std::string_view& value) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || trimmed(line.substr(0, eq)) != name) return false;
    value = trimmed(line.substr(eq + 1));
    return true;
}

bool isSectionLine(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

// Lines before any section belong to the top-level one, as does "[General]".
template <typename Fn>
void forTopLevelLines(const std::vector<std::string_view>& all, Fn fn) {
    bool topLevel = true;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string_view line = trimmed(all[i]);
        if (isSectionLine(line)) {
            // Any other header ends the top-level part, and a later "[General]" starts it again;
            // fn returning false stops the scan, so callers see only the first match.
            topLevel = line == kSection;
            continue;
        }
        if (topLevel && !fn(i, line)) return;
    }
}

std::string valueLine(std::string_view name, uint8_t value) {
    char escaped[8];
    // Lowercase hex without padding: 5 becomes "\x5" and 255 becomes "\xff", which is at most five
    // characters with the terminator.
    std::snprintf(escaped, sizeof escaped, "\\x%x", value);
    return std::string(name) + "=" + std::string(kBinaryStart) + escaped + ")";
}

}  // namespace

IniByte iniSettingByte(std::string_view text, std::string_view name, uint8_t& out) {
    IniByte result = IniByte::missing;
    std::string_view value;
    forTopLevelLines(lines(text), [&](size_t, std::string_view line) {
        if (!valueOf(line, name, value)) return true;
        result = IniByte::unreadable;
        return false;
    });
    if (result == IniByte::missing) return result;
    // A quoted value is unwrapped; an empty value fails the prefix test before back() is read.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.substr(0, kBinaryStart.size()) != kBinaryStart || value.back() != ')')
        return IniByte::unreadable;
    value = value.substr(kBinaryStart.size(), value.size() - kBinaryStart.size() - 1);
    std::vector<unsigned> bytes;
    // The parentheses must hold exactly one decoded byte: "@ByteArray(\x5)" gives 5, while
    // "@ByteArray()" and "@ByteArray(\x1\x2)" are unreadable.
    if (!unescape(value, bytes) || bytes.size() != 1) return IniByte::unreadable;
    out = static_cast<uint8_t>(bytes[0]);
    return IniByte::found;
}

std::string withIniSettingByte(std::string_view text, std::string_view name, uint8_t value) {
    const std::vector<std::string_view> all = lines(text);
    const std::string newLine = valueLine(name, value);
    size_t replace = all.size(), sectionAt = all.size();
    for (size_t i = 0; i < all.size() && sectionAt == all.size(); ++i)
        if (trimmed(all[i]) == kSection) sectionAt = i;
    forTopLevelLines(all, [&](size_t i, std::string_view line) {
        std::string_view ignored;
        if (!valueOf(line, name, ignored)) return true;
        replace = i;
        return false;
    });
    std::string out;
    auto add = [&out](std::string_view line) {
        out.append(line);
        out += '\n';
    };
    // With neither a matching line nor a "[General]" header, the section goes first, followed by a
    // blank line when there was other text. For example, "[Other]\nx=1" becomes "[General]", the
    // new line, "", "[Other]", "x=1".
    if (replace == all.size() && sectionAt == all.size()) {
        add(kSection);
        add(newLine);
        if (!all.empty()) add("");
    }
    for (size_t i = 0; i < all.size(); ++i) {
        add(i == replace ? std::string_view(newLine) : all[i]);
        // With no line to replace, the new line goes directly after the first "[General]" header.
        if (i == sectionAt && replace == all.size()) add(newLine);
    }
    return out;
}
