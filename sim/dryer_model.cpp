#include "sim/dryer_model.h"

#include <algorithm>
#include <cmath>

#include "sim/bytes.h"

namespace sim {

namespace {

constexpr int kWarmUpSeconds = 60;  // burners up to temperature before unloading starts
constexpr int kPurgeSeconds = 15;   // plus 3 s per plenum, so the burners light in turn
constexpr int kIgniteSeconds = 4;
constexpr double kHighFireRise = 260;  // plenum temperature above ambient a burner can reach
constexpr double kLowFireRise = 100;
constexpr double kAirRate = 0.02;           // share of the gap to its target a plenum closes per s
constexpr double kFullSpeedBushels = 1200;  // bushels per hour at 100 % meter-roll speed
constexpr int kPlenumsByCode[] = {1, 2, 3, 4, 6};

// Per-plenum groups are stored plenum 6 first.
int plenumByte(int base, int p) {
    return base + (kMaxPlenums - p);
}
int plenumWord(int base, int p) {
    return base + 2 * (kMaxPlenums - p);
}

// Counts a minutes/seconds timer down by one second; returns the seconds left.
int countDown(uint8_t* s, int offset) {
    int left = readMinSec(s, offset);
    if (left > 0) writeMinSec(s, offset, --left);
    return left;
}

void writeBits(uint8_t& byte, uint8_t mask, uint8_t bits) {
    byte = static_cast<uint8_t>((byte & ~mask) | (bits & mask));
}

// A value someone else wrote since the last step (a script, the display) is taken over.
void adopt(double& value, int shown, double scale = 1) {
    if (std::lround(value * scale) != shown) value = shown / scale;
}

}  // namespace

int DryerModel::plenumCount(const Board& board) const {
    const int code = board.status[offs::kFanHeaterCount];
    return code < 5 ? kPlenumsByCode[code] : 0;
}

void DryerModel::initialise(Board& board) {
    board.status.fill(0);
    uint8_t* s = board.status.data();
    s[offs::kFanHeaterCount] = 2;  // three fan/heaters
    s[7] = 5;                      // 18 ft
    writeMinSec(s, offs::kDrySet, 45 * 60);
    writeMinSec(s, offs::kCoolSet, 20 * 60);
    writeMinSec(s, offs::kUnloadSet, 15 * 60);
    writeMinSec(s, offs::kLoHeatSet, 30 * 60);
    resetBatchTimers(board);
    writeMinSec(s, offs::kOogTimer, 15 * 60);
    writeMinSec(s, offs::kOogCountdown, 15 * 60);
    writeMinSec(s, offs::kLoadDelay, 30);
    writeMinSec(s, offs::kUnloadDelay, 2 * 60);
    writeMinSec(s, offs::kFanDelay, 10);
    const int setpoints[kMaxPlenums] = {200, 190, 180, 180, 180, 180};
    for (int p = 1; p <= kMaxPlenums; ++p) {
        writeLe16(s, plenumWord(offs::kPlenumSetpoint, p), setpoints[p - 1]);
        s[plenumByte(offs::kBurnerDifferential, p)] = 3;
        s[plenumByte(offs::kBurnerMode, p)] = 3;  // AUTO
    }
    writeLe16(s, offs::kGrainSetpoint, 110);
    writeLe16(s, offs::kGrainSetpoint + 2, 120);  // HI-TEMP
    writeLe16(s, offs::kGrainSetpoint + 4, 100);  // LO-TEMP
    s[offs::kUnloadSpeedSelect] = 1;              // MED
    const uint8_t speeds[3] = {80, 60, 40};
    for (int i = 0; i < 3; ++i)
        s[offs::kMeterRollSpeed + i] = s[offs::kKnobSpeed + i] = speeds[i];
    s[163] = 100;  // unload bushels percent
    s[offs::kOperationFlags] = 0xA0;
    s[offs::kMcControl] = 0x83;  // VARIABLE moisture control in AUTO
    writeBe16(s, offs::kMoistureSetpoint, 155);
    s[201] = 7;               // speed step MED
    writeBe16(s, 206, 100);   // maximum unload rate
    writeBe16(s, 208, 20);    // minimum unload rate
    s[230] = 6;               // centre speed of the 5-speed control
    writeBe16(s, 232, 1000);  // moisture sensor calibration
    writeBe16(s, 241, 1000);
    s[245] = 60;
    s[offs::kDryingControl] = 0x10;  // batch control by TIME
    writeMinSec(s, offs::kCoolDownTimer, 10 * 60);
    writeMinSec(s, 274, 90 * 60);  // staged batch MAX TIME
    writeLe16(s, 277, 140);        // MAX GRAIN TEMP
    s[289] = 1;                    // day data logger on

    ambient_ = 58 + rng_.between(0, 8);
    for (auto& pl : plenums_)
        pl = Plenum{ambient_, Burner::off, 0, true};
    grainOut_ = grainIn_ = ambient_;
    moistureIn_ = moistureOut_ = moistureAvgIn_ = moistureAvgOut_ = 21.5;
    speed_ = speeds[1];
    lastMode_ = 0;
    start(board);
    writeFlags(board);
    writeValues(board);
}

void DryerModel::resetBatchTimers(Board& board) {
    uint8_t* s = board.status.data();
    for (int now : {offs::kDryTimer, offs::kCoolTimer, offs::kUnloadTimer, offs::kLoHeatTimer})
        writeMinSec(s, now, readMinSec(s, now + 2));  // each setting follows its timer
}

void DryerModel::start(Board& board) {
    phase_ = RunPhase::running;
    runSeconds_ = 0;
    stage_ = BatchStage::load;
    unloading_ = false;
    unloadPause_ = 0;
    beginLoad(board);
}

void DryerModel::stop(Board& board) {
    if (phase_ != RunPhase::running) return;
    loading_ = false;
    unloading_ = false;
    const int coolDown = readMinSec(board.status.data(), offs::kCoolDownTimer);
    writeMinSec(board.status.data(), offs::kCoolDownLeft, coolDown);
    phase_ = coolDown > 0 ? RunPhase::coolingDown : RunPhase::stopped;
}

void DryerModel::setMode(Board& board, int mode) {
    board.status[offs::kDryingMode] = static_cast<uint8_t>(mode);
    lastMode_ = mode;
    stage_ = BatchStage::load;
    unloading_ = false;
    resetBatchTimers(board);
    if (phase_ == RunPhase::running) beginLoad(board);
}

void DryerModel::beginLoad(Board& board) {
    loading_ = true;
    const bool batch = board.status[offs::kDryingMode] == 1;
    fillLeft_ = batch ? rng_.between(180, 420) : rng_.between(60, 240);
    uint8_t* s = board.status.data();
    writeMinSec(s, offs::kOogCountdown, readMinSec(s, offs::kOogTimer));
}

void DryerModel::stepLoad(Board& board) {
    if (!loading_) return;
    const int left = countDown(board.status.data(), offs::kOogCountdown);
    if (--fillLeft_ <= 0 || left == 0) {
        loading_ = false;
        nextLoadIn_ = rng_.between(180, 420);
    }
}

void DryerModel::adoptExternalWrites(const Board& board) {
    const uint8_t* s = board.status.data();
    for (int p = 1; p <= kMaxPlenums; ++p)
        adopt(plenums_[p - 1].temp, readLe16(s, plenumWord(offs::kPlenumTemp, p)));
    adopt(grainOut_, readBe16(s, offs::kGrainTempOut), 10);
    adopt(grainIn_, readBe16(s, offs::kGrainTempIn), 10);
    adopt(moistureOut_, readBe16(s, offs::kMoistureOut), 10);
    adopt(moistureIn_, readBe16(s, offs::kMoistureIn), 10);
}

void DryerModel::runBurners(Board& board, bool heat, bool lowFireOnly) {
    const uint8_t* s = board.status.data();
    const bool fans = phase_ != RunPhase::stopped;
    const int count = plenumCount(board);
    for (int p = 1; p <= kMaxPlenums; ++p) {
        Plenum& pl = plenums_[p - 1];
        const double noise = rng_.jitter(0.4);
        if (p > count || !heat) pl.burner = Burner::off;
        const int setpoint = readLe16(s, plenumWord(offs::kPlenumSetpoint, p));
        int differential = s[plenumByte(offs::kBurnerDifferential, p)];
        differential = std::clamp(differential == 0 ? 3 : differential, 1, 10);
        const int mode = s[plenumByte(offs::kBurnerMode, p)] & 3;
        const bool onOff = mode == 1, autoMode = mode == 3;
        switch (pl.burner) {
            case Burner::off:
                if (heat && p <= count) {
                    pl.burner = Burner::purge;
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
                    pl.stageLeft = kIgniteSeconds - 1;
                }
                break;
        }
        const bool fire = pl.burner == Burner::fire;
        const double rise = fire ? (pl.highFire ? kHighFireRise : kLowFireRise) : 0;
        const double rate = fans && p <= count ? kAirRate : kAirRate / 4;
        pl.temp += (ambient_ + rise - pl.temp) * rate + (fans ? noise : 0);
    }
}

void DryerModel::stepContinuousFlow(Board& board) {
    runBurners(board, true, false);
    stepLoad(board);
    if (!loading_ && unloading_ && --nextLoadIn_ <= 0) beginLoad(board);
    if (runSeconds_ < kWarmUpSeconds) return;
    uint8_t* s = board.status.data();
    if (unloading_) {
        if (countDown(s, offs::kUnloadCountdown) == 0) {
            unloading_ = false;
            unloadPause_ = rng_.between(20, 60);
        }
    } else if (--unloadPause_ <= 0) {
        unloading_ = true;
        writeMinSec(s, offs::kUnloadCountdown, rng_.between(240, 480));
    }
}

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
            if (countDown(s, offs::kDryTimer) == 0) stage_ = BatchStage::loHeat;
            break;
        case BatchStage::loHeat:
            runBurners(board, true, true);
            if (countDown(s, offs::kLoHeatTimer) == 0) stage_ = BatchStage::cool;
            break;
        case BatchStage::cool:
            runBurners(board, false, false);
            if (countDown(s, offs::kCoolTimer) == 0) {
                stage_ = BatchStage::unload;
                unloading_ = true;
            }
            break;
        case BatchStage::unload:
            runBurners(board, false, false);
            writeMinSec(s, offs::kUnloadCountdown, countDown(s, offs::kUnloadTimer));
            if (readMinSec(s, offs::kUnloadTimer) == 0) {
                unloading_ = false;
                writeBe16(s, offs::kBatchCount, readBe16(s, offs::kBatchCount) + 1);
                resetBatchTimers(board);
                stage_ = BatchStage::load;
                beginLoad(board);
            }
            break;
    }
}

