/*
 * A validating JSON scanner used by readJsonObject and jsonString. Scanner walks a string_view
 * with a single position, where each method consumes one construct and returns false at the first
 * departure from the JSON grammar. Values are checked but not built; only object() records
 * top-level member text, and only string() can decode. Member values are slices of the input, so
 * the returned JsonMembers are valid only while the text given to readJsonObject lives. jsonQuote
 * goes the other way, escaping text into a literal.
 */
#include "mqtt/json_fields.h"

#include <cstdint>
#include <cstdio>

namespace {

// The outer value is depth 0 and each nested object or array adds one, so more than 32 nested
// levels fails instead of recursing without bound.
constexpr int maxDepth = 32;

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // Skips white space first, so trailing spaces after a value are accepted.
    bool atEnd() {
        skipSpace();
        return pos_ == text_.size();
    }
    size_t pos() const { return pos_; }
    // The raw text of the value just scanned; leading space was skipped before from was taken, and
    // trailing space is not yet consumed.
    std::string_view slice(size_t from) const { return text_.substr(from, pos_ - from); }

    // One value of any kind; when `members` is given, the value must be an object whose
    // top-level members are stored there.
    bool value(int depth, JsonMembers* members = nullptr) {
        if (depth > maxDepth) return false;
        skipSpace();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        // With members given, only an object is accepted at the top level.
        if (members && c != '{') return false;
        if (c == '{') return object(depth, members);
        if (c == '[') return array(depth);
        if (c == '"') return string(nullptr);
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        // A partial word such as "tru" matches none of the three, so the value fails.
        return word("true") || word("false") || word("null");
    }

    // A string literal at the current position, decoded into `out` when given.
    bool string(std::string* out) {
        if (!take('"')) return false;
        while (pos_ < text_.size()) {
            const unsigned char c = text_[pos_++];
            if (c == '"') return true;
            // Raw control characters are invalid inside JSON strings, so a literal tab or newline
            // rejects the whole input.
            if (c < 0x20) return false;
            if (c != '\\') {
                if (out) out->push_back(char(c));
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char e = text_[pos_++];
            // The two tables line up by position: an escaped "n" decodes to the newline byte at
            // the same index.
            const char* simple = "\"\\/bfnrt";
            const char* decoded = "\"\\/\b\f\n\r\t";
            bool found = false;
            for (int i = 0; simple[i]; ++i)
                if (e == simple[i]) {
                    if (out) out->push_back(decoded[i]);
                    found = true;
                }
            if (found) continue;
            if (e != 'u') return false;
            uint32_t code = 0;
            if (!hex4(code)) return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                uint32_t low = 0;
                if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                return false;
            }
            if (out) appendUtf8(*out, code);
        }
        return false;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    bool digits() {
        const size_t from = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        return pos_ > from;
    }
    bool number() {
        take('-');
        // "0" and "0.5" are accepted but "01" is refused; a bare "-" fails in digits().
        if (take('0')) {
            if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') return false;
        } else if (!digits()) {
            return false;
        }
        // "1." and "1e" are refused, while "1e+5" and "1E-2" are accepted.
        if (take('.') && !digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }
    bool hex4(uint32_t& code) {
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= text_.size()) return false;
            const char h = text_[pos_++];
            // Shifts before each OR, so callers must start code at 0, which both callers in
            // string() do.
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= uint32_t(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    // Encodes as UTF-8 in one to four bytes by range; for example, U+00B0 gives C2 B0.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    bool object(int depth, JsonMembers* members) {
        take('{');
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            skipSpace();
            std::string name;
            // Names are decoded, so a duplicate name overwrites the earlier value in the map.
            if (!string(&name)) return false;
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            const size_t from = pos_;
            // Nested values are scanned with no members pointer, so only top-level members are
            // stored.
            if (!value(depth + 1)) return false;
            if (members) (*members)[name] = slice(from);
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
        }
    }
    bool array(int depth) {
        take('[');
        skipSpace();
        if (take(']')) return true;
        for (;;) {
            if (!value(depth + 1)) return false;
            skipSpace();
            if (take(']')) return true;
            if (!take(',')) return false;
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<JsonMembers> readJsonObject(std::string_view text) {
    Scanner scanner(text);
    JsonMembers members;
    // The atEnd check rejects trailing text, such as two objects on one line.
    if (!scanner.value(0, &members) || !scanner.atEnd()) return std::nullopt;
    return members;
}

std::optional<std::string> jsonString(std::string_view raw) {
    Scanner scanner(raw);
    std::string out;
    // string() does not skip white space, so raw text must start with the quote; slices made by
    // object() always do.
    if (!scanner.string(&out) || !scanner.atEnd()) return std::nullopt;
    return out;
}

std::string jsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.push_back(ch);
        }
    }
    return out + "\"";
}
