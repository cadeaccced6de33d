#include "tests/request_driver/known_divergences.h"

#include <algorithm>
#include <initializer_list>
#include <map>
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

bool isOneOf(RequestKind k, std::initializer_list<RequestKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Every difference is an item of one of the kinds that only the display sent.
bool displayOnly(const Divergence& d, std::initializer_list<RequestKind> kinds) {
    const std::vector<Difference> diff = differences(d);
    return !diff.empty() && std::all_of(diff.begin(), diff.end(), [&](const Difference& x) {
        return !x.model && isOneOf(x.kind, kinds);
    });
}

const OperatorStep* operatorAt(const Run& run, size_t i) {
    return std::get_if<OperatorStep>(&run.steps[i]);
}

// Whether one of the operator steps was played before the divergence.
bool played(const Run& run, const Divergence& d, std::initializer_list<Op> ops) {
    for (size_t i = 0; i <= d.step && i < run.steps.size(); ++i)
        if (const OperatorStep* o = operatorAt(run, i))
            if (std::find(ops.begin(), ops.end(), o->op) != ops.end()) return true;
    return false;
}

// The last operator step before the divergence.
const OperatorStep* lastOperatorStep(const Run& run, const Divergence& d) {
    for (size_t i = std::min(d.step + 1, run.steps.size()); i-- > 0;)
        if (const OperatorStep* o = operatorAt(run, i)) return o;
    return nullptr;
}

bool isEditorKey(Op op) {
    return op == Op::timerMinutesKey || op == Op::timerSecondsKey || op == Op::timerDefault ||
           op == Op::tempKey || op == Op::tempClear || op == Op::tempDefault || op == Op::moistKey;
}
bool isEditorAccept(Op op) {
    return op == Op::timerAccept || op == Op::tempAccept || op == Op::moistAccept;
}

// An editor (timer, temperature or moisture keypad) was accepted with no key pressed on it.
bool untouchedEditorAccepted(const Run& run, const Divergence& d) {
    bool keyed = false;
    for (size_t i = 0; i <= d.step && i < run.steps.size(); ++i) {
        const OperatorStep* o = operatorAt(run, i);
        if (!o) continue;
        if (isEditorKey(o->op)) keyed = true;
        if (isEditorAccept(o->op)) {
            if (!keyed) return true;
            keyed = false;
        }
        if (o->op == Op::timerCancel || o->op == Op::tempCancel) keyed = false;
    }
    return false;
}

constexpr RequestKind kEditorKinds[] = {
    RequestKind::drySet,          RequestKind::loHeatSet,         RequestKind::coolSet,
    RequestKind::unloadSet,       RequestKind::oogTimer,          RequestKind::loadDelay,
    RequestKind::unloadDelay,     RequestKind::fanDelay,          RequestKind::coolDownTimer,
    RequestKind::maxTime,         RequestKind::plenumSetpoint6,   RequestKind::plenumSetpoint5,
    RequestKind::plenumSetpoint4, RequestKind::plenumSetpoint3,   RequestKind::plenumSetpoint2,
    RequestKind::plenumSetpoint1, RequestKind::grainTempSetpoint, RequestKind::grainHiSetpoint,
    RequestKind::grainLoSetpoint, RequestKind::plenumLoSetpoint2, RequestKind::plenumLoSetpoint1,
    RequestKind::maxGrainTemp,    RequestKind::moistureSetpoint,
};

bool onlyEditorKindsFromTheDisplay(const Divergence& d) {
    const std::vector<Difference> diff = differences(d);
    return !diff.empty() && std::all_of(diff.begin(), diff.end(), [](const Difference& x) {
        return !x.model && std::find(std::begin(kEditorKinds), std::end(kEditorKinds), x.kind) !=
                               std::end(kEditorKinds);
    });
}

// Every difference is the mcControl item, both sides sending it.
bool mcControlDiffers(const Divergence& d, uint8_t& model, uint8_t& real) {
    const std::vector<Difference> diff = differences(d);
    if (diff.size() != 1 || diff[0].kind != RequestKind::mcControl || !diff[0].model ||
        !diff[0].real)
        return false;
    model = diff[0].model->data[0];
    real = diff[0].real->data[0];
    return true;
}

struct Known {
    const char* name;
    bool (*matches)(const Run& run, const Divergence& d);
};

// Each entry names the behaviour it tolerates; remove it when the display's fix lands.
constexpr Known kKnown[] = {
    {"speedOffsetToKnob ends on the echo of the byte packed, not on byte 161 = request[161]",
     [](const Run&, const Divergence& d) {
         const std::vector<Difference> diff = differences(d);
         return !diff.empty() && std::all_of(diff.begin(), diff.end(), [](const Difference& x) {
             return x.kind == RequestKind::speedOffsetToKnob;
         });
     }},
    {"an editor accepted without a key sends its value",
     [](const Run& run, const Divergence& d) {
         return onlyEditorKindsFromTheDisplay(d) && untouchedEditorAccepted(run, d);
     }},
    {"drying mode selection and setup keep bits 3-7 of 187 that the model replaces",
     [](const Run& run, const Divergence& d) {
         uint8_t m = 0, r = 0;
         return mcControlDiffers(d, m, r) && (m & 0x07) == (r & 0x07) &&
                played(run, d,
                       {Op::modeContinuousFlow, Op::modeStagedBatch, Op::openMcSetup,
                        Op::modeMoistureSetup});
     }},
    {"staged batch MOISTURE on an odd mcType: the model sets type 7, the display type 6",
     [](const Run& run, const Divergence& d) {
         uint8_t m = 0, r = 0;
         return mcControlDiffers(d, m, r) && (m & 0x07) == 7 && (r & 0x07) == 6 &&
                played(run, d, {Op::batchMoisture});
     }},
    {"diagnostics airswitch test writes burner modes",
     [](const Run& run, const Divergence& d) {
         return displayOnly(d, {RequestKind::burnerMode1, RequestKind::burnerMode2,
                                RequestKind::burnerMode3, RequestKind::burnerMode4,
                                RequestKind::burnerMode5, RequestKind::burnerMode6}) &&
                played(run, d, {Op::diagAirswitch});
     }},
    {"drying mode buttons raise 257 at once although it is unchanged",
     [](const Run& run, const Divergence& d) {
         const OperatorStep* last = lastOperatorStep(run, d);
         return displayOnly(d, {RequestKind::dryingControl}) && last &&
                (last->op == Op::modeStagedBatch || last->op == Op::modeContinuousFlow);
     }},
    {"the model keeps a dialog open after the dialog that owns it closed",
     [](const Run& run, const Divergence& d) {
         if (d.playable) return false;
         const OperatorStep* o = operatorAt(run, d.step);
         const char* window = kOperatorControls[static_cast<int>(o->op)].window;
         const std::string w = window;
         return (w == kOperatorControls[static_cast<int>(Op::voltAccept)].window &&
                 played(run, d, {Op::diagExit})) ||
                (w == kOperatorControls[static_cast<int>(Op::bracketAccept)].window &&
                 played(run, d, {Op::cfAccept}));
     }},
};

}  // namespace

const char* knownDivergence(const Run& run, const Divergence& d) {
    for (const Known& k : kKnown)
        if (k.matches(run, d)) return k.name;
    return nullptr;
}

}  // namespace request_driver
