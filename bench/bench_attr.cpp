// The attribute engine on the late-game account: a full rebuild of the line-up and a 300-hero bag
// against decoding the same line-up and bag JSON, one battle hero's level-up, and one battle hero's
// full recompute. Beside them, the growth taps of the shown line-up screen from their replies to the
// redrawn tab (one level; a breakthrough; the one-tap strengthening), with the level tap's parts: the
// redraw alone and the screen's dots alone; and, read against the rebuild, a ten-hero summon reply on
// the same account. The wing screen's taps on the same account: a level step and an engraving step, each
// from its reply to the redrawn page, and a gold change while the screen is hidden (its dot alone).
// redraw alone and the screen's dots alone; read against the rebuild, a ten-hero summon reply on the
// same account; and the outfit screen's strengthening reply against its mutator alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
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
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/wings/ChainPanel.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/WingPanel.h"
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

// A gold change while the artifact screen is hidden: every artifact's and part's flags from the counts,
// then the red point "Artifact" broadcast. On the artifact account (the late-game line-up and its parts).
void BM_ArtifactGoldChange(benchmark::State& state) {
  harness::BootedClient b{"cardclient-bench-artgold"};
  b.LogIn("artifacts");
  auto& user = b.game->Get<client::GameUser>();
  (void)b.game->Get<client::ArtifactPanel>();
  for (auto _ : state) user.AddItem(11, 405);
  benchmark::DoNotOptimize(user.GetGold());
}
BENCHMARK(BM_ArtifactGoldChange)->Unit(benchmark::kMicrosecond);

// The player-state step of a ten-try reply alone: fifteen star points into a part, the heroes rebuilt
// and the power change announced, with the star page shown as in the ten-try run below (so that what the
// power change shows counts in both). The points leave again between rounds, out of the timing.
void BM_ArtPartPoint(benchmark::State& state) {
  harness::BootedClient b{"cardclient-bench-artpoint"};
  b.LogIn("artifacts");
  auto& user = b.game->Get<client::GameUser>();
  auto& panel = b.game->Get<client::ArtifactPanel>();
  panel.Create();
  for (int i = 0; i < 5; ++i) b.Frame();
  panel.OnArtPartClick(40101);
  panel.OnPartInfoTab(std::string_view("star"));
  for (auto _ : state) {
    user.ArtPartPoint(40101, 15);
    state.PauseTiming();
    user.ArtPartPoint(40101, -15);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ArtPartPoint)->Unit(benchmark::kMicrosecond);

// A ten-try reply through the message entry point on the shown star page: the points, the agate, the
// redraws of the page, the dots and the attribute sum, and the ten result rows. The points and the agate
// go back between rounds, out of the timing.
void BM_ArtStarTenTap(benchmark::State& state) {
  harness::BootedClient b{"cardclient-bench-artten"};
  b.LogIn("artifacts");
  auto& net = b.game->Get<client::Network>();
  auto& user = b.game->Get<client::GameUser>();
  auto& panel = b.game->Get<client::ArtifactPanel>();
  panel.Create();
  for (int i = 0; i < 5; ++i) b.Frame();
  panel.OnArtPartClick(40101);
  panel.OnPartInfoTab(std::string_view("star"));
  int64_t applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    user.SaveItem(102, 100000);
    const int64_t total = user.GetArtifact(10)->coms.at(40101).total;
    panel.OnPartStarUpBtn("btn10");
    const host::Json reply = {{"seq", net.Seq - 1},
                              {"result", ""},
                              {"star", total + 15},
                              {"stars", {1, 2, 1, 2, 1, 2, 1, 2, 2, 1}}};
    const std::string text = host::DumpJson(reply);
    state.ResumeTiming();
    net.OnSocket("RequestArtcomUp", text);
    state.PauseTiming();
    applied += user.GetArtifact(10)->coms.at(40101).total == total + 15;
    panel.OnClosePartStarTenResult();
    user.ArtPartPoint(40101, -15);
    state.ResumeTiming();
  }
  if (applied != static_cast<int64_t>(state.iterations())) state.SkipWithError("a reply was not applied");
}
BENCHMARK(BM_ArtStarTenTap)->Unit(benchmark::kMicrosecond);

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

