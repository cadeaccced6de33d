#include "tests/request_model/request_model.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace request_model {

namespace {

using K = RequestKind;

constexpr int kLinkAliveSeconds = 10;
constexpr int kHoldOffCycles = 10;
constexpr int kFrameItemLimit = 100;  // items start only below this write position

int16_t readS16le(const Bytes& b, int offset) {
    return static_cast<int16_t>(b[offset] | (b[offset + 1] << 8));
}

// Status bytes the decoder never copies; 159 is copied only by the knob handling.
constexpr std::array<bool, 300> kCopied = [] {
    std::array<bool, 300> c{};
    c.fill(true);
    constexpr std::pair<int, int> kNotCopied[] = {{0, 2},     {33, 38},   {48, 48},   {53, 57},
                                                  {107, 112}, {119, 124}, {159, 162}, {169, 170},
                                                  {204, 205}, {210, 215}, {231, 231}, {256, 256},
                                                  {276, 276}, {285, 286}, {290, 299}};
    for (auto [lo, hi] : kNotCopied)
        for (int k = lo; k <= hi; ++k)
            c[k] = false;
    return c;
}();

bool rangeEquals(const uint8_t* a, const uint8_t* b, int n) {
    return std::equal(a, a + n, b);
}

// Degrees F to the whole degrees C shown, truncated toward zero.
int toCelsius(int f) {
    return (f - 32) * 5 / 9;
}

// An entered Celsius value to the stored Fahrenheit value: the additions make the display
// conversion of the stored value give back the entered value.
int celsiusToStored(int c) {
    int f = c * 9 / 5 + 32;
    const int m = c % 5;
    if (m >= 1 && m <= 3) f += 2;
    if (m == 4) f += 1;
    return f;
}

// Fan/heaters present by the fan/heater count code, as bytes of their burner mode.
int presentFanHeaters(uint8_t code) {
    static constexpr int kCount[] = {1, 2, 3, 4, 6};
    return code < 5 ? kCount[code] : 0;
}

K plenumSetpointKind(int plenum) {
    return static_cast<K>(static_cast<int>(K::plenumSetpoint1) - (plenum - 1));
}

}  // namespace

std::string describe(const Answer& a) {
    static constexpr const char* kTypes[] = {"idle", "command", "reconnect"};
    std::string out = kTypes[static_cast<int>(a.type)];
    for (size_t n = 0; n < a.items.size(); ++n) {
        const Item& i = a.items[n];
        char buf[16];
        out += n == 0 ? ": " : ", ";
        out += requestInfo(i.kind).name;
        std::snprintf(buf, sizeof buf, "@%u [", i.offset);
        out += buf;
        for (size_t b = 0; b < i.data.size(); ++b) {
            std::snprintf(buf, sizeof buf, b == 0 ? "%02X" : " %02X", i.data[b]);
            out += buf;
        }
        out += "]";
    }
    return out;
}

const SetpointRequest* kindAtOffset(int offset) {
    for (const SetpointRequest& r : kRequestKinds)
        if (r.offset == offset && r.source == DataSource::request && r.echo != Echo::knobHandling &&
            r.echo != Echo::byDialog)
            return &r;
    return nullptr;
}

RequestModel::RequestModel(LocalTime start) : time_(start) {
    status_[171] = 0xA0;  // not loading until the first frame says otherwise
}

bool RequestModel::isOpen(Dialog d) const {
    if (d == Dialog::tempEditor) return !temps_.empty();
    if (d == Dialog::timerEditor) return timer_.has_value();
    return open(d);
}

// --- Request helpers -----------------------------------------------------------------------

// A dialog's working copy starts from the status, except while a change is still on its way
// (pending, or packed once and not yet shown): then it starts from that change. One-shot
// command bits are never copied back from the status. Either way nothing in it is the
// operator's choice in this dialog yet.
void RequestModel::startWorkingCopy(K k) {
    const SetpointRequest& r = requestInfo(k);
    for (int i = 0; i < r.count; ++i)
        chosen_[r.offset + i] = false;
    if (!pending(k)) {
        const OnItsWay& way = onItsWay_[static_cast<int>(k)];
        for (int i = 0; i < r.count; ++i) {
            const int at = r.offset + i;
            uint8_t v = way.framesLeft > 0 ? way.bytes[static_cast<size_t>(i)] : status_[at];
            if (at == 266) v &= ~0x03;
            if (k == K::mcPrinterSetupB) v = 0;
            request_[at] = v;
            if (way.framesLeft == 0) written_[at] = false;
        }
    }
    for (int i = 0; i < r.count; ++i)
        baseline_[r.offset + i] = request_[r.offset + i];
}

// A working copy is sent only when a step wrote it since it started and it differs from what
// the dryer reports: a dialog whose value was not touched sends nothing, and a byte the
// operator did not change is never written back over a newer value of the dryer. A step that
// sets a value outright (a mode, a type) is the operator's choice even when it equals the
// value the copy opened with, since the dryer may have changed meanwhile; a toggle brought
// back to where it started is not.
namespace {
// The one-shot command bits of the request bytes, which no copy of the status carries back:
// save and restore of the user settings, zeroing the bushel counter, printing the summary.
uint8_t commandBits(int offset) {
    switch (offset) {
        case 266:
            return 0x03;
        case 238:
            return 0x08;
        case 219:
            return 0x20;
        default:
            return 0;
    }
}
}  // namespace

void RequestModel::raiseIfChosen(K k) {
    const SetpointRequest& r = requestInfo(k);
    const uint8_t* req = &request_[r.offset];
    bool written = false;
    for (int i = 0; i < r.count; ++i)
        written |= chosen_[r.offset + i] || request_[r.offset + i] != baseline_[r.offset + i];
    // An untouched copy takes the dryer's current value (a change still on its way stays).
    if (!written && !pending(k))
        for (int i = 0; i < r.count; ++i) {
            request_[r.offset + i] = status_[r.offset + i] & ~commandBits(r.offset + i);
            written_[r.offset + i] = false;
        }
    if (written && !rangeEquals(req, &status_[r.offset], r.count)) raise(k);
}

void RequestModel::setRequest(int offset, uint8_t value) {
    request_[offset] = value;
    chosen_[offset] = true;
    written_[offset] = true;
}

// A kind sent at once in its own request: ACCEPT does not send it again over a newer value
// of the dryer.
void RequestModel::sentAtOnce(K k) {
    raise(k);
    const SetpointRequest& r = requestInfo(k);
    for (int i = 0; i < r.count; ++i) {
        chosen_[r.offset + i] = false;
        baseline_[r.offset + i] = request_[r.offset + i];
    }
}

// A toggle or a step: brought back to what the copy started from, the byte is no longer a
// change.
void RequestModel::setToggled(int offset, uint8_t value) {
    request_[offset] = value;
    written_[offset] = true;
}

void RequestModel::step16(int offset, uint16_t bigEndian) {
    setToggled(offset, static_cast<uint8_t>(bigEndian >> 8));
    setToggled(offset + 1, static_cast<uint8_t>(bigEndian));
}

void RequestModel::write16(int offset, uint16_t v, bool bigEndian) {
    setRequest(offset, static_cast<uint8_t>(bigEndian ? v >> 8 : v));
    setRequest(offset + 1, static_cast<uint8_t>(bigEndian ? v : v >> 8));
}

// Changing some bits of a byte and asking for it at once: the other bits go back as the dryer
// reported them.
void RequestModel::changeBits(K k, uint8_t set, uint8_t clearMask) {
    startWorkingCopy(k);
    const int at = requestInfo(k).offset;
    setRequest(at, static_cast<uint8_t>((request_[at] | set) & ~clearMask));
    raise(k);
}

// --- One-second tick -----------------------------------------------------------------------

void RequestModel::tick() {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    LocalTime& t = time_;
    if (++t.second == 60) {
        t.second = 0;
        if (++t.minute == 60) {
            t.minute = 0;
            if (++t.hour == 24) {
                t.hour = 0;
                const bool leap = t.year % 4 == 0 && (t.year % 100 != 0 || t.year % 400 == 0);
                const int days = kDays[t.month - 1] + (t.month == 2 && leap);
                if (++t.day > days) {
                    t.day = 1;
                    if (++t.month > 12) {
                        t.month = 1;
                        ++t.year;
                    }
                }
            }
        }
    }
    // The dryer's clock follows the display's: a one-shot clock item every second.
    setRequest(53, static_cast<uint8_t>(t.minute));
    setRequest(54, static_cast<uint8_t>(t.hour));
    setRequest(55, static_cast<uint8_t>(t.day));
    setRequest(56, static_cast<uint8_t>(t.month));
    setRequest(57, static_cast<uint8_t>(t.year % 100));
    raise(K::clock);
    if (linkAliveSeconds_ > 0) --linkAliveSeconds_;
}

// --- Poll cycle ----------------------------------------------------------------------------

