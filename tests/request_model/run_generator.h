#pragma once
// Seeded random runs: plausible sequences of operator and dryer steps over what the request
// model covers, and a small board that plays the dryer's side of a run.
//
// A run starts with the board's status bytes and the display's local time. Playing it: each
// operator step goes to the display; a `tick` step is one tick of the display's 1000 ms timer;
// a `cycle` step hands the board's status frame to the display, takes the display's answer and,
// when the step says the board takes it, stores the answer's items in the board; a `silent`
// step is a cycle without a status frame whose answer the board never sees; `setBytes` and
// `knob` change the board's status bytes. playRun does exactly this with the model; a driver of
// the real program does the same and compares each cycle's answer with the model's.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tests/request_model/operator_steps.h"
#include "tests/request_model/request_model.h"

namespace request_model {

struct Run {
    LocalTime start;
    Bytes board{};
    std::vector<Step> steps;
};

// The dryer's display I/O board as a run needs it: it reports its status bytes and stores
// what command items write.
struct DryerBoard {
    Bytes status{};

    void take(const Answer& a);
    void apply(const DryerStep& s);
};

Run generateRun(uint64_t seed, int steps);

// Plays one dryer step: the answer of a cycle (delivered or silent), nothing for the others.
std::optional<Answer> playDryerStep(const DryerStep& s, RequestModel& model, DryerBoard& board);

// Called after every cycle step with the index of the step, the model's answer and the model.
using CycleCheck = std::function<void(size_t, const Answer&, const RequestModel&)>;

void playRun(const Run& run, RequestModel& model, const CycleCheck& check);

}  // namespace request_model
