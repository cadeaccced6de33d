#include "tests/request_driver/known_divergences.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace request_driver {

using namespace request_model;

namespace {

// One item that differs: what each side sent at that offset (empty: nothing).
struct Difference {
    RequestKind kind;
    const Item* model = nullptr;
    const Item* real = nullptr;
};

std::vector<Difference> differences(const Divergence& d) {
    std::map<int, Difference> at;
    for (const Item& i : d.model.items)
        at[i.offset] = {i.kind, &i, nullptr};
    for (const Item& i : d.real.items) {
        auto it = at.find(i.offset);
        if (it == at.end())
            at[i.offset] = {i.kind, nullptr, &i};
        else
            it->second.real = &i;
    }
    std::vector<Difference> out;
    for (const auto& [offset, diff] : at)
        if (!diff.model || !diff.real || diff.model->data != diff.real->data) out.push_back(diff);
    return out;
}

struct Known {
    const char* name;
    bool (*matches)(const Run& run, const Divergence& d);
    bool passOver = false;  // a difference of timing alone: the run goes on
};

// Each entry names the behaviour it tolerates; remove it when the display's fix lands.
constexpr Known kKnown[] = {
    // Raised only when the meter-roll dialog opens under a 5-speed control. The display ends
    // the handover when the frame shows the byte it packed; the model, as the decoder's rule
    // reads, when frame byte 161 equals request[161], which the knob handling keeps
    // following the knob, so it ends a cycle later after each knob move. A timing difference.
    {"speedOffsetToKnob ends on the echo of the byte packed, not on byte 161 = request[161]",
     [](const Run&, const Divergence& d) {
         const std::vector<Difference> diff = differences(d);
         return diff.size() == 1 && diff[0].kind == RequestKind::speedOffsetToKnob &&
                (!diff[0].model || !diff[0].real);
     },
     true},
};

const Known* knownWhole(const Run& run, const Divergence& d) {
    for (const Known& k : kKnown)
        if (k.matches(run, d)) return &k;
    return nullptr;
}

// The divergence cut down to the items at one offset.
Divergence onlyAt(const Divergence& d, int offset) {
    Divergence one = d;
    for (Answer* a : {&one.model, &one.real}) {
        std::erase_if(a->items, [offset](const Item& i) { return i.offset != offset; });
        a->type = FrameType::command;
    }
    return one;
}

// A frame that differs in several items is known when each item's difference is.
std::vector<const Known*> knownItems(const Run& run, const Divergence& d) {
    std::vector<const Known*> found;
    if (!d.playable || d.model.type == FrameType::reconnect || d.real.type == FrameType::reconnect)
        return found;
    for (const Difference& x : differences(d)) {
        const Known* k = knownWhole(run, onlyAt(d, (x.model ? x.model : x.real)->offset));
        if (!k) return {};
        found.push_back(k);
    }
    return found;
}

}  // namespace

const char* knownDivergence(const Run& run, const Divergence& d) {
    if (const Known* k = knownWhole(run, d)) return k->name;
    const std::vector<const Known*> items = knownItems(run, d);
    return items.empty() ? nullptr : "several known differences in one frame";
}

bool passOverKnown(const Run& run, const Divergence& d) {
    if (const Known* k = knownWhole(run, d)) return k->passOver;
    const std::vector<const Known*> items = knownItems(run, d);
    return !items.empty() &&
           std::all_of(items.begin(), items.end(), [](const Known* k) { return k->passOver; });
}

}  // namespace request_driver
