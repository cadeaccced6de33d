/*
 * Generates random runs that mix operator steps with dryer-side steps, and plays them back through
 * a RequestModel. A DryerBoard holds the dryer's status bytes: it takes the items of each command
 * answer into its status and applies scripted byte changes, so the next frame the model decodes
 * reflects what was sent and what the dryer changed itself. The Generator seeds a plausible status
 * and plays fourteen taken cycles. It then draws operator steps, cycles, dryer-side changes, knob
 * moves and link drops until the target step count is reached. Each step is played as it is
 * recorded, so later choices depend on the model's current state. playRun replays a recorded run
 * from the same starting board and hands every cycle's answer to a check.
 */
#include "tests/request_model/run_generator.h"

#include <initializer_list>
#include <optional>
#include <random>

namespace request_model {

// --- Board ---------------------------------------------------------------------------------

void DryerBoard::take(const Answer& a) {
    // Idle and reconnect answers carry no items, so they leave the board's status as it was.
    if (a.type != FrameType::command) return;
    for (const Item& item : a.items) {
        for (size_t i = 0; i < item.data.size(); ++i) {
            const int at = item.offset + static_cast<int>(i);
            uint8_t v = item.data[i];
            // Clock bytes 53 to 57 are skipped, so the status keeps whatever the board already
            // held there.
            if (at >= 53 && at <= 57) continue;  // the clock is taken, not reported
            // Zeroing them means the next status frame shows these commands as already done.
            if (at == 218 || at == 219) v = 0;   // printer commands are carried out
            if (at == 266) v &= ~0x03;           // so are save and restore
            // The top bit stays as the board had it and only the low seven bits come from the
            // request, e.g. status 0x80 and request 0x02 give 0x82.
            if (at == 159) v = (status[159] & 0x80) | (v & 0x7F);  // the knob's own use bit
            if (at == 238 && (v & 0x08)) status[164] = status[165] = status[166] = status[167] = 0;
            status[at] = v;
        }
    }
}

// Only setBytes and knob steps write bytes. Tick, cycle and silent steps are handled by
// playDryerStep and never reach here.
void DryerBoard::apply(const DryerStep& s) {
    if (s.act != DryerAct::setBytes && s.act != DryerAct::knob) return;
    for (int i = 0; i < s.count; ++i)
        status[s.offset + i] = s.bytes[i];
}

// Returns the model's answer for cycle and silent steps and nothing for the others; playRun uses
// this to decide when to run its check. A silent step passes nullptr, so the model decodes nothing
// and the board stays unchanged.
std::optional<Answer> playDryerStep(const DryerStep& s, RequestModel& model, DryerBoard& board) {
    switch (s.act) {
        case DryerAct::tick:
            model.tick();
            return std::nullopt;
        case DryerAct::cycle: {
            const Answer a = model.cycle(board.status.data());
            // When takes is false, the model has still decoded the board's status and answered,
            // but the board keeps its old bytes. The next frame therefore does not echo what was
            // just sent.
            if (s.takes) board.take(a);
            return a;
        }
        case DryerAct::silent:
            return model.cycle(nullptr);
        default:
            board.apply(s);
            return std::nullopt;
    }
}

// --- Generator -----------------------------------------------------------------------------

namespace {

class Generator {
public:
    // The seed is the only source of randomness, so the same seed and step count give the same
    // run.
    Generator(uint64_t seed, int steps) : rng_(seed), target_(steps) {}