// The late-game account (bag of 300 as above) with the line-up screen shown on the hero in position 4
// (60010, level 96, grade 4), the connection up and materials to spare.
struct Shown {
  harness::BootedClient b{"cardclient-bench-growth"};
  client::GameUser& user = b.game->Get<client::GameUser>();
  client::Network& net = b.game->Get<client::Network>();
  client::FormationPanel& panel = b.game->Get<client::FormationPanel>();
  static constexpr int64_t kHid = 4;
  Shown() {
    user.Initialize(Account());
    net.OnSocket("50101", "");
    user.role.level = 150;
    panel.Create();
    for (int i = 0; i < 10; ++i) b.Frame();
    for (std::size_t i = 0; i < panel.battleHeros.size(); ++i)
      if (panel.battleHeros[i].hid == kHid) panel.SetSelect(static_cast<int64_t>(i) + 1);
  }
  client::HeroBean& Hero() {
    for (client::HeroBean& h : user.heros->heros)
      if (h.hid == kHid) return h;
    return user.heros->heros.front();
  }
  // Back to level 96, grade 4, a clean copy in the bag and the bag's materials.
  void Reset(bool grade) {
    // The last tap's count-up and floats would end within the second a player waits between taps; a frame
    // clears them out of the tween list.
    b.host->tween.KillAll();
    b.Frame();
    Hero().level = 96;
    if (grade) {
      Hero().grade = 4;
      if (!user.GetPackHero(client::RecordId(900000))) user.AddNewHero(client::RecordId(900000), 60010);
    }
    user.SaveItem(11, 1000000000);
    user.SaveItem(50, 100000);
    user.SaveItem(150, 100000);
    panel.FlushTabs(std::string_view(grade ? "突破" : "升級"));
    panel.CasePage().Changed();
  }
  void Answer(const host::Json& body) {
    host::Json reply = body;
    reply["seq"] = net.Seq - 1;
    net.OnSocket("RequestHeroUp", host::DumpJson(reply));
  }
};