Answer RequestModel::cycle(const uint8_t* frame) {
    // The 100 ms ticks before the cycle: the warning window is shown while the link counts
    // as lost or a shutdown warning is active, and while the link is lost it keeps asking
    // for a reconnect.
    warningWindowShown_ = linkAliveSeconds_ == 0 || status_[185] != 0 || status_[186] != 0;
    if (linkAliveSeconds_ == 0) reconnectRequest_ = true;
    if (frame) {
        linkAliveSeconds_ = kLinkAliveSeconds;
        decode(frame);
    }
    if (holdOffCycles_ > 0) --holdOffCycles_;

    Answer a;
    if (reconnectRequest_ && holdOffCycles_ == 0) {
        // A reconnect frame, then eight idle frames whatever is pending.
        reconnectRequest_ = false;
        holdOffCycles_ = kHoldOffCycles;
        a.type = FrameType::reconnect;
    } else if (holdOffCycles_ < 2) {
        a = build();
    }
    paintRepainted();
    deferredWork();
    return a;
}

// The command bits of 266 (save, restore) are never expected back.
void RequestModel::ageOnItsWay() {
    for (const SetpointRequest& r : kRequestKinds) {
        OnItsWay& way = onItsWay_[static_cast<int>(r.kind)];
        if (way.framesLeft == 0) continue;
        bool shown = true;
        for (int i = 0; i < r.count; ++i) {
            const uint8_t ignore = r.offset + i == 266 ? 0x03 : 0;
            shown = shown && ((status_[r.offset + i] ^ way.bytes[static_cast<size_t>(i)]) &
                              ~ignore & 0xFF) == 0;
        }
        way.framesLeft = shown ? 0 : way.framesLeft - 1;
    }
}

void RequestModel::decode(const uint8_t* frame) {
    const Bytes old = status_;
    const bool optionsPending = pending(K::displayOptions), maxTimePending = pending(K::maxTime);

    // Setpoints whose echo is compared with the copy as it was: they clear one frame after the
    // echo first arrives.
    for (const SetpointRequest& r : kRequestKinds)
        if (r.echo == Echo::equalsBeforeCopy && pending(r.kind) &&
            rangeEquals(&old[r.offset], &request_[r.offset], r.count))
            clear(r.kind);

    // A running batch timer is not copied while its reload is pending; the reload clears when
    // the frame shows the reloaded time, and the next frame copies it.
    std::array<bool, 300> held{};
    for (const SetpointRequest& r : kRequestKinds) {
        if (r.echo != Echo::reloadHold || !pending(r.kind)) continue;
        held[r.offset] = held[r.offset + 1] = true;
        if (rangeEquals(&frame[r.offset], &request_[r.offset], r.count)) clear(r.kind);
    }

    for (int k = 0; k < 300; ++k) {
        if (k == 159) knobHandling(frame);
        if (!kCopied[k] || held[k] || frame[k] == status_[k]) continue;
        status_[k] = frame[k];
        switch (k) {
            case 8:
            case 257:
                mcButtonDisabled_ = status_[8] == 1 && (status_[257] & 0x70) == 0x10;
                break;
            case 179:
                mcButtonDisabled_ =
                    status_[8] == 1 && ((status_[179] & 0x02) || (status_[257] & 0x70) == 0x10);
                break;
            case 187:
                // VARIABLE moisture control leaving AUTO: the knob speeds go back to the
                // stored speeds.
                if ((old[187] & 7) == 3 && (old[187] & 0x80) && !(frame[187] & 0x80))
                    raise(K::restoreSpeeds);
                break;
            case 266:
                useCelsius_ = frame[266] & 0x80;
                break;
            default:
                break;
        }
    }

    // Zeroing the total bushels: repeated while bit 3 is asked for; once the counter reads 0
    // the byte goes out once more with bit 3 clear.
    if (request_[238] & 0x08) {
        if (status_[164] == 0 && status_[165] == 0 && status_[166] == 0 && status_[167] == 0)
            setRequest(238, request_[238] & ~0x08);
        raise(K::auxCommandBits);
    }

    // Echoes compared with the new copy.
    for (const SetpointRequest& r : kRequestKinds) {
        if (!pending(r.kind)) continue;
        const uint8_t* req = &request_[r.offset];
        switch (r.echo) {
            case Echo::statusEqualsRequest:
            case Echo::oneShotOrEquals:
                if (rangeEquals(&status_[r.offset], req, r.count)) clear(r.kind);
                break;
            case Echo::changedThenEquals:
                if (frame[r.offset] != old[r.offset] && frame[r.offset] == *req) clear(r.kind);
                break;
            case Echo::printerEnabledBit:
                if (((status_[217] ^ request_[217]) & 0x40) == 0) clear(r.kind);
                break;
            default:
                break;
        }
    }

    ageOnItsWay();

    // Dialogs the decoder repaints apply their paint rules to the working copies once the
    // answer is on its way (the user-interface thread paints after the link thread's cycle):
    // the meter-roll dialog on every change it shows, diagnostics on a change of a byte its
    // airswitch rule reads, the two setup dialogs while their values are on the way.
    auto changed = [&](int from, int to) {
        for (int k = from; k <= to; ++k)
            if (status_[k] != old[k]) return true;
        return false;
    };
    // A change of units repaints every window.
    const bool units = ((status_[266] ^ old[266]) & 0x80) != 0;
    repaints_.meterRoll = open(Dialog::meterRoll);
    repaints_.diagnostics = open(Dialog::diagnostics) &&
                            (units || changed(101, 106) || changed(118, 118) || changed(148, 148));
    repaints_.cfSetup = open(Dialog::cfSetup) && (units || optionsPending);
    repaints_.batchSetup = open(Dialog::batchSetup) &&
                           (units || optionsPending || maxTimePending || changed(274, 278));
}

void RequestModel::paintRepainted() {
    const Repaints due = std::exchange(repaints_, Repaints{});
    if (due.meterRoll && open(Dialog::meterRoll)) meterPaint();
    if (due.diagnostics && open(Dialog::diagnostics)) diagnosticsPaint();
    if (due.cfSetup && open(Dialog::cfSetup)) cfPaint();
    if (due.batchSetup && open(Dialog::batchSetup)) batchPaint();
}

void RequestModel::knobHandling(const uint8_t* frame) {
    if (pending(K::speedOffsetToKnob) && frame[161] == request_[161]) clear(K::speedOffsetToKnob);
    if (pending(K::restoreSpeeds) && rangeEquals(&frame[160], &status_[156], 3))
        clear(K::restoreSpeeds);
    if (!meterSpeedByTouch_) {
        // Speeds set with the knob: the knob coming into use opens the meter-roll dialog, and
        // the request bytes follow the knob's value and speeds.
        if ((frame[159] ^ status_[159]) & 0x80) {
            if (!open(Dialog::meterRoll)) knobRequest_ = true;
            status_[159] = frame[159];
        }
        if ((frame[159] & 0x3F) != request_[159]) setRequest(159, frame[159] & 0x3F);
        for (int k = 160; k <= 162; ++k)
            if (frame[k] != request_[k] && !pending(K::knobSpeeds)) setRequest(k, frame[k]);
        if (rangeEquals(&request_[159], &frame[159], 4)) clear(K::knobSpeeds);
    }
    // The touch-screen speeds handed to the knob: done once the knob shows the bytes last
    // packed for this request (its in-use bit aside), while those are still the stored
    // speeds and no change of them is on its way; never handed over while the knob sets
    // the speeds.
    if (pending(K::touchSpeedsToKnob)) {
        const Handover& h = touchHandover_;
        bool done = h.packed;
        for (int i = 0; done && i < 4; ++i) {
            const uint8_t mask = i == 0 ? 0x7F : 0xFF;
            done = ((frame[159 + i] ^ h.bytes[static_cast<size_t>(i)]) & mask) == 0 &&
                   h.bytes[static_cast<size_t>(i)] == status_[155 + i];
        }
        for (const SetpointRequest& r : kRequestKinds)
            if (r.offset < 159 && 155 < r.offset + r.count && pending(r.kind)) done = false;
        if (done || !meterSpeedByTouch_) clear(K::touchSpeedsToKnob);
    }
}

Answer RequestModel::build() {
    Answer a;
    int pos = 2;
    for (const SetpointRequest& r : kRequestKinds) {
        if (!pending(r.kind)) continue;
        if (pos >= kFrameItemLimit && r.kind != K::clock) continue;
        const Bytes& src = r.source == DataSource::request ? request_ : status_;
        Item item{r.kind, r.offset, {}};
        item.data.assign(&src[r.sourceOffset], &src[r.sourceOffset] + r.count);
        if (r.kind == K::touchSpeedsToKnob) {
            std::copy(item.data.begin(), item.data.end(), touchHandover_.bytes.begin());
            touchHandover_.packed = true;
        }
        if (isOneShot(r.kind)) {
            clear(r.kind);
            OnItsWay& way = onItsWay_[static_cast<int>(r.kind)];
            std::copy(item.data.begin(), item.data.end(), way.bytes.begin());
            way.framesLeft = 4;
        }
        a.items.push_back(std::move(item));
        pos += 3 + r.count;
        // The save and restore command bits go out once.
        if (r.kind == K::displayOptions) request_[266] &= ~0x03;
    }
    a.type = a.items.empty() ? FrameType::idle : FrameType::command;
    return a;
}

// The message loop's deferred knob request.
void RequestModel::deferredWork() {
    if (!knobRequest_) return;
    knobRequest_ = false;
    // VARIABLE control opens the dialog only during the learning period, after a question
    // that the run answers Yes.
    if (mcType() == 3 && status_[52] == 0) return;
    openMeterRoll();
}

