#pragma once
// A small deterministic generator (splitmix64): the same seed gives the same dryer on every
// machine and standard library, which std's distributions do not promise.

#include <cstdint>

namespace sim {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) : state_(seed) {}
    void reseed(uint64_t seed) { state_ = seed; }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi].
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // Uniform in [-amplitude, amplitude].
    double jitter(double amplitude) { return (unit() * 2.0 - 1.0) * amplitude; }

private:
    uint64_t state_;
};

}  // namespace sim