// Arg 0: one level; arg 1: a breakthrough (the line-up recomputed). Timed from the tap to the redrawn tab.
void BM_GrowthTap(benchmark::State& state) {
  Shown w;
  const bool grade = state.range(0) == 1;
  const host::Json reply =
      grade ? host::Json{{"result", ""}, {"heros", {900000}}} : host::Json{{"result", ""}};
  int64_t applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Reset(grade);
    state.ResumeTiming();
    if (grade)
      w.panel.OnGradeUpClick();
    else
      w.panel.OnLevelUpClick(1);
    w.Answer(reply);
    applied += grade ? w.Hero().grade - 4 : w.Hero().level - 96;
  }
  if (applied != static_cast<int64_t>(state.iterations())) state.SkipWithError("a tap was not applied");
}
BENCHMARK(BM_GrowthTap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The parts of a tap: 0 the page's redraw (strip, selection, tab dots, tab) alone, 1 the screen's dots
// alone (the selected hero's tab dots and the strip's).
void BM_GrowthTapPart(benchmark::State& state) {
  Shown w;
  w.Reset(false);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      w.panel.CasePage().Changed();
    } else {
      benchmark::DoNotOptimize(w.panel.FlushTabsRedPoint(w.panel.curHeroInfo));
      benchmark::DoNotOptimize(w.panel.FlushScrRedPoint(false));
    }
  }
}
BENCHMARK(BM_GrowthTapPart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The statue screen's lighting on the late-game account (statue 12, two nodes lit), the screen shown and
// the connection up. Arg 0: the tap, its reply through the message entry point (the signets, the award
// into the bag, `ChainLevelUp`, the timeline started) and the statue view redrawn; arg 1: `ChainLevelUp`
// alone, its mutator, on the same shown screen. Between rounds the progress goes back and the screen is
// shown afresh (untimed).
void BM_ChainLightTap(benchmark::State& state) {
  harness::BootedClient b{"cardclient-bench-chain"};
  auto& user = b.game->Get<client::GameUser>();
  auto& net = b.game->Get<client::Network>();
  auto& panel = b.game->Get<client::ChainPanel>();
  user.Initialize(Account());
  net.OnSocket("50101", "");
  panel.Create();
  for (int i = 0; i < 10; ++i) b.Frame();
  if (!panel.IsShown() || !user.heros) {
    state.SkipWithError("the statue screen is not shown");
    return;
  }
  const bool tap = state.range(0) == 0;
  const host::Json reply = {
      {"result", ""}, {"award", {{{"id", 11}, {"count", 100000}, {"hid", 0}}}}, {"newid", 0}};
  int64_t applied = 0;
  double tSend = 0, tReply = 0, tDraw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    user.heros->chain = 12;
    user.heros->chainattr = 2;
    user.SaveItem(19, 100000);
    // Both shown afresh, so that both find the overlay's floating numbers free again.
    panel.ClosePanel();
    panel.Create();
    b.Frame();
    host::Json answer = reply;
    answer["seq"] = net.Seq;
    const std::string text = host::DumpJson(answer);
    state.ResumeTiming();
    if (tap) {
      const auto t0 = std::chrono::steady_clock::now();
      panel.RequestLevelUp();
      const auto t1 = std::chrono::steady_clock::now();
      net.OnSocket("RequestLordUp", text);
      const auto t2 = std::chrono::steady_clock::now();
      panel.FlushChainInfo();
      const auto t3 = std::chrono::steady_clock::now();
      tSend += std::chrono::duration<double, std::micro>(t1 - t0).count();
      tReply += std::chrono::duration<double, std::micro>(t2 - t1).count();
      tDraw += std::chrono::duration<double, std::micro>(t3 - t2).count();
    } else {
      user.ChainLevelUp(false);
    }
    applied += user.heros->chainattr - 2;
  }
  if (applied != static_cast<int64_t>(state.iterations())) state.SkipWithError("a lighting was not applied");
  // Where the tap's time goes: the tap and its send, the reply with the lighting, the redraw.
  if (tap) {
    const double n = static_cast<double>(std::max<int64_t>(applied, 1));
    state.counters["send_us"] = tSend / n;
    state.counters["reply_us"] = tReply / n;
    state.counters["redraw_us"] = tDraw / n;
  }
  state.counters["power"] = static_cast<double>(user.GetTotalBattlePower());
}
BENCHMARK(BM_ChainLightTap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The wing screen shown on the lord's wing (25020, level 60) of the late-game account, the connection up
// and materials to spare.
struct WingShown {
  harness::BootedClient b{"cardclient-bench-wing"};
  client::GameUser& user = b.game->Get<client::GameUser>();
  client::Network& net = b.game->Get<client::Network>();
  client::WingPanel& panel = b.game->Get<client::WingPanel>();
  WingShown() {
    user.Initialize(Account());
    net.OnSocket("50101", "");
    user.role.level = 150;
    // Six level-12 gems of six kinds on the lord's wing: the engraving's gem level sum is met.
    user.heros->heros[0].wing.rubies = {26012, 26112, 26212, 26312, 26412, 26512};
    user.heros->RebuildAllHeros();
    panel.setInitIndex(1);
    panel.Create();
    for (int i = 0; i < 10; ++i) b.Frame();
  }
  client::WingBean& Wing() { return user.heros->heros[0].wing; }
  void Fill() {
    user.SaveItem(110, 100000000);
    user.SaveItem(11, 1000000000);
    user.SaveItem(114, 100000);
    user.SaveItem(10, 100000000);
  }
  void Answer(const char* name) {
    net.OnSocket(name, host::DumpJson({{"seq", net.Seq - 1}, {"result", ""}}));
  }
};

// One +1 tap: its reply through the message entry point, the hero's rebuild and power, the two
// deductions, the dot and one redraw of the level page.
void BM_WingLevelTap(benchmark::State& state) {
  WingShown w;
  if (!w.panel.isShown()) state.SkipWithError("the wing screen is not shown");
  int64_t applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Wing().level = 60;
    w.Fill();
    state.ResumeTiming();
    w.panel.levelPage().OnClickUpBtn();
    w.Answer("RequestWingUp");
    applied += w.Wing().level - 60;
  }
  if (applied != static_cast<int64_t>(state.iterations())) state.SkipWithError("a tap was not applied");
}
BENCHMARK(BM_WingLevelTap)->Unit(benchmark::kMicrosecond);

