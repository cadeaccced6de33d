// Periodic timers per (window, id) on the user-interface thread, and timers without a
// window that call a function; with manual timers they only fire through fireTimer.
//
// A tick runs in its Qt timer's slot, and what it invalidates is painted and composed as it
// ends, in the same turn of the loop. A Qt timer does not fire again while its own slot
// runs, so a tick that opens a message box (a nested loop) starts its timer again first:
// while it waits in the box, the same timer and every other keep firing.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

struct TimerEntry {
    Window window;  // nullptr: a timer without a window, which calls `fn`
    int id;
    int interval;
    QTimer* timer;  // null with manual timers
    void (*fn)(void*) = nullptr;
    void* context = nullptr;
    uint64_t serial = 0;  // a timer set again is a new one, with a serial of its own
};

std::vector<TimerEntry> timers;
std::vector<QTimer*> spareTimers;    // stopped timers kept for reuse
std::vector<uint64_t> runningTicks;  // serials of the timers whose ticks run now, innermost last
bool manual = false;
int lastFreeTimerId = 0;
uint64_t lastSerial = 0;
std::atomic<int> frameTimers{0};  // running timers of kFramePeriodMs or less

// Called after every change of `timers` or of a timer's Qt timer.
void countFrameTimers() {
    int n = 0;
    for (const TimerEntry& t : timers)
        if (t.timer && t.interval <= kFramePeriodMs) ++n;
    frameTimers.store(n, std::memory_order_release);
    // An invalidation or a composition that waited for the last frame timer's tick is done
    // now.
    if (n == 0 && (crossThreadPending() || composePending())) wakeUi();
}

TimerEntry* findTimer(Window window, int id) {
    for (TimerEntry& t : timers)
        if (t.window == window && t.id == id) return &t;
    return nullptr;
}

TimerEntry* findSerial(uint64_t serial) {
    for (TimerEntry& t : timers)
        if (t.serial == serial) return &t;
    return nullptr;
}

void deliver(Window window, int id) {
    if (window) {
        PanelWindow* w = resolve(window);
        if (!w) return;
        MsgArg arg;
        arg.id = id;
        callProc(w, Msg::timer, arg);
    } else {
        const TimerEntry* t = findTimer(nullptr, id);
        if (!t) return;
        t->fn(t->context);
    }
}

void afterTick() {
    runIdleHook();
    if (!inProcedure()) collectDestroyed();
}

// Invalidations from other threads wait for a frame timer's tick rather than waking the
// loop themselves; each tick has them painted with its own.
void runTick(uint64_t serial) {
    const TimerEntry* t = findSerial(serial);
    if (!t) return;  // killed or set again since
    const Window window = t->window;
    const int id = t->id;
    const bool frameTick = t->interval <= kFramePeriodMs;
    runningTicks.push_back(serial);
    const bool held = holdPaint();
    deliver(window, id);
    runningTicks.pop_back();
    afterTick();
    releasePaint(held, frameTick);
}

void release(TimerEntry& t) {
    if (!t.timer) return;
    t.timer->stop();
    QObject::disconnect(t.timer, nullptr, nullptr, nullptr);
    spareTimers.push_back(t.timer);
    t.timer = nullptr;
}

QTimer* startQtTimer(uint64_t serial, int ms) {
    QTimer* timer = nullptr;
    if (!spareTimers.empty()) {
        timer = spareTimers.back();
        spareTimers.pop_back();
    } else {
        timer = new QTimer(QCoreApplication::instance());  // lives as long as the application
        timer->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(timer, &QTimer::timeout, [serial] { runTick(serial); });
    timer->start(std::max(1, ms));
    return timer;
}

struct PostedTimer {
    Window window;
    int id;
    int ms;
    bool set;
};

void postTimerChange(Window w, int id, int ms, bool set) {
    postToUiThread(
        [](const PostedTimer& t) {
            if (t.set)
                setTimer(t.window, t.id, t.ms);
            else
                killTimer(t.window, t.id);
        },
        PostedTimer{w, id, ms, set});
}

}  // namespace

void killTimersOf(PanelWindow* w) {
    const Window handle = handleOf(w);
    for (TimerEntry& t : timers)
        if (t.window == handle) release(t);
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [handle](const TimerEntry& t) { return t.window == handle; }),
                 timers.end());
    countFrameTimers();
}

void resetTimers() {
    for (TimerEntry& t : timers)
        release(t);
    timers.clear();
    countFrameTimers();
}

bool manualTimers() {
    return manual;
}

void restartRunningTimers() {
    for (const uint64_t serial : runningTicks)
        if (TimerEntry* t = findSerial(serial); t && t->timer)
            t->timer->start(std::max(1, t->interval));
}

bool frameTimerRunning() {
    return frameTimers.load(std::memory_order_acquire) > 0;
}

}  // namespace panel

using namespace panel;

void setManualTimers(bool on) {
    manual = on;
}

void setTimer(Window window, int id, int milliseconds) {
    if (!isUiThread()) {
        postTimerChange(window, id, milliseconds, true);
        return;
    }
    if (!resolve(window)) return;
    const uint64_t serial = ++lastSerial;
    if (TimerEntry* t = findTimer(window, id)) {
        release(*t);
        t->interval = milliseconds;
        t->serial = serial;
        if (!manual) t->timer = startQtTimer(serial, milliseconds);
        countFrameTimers();
        return;
    }
    timers.push_back({window, id, milliseconds,
                      manual ? nullptr : startQtTimer(serial, milliseconds), nullptr, nullptr,
                      serial});
    countFrameTimers();
}

int startTimer(int milliseconds, void (*fn)(void*), void* context) {
    if (!isUiThread() || !fn) return 0;
    const int id = ++lastFreeTimerId;
    const uint64_t serial = ++lastSerial;
    timers.push_back({nullptr, id, milliseconds,
                      manual ? nullptr : startQtTimer(serial, milliseconds), fn, context, serial});
    countFrameTimers();
    return id;
}

void stopTimer(int id) {
    killTimer(nullptr, id);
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
    countFrameTimers();
}

void fireTimer(Window window, int id) {
    deliver(window, id);
    if (crossThreadPending()) wakeUi();
    afterTick();
}

bool hasTimer(Window window, int id) {
    return timerInterval(window, id) > 0;
}

int timerInterval(Window window, int id) {
    for (const TimerEntry& t : timers)
        if (t.window == window && t.id == id) return std::max(1, t.interval);
    return 0;
}
