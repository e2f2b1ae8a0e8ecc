// The battle player on the virtual clock: long.json from Create to the end tip and the exit, in 1/30 s
// frames as fast as they run (BM_PlayLong), against the booted client's idle frame in the same binary
// (BM_IdleFrame); and short.json along the whole road from the mode's raw reply, naming included, to the
// exit callback (BM_RoadShort).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/TimerManager.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

host::Json RawReply(std::string_view file) {
  return host::ParseJson(
             ReadFile(std::string(CARD_SOURCE_DATA) + "/../tests/data/battle/" + std::string(file)))
      .value_or(host::Json::object());
}

// What a mode does with its fight reply before it opens the player.
host::Json Named(harness::BootedClient& b, host::Json reply) {
  const auto& parser = b.game->Get<client::Parser>();
  auto named = client::AddNamesToBattleData(b.host->log, parser.Rows(), host::GetObject(reply, "data"),
                                            "蒼狼軍", "虎牢關守軍", "蒼狼", "董卓");
  reply["data"] = named.value_or("");
  return reply;
}

// Plays one battle from Create to the end tip and leaves; gives the frames it took.
int PlayOnce(harness::BootedClient& b, host::Json reply, bool& ended, bool& exited) {
  auto& player = b.game->Get<client::PlayerPanel>();
  ended = exited = false;
  if (!player.Create(std::move(reply), client::BattleType::ArenaBattle, [&] { exited = true; })) return 0;
  int frames = 0;
  while (!ended && frames < 100000) {
    b.Frame();
    ++frames;
  }
  player.OnExitBtnClick();
  return frames;
}

void BM_PlayLong(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-player");
  const host::Json reply = Named(b, RawReply("long.json"));
  bool ended = false, exited = false;
  host::Lifetime life;
  b.host->hub.Listen<client::BattleEndTipEvent>(life,
                                                [&](const client::BattleEndTipEvent&) { ended = true; });
  int64_t frames = 0;
  for (auto _ : state) frames += PlayOnce(b, reply, ended, exited);
  const double simulated = static_cast<double>(frames) / 30.0;
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames_per_battle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(frames),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["exited"] = exited;
}
BENCHMARK(BM_PlayLong)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RoadShort(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-road");
  const host::Json raw = RawReply("short.json");
  bool ended = false, exited = false;
  host::Lifetime life;
  b.host->hub.Listen<client::BattleEndTipEvent>(life,
                                                [&](const client::BattleEndTipEvent&) { ended = true; });
  for (auto _ : state) PlayOnce(b, Named(b, raw), ended, exited);
  state.counters["exited"] = exited;
}
BENCHMARK(BM_RoadShort)->Unit(benchmark::kMillisecond);

// The same idle frame as bench_frame, for the ratio in one binary.
void BM_IdleFrame(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-player-idle");
  auto& h = b.host;
  for (int i = 0; i < 50; ++i) b.Frame();
  host::Lifetime owner;
  auto& timers = b.game->Get<client::TimerManager>();
  for (int i = 0; i < 100; ++i) {
    auto t = timers.NewTimer(
        "bench_" + std::to_string(i), 0.5 + i * 0.01, -1, [] {}, &owner);
    t->Start();
  }
  for (int i = 0; i < 1000; ++i) h->hub.ListenEmpty("bench_event_" + std::to_string(i % 50), owner, [] {});
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
