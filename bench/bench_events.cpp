// The festival's information reply of 400 rows in each of its four lists, as the screen takes it while
// shown on its login tab: decoded, applied (the rows, the start rows, the exchange's goods, the coins
// written into the bag, the dots) and the shown tab's cells filled again. The anchor is the JSON library's
// parse of the same wire text, in the same run; the apply should stay within twice the parse.
// The treasure hunt's information reply likewise, while its screen is shown: decoded, its record built and
// ordered, the four checks and the dot, and every row of the four reward tabs drawn again; its anchor is
// the parse of its own text, and the apply should stay within one parse.
#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/Network.h"
#include "client/view/events/DesposerPanel.h"
#include "client/view/events/FestivalPanel.h"
#include "client/view/events/Open.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

constexpr int kRows = 400;

// The reply without its `seq`, which each request's own closes.
host::Json Reply() {
  host::Json logons = host::Json::array(), singles = host::Json::array(), spends = host::Json::array(),
             sales = host::Json::array();
  for (int i = 0; i < kRows; ++i) {
    logons.push_back({{"used", i < kRows / 2 ? 1 : 0}, {"rewards", {11, 1000 + i, 10000001, 5, 50, 2}}});
    singles.push_back({{"cost", 6 + i % 5 * 24},
                       {"count", i % 3},
                       {"limit", 3},
                       {"used", i % 2},
                       {"reward", {10, 60 + i, 10000001, 20}}});
    spends.push_back(
        {{"spend", 500 * (i + 1)}, {"used", i < 10 ? 1 : 0}, {"reward", {11, 50000, 10000002, 2}}});
    sales.push_back({{"price", {10000001, 20 + i % 7, 10000002, 1 + i % 3}},
                     {"goods", {50, 5}},
                     {"limit", 5},
                     {"used", i % 6}});
  }
  return {{"result", ""},
          {"flag", 0},
          {"name", "春節"},
          {"desc", "春節快樂"},
          {"coins", {10000001, 120, 10000002, 8}},
          {"spend", 620},
          {"islog", 0},
          {"start", "20270128"},
          {"end", "20270203"},
          {"festLogons", logons},
          {"festSingles", singles},
          {"festSpends", spends},
          {"festSales", sales}};
}

// The wire text with `seq` last, so each request's number can close it.
std::string Open() {
  std::string text = Reply().dump();
  text.pop_back();
  return text + ",\"seq\":";
}

void BM_FestivalApply(benchmark::State& state) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  tc.server->answers["RequestFestivalInfo"] = Reply();
  client::FestivalPanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  if (!tc.IsShown("Festival")) {
    state.SkipWithError("the festival did not open");
    return;
  }
  tc.server->answers.erase("RequestFestivalInfo");
  client::Network& net = tc.Get<client::Network>();
  const std::string head = Open();
  for (auto _ : state) {
    client::FestivalPanelCreate(*tc.client);
    const auto seq = tc.server->Last("RequestFestivalInfo")->body["seq"].get<int64_t>();
    net.OnSocket("RequestFestivalInfo", head + std::to_string(seq) + "}");
  }
  if (tc.Get<client::FestivalPanel>().Logons().size() != kRows)
    state.SkipWithError("the reply was not applied");
  state.counters["rows"] = 4 * kRows;
}
BENCHMARK(BM_FestivalApply)->Unit(benchmark::kMicrosecond);

void BM_FestivalParse(benchmark::State& state) {
  const std::string text = Open() + "1}";
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FestivalParse)->Unit(benchmark::kMicrosecond);

// The hunt's reply on the second day of its window, half of every list done, without its `seq`.
host::Json HuntReply() {
  host::Json spends = host::Json::array(), scores = host::Json::array(), stores = host::Json::array();
  for (int i = 0; i < 9; ++i) spends.push_back(i % 2);
  for (int i = 0; i < 23; ++i) scores.push_back(i % 2);
  for (int i = 0; i < 16; ++i) stores.push_back(i % 3);
  return {{"result", ""},
          {"day", 14},
          {"dayth", 1},
          {"level", 2},
          {"soul", 1200},
          {"score", 400},
          {"spend", 2500},
          {"time", 0},
          {"couple", 0},
          {"singlecount", {1, 0, 2, 0, 1, 0}},
          {"singlestatus", {1, 1, 2, 0, 1, 1}},
          {"spends", spends},
          {"scores", scores},
          {"stores", stores}};
}

std::string HuntOpen() {
  std::string text = HuntReply().dump();
  text.pop_back();
  return text + ",\"seq\":";
}

