// The equipment bag's costs: filling the equipment tab over a bag of 2,000 pieces, 24 worn and 400
// fragment kinds (against parsing those pieces' wire JSON), and one fragment change with the fragments
// tab open, its dot and its in-place refill (against one reply dispatch).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ReplyDispatch.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/EquipStorePanel.h"
#include "host/core/Files.h"
#include "host/scene/Scene.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kBagPieces = 2000;
constexpr int kFragmentKinds = 400;

// The gear account with 2,000 bag pieces of every listed kind and growth, and 400 fragment stacks.
host::Json BigBag() {
  host::Json reply = testsupport::AccountLoginReply("gear");
  const int64_t ids[] = {12010, 12020, 12030, 12040, 13010, 13020, 13030, 13040, 14010, 11010};
  host::Json& bag = reply["pack"]["equips"];
  bag = host::Json::object();
  for (int i = 0; i < kBagPieces; ++i) {
    const int64_t eid = 10000 + i;
    bag[std::to_string(eid)] = {{"id", ids[i % 10]}, {"eid", eid},    {"level", 1 + i % 200},
                                {"grade", i % 30},   {"gradeexp", 0}, {"wake", i % 5},
                                {"wexp", 0},         {"fee", 0}};
  }
  host::Json& items = reply["pack"]["items"];
  for (int i = 0; i < kFragmentKinds; ++i)
    items[std::to_string(11001 + (i / 100) * 1000 + (i % 100) * 10)] = 5 + i % 50;
  return reply;
}

// Every fragment of the bag gets an item row, so the list shows all 400 kinds.
void WriteItems(const harness::BootedClient& b) {
  const std::string folder = b.game->Get<client::Parser>().ConfigFolder();
  auto text = host::ReadFile(folder + "Items.json");
  host::Json items = text ? host::Json::parse(*text) : host::Json::object();
  for (int i = 0; i < kFragmentKinds; ++i) {
    const int64_t id = 11001 + (i / 100) * 1000 + (i % 100) * 10;
    const std::string key = std::to_string(id);
    if (items.contains(key)) continue;
    items[key] = {{"key", id}, {"good", "碎片" + key}, {"quality", 2 + i / 100}, {"pic", "碎片"},
                  {"pis", 1},  {"description", ""},    {"where", {3}},           {"price", {18, 100}}};
  }
  host::WriteFileAtomic(folder + "Items.json", items.dump());
  b.game->Get<client::Parser>().Initialize();
}

struct Bag {
  harness::BootedClient b{"cardclient-bench-gear"};
  client::EquipStorePanel& panel = b.game->Get<client::EquipStorePanel>();
  Bag() {
    WriteItems(b);
    b.game->Get<client::GameUser>().Initialize(BigBag());
    panel.Create();
    for (int i = 0; i < 10; ++i) b.Frame();
  }
  host::ScrollView* List() const {
    host::Node* root = panel.Root();
    host::Node* list = root ? root->Find("ListPage/List") : nullptr;
    return list ? list->Get<host::ScrollView>() : nullptr;
  }
};

// The equipment tab: collect the worn and bag rows, sort them and fill the visible cells.
void BM_EquipList(benchmark::State& state) {
  Bag bag;
  int64_t rows = 0;
  for (auto _ : state) {
    bag.panel.FlushEquipList();
    rows += static_cast<int64_t>(bag.panel.equips().size());
  }
  state.SetItemsProcessed(rows);
  const host::ScrollView* list = bag.List();
  if (!list || bag.panel.equips().size() != kBagPieces + 24u)
    return state.SkipWithError("the rows are not all there");
  state.counters["cells"] = static_cast<double>(list->cells().size());
  if (static_cast<int>(list->cells().size()) > list->viewCount + 2)
    state.SkipWithError("the virtual list made more cells than the view and two");
}
BENCHMARK(BM_EquipList);

// The reference: the same 2,000 pieces' wire JSON parsed.
void BM_EquipListWireParse(benchmark::State& state) {
  const std::string text = BigBag()["pack"]["equips"].dump();
  int64_t size = 0;
  for (auto _ : state) {
    host::Json parsed = host::Json::parse(text);
    size += static_cast<int64_t>(parsed.size());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(size);
}
BENCHMARK(BM_EquipListWireParse);

// One fragment count change with the fragments tab open: the dot and the refill of the visible cells.
void BM_ChipChange(benchmark::State& state) {
  Bag bag;
  bag.panel.InitList("裝備碎片");
  auto& user = bag.b.game->Get<client::GameUser>();
  int64_t sign = 1;
  for (auto _ : state) {
    user.AddItem(12021, sign);
    sign = -sign;
  }
  state.SetItemsProcessed(state.iterations());
  if (bag.panel.equipChips().size() < kFragmentKinds)
    state.SkipWithError("the fragment rows are not all there");
}
BENCHMARK(BM_ChipChange);

void BM_ReplyDispatch(benchmark::State& state) { RunReplyDispatch(state); }
BENCHMARK(BM_ReplyDispatch);

}  // namespace

BENCHMARK_MAIN();
