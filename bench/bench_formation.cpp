// The line-up screen's costs: opening the hero list over a bag of 500 heroes (against parsing those
// heroes' wire JSON), and the "Formation" flag's work on a gold change while the screen is hidden
// (against one reply dispatch).
#include <benchmark/benchmark.h>

#include <string>

#include "ListScreen.h"
#include "ReplyDispatch.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/FormationPanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kBagHeroes = 500;

// The late-game account with its bag grown to 500 heroes of every shipped kind and growth.
host::Json BigBag() {
  host::Json reply = testsupport::AccountLoginReply("lategame");
  const int64_t ids[] = {50010, 50020, 50210, 60010, 60120, 70010, 80010};
  host::Json& bag = reply["pack"]["heros"];
  bag = host::Json::object();
  for (int i = 0; i < kBagHeroes; ++i) {
    const int64_t hid = 10000 + i;
    bag[std::to_string(hid)] = {{"hid", hid},
                                {"id", ids[i % 7]},
                                {"level", 1 + i % 80},
                                {"grade", i % 6},
                                {"fate", 1},
                                {"fateexp", 0},
                                {"gift", 1 + i % 30},
                                {"fateCost", 0},
                                {"giftrunes", {0, 0, 0, 0}},
                                {"equips", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
                                {"wing", nullptr}};
  }
  return reply;
}

struct Lineup {
  harness::BootedClient b{"cardclient-bench-formation"};
  client::FormationPanel& panel = ShowOver<client::FormationPanel>(b, BigBag());
  Lineup() { panel.SetSelect(2); }
};

// The list fill and its first screenful of cells, for the three uses that weigh differently.
void BM_HeroListOpen(benchmark::State& state) {
  Lineup l;
  const int64_t uses[] = {1, 2, 4};
  int64_t rows = 0;
  for (auto _ : state)
    for (int64_t use : uses) {
      l.panel.heroListMode = use;
      l.panel.FlushHeroList(1);
      rows += static_cast<int64_t>(l.panel.Lists().heroListpackHeros.size());
    }
  state.SetItemsProcessed(rows);
}
BENCHMARK(BM_HeroListOpen);

// The reference: the same 500 heroes' wire JSON parsed, three times as the list is filled three times.
void BM_HeroListWireParse(benchmark::State& state) {
  RunWireParse(state, BigBag()["pack"]["heros"].dump(), 3);
}
BENCHMARK(BM_HeroListWireParse);

// A gold change with the screen hidden: the flag's whole-screen test runs and is announced on change.
void BM_LineupDots(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-dots");
  b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
  for (auto _ : state) b.host->hub.Broadcast(client::ChangeItem{11, 1});
}
BENCHMARK(BM_LineupDots);

void BM_ReplyDispatch(benchmark::State& state) { RunReplyDispatch(state); }
BENCHMARK(BM_ReplyDispatch);

}  // namespace

BENCHMARK_MAIN();