    Run make() {
        // Days stop at 28 so every month is valid; the hour is 0..23 and the minute and second are
        // 0..59.
        run_.start = {2026, 1 + pick(12), 1 + pick(28), pick(24), pick(60), pick(60)};
        plausibleDryer(run_.board);
        board_.status = run_.board;
        // The model starts on the run's own start time, so its clock item matches the one a replay
        // builds from run.start.
        model_ = RequestModel(run_.start);
        // These fourteen taken cycles add 98 phase units (14 × 7), which is four ticks with 18
        // left over. The model decodes the board's status before any operator step.
        for (int i = 0; i < 14; ++i)
            cycle(true);
        // A single draw can add several steps, such as a cycle and its tick, or a link drop of up
        // to 40 silent cycles, so a run may end somewhat above the target.
        while (static_cast<int>(run_.steps.size()) < target_) {
            // The draw gives 48% operator steps, 40% cycles (nine in ten taken), 6% dryer-side
            // changes, 3% knob moves and 3% link drops of 1 to 40 silent cycles.
            const int r = pick(100);
            if (r < 48)
                operatorStep();
            else if (r < 88)
                cycle(pick(10) != 0);
            else if (r < 94)
                ownChange();
            else if (r < 97)
                knob();
            else
                linkDrop(1 + pick(40));
        }
        return std::move(run_);
    }

private:
    // Uniform over 0..n-1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return pick(100) < percent; }
    // Gives yes 70%, no 20% and cancel 10% of the time.
    Reply reply() {
        const int r = pick(10);
        return r < 7 ? Reply::yes : (r < 9 ? Reply::no : Reply::cancel);
    }

    void push(const Step& s) { run_.steps.push_back(s); }

    // The step is played at once, so every later pick sees the board and model as they stand after
    // it.
    void dryer(const DryerStep& s) {
        push(s);
        playDryerStep(s, model_, board_);
    }

    // About 20 cycles for 7 one-second ticks.
    void cycle(bool takes) {
        DryerStep s{DryerAct::cycle};
        s.takes = takes;
        dryer(s);
        timePasses();
    }

    // Silent cycles also advance time. Any drop of 29 or more cycles spans at least ten ticks
    // whatever the phase, e.g. from phase 0, 29 × 7 = 203 gives ten ticks.
    void linkDrop(int cycles) {
        for (int i = 0; i < cycles; ++i) {
            dryer({DryerAct::silent});
            timePasses();
        }
    }

    // The remainder carries over, so every 20 cycles give exactly 7 ticks: phase 0, 7, 14, then 21
    // ticks and leaves 1, then 8, 15, 22 ticks and leaves 2.
    void timePasses() {
        tickPhase_ += 7;
        if (tickPhase_ < 20) return;
        tickPhase_ -= 20;
        dryer({DryerAct::tick});
    }

    // Bytes are stored in the order given, and count ends as their number; each int is cut to its
    // low byte.
    void setBytes(int offset, std::initializer_list<int> bytes) {
        DryerStep s{DryerAct::setBytes};
        s.offset = static_cast<uint16_t>(offset);
        for (int b : bytes)
            s.bytes[s.count++] = static_cast<uint8_t>(b);
        dryer(s);
    }

    // Low byte first, e.g. 300 is stored as 2C 01.
    static void put16le(Bytes& b, int at, int v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    }