// --- Operator steps ------------------------------------------------------------------------

void RequestModel::operatorStep(const OperatorStep& s) {
    const uint8_t a = s.arg;
    const bool yes = s.replies[0] == Reply::yes;
    switch (s.op) {
        case Op::openLoadDelay:
            return openTimer(K::loadDelay, 30, 600, 120);
        case Op::openOogTimer:
            return openTimer(K::oogTimer, 0, 1800, 480);
        case Op::openFanDelay:
            return openTimer(K::fanDelay, 1, 25, 3);
        case Op::openCoolDownTimer:
            return openTimer(K::coolDownTimer, 0, 3600, 0);
        case Op::openUnloadDelay:
            return openTimer(K::unloadDelay, 0, 600, 60);
        case Op::openBatchDry:
        case Op::openBatchHiHeat:
            return openTimer(K::drySet, 0, 12000, 3600);
        case Op::openBatchLoHeat:
            return openTimer(K::loHeatSet, 0, 12000, 3600);
        case Op::openBatchCool:
            return openTimer(K::coolSet, 0, 3600, 1200);
        case Op::openBatchUnload:
            return openTimer(K::unloadSet, 0, 3600, 600);
        case Op::holdBatchDry:
        case Op::holdBatchLoHeat:
        case Op::holdBatchCool:
        case Op::holdBatchUnload: {
            // The button is held across two one-second ticks; the question comes with the
            // second one. The warning window, once the 100 ms tick has shown it, lies over
            // DRY, LO HEAT and COOL (it spans x 10 to 440 of the screen): a finger there
            // holds the warning window. UNLOAD lies right of it.
            tick();
            tick();
            if (warningWindowShown_ && s.op != Op::holdBatchUnload) return;
            if (!yes) return;
            static constexpr struct {
                Op op;
                K reload;
                int setting;
            } kReloads[] = {{Op::holdBatchDry, K::dryTimerReload, 11},
                            {Op::holdBatchLoHeat, K::loHeatTimerReload, 254},
                            {Op::holdBatchCool, K::coolTimerReload, 16},
                            {Op::holdBatchUnload, K::unloadTimerReload, 21}};
            for (const auto& r : kReloads)
                if (r.op == s.op) return holdBatchTimer(r.reload, r.setting);
            return;
        }
        case Op::timerMinutesKey:
        case Op::timerSecondsKey:
            return timerKey(s.op == Op::timerMinutesKey, a);
        case Op::timerDefault:
            if (timer_) {
                touchTimer(*timer_);
                timer_->minutes = timer_->defaultValue / 60;
                timer_->seconds = timer_->defaultValue % 60;
                timer_->secondsState = timer_->seconds < 10 ? 0 : 1;
                timer_->minutesState = timer_->minutes < 10 ? 1 : (timer_->minutes <= 99 ? 2 : 3);
            }
            return;
        case Op::timerAccept:
            return timerAccept();
        case Op::timerCancel:
            timer_.reset();
            return;
        case Op::openPlenum:
        case Op::openPlenumHiTemp:
        case Op::openPlenumLoTemp: {
            // A plenum button works only when the dryer has that plenum.
            static constexpr int kNeeds[] = {0, 0, 1, 2, 3, 4, 4};
            if (a < 1 || a > 6 || status_[3] < kNeeds[a]) return;
            if (s.op != Op::openPlenum && a > 2) return;
            const K k = s.op == Op::openPlenumLoTemp
                            ? (a == 1 ? K::plenumLoSetpoint1 : K::plenumLoSetpoint2)
                            : plenumSetpointKind(a);
            return openTemp(k, 50, 250, 180);
        }
        case Op::openGrainTemp:
            // In drying mode 3 the Grain Temp button edits the HI-TEMP grain setpoint.
            if (status_[8] == 3) return openTemp(K::grainHiSetpoint, 50, 180, 120);
            return openTemp(K::grainTempSetpoint, 50, 160, 105);
        case Op::openGrainHiTemp:
            return openTemp(K::grainHiSetpoint, 50, 180, 120);
        case Op::openGrainLoTemp:
            return openTemp(K::grainLoSetpoint, 50, 180, 105);
        case Op::tempKey:
            return tempKey(a);
        case Op::tempClear:
            if (!temps_.empty()) {
                touchTemp(temps_.back());
                temps_.back().value = 0;
                temps_.back().entryState = 0;
                temps_.back().showsDefault = false;
            }
            return;
        case Op::tempDefault:
            if (!temps_.empty()) {
                TempEditor& e = temps_.back();
                touchTemp(e);
                e.value = static_cast<uint16_t>(e.celsius ? toCelsius(e.defaultF) : e.defaultF);
                e.entryState = e.value >= 100 ? 2 : (e.value >= 10 ? 1 : 0);
                e.showsDefault = true;
            }
            return;
        case Op::tempAccept:
            return tempAccept();
        case Op::tempCancel:
            if (!temps_.empty()) temps_.pop_back();
            return;
        case Op::mcButton:
            return mcButton(s);
        case Op::meterIncrease:
            return meterStep(1);
        case Op::meterDecrease:
            return meterStep(-1);
        case Op::meterHoldIncrease:
        case Op::meterHoldDecrease: {
            // The release clicks once; from the sixth poll of the 100 ms tick on, every poll
            // repeats the command.
            const int clicks = 1 + std::max(0, a - 5);
            for (int i = 0; i < clicks; ++i)
                meterStep(s.op == Op::meterHoldIncrease ? 1 : -1);
            return;
        }
        case Op::meterSelect:
            if (open(Dialog::meterRoll) && meterSpeedByTouch_) {
                meterSelectRule();
                raise(K::knobLiveValue);
                meterPaint();
            }
            return;
        case Op::meterMode:
            return meterMode(s.replies[0]);
        case Op::meterAccept:
            return meterAccept();
        case Op::meterCancel:
            if (open(Dialog::meterRoll)) {
                // Knob speeds still on their way would undo the restore: they carry the
                // stored speeds as well.
                if (pending(K::knobSpeeds))
                    for (int i = 0; i < 3; ++i)
                        setRequest(160 + i, status_[156 + i]);
                raise(K::restoreSpeeds);
                setOpen(Dialog::meterRoll, false);
            }
            return;
        case Op::openDryingMode:
            return openDryingMode();
        case Op::openMcSetup:
            return status_[8] == 0 ? openCfSetup() : openBatchSetup();
        case Op::openBurnerMode:
            if (!(status_[225] & 0x20)) openBurnerMode();
            return;
        case Op::setupExit:
            // Leaving the setup menu refreshes the working copy of the control options.
            startWorkingCopy(K::controlOptions);
            return;
        case Op::modeContinuousFlow:
        case Op::modeStagedBatch: {
            if (!open(Dialog::dryingMode)) return;
            const bool batch = s.op == Op::modeStagedBatch;
            if (batch && (status_[225] & 0x20)) return;  // greyed on this dryer
            setRequest(257, request_[257] & (batch ? ~0x08 : ~0x0A));
            setRequest(8, batch ? 1 : 0);
            startWorkingCopy(K::mcControl);
            setRequest(187, batch ? 6 : 1);
            // Both go to the dryer at once, also when they equal what it reports.
            sentAtOnce(K::mcControl);
            sentAtOnce(K::dryingControl);
            dryingModePaint();
            return;
        }
        case Op::modeMoistureSetup:
            if (!open(Dialog::dryingMode)) return;
            raiseIfChosen(K::dryingMode);
            raiseIfChosen(K::dryingControl);
            raiseIfChosen(K::controlOptions);
            return request_[8] != 0 ? openBatchSetup() : openCfSetup();
        case Op::modeAccept:
            if (!open(Dialog::dryingMode)) return;
            raiseIfChosen(K::dryingMode);
            raiseIfChosen(K::dryingControl);
            raiseIfChosen(K::controlOptions);
            setOpen(Dialog::dryingMode, false);
            return;
        case Op::cfTemperature:
            return setMcType(1, Options::any);
        case Op::cfMoisture:
            return setMcType(4, Options::any);
        case Op::cfTwoSpeed:
            return setMcType(1, Options::temperature);
        case Op::cfFiveSpeedTemp:
            return setMcType(5, Options::temperature);
        case Op::cfVariable:
            return setMcType(3, Options::moisture);
        case Op::cfFiveSpeedMoist:
            return setMcType(4, Options::moisture);
        case Op::cfAutoCentering: {
            const int t = request_[187] & 7;
            if (open(Dialog::cfSetup) && (t == 4 || t == 5)) setToggled(224, request_[224] ^ 0x80);
            return;
        }
        case Op::cfUpperSensorSelect:
            if (open(Dialog::cfSetup)) setToggled(224, request_[224] ^ 0x01);
            return;
        case Op::cfSafetyToggle:
            if (open(Dialog::cfSetup))
                setToggled(266,
                           request_[266] & 0x20 ? request_[266] & ~0x30 : request_[266] | 0x30);
            return;
        case Op::cfMaxGrainTemp:
            if (open(Dialog::cfSetup) && (request_[266] & 0x20))
                openTemp(K::maxGrainTemp, 100, 200, 150);
            return;
        case Op::cfAccept:
            return modeOrSetupAccept(true);
        case Op::batchTime:
        case Op::batchTemperature:
        case Op::batchMoisture:
            return batchCriterion(s.op);
        case Op::batchSingle:
            // The temperature options are enabled unless MOISTURE is chosen.
            if (open(Dialog::batchSetup) && !(request_[257] & 0x40))
                setRequest(257, request_[257] & ~0x02);
            return;
        case Op::batchDual:
            if (!open(Dialog::batchSetup) || (request_[257] & 0x40)) return;
            // Dual plenum exists only on a single fan/heater dryer.
            setRequest(257, status_[3] != 0 ? request_[257] & ~0x02 : request_[257] | 0x02);
            return;
        case Op::batchFullHeat:
            return batchHeat(4);
        case Op::batchTwoThirdsHeat:
            return batchHeat(5);
        case Op::batchHalfHeat:
            return batchHeat(6);
        case Op::batchSafetyToggle:
            return batchSafetyToggle();
        case Op::batchMaxTime:
            if (open(Dialog::batchSetup) && (request_[266] & 0x20) && (request_[257] & 0x20))
                openTimer(K::maxTime, 0, 15300, 15300);
            return;
        case Op::batchMaxGrainTemp:
            if (open(Dialog::batchSetup) && (request_[266] & 0x20) && (request_[257] & 0x50))
                openTemp(K::maxGrainTemp, 100, 200, 150);
            return;
        case Op::batchAccept:
            // Without a criterion the dialog stays open and nothing is sent.
            if (open(Dialog::batchSetup) && (request_[257] & 0x70)) modeOrSetupAccept(false);
            return;
        case Op::openDiagnostics:
            return openDiagnostics();
        case Op::openDifferential:
            if (open(Dialog::differential)) return;
            for (int at = 95; at <= 100; ++at)
                startWorkingCopy(kindAtOffset(at)->kind);
            diffPlenum_ = 1;
            setOpen(Dialog::differential, true);
            return;
        case Op::meterRollReverse:
            // The button exists only with 4-inch meter rolls on a length-family dryer.
            if (!(status_[183] & 0x02) || (status_[225] & 0x20) || !yes) return;
            return changeBits(K::meterRollOptions, status_[49] & 0x10 ? 0 : 0x10,
                              status_[49] & 0x10 ? 0x10 : 0);
        case Op::tempScale:
            // The display changes units at once, before the dryer confirms.
            if (!yes) return;
            useCelsius_ = !useCelsius_;
            changeBits(K::displayOptions, useCelsius_ ? 0x80 : 0, useCelsius_ ? 0 : 0x80);
            // Every window repaints in the new units.
            repaints_ = {true, true, true, true};
            return paintRepainted();
        case Op::clearBatches:
            if (status_[8] == 0 || !yes) return;
            startWorkingCopy(K::batchCount);
            write16(221, 0, true);
            return raise(K::batchCount);
        case Op::openUserSettings:
            setOpen(Dialog::userSettings, true);
            return;
        case Op::userSave:
        case Op::userRestore:
            if (!open(Dialog::userSettings)) return;
            setOpen(Dialog::userSettings, false);
            // The last command given is the one carried out: never save and restore at once.
            return changeBits(K::displayOptions, s.op == Op::userSave ? 0x02 : 0x01,
                              s.op == Op::userSave ? 0x01 : 0x02);
        case Op::userCancel:
            setOpen(Dialog::userSettings, false);
            return;
        case Op::diagAirswitch: {
            if (!open(Dialog::diagnostics)) return;
            bool disabled = false;
            for (int at = 101; at <= 106; ++at)
                disabled |= (status_[at] & 0x04) != 0;
            if (disabled) {
                if (yes) setAirswitchTesting(false);
            } else if (!(status_[148] & 0x08) && yes && s.replies[1] == Reply::yes) {
                setAirswitchTesting(true);
            }
            return diagnosticsPaint();
        }
        case Op::diagSpeedViaScreen:
            if (open(Dialog::diagnostics) && yes) meterSpeedByTouch_ = !meterSpeedByTouch_;
            return;
        case Op::diagSensorShutdown:
            if (!open(Dialog::diagnostics) || !yes) return;
            startWorkingCopy(K::meterRollOptions);
            setRequest(49, status_[49] & 0x20 ? request_[49] & ~0x20 : request_[49] | 0x20);
            raise(K::meterRollOptions);
            return diagnosticsPaint();
        case Op::diagExit:
            setOpen(Dialog::diagnostics, false);
            // The voltage setup belongs to the diagnostics and closes with it, as its CANCEL
            // does: the output test's command bits go back to 0.
            if (open(Dialog::voltage)) serviceStep(OperatorStep{Op::voltCancel});
            return;
        case Op::burnerSelect:
            // HI / LO -> ON / OFF -> AUTO -> HI / LO; no mark at all moves to HI / LO.
            if (open(Dialog::burnerMode) && a >= 1 && a <= 6)
                burnerChoice_[a] = burnerChoice_[a] == 0 ? 1 : (burnerChoice_[a] == 1 ? 3 : 0);
            return;
        case Op::burnerAllHiLo:
        case Op::burnerAllOnOff:
        case Op::burnerAllAuto:
            if (open(Dialog::burnerMode))
                std::fill(burnerChoice_.begin() + 1, burnerChoice_.end(),
                          s.op == Op::burnerAllHiLo ? 0 : (s.op == Op::burnerAllOnOff ? 1 : 3));
            return;
        case Op::burnerAccept:
            return burnerAccept();
        case Op::burnerCancel:
            setOpen(Dialog::burnerMode, false);
            return;
        case Op::diffPlenum:
            if (a >= 1 && a <= 6) diffPlenum_ = a;
            return;
        case Op::diffValue:
            if (open(Dialog::differential) && a >= 1 && a <= 5) setRequest(101 - diffPlenum_, a);
            return;
        case Op::diffAccept:
            return diffAccept();
        case Op::moistModify:
            if (!open(Dialog::moisture) || open(Dialog::moistureKeypad)) return;
            startWorkingCopy(K::moistureSetpoint);
            keypad_ = {static_cast<uint32_t>(request_[199] << 8 | request_[200]), false};
            setOpen(Dialog::moistureKeypad, true);
            return;
        case Op::moistKey:
            if (!open(Dialog::moistureKeypad)) return;
            if (a == kDeleteKey) {
                keypad_.value = keypad_.firstKeyDone ? keypad_.value / 10 : 0;
            } else if (!keypad_.firstKeyDone) {
                keypad_.value = a;
            } else if (keypad_.value < 100) {
                // At most three digits: a setpoint always fits its two bytes.
                keypad_.value = keypad_.value * 10 + a;
            }
            keypad_.firstKeyDone = true;
            return;
        case Op::moistAccept:
            return moistureAccept();
        case Op::moistExit:
            setOpen(Dialog::moisture, false);
            setOpen(Dialog::moistureKeypad, false);
            return;
        case Op::viewChart:
        case Op::viewGraph:
            // The view bit is asked for at once, even when it is unchanged and even when
            // batch drying refuses the view.
            return changeBits(K::displayOptions, s.op == Op::viewGraph ? 0x40 : 0,
                              s.op == Op::viewGraph ? 0 : 0x40);
        case Op::openHardware:
            // The button is shown only while byte 183 bit 2 is set.
            if (open(Dialog::hardware) || !(status_[183] & 0x04)) return;
            for (int at = 3; at <= 7; ++at)
                startWorkingCopy(kindAtOffset(at)->kind);
            setOpen(Dialog::hardware, true);
            return;
        case Op::hwModules:
        case Op::hwLoadSystem:
        case Op::hwLength:
        case Op::hwFanHeaters:
        case Op::hwFuel:
            return hardwareStep(s.op);
        case Op::hwAccept:
            return hardwareAccept();
        case Op::openTempManager:
            if (open(Dialog::tempManager)) return;
            startWorkingCopy(K::plenumTempManager);
            setOpen(Dialog::tempManager, true);
            return;
        case Op::ptmOnOff:
        case Op::ptmTimeUp:
        case Op::ptmTimeDown:
        case Op::ptmSizeUp:
        case Op::ptmSizeDown: {
            if (!open(Dialog::tempManager)) return;
            // Bit 7 on/off; bits 3-5 and 0-2 step with wrap-around.
            const uint8_t v = request_[50];
            const int time = (v >> 3) & 7, size = v & 7;
            uint8_t n = v;
            if (s.op == Op::ptmOnOff) n = v ^ 0x80;
            if (s.op == Op::ptmTimeUp || s.op == Op::ptmTimeDown)
                n = (v & ~0x38) | (((time + (s.op == Op::ptmTimeUp ? 1 : 7)) & 7) << 3);
            if (s.op == Op::ptmSizeUp || s.op == Op::ptmSizeDown)
                n = (v & ~0x07) | ((size + (s.op == Op::ptmSizeUp ? 1 : 7)) & 7);
            setRequest(50, n);
            return;
        }
        case Op::ptmAccept:
            if (open(Dialog::tempManager)) raiseIfChosen(K::plenumTempManager);
            setOpen(Dialog::tempManager, false);
            return;
        case Op::ptmCancel:
            setOpen(Dialog::tempManager, false);
            return;
        case Op::openUnloadParameters:
            if (open(Dialog::unloadParameters)) return;
            startWorkingCopy(K::maxUnloadRate);
            startWorkingCopy(K::minUnloadRate);
            unloadMax_ = request_[206] << 8 | request_[207];
            unloadMin_ = request_[208] << 8 | request_[209];
            setOpen(Dialog::unloadParameters, true);
            return;
        case Op::unloadMaxUp:
        case Op::unloadMaxDown:
        case Op::unloadMinUp:
        case Op::unloadMinDown:
            return unloadStep(s.op, s.replies[0]);
        case Op::unloadAccept:
            return unloadAccept(s.replies[0]);
        case Op::unloadCancel:
            setOpen(Dialog::unloadParameters, false);
            return;
        case Op::openPrinter:
        case Op::printerSelect:
        case Op::printerGrain:
        case Op::printerBinUp:
        case Op::printerBinDown:
        case Op::printerPrint:
        case Op::printerAccept:
            return printerStep(s);
        case Op::openBushels:
        case Op::bushelsUp:
        case Op::bushelsDown:
        case Op::bushelsClear:
        case Op::bushelsAccept:
        case Op::openVoltage:
        case Op::voltMinUp:
        case Op::voltMinDown:
        case Op::voltMaxUp:
        case Op::voltMaxDown:
        case Op::voltDefault:
        case Op::voltAccept:
        case Op::voltCancel:
        case Op::openCalibration:
        case Op::calUp:
        case Op::calDown:
        case Op::calAccept:
            return serviceStep(s);
        case Op::openBracket:
        case Op::bracketSelect:
        case Op::bracketLimitInc:
        case Op::bracketLimitDec:
        case Op::bracketSpeedInc:
        case Op::bracketSpeedDec:
        case Op::bracketDefaults:
        case Op::bracketAccept:
            return bracketStep(s.op);
        case Op::openDataLogger:
            if (open(Dialog::dataLogger)) return;
            startWorkingCopy(K::dataLoggerSetting);
            setOpen(Dialog::dataLogger, true);
            return;
        case Op::loggerOn:
        case Op::loggerOff:
            // Only bit 0 of the dryer's setting changes.
            if (!open(Dialog::dataLogger)) return;
            setRequest(289, s.op == Op::loggerOn ? request_[289] | 0x01 : request_[289] & ~0x01);
            return raise(K::dataLoggerSetting);  // at once, as the button is pressed
        case Op::loggerExit:
            setOpen(Dialog::dataLogger, false);
            return;
        case Op::count:
            return;
    }
}

