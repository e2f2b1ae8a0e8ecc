// One idle frame of the booted client with 100 running timers and 1,000 event listeners.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/Client.h"
#include "client/logic/TimerManager.h"
#include "host/Host.h"
#include "host/net/OfflineNetwork.h"

namespace {

void BM_IdleFrame(benchmark::State& state) {
  const auto dataFolder = std::filesystem::temp_directory_path() / "cardclient-bench-frame";
  std::filesystem::create_directories(dataFolder);
  host::VirtualClock clock;
  host::HostOptions options;
  options.shippedData = CARD_SOURCE_DATA;
  options.dataFolder = dataFolder.string();
  auto h = std::make_unique<host::Host>(clock, options, nullptr);
  h->network = std::make_unique<host::OfflineNetwork>(h->log);
  client::Client game(*h);
  game.Launch();
  for (int i = 0; i < 60; ++i) h->Frame(1.0 / 30);

  host::Lifetime owner;
  auto& timers = game.Get<client::TimerManager>();
  for (int i = 0; i < 100; ++i) {
    auto t = timers.NewTimer("bench_" + std::to_string(i), 0.5 + i * 0.01, -1, [] {}, &owner);
    t->Start();
  }
  for (int i = 0; i < 1000; ++i) h->hub.ListenEmpty("bench_event_" + std::to_string(i % 50), owner, [] {});

  for (auto _ : state) {
    clock.Advance(1.0 / 30);
    h->Frame(1.0 / 30);
  }
  state.counters["timers"] = static_cast<double>(h->timers.Running());
  state.counters["listeners"] = static_cast<double>(h->hub.TotalListeners());
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