    void plausibleDryer(Bytes& b) {
        b[3] = static_cast<uint8_t>(pick(5));
        b[4] = static_cast<uint8_t>(pick(3));
        b[7] = static_cast<uint8_t>(pick(15));
        b[8] = static_cast<uint8_t>(chance(60) ? 0 : 1);
        // Each listed offset gets 0..39 and the byte after it gets 0..59.
        for (int at : {11, 16, 21, 254, 26, 31, 41, 46, 269, 274}) {
            b[at] = static_cast<uint8_t>(pick(40));
            b[at + 1] = static_cast<uint8_t>(pick(60));
        }
        // Offsets 9, 14, 19 and 252 copy the first byte of the pairs drawn at 11, 16, 21 and 254.
        b[9] = b[11];
        b[14] = b[16];
        b[19] = b[21];
        b[252] = b[254];
        b[49] = static_cast<uint8_t>(chance(30) ? 0x10 : 0) | (chance(20) ? 0x20 : 0);
        b[50] = static_cast<uint8_t>(pick(256));
        // Six 16-bit values at offsets 59, 61, ..., 69, each from 150 to 209.
        for (int at = 59; at <= 69; at += 2)
            put16le(b, at, 150 + pick(60));
        for (int at = 95; at <= 100; ++at)
            b[at] = static_cast<uint8_t>(1 + pick(5));
        for (int at = 101; at <= 106; ++at)
            b[at] = static_cast<uint8_t>(pick(4));
        put16le(b, 149, 90 + pick(30));
        put16le(b, 151, 110 + pick(30));
        put16le(b, 153, 90 + pick(30));
        b[155] = static_cast<uint8_t>(pick(3));
        for (int at = 156; at <= 158; ++at)
            b[at] = static_cast<uint8_t>(20 + pick(70));
        // Bytes 160 to 162 start equal to 156 to 158, each from 20 to 89.
        b[160] = b[156];
        b[161] = b[157];
        b[162] = b[158];
        b[163] = static_cast<uint8_t>(50 + pick(101));
        // 0xA0 is the value the model itself starts with at byte 171.
        b[171] = 0xA0;
        b[183] = static_cast<uint8_t>(pick(8));
        // The low three bits give the model's mcType, so these nine values cover types 1 to 6,
        // some with high bits set.
        static constexpr uint8_t kMc[] = {0x01, 0x41, 0x02, 0x22, 0x03, 0x83, 0x04, 0x05, 0x86};
        b[187] = kMc[pick(9)];
        b[199] = 0;
        b[200] = static_cast<uint8_t>(130 + pick(60));
        b[224] = static_cast<uint8_t>(pick(256) & 0x89);
        b[225] = static_cast<uint8_t>(chance(15) ? 0x20 : 0x80);
        b[230] = static_cast<uint8_t>(20 + pick(60));
        b[226] = static_cast<uint8_t>(3 + pick(10));
        b[227] = static_cast<uint8_t>(1 + pick(3));
        b[228] = static_cast<uint8_t>(4 + pick(10));
        b[229] = static_cast<uint8_t>(1 + pick(3));
        // One of the bits 0x10, 0x20 or 0x40 is set only when byte 8 is 1; otherwise the byte is 0
        // before the dual bit is considered.
        b[257] = static_cast<uint8_t>(b[8] == 1 ? (0x10 << pick(3)) : 0);
        if (b[8] == 1 && b[3] == 0 && chance(50)) b[257] |= 0x02;  // dual plenum
        b[289] = static_cast<uint8_t>(pick(4));
        b[221] = static_cast<uint8_t>(pick(3));
        b[222] = static_cast<uint8_t>(pick(256));
        b[266] = static_cast<uint8_t>((chance(30) ? 0x80 : 0) | (chance(50) ? 0x20 : 0));
        put16le(b, 277, 100 + pick(100));
        for (int at = 164; at <= 167; ++at)
            b[at] = static_cast<uint8_t>(pick(256));
        b[202] = static_cast<uint8_t>(pick(100));
        b[203] = static_cast<uint8_t>(1 + pick(4));
        b[217] = static_cast<uint8_t>(chance(50) ? 0x40 : 0);
        b[236] = static_cast<uint8_t>(165 + pick(91));
        b[237] = static_cast<uint8_t>(pick(65));
        // Each signed value from -100 to 100 is stored high byte first, e.g. -5 becomes FF FB.
        for (int at : {232, 234, 241, 243}) {
            const int v = pick(201) - 100;
            b[at] = static_cast<uint8_t>(v >> 8);
            b[at + 1] = static_cast<uint8_t>(v);
        }
    }

