// Costs of the link thread's per-frame work: status decoding with and without changes,
// the frame check and the packing of a command frame.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/bench_support.h"
#include "link/command_frame.h"
#include "link/frame_check.h"
#include "link/status_decoder.h"

namespace {

// A state that has already taken the running status once.
std::unique_ptr<DryerState> runningDryer(const DecoderHooks& hooks) {
    auto s = std::make_unique<DryerState>();
    fillRunningStatus(s->rxFrame);
    decodeStatusFrame(*s, hooks);
    return s;
}

void BM_DecodeUnchanged(benchmark::State& state) {
    const DecoderHooks hooks = countingHooks();
    auto s = runningDryer(hooks);
    for (auto _ : state) {
        decodeStatusFrame(*s, hooks);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeUnchanged);

void BM_CheckAndDecodeUnchanged(benchmark::State& state) {
    const DecoderHooks hooks = countingHooks();
    auto s = runningDryer(hooks);
    for (auto _ : state) {
        if (frameCheckOk(s->rxFrame, kStatusBytes)) decodeStatusFrame(*s, hooks);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CheckAndDecodeUnchanged);

// Two frames that differ in every byte, taken in turn: every copied byte changes, every
// repaint and every row action runs. Includes copying the frame into the receive buffer.
void BM_DecodeEveryByteChanged(benchmark::State& state) {
    const DecoderHooks hooks = countingHooks();
    auto s = runningDryer(hooks);
    uint8_t frames[2][kStatusFrameBytes];
    fillRunningStatus(frames[0]);
    fillEveryByteChanged(frames[1]);
    const uint64_t callsBefore = hookCalls();
    int next = 1;
    for (auto _ : state) {
        std::memcpy(s->rxFrame, frames[next], kStatusFrameBytes);
        decodeStatusFrame(*s, hooks);
        next ^= 1;
    }
    state.counters["hookCalls/frame"] = benchmark::Counter(
        static_cast<double>(hookCalls() - callsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeEveryByteChanged);

void BM_Crc300(benchmark::State& state) {
    uint8_t frame[kStatusFrameBytes];
    fillRunningStatus(frame);
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame);
        benchmark::DoNotOptimize(crc16Modbus(frame, kStatusBytes));
    }
    state.SetBytesProcessed(state.iterations() * kStatusBytes);
}
BENCHMARK(BM_Crc300);

// Every request kind pending: the builder walks all kinds and packs as many as fit.
void BM_BuildCommandAllPending(benchmark::State& state) {
    auto s = runningDryer(countingHooks());
    for (int i = 0; i < kStatusBytes; ++i)
        s->request[i] = s->status[i];
    CommandBuffer buffer;
    for (auto _ : state) {
        for (int k = 0; k < kRequestKindCount; ++k)
            raiseRequest(*s, static_cast<RequestKind>(k));
        benchmark::DoNotOptimize(buildCommandFrame(*s, buffer));
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["frameBytes"] = buffer.bytes[0];
    state.counters["items"] = buffer.bytes[1];
}
BENCHMARK(BM_BuildCommandAllPending);

}  // namespace

BENCHMARK_MAIN();