void DryerModel::stepCoolDown(Board& board) {
    runBurners(board, false, false);
    if (countDown(board.status.data(), offs::kCoolDownLeft) == 0) phase_ = RunPhase::stopped;
}

void DryerModel::stepGrain(Board& board, bool drying) {
    const uint8_t* s = board.status.data();
    const int count = std::max(plenumCount(board), 1);
    double heat = 0;
    for (int p = 1; p <= count && p <= kMaxPlenums; ++p)
        heat += plenums_[p - 1].temp - ambient_;
    heat = std::max(heat / count, 0.0);

    moistureIn_ =
        std::clamp(moistureIn_ + rng_.jitter(0.03) + (21.5 - moistureIn_) * 0.002, 16.0, 27.0);
    const double moistureSetpoint = readBe16(s, offs::kMoistureSetpoint) / 10.0;
    const bool batch = s[offs::kDryingMode] == 1;
    if (batch) {
        if (loading_) moistureOut_ += (moistureIn_ - moistureOut_) * 0.05;
        if (drying) moistureOut_ -= 1.2e-5 * heat;
    } else if (phase_ == RunPhase::running && unloading_) {
        const double target = moistureIn_ - 0.032 * heat * 60 / std::max(speed_, 10.0);
        moistureOut_ += (target - moistureOut_) * 0.01;
    }
    moistureOut_ = std::clamp(moistureOut_, 9.0, moistureIn_);

    // Moisture control in AUTO slows the meter rolls for wet grain and speeds them up for dry.
    const int select = std::min<int>(s[offs::kUnloadSpeedSelect], 2);
    const bool knob = testBit(s[offs::kKnobState], kKnobInUseBit);
    const double setting = s[(knob ? offs::kKnobSpeed : offs::kMeterRollSpeed) + 2 - select];
    const bool autoControl = !batch && testBit(s[offs::kMcControl], 7);
    if (!autoControl)
        speed_ = setting;
    else if (unloading_)
        speed_ =
            std::clamp(speed_ + std::clamp((moistureSetpoint - moistureOut_) * 0.05, -0.05, 0.05),
                       10.0, 100.0);

    const bool fans = phase_ != RunPhase::stopped;
    const double grainTarget = fans ? ambient_ + 0.42 * heat : grainOut_;
    grainOut_ += (grainTarget - grainOut_) * 0.01 + (fans ? rng_.jitter(0.05) : 0);
    grainIn_ += (ambient_ + 1.5 - grainIn_) * 0.05 + rng_.jitter(0.05);
    moistureAvgIn_ += (moistureIn_ - moistureAvgIn_) * 0.02;
    moistureAvgOut_ += (moistureOut_ - moistureAvgOut_) * 0.02;
    bushelsPerHour_ = unloading_ ? static_cast<int>(std::lround(kFullSpeedBushels * speed_ / 100 *
                                                                (1 + rng_.jitter(0.03))))
                                 : 0;
}