// --- Timer editor --------------------------------------------------------------------------

void RequestModel::openTimer(K k, int lower, int upper, int def) {
    startWorkingCopy(k);
    const int at = requestInfo(k).offset;
    timer_ = TimerEditor{.kind = k,
                         .minutes = request_[at],
                         .seconds = request_[at + 1],
                         .openMinutes = request_[at],
                         .openSeconds = request_[at + 1],
                         .lower = lower,
                         .upper = upper,
                         .defaultValue = def};  // a second editor takes over the shared record
}

// Digit entry: minutes never exceed 249, seconds never exceed 59; the first key of either
// field clears only its own field.
// Until its first key the editor shows the dryer's value (or a change of it on its way), as
// opening it now would.
void RequestModel::touchTimer(TimerEditor& e) {
    if (e.touched) return;
    e.touched = true;
    startWorkingCopy(e.kind);
    const int at = requestInfo(e.kind).offset;
    e.minutes = e.openMinutes = request_[at];
    e.seconds = e.openSeconds = request_[at + 1];
}

void RequestModel::timerKey(bool minutesPad, int key) {
    if (!timer_) return;
    TimerEditor& e = *timer_;
    touchTimer(e);
    int& v = minutesPad ? e.minutes : e.seconds;
    int& state = minutesPad ? e.minutesState : e.secondsState;
    const int last = minutesPad ? 3 : 2;
    if (key == kDeleteKey) {
        if (state == 0) {
            if (!e.firstKeyDone) {
                e.firstKeyDone = true;
                v = 0;
            }
            v /= 10;
        } else {
            v /= 10;
            --state;
        }
        return;
    }
    if (state == 0) {
        if (!e.firstKeyDone) e.firstKeyDone = true;
        v = key;
        state = key != 0 ? 1 : 0;
    } else if (state == last) {
        // full: ignored
    } else if (state == last - 1) {
        if (v < (minutesPad ? 25 : 6)) v = v * 10 + key;
        state = last;
    } else {
        v = v * 10 + key;
        state = 2;
    }
}

