// Checks and decodes the same running-dryer status frame N times, for instruction counts
// under callgrind: the difference between two runs with different N, divided by the
// difference of N, is the cost of one unchanged frame without the start-up.
//
//   decode_driver N

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/bench_support.h"
#include "link/frame_check.h"
#include "link/status_decoder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_driver N\n");
        return 2;
    }
    const long n = std::strtol(argv[1], nullptr, 10);
    if (n < 0) {
        std::fprintf(stderr, "decode_driver: N must not be negative\n");
        return 2;
    }

    const DecoderHooks hooks = countingHooks();
    auto s = std::make_unique<DryerState>();
    fillRunningStatus(s->rxFrame);
    decodeStatusFrame(*s, hooks);  // the copy now holds the running status

    long accepted = 0;
    for (long i = 0; i < n; ++i) {
        if (frameCheckOk(s->rxFrame, kStatusBytes)) {
            decodeStatusFrame(*s, hooks);
            ++accepted;
        }
    }
    std::printf("decode_driver: %ld frames accepted, %llu hook calls\n", accepted,
                static_cast<unsigned long long>(hookCalls()));
    return accepted == n ? 0 : 1;
}
