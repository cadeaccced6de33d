/*
 * Keeps the results of three QFontMetrics measures in three maps keyed by text, font, box size and
 * flags, so a measure asked for again returns the stored value instead of shaping the text again.
 * Each public measure builds a key view that borrows the caller's text and hands `kept` a lambda
 * that does the real measuring. `kept` runs the lambda only on a miss, and only then copies the
 * text into a key that owns it. `clearTextMeasures` empties all three maps.
 */
#include "platform/panel/text_measures.h"

#include <QFontMetrics>
#include <QString>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Screens show a few hundred distinct texts; the bound only keeps texts that change at
// every paint (a clock, a counter) from growing the cache without end.
constexpr size_t kMaxKept = 4096;

// A kept measure's key owns its text; a lookup borrows the caller's, so finding a measure
// that is kept copies and allocates nothing.
struct KeyView {
    std::string_view text;
    Font font;
    int width, height, flags;
    bool operator==(const KeyView&) const = default;
};

struct Key {
    std::string text;
    Font font;
    int width, height, flags;
    KeyView view() const { return {text, font, width, height, flags}; }
};

// Only the font's height and weight go into the hash, mixed with the box and flags by multiplying
// by 1000003 and xoring. Keys that differ only in other font fields share a hash, but equality
// still tells them apart.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
        size_t h = std::hash<std::string_view>()(k.text);
        for (int v : {k.font.height, k.font.weight, k.width, k.height, k.flags})
            h = h * 1000003u ^ static_cast<size_t>(v);
        return h;
    }
    size_t operator()(const Key& k) const { return (*this)(k.view()); }
};

// Both functors declare `is_transparent`, so `find` accepts a `KeyView` directly. Equality
// compares every field, the whole font included, through the defaulted `==`.
struct KeyEqual {
    using is_transparent = void;
    static KeyView view(const KeyView& k) { return k; }
    static KeyView view(const Key& k) { return k.view(); }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        return view(a) == view(b);
    }
};

std::unordered_map<Key, QRect, KeyHash, KeyEqual> bounds;
std::unordered_map<Key, int, KeyHash, KeyEqual> advances;
std::unordered_map<Key, QRect, KeyHash, KeyEqual> inks;

// On a miss, a full map is emptied whole before the new entry goes in, so no map ever holds more
// than kMaxKept entries. For example, with 4096 kept measures, a new text leaves that text as the
// only entry.
template <typename Map, typename Measure>
auto kept(Map& map, const KeyView& key, Measure measure) {
    if (const auto it = map.find(key); it != map.end()) return it->second;
    const auto value = measure();
    if (map.size() >= kMaxKept) map.clear();
    map.emplace(Key{std::string(key.text), key.font, key.width, key.height, key.flags}, value);
    return value;
}

}  // namespace

QRect textBoundsInBox(const std::string& text, Font font, int width, int height, int qtFlags) {
    return kept(bounds, KeyView{text, font, width, height, qtFlags}, [&] {
        return QFontMetrics(qfont(font))
            .boundingRect(QRect(0, 0, width, height), qtFlags, QString::fromStdString(text));
    });
}

int textAdvance(const std::string& text, Font font) {
    // An advance does not depend on a box, so the box and flags are zero in its key. Advances,
    // inks and bounds live in separate maps, so equal keys of different measures never meet.
    return kept(advances, KeyView{text, font, 0, 0, 0}, [&] {
        return QFontMetrics(qfont(font)).horizontalAdvance(QString::fromStdString(text));
    });
}

QRect textInkFromTop(const std::string& text, Font font) {
    return kept(inks, KeyView{text, font, 0, 0, 0}, [&] {
        const QFontMetrics fm(qfont(font));
        // `tightBoundingRect` is relative to the baseline, so adding the ascent makes its y count
        // from the top of the line.
        return fm.tightBoundingRect(QString::fromStdString(text)).translated(0, fm.ascent());
    });
}

void clearTextMeasures() {
    bounds.clear();
    advances.clear();
    inks.clear();
}

}  // namespace panel
