// The attribute engine on the late-game account: a full rebuild of the line-up and a 300-hero bag
// against decoding the same line-up and bag JSON, one battle hero's level-up, and one battle hero's
// full recompute; and, read against the rebuild, a ten-hero summon reply on the same account.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/HeroAttr.h"
#include "client/records/HerosBean.h"
#include "client/records/PackBean.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr std::size_t kBagHeroes = 300;

class Lord final : public client::LordLevelSource {
public:
  int64_t GetLordLevel() const override { return 100; }
};

// The account with its bag filled up to 300 heroes by copies of its own bag heroes.
host::Json Account() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/accounts/lategame.json");
  std::stringstream text;
  text << in.rdbuf();
  host::Json reply = host::ParseJson(text.str()).value_or(host::Json::object());
  host::Json& bag = reply["pack"]["heros"];
  std::vector<host::Json> own;
  for (const auto& [key, hero] : bag.items()) own.push_back(hero);
  for (int64_t hid = 100000; bag.size() < kBagHeroes && !own.empty(); ++hid) {
    host::Json copy = own[hid % own.size()];
    copy["hid"] = hid;
    bag[std::to_string(hid)] = copy;
  }
  return reply;
}

struct World {
  harness::BootedClient booted{"cardclient-bench-attr"};
  const client::Parser& parser = booted.game->Get<client::Parser>();
  client::ParserRows rows{parser, booted.host->log};
  Lord lord;
  host::Json reply = Account();
  client::AttrContext attr{rows.Rows(), booted.host->log};
  client::PackBean pack = client::PackBean::New(reply["pack"], booted.host->log, [this](client::HeroBean& h) {
    client::RebuildSelf(h, nullptr, true, attr);
  });
  client::HerosBean lineup = client::HerosBean::New(
      reply["heros"], {rows.Rows(), rows.Rows(), pack, lord, booted.host->log, rows.ArtifactKeys()});
};

void BM_DecodeLineupAndBag(benchmark::State& state) {
  World w;
  const std::string lineupText = host::DumpJson(w.reply["heros"]);
  const std::string bagText = host::DumpJson(w.reply["pack"]);
  for (auto _ : state) {
    auto a = host::Json::parse(lineupText);
    auto b = host::Json::parse(bagText);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_DecodeLineupAndBag)->Unit(benchmark::kMicrosecond);

void BM_RebuildAllHerosAndBag(benchmark::State& state) {
  World w;
  if (w.pack.heros.size() < kBagHeroes) state.SkipWithError("the bag holds fewer than 300 heroes");
  for (auto _ : state) {
    w.lineup.RebuildAllHeros();
    for (auto& [hid, hero] : w.pack.heros) client::RebuildSelf(hero, nullptr, true, w.attr);
    benchmark::DoNotOptimize(w.lineup.GetTotalBattlePower());
  }
  state.counters["power"] = static_cast<double>(w.lineup.GetTotalBattlePower());
}
BENCHMARK(BM_RebuildAllHerosAndBag)->Unit(benchmark::kMicrosecond);

// A middle ten-draw's reply through the message entry point up to its reveal: ten heroes into the bag,
// the summon state, the payment, the dots and the reveal's first hero. The late-game account is logged in
// and its summon screen shown; the ten heroes leave the bag again between rounds, out of the timing.
void BM_TenDraw(benchmark::State& state) {
  harness::BootedClient b{"cardclient-bench-tendraw"};
  b.LogIn("lategame");
  auto& net = b.game->Get<client::Network>();
  auto& user = b.game->Get<client::GameUser>();
  auto& lotto = b.game->Get<client::LottoPanel>();
  auto& aux = b.game->Get<client::AuxExPanel>();
  user.SaveItem(client::LottoPropId::middle, 0);
  lotto.Create();
  for (int i = 0; i < 5; ++i) b.Frame();
  const int64_t ids[] = {50010, 50210, 60010, 50020, 70010, 50210, 50010, 60010, 50020, 80010};
  std::vector<int64_t> hids;
  int64_t nextHid = 9000000, revealed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    user.SaveItem(10, 1000000);
    lotto.RequestMiddle(3, client::LottoPrice::ten);
    host::Json reply = {{"seq", net.Seq - 1}, {"result", ""}, {"fee", 1}, {"awards", host::Json::array()}};
    hids.clear();
    for (int64_t id : ids) {
      reply["awards"].push_back({{"hid", nextHid}, {"id", id}, {"count", 1}});
      hids.push_back(nextHid++);
    }
    const std::string text = host::DumpJson(reply);
    state.ResumeTiming();
    net.OnSocket("RequestSummon", text);
    state.PauseTiming();
    revealed += b.host->scene.IsShown("AuxEx/GetNewHero");
    aux.HideGetNewHero();
    user.RemovePackHerosByHid(hids);
    state.ResumeTiming();
  }
  if (revealed != static_cast<int64_t>(state.iterations())) state.SkipWithError("a draw did not reveal");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10);
}
BENCHMARK(BM_TenDraw)->Unit(benchmark::kMicrosecond);

void BM_BattleHeroLevelUp(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.lineup.HeroLevelUp(1, 1);
    benchmark::DoNotOptimize(w.lineup.GetTotalBattlePower());
  }
}
BENCHMARK(BM_BattleHeroLevelUp)->Unit(benchmark::kMicrosecond);

// The same hero recomputed in full with the line-up in view, as after any change other than a level.
void BM_BattleHeroRebuild(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.lineup.RebuildHero(1);
    benchmark::DoNotOptimize(w.lineup.GetTotalBattlePower());
  }
}
BENCHMARK(BM_BattleHeroRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
