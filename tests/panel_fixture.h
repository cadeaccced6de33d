#pragma once
// A clean panel per test, with recording on, and small helpers to make windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel_access.h"

// The panel position of a point in a window's client area.
inline Point onPanel(Window w, Point client) {
    const Point o = clientOrigin(w);
    return {o.x + client.x, o.y + client.y};
}

// The centre of a control, in panel pixels.
inline Point centreOf(Window control) {
    const Rect r = windowRect(control);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Messages a window procedure received, for the tests that look at what was delivered.
struct Delivered {
    Msg msg;
    MsgArg arg;
};
inline std::vector<Delivered>& delivered() {
    static std::vector<Delivered> list;
    return list;
}
inline intptr_t recordingProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint && msg != Msg::drawItem) delivered().push_back({msg, arg});
    return 1;
}
// The delivered messages of one kind.
inline std::vector<MsgArg> deliveredOf(Msg msg) {
    std::vector<MsgArg> out;
    for (const Delivered& d : delivered())
        if (d.msg == msg) out.push_back(d.arg);
    return out;
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPanel();
        setPaintRecording(true);
        delivered().clear();
    }
    void TearDown() override { resetPanel(); }

    // Registers a class of that name and creates a visible window of it.
    static Window window(const char* className, Rect rect, Rgb background,
                         WindowProc proc = nullptr, uint32_t style = 0, Window owner = nullptr) {
        registerWindowClass({className, proc, background});
        return createWindow(className, className, rect, style | styleVisible, owner);
    }
};

// A panel under the real loop and timers, with a visible window whose procedure is `proc`.
class RealLoopPanelTest : public PanelTest {
protected:
    void startWith(WindowProc proc) {
        setPaintRecording(false);
        setManualTimers(false);
        registerWindowClass({"WATCHED", proc, Rgb{0, 0, 0}});
        watched = createWindow("WATCHED", "", rectXywh(0, 0, 50, 50), styleVisible, nullptr);
        processPending();
    }
    void TearDown() override {
        PanelTest::TearDown();  // stops the timers
        setManualTimers(true);
    }
    // Runs the real loop for `ms`.
    static void runLoopFor(int ms) {
        const int quit = startTimer(
            ms, [](void*) { postQuit(0); }, nullptr);
        runMessageLoop();
        stopTimer(quit);
    }
    Window watched = nullptr;
};
