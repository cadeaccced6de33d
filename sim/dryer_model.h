#pragma once
// A believable dryer behind the board: burners that purge, ignite and fire towards their
// plenum setpoints, grain that is loaded, dried and unloaded, moistures, grain temperatures,
// the bushel counter, batch timers and the cool-down. It advances one second per step and
// takes its settings from the status bytes, so whatever the display writes takes effect.
// It writes only the bytes and bits it owns; other bits set by a script stay as they are.

#include <array>
#include <cstdint>

#include "sim/board.h"
#include "sim/rng.h"

namespace sim {

constexpr int kMaxPlenums = 6;

enum class RunPhase { stopped, running, coolingDown };
enum class BatchStage { load, dry, loHeat, cool, unload };

class DryerModel {
public:
    explicit DryerModel(uint64_t seed = 1) : rng_(seed) {}
    void reseed(uint64_t seed) { rng_.reseed(seed); }

    // Plausible settings for every value the display shows, then a start.
    void initialise(Board& board);
    // One simulated second.
    void step(Board& board);

    // Start: fans on, burners purge and ignite. Stop: burners off and a cool-down, then off.
    void start(Board& board);
    void stop(Board& board);
    // 0 continuous flow, 1 staged batch; a batch begins with its load.
    void setMode(Board& board, int mode);

    RunPhase phase() const { return phase_; }
    BatchStage batchStage() const { return stage_; }

private:
    enum class Burner { off, purge, ignite, fire, idle };  // idle: flame out, fan on (on/off mode)
    struct Plenum {
        double temp = 60;
        Burner burner = Burner::off;
        int stageLeft = 0;  // seconds left of purge or ignition
        bool highFire = true;
    };

    int plenumCount(const Board& board) const;
    void adoptExternalWrites(const Board& board);
    void runBurners(Board& board, bool heat, bool lowFireOnly);
    void stepContinuousFlow(Board& board);
    void stepBatch(Board& board);
    void stepCoolDown(Board& board);
    void beginLoad(Board& board);
    void stepLoad(Board& board);
    void setUnloading(Board& board, bool on);
    void stepGrain(Board& board, bool drying);
    void writeFlags(Board& board);
    void writeValues(Board& board);
    void resetBatchTimers(Board& board);

    Rng rng_;
    RunPhase phase_ = RunPhase::stopped;
    BatchStage stage_ = BatchStage::load;
    int lastMode_ = 0;
    int runSeconds_ = 0;

    std::array<Plenum, kMaxPlenums> plenums_{};  // index 0 is plenum 1
    double ambient_ = 60;
    double moistureIn_ = 21.5, moistureOut_ = 21.5;
    double moistureAvgIn_ = 21.5, moistureAvgOut_ = 21.5;
    double grainOut_ = 60, grainIn_ = 60;
    double speed_ = 60;  // meter-roll speed in use, percent

    bool loading_ = false;
    int fillLeft_ = 0;    // seconds of loading until the dryer is full
    int nextLoadIn_ = 0;  // continuous flow: seconds until the level asks for grain
    bool unloading_ = false;
    int unloadPause_ = 0;  // continuous flow: seconds until the next unload cycle
    int bushelsPerHour_ = 0;
};

}  // namespace sim
