// What the list screens' benchmarks share: the screen shown on a client that holds a big account, and
// the reference they are read against, the list's wire JSON parsed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "client/logic/GameUser.h"
#include "host/core/Json.h"
#include "support/Harness.h"

// The account taken from its login reply, the screen built and ten frames run, so its lists are drawn.
template <class Panel>
Panel& ShowOver(harness::BootedClient& b, const host::Json& reply) {
  b.game->Get<client::GameUser>().Initialize(reply);
  Panel& panel = b.game->Get<Panel>();
  panel.Create();
  for (int i = 0; i < 10; ++i) b.Frame();
  return panel;
}

// The list's wire JSON parsed `times` times per round, as often as the timed fill reads the list.
inline void RunWireParse(benchmark::State& state, const std::string& text, int times = 1) {
  int64_t size = 0;
  for (auto _ : state)
    for (int i = 0; i < times; ++i) {
      host::Json parsed = host::Json::parse(text);
      size += static_cast<int64_t>(parsed.size());
      benchmark::DoNotOptimize(parsed);
    }
  state.SetItemsProcessed(size);
}