// One engraving tap: every battle hero rebuilt, two deductions, the dot and the gems page drawn once.
void BM_WingEngraveTap(benchmark::State& state) {
  WingShown w;
  if (!w.panel.isShown()) state.SkipWithError("the wing screen is not shown");
  w.panel.FlushTabs(std::string_view("鑲嵌"));
  int64_t applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.user.heros->ins = 8;
    w.Fill();
    state.ResumeTiming();
    w.panel.gems().OnClickEngraveBtn();
    w.Answer("RequestWingIns");
    applied += w.user.GetIns() - 8;
  }
  if (applied != static_cast<int64_t>(state.iterations())) state.SkipWithError("a tap was not applied");
}
BENCHMARK(BM_WingEngraveTap)->Unit(benchmark::kMicrosecond);

// A gold change while the wing screen is hidden: the "Wing" dot recomputed from the last strip.
void BM_WingDotHidden(benchmark::State& state) {
  WingShown w;
  w.panel.ClosePanel();
  for (int i = 0; i < 3; ++i) w.b.Frame();
  if (w.panel.isShown()) state.SkipWithError("the wing screen is still shown");
  int64_t sign = 1;
  for (auto _ : state) {
    if (state.range(0) == 1) {
      benchmark::DoNotOptimize(w.panel.FlushRedPoint());
      continue;
    }
    w.user.AddItem(11, sign);
    sign = -sign;
  }
}
// Arg 0: the whole gold change with every listener of the client; arg 1: the wing dot's computation alone.
BENCHMARK(BM_WingDotHidden)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// The outfit screen's strengthening on the late-game account, shown on "強化" with the worn outfit: its
// reply through the message entry point (the gold and essence taken, `StrongSkin` with the suits and the
// line-up rebuilt, the page drawn once), read against `StrongSkin` alone (Arg 1) in the same run. The tap
// itself and a recast back to level 1 near the cap stay out of the timing.
void BM_OutfitStrongTap(benchmark::State& state) {
  const bool alone = state.range(0) == 1;
  harness::BootedClient b{"cardclient-bench-outfitstrong"};
  b.LogIn("lategame");
  auto& net = b.game->Get<client::Network>();
  auto& user = b.game->Get<client::GameUser>();
  auto& panel = b.game->Get<client::FashionPanel>();
  constexpr int64_t kWorn = 30010;
  user.SaveItem(11, 900000000);
  user.SaveItem(20, 1000000);
  panel.Create();
  for (int i = 0; i < 5; ++i) b.Frame();
  panel.FlushTabs(std::string_view("強化"));
  if (!panel.IsShown() || panel.curTab() != "強化") {
    state.SkipWithError("the outfit screen is not shown on its strengthen page");
    return;
  }
  const auto level = [&] {
    const client::SkinEntry* s = user.GetSkin(kWorn);
    return s ? s->level : 0;
  };
  int64_t grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (level() >= 390) user.RecastSkin(kWorn);
    // The purse stays full, so the page keeps offering the step it drew last.
    user.SaveItem(11, 900000000);
    user.SaveItem(20, 1000000);
    const int64_t before = level();
    std::string reply;
    if (!alone) {
      panel.RequestFashionStr();
      reply = host::DumpJson({{"seq", net.Seq - 1}, {"result", ""}});
    }
    state.ResumeTiming();
    if (alone)
      user.StrongSkin(kWorn);
    else
      net.OnSocket("RequestSkinUp", reply);
    state.PauseTiming();
    grown += level() - before;
    state.ResumeTiming();
  }
  if (grown != static_cast<int64_t>(state.iterations())) state.SkipWithError("a tap did not strengthen");
  if (panel.isReq()) state.SkipWithError("the request did not end");
  state.counters["power"] = static_cast<double>(user.GetTotalBattlePower());
}
BENCHMARK(BM_OutfitStrongTap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
