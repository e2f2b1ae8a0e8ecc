// One idle frame of the booted client with 100 running timers and 1,000 event listeners: the reference
// frame the other frame benchmarks are read against.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/TimerManager.h"
#include "support/Harness.h"

inline void RunIdleFrame(benchmark::State& state) {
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