void BM_DuoBaoApply(benchmark::State& state) {
  testsupport::TestClient tc;
  tc.server->answers["RequestDuoBaoInfo"] = HuntReply();
  testsupport::LogInWith(tc, "eventer");
  client::DesposerPanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  if (!tc.IsShown("Desposer")) {
    state.SkipWithError("the treasure hunt did not open");
    return;
  }
  tc.server->answers.erase("RequestDuoBaoInfo");
  auto& panel = tc.Get<client::DesposerPanel>();
  client::Network& net = tc.Get<client::Network>();
  const std::string head = HuntOpen();
  for (auto _ : state) {
    panel.RequestInfo();
    const auto seq = tc.server->Last("RequestDuoBaoInfo")->body["seq"].get<int64_t>();
    net.OnSocket("RequestDuoBaoInfo", head + std::to_string(seq) + "}");
  }
  if (!panel.Info() || panel.Info()->Scores() != 23) state.SkipWithError("the reply was not applied");
  state.counters["rows"] = 6 + 9 + 23 + 16;
}
BENCHMARK(BM_DuoBaoApply)->Unit(benchmark::kMicrosecond);

void BM_DuoBaoParse(benchmark::State& state) {
  const std::string text = HuntOpen() + "1}";
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DuoBaoParse)->Unit(benchmark::kMicrosecond);

// The event hub's information reply with all ten blocks, the lists of 30 rows each (the milestone packs
// 30 too), as the module takes it from load on: decoded, stored, ordered and its ten flags computed. The
// anchor is the JSON library's parse of the same wire text; the apply should stay within it. The frame
// that lets the next read go out is not timed.
host::Json TigerReply() {
  constexpr int n = 30;
  host::Json logons = host::Json::array(), singles = host::Json::array(), sales = host::Json::array(),
             days = host::Json::array(), cums = host::Json::array(), spends = host::Json::array(),
             wheel = host::Json::array(), cost = host::Json::array(), cells = host::Json::array(),
             packs = host::Json::object();
  for (int i = 0; i < n; ++i) {
    logons.push_back({{"used", i < 10 ? 1 : 0}, {"rewards", {11, 1000 + i, 50, 5}}});
    singles.push_back(
        {{"cost", 600 * (i + 1)}, {"count", i % 3}, {"limit", 3}, {"used", i % 2}, {"reward", {10, 60}}});
    sales.push_back({{"price", {10, 50 + i}}, {"goods", {50, 5}}, {"limit", 5}, {"used", i % 6}});
    days.push_back({{"day", i + 1}, {"status", i % 3}, {"reward", {11, 100 * i, 50, 2}}});
    cums.push_back({{"cost", 600 * (i + 1)}, {"used", i % 2}, {"reward", {11, 100, 50, 2}}});
    spends.push_back({{"spend", 100 * (i + 1)}, {"used", i % 3 == 0 ? 1 : 0}, {"reward", {11, 100}}});
    packs[std::to_string(5 * (i + 1))] = {i % 2, 50, 5, 11, 100};
  }
  for (int i = 0; i < 12; ++i) {
    wheel.insert(wheel.end(), {i % 2 ? 50 : 11, 5, 0});
    cost.push_back(300 * (i + 1));
  }
  for (int i = 0; i < 30; ++i) cells.insert(cells.end(), {i % 3 ? 11 : 50, 500});
  const host::Json w = {{"no", 2}, {"count", 1}, {"goods", wheel}, {"cost", cost}};
  return {{"result", ""},
          {"start", 20200101},
          {"end", 20991231},
          {"spend", 1500},
          {"cum", 1500},
          {"charge", 600},
          {"fee", 300},
          {"logons", {{"islog", 0}, {"items", logons}}},
          {"singles", {{"items", singles}}},
          {"sales", {{"items", sales}}},
          {"lottory", w},
          {"conlottory", w},
          {"rider", {{"index", 27}, {"total", 25}, {"count", 12}, {"goods", cells}, {"awards", packs}}},
          {"charges", {{"charge", 600}, {"chargeDays", 2}, {"items", days}}},
          {"fees", {{"fee", 300}, {"feeDays", 2}, {"items", days}}},
          {"cums", {{"items", cums}}},
          {"spends", {{"items", spends}}}};
}

std::string TigerOpen() {
  std::string text = TigerReply().dump();
  text.pop_back();
  return text + ",\"seq\":";
}

void BM_TigerInfoApply(benchmark::State& state) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  tc.server->answers.erase("RequestTigerInfo");
  auto& hub = tc.Get<client::TigerActivityPanel>();
  client::Network& net = tc.Get<client::Network>();
  const std::string head = TigerOpen();
  for (auto _ : state) {
    state.PauseTiming();
    tc.Frame();
    tc.Frame();
    hub.Init();
    const auto seq = tc.server->Last("RequestTigerInfo")->body["seq"].get<int64_t>();
    state.ResumeTiming();
    net.OnSocket("RequestTigerInfo", head + std::to_string(seq) + "}");
  }
  if (!hub.Cums() || hub.Cums()->size() != 30) state.SkipWithError("the reply was not applied");
  state.counters["rows"] = 30 * 9;
}
BENCHMARK(BM_TigerInfoApply)->Unit(benchmark::kMicrosecond);

void BM_TigerInfoParse(benchmark::State& state) {
  const std::string text = TigerOpen() + "1}";
  for (auto _ : state) benchmark::DoNotOptimize(host::Json::parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TigerInfoParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
