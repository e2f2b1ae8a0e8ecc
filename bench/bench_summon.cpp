// The hero bag's opening over a large collection: 500 heroes and 300 kinds of hero chips, its hero list
// collected, sorted and its first screenful of cells drawn, read against parsing those heroes' wire JSON.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kBagHeroes = 500;
constexpr int kChipKinds = 300;
constexpr int64_t kFirstChip = 50011;

int64_t ChipId(int i) { return kFirstChip + 10 * i; }

// The late-game account with its bag grown to 500 heroes, copies of its own at other levels and grades,
// and 300 chip stacks.
host::Json BigCollection() {
  host::Json reply = testsupport::AccountLoginReply("lategame");
  host::Json& bag = reply["pack"]["heros"];
  std::vector<host::Json> own;
  for (const auto& [key, hero] : bag.items()) own.push_back(hero);
  bag = host::Json::object();
  for (int i = 0; i < kBagHeroes && !own.empty(); ++i) {
    host::Json copy = own[static_cast<std::size_t>(i) % own.size()];
    copy["hid"] = 10000 + i;
    copy["level"] = 1 + i % 80;
    copy["grade"] = i % 6;
    bag[std::to_string(10000 + i)] = std::move(copy);
  }
  host::Json& items = reply["pack"]["items"];
  for (int i = 0; i < kChipKinds; ++i) items[std::to_string(ChipId(i))] = 5 + i % 200;
  return reply;
}

// The chip kinds the shipped items table lacks, added to the client's copy before it starts.
void AddChipRows(const std::filesystem::path& folder) {
  const auto path = folder / "configs" / "Items.json";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  host::Json items = host::ParseJson(text.str()).value_or(host::Json::object());
  for (int i = 0; i < kChipKinds; ++i) {
    const int64_t id = ChipId(i);
    const std::string key = std::to_string(id);
    if (items.contains(key)) continue;
    const int64_t quality = 2 + i % 4;
    items[key] = {{"key", id}, {"good", "碎片" + key}, {"quality", quality},          {"pic", "頭像_岳山"},
                  {"pis", 1},  {"where", {5, 10}},     {"price", {13, 100 * quality}}};
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << host::DumpJson(items);
}

struct Bag {
  harness::BootedClient b{"cardclient-bench-herobag", nullptr, AddChipRows};
  client::HeroStorePanel& panel = b.game->Get<client::HeroStorePanel>();
  Bag() {
    b.game->Get<client::GameUser>().Initialize(BigCollection());
    panel.Create();
    for (int i = 0; i < 10; ++i) b.Frame();
  }
};

// The heroes tab as the bag opens on it: every hero collected with its place and weight, sorted, and the
// list's visible cells drawn.
void BM_HeroBagOpen(benchmark::State& state) {
  Bag bag;
  if (bag.panel.heroes().size() < static_cast<std::size_t>(kBagHeroes))
    state.SkipWithError("the bag holds fewer than 500 heroes");
  int64_t rows = 0;
  for (auto _ : state) {
    bag.panel.FlushHeroList();
    rows += static_cast<int64_t>(bag.panel.heroes().size());
  }
  state.SetItemsProcessed(rows);
}
BENCHMARK(BM_HeroBagOpen);

// The chips tab over the 300 stacks: collected, ordered, the sell list made and the visible cells drawn.
void BM_HeroBagChipsTab(benchmark::State& state) {
  Bag bag;
  int64_t rows = 0;
  for (auto _ : state) {
    bag.panel.FlushHeroChipsList(false);
    rows += static_cast<int64_t>(bag.panel.heroChips().size());
  }
  if (bag.panel.heroChips().size() < static_cast<std::size_t>(kChipKinds))
    state.SkipWithError("fewer than 300 chip stacks");
  state.SetItemsProcessed(rows);
}
BENCHMARK(BM_HeroBagChipsTab);

// The reference: the same 500 heroes' wire JSON parsed once.
void BM_HeroBagWireParse(benchmark::State& state) {
  const std::string text = BigCollection()["pack"]["heros"].dump();
  int64_t size = 0;
  for (auto _ : state) {
    host::Json parsed = host::Json::parse(text);
    size += static_cast<int64_t>(parsed.size());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(size);
}
BENCHMARK(BM_HeroBagWireParse);

}  // namespace

BENCHMARK_MAIN();
