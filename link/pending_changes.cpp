/*
 * Follows each change raised from the panel from its raise until the link clears its flag or the
 * operator withdraws it. One mutex guards the records; each start or end advances generation and
 * copies the observer, and the event is built under the lock but delivered after release, so no
 * callback runs with the records locked. The clocks are function pointers held atomically, so
 * tests can replace them while other threads read them.
 */
#include "link/pending_changes.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "link/dryer_state.h"
#include "link/request_labels.h"

namespace {

int64_t steadyNow() {
    using namespace std::chrono;
    // Only differences between readings mean anything; the epoch of the steady clock is
    // unspecified.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
int64_t systemNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::atomic<int64_t (*)()> steadyClock{steadyNow};
std::atomic<int64_t (*)()> wallClock{systemNow};

// The records are mutable, so even a const DryerState yields a writable record; every caller holds
// the mutex.
ChangeRecords::Record& record(const DryerState& s, RequestKind k) {
    return s.changes.records[static_cast<int>(k)];
}

ChangeEvent event(const DryerState& s, RequestKind k, const uint8_t* was, const uint8_t* asked) {
    // The texts use the temperature unit in use when the event is built, not the one at the raise.
    const bool celsius = s.useCelsius != 0;
    return {k, requestValueText(k, was, celsius), requestValueText(k, asked, celsius),
            changeClockMs(), wallClock.load()()};
}

void tell(void (*callback)(const ChangeEvent&), const std::optional<ChangeEvent>& e) {
    if (callback && e) callback(*e);
}

}  // namespace

int64_t changeClockMs() {
    return steadyClock.load()();
}

void setChangeClock(int64_t (*steadyMs)()) {
    steadyClock = steadyMs ? steadyMs : steadyNow;
}

void setChangeWallClock(int64_t (*epochSeconds)()) {
    wallClock = epochSeconds ? epochSeconds : systemNow;
}

void setChangeObserver(DryerState& s, const ChangeObserver& observer) {
    std::lock_guard<std::mutex> lock(s.changes.mutex);
    s.changes.observer = observer;
}

void noteChangeRaised(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    uint8_t asked[kChangeBytes] = {};
    uint8_t was[kChangeBytes] = {};
    // The status bytes are read directly, not through readStatus: a raise on the link thread
    // while it decodes must not wait for itself, and a value half copied only misnames the
    // old value of one event.
    for (int i = 0; i < info.count; ++i) {
        asked[i] = s.request[info.offset + i];
        was[i] = s.status[info.offset + i];
    }
    std::optional<ChangeEvent> e;
    ChangeObserver observer;
    {
        std::lock_guard<std::mutex> lock(s.changes.mutex);
        ChangeRecords::Record& r = record(s, k);
        // The same value asked again while on its way keeps raisedAtMs and the old value of the
        // first raise, so the age shown does not restart, and no event is sent.
        if (r.onItsWay && std::equal(asked, asked + info.count, r.asked)) return;
        r.onItsWay = true;
        r.raisedAtMs = changeClockMs();
        std::copy(std::begin(was), std::end(was), r.was);
        std::copy(std::begin(asked), std::end(asked), r.asked);
        s.changes.generation.fetch_add(1, std::memory_order_release);
        observer = s.changes.observer;
        if (observer.raised) e = event(s, k, r.was, r.asked);
    }
    tell(observer.raised, e);
}

void noteChangeCleared(DryerState& s, RequestKind k) {
    std::optional<ChangeEvent> e;
    ChangeObserver observer;
    {
        std::lock_guard<std::mutex> lock(s.changes.mutex);
        ChangeRecords::Record& r = record(s, k);
        // Raised again since the flag was cleared: that raise is followed now.
        if (!r.onItsWay || isPending(s, k)) return;
        r.onItsWay = false;
        s.changes.generation.fetch_add(1, std::memory_order_release);
        observer = s.changes.observer;
        if (observer.confirmed) e = event(s, k, r.was, r.asked);
    }
    tell(observer.confirmed, e);
}

void noteChangeWithdrawn(DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    // A withdrawn event's old text is the dryer's value now, not the one at the raise.
    uint8_t now[kChangeBytes] = {};
    for (int i = 0; i < info.count; ++i)
        now[i] = s.status[info.offset + i];
    std::optional<ChangeEvent> e;
    ChangeObserver observer;
    {
        std::lock_guard<std::mutex> lock(s.changes.mutex);
        ChangeRecords::Record& r = record(s, k);
        if (!r.onItsWay) return;
        r.onItsWay = false;
        s.changes.generation.fetch_add(1, std::memory_order_release);
        observer = s.changes.observer;
        if (observer.withdrawn) e = event(s, k, now, r.asked);
    }
    tell(observer.withdrawn, e);
}

bool changeOnItsWay(const DryerState& s, RequestKind k) {
    std::lock_guard<std::mutex> lock(s.changes.mutex);
    return record(s, k).onItsWay;
}

std::vector<PendingChange> changesOnTheirWay(const DryerState& s) {
    std::vector<PendingChange> out;
    const bool celsius = s.useCelsius != 0;
    {
        std::lock_guard<std::mutex> lock(s.changes.mutex);
        for (int i = 0; i < kRequestKindCount; ++i) {
            const ChangeRecords::Record& r = s.changes.records[i];
            if (!r.onItsWay) continue;
            const auto k = static_cast<RequestKind>(i);
            out.push_back({k, r.raisedAtMs, requestChangeText(k, r.asked, celsius)});
        }
    }
    // Sorting happens after the lock is released; stable_sort keeps kind order among changes
    // raised in the same millisecond.
    std::stable_sort(out.begin(), out.end(), [](const PendingChange& a, const PendingChange& b) {
        return a.raisedAtMs < b.raisedAtMs;
    });
    return out;
}

void resetChangeRecords(ChangeRecords& records) {
    std::lock_guard<std::mutex> lock(records.mutex);
    for (ChangeRecords::Record& r : records.records)
        r = {};
    // The observer is dropped too, and generation advances so the screens redraw their marks.
    records.observer = {};
    records.generation.fetch_add(1, std::memory_order_release);
}
