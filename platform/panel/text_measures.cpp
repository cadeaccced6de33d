#include "platform/panel/text_measures.h"

#include <QFontMetrics>
#include <QString>
#include <functional>
#include <unordered_map>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Screens show a few hundred distinct texts; the bound only keeps texts that change at
// every paint (a clock, a counter) from growing the cache without end.
constexpr size_t kMaxKept = 4096;

struct Key {
    std::string text;
    Font font;
    int width, height, flags;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<std::string>()(k.text);
        for (int v : {k.font.height, k.font.weight, k.width, k.height, k.flags})
            h = h * 1000003u ^ static_cast<size_t>(v);
        return h;
    }
};

std::unordered_map<Key, QRect, KeyHash> bounds;
std::unordered_map<Key, int, KeyHash> advances;

template <typename Map, typename Measure>
auto kept(Map& map, Key&& key, Measure measure) {
    if (const auto it = map.find(key); it != map.end()) return it->second;
    const auto value = measure();
    if (map.size() >= kMaxKept) map.clear();
    map.emplace(std::move(key), value);
    return value;
}

}  // namespace

QRect textBoundsInBox(const std::string& text, Font font, int width, int height, int qtFlags) {
    return kept(bounds, Key{text, font, width, height, qtFlags}, [&] {
        return QFontMetrics(qfont(font))
            .boundingRect(QRect(0, 0, width, height), qtFlags, QString::fromStdString(text));
    });
}

int textAdvance(const std::string& text, Font font) {
    return kept(advances, Key{text, font, 0, 0, 0}, [&] {
        return QFontMetrics(qfont(font)).horizontalAdvance(QString::fromStdString(text));
    });
}

void clearTextMeasures() {
    bounds.clear();
    advances.clear();
}

}  // namespace panel
