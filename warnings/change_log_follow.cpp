#include "warnings/change_log_follow.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "link/pending_changes.h"
#include "link/request_labels.h"
#include "warnings/change_log.h"

namespace {

// The changes of each kind recorded and not settled yet, oldest first, with the value each
// asked for. The callbacks come from the user-interface thread (raise, withdraw) and from
// the link thread (echo), and not always in the order the changes happened: a confirmation
// is matched to its change by the value it confirms.
struct Open {
    ChangeId id;
    std::string asked;
};
std::mutex openLock;
std::array<std::vector<Open>, kRequestKindCount> open;
// The value of each kind this panel last had confirmed, until the tick has seen it arrive.
std::array<std::string, kRequestKindCount> confirmedValue;

// The setpoints whose changes at the dryer are recorded: values the operator sets, not
// running times, counters or switch bytes.
constexpr RequestKind kSetpoints[] = {
    RequestKind::drySet,
    RequestKind::loHeatSet,
    RequestKind::coolSet,
    RequestKind::unloadSet,
    RequestKind::oogTimer,
    RequestKind::loadDelay,
    RequestKind::unloadDelay,
    RequestKind::fanDelay,
    RequestKind::plenumSetpoint6,
    RequestKind::plenumSetpoint5,
    RequestKind::plenumSetpoint4,
    RequestKind::plenumSetpoint3,
    RequestKind::plenumSetpoint2,
    RequestKind::plenumSetpoint1,
    RequestKind::grainTempSetpoint,
    RequestKind::grainHiSetpoint,
    RequestKind::grainLoSetpoint,
    RequestKind::moistureSetpoint,
    RequestKind::maxUnloadRate,
    RequestKind::minUnloadRate,
    RequestKind::plenumLoSetpoint2,
    RequestKind::plenumLoSetpoint1,
    RequestKind::coolDownTimer,
    RequestKind::maxTime,
    RequestKind::maxGrainTemp,
};

// The status bytes of each setpoint the tick last saw (bytes, not texts: a change of units
// is no change of a setpoint).
using Bytes = std::array<uint8_t, kChangeBytes>;
std::array<Bytes, kRequestKindCount> seen;
bool seeded = false;

Bytes statusBytes(const DryerState& s, RequestKind k) {
    const SetpointRequest& info = requestInfo(k);
    Bytes bytes{};
    for (int i = 0; i < info.count && i < kChangeBytes; ++i)
        bytes[static_cast<size_t>(i)] = s.status[info.offset + i];
    return bytes;
}

LocalTime eventTime(const ChangeEvent& e) {
    return fromEpochSeconds(e.epochSeconds);
}

void raised(const ChangeEvent& e) {
    const ChangeId id = recordChange(eventTime(e), requestLabel(e.kind).name, e.oldText, e.newText,
                                     ChangeSource::panel);
    if (id == 0) return;
    std::lock_guard<std::mutex> lock(openLock);
    open[static_cast<size_t>(e.kind)].push_back({id, e.newText});
}

// Settles the kind's changes up to the one that asked for `asked` (all of them when none
// did): that one as `confirmedOne`, the older ones, overtaken by it, as never confirmed.
void settle(const ChangeEvent& e, bool confirmedOne) {
    std::vector<Open> settled;
    {
        std::lock_guard<std::mutex> lock(openLock);
        std::vector<Open>& list = open[static_cast<size_t>(e.kind)];
        size_t end = list.size();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].asked == e.newText) end = i + 1;
        settled.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(end));
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(end));
    }
    const LocalTime at = eventTime(e);
    for (size_t i = 0; i < settled.size(); ++i) {
        const bool isIt = settled[i].asked == e.newText && i + 1 == settled.size();
        if (confirmedOne && isIt)
            recordConfirmed(settled[i].id, at);
        else
            recordNeverConfirmed(settled[i].id, at);
    }
}

void confirmed(const ChangeEvent& e) {
    {
        std::lock_guard<std::mutex> lock(openLock);
        confirmedValue[static_cast<size_t>(e.kind)] = e.newText;
    }
    settle(e, true);
}

void withdrawn(const ChangeEvent& e) {
    settle(e, false);
}

}  // namespace

void followChangesInLog(DryerState& s) {
    {
        std::lock_guard<std::mutex> lock(openLock);
        for (std::vector<Open>& list : open)
            list.clear();
        for (std::string& v : confirmedValue)
            v.clear();
    }
    seeded = false;
    setChangeObserver(s, ChangeObserver{raised, confirmed, withdrawn});
}

void noteDryerChanges(const DryerState& s) {
    if (s.goodFrames.load(std::memory_order_acquire) == 0) return;
    for (RequestKind k : kSetpoints) {
        const size_t i = static_cast<size_t>(k);
        const Bytes bytes = statusBytes(s, k);
        const Bytes before = seen[i];
        seen[i] = bytes;
        if (!seeded || bytes == before || changeOnItsWay(s, k)) continue;
        const bool celsius = s.useCelsius != 0;
        const std::string now = requestValueText(k, bytes.data(), celsius);
        const std::string was = requestValueText(k, before.data(), celsius);
        {
            std::lock_guard<std::mutex> lock(openLock);
            const bool ours = confirmedValue[i] == now;
            confirmedValue[i].clear();
            if (ours) continue;
        }
        recordDryerChange(requestLabel(k).name, was, now);
    }
    seeded = true;
}
