// The battle report and stage on long.json: decoding against simdjson's bare parse, naming, and the
// stage playing every order at the engine's pace on the virtual clock.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fstream>
#include <sstream>
#include <string>

#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/records/BattleRecord.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "support/Harness.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A path that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// long.json as the modes hand it over: `data` named and as text.
host::Json LongReply(harness::BootedClient& b) {
  // The report lies outside the data directory, so the path climbs one level from
  // CARD_SOURCE_DATA.
  auto reply = host::ParseJson(ReadFile(std::string(CARD_SOURCE_DATA) + "/../tests/data/battle/long.json"));
  if (!reply) return {};
  const auto& parser = b.game->Get<client::Parser>();
  auto named = client::AddNamesToBattleData(b.host->log, parser.Rows(), host::GetObject(*reply, "data"),
                                            "蒼狼軍", "虎牢關守軍", "蒼狼", "董卓");
  (*reply)["data"] = named.value_or("");
  // By now `data` is a string even if the naming failed, when it is empty. BM_DecodeLong and
  // BM_SimdjsonLong both read it as a string.
  return *reply;
}

void BM_DecodeLong(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-battle");
  const host::Json reply = LongReply(b);
  client::ParserBattleRows rows(b.game->Get<client::Parser>());
  std::size_t actions = 0, orders = 0;
  // The stage's own decoder is fetched once and passed to every round, whereas BM_StageLong builds
  // its records without one.
  client::protocol::BattleDecoder& decoder = b.game->Get<client::BattleScene>().Decoder();
  for (auto _ : state) {
    auto r = client::BattleRecord::New(reply, rows, b.host->log, &decoder);
    benchmark::DoNotOptimize(r);
    actions = r ? r->actions.size() : 0;
    // The counts start again each round, so the counters describe one report and not the sum over
    // all rounds.
    orders = 0;
    if (r)
      for (const auto& a : r->actions) orders += static_cast<std::size_t>(a.GetTotalOrders());
  }
  // The throughput is based on the text with the names added, the same text BM_SimdjsonLong
  // parses, so the two rates can be compared directly.
  const std::size_t bytes = reply["data"].get_ref<const std::string&>().size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["actions"] = static_cast<double>(actions);
  state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(BM_DecodeLong);

void BM_SimdjsonLong(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-battle");
  const std::string data = LongReply(b)["data"].get<std::string>();
  // The parser outlives the rounds, so its buffers are reused. Each `doc` points into them and is
  // valid only until the next parse.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    auto err = parser.parse(data.data(), data.size()).get(doc);
    benchmark::DoNotOptimize(err);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_SimdjsonLong);

void BM_AddNamesLong(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-battle");
  auto reply = host::ParseJson(ReadFile(std::string(CARD_SOURCE_DATA) + "/../tests/data/battle/long.json"));
  // This is the text before any names are added, and every round starts from it again.
  const std::string text = host::DumpJson((*reply)["data"]);
  const auto& rows = b.game->Get<client::Parser>().Rows();
  for (auto _ : state) {
    auto named = client::AddNamesToBattleData(b.host->log, rows, std::string_view(text), "蒼狼軍",
                                              "虎牢關守軍", "蒼狼", "董卓");
    benchmark::DoNotOptimize(named);
  }
}
BENCHMARK(BM_AddNamesLong);

void BM_StageLong(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-battle");
  const host::Json reply = LongReply(b);
  auto& parser = b.game->Get<client::Parser>();
  auto& stage = b.game->Get<client::BattleScene>();
  client::ParserBattleRows rows(parser);
  double simulated = 0;
  int iteration = 0;
  double leftMade = -1, rightMade = -1;
  for (auto _ : state) {
    ++iteration;
    // Every round needs a fresh record: HoldReport takes it by move, and playing it writes to its
    // actions and heroes.
    auto report = client::BattleRecord::New(reply, rows, b.host->log);
    host::Node* root = stage.LoadBattleScene();
    stage.InitVariables(*root);
    stage.HoldReport(std::move(*report), client::BattleType::ArenaBattle);
    const int before = stage.instantiated();
    stage.InitLeftHerosPos(client::BattleType::ArenaBattle);
    const int afterLeft = stage.instantiated();
    stage.InitRightHerosPos(client::BattleType::ArenaBattle);
    // The models made are taken from the second round, when the stage has already been loaded and
    // unloaded once. Both counters stay at -1 if only one round runs.
    if (iteration == 2) {
      leftMade = afterLeft - before;
      rightMade = stage.instantiated() - afterLeft;
    }
    b.host->time.timeScale = 1.5;
    client::BattleRecord& r = *stage.Report();
    int counter = 0;
    for (client::ActionRecord& a : r.actions) {
      ++counter;
      for (int k = 1; k <= a.GetTotalOrders(); ++k) {
        a.order = k;
        // Skipped orders, like those whose attacker is absent, run no frames and add nothing to
        // the simulated time.
        if (a.IsOrderSkipped(k)) continue;
        auto who = a.GetAttackerSideAndIndexByOrder(k, b.host->log);
        auto actor = r.GetAttacker(who->side, who->index, b.host->log);
        if (!actor || !actor->Present()) continue;
        // The action's anger is given to its attacker once, at the first order and before that
        // order's entries are applied.
        if (k == 1 && actor->hero) actor->hero->anger = a.anger;
        stage.ApplyOrderEntries(a, counter, false);
        // One order per 2 s of scaled time.
        for (int f = 0; f < 40; ++f) b.Frame();
        // 40 frames at 30 per second are 1.33 s, and at time scale 1.5 that makes 2 s for each
        // order played.
        simulated += 40.0 / 30.0 * 1.5;
      }
    }
    stage.Reset();
    stage.UnloadBattleScene();
    // The scale goes back to 1 so that the next round loads its scene at normal speed, as the
    // first did.
    b.host->time.timeScale = 1;
  }
  // As a rate, this is the battle seconds played per second of measured time, with loading and
  // unloading included in the cost.
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["left_models_2nd"] = leftMade;
  state.counters["right_models_2nd"] = rightMade;
  state.counters["errors"] = static_cast<double>(b.host->log.Count(host::LogLevel::Error));
}
// A round plays the whole report, so the minimum time is set explicitly to leave room for more
// than one.
BENCHMARK(BM_StageLong)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