void DryerModel::writeFlags(Board& board) {
    uint8_t* s = board.status.data();
    const bool fans = phase_ != RunPhase::stopped;
    for (int p = 1; p <= kMaxPlenums; ++p) {
        const Plenum& pl = plenums_[p - 1];
        const bool fan = fans && p <= plenumCount(board);
        const bool fire = pl.burner == Burner::fire;
        writeBits(s[plenumByte(offs::kBurnerState, p)], 0x07,
                  (fan ? 1 : 0) | (fire ? 2 : 0) | (fire && pl.highFire ? 4 : 0));
        writeBits(s[plenumByte(offs::kIgnitionState, p)], 0x03, (fan ? 1 : 0) | (fire ? 2 : 0));
        writeBits(s[plenumByte(offs::kBurnerSequence, p)], 0x03,
                  (pl.burner == Burner::purge ? 1 : 0) | (pl.burner == Burner::ignite ? 2 : 0));
    }
    setBit(s[offs::kLoadState], 7, loading_);
    setBit(s[offs::kLoadState], 3, unloading_);  // meter rolls running
    setBit(s[offs::kOogFlags], 0, loading_);
    setBit(s[offs::kUnloadFlags], 0, unloading_);
    // Bits 5 and 7 both set: not loading.
    setBit(s[offs::kOperationFlags], 7, !loading_);
    setBit(s[offs::kOperationFlags], 5, !loading_);
    setBit(s[offs::kOperationFlags], 6, unloading_);
    setBit(s[offs::kOperationFlags], 3,
           phase_ == RunPhase::running && testBit(s[offs::kMcControl], 7));
    setBit(s[offs::kOperationFlags2], 0, unloading_);
    setBit(s[offs::kShutdownFlags], 6, phase_ == RunPhase::running);
    setBit(s[offs::kShutdownFlags], 1, phase_ == RunPhase::coolingDown);
    writeBits(s[offs::kRunState], 0x03, phase_ == RunPhase::coolingDown ? 1 : 0);
}

