#pragma once
// A reference model of what the display may send to the dryer: which request kinds an operator
// action raises with which data bytes, what an echo clears, and what each poll's answer frame
// must carry. It is written from the behaviour of the display, not from its code, so that a
// driver can play the same run through the real program and compare every answer.
//
// Driving it:
//
//     RequestModel m;                       // the display at process start (all zero, byte 171
//                                           // 0xA0, link lost, speeds set with the knob)
//     m.operatorStep(op);                   // an operator action, between two cycles
//     m.tick();                             // one tick of the 1000 ms timer
//     Answer a = m.cycle(statusOrNull);     // one poll cycle
//
// A cycle is one run of the link thread: `status` is the 300 status bytes of a whole, correct
// status frame that arrived this cycle, or nullptr when none did (link silent, frame dropped).
// In the cycle, in this order:
//   1. reconnect: if the link counts as lost (no accepted frame in the last ten one-second
//      ticks, or none yet) the warning window has asked for a reconnect;
//   2. decode (only with a frame): the echo checks clear pending kinds, the status copy is
//      updated (timer bytes held while their reload is pending), and the knob, restore-speeds
//      and zero-bushels rules run; the link counts as alive for ten more ticks;
//   3. the hold-off counter after a reconnect is counted down;
//   4. the answer: the reconnect frame, or a command frame packed from the pending kinds in
//      table order (one-shot kinds cleared as packed), or the idle frame;
//   5. deferred work of the message loop: a knob request opens the meter-roll dialog (under
//      VARIABLE control only during the learning period, after its question, answered Yes).
// The answer's items are what the command frame carries, item by item (offset, data); the
// frame bytes themselves follow from them (length, count, CRC).
//
// tick() advances the model's local time by one second and then does what the display's
// one-second tick does to requests: the clock item (minute, hour, day, month, year mod 100)
// and the link-alive countdown. The driver's replaced clock must read the same time; the
// start time is given to the constructor.
//
// Link loss: cycles without a frame decode nothing; pending kinds stay pending and are packed
// again in every answer; after ten ticks without a frame the next cycle sends the reconnect
// frame, then eight idle frames, before command frames resume.
//
// Timing the driver keeps: the display's 100 ms timer runs between cycles (the warning window
// paints and asks for the reconnect, held buttons are polled), the 1000 ms timer runs only for
// `tick` steps (a step that holds a batch timer button runs its two ticks itself), and every
// message box a step raises is answered as the step says.
//
// Where the display's rules leave a choice the model takes the reading that sends only bytes
// the operator chose or the display's own rules prescribe; see the comments at each rule.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/request_kinds.h"
#include "tests/request_model/operator_steps.h"

namespace request_model {

struct Item {
    RequestKind kind;
    uint16_t offset;
    std::vector<uint8_t> data;
    bool operator==(const Item&) const = default;
};

enum class FrameType : uint8_t { idle, command, reconnect };

struct Answer {
    FrameType type = FrameType::idle;
    std::vector<Item> items;
    bool operator==(const Answer&) const = default;
};

// "command: clock@53 [1E 0E 05 0A 1A], ..." for divergence reports.
std::string describe(const Answer& a);

struct LocalTime {
    int year = 2026, month = 10, day = 5, hour = 14, minute = 30, second = 0;
};

using Bytes = std::array<uint8_t, 300>;

class RequestModel {
public:
    explicit RequestModel(LocalTime start = {});

    void operatorStep(const OperatorStep& step);
    void tick();
    Answer cycle(const uint8_t* status);

    // The display's copies, for a generator that wants plausible steps and for reports.
    const Bytes& status() const { return status_; }
    const Bytes& request() const { return request_; }
    bool pending(RequestKind k) const { return pending_[static_cast<int>(k)]; }
    bool useCelsius() const { return useCelsius_; }
    bool meterSpeedByTouch() const { return meterSpeedByTouch_; }
    bool linkLost() const { return linkAliveSeconds_ == 0; }
    LocalTime localTime() const { return time_; }

    // Which dialogs are open; a step for a closed dialog is ignored.
    enum class Dialog : uint8_t {
        timerEditor,
        tempEditor,
        meterRoll,
        dryingMode,
        cfSetup,
        batchSetup,
        userSettings,
        diagnostics,
        burnerMode,
        differential,
        moisture,
        moistureKeypad,
        hardware,
        tempManager,
        unloadParameters,
        printer,
        bushels,
        voltage,
        calibration,
        bracket,
        dataLogger,
        count
    };
    bool isOpen(Dialog d) const;
    // True while the request byte at `offset` holds a value that an operator step or one of
    // the display's own rules wrote, rather than one copied from the status.
    bool chosen(int offset) const { return written_[offset]; }
    // Whether the meter-roll dialog shows its mode button now.
    bool meterModeShown() const { return meter_.modeShown; }

private:
    struct TimerEditor {
        RequestKind kind;
        int minutes, seconds, openMinutes, openSeconds;
        int minutesState = 0, secondsState = 0;
        bool firstKeyDone = false;
        int lower, upper, defaultValue;  // total seconds
        bool touched = false;            // a key or DEFAULT pressed
    };
    void touchTimer(TimerEditor& e);
    struct TempEditor {
        RequestKind kind;
        uint16_t value, openValue;
        int entryState = 0;
        bool firstKeyDone = false;
        int lower, upper, defaultF;
        bool showsDefault = false;  // DEFAULT pressed and no key since
        bool touched = false;       // a key, CLEAR or DEFAULT pressed
        bool celsius = false;       // the unit it shows
        int openF = 0;              // the setpoint it opened on, degrees F
    };
    void touchTemp(TempEditor& e);
    struct MeterRoll {
        bool selectRefresh = false;
        std::array<uint8_t, 3> openedSpeeds{};  // knob HIGH, MED, LOW as the dialog opened
        bool modeShown = true;                  // the mode button and its indicators
    };
    struct Keypad {
        uint32_t value;
        bool firstKeyDone = false;
    };

