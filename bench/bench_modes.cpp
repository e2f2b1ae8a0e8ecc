// The battle modes' state loads: the arena's state with fifty peers of full line-ups (six units, each
// with six pieces of gear) through the message entry point until the peer list is drawn, against the
// same text parsed into a JSON document alone. And the two boards that step every second for the whole
// run, shown or not: one second of the war academy (4 daily and 100 emergency missions) and the star
// platform (13 entries) with both screens closed, against one idle frame.
#include <benchmark/benchmark.h>

#include <string>

#include "IdleFrame.h"
#include "ListScreen.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/pve/DailyTaskPanel.h"
#include "client/view/pve/HoroscopePanel.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/ArenaPanel.h"
#include "client/view/pvp/Open.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kPeers = 50;

// The reply's fields after `seq`: the own place 37 among fifty peers.
std::string ArenaFields() {
  const int64_t heroes[] = {50010, 50020, 50210, 60010, 70010, 80010};
  host::Json peers = host::Json::array();
  for (int i = 0; i < kPeers; ++i) {
    host::Json formation = host::Json::array();
    for (int pos = 0; pos < 6; ++pos) {
      host::Json equips = host::Json::array();
      for (int slot = 0; slot < 6; ++slot)
        equips.push_back({{"id", 10010 + 10 * (slot % 4)}, {"level", 20 + slot + i % 30}});
      formation.push_back({{"id", pos == 2 ? 90020 : heroes[(i + pos) % 6]},
                           {"level", 40 + i % 40},
                           {"grade", (i + pos) % 13},
                           {"skin", 0},
                           {"equips", equips}});
    }
    peers.push_back({{"id", 2000000 + i},
                     {"rank", i < 10 ? i : 20 + i},
                     {"icon", i % 7 == 0 ? 0 : heroes[i % 6]},
                     {"name", "擂臺客" + std::to_string(i)},
                     {"power", 3000000 - i * 40000},
                     {"level", 40 + i % 40},
                     {"formation", formation}});
  }
  host::Json body = {{"rank", 36}, {"honor", 1250}, {"spirit", 24}, {"peers", peers}};
  const std::string text = body.dump();
  return text.substr(1);  // the fields without the opening brace
}

std::string WithSeq(int64_t seq, const std::string& fields) {
  return "{\"seq\":" + std::to_string(seq) + "," + fields;
}

// The arena shown, each round asking its state again (outside the timing); the timed part is the reply's
// way from the entry point to the drawn list.
void BM_ArenaInfo(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-modes");
  auto& net = b.game->Get<client::Network>();
  net.OnSocket("50101", "");
  b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
  auto& arena = b.game->Get<client::ArenaPanel>();
  const std::string fields = ArenaFields();
  int64_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (arena.IsShown()) arena.ClosePanel();
    client::ArenaPanelCreate(*b.game);
    for (int i = 0; i < 2; ++i) b.Frame();
    const std::string text = WithSeq(net.Seq - 1, fields);
    state.ResumeTiming();
    net.OnSocket("RequestArenaInfo", text);
    rows += arena.info() ? static_cast<int64_t>(arena.info()->peers.size()) : 0;
  }
  state.SetItemsProcessed(rows);
  state.counters["rowsMade"] = arena.RowsMade();
}
BENCHMARK(BM_ArenaInfo);

// The anchor: the same text parsed into a JSON document.
void BM_ArenaParse(benchmark::State& state) { RunWireParse(state, WithSeq(7, ArenaFields())); }
BENCHMARK(BM_ArenaParse);

// The war academy's missions and the star platform's entries loaded through the message entry point,
// the star platform shown once and closed; each round is the one-second step of both boards (what the
// academy's "TaskTick" and the platform's "global_timer_step" run), nothing changing state.
void BM_BoardsIdleStep(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-boards");
  auto& net = b.game->Get<client::Network>();
  net.OnSocket("50101", "");
  b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
  const int64_t now = 1801447200;
  host::Json tasks = host::Json::array();
  for (int i = 0; i < 104; ++i) {
    const bool daily = i < 4;
    host::Json t = {{"tid", 1000 + i},
                    {"task", daily ? 1 + i : 21 + i % 10},
                    {"complete", i % 2 ? now + 86400 : 0},
                    {"mode", daily ? 1 : 3 + i % 2}};
    if (!daily) t["expire"] = now + 86400;
    tasks.push_back(t);
  }
  auto& academy = b.game->Get<client::DailyTaskPanel>();
  academy.Initialise();  // the first read of a run, which sets the next 22:00
  net.OnSocket("RequestWarTasks",
               WithSeq(net.Seq - 1, host::Json({{"result", ""}, {"tasks", tasks}}).dump().substr(1)));
  host::Json stars = host::Json::array();
  for (int k = 1; k <= 13; ++k)
    stars.push_back({{"index", k},
                     {"elapse", now + 86400},
                     {"mode", 0},
                     {"status", k <= 3 ? 1 : 0},
                     {"heros", host::Json::array({{{"hero", 50211}, {"count", 2}}})}});
  auto& platform = b.game->Get<client::HoroscopePanel>();
  client::HoroscopePanelCreate(*b.game);
  for (int i = 0; i < 2; ++i) b.Frame();
  net.OnSocket("RequestStarInfo",
               WithSeq(net.Seq - 1, host::Json({{"stars", stars}, {"scene", 250}}).dump().substr(1)));
  platform.ClosePanel();
  for (auto _ : state) {
    academy.Step();
    platform.Step();
  }
  state.counters["missions"] = static_cast<double>(academy.Daily().size() + academy.Emergency().size());
  state.counters["entries"] = platform.Entries() ? static_cast<double>(platform.Entries()->size()) : 0;
}
BENCHMARK(BM_BoardsIdleStep);

// The anchor, in the same run: one idle frame.
void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
