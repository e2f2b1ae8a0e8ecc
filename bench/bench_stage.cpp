// Eight simulated hours of the mid-game account on the idle stage screen in 1/30 s frames: a push every
// 30 s (three of four with a battle) and a tab to the home menu and back every 10 minutes. Counts are
// sampled right after an idle battle's end at hour 1 and hour 8; the rate is simulated seconds per real
// second, and the mean frame is read against BM_IdleFrame of this binary.
#include <benchmark/benchmark.h>

#include <chrono>

#include "IdleFrame.h"
#include "support/IdleSoak.h"

namespace {

void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

void BM_IdleStageSoak(benchmark::State& state) {
  for (auto _ : state) {
    testsupport::IdleSoak soak;
    soak.client().host->log.Clear();
    const auto start = std::chrono::steady_clock::now();
    soak.RunUntil(3600);
    const testsupport::SoakCounts h1 = soak.SampleAtNextBattleEnd();
    soak.RunUntil(8 * 3600);
    const testsupport::SoakCounts h8 = soak.SampleAtNextBattleEnd();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = h8.at * 30;
    auto& c = state.counters;
    c["nodes_h1"] = static_cast<double>(h1.nodes);
    c["nodes_h8"] = static_cast<double>(h8.nodes);
    c["timers_h1"] = static_cast<double>(h1.timers);
    c["timers_h8"] = static_cast<double>(h8.timers);
    c["listeners_h1"] = static_cast<double>(h1.listeners);
    c["listeners_h8"] = static_cast<double>(h8.listeners);
    c["coroutines_h1"] = static_cast<double>(h1.coroutines);
    c["coroutines_h8"] = static_cast<double>(h8.coroutines);
    c["tweens_h1"] = static_cast<double>(h1.tweens);
    c["tweens_h8"] = static_cast<double>(h8.tweens);
    c["floats_h1"] = static_cast<double>(h1.floats);
    c["floats_h8"] = static_cast<double>(h8.floats);
    c["heap_h1"] = static_cast<double>(h1.heap);
    c["heap_h8"] = static_cast<double>(h8.heap);
    c["heap_ratio"] = h1.heap ? static_cast<double>(h8.heap) / static_cast<double>(h1.heap) : 0;
    c["pushes"] = static_cast<double>(soak.pushes());
    c["unloads"] = static_cast<double>(soak.unloads());
    c["sim_per_real"] = real > 0 ? h8.at / real : 0;
    c["mean_frame_us"] = frames > 0 ? real / frames * 1e6 : 0;
  }
}
BENCHMARK(BM_IdleStageSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