    // Requests.
    void raise(RequestKind k) {
        pending_[static_cast<int>(k)] = true;
        if (k == RequestKind::touchSpeedsToKnob) touchHandover_.packed = false;
    }
    void clear(RequestKind k) { pending_[static_cast<int>(k)] = false; }
    void startWorkingCopy(RequestKind k);
    void raiseIfChosen(RequestKind k);
    void sentAtOnce(RequestKind k);
    void setRequest(int offset, uint8_t value);
    void setToggled(int offset, uint8_t value);
    void step16(int offset, uint16_t bigEndian);
    void write16(int offset, uint16_t v, bool bigEndian);

    // Cycle parts.
    void decode(const uint8_t* frame);
    void knobHandling(const uint8_t* frame);
    Answer build();
    void deferredWork();
    void paintRepainted();
    struct Repaints {
        bool meterRoll = false, diagnostics = false, cfSetup = false, batchSetup = false;
    };
    Repaints repaints_;

    // Dialogs.
    void openTimer(RequestKind k, int lower, int upper, int def);
    void timerKey(bool minutes, int key);
    void timerAccept();
    void openTemp(RequestKind k, int lower, int upper, int def);
    void tempKey(int key);
    void tempAccept();
    void mcButton(const OperatorStep& s);
    void openMeterRoll();
    void meterPaint();
    void meterSelectRule();
    void meterStep(int delta);
    bool meterBarShown(int select) const;
    void meterAccept();
    void meterMode(Reply reply);
    void openDryingMode();
    void dryingModePaint();
    void openCfSetup();
    void cfPaint();
    enum class Options : uint8_t { any, temperature, moisture };
    void setMcType(int type, Options group);
    void openBatchSetup();
    void batchPaint();
    void batchCriterion(Op op);
    void batchHeat(int bit);
    void batchSafetyToggle();
    void modeOrSetupAccept(bool cf);
    void holdBatchTimer(RequestKind reload, int setOffset);
    void openDiagnostics();
    void diagnosticsPaint();
    void setAirswitchTesting(bool disabled);
    void openBurnerMode();
    void burnerAccept();
    void diffAccept();
    void moistureAccept();
    void hardwareStep(Op op);
    void hardwareAccept();
    void unloadStep(Op op, Reply reply);
    void unloadAccept(Reply reply);
    void printerStep(const OperatorStep& s);
    void serviceStep(const OperatorStep& s);
    void bracketStep(Op op);
    void changeBits(RequestKind k, uint8_t set, uint8_t clearMask);

    bool open(Dialog d) const { return open_[static_cast<int>(d)]; }
    void setOpen(Dialog d, bool on) { open_[static_cast<int>(d)] = on; }
    int mcType() const { return status_[187] & 7; }

    // A one-shot kind packed and cleared whose bytes the status does not show yet: a working
    // copy keeps that change while it is on its way (four frames at most).
    struct OnItsWay {
        std::array<uint8_t, 8> bytes{};
        int framesLeft = 0;
    };
    void ageOnItsWay();
    // The bytes last packed for the touch-screen speeds' handover, since it was last raised.
    struct Handover {
        std::array<uint8_t, 4> bytes{};
        bool packed = false;
    };
    Handover touchHandover_;

    Bytes status_{};
    Bytes request_{};
    std::array<OnItsWay, kRequestKindCount> onItsWay_{};
    std::array<bool, 300> chosen_{};   // written by a step that sets a value outright
    Bytes baseline_{};                 // what each working copy started from
    std::array<bool, 300> written_{};  // written by a step since last copied from the status
    std::array<bool, kRequestKindCount> pending_{};
    std::array<bool, static_cast<int>(Dialog::count)> open_{};

    bool useCelsius_ = false;
    bool meterSpeedByTouch_ = false;
    bool knobRequest_ = false;
    bool mcButtonDisabled_ = false;
    bool reconnectRequest_ = false;
    bool warningWindowShown_ = false;  // as the last 100 ms tick left it
    int linkAliveSeconds_ = 0;
    int holdOffCycles_ = 0;
    LocalTime time_;

    std::optional<TimerEditor> timer_;
    std::vector<TempEditor> temps_;  // the last is on top
    MeterRoll meter_;
    Keypad keypad_{};
    std::array<uint8_t, 7>
        burnerChoice_{};  // per fan/heater 1-6: 0 HI/LO, 1 ON/OFF, 3 AUTO, 2 none
    int diffPlenum_ = 1;
    int unloadMax_ = 0, unloadMin_ = 0;
    bool unloadWarned_ = false;  // the stepping warning is shown once per run
    bool printerDisabledChecked_ = false;
    bool bracketOuter_ = true;  // the pair being adjusted
};

// Items packed in table order from the pending kinds, as the command builder does; exposed for
// tests of the packing rule.
const SetpointRequest* kindAtOffset(int offset);

}  // namespace request_model
