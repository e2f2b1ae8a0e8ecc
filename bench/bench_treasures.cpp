// The warehouse's bag re-read: a "RequestPackage" reply of 500 item kinds through the message entry point,
// each count stored, the plain items listed and sorted, against parsing the same reply's JSON; and the
// treasure bag's rows over a big pack (every unit of exp treasure a row and a feed candidate), against
// parsing that pack's JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/gear/PropStorePanel.h"
#include "client/view/gear/TreStorePanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int kKinds = 500;

// Every shipped item between 20 and 9999 (the ones the warehouse lists), then pieces and chips from
// 100000 on (stored only) up to 500 kinds.
std::string PackageReply(client::Client& game, int64_t seq) {
  host::Json items = host::Json::object();
  const client::ConfigTable& table = game.Get<client::Parser>().Items();
  for (int64_t id = 20; id <= 9999 && static_cast<int>(items.size()) < kKinds; ++id)
    if (table.Find(id)) items[std::to_string(id)] = 1 + id % 97;
  for (int64_t id = 100000; static_cast<int>(items.size()) < kKinds; ++id)
    items[std::to_string(id)] = id % 50;
  return host::DumpJson(host::Json{{"seq", seq}, {"gold", 12500000}, {"gem", 88000}, {"items", items}});
}

struct Warehouse {
  harness::BootedClient b{"cardclient-bench-treasures"};
  client::Network& net = b.game->Get<client::Network>();
  client::PropStorePanel& store = b.game->Get<client::PropStorePanel>();
  Warehouse() {
    net.OnSocket("50101", "");
    b.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lategame"));
  }
};

void BM_PackageReply(benchmark::State& state) {
  Warehouse w;
  int64_t listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = PackageReply(*w.b.game, w.net.Seq);
    state.ResumeTiming();
    w.store.RequestSaveItems({});
    w.net.OnSocket("RequestPackage", text);
    listed += static_cast<int64_t>(w.store.props().size());
  }
  state.counters["listed"] =
      benchmark::Counter(static_cast<double>(listed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PackageReply);

// The anchor: nlohmann-json's parse of the same text.
void BM_PackageReplyParse(benchmark::State& state) {
  Warehouse w;
  const std::string text = PackageReply(*w.b.game, 1);
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(text));
}
BENCHMARK(BM_PackageReplyParse);

// 3,000 units of item 22, 200 of item 23 and 200 bag treasures on the late-game account, the treasure
// bag open on its list.
struct Treasures {
  harness::BootedClient b{"cardclient-bench-treasure-rows"};
  client::TreStorePanel& panel = b.game->Get<client::TreStorePanel>();
  std::string pack;
  Treasures() {
    b.game->Get<client::Network>().OnSocket("50101", "");
    host::Json reply = testsupport::AccountLoginReply("lategame");
    for (int64_t i = 0; i < 200; ++i) {
      const int64_t eid = 500000 + i;
      reply["pack"]["equips"][std::to_string(eid)] = {{"id", i % 2 ? 20010 : 20020},
                                                      {"eid", eid},
                                                      {"level", 1 + i % 3 * 40},
                                                      {"grade", i % 3 ? 0 : 5},
                                                      {"gradeexp", 0},
                                                      {"wake", 0},
                                                      {"wexp", 0},
                                                      {"fee", 0}};
    }
    reply["pack"]["items"]["22"] = 3000;
    reply["pack"]["items"]["23"] = 200;
    pack = host::DumpJson(reply["pack"]);
    b.game->Get<client::GameUser>().Initialize(reply);
    panel.Create();
    for (int i = 0; i < 3 && !panel.IsShown(); ++i) b.Frame();
  }
};

void BM_TreasureRows(benchmark::State& state) {
  Treasures t;
  int64_t rows = 0;
  for (auto _ : state) {
    // The list's rows, both sorts and the cells in view, then the feed candidates.
    t.panel.FlushList();
    rows += static_cast<int64_t>(t.panel.RowCount() + t.panel.CollectExpTre().size());
  }
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreasureRows);

// The anchor: nlohmann-json's parse of the same pack.
void BM_TreasureRowsParse(benchmark::State& state) {
  Treasures t;
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(t.pack));
}
BENCHMARK(BM_TreasureRowsParse);

}  // namespace

BENCHMARK_MAIN();
