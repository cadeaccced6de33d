#pragma once
// The real display in process, played step by step like the request model: the windows on
// the offscreen panel, operator steps as presses, holds and key taps on the named controls,
// the display's timers fired by hand, and poll cycles run through the real link cycle over an
// in-memory line whose written frame is read back as an answer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/request_model/operator_steps.h"
#include "tests/request_model/request_model.h"

namespace request_driver {

struct Line;

class RealDisplay {
public:
    // `dir` holds the display's disk and settings; it is emptied at every start.
    // `coldStarts`: every start runs the program's start-up (to check the faster restart).
    explicit RealDisplay(std::filesystem::path dir, bool coldStarts = false);
    ~RealDisplay();
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;

    // A fresh display at process start, its clock reading `start`. The first start runs the
    // program's start-up; later ones put the running display back into the state start-up
    // left (no dialog open, the screens as they were, the dryer state, ticks and settings
    // afresh), which is much faster than a start-up and leaves the same requests to make.
    void start(const request_model::LocalTime& start);

    // Plays the step on the real controls. False when a control it needs is not there to be
    // pressed (hidden, disabled or its window not open); nothing was pressed then.
    bool play(const request_model::OperatorStep& step);
    // One tick of the 1000 ms timer, the clock one second on.
    void tick();
    // One poll cycle: `status` (300 bytes) arrives whole and correct, or nothing does.
    request_model::Answer cycle(const uint8_t* status);

private:
    bool press(const char* window, int id);
    bool holdBatchButton(int id);
    bool holdMeterButton(int id, int polls);
    void tenths();
    void startUp();
    void startAgain();

    std::filesystem::path dir_;
    std::unique_ptr<Line> line_;
    bool coldStarts_;
    bool started_ = false;
    unsigned cycles_ = 0;
    std::vector<bool> screensShown_;  // as start-up left them
};

// The answer a written frame stands for: its items with the kinds of the request table.
request_model::Answer answerOf(const uint8_t* frame, int length);

}  // namespace request_driver