void RequestModel::timerAccept() {
    if (!timer_) return;
    const TimerEditor e = *timer_;
    timer_.reset();
    // An editor nobody touched sends nothing; a touched one sends what it shows, also when
    // that equals what the dryer reports.
    if (!e.touched) return;
    const int total = e.minutes * 60 + e.seconds;
    if (total < e.lower || total > e.upper) return;  // "out of range", nothing written
    const int at = requestInfo(e.kind).offset;
    setRequest(at, static_cast<uint8_t>(e.minutes));
    setRequest(at + 1, static_cast<uint8_t>(e.seconds));
    raise(e.kind);
}

void RequestModel::holdBatchTimer(K reload, int setting) {
    const int at = requestInfo(reload).offset;
    setRequest(at, status_[setting]);
    setRequest(at + 1, status_[setting + 1]);
    raise(reload);
}

// --- Temperature editor --------------------------------------------------------------------

void RequestModel::openTemp(K k, int lower, int upper, int def) {
    startWorkingCopy(k);
    const int f = readS16le(request_, requestInfo(k).offset);
    const auto v = static_cast<uint16_t>(useCelsius_ ? toCelsius(f) : f);
    temps_.push_back(TempEditor{.kind = k,
                                .value = v,
                                .openValue = v,
                                .lower = lower,
                                .upper = upper,
                                .defaultF = def,
                                .celsius = useCelsius_,
                                .openF = f});
}

// Until its first key an editor is what opening it now would give: the dryer's value (or a
// change of it on its way) in the unit now in use. From its first key on, value and unit
// are the operator's.
void RequestModel::touchTemp(TempEditor& e) {
    if (e.touched) return;
    e.touched = true;
    startWorkingCopy(e.kind);
    const int f = readS16le(request_, requestInfo(e.kind).offset);
    e.celsius = useCelsius_;
    e.openF = f;
    e.value = e.openValue = static_cast<uint16_t>(e.celsius ? toCelsius(f) : f);
}

void RequestModel::tempKey(int key) {
    if (temps_.empty()) return;
    TempEditor& e = temps_.back();
    touchTemp(e);
    e.showsDefault = false;
    if (e.entryState == 0 && !e.firstKeyDone) {
        e.firstKeyDone = true;
        e.value = 0;
    }
    if (key == kDeleteKey) {
        e.value /= 10;
        e.entryState = e.entryState == 1 ? 2 : 1;
        return;
    }
    if (e.entryState == 0) {
        e.value = static_cast<uint16_t>(key);
        e.entryState = 1;
    } else if (e.entryState == 1) {
        e.value = static_cast<uint16_t>(e.value * 10 + key);
        e.entryState = 2;
    } else if (e.value < 100) {
        e.value = static_cast<uint16_t>(e.value * 10 + key);
    }
}

// The range check uses the plain conversion; the stored value carries the additions that make
// it display as the entered Celsius value, but never goes past the upper limit (121 C is
// stored as 250 F, which shows 121 C too). DEFAULT with no key after it stores the default
// itself: its Celsius value converted back would lose a degree (105 F shows 40 C, which
// converts back to 104 F).
void RequestModel::tempAccept() {
    if (temps_.empty()) return;
    const TempEditor e = temps_.back();
    temps_.pop_back();
    if (!e.touched) return;  // as the timer editor
    int stored = e.defaultF;
    if (!e.showsDefault) {
        const int f = e.celsius ? e.value * 9 / 5 + 32 : e.value;
        if (f < e.lower || f > e.upper) return;
        stored = e.celsius ? std::min(celsiusToStored(e.value), e.upper) : e.value;
        // The Celsius value the setpoint showed stands for that setpoint itself.
        if (e.celsius && e.value == toCelsius(e.openF)) stored = e.openF;
        if (e.celsius && toCelsius(stored) != e.value) return;
    }
    write16(requestInfo(e.kind).offset, static_cast<uint16_t>(stored), false);
    raise(e.kind);
}

// --- Main window M/C button ----------------------------------------------------------------