    // Each of the twelve cases is equally likely and records exactly one setBytes step.
    void ownChange() {
        switch (pick(12)) {
            case 0:
                // While byte 225 has bit 0x20, byte 8 is always set to 0; otherwise it is 0 or 1.
                return setBytes(8, {board_.status[225] & 0x20 ? 0 : pick(2)});
            case 1:
                // The low byte is 150..209 and the high byte is zero, matching the little-endian
                // layout used by plausibleDryer.
                return setBytes(59 + 2 * pick(6), {150 + pick(60), 0});
            case 2:
                return setBytes(149 + 2 * pick(3), {90 + pick(40), 0});
            case 3:
                return setBytes(156 + pick(3), {pick(101)});
            case 4: {
                // This table lacks 0x86, so dryer-side changes never pick mcType 6.
                static constexpr int kMc[] = {0x01, 0x41, 0x02, 0x22, 0x03, 0x83, 0x04, 0x05};
                return setBytes(187, {kMc[pick(8)]});
            }
            case 5:
                return setBytes(199, {0, 120 + pick(80)});
            case 6:
                // Flips either bit 0x80 or bit 0x40 of byte 266, each half the time.
                return setBytes(266, {board_.status[266] ^ (chance(50) ? 0x80 : 0x40)});
            case 7:
                return setBytes(101 + pick(6), {pick(8)});
            case 8:
                return setBytes(31 + 5 * pick(2), {pick(10), pick(60)});
            case 9:
                return setBytes(52, {chance(50) ? 0 : pick(60)});
            case 10:
                // Writes four bytes at 164 to 167: two bytes 0..255, then 0..3, then 0.
                if (chance(50)) return setBytes(164, {pick(256), pick(256), pick(4), 0});
                // Flips one of 0x10, 0x20 or 0x40, so repeated changes can leave several of them
                // set.
                return setBytes(257, {board_.status[257] ^ (0x10 << pick(3))});
            default:
                return setBytes(148, {chance(50) ? 0x08 : 0});
        }
    }

    void knob() {
        // While speeds are set by touch, a taken cycle takes the place of the knob move.
        if (model_.meterSpeedByTouch()) return cycle(true);
        const bool inUse = chance(60);
        DryerStep s{DryerAct::knob};
        s.offset = 159;
        s.count = 4;
        // The low bits hold 0..2, and the top bit is set 60% of the time; bytes 160 to 162 get
        // 0..100.
        s.bytes[0] = static_cast<uint8_t>((inUse ? 0x80 : 0) | pick(3));
        for (int i = 1; i < 4; ++i)
            s.bytes[i] = static_cast<uint8_t>(pick(101));
        dryer(s);
    }

    // Controls that are hidden on the real panel are not pressed: a run stays playable.
    bool shown(Op o, int arg) const {
        const Bytes& st = model_.status();
        // st[3] values 0 to 3 give 1 to 4 fans, and 4 or more gives 6.
        const int fans = st[3] >= 4 ? 6 : st[3] + 1;
        // The batch panel shows HI HEAT and LO HEAT in place of DRY while the batch dries in
        // two heat stages.
        const bool heatStages = st[8] == 3 || (st[8] != 0 && (st[257] & 0x02));
        switch (o) {
            case Op::openBatchDry:
            case Op::holdBatchDry:
                return !heatStages;
            case Op::openBatchHiHeat:
            case Op::openBatchLoHeat:
            case Op::holdBatchLoHeat:
                return heatStages;
            case Op::openPlenum:
                return arg <= fans;
            case Op::openPlenumLoTemp:
            case Op::openPlenumHiTemp:
                return arg == 1 || fans >= 2;
            case Op::openBurnerMode:
                return !(st[225] & 0x20);
            case Op::meterRollReverse:
                return (st[183] & 0x02) && !(st[225] & 0x20);
            case Op::clearBatches:
                return st[8] != 0;
            case Op::openHardware:
                return st[183] & 0x04;
            case Op::hwModules:
            case Op::hwLoadSystem:
                return !(st[225] & 0x20);  // hidden on model-number dryers
            case Op::meterMode:
                return model_.meterModeShown();
            default:
                return true;
        }
    }

