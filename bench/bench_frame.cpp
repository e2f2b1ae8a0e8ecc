// One idle frame of the booted client with 100 running timers and 1,000 event listeners.
#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"
#include "support/HomeHubCycle.h"

namespace {

void BM_IdleFrame(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-frame");
  auto& h = b.host;
  auto& game = *b.game;
  for (int i = 0; i < 50; ++i) b.Frame();

  host::Lifetime owner;
  auto& timers = game.Get<client::TimerManager>();
  for (int i = 0; i < 100; ++i) {
    auto t = timers.NewTimer(
        "bench_" + std::to_string(i), 0.5 + i * 0.01, -1, [] {}, &owner);
    t->Start();
  }
  for (int i = 0; i < 1000; ++i) h->hub.ListenEmpty("bench_event_" + std::to_string(i % 50), owner, [] {});

  for (auto _ : state) b.Frame();
  state.counters["timers"] = static_cast<double>(h->timers.Running());
  state.counters["listeners"] = static_cast<double>(h->hub.TotalListeners());
}
BENCHMARK(BM_IdleFrame);

// The home screens' round trip from the stage screen (today's stage screen is its stand-in): 1,000 rounds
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
