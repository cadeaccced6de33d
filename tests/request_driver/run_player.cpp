/*
 * Plays a generated run through a RequestModel and a RealDisplay in lockstep, with a DryerBoard
 * holding the status bytes that both sides receive on each cycle. Operator steps go to both sides.
 * Dryer steps either change the board or make both sides answer the same status, and sameFrame
 * compares the two answers. divergenceClass names a difference by request offset, independent of
 * the run it came from. minimalRun uses that name to shrink a failing run while keeping the same
 * failure, and report formats the steps and frames for a test message.
 */
#include "tests/request_driver/run_player.h"

#include <cstdio>
#include <map>
#include <set>

namespace request_driver {

using namespace request_model;

namespace {

// Two kinds write four bytes at 159, so a frame does not tell them apart: items compare by
// their offsets and bytes, and a display item takes the model's kind where both agree.
bool sameFrame(const Answer& model, Answer& real) {
    // Items are compared by position, so two frames with the same items in a different order fail
    // here even though divergenceClass then finds nothing per offset and calls it "item order".
    if (model.type != real.type || model.items.size() != real.items.size()) return false;
    for (size_t i = 0; i < model.items.size(); ++i) {
        const Item& m = model.items[i];
        const Item& r = real.items[i];
        if (m.offset != r.offset || m.data != r.data) return false;
    }
    // Kinds are copied only after every item matched, so a failed comparison leaves the real
    // answer exactly as the display produced it.
    for (size_t i = 0; i < model.items.size(); ++i)
        real.items[i].kind = model.items[i].kind;
    return true;
}

}  // namespace

std::optional<Divergence> playAgainstModel(RealDisplay& display, const Run& run, PassOver passOver,
                                           int* passedOver) {
    // Both sides start from run.start and the board from run.board, so any later difference comes
    // from the steps alone.
    RequestModel model(run.start);
    DryerBoard board{run.board};
    display.start(run.start);
    for (size_t i = 0; i < run.steps.size(); ++i) {
        if (const auto* o = std::get_if<OperatorStep>(&run.steps[i])) {
            model.operatorStep(*o);
            // The model has already applied the step, so modelAfter shows the state the model
            // reached and the display could not; the two answers stay empty.
            if (!display.play(*o)) {
                Divergence d;
                d.step = i;
                d.playable = false;
                d.modelAfter = model;
                return d;
            }
            continue;
        }
        const DryerStep& s = std::get<DryerStep>(run.steps[i]);
        switch (s.act) {
            case DryerAct::tick:
                model.tick();
                display.tick();
                break;
            // These change only the board; neither side sees the new bytes until a later cycle
            // delivers them.
            case DryerAct::setBytes:
            case DryerAct::knob:
                board.apply(s);
                break;
            case DryerAct::cycle:
            case DryerAct::silent: {
                // A silent step passes no status to either side, and the board never takes that
                // answer because only a cycle step reaches board.take.
                const uint8_t* status = s.act == DryerAct::cycle ? board.status.data() : nullptr;
                Answer expected = model.cycle(status);
                Answer real = display.cycle(status);
                // sameFrame may have rewritten the real item kinds, so both the divergence and the
                // board's take below use the model's kinds where offsets and bytes agree.
                if (!sameFrame(expected, real)) {
                    Divergence d;
                    d.step = i;
                    d.model = std::move(expected);
                    d.real = real;
                    d.board = board.status;
                    d.modelAfter = model;
                    // A passed-over divergence does not stop the run; the board still takes the
                    // display's answer, so later cycles follow what the display really sent.
                    if (!passOver || !passOver(run, d)) return d;
                    if (passedOver) ++*passedOver;
                }
                if (s.act == DryerAct::cycle && s.takes) board.take(real);
                break;
            }
        }
    }
    return std::nullopt;
}

namespace {

const char* typeName(FrameType t) {
    switch (t) {
        case FrameType::idle:
            return "idle";
        case FrameType::command:
            return "command";
        case FrameType::reconnect:
            return "reconnect";
    }
    return "?";
}

std::string label(const OperatorStep& s) {
    const OperatorControl& c = kOperatorControls[static_cast<int>(s.op)];
    return std::string(c.window) + ": " + c.label;
}

// Counts i from upTo down to 0 inclusive without wrapping the unsigned index: upTo 3 tests steps
// 3, 2, 1 and 0. upTo must be a valid step index.
std::string lastOperatorStep(const Run& run, size_t upTo) {
    for (size_t i = upTo + 1; i-- > 0;)
        if (const auto* o = std::get_if<OperatorStep>(&run.steps[i])) return label(*o);
    return "none";
}

}  // namespace

// Pairs model and real items by offset in an ordered map and lists only offsets whose data differ
// or that one side lacks. If one side holds two items at the same offset, the later one replaces
// the earlier. A missing real item at 224 gives "<name>@224 sent by the model only".
std::string divergenceClass(const Run& run, const Divergence& d) {
    if (!d.playable) return "not playable: " + lastOperatorStep(run, d.step);
    std::map<int, std::pair<const Item*, const Item*>> byOffset;
    for (const Item& i : d.model.items)
        byOffset[i.offset].first = &i;
    for (const Item& i : d.real.items)
        byOffset[i.offset].second = &i;
    std::string what;
    for (const auto& [offset, pair] : byOffset) {
        const auto [m, r] = pair;
        if (m && r && m->data == r->data) continue;
        // The name comes from the model's item when it exists, so it does not depend on which kind
        // the display used.
        const Item& any = m ? *m : *r;
        if (!what.empty()) what += ", ";
        what += std::string(requestInfo(any.kind).name) + "@" + std::to_string(offset) +
                (!m   ? " sent by the display only"
                 : !r ? " sent by the model only"
                      : " data differ");
    }
    if (d.model.type != d.real.type)
        return std::string("frame type: model ") + typeName(d.model.type) + ", display " +
               typeName(d.real.type) + (what.empty() ? "" : ": " + what);
    return what.empty() ? "item order" : what;
}

std::string report(uint64_t seed, const Run& run, const Divergence& d) {
    std::string out = "seed " + std::to_string(seed) + ", step " + std::to_string(d.step) +
                      ", last operator step " + lastOperatorStep(run, d.step) + "\n";
    // Shows at most 61 steps ending at the divergence; at step 100 the listing starts at 40 and a
    // "... 40 steps" line stands for the rest.
    const size_t first = d.step > 60 ? d.step - 60 : 0;
    if (first > 0) out += "  ... " + std::to_string(first) + " steps\n";
    for (size_t i = first; i <= d.step && i < run.steps.size(); ++i)
        out += "  " + std::to_string(i) + " " + describe(run.steps[i]) + "\n";
    if (!d.playable) return out + "  the display has no such control to press now\n";
    out += "  model:   " + describe(d.model) + "\n";
    out += "  display: " + describe(d.real) + "\n";
    return out;
}

// Cuts everything after the first divergence, then tries removing chunks of 16, 4 and 1 steps from
// the front. A removal is kept only when the shorter run still diverges with the same class. Every
// attempt replays from the start on the same display, and a run without a divergence comes back
// unchanged.
Run minimalRun(RealDisplay& display, Run run, PassOver passOver) {
    auto d = playAgainstModel(display, run, passOver);
    if (!d) return run;
    const std::string cls = divergenceClass(run, *d);
    run.steps.resize(d->step + 1);
    // Chunks first, then single steps, from the front.
    for (size_t chunk : {16u, 4u, 1u}) {
        for (size_t at = 0; at + chunk <= run.steps.size();) {
            Run shorter = run;
            shorter.steps.erase(shorter.steps.begin() + static_cast<std::ptrdiff_t>(at),
                                shorter.steps.begin() + static_cast<std::ptrdiff_t>(at + chunk));
            auto e = playAgainstModel(display, shorter, passOver);
            if (e && divergenceClass(shorter, *e) == cls) {
                // Steps after the new divergence point cannot affect it, so they are dropped
                // before the next attempt.
                shorter.steps.resize(e->step + 1);
                run = std::move(shorter);
            } else {
                // The position advances only after a failed removal, so after a success the steps
                // that slid into at are tried next.
                at += chunk;
            }
        }
    }
    return run;
}

}  // namespace request_driver