    void op(Op o, int arg = 0) {
        // A hidden control is replaced by a taken cycle, so the loop still advances and no
        // recorded press would be impossible on the panel.
        if (!shown(o, arg)) return cycle(true);
        // Each operator step carries two replies for any message boxes it raises; arg is cut to
        // one byte.
        OperatorStep s{o, static_cast<uint8_t>(arg), {reply(), reply()}};
        push(s);
        model_.operatorStep(s);
    }

    // One draw in twelve gives the delete key, otherwise a digit from 0 to 9.
    int key() { return pick(12) == 0 ? kDeleteKey : pick(10); }

    void operatorStep() {
        using D = RequestModel::Dialog;
        const RequestModel& m = model_;
        // Dialogs are checked in this fixed order, and the first open one gets the step. For
        // example, an open timer editor takes the keys even while the meter-roll dialog is also
        // open. A new control is picked only when none of them is open.
        if (m.isOpen(D::timerEditor)) {
            const int r = pick(20);
            if (r < 7) return op(Op::timerMinutesKey, key());
            if (r < 14) return op(Op::timerSecondsKey, key());
            if (r < 15) return op(Op::timerDefault);
            // r from 15 to 18 accepts and 19 cancels.
            return op(r < 19 ? Op::timerAccept : Op::timerCancel);
        }
        if (m.isOpen(D::tempEditor)) {
            const int r = pick(20);
            if (r < 13) return op(Op::tempKey, key());
            if (r < 14) return op(Op::tempClear);
            if (r < 15) return op(Op::tempDefault);
            return op(r < 19 ? Op::tempAccept : Op::tempCancel);
        }
        if (m.isOpen(D::moistureKeypad))
            return chance(75) ? op(Op::moistKey, key()) : op(Op::moistAccept);
        if (m.isOpen(D::meterRoll)) {
            static constexpr Op kOps[] = {
                Op::meterIncrease, Op::meterDecrease, Op::meterHoldIncrease, Op::meterHoldDecrease,
                Op::meterSelect,   Op::meterMode,     Op::meterAccept,       Op::meterCancel};
            const Op o = kOps[pick(8)];
            // Only the two hold operations carry an argument, from 1 to 15; the others carry 0.
            return op(o,
                      o == Op::meterHoldIncrease || o == Op::meterHoldDecrease ? 1 + pick(15) : 0);
        }
        if (m.isOpen(D::userSettings))
            return op(pick(3) == 0 ? Op::userSave
                                   : (chance(50) ? Op::userRestore : Op::userCancel));
        if (m.isOpen(D::batchSetup)) {
            static constexpr Op kOps[] = {
                Op::batchTime,          Op::batchTemperature,  Op::batchMoisture,
                Op::batchSingle,        Op::batchDual,         Op::batchFullHeat,
                Op::batchTwoThirdsHeat, Op::batchHalfHeat,     Op::batchSafetyToggle,
                Op::batchMaxTime,       Op::batchMaxGrainTemp, Op::batchAccept};
            // Accept comes from the 20% branch and also once in twelve from the table.
            return op(chance(20) ? Op::batchAccept : kOps[pick(12)]);
        }
        if (m.isOpen(D::cfSetup)) {
            static constexpr Op kOps[] = {
                Op::cfTemperature,   Op::cfMoisture,          Op::cfTwoSpeed,
                Op::cfFiveSpeedTemp, Op::cfVariable,          Op::cfFiveSpeedMoist,
                Op::cfAutoCentering, Op::cfUpperSensorSelect, Op::cfSafetyToggle,
                Op::cfMaxGrainTemp,  Op::openBracket};
            return op(chance(20) ? Op::cfAccept : kOps[pick(11)]);
        }
        if (m.isOpen(D::dryingMode)) {
            static constexpr Op kOps[] = {Op::modeContinuousFlow, Op::modeStagedBatch,
                                          Op::modeMoistureSetup, Op::modeAccept};
            return op(kOps[pick(4)]);
        }
        if (m.isOpen(D::diagnostics)) {
            static constexpr Op kOps[] = {Op::diagAirswitch, Op::diagSpeedViaScreen,
                                          Op::diagSensorShutdown, Op::diagExit, Op::openVoltage};
            return op(kOps[pick(5)]);
        }
        if (m.isOpen(D::burnerMode)) {
            const int r = pick(10);
            if (r < 5) return op(Op::burnerSelect, 1 + pick(6));
            static constexpr Op kOps[] = {Op::burnerAllHiLo, Op::burnerAllOnOff, Op::burnerAllAuto,
                                          Op::burnerAccept, Op::burnerAccept};
            // r from 5 to 8 selects the first four table entries; r = 9 cancels.
            return op(r < 9 ? kOps[r - 5] : Op::burnerCancel);
        }
        if (m.isOpen(D::differential)) {
            const int r = pick(10);
            if (r < 4) return op(Op::diffPlenum, 1 + pick(6));
            return r < 8 ? op(Op::diffValue, 1 + pick(5)) : op(Op::diffAccept);
        }
        if (m.isOpen(D::moisture)) return op(chance(70) ? Op::moistModify : Op::moistExit);
        if (m.isOpen(D::dataLogger)) {
            static constexpr Op kOps[] = {Op::loggerOn, Op::loggerOff, Op::loggerExit};
            return op(kOps[pick(3)]);
        }
        if (m.isOpen(D::bracket)) {
            static constexpr Op kOps[] = {
                Op::bracketSelect,   Op::bracketLimitInc, Op::bracketLimitDec, Op::bracketSpeedInc,
                Op::bracketSpeedDec, Op::bracketDefaults, Op::bracketAccept};
            return op(kOps[pick(7)]);
        }
        if (m.isOpen(D::printer)) {
            const int r = pick(10);
            if (r < 2) return op(Op::printerGrain, 1 + pick(4));
            static constexpr Op kOps[] = {Op::printerSelect,  Op::printerBinUp, Op::printerBinDown,
                                          Op::printerBinDown, Op::printerPrint, Op::printerAccept,
                                          Op::printerAccept,  Op::printerSelect};
            // r from 2 to 9 indexes the eight entries, so print-select, bin-down and accept each
            // come up twice.
            return op(kOps[r - 2]);
        }
        if (m.isOpen(D::bushels)) {
            static constexpr Op kOps[] = {Op::bushelsUp, Op::bushelsDown, Op::bushelsClear,
                                          Op::bushelsAccept};
            return op(kOps[pick(4)]);
        }
        if (m.isOpen(D::voltage)) {
            static constexpr Op kOps[] = {Op::voltMinUp,   Op::voltMinDown, Op::voltMaxUp,
                                          Op::voltMaxDown, Op::voltDefault, Op::voltAccept,
                                          Op::voltCancel};
            return op(kOps[pick(7)]);
        }
        if (m.isOpen(D::calibration)) {
            const int r = pick(10);
            // r from 0 to 3 presses up and 4 to 7 presses down, each with arg 0..3; r of 8 or 9
            // accepts.
            if (r < 8) return op(r < 4 ? Op::calUp : Op::calDown, pick(4));
            return op(Op::calAccept);
        }
        if (m.isOpen(D::hardware)) {
            static constexpr Op kOps[] = {Op::hwModules,    Op::hwLoadSystem, Op::hwLength,
                                          Op::hwFanHeaters, Op::hwFuel,       Op::hwAccept};
            return op(kOps[pick(6)]);
        }
        if (m.isOpen(D::tempManager)) {
            static constexpr Op kOps[] = {Op::ptmOnOff,  Op::ptmTimeUp,   Op::ptmTimeDown,
                                          Op::ptmSizeUp, Op::ptmSizeDown, Op::ptmAccept,
                                          Op::ptmCancel};
            return op(kOps[pick(7)]);
        }
        if (m.isOpen(D::unloadParameters)) {
            static constexpr Op kOps[] = {Op::unloadMaxUp,   Op::unloadMaxDown, Op::unloadMinUp,
                                          Op::unloadMinDown, Op::unloadAccept,  Op::unloadCancel};
            return op(kOps[pick(6)]);
        }
        openSomething();
    }