// The step's replies answer the questions in the order they are asked: the metering
// question (when speeds are set on the touch screen), then the learning-period question.
void RequestModel::mcButton(const OperatorStep& s) {
    const Reply learningReply = s.replies[meterSpeedByTouch_ ? 1 : 0];
    if (meterSpeedByTouch_ && s.replies[0] == Reply::yes) openMeterRoll();
    if (mcButtonDisabled_) return;
    const uint8_t mode = status_[8], control = status_[257], mc = status_[187];
    auto openMoisture = [&] { setOpen(Dialog::moisture, true); };
    if (mode == 1 && ((mc & 0x06) == 0x06 || (control & 0x30))) {
        if ((control & 0x40) && (mc & 0x80)) return openMoisture();
        if (control & 0x02) return;  // the temperature screen, no dialog
        return openTemp(K::grainTempSetpoint, 50, 160, 105);
    }
    switch (mc & 7) {
        case 1:
            if (mode == 3) {
                openTemp(K::grainLoSetpoint, 50, 160, 105);
                return openTemp(K::grainHiSetpoint, 50, 160, 105);
            }
            return openTemp(K::grainTempSetpoint, 50, 160, 105);
        case 3:
            if (status_[52] > 0 && learningReply != Reply::yes) return;
            return openMoisture();
        case 4:
            return openMoisture();
        case 5:
            return openTemp(K::grainTempSetpoint, 50, 160, 105);
        default:
            return;
    }
}

void RequestModel::moistureAccept() {
    if (!open(Dialog::moistureKeypad)) return;
    setOpen(Dialog::moistureKeypad, false);
    const uint32_t before = request_[199] << 8 | request_[200];
    if (keypad_.value == before) return;
    write16(199, static_cast<uint16_t>(keypad_.value), true);
    raiseIfChosen(K::moistureSetpoint);
}

// --- Hardware setup and unload rates ------------------------------------------------------

// The fan/heater counts a number of modules allows: one module One to Three, two modules Three
// or Four, three modules Four or Six.
void RequestModel::hardwareStep(Op op) {
    if (!open(Dialog::hardware)) return;
    const bool modelNumbers = (status_[225] & 0xF0) == 0x20;
    uint8_t& fans = request_[3];
    uint8_t& modules = request_[4];
    auto allowed = [&](uint8_t count) {
        if (modules == 2) return count == 3 || count == 4;
        if (modules == 1) return count == 2 || count == 3;
        return count <= 2;
    };
    switch (op) {
        case Op::hwModules:
            if (modelNumbers) return;  // the group is hidden
            setToggled(4, modules >= 2 ? 0 : modules + 1);
            if (!allowed(fans)) setToggled(3, modules == 2 ? 3 : 2);
            return;
        case Op::hwLoadSystem:
            if (!modelNumbers) setToggled(6, request_[6] >= 2 ? 0 : request_[6] + 1);
            return;
        case Op::hwFuel:
            setToggled(5, request_[5] >= 3 ? 0 : request_[5] + 1);
            return;
        case Op::hwLength:
            setToggled(7, request_[7] >= 14 ? 0 : request_[7] + 1);
            return;
        default:
            break;
    }
    uint8_t next;
    if (status_[225] & 0x20)
        next = fans == 0 ? 2 : 0;
    else if (modules == 2)
        next = fans == 3 ? 4 : 3;
    else if (modules == 1)
        next = fans == 2 ? 3 : 2;
    else
        next = fans == 0 ? 1 : (fans == 1 ? 2 : 0);
    setToggled(3, next);
}

// More than one fan/heater ends dual-plenum mode in the dryer.
void RequestModel::hardwareAccept() {
    if (!open(Dialog::hardware)) return;
    setOpen(Dialog::hardware, false);
    if (request_[3] != 0) {
        // Single plenum: raised at once, also when the dryer already reports it.
        changeBits(K::dryingControl, 0, 0x02);
    }
    for (int at = 3; at <= 7; ++at)
        raiseIfChosen(kindAtOffset(at)->kind);
}

void RequestModel::unloadStep(Op op, Reply reply) {
    if (!open(Dialog::unloadParameters)) return;
    int& v = op == Op::unloadMaxUp || op == Op::unloadMaxDown ? unloadMax_ : unloadMin_;
    if (op == Op::unloadMaxUp || op == Op::unloadMinUp) {
        if (v < 100) ++v;
    } else if (v > 0) {
        --v;
    }
    // Once per run, a minimum not below the maximum offers the defaults.
    if (!unloadWarned_ && unloadMin_ >= unloadMax_) {
        unloadWarned_ = true;
        if (reply == Reply::yes) {
            unloadMax_ = 80;
            unloadMin_ = 10;
        }
    }
}

void RequestModel::unloadAccept(Reply reply) {
    if (!open(Dialog::unloadParameters)) return;
    setOpen(Dialog::unloadParameters, false);
    if (unloadMax_ <= unloadMin_) {
        unloadWarned_ = true;
        if (reply != Reply::yes) return;
        unloadMax_ = 80;
        unloadMin_ = 10;
    }
    const uint16_t max = static_cast<uint16_t>(unloadMax_), min = static_cast<uint16_t>(unloadMin_);
    if (max != (request_[206] << 8 | request_[207])) write16(206, max, true);
    if (min != (request_[208] << 8 | request_[209])) write16(208, min, true);
    raiseIfChosen(K::maxUnloadRate);
    raiseIfChosen(K::minUnloadRate);
}

// --- Printer setup and service dialogs ----------------------------------------------------

void RequestModel::printerStep(const OperatorStep& s) {
    if (s.op == Op::openPrinter) {
        if (open(Dialog::printer)) return;
        startWorkingCopy(K::mcPrinterSetupA);
        startWorkingCopy(K::mcPrinterSetupB);  // command switches start clear
        startWorkingCopy(K::mcPrinterSettingsA);
        startWorkingCopy(K::mcPrinterSettingsB);
        printerDisabledChecked_ = request_[217] & 0x40;
        setOpen(Dialog::printer, true);
        return;
    }
    if (!open(Dialog::printer)) return;
    switch (s.op) {
        case Op::printerSelect:
            // Only the indicators swap; the byte changes at ACCEPT.
            printerDisabledChecked_ = !printerDisabledChecked_;
            return;
        case Op::printerGrain:
            if (s.arg >= 1 && s.arg <= 4) setRequest(203, s.arg);
            return;
        case Op::printerBinUp:
            setToggled(202, request_[202] >= 99 ? 0 : request_[202] + 1);
            return;
        case Op::printerBinDown:
            setToggled(202, request_[202] == 0 || request_[202] > 99 ? 99 : request_[202] - 1);
            return;
        case Op::printerPrint:
            // The printer's working byte, not the indicators SELECT swapped: the summary
            // needs the printer the dryer has.
            if (request_[217] & 0x40) {
                if (s.replies[0] == Reply::cancel) return;
                if (s.replies[0] == Reply::no) {
                    setOpen(Dialog::printer, false);
                    return;
                }
                setRequest(217, request_[217] & ~0x40);
                raise(K::mcPrinterSetupA);
            }
            // The summary is printed once: a one-shot command.
            setRequest(219, request_[219] | 0x20);
            raise(K::mcPrinterSetupB);
            setOpen(Dialog::printer, false);
            return;
        case Op::printerAccept: {
            setOpen(Dialog::printer, false);
            const bool reportedDisabled = status_[217] & 0x40;
            if (printerDisabledChecked_ != reportedDisabled) {
                setRequest(217,
                           printerDisabledChecked_ ? request_[217] | 0x40 : request_[217] & ~0x40);
                raise(K::mcPrinterSetupA);
            }
            raiseIfChosen(K::mcPrinterSettingsB);
            raiseIfChosen(K::mcPrinterSettingsA);
            return;
        }
        default:
            return;
    }
}

void RequestModel::serviceStep(const OperatorStep& s) {
    static constexpr K kCal[] = {K::moistureCalB, K::moistureCalD, K::moistureCalA,
                                 K::moistureCalC};  // WET MOIST, WET TEMP, DRY MOIST, DRY TEMP
    switch (s.op) {
        case Op::openBushels:
            if (open(Dialog::bushels)) return;
            startWorkingCopy(K::unloadBushelsPercent);
            setOpen(Dialog::bushels, true);
            return;
        case Op::bushelsUp:
            if (open(Dialog::bushels) && request_[163] < 150) setToggled(163, request_[163] + 1);
            return;
        case Op::bushelsDown:
            if (open(Dialog::bushels) && request_[163] > 50) setToggled(163, request_[163] - 1);
            return;
        case Op::bushelsClear:
            // Zeroing the counter is asked for until the dryer reports it zero.
            if (open(Dialog::bushels) && s.replies[0] == Reply::yes) {
                setRequest(238, request_[238] | 0x08);
                raise(K::auxCommandBits);
            }
            return;
        case Op::bushelsAccept:
            if (open(Dialog::bushels)) raiseIfChosen(K::unloadBushelsPercent);
            setOpen(Dialog::bushels, false);
            return;
        case Op::openVoltage:
            if (!open(Dialog::diagnostics) || open(Dialog::voltage)) return;
            startWorkingCopy(K::meterRollVoltage1);
            startWorkingCopy(K::meterRollVoltage2);
            setOpen(Dialog::voltage, true);
            return;
        case Op::voltMinUp:
        case Op::voltMinDown:
        case Op::voltMaxUp:
        case Op::voltMaxDown:
        case Op::voltDefault: {
            if (!open(Dialog::voltage)) return;
            // Each step goes out at once (also at a limit) and drives the output being
            // adjusted: 2 the minimum, 1 the maximum. Bit 3 of 238 (zeroing the bushel
            // counter) is the bushels setup's and stays as it is.
            const bool both = s.op == Op::voltDefault;
            const bool min = s.op == Op::voltMinUp || s.op == Op::voltMinDown;
            const bool up = s.op == Op::voltMinUp || s.op == Op::voltMaxUp;
            if (both) {
                setRequest(237, 32);
                setRequest(236, 190);
                raise(K::meterRollVoltage2);
                raise(K::meterRollVoltage1);
                return;
            }
            const int at = min ? 237 : 236;
            const int lo = min ? 0 : 165, hi = min ? 64 : 255;
            const int v = request_[at] + (up ? 1 : -1);
            if (v >= lo && v <= hi) setRequest(at, static_cast<uint8_t>(v));
            raise(min ? K::meterRollVoltage2 : K::meterRollVoltage1);
            setRequest(238, (request_[238] & 0x08) | (min ? 2 : 1));
            raise(K::auxCommandBits);
            return;
        }
        case Op::voltAccept:
        case Op::voltCancel:
            if (!open(Dialog::voltage)) return;
            setOpen(Dialog::voltage, false);
            setRequest(238, request_[238] & 0x08);
            raise(K::auxCommandBits);
            return;
        case Op::openCalibration:
            if (open(Dialog::calibration)) return;
            for (K k : kCal)
                startWorkingCopy(k);
            setOpen(Dialog::calibration, true);
            return;
        case Op::calUp:
        case Op::calDown: {
            if (!open(Dialog::calibration) || s.arg > 3) return;
            const int at = requestInfo(kCal[s.arg]).offset;
            const int v = static_cast<int16_t>(request_[at] << 8 | request_[at + 1]);
            if (s.op == Op::calUp && v < 100) step16(at, static_cast<uint16_t>(v + 1));
            if (s.op == Op::calDown && v > -100) step16(at, static_cast<uint16_t>(v - 1));
            return;
        }
        case Op::calAccept:
            if (open(Dialog::calibration))
                for (K k : kCal)
                    raiseIfChosen(k);
            setOpen(Dialog::calibration, false);
            return;
        default:
            return;
    }
}