void DryerModel::writeValues(Board& board) {
    uint8_t* s = board.status.data();
    for (int p = 1; p <= kMaxPlenums; ++p)
        writeLe16(s, plenumWord(offs::kPlenumTemp, p),
                  static_cast<int>(std::lround(plenums_[p - 1].temp)));
    const int grain = static_cast<int>(std::lround(grainOut_));
    writeLe16(s, offs::kGrainTemps + 4, grain);  // the one in use by default
    writeLe16(s, offs::kGrainTemps + 2, grain - 4);
    writeLe16(s, offs::kGrainTemps, grain - 9);
    auto tenths = [](double v) { return static_cast<int>(std::lround(v * 10)); };
    writeBe16(s, offs::kGrainTempOut, tenths(grainOut_));
    writeBe16(s, offs::kGrainTempIn, tenths(grainIn_));
    writeBe16(s, offs::kMoistureOut, tenths(moistureOut_));
    writeBe16(s, offs::kMoistureIn, tenths(moistureIn_));
    writeBe16(s, offs::kMoistureAvgA, tenths(moistureAvgOut_));
    writeBe16(s, offs::kMoistureAvgB, tenths(moistureAvgIn_));
    writeBe16(s, offs::kBushelsPerHour, bushelsPerHour_);
    // The counter runs in 1/3600 bushel, so one second at R bushels per hour adds R.
    writeLe32(s, offs::kTotalBushels, readLe32(s, offs::kTotalBushels) + bushelsPerHour_);
    writeBe16(s, offs::kMeterRollRpm, unloading_ ? tenths(speed_ * 0.08) : 0);
}

void DryerModel::step(Board& board) {
    const uint8_t* s = board.status.data();
    adoptExternalWrites(board);
    ambient_ = std::clamp(ambient_ + rng_.jitter(0.02), 40.0, 80.0);
    if (s[offs::kDryingMode] != lastMode_) setMode(board, s[offs::kDryingMode]);
    const bool warning = s[offs::kWarningId] != 0 || s[offs::kWarningNode] != 0;
    if (warning) stop(board);  // a shutdown warning stops the dryer through a cool-down

    bool drying = false;
    switch (phase_) {
        case RunPhase::running:
            ++runSeconds_;
            if (s[offs::kDryingMode] == 1) {
                stepBatch(board);
                drying = stage_ == BatchStage::dry || stage_ == BatchStage::loHeat;
            } else {
                stepContinuousFlow(board);
            }
            break;
        case RunPhase::coolingDown:
            stepCoolDown(board);
            break;
        case RunPhase::stopped:
            runBurners(board, false, false);
            break;
    }
    stepGrain(board, drying);
    writeFlags(board);
    writeValues(board);
}

}  // namespace sim
