// The attribute engine on the late-game account: a full rebuild of the line-up and a 300-hero bag
// against decoding the same line-up and bag JSON, one battle hero's level-up, one battle hero's full
// recompute, and the line-up screen's one-tap strengthening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/HeroAttr.h"
#include "client/records/HerosBean.h"
#include "client/records/PackBean.h"
#include "client/view/heroes/FormationPanel.h"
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

// The line-up screen's one-tap strengthening on the same account, the screen shown on the equipment tab of
// the hero at position 2: the tap, its four "RequestEquipUp" replies through the message entry point, the
// gold, the hero's one recompute, its events and dots, and the tab drawn once.
void BM_GrowthTapOnceStrong(benchmark::State& state) {
  harness::BootedClient w("cardclient-bench-oncestrong");
  auto& network = w.game->Get<client::Network>();
  network.OnSocket("50101", "");
  host::Json login = Account();
  login["seq"] = network.Seq - 1;
  network.OnSocket("RequestLogin", host::DumpJson(login));
  for (int i = 0; i < 60; ++i) w.Frame();
  auto& user = w.game->Get<client::GameUser>();
  auto& panel = w.game->Get<client::FormationPanel>();
  panel.Create();
  for (int i = 0; i < 10; ++i) w.Frame();
  panel.SetSelect(2);
  panel.FlushTabs(std::string_view("裝備"));
  client::HeroBean* hero = user.heros ? &user.heros->heros[1] : nullptr;
  if (!hero || hero->IsEmpty() || !panel.IsShownNow()) {
    state.SkipWithError("the line-up screen is not shown on the hero at position 2");
    return;
  }
  std::array<int64_t, 4> levels{};
  for (std::size_t i = 0; i < 4; ++i) levels[i] = hero->equips[i].level;
  std::array<std::string, 4> replies;
  double tSend = 0, tThree = 0, tLast = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < 4; ++i) hero->equips[i].level = levels[i];
    user.SaveItem(11, 12500000);
    const int64_t first = network.Seq;
    for (std::size_t i = 0; i < 4; ++i)
      replies[i] = host::DumpJson({{"seq", first + static_cast<int64_t>(i)},
                                   {"result", ""},
                                   {"count", 2},
                                   {"price", 5000},
                                   {"grade", levels[i] + 2}});
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    panel.OnOnceStrongClick();
    auto t1 = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < 3; ++k) network.OnSocket("RequestEquipUp", replies[k]);
    auto t2 = std::chrono::steady_clock::now();
    network.OnSocket("RequestEquipUp", replies[3]);
    auto t3 = std::chrono::steady_clock::now();
    tSend += std::chrono::duration<double, std::micro>(t1 - t0).count();
    tThree += std::chrono::duration<double, std::micro>(t2 - t1).count();
    tLast += std::chrono::duration<double, std::micro>(t3 - t2).count();
    ++n;
    benchmark::DoNotOptimize(user.GetTotalBattlePower());
  }
  // Where the time goes: the tap and its four sends, the first three replies, the last one with the run's
  // end.
  n = std::max(n, 1);
  state.counters["send_us"] = tSend / n;
  state.counters["replies3_us"] = tThree / n;
  state.counters["last_us"] = tLast / n;
  if (panel.strUp.Busy()) state.SkipWithError("the run did not end");
  state.counters["power"] = static_cast<double>(user.GetTotalBattlePower());
}
BENCHMARK(BM_GrowthTapOnceStrong)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
