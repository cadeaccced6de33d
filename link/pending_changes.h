#pragma once
// The operator's changes on their way to the dryer: for every kind raised from the panel
// (see request_labels.h), when it was raised, the value it asks for and the dryer's value
// then, until the echo clears its pending flag or the operator withdraws it. The screens
// mark such values, the main screen names the oldest, and an observer may follow each
// change as it is raised, confirmed and withdrawn.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "link/request_kinds.h"

struct DryerState;

// How long a change may be on its way before the main screen says it waits for the dryer,
// and before it says the dryer has not confirmed it.
inline constexpr int64_t kWaitingForDryerMs = 5000;
inline constexpr int64_t kNotConfirmedMs = 30000;

// Up to the largest number of data bytes of a kind.
inline constexpr int kChangeBytes = 5;

struct ChangeEvent {
    RequestKind kind;
    std::string oldText;  // the dryer's value when the change was raised (or withdrawn)
    std::string newText;  // the value asked for
    int64_t atMs;         // changeClockMs()
    int64_t epochSeconds;
};

// Each callback may be left empty. `raised` and `withdrawn` are called on the thread that
// raised or withdrew (the user-interface thread), `confirmed` on the thread that cleared the
// flag (the link thread); none is called with the records locked.
struct ChangeObserver {
    void (*raised)(const ChangeEvent&) = nullptr;
    void (*confirmed)(const ChangeEvent&) = nullptr;
    void (*withdrawn)(const ChangeEvent&) = nullptr;
};

// One change on its way, as the screens read it.
struct PendingChange {
    RequestKind kind;
    int64_t raisedAtMs;
    std::string text;  // "LOAD STARTUP DELAY 5:00"
};

struct ChangeRecords {
    struct Record {
        bool onItsWay = false;
        int64_t raisedAtMs = 0;
        uint8_t was[kChangeBytes] = {};
        uint8_t asked[kChangeBytes] = {};
    };
    mutable std::mutex mutex;
    mutable Record records[kRequestKindCount];  // guarded by mutex
    ChangeObserver observer;                    // set before the link starts
    // Advanced whenever a change starts or ends, so that the screens can tell when to redraw
    // their marks without looking at every kind.
    std::atomic<uint32_t> generation{0};
};

// Milliseconds of a steady clock; tests may replace it (nullptr restores the default).
int64_t changeClockMs();
void setChangeClock(int64_t (*steadyMs)());
// Wall-clock seconds for the events; the shell gives its own clock (nullptr: the system's).
void setChangeWallClock(int64_t (*epochSeconds)());

void setChangeObserver(DryerState& s, const ChangeObserver& observer);

// Called by raiseRequest once the flag is set, for kinds raised from the panel: starts
// following the change, or keeps following it from its first raise when the same value is
// asked for again.
void noteChangeRaised(DryerState& s, RequestKind k);
// Called once the flag of a kind was cleared (echo, or packed for a kind sent once): the
// change is confirmed unless the kind was raised again meanwhile.
void noteChangeCleared(DryerState& s, RequestKind k);
// Called by withdrawRequest: the change is no longer followed.
void noteChangeWithdrawn(DryerState& s, RequestKind k);

// Whether a change of the kind raised from the panel is on its way.
bool changeOnItsWay(const DryerState& s, RequestKind k);
// Every change on its way, oldest first.
std::vector<PendingChange> changesOnTheirWay(const DryerState& s);

void resetChangeRecords(ChangeRecords& records);