// Two pairs around the setpoint: limits inner <= outer, metering offsets with outer above
// inner (INC lets inner reach outer + 1). Moisture limits are in tenths of a percent,
// temperature limits in degrees.
void RequestModel::bracketStep(Op op) {
    if (op == Op::openBracket) {
        const int t = request_[187] & 7;
        if (!open(Dialog::cfSetup) || open(Dialog::bracket) || (t != 4 && t != 5)) return;
        for (int at = 226; at <= 229; ++at)
            startWorkingCopy(kindAtOffset(at)->kind);
        startWorkingCopy(K::mcControl);
        bracketOuter_ = true;
        setOpen(Dialog::bracket, true);
        return;
    }
    if (!open(Dialog::bracket)) return;
    const bool m = (request_[187] & 7) == 4;
    const int outer = request_[226], inner = request_[227];
    const int speedOuter = request_[228], speedInner = request_[229];
    switch (op) {
        case Op::bracketSelect:
            bracketOuter_ = !bracketOuter_;
            return;
        case Op::bracketLimitInc:
            if (bracketOuter_ && outer < (m ? 30 : 5)) setRequest(226, outer + 1);
            if (!bracketOuter_ && inner < outer && inner < (m ? 6 : 2)) setRequest(227, inner + 1);
            return;
        case Op::bracketLimitDec:
            if (bracketOuter_ && inner < outer && outer > (m ? 3 : 2)) setRequest(226, outer - 1);
            if (!bracketOuter_ && inner > 1) setRequest(227, inner - 1);
            return;
        case Op::bracketSpeedInc:
            if (bracketOuter_ && speedOuter < 30) setRequest(228, speedOuter + 1);
            if (!bracketOuter_ && speedInner < speedOuter + 1 && speedInner < 10)
                setRequest(229, speedInner + 1);
            return;
        case Op::bracketSpeedDec:
            if (bracketOuter_ && speedOuter > speedInner + 1 && speedOuter > 3)
                setRequest(228, speedOuter - 1);
            if (!bracketOuter_ && speedInner > 1) setRequest(229, speedInner - 1);
            return;
        case Op::bracketDefaults:
            setRequest(226, m ? 6 : 3);
            setRequest(227, m ? 3 : 1);
            setRequest(228, 6);
            setRequest(229, 3);
            return;
        case Op::bracketAccept:
            setOpen(Dialog::bracket, false);
            for (int at = 226; at <= 229; ++at)
                raiseIfChosen(kindAtOffset(at)->kind);
            return;
        default:
            return;
    }
}

// --- Meter-roll speed dialog ---------------------------------------------------------------

void RequestModel::openMeterRoll() {
    if (open(Dialog::meterRoll)) return;
    setOpen(Dialog::meterRoll, true);
    meter_ = {};
    request_[155] = status_[155];
    chosen_[159] = true;  // the selected speed is the dialog's own
    // The knob speeds start from the stored speeds (the centre speed for the 5-speed
    // controls), unless knob speeds are still on their way.
    if (!pending(K::knobSpeeds)) {
        setRequest(160, status_[156]);
        setRequest(161, mcType() == 4 || mcType() == 5 ? status_[230] : status_[157]);
        setRequest(162, status_[158]);
    }
    for (int i = 0; i < 3; ++i)
        meter_.openedSpeeds[i] = request_[160 + i];
    meter_.modeShown = mcType() != 3;  // the mode controls are shown as the dialog is made
    clear(K::knobLiveValue);
    // Only the 5-speed controls run the knob's MED on the speed offset; handing it to the
    // knob under any other control would store the offset as the MED speed at ACCEPT.
    if (mcType() == 4 || mcType() == 5) raise(K::speedOffsetToKnob);
    if (meterSpeedByTouch_) meterSelectRule();
    meterPaint();
}

// The temperature control with tracking off alternates HIGH and LOW (stays on HIGH in on/off
// operation; MED while the unload switch is in manual).
void RequestModel::meterSelectRule() {
    if ((status_[187] & 0x3F) != 1) return;
    if (status_[179] & 0x02)
        setRequest(159, 1);
    else if ((status_[187] & 0x40) || request_[159] == 0)
        setRequest(159, 2);
    else if (request_[159] == 2)
        setRequest(159, 0);
}

void RequestModel::meterPaint() {
    if (meter_.selectRefresh) {
        meter_.selectRefresh = false;
        meterSelectRule();
    }
    // The mode controls by the control type, the first matching case deciding; the other
    // cases leave them as they are.
    const int t = mcType();
    const bool autoOn = status_[187] & 0x80;
    if (t == 1 && autoOn)
        meter_.modeShown = true;
    else if (!(t == 3 && autoOn) && t != 2 &&
             (t == 3 || t == 1 || t == 4 || t == 5 || (status_[8] & 1)))
        meter_.modeShown = false;
    // 15 % tracking of the centre speed.
    if (mcType() == 2 && (status_[187] & 0x20)) {
        setRequest(160, static_cast<uint8_t>(std::min(100, request_[161] * 115 / 100)));
        setRequest(162, static_cast<uint8_t>(request_[161] * 85 / 100));
    }
}

// Whether the dialog shows a bar for knob speed `select` (2 HIGH, 1 MED, 0 LOW) that follows
// the knob speed, by the first matching case of its paint; only such a speed is stepped.
bool RequestModel::meterBarShown(int select) const {
    const int t = mcType();
    const bool autoOn = status_[187] & 0x80;
    if (t == 3 && autoOn) return select == 1 && status_[201] != 3;
    if (t == 1 && autoOn) return select == 2 || (select == 0 && !(status_[187] & 0x40));
    if (t == 2) return select <= 2;
    if (t == 3 || t == 1 || t == 4 || t == 5 || (status_[8] & 1)) return select == 1;
    return false;
}

void RequestModel::meterStep(int delta) {
    if (!open(Dialog::meterRoll) || !meterSpeedByTouch_) return;
    const int select = request_[159];
    if (select > 2 || !meterBarShown(select)) return;
    const int at = 160 + (2 - select);
    setRequest(at, static_cast<uint8_t>(std::clamp(request_[at] + delta, 0, 100)));
    meterPaint();
}

void RequestModel::meterAccept() {
    if (!open(Dialog::meterRoll)) return;
    setOpen(Dialog::meterRoll, false);
    if (mcType() == 2) changeBits(K::controlOptions, 0x02, 0);
    static constexpr K kSpeeds[] = {K::meterRollSpeedHigh, K::meterRollSpeedMed,
                                    K::meterRollSpeedLow};
    for (int i = 0; i < 3; ++i) {
        // A speed nobody moved since the dialog opened is not stored.
        if (request_[160 + i] == status_[156 + i] || request_[160 + i] == meter_.openedSpeeds[i])
            continue;
        setRequest(156 + i, request_[160 + i]);
        raise(kSpeeds[i]);
    }
    if (meterSpeedByTouch_) {
        raise(K::touchSpeedsToKnob);
        status_[159] = request_[159];
    }
}

void RequestModel::meterMode(Reply reply) {
    if (!open(Dialog::meterRoll)) return;
    startWorkingCopy(K::mcControl);
    uint8_t v = request_[187];
    if (mcType() == 1) {
        v ^= 0x40;  // on/off against two-speed operation
    } else if (mcType() == 2) {
        if (!(v & 0x20)) {
            if (reply == Reply::yes) v |= 0x20;
        } else {
            v &= ~0x20;
            raise(K::knobSpeeds);
        }
    }
    setRequest(187, v);
    sentAtOnce(K::mcControl);  // in every case
    meter_.selectRefresh = true;
    meterPaint();
}

