/*
 * Advances a simulated dryer one second per step, reading its settings from the board's status
 * bytes and writing back the readings and flags it owns. Each step takes over readings written
 * from outside since the last step, drifts the ambient temperature, follows a changed drying mode
 * or a shutdown warning, then runs the current phase: running goes through the batch stages or the
 * continuous-flow load and unload cycle, cooling down counts the cool-down timer, and stopped only
 * lets the plenums settle. Every phase drives runBurners, which moves each burner through purge,
 * ignition, fire and idle and pulls its plenum towards ambient plus the flame's rise. stepGrain
 * derives moistures, grain temperatures, meter-roll speed and bushels per hour from the plenum
 * heat, and writeFlags and writeValues then publish the state.
 */
#include "sim/dryer_model.h"

#include <algorithm>
#include <cmath>

#include "sim/bytes.h"

namespace sim {

namespace {

namespace f = field;

constexpr int kWarmUpSeconds = 60;  // burners up to temperature before unloading starts
constexpr int kPurgeSeconds = 15;   // plus 3 s per plenum, so the burners light in turn
constexpr int kIgniteSeconds = 4;
constexpr double kHighFireRise = 260;  // plenum temperature above ambient a burner can reach
constexpr double kLowFireRise = 100;
// With fans on, a plenum starting at 60 on high fire (target 60 + 260 = 320) gains (320 - 60) *
// 0.02 = 5.2 degrees in its first second.
constexpr double kAirRate = 0.02;           // share of the gap to its target a plenum closes per s
constexpr double kFullSpeedBushels = 1200;  // bushels per hour at 100 % meter-roll speed
// Indexed by the fan/heater count code; plenumCount turns any code above 4 into 0 plenums.
constexpr int kPlenumsByCode[] = {1, 2, 3, 4, 6};

// Counts a minutes/seconds timer down by one second; returns the seconds left.
int countDown(uint8_t* s, StatusField timer) {
    // A timer already at zero stays there and keeps returning 0, so a caller acting on 0 acts
    // again each step unless it changes state.
    int left = readField(s, timer);
    if (left > 0) writeField(s, timer, --left);
    return left;
}

void writeBits(uint8_t& byte, uint8_t mask, uint8_t bits) {
    // Only the bits in mask change, so bits a script set outside the mask are kept.
    byte = static_cast<uint8_t>((byte & ~mask) | (bits & mask));
}

// A value someone else wrote since the last step (a script, the display) is taken over.
void adopt(double& value, int shown, double scale = 1) {
    // writeValues rounds the same way, so an untouched value keeps its full precision. Example:
    // moistureOut_ 18.37 at scale 10 rounds to 184; if the bytes now read 170, the value becomes
    // 17.0.
    if (std::lround(value * scale) != shown) value = shown / scale;
}

}  // namespace

int DryerModel::plenumCount(const Board& board) const {
    const int code = board.status[f::fanHeaterCountCode.offset];
    return code < 5 ? kPlenumsByCode[code] : 0;
}

void DryerModel::initialise(Board& board) {
    // Every byte not set below reads 0.
    board.status.fill(0);
    uint8_t* s = board.status.data();
    s[f::fanHeaterCountCode.offset] = 2;  // three fan/heaters
    s[f::dryerLengthCode.offset] = 5;     // 18 ft
    writeField(s, f::drySet, 45 * 60);
    writeField(s, f::coolSet, 20 * 60);
    writeField(s, f::unloadSet, 15 * 60);
    writeField(s, f::loHeatSet, 30 * 60);
    // Runs after the four settings above, because it copies each setting into its timer.
    resetBatchTimers(board);
    writeField(s, f::oogTimer, 15 * 60);
    writeField(s, f::oogCountdown, 15 * 60);
    writeField(s, f::loadDelay, 30);
    writeField(s, f::unloadDelay, 2 * 60);
    writeField(s, f::fanDelay, 10);
    const int setpoints[kMaxPlenums] = {200, 190, 180, 180, 180, 180};
    for (int p = 1; p <= kMaxPlenums; ++p) {
        writeField(s, f::plenumSetpoint.plenum(p), setpoints[p - 1]);
        s[f::burnerDifferential.plenum(p).offset] = 3;
        s[f::burnerMode.plenum(p).offset] = 3;  // AUTO
    }
    writeField(s, f::grainTempSetpoint, 110);
    writeField(s, f::grainHiSetpoint, 120);
    writeField(s, f::grainLoSetpoint, 100);
    s[f::unloadSpeedSelect.offset] = 1;  // MED
    const uint8_t speeds[3] = {80, 60, 40};
    for (int i = 0; i < 3; ++i)
        s[f::meterRollSpeed[i].offset] = s[f::knobSpeed[i].offset] = speeds[i];
    s[f::unloadBushelsPercent.offset] = 100;
    // Bits 7 and 5 set, which writeFlags uses for not loading.
    s[f::operationFlags.offset] = 0xA0;
    s[f::mcControl.offset] = 0x83;  // VARIABLE moisture control in AUTO
    writeField(s, f::moistureSetpoint, 155);
    s[f::mcSpeedStep.offset] = 7;  // MED
    writeField(s, f::maxUnloadRate, 100);
    writeField(s, f::minUnloadRate, 20);
    s[f::speedOffset.offset] = 6;  // centre speed of the 5-speed control
    writeField(s, f::moistureCalA, 1000);
    writeField(s, f::moistureCalC, 1000);
    s[f::speedValue.offset] = 60;
    s[f::dryingControl.offset] = 0x10;  // batch control by TIME
    writeField(s, f::coolDownTimer, 10 * 60);
    writeField(s, f::maxTime, 90 * 60);
    writeField(s, f::maxGrainTemp, 140);
    s[f::dataLoggerSetting.offset] = 1;  // day data logger on

    ambient_ = 58 + rng_.between(0, 8);
    // Every plenum starts at ambient with its burner off, so start begins with purges.
    for (auto& pl : plenums_)
        pl = Plenum{ambient_, Burner::off, 0, true};
    grainOut_ = grainIn_ = ambient_;
    moistureIn_ = moistureOut_ = moistureAvgIn_ = moistureAvgOut_ = 21.5;
    speed_ = speeds[1];
    // Matches the mode byte, which is still 0 after the fill, so the first step sees no mode
    // change.
    lastMode_ = 0;
    start(board);
    // Flags and values are written now so the bytes show a running dryer before the first step.
    writeFlags(board);
    writeValues(board);
}

void DryerModel::resetBatchTimers(Board& board) {
    uint8_t* s = board.status.data();
    // Each pair is a running timer and the setting it restarts from.
    const StatusField timers[][2] = {{f::dryTimer, f::drySet},
                                     {f::coolTimer, f::coolSet},
                                     {f::unloadTimer, f::unloadSet},
                                     {f::loHeatTimer, f::loHeatSet}};
    for (const auto& [now, setting] : timers)
        writeField(s, now, readField(s, setting));
}

void DryerModel::start(Board& board) {
    // unloadPause_ 0 lets continuous flow begin its first unload in the first step after warm-up.
    // Batch timers are not reset here.
    phase_ = RunPhase::running;
    runSeconds_ = 0;
    stage_ = BatchStage::load;
    unloading_ = false;
    unloadPause_ = 0;
    beginLoad(board);
}

void DryerModel::stop(Board& board) {
    // step calls stop every second while a warning stands, so this guard keeps a cool-down from
    // being restarted.
    if (phase_ != RunPhase::running) return;
    loading_ = false;
    unloading_ = false;
    const int coolDown = readField(board.status.data(), f::coolDownTimer);
    writeField(board.status.data(), f::coolDown, coolDown);
    // A cool-down setting of 0 stops the dryer at once, with the fans off.
    phase_ = coolDown > 0 ? RunPhase::coolingDown : RunPhase::stopped;
}

void DryerModel::setMode(Board& board, int mode) {
    board.status[f::dryingMode.offset] = static_cast<uint8_t>(mode);
    // Recording the mode keeps step from calling setMode again for the same byte.
    lastMode_ = mode;
    stage_ = BatchStage::load;
    unloading_ = false;
    resetBatchTimers(board);
    // When not running, only the stage and timers are reset; the load begins with the next start.
    if (phase_ == RunPhase::running) beginLoad(board);
}

void DryerModel::beginLoad(Board& board) {
    loading_ = true;
    const bool batch = board.status[f::dryingMode.offset] == 1;
    // Batch fills take 180 to 420 steps, continuous-flow top-ups 60 to 240.
    fillLeft_ = batch ? rng_.between(180, 420) : rng_.between(60, 240);
    uint8_t* s = board.status.data();
    writeField(s, f::oogCountdown, readField(s, f::oogTimer));
}

void DryerModel::stepLoad(Board& board) {
    if (!loading_) return;
    const int left = countDown(board.status.data(), f::oogCountdown);
    // fillLeft_ is decremented every second before the test; loading ends when it runs out or the
    // OOG countdown reaches 0. With the default 900 s OOG timer and a 300 s fill, the fill ends
    // it.
    if (--fillLeft_ <= 0 || left == 0) {
        loading_ = false;
        // Only continuous flow counts this down, and only while unloading.
        nextLoadIn_ = rng_.between(180, 420);
    }
}

void DryerModel::adoptExternalWrites(const Board& board) {
    const uint8_t* s = board.status.data();
    for (int p = 1; p <= kMaxPlenums; ++p)
        adopt(plenums_[p - 1].temp, readField(s, f::plenumTemp.plenum(p)));
    adopt(grainOut_, readField(s, f::grainTempOut), 10);
    adopt(grainIn_, readField(s, f::grainTempIn), 10);
    adopt(moistureOut_, readField(s, f::moistureOut), 10);
    adopt(moistureIn_, readField(s, f::moistureIn), 10);
}

void DryerModel::runBurners(Board& board, bool heat, bool lowFireOnly) {
    const uint8_t* s = board.status.data();
    // Fans run while running and during the cool-down.
    const bool fans = phase_ != RunPhase::stopped;
    const int count = plenumCount(board);
    for (int p = 1; p <= kMaxPlenums; ++p) {
        Plenum& pl = plenums_[p - 1];
        const double noise = rng_.jitter(0.4);
        // Plenums beyond the count, or all plenums when heat is off, go out at once without
        // passing through the other stages.
        if (p > count || !heat) pl.burner = Burner::off;
        const int setpoint = readField(s, f::plenumSetpoint.plenum(p));
        int differential = s[f::burnerDifferential.plenum(p).offset];
        // A differential of 0 is read as 3, then held to 1 to 10; a byte of 25 gives 10.
        differential = std::clamp(differential == 0 ? 3 : differential, 1, 10);
        // Mode 1 is on/off and 3 is AUTO; modes 0 and 2 switch between high and low fire but never
        // idle.
        const int mode = s[f::burnerMode.plenum(p).offset] & 3;
        const bool onOff = mode == 1, autoMode = mode == 3;
        switch (pl.burner) {
            case Burner::off:
                if (heat && p <= count) {
                    pl.burner = Burner::purge;
                    // Purges are staggered so the burners light in turn: plenum 1 purges 15 s,
                    // plenum 3 purges 21 s, then each ignites for 4 s.
                    pl.stageLeft = kPurgeSeconds + 3 * (p - 1);
                }
                break;
            case Burner::purge:
                if (--pl.stageLeft <= 0) {
                    pl.burner = Burner::ignite;
                    pl.stageLeft = kIgniteSeconds;
                }
                break;
            case Burner::ignite:
                if (--pl.stageLeft <= 0) {
                    pl.burner = Burner::fire;
                    pl.highFire = !lowFireOnly;
                }
                break;
            case Burner::fire:
                if (onOff) {
                    pl.highFire = true;
                    // With setpoint 200 and differential 3 the flame goes out at 203 and relights
                    // at 197, in the idle case below.
                    if (pl.temp >= setpoint + differential) pl.burner = Burner::idle;
                } else if (lowFireOnly || (pl.highFire && pl.temp >= setpoint)) {
                    pl.highFire = false;
                    // AUTO also puts the flame out when low fire is still too hot.
                    if (autoMode && pl.temp >= setpoint + differential) pl.burner = Burner::idle;
                } else if (!pl.highFire && pl.temp <= setpoint - differential) {
                    pl.highFire = true;
                }
                break;
            case Burner::idle:
                if (pl.temp <= setpoint - differential) {
                    pl.burner = Burner::ignite;
                    // A relight skips the purge and ignites for one second less.
                    pl.stageLeft = kIgniteSeconds - 1;
                }
                break;
        }
        const bool fire = pl.burner == Burner::fire;
        const double rise = fire ? (pl.highFire ? kHighFireRise : kLowFireRise) : 0;
        const double rate = fans && p <= count ? kAirRate : kAirRate / 4;
        // Plenums without fans, or with a burner that is not firing, drift towards ambient at a
        // quarter of the rate and without noise.
        pl.temp += (ambient_ + rise - pl.temp) * rate + (fans ? noise : 0);
    }
}

void DryerModel::stepContinuousFlow(Board& board) {
    // Continuous flow always heats, at high fire when it can.
    runBurners(board, true, false);
    stepLoad(board);
    // The next top-up load is counted down only while the meter rolls run.
    if (!loading_ && unloading_ && --nextLoadIn_ <= 0) beginLoad(board);
    // The unload cycle waits for the warm-up; burners and loading still run meanwhile.
    if (runSeconds_ < kWarmUpSeconds) return;
    uint8_t* s = board.status.data();
    if (unloading_) {
        if (countDown(s, f::unloadCountdown) == 0) {
            unloading_ = false;
            // An unload runs 240 to 480 s, then pauses 20 to 60 s before the next.
            unloadPause_ = rng_.between(20, 60);
        }
    } else if (--unloadPause_ <= 0) {
        unloading_ = true;
        writeField(s, f::unloadCountdown, rng_.between(240, 480));
    }
}

// Runs load, dry, low heat, cool and unload in turn. Burners heat only in dry and low heat, and
// only at low fire in low heat. Each stage counts down its own timer, which resetBatchTimers
// filled.
void DryerModel::stepBatch(Board& board) {
    uint8_t* s = board.status.data();
    switch (stage_) {
        case BatchStage::load:
            runBurners(board, false, false);
            stepLoad(board);
            if (!loading_) stage_ = BatchStage::dry;
            break;
        case BatchStage::dry:
            runBurners(board, true, false);
            if (countDown(s, f::dryTimer) == 0) stage_ = BatchStage::loHeat;
            break;
        case BatchStage::loHeat:
            runBurners(board, true, true);
            if (countDown(s, f::loHeatTimer) == 0) stage_ = BatchStage::cool;
            break;
        case BatchStage::cool:
            runBurners(board, false, false);
            if (countDown(s, f::coolTimer) == 0) {
                stage_ = BatchStage::unload;
                unloading_ = true;
            }
            break;
        case BatchStage::unload:
            runBurners(board, false, false);
            // The unload countdown mirrors the unload timer.
            writeField(s, f::unloadCountdown, countDown(s, f::unloadTimer));
            if (readField(s, f::unloadTimer) == 0) {
                unloading_ = false;
                // At the end of a batch the counter grows, the timers reload from their settings
                // and the next load begins.
                writeField(s, f::batchCount, readField(s, f::batchCount) + 1);
                resetBatchTimers(board);
                stage_ = BatchStage::load;
                beginLoad(board);
            }
            break;
    }
}

void DryerModel::stepCoolDown(Board& board) {
    // The burners are off, but the fans still run because the phase is coolingDown.
    runBurners(board, false, false);
    if (countDown(board.status.data(), f::coolDown) == 0) phase_ = RunPhase::stopped;
}

void DryerModel::stepGrain(Board& board, bool drying) {
    const uint8_t* s = board.status.data();
    // At least 1, so a count code giving 0 plenums cannot divide by zero.
    const int count = std::max(plenumCount(board), 1);
    double heat = 0;
    for (int p = 1; p <= count && p <= kMaxPlenums; ++p)
        heat += plenums_[p - 1].temp - ambient_;
    // The mean rise of the counted plenums over ambient, never negative: plenums at 200, 190 and
    // 180 with ambient 60 give 130.
    heat = std::max(heat / count, 0.0);

    moistureIn_ =
        std::clamp(moistureIn_ + rng_.jitter(0.03) + (21.5 - moistureIn_) * 0.002, 16.0, 27.0);
    const double moistureSetpoint = readField(s, f::moistureSetpoint) / 10.0;
    const bool batch = s[f::dryingMode.offset] == 1;
    if (batch) {
        if (loading_) moistureOut_ += (moistureIn_ - moistureOut_) * 0.05;
        // At heat 130 a batch loses 0.00156 points a second, about 5.6 an hour.
        if (drying) moistureOut_ -= 1.2e-5 * heat;
    } else if (phase_ == RunPhase::running && unloading_) {
        // With inlet 21.5, heat 130 and speed 60, the target is 21.5 - 0.032 * 130 * 60 / 60 =
        // 17.34; speeds below 10 count as 10.
        const double target = moistureIn_ - 0.032 * heat * 60 / std::max(speed_, 10.0);
        moistureOut_ += (target - moistureOut_) * 0.01;
    }
    // The outlet is never wetter than the inlet.
    moistureOut_ = std::clamp(moistureOut_, 9.0, moistureIn_);

    // Moisture control in AUTO slows the meter rolls for wet grain and speeds them up for dry.
    const int select = std::min<int>(s[f::unloadSpeedSelect.offset], 2);
    const bool knob = testBit(s[f::knobState.offset], kKnobInUseBit);
    // The knob speeds apply when the knob is in use; the select byte, capped at 2, picks one
    // counting from the last.
    const double setting = s[(knob ? f::knobSpeed : f::meterRollSpeed).fromLast(select).offset];
    // Automatic moisture control applies only in continuous flow, with bit 7 of the control byte
    // set.
    const bool autoControl = !batch && testBit(s[f::mcControl.offset], 7);
    // Manual control takes the setting every second. AUTO moves speed_ by at most 0.05 a second
    // while unloading: setpoint 15.5 and outlet 17.34 give -0.092, held to -0.05. It stays within
    // 10 to 100.
    if (!autoControl)
        speed_ = setting;
    else if (unloading_)
        speed_ =
            std::clamp(speed_ + std::clamp((moistureSetpoint - moistureOut_) * 0.05, -0.05, 0.05),
                       10.0, 100.0);

    const bool fans = phase_ != RunPhase::stopped;
    // With fans off, the outlet grain temperature holds; with fans on, heat 130 and ambient 60
    // give a target of 114.6.
    const double grainTarget = fans ? ambient_ + 0.42 * heat : grainOut_;
    grainOut_ += (grainTarget - grainOut_) * 0.01 + (fans ? rng_.jitter(0.05) : 0);
    grainIn_ += (ambient_ + 1.5 - grainIn_) * 0.05 + rng_.jitter(0.05);
    moistureAvgIn_ += (moistureIn_ - moistureAvgIn_) * 0.02;
    moistureAvgOut_ += (moistureOut_ - moistureAvgOut_) * 0.02;
    // Speed 60 gives about 720 bushels an hour, within 3 %.
    bushelsPerHour_ = unloading_ ? static_cast<int>(std::lround(kFullSpeedBushels * speed_ / 100 *
                                                                (1 + rng_.jitter(0.03))))
                                 : 0;
}

void DryerModel::writeFlags(Board& board) {
    uint8_t* s = board.status.data();
    const bool fans = phase_ != RunPhase::stopped;
    for (int p = 1; p <= kMaxPlenums; ++p) {
        const Plenum& pl = plenums_[p - 1];
        // Only plenums within the count show a running fan.
        const bool fan = fans && p <= plenumCount(board);
        const bool fire = pl.burner == Burner::fire;
        // Bit 0 fan, bit 1 flame, bit 2 high fire; the upper bits are left alone.
        writeBits(s[f::burnerState.plenum(p).offset], 0x07,
                  (fan ? 1 : 0) | (fire ? 2 : 0) | (fire && pl.highFire ? 4 : 0));
        writeBits(s[f::ignitionState.plenum(p).offset], 0x03, (fan ? 1 : 0) | (fire ? 2 : 0));
        writeBits(s[f::burnerSequence.plenum(p).offset], 0x03,
                  (pl.burner == Burner::purge ? 1 : 0) | (pl.burner == Burner::ignite ? 2 : 0));
    }
    setBit(s[f::loadStateFlags.offset], 7, loading_);
    setBit(s[f::loadStateFlags.offset], 3, unloading_);  // meter rolls running
    setBit(s[f::oogCountdownFlags.offset], 0, loading_);
    setBit(s[f::unloadCountdownFlags.offset], 0, unloading_);
    // Bits 5 and 7 both set: not loading.
    setBit(s[f::operationFlags.offset], 7, !loading_);
    setBit(s[f::operationFlags.offset], 5, !loading_);
    setBit(s[f::operationFlags.offset], 6, unloading_);
    // Set while running with bit 7 of the moisture-control byte set, in either drying mode.
    setBit(s[f::operationFlags.offset], 3,
           phase_ == RunPhase::running && testBit(s[f::mcControl.offset], 7));
    setBit(s[f::operationFlags2.offset], 0, unloading_);
    setBit(s[f::shutdownFlags.offset], 6, phase_ == RunPhase::running);
    setBit(s[f::shutdownFlags.offset], 1, phase_ == RunPhase::coolingDown);
    // The low two bits are 1 during a cool-down and 0 otherwise.
    writeBits(s[f::runState.offset], 0x03, phase_ == RunPhase::coolingDown ? 1 : 0);
}

void DryerModel::writeValues(Board& board) {
    uint8_t* s = board.status.data();
    for (int p = 1; p <= kMaxPlenums; ++p)
        writeField(s, f::plenumTemp.plenum(p), static_cast<int>(std::lround(plenums_[p - 1].temp)));
    const int grain = static_cast<int>(std::lround(grainOut_));
    // Each other dryer grain temperature reads a fixed 4 or 9 degrees lower.
    writeField(s, f::dryerGrainTemp.fromLast(0), grain);  // the one in use by default
    writeField(s, f::dryerGrainTemp.fromLast(1), grain - 4);
    writeField(s, f::dryerGrainTemp.fromLast(2), grain - 9);
    auto tenths = [](double v) { return static_cast<int>(std::lround(v * 10)); };
    writeField(s, f::grainTempOut, tenths(grainOut_));
    writeField(s, f::grainTempIn, tenths(grainIn_));
    writeField(s, f::moistureOut, tenths(moistureOut_));
    writeField(s, f::moistureIn, tenths(moistureIn_));
    writeField(s, f::moistureAvgA, tenths(moistureAvgOut_));
    writeField(s, f::moistureAvgB, tenths(moistureAvgIn_));
    writeField(s, f::bushelsPerHour, bushelsPerHour_);
    // The counter runs in 1/3600 bushel, so one second at R bushels per hour adds R.
    writeField(s, f::totalBushels, readField(s, f::totalBushels) + bushelsPerHour_);
    // The rate is speed_ * 0.08 in tenths: speed 60 shows 48.
    writeField(s, f::meterRollRpm, unloading_ ? tenths(speed_ * 0.08) : 0);
}

void DryerModel::step(Board& board) {
    const uint8_t* s = board.status.data();
    // Runs first so values written by a script or the display replace the model's before this
    // second is simulated.
    adoptExternalWrites(board);
    ambient_ = std::clamp(ambient_ + rng_.jitter(0.02), 40.0, 80.0);
    // A mode byte the display changed restarts the batch stages through setMode.
    if (s[f::dryingMode.offset] != lastMode_) setMode(board, s[f::dryingMode.offset]);
    const bool warning = s[f::warningId.offset] != 0 || s[f::warningNode.offset] != 0;
    if (warning) stop(board);  // a shutdown warning stops the dryer through a cool-down

    bool drying = false;
    switch (phase_) {
        case RunPhase::running:
            ++runSeconds_;
            if (s[f::dryingMode.offset] == 1) {
                stepBatch(board);
                // Only dry and low heat take moisture out of a batch in stepGrain.
                drying = stage_ == BatchStage::dry || stage_ == BatchStage::loHeat;
            } else {
                stepContinuousFlow(board);
            }
            break;
        case RunPhase::coolingDown:
            stepCoolDown(board);
            break;
        case RunPhase::stopped:
            // While stopped the burners are off and the plenums drift towards ambient at a quarter
            // of the air rate.
            runBurners(board, false, false);
            break;
    }
    // Grain follows this second's plenum temperatures, and the flags and values are written last
    // so they show the finished step.
    stepGrain(board, drying);
    writeFlags(board);
    writeValues(board);
}

}  // namespace sim