    void openSomething() {
        const Bytes& st = model_.status();
        const bool batch = st[8] == 1;
        const bool dual = batch && (st[257] & 0x02);
        // Cases 14 and 15 fall to the default, so one draw in eight opens nothing and plays a
        // cycle.
        switch (pick(16)) {
            case 0:
                // Picks one of the five operations whose enumerators start at openLoadDelay,
                // counting it.
                return op(static_cast<Op>(static_cast<int>(Op::openLoadDelay) + pick(5)));
            case 1:
                if (!batch) return op(Op::openLoadDelay);
                if (st[257] & 0x02)
                    return op(chance(50) ? Op::openBatchHiHeat : Op::openBatchLoHeat);
                return op(chance(50) ? Op::openBatchDry
                                     : (chance(50) ? Op::openBatchCool : Op::openBatchUnload));
            case 2: {
                if (!batch) return op(Op::openOogTimer);
                static constexpr Op kHolds[] = {Op::holdBatchDry, Op::holdBatchLoHeat,
                                                Op::holdBatchCool, Op::holdBatchUnload};
                return op(kHolds[pick(4)]);
            }
            case 3:
            case 4:
                // In dual plenum only plenums 1 and 2 are offered. Otherwise 1..6 is drawn and
                // shown() drops plenums beyond the fan count.
                if (dual)
                    return op(chance(50) ? Op::openPlenumLoTemp : Op::openPlenumHiTemp,
                              1 + pick(2));
                return op(Op::openPlenum, 1 + pick(6));
            case 5:
                if (dual) return op(chance(50) ? Op::openGrainHiTemp : Op::openGrainLoTemp);
                return op(Op::openGrainTemp);
            case 6:
                return op(Op::mcButton);
            case 7:
                return op(chance(50) ? Op::openDryingMode : Op::openMcSetup);
            case 8:
                return op(chance(50) ? Op::openBurnerMode : Op::setupExit);
            case 9:
                return op(chance(50) ? Op::openDiagnostics : Op::openDifferential);
            case 10: {
                static constexpr Op kOps[] = {Op::meterRollReverse, Op::tempScale, Op::clearBatches,
                                              Op::openUserSettings};
                return op(kOps[pick(4)]);
            }
            case 11:
                return op(chance(50) ? Op::viewChart : Op::viewGraph);
            case 12: {
                static constexpr Op kOps[] = {Op::openHardware, Op::openTempManager,
                                              Op::openUnloadParameters};
                return op(kOps[pick(3)]);
            }
            case 13: {
                static constexpr Op kOps[] = {Op::openPrinter, Op::openBushels, Op::openCalibration,
                                              Op::openDataLogger};
                return op(kOps[pick(4)]);
            }
            default:
                return cycle(true);
        }
    }

    std::mt19937_64 rng_;
    int target_;
    // Carries the remainder between cycles and silent cycles, so tick spacing runs on across link
    // drops.
    int tickPhase_ = 0;
    Run run_;
    DryerBoard board_;
    RequestModel model_;
};

}  // namespace

Run generateRun(uint64_t seed, int steps) {
    return Generator(seed, steps).make();
}

// Operator steps go straight to the model; dryer steps are played on a board copied from
// run.board. After each cycle or silent step, check gets the step index, the answer and the model.
// The generator played against RequestModel(run.start), so a model built the same way sees the
// same status frames.
void playRun(const Run& run, RequestModel& model, const CycleCheck& check) {
    DryerBoard board{run.board};
    for (size_t i = 0; i < run.steps.size(); ++i) {
        if (const auto* o = std::get_if<OperatorStep>(&run.steps[i])) {
            model.operatorStep(*o);
            continue;
        }
        if (auto a = playDryerStep(std::get<DryerStep>(run.steps[i]), model, board))
            check(i, *a, model);
    }
}

}  // namespace request_model