// --- Drying mode, continuous flow and staged batch setup ----------------------------------

void RequestModel::openDryingMode() {
    if (open(Dialog::dryingMode)) return;
    startWorkingCopy(K::dryingMode);
    startWorkingCopy(K::dryingControl);
    startWorkingCopy(K::controlOptions);
    setOpen(Dialog::dryingMode, true);
    dryingModePaint();
}

// Staged batch does not exist on dryers that report byte 225 bit 5.
void RequestModel::dryingModePaint() {
    if ((status_[225] & 0x20) && request_[8] != 0) setRequest(8, 0);
}

void RequestModel::openCfSetup() {
    if (open(Dialog::cfSetup) || open(Dialog::batchSetup)) return;
    startWorkingCopy(K::mcControl);
    startWorkingCopy(K::controlOptions);
    startWorkingCopy(K::displayOptions);
    startWorkingCopy(K::maxGrainTemp);
    setOpen(Dialog::cfSetup, true);
    cfPaint();
}

// A scheme the dialog does not know becomes temperature two-speed, sent at once.
void RequestModel::cfPaint() {
    const int t = request_[187] & 7;
    if (t == 1 || t == 3 || t == 4 || t == 5) return;
    setRequest(187, 1);
    sentAtOnce(K::mcControl);
}

// Each scheme choice is sent at once; it replaces the scheme bits of the working copy. The
// option buttons work only while their group is enabled by the scheme.
void RequestModel::setMcType(int type, Options group) {
    if (!open(Dialog::cfSetup)) return;
    const int t = request_[187] & 7;
    if (group == Options::temperature && t != 1 && t != 5) return;
    if (group == Options::moisture && t != 3 && t != 4) return;
    // The other bits are the dryer's (AUTO may have changed since the dialog opened), unless a
    // change of the byte is still on its way.
    const uint8_t rest = pending(K::mcControl) ? request_[187] : status_[187];
    setRequest(187, static_cast<uint8_t>((rest & ~7) | type));
    sentAtOnce(K::mcControl);  // on every press
}

void RequestModel::modeOrSetupAccept(bool cf) {
    const Dialog d = cf ? Dialog::cfSetup : Dialog::batchSetup;
    if (!open(d)) return;
    if (cf) {
        raiseIfChosen(K::mcControl);
    } else {
        raiseIfChosen(K::dryingControl);
        raiseIfChosen(K::maxTime);
    }
    raiseIfChosen(K::controlOptions);
    raiseIfChosen(K::displayOptions);
    raiseIfChosen(K::maxGrainTemp);
    setOpen(Dialog::dryingMode, false);
    setOpen(d, false);
    // The bracket setup belongs to the continuous flow setup and goes with it, unaccepted.
    if (cf) setOpen(Dialog::bracket, false);
}

void RequestModel::openBatchSetup() {
    if (open(Dialog::cfSetup) || open(Dialog::batchSetup)) return;
    startWorkingCopy(K::dryingControl);
    startWorkingCopy(K::controlOptions);
    startWorkingCopy(K::displayOptions);
    startWorkingCopy(K::maxTime);
    startWorkingCopy(K::maxGrainTemp);
    setOpen(Dialog::batchSetup, true);
    batchPaint();
}

// Dual plenum only on a single fan/heater dryer, and not while byte 257 bit 3 is set in staged
// batch drying.
void RequestModel::batchPaint() {
    const int mode = open(Dialog::dryingMode) ? request_[8] : status_[8];
    uint8_t v = request_[257];
    if ((v & 0x08) && mode == 1) v &= ~0x02;
    // Each paint sets the option groups' state, which drops dual plenum on a dryer with more
    // than one fan/heater.
    if (status_[3] != 0) v &= ~0x02;
    if (v != request_[257]) setRequest(257, v);
}

void RequestModel::batchCriterion(Op op) {
    if (!open(Dialog::batchSetup)) return;
    uint8_t control = request_[257], options = request_[266];
    const bool safety = options & 0x20;
    startWorkingCopy(K::mcControl);
    uint8_t mc = request_[187];
    if (op == Op::batchTime) {
        control ^= 0x10;
        if (!(control & 0x10))
            options &= ~0x10;
        else if (safety)
            options |= 0x10;
        control &= ~0x40;
        mc &= ~0x86;
    } else if (op == Op::batchTemperature) {
        if (control & 0x40) options &= ~0x10;
        control ^= 0x20;
        if (!(control & 0x20))
            options &= ~0x08;
        else if (safety)
            options |= 0x08;
        control &= ~0x40;
        mc = (mc | 0x80) & ~0x06;
    } else {
        options |= 0x08;
        options = safety ? options | 0x10 : options & ~0x10;
        control = (control & ~0x32) | 0x40;
        // Batch moisture averaging is type 6; setting bits 1 and 2 over an odd type would make
        // the undefined type 7, so bit 0 is cleared.
        mc = (mc | 0x86) & ~0x01;
        setRequest(224, (request_[224] & ~0x70) | 0x10);
        raise(K::controlOptions);
    }
    // MOISTURE is a choice; TIME and TEMPERATURE toggle. The control type goes out at once.
    if (op == Op::batchTime || op == Op::batchTemperature) {
        setToggled(257, control);
        setToggled(266, options);
    } else {
        setRequest(257, control);
        setRequest(266, options);
    }
    setRequest(187, mc);
    sentAtOnce(K::mcControl);
    batchPaint();
}

void RequestModel::batchHeat(int bit) {
    if (!open(Dialog::batchSetup) || !(request_[257] & 0x40)) return;
    setRequest(224, static_cast<uint8_t>((request_[224] & ~0x70) | (1 << bit)));
    raise(K::controlOptions);
}

void RequestModel::batchSafetyToggle() {
    if (!open(Dialog::batchSetup)) return;
    uint8_t v = request_[266];
    const uint8_t control = request_[257];
    if (v & 0x20) {
        v &= ~0x20;
    } else {
        v |= 0x20;
        v = control & 0x50 ? v | 0x10 : v & ~0x10;
        v = control & 0x20 ? v | 0x08 : v & ~0x08;
    }
    setToggled(266, v);
}

// --- Diagnostics and burner dialogs --------------------------------------------------------

void RequestModel::openDiagnostics() {
    if (open(Dialog::diagnostics)) return;
    startWorkingCopy(K::meterRollOptions);
    for (int at = 101; at <= 106; ++at)
        startWorkingCopy(kindAtOffset(at)->kind);
    setOpen(Dialog::diagnostics, true);
    diagnosticsPaint();
}

// A dryer that cannot take the disable until power is recycled gets airswitch testing back
// at once.
void RequestModel::diagnosticsPaint() {
    bool disabled = false;
    for (int at = 101; at <= 106; ++at)
        disabled |= (status_[at] & 0x04) != 0;
    if (disabled && (status_[148] & 0x08) && !(status_[118] & 0x20)) setAirswitchTesting(false);
}

// Each byte is taken again from what the dryer reports (unless a change is on its way) and
// raised at once. Disabling writes the present fan/heaters; enabling also clears the bit
// on an absent one that reports it, so that it cannot keep testing disabled for good.
void RequestModel::setAirswitchTesting(bool disabled) {
    const int n = presentFanHeaters(status_[3]);
    for (int fan = 1; fan <= 6; ++fan) {
        const int at = 107 - fan;
        if (fan > n && (disabled || !(status_[at] & 0x04))) continue;
        const K k = kindAtOffset(at)->kind;
        startWorkingCopy(k);
        setRequest(at, disabled ? request_[at] | 0x04 : request_[at] & ~0x04);
        raise(k);
    }
}

void RequestModel::openBurnerMode() {
    if (open(Dialog::burnerMode)) return;
    for (int fan = 1; fan <= 6; ++fan) {
        const K k = kindAtOffset(107 - fan)->kind;
        startWorkingCopy(k);
        burnerChoice_[fan] = request_[107 - fan] & 3;
    }
    setOpen(Dialog::burnerMode, true);
}

// Bits 0-1 take the checked mode (a byte with mode 2 checks nothing and goes back as HI / LO);
// the other bits are kept.
void RequestModel::burnerAccept() {
    if (!open(Dialog::burnerMode)) return;
    setOpen(Dialog::burnerMode, false);
    for (int fan = 1; fan <= 6; ++fan) {
        const int at = 107 - fan;
        const uint8_t mode = burnerChoice_[fan] == 2 ? 0 : burnerChoice_[fan];
        const uint8_t v = static_cast<uint8_t>((request_[at] & ~0x03) | mode);
        if (v != request_[at]) setRequest(at, v);
        raiseIfChosen(kindAtOffset(at)->kind);
    }
}

void RequestModel::diffAccept() {
    if (!open(Dialog::differential)) return;
    setOpen(Dialog::differential, false);
    for (int at = 95; at <= 100; ++at)
        raiseIfChosen(kindAtOffset(at)->kind);
}

}  // namespace request_model
