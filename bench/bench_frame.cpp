// One idle frame of the booted client with 100 running timers and 1,000 event listeners.
#include "IdleFrame.h"

namespace {

void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
