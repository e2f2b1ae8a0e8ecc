// The frame benchmarks: the idle frame, and the home screens' round trip read against it.
#include <benchmark/benchmark.h>

#include <string>

#include "IdleFrame.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "support/Accounts.h"
#include "support/HomeHubCycle.h"

namespace {

void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

// The home screens' round trip from the stage screen : 1,000 rounds
// on the virtual clock, a level-up popup every 100; what lives after round 1,000 against after round 1.
void BM_HomeHubCycle(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-homehub");
  auto& game = *b.game;
  auto& user = game.Get<client::GameUser>();
  user.isLogin = true;
  user.Initialize(testsupport::AccountLoginReply("midgame"));
  user.role.newbie = 1000;  // past the tutorial: no segment starts over the screens
  game.Get<client::ScenePanel>().Create();
  for (int i = 0; i < 5; ++i) b.Frame();
  game.Get<client::AuxExPanel>().ShowBottomBtn();
  const auto frame = [&b] { b.Frame(); };
  homecycle::Counts first, last;
  bool ok = true;
  for (auto _ : state) {
    for (int round = 1; round <= 1000; ++round) {
      ok = homecycle::Cycle(*b.host, game, frame, round % 100 == 1) && ok;
      if (round == 1) first = homecycle::Measure(*b.host);
    }
    last = homecycle::Measure(*b.host);
  }
  if (!ok) state.SkipWithError("a tap of the round did not land");
  state.counters["rounds"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
  auto report = [&](const char* name, std::size_t a, std::size_t z) {
    state.counters[std::string(name) + "_1"] = static_cast<double>(a);
    state.counters[std::string(name) + "_1000"] = static_cast<double>(z);
  };
  report("nodes", first.nodes, last.nodes);
  report("timers", first.timers, last.timers);
  report("listeners", first.listeners, last.listeners);
  report("coroutines", first.coroutines, last.coroutines);
  report("tweens", first.tweens, last.tweens);
  report("animators", first.animators, last.animators);
}
BENCHMARK(BM_HomeHubCycle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
