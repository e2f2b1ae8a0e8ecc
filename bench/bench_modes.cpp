// The battle modes' state loads: the arena's state with fifty peers of full line-ups (six units, each
// with six pieces of gear) through the message entry point until the peer list is drawn, against the
// same text parsed into a JSON document alone; the ladder's one-second step (the own line and the
// open holder popup redrawn) against one fill of its board of 35 holders from its state reply; and one
// step of the world boss's HP poll with its reply through the message entry point and the HP redrawn,
// the boss shown with its rank popup built, against the idle frame of this binary.
#include <benchmark/benchmark.h>

#include <string>

#include "IdleFrame.h"
#include "ListScreen.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/pve/BossPanel.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/ArenaPanel.h"
#include "client/view/pvp/DanPanel.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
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

// The ladder's state: 35 holders taken a day ago, the player (the late-game role) holding slot 16 of
// dan 5; no honour grant due.
std::string LadderFields(int64_t now, int64_t ownId) {
  host::Json roles = host::Json::array();
  for (int s = 1; s <= 35; ++s)
    roles.push_back({{"uid", s == 16 ? ownId : 2000000 + s},
                     {"name", "守者" + std::to_string(s)},
                     {"icon", 50010},
                     {"grade", s % 6},
                     {"fashion", 0},
                     {"power", 3000000 - s * 40000},
                     {"time", now - 3000 - s * 2400}});
  host::Json body = {{"result", ""},
                     {"info",
                      {{"slot", 0},
                       {"group", 4},
                       {"gindex", 2},
                       {"next", now + 86400},
                       {"honor", 2600},
                       {"rank", 400},
                       {"roles", roles}}},
                     {"honors", {1}},
                     {"used", 0}};
  return body.dump().substr(1);
}

struct LadderWorld {
  harness::BootedClient b{"cardclient-bench-modes"};
  client::Network& net = b.game->Get<client::Network>();
  client::DanPanel& dan = b.game->Get<client::DanPanel>();
  std::string fields;
  LadderWorld() {
    net.OnSocket("50101", "");
    b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
    fields = LadderFields(client::nowtime(*b.game), b.game->Get<client::GameUser>().role.id);
  }
  // Opens the ladder; its state request waits for `Answer`.
  void Open() {
    if (dan.IsShown()) dan.ClosePanel();
    client::DanPanelCreate(*b.game);
    for (int i = 0; i < 2; ++i) b.Frame();
  }
  void Answer() { net.OnSocket("RequestLadderInfo", WithSeq(net.Seq - 1, fields)); }
};

// The anchor: one fill of the board from the state reply through the entry point.
void BM_LadderFill(benchmark::State& state) {
  LadderWorld w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Open();
    state.ResumeTiming();
    w.Answer();
  }
  state.counters["holders"] = static_cast<double>(w.dan.holders().size());
}
BENCHMARK(BM_LadderFill);

// The ladder shown with the holder popup open on a weakened holder; one "global_timer_step".
void BM_LadderStep(benchmark::State& state) {
  LadderWorld w;
  w.Open();
  w.Answer();
  w.dan.TapSlot(20);
  for (auto _ : state) w.b.host->hub.Broadcast("global_timer_step");
  state.counters["popup"] = w.dan.holderShown().value_or(0);
}
BENCHMARK(BM_LadderStep);

// The boss of level 42 in the attack window (19:40 UTC+8 of 2027-02-01), its rank popup built with 30
// players; each round one "Boss_FlushHP" step (the timer run out, then a frame) and its reply, whose HP
// differs from the last, so the text and bar are redrawn.
void BM_BossPollStep(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-boss");
  auto& net = b.game->Get<client::Network>();
  net.OnSocket("50101", "");
  b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
  client::adjusttime(*b.game, 1801481400 + 600);
  constexpr int64_t kFull = 6 * 1075000;
  client::BossPanelCreate(*b.game);
  net.OnSocket("RequestBossInfo",
               WithSeq(net.Seq - 1, R"("dto":{"level":42,"life":5482500,"rank":12,"grank":4},)"
                                    R"("courage":[71,110],"left":5,"next":0})"));
  for (int i = 0; i < 4; ++i) b.Frame();
  auto& boss = b.game->Get<client::BossPanel>();
  boss.OnRankBtn();
  host::Json roles = host::Json::array();
  for (int i = 0; i < 30; ++i)
    roles.push_back(
        {{"uid", 20000 + i}, {"name", "玩家" + std::to_string(i)}, {"guild", "龍騎"}, {"harm", 900000 - i}});
  const std::string rank = host::Json{{"roles", roles}}.dump().substr(1);
  net.OnSocket("RequestBossRank", WithSeq(net.Seq - 1, rank));
  b.Frame();
  auto& timers = b.game->Get<client::TimerManager>();
  int64_t polls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    timers.SetTime("Boss_FlushHP", 0);
    const int64_t life = kFull / 2 + (polls % 2);
    state.ResumeTiming();
    b.Frame();
    net.OnSocket("RequestBossLife",
                 WithSeq(net.Seq - 1, "\"res\":\"\",\"life\":" + std::to_string(life) + "}"));
    ++polls;
  }
  state.counters["shown"] = boss.IsShown() ? 1 : 0;
  state.counters["hpKnown"] = boss.Boss() ? static_cast<double>(boss.Boss()->hp) : -1;
}
BENCHMARK(BM_BossPollStep);

// The anchor of the poll step.
void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
