// Periodic timers per (window, id) on the user-interface thread; with manual timers they
// only fire through fireTimer.

#include <QTimer>
#include <algorithm>

#include "platform/panel_access.h"
#include "platform/panel_internal.h"

namespace panel {
namespace {

// There is one entry per window and id: setTimer replaces an existing entry's interval instead of
// adding a second.
struct TimerEntry {
    PanelWindow* window;
    int id;
    int interval;
    QTimer* timer;  // null with manual timers
};

std::vector<TimerEntry> timers;
// A QTimer is parked here rather than deleted. `release` stops and disconnects it first, so a
// reused timer never delivers to its previous window.
std::vector<QTimer*> spareTimers;  // stopped timers kept for reuse
bool manual = false;

// The timer's lambda holds a raw window pointer, hence the `alive` check. After the procedure
// runs, the idle hook runs, and destroyed windows are collected unless delivery happened inside
// another procedure.
void deliver(PanelWindow* w, int id) {
    if (!alive(w)) return;
    MsgArg arg;
    arg.id = id;
    callProc(w, Msg::timer, arg);
    runIdleHook();
    if (!inProcedure()) collectDestroyed();
}

void release(TimerEntry& t) {
    if (!t.timer) return;
    t.timer->stop();
    QObject::disconnect(t.timer, nullptr, nullptr, nullptr);
    spareTimers.push_back(t.timer);
    t.timer = nullptr;
}

// Precise timing is set only when a timer is created; parked timers keep it. An interval of 0 or
// less becomes 1 ms.
QTimer* startTimer(PanelWindow* w, int id, int ms) {
    QTimer* timer = nullptr;
    if (!spareTimers.empty()) {
        timer = spareTimers.back();
        spareTimers.pop_back();
    } else {
        timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(timer, &QTimer::timeout, [w, id] { deliver(w, id); });
    timer->start(std::max(1, ms));
    return timer;
}

struct PostedTimer {
    PanelWindow* window;
    int id;
    int ms;
    bool set;
};

// For calls from other threads: the arguments travel on the heap, and the posted callback repeats
// the call on the UI thread and deletes them.
void postTimerChange(PanelWindow* w, int id, int ms, bool set) {
    postToUiThread(
        [](void* p) {
            auto* t = static_cast<PostedTimer*>(p);
            if (t->set)
                setTimer(t->window, t->id, t->ms);
            else
                killTimer(t->window, t->id);
            delete t;
        },
        new PostedTimer{w, id, ms, set});
}

}  // namespace

// Releases every matching timer first, then erases the entries.
void killTimersOf(PanelWindow* w) {
    for (TimerEntry& t : timers)
        if (t.window == w) release(t);
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [w](const TimerEntry& t) { return t.window == w; }),
                 timers.end());
}

void resetTimers() {
    for (TimerEntry& t : timers)
        release(t);
    timers.clear();
}

bool manualTimers() {
    return manual;
}

void setManualTimers(bool on) {
    manual = on;
}

}  // namespace panel

using namespace panel;

void setTimer(Window window, int id, int milliseconds) {
    if (!isUiThread()) {
        postTimerChange(window, id, milliseconds, true);
        return;
    }
    // An existing entry restarts from now with the new interval. With manual timers the entry is
    // kept without a QTimer, so hasTimer still reports it. setManualTimers affects only timers set
    // after it.
    if (!alive(window)) return;
    for (TimerEntry& t : timers)
        if (t.window == window && t.id == id) {
            release(t);
            t.interval = milliseconds;
            if (!manual) t.timer = startTimer(window, id, milliseconds);
            return;
        }
    timers.push_back(
        {window, id, milliseconds, manual ? nullptr : startTimer(window, id, milliseconds)});
}

void killTimer(Window window, int id) {
    if (!isUiThread()) {
        postTimerChange(window, id, 0, false);
        return;
    }
    for (TimerEntry& t : timers)
        if (t.window == window && t.id == id) release(t);
    timers.erase(
        std::remove_if(timers.begin(), timers.end(),
                       [&](const TimerEntry& t) { return t.window == window && t.id == id; }),
        timers.end());
}

// Delivers at once whether or not a timer is set; only a dead window is skipped.
void fireTimer(Window window, int id) {
    deliver(window, id);
}

bool hasTimer(Window window, int id) {
    return timerInterval(window, id) > 0;
}

int timerInterval(Window window, int id) {
    for (const TimerEntry& t : timers)
        if (t.window == window && t.id == id) return std::max(1, t.interval);
    return 0;
}
