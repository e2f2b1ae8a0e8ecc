// The altar: its hero decompose list over a bag of 2,000 heroes (collected, weighed, sorted and the
// visible rows filled), and the returns of five fully grown heroes and a wing at its caps, each against
// nlohmann-json's parse of those heroes' wire JSON.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ListScreen.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/AltarReturns.h"
#include "client/view/gear/RecyclePanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kHeroes = 2000;
// BagHeroes cycles through all twelve ids, while BM_AltarReturns takes only indices 7 to 10
// (60010, 60020, 60030, 70010), so inserting or reordering entries changes which heroes it
// measures.
const std::vector<int64_t> kIds{50010, 50020, 50030, 50040, 50210, 50220,
                                50230, 60010, 60020, 60030, 70010, 80010};

// Each hero is stored under its own hid as text, from 1000 to 2999. The fields cycle with
// different lengths so that the list has a mix to sort: i = 150 gives hid 1150, id 50230 (150 % 12
// = 6), level 1, grade 0, fate 31 and gift 49.
host::Json BagHeroes() {
  host::Json heroes = host::Json::object();
  for (int i = 0; i < kHeroes; ++i) {
    const int64_t hid = 1000 + i;
    heroes[std::to_string(hid)] = {{"hid", hid},
                                   {"id", kIds[static_cast<std::size_t>(i) % kIds.size()]},
                                   {"level", 1 + i % 150},
                                   {"grade", i % 6},
                                   {"fate", 1 + i % 60},
                                   {"fateexp", 0},
                                   {"gift", 1 + i % 51},
                                   {"fateCost", 0},
                                   {"giftrunes", {0, 0, 0, 0}},
                                   {"equips", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
                                   {"wing", nullptr}};
  }
  return heroes;
}

host::Json BigReply() {
  host::Json reply = testsupport::AccountLoginReply("lategame");
  reply["pack"]["heros"] = BagHeroes();
  // The limit is raised along with the bag, to 2,100, so the 2,000 heroes stay below it.
  reply["pack"]["herolimit"] = kHeroes + 100;
  return reply;
}

void BM_AltarList(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-altar");
  client::RecyclePanel& altar = ShowOver<client::RecyclePanel>(b, BigReply());
  for (auto _ : state) {
    // Showing and hiding are both inside the timing, so a round is one complete opening and
    // closing of the list.
    altar.ShowListPage();
    benchmark::DoNotOptimize(altar.resource().data());
    altar.HideListPage();
  }
  state.counters["rows"] = static_cast<double>(altar.resource().size());
}
BENCHMARK(BM_AltarList);

void BM_AltarReturns(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-altar");
  const client::altar::ParserReturnRows rows(b.game->Get<client::Parser>());
  std::vector<client::HeroBean> heroes(5);
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    client::HeroBean& h = heroes[i];
    h.hid = static_cast<int64_t>(i + 1);
    // Five heroes over four ids: the fifth wraps round to 60010 again.
    h.id = kIds[7 + i % 4];
    h.level = 150;
    h.grade = 5;
    h.fate = 60;
    h.gift = 51;
  }
  // These pointers lead into `heroes`, which must not grow or be reassigned while `chosen` is in
  // use.
  std::vector<const client::HeroBean*> chosen;
  for (const auto& h : heroes) chosen.push_back(&h);
  const client::altar::WingChoice wing{25050, 1, 300, 6, 14, 109, {26001, 26101, 26201, 0, 0, 0}};
  std::size_t entries = 0;
  for (auto _ : state) {
    auto decompose = client::altar::HeroDecompose(chosen, rows);
    // One round is a joint decompose of all five heroes, five single rebirths and one wing
    // decompose. Their sizes are summed so that every result is used.
    entries += decompose.size();
    for (const auto& h : heroes) entries += client::altar::HeroRebirth(h, rows).size();
    entries += client::altar::WingDecompose(wing, rows).size();
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_AltarReturns);

// The anchor: the 2,000 heroes' wire JSON parsed.
void BM_AltarHeroesParse(benchmark::State& state) { RunWireParse(state, host::DumpJson(BagHeroes())); }
BENCHMARK(BM_AltarHeroesParse);

}  // namespace

BENCHMARK_MAIN();
