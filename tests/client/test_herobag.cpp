// The hero bag and the hero handbook on an authored account, driven as a player: the heroes by place
// and weight, the capacity, the chips tab with its combine, the "HeroStore" dot by band, and the
// handbook's counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/Views.h"
#include "client/view/heroes/GuidanceExPanel.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "host/core/EventHub.h"
#include "host/services/HostPanels.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::GuidanceExPanel;
using client::HeroStorePanel;

class HeroBag : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc));
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "HeroStore") dots.push_back(e.on.value_or(false));
    });
    host::Json reply = testsupport::AccountLoginReply("midgame");
    reply["pack"]["items"] = {{"60011", 40}, {"70011", 95}, {"50211", 9}, {"6001", 5}};
    User().Initialize(reply);
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  HeroStorePanel& Bag() { return tc.Get<HeroStorePanel>(); }
  void Open() {
    Bag().Create();
    tc.Advance(0.1);
  }
  std::string Cell(int i) { return "List/Viewport/Content/" + std::to_string(i); }
  testsupport::TestClient tc;
  testsupport::ScopedDriver bag = tc.Under("HeroStore");
  host::Lifetime owner;
  std::vector<bool> dots;
};

TEST_F(HeroBag, HeroesSortByPlaceThenWeightAndTheCapacityCountsThemAll) {
  Open();
  const auto& heroes = Bag().heroes();
  // The lord and three heroes in the line-up, two assists, two bag heroes.
  ASSERT_EQ(heroes.size(), 8u);
  std::vector<int64_t> places;
  for (const auto& h : heroes) places.push_back(h.battleStatus);
  EXPECT_EQ(places, (std::vector<int64_t>{3, 3, 3, 3, 2, 2, 1, 1}));
  for (std::size_t i = 1; i < heroes.size(); ++i) EXPECT_GE(heroes[i - 1].weight, heroes[i].weight);
  EXPECT_EQ(bag.Text("CapacityBtn/Text"), "數量: 8 / " + std::to_string(User().GetHeroLimit()));
  EXPECT_TRUE(bag.IsShown("CapacityBtn"));
  EXPECT_FALSE(bag.IsShown("SellBtn"));
  EXPECT_EQ(bag.Text(Cell(0) + "/Level"), "等級: " + std::to_string(heroes[0].info.level));

  client::HeroBean blue, red;
  blue.id = 50010, blue.level = 10, blue.grade = 1;
  red.id = 80010, red.level = 1;
  struct Case {
    const client::HeroBean* hero;
    int64_t status, weight;
  };
  for (const Case& c : {Case{&blue, 3, 300000 + 20000 + 20 + 10}, Case{&red, 2, 200000 + 50000 + 2},
                        Case{&red, 1, 100000 + 50000 + 2}})
    EXPECT_EQ(Bag().GetHeroWeight(*c.hero, c.status), c.weight);
  EXPECT_GT(Bag().GetHeroWeight(blue, 3), Bag().GetHeroWeight(red, 2)) << "a line-up hero above any assist";
  EXPECT_EQ(Bag().GetHeroType(9), "");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "無法獲得英雄類型：9"));

  // A portrait opens the hero's details over a hidden bag; closing them shows the bag again.
  ASSERT_TRUE(bag.Tap(Cell(0) + "/Head"));
  EXPECT_FALSE(bag.IsShown("List"));
  tc.host->hub.Broadcast(client::HideHeroDetailsEvent{});
  EXPECT_TRUE(bag.IsShown("List"));
}

TEST_F(HeroBag, ChipsShowCombineAtTheThresholdAndACombineRevealsTheHeroOnce) {
  Open();
  ASSERT_TRUE(bag.Tap("英雄碎片"));
  EXPECT_FALSE(bag.IsShown("CapacityBtn"));
  EXPECT_TRUE(bag.IsShown("SellBtn"));
  // Ready stacks first (70011 at 95/80, 60011 at 40/80 is not; 50211 purple at 9/40 neither).
  EXPECT_EQ(bag.Text(Cell(0) + "/Count"), "數量: <color=#52FF00FF>95 / 80</color>");
  EXPECT_TRUE(bag.IsShown(Cell(0) + "/CombineBtn"));
  EXPECT_FALSE(bag.IsShown(Cell(0) + "/GetBtn"));
  EXPECT_EQ(bag.Text(Cell(1) + "/Count"), "數量: <color=#FF0000FF>40 / 80</color>");
  EXPECT_TRUE(bag.IsShown(Cell(1) + "/GetBtn"));
  EXPECT_FALSE(bag.IsShown(Cell(1) + "/CombineBtn"));

  ASSERT_TRUE(bag.Tap(Cell(0) + "/CombineBtn"));
  Bag().RequestCombineChips(70011, 80);  // a second tap while it is pending
  ASSERT_EQ(tc.server->Count("RequestComposition"), 1u);
  const auto* sent = tc.server->Last("RequestComposition");
  EXPECT_EQ(sent->body["item"], 70011);
  EXPECT_EQ(User().GetItem(70011), 95) << "nothing moves before the reply";
  tc.server->Send("RequestComposition",
                  {{"seq", sent->body["seq"]}, {"result", ""}, {"item", {{"id", 70010}, {"hid", 901}}}});
  tc.Frame();
  EXPECT_EQ(User().GetItem(70011), 15);
  const auto* pack = User().GetPackHeros();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->count("901"), 1u);
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero"));
  // The 15 left sort among the stacks that are not ready, by id.
  EXPECT_EQ(bag.Text(Cell(0) + "/Count"), "數量: <color=#FF0000FF>15 / 80</color>");
  EXPECT_FALSE(bag.IsShown(Cell(0) + "/CombineBtn"));

  // A refusal is toasted and changes nothing.
  Bag().RequestCombineChips(60011, 40);
  sent = tc.server->Last("RequestComposition");
  tc.server->Send("RequestComposition", {{"seq", sent->body["seq"]}, {"result", "碎片不足"}});
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "碎片不足");
  EXPECT_EQ(User().GetItem(60011), 40);
}

TEST_F(HeroBag, TheDotFollowsTheBandsAndStillMovesAfterThePanelWasDestroyed) {
  struct Case {
    int64_t id, count;
    bool on;
  };
  // The band decides the count: 50211 needs 10 in the blue band whatever its own quality.
  for (const Case& c :
       {Case{50211, 10, true}, Case{50211, 9, false}, Case{60011, 40, true}, Case{70011, 80, true},
        Case{70011, 79, false}, Case{80011, 150, true}, Case{80011, 149, false}}) {
    SCOPED_TRACE(std::to_string(c.id) + "×" + std::to_string(c.count));
    host::Json reply = testsupport::AccountLoginReply("midgame");
    reply["pack"]["items"] = {{std::to_string(c.id), c.count}};
    User().Initialize(reply);
    EXPECT_EQ(Bag().FlushRedPoint(), c.on);
  }

  // From the module's load: chips reaching the threshold announce the dot once, on and off.
  host::Json reply = testsupport::AccountLoginReply("midgame");
  reply["pack"]["items"] = {{"60011", 39}};
  User().Initialize(reply);
  dots.clear();
  Open();
  tc.host->panels.DestroyPanel("HeroStore");
  tc.Frame();
  User().AddItem(60011, 1);
  User().AddItem(50011, 1);
  User().AddItem(60011, -5);
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
}

// The dot scans each band up to its first gap, the chips tab lists every chip held: on the shipped rows
// every chip of a handbook hero in a dot band is reached by the scan, so a held stack at its band's count
// lights the dot and stands in the chips tab.
TEST_F(HeroBag, TheDotsScanReachesEveryShippedChipOfAHandbookHero) {
  struct Band {
    int64_t first, last, needed;
  };
  const Band bands[] = {
      {50211, 59991, 10}, {60011, 69991, 40}, {70011, 79991, 80}, {80011, 80991, 150}, {81001, 89991, 180}};
  const auto& parser = tc.Get<client::Parser>();
  int checked = 0;
  parser.Items().ForEach([&](const client::ConfigRow& row) {
    const int64_t id = row.Int("key").value_or(0);
    const auto hero = parser.Heroes().Find(id - 1);
    if (row.Int("pis").value_or(0) != 1 || !hero || hero->Int("pokedex").value_or(0) != 1) return;
    for (const Band& band : bands) {
      if (id < band.first || id > band.last) continue;
      SCOPED_TRACE(id);
      ++checked;
      host::Json reply = testsupport::AccountLoginReply("midgame");
      reply["pack"]["items"] = {{std::to_string(id), band.needed}};
      User().Initialize(reply);
      EXPECT_TRUE(Bag().FlushRedPoint());
      Bag().CollectAllHeroChips();
      const auto& chips = Bag().heroChips();
      EXPECT_TRUE(std::any_of(chips.begin(), chips.end(),
                              [&](const client::SellInfo& c) { return c.view && c.view->id == id; }));
    }
  });
  EXPECT_GE(checked, 10) << "the bands hold the shipped chips";
}

class Handbook : public HeroBag {
protected:
  GuidanceExPanel& Book() { return tc.Get<GuidanceExPanel>(); }
  testsupport::ScopedDriver book = tc.Under("GuidanceEx");
  std::string Row(int row) { return "Page/Viewport/Content/Row" + std::to_string(row); }
};

TEST_F(Handbook, OwnedHeroesCountOnceWhereverTheyStandAndReopeningStartsOnTheFirstCamp) {
  Book().Create();
  tc.Advance(0.1);
  EXPECT_EQ(Book().curTab(), "熱血");
  // Camp 1: 岳山 (blue, in the line-up), one purple, two orange, and 烈風 (orange, awakening) again under
  // red.
  struct Title {
    int row;
    const char* title;
  };
  const auto titles = [&](std::initializer_list<Title> rows, const char* total) {
    for (const Title& r : rows) EXPECT_EQ(book.Text(Row(r.row) + "/Title"), r.title) << r.row;
    EXPECT_EQ(book.Text("Progress/Text"), total);
  };
  titles({{5, "1/1"}, {4, "0/1"}, {3, "0/2"}, {2, "0/1"}}, "1/5");
  ASSERT_TRUE(book.Tap("Tabs/武俠"));
  // 林嵐 (an assist and a bag copy) and 蕭秋水 (the same): each counts once.
  EXPECT_EQ(Book().OwnedCount(3, 2), 1);
  EXPECT_EQ(Book().OwnedCount(3, 4), 1);
  titles({{5, "1/1"}, {4, "0/1"}, {3, "1/1"}, {2, "0/1"}}, "2/4");
  ASSERT_TRUE(book.Tap("Tabs/刀劍"));
  // 獨孤劍聖 is listed, not owned: greyed, still answering taps.
  titles({{5, "0/1"}, {3, "0/1"}, {2, "0/1"}}, "0/3");
  host::Node* cell = book.Node(Row(2) + "/Cells")->GetChild(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->grey);
  // Each portrait opens the hero its cell shows now, on whichever camp the cell was made.
  const auto opens = [&](const std::string& head, const char* name) {
    ASSERT_TRUE(book.Tap(head));
    EXPECT_NE(tc.Text("AuxEx/HeroInfo/Pages/hero/List/Content/Title/Name").find(name), std::string::npos)
        << head;
    tc.Get<client::AuxExPanel>().OnCloseHeroInfo();
  };
  opens(Row(2) + "/Cells/0/Head", "獨孤劍聖");
  opens(Row(5) + "/Cells/0/Head", "石破軍");
  ASSERT_TRUE(book.Tap("Tabs/熱血"));
  opens(Row(5) + "/Cells/0/Head", "岳山");
  // The lord and a hero out of the handbook are listed nowhere.
  for (int camp = 1; camp <= 4; ++camp)
    for (int q = 1; q <= 6; ++q) {
      EXPECT_EQ(Book().heroes(camp, q).count(90020), 0u);
      EXPECT_EQ(Book().heroes(camp, q).count(60120), 0u);
    }

  ASSERT_TRUE(book.Tap("BackBtn"));
  User().AddNewHero(902, 80010);
  Book().Create();
  tc.Advance(0.1);
  EXPECT_EQ(Book().curTab(), "熱血");
  ASSERT_TRUE(book.Tap("Tabs/刀劍"));
  EXPECT_EQ(book.Text(Row(2) + "/Title"), "1/1");
  EXPECT_FALSE(book.Node(Row(2) + "/Cells")->GetChild(0)->grey);
}

TEST_F(Handbook, AnAwakeningHeroAtTheTopGiftCountsAsRedAndOnlyThere) {
  struct Case {
    int64_t gift;
    const char* orange;  // row 3
    const char* red;     // row 2
  };
  for (const Case& c : {Case{25, "1/2", "0/1"}, Case{26, "0/2", "1/1"}}) {
    SCOPED_TRACE(c.gift);
    host::Json reply = testsupport::AccountLoginReply("midgame");
    reply["pack"]["heros"]["990001"] = {{"hid", 990001}, {"id", 70020},  {"level", 1},    {"grade", 0},
                                        {"fate", 1},     {"fateexp", 0}, {"gift", c.gift}};
    User().Initialize(reply);
    Book().Create();
    tc.Advance(0.1);
    EXPECT_EQ(book.Text(Row(3) + "/Title"), c.orange);
    EXPECT_EQ(book.Text(Row(2) + "/Title"), c.red);
    ASSERT_TRUE(book.Tap("BackBtn"));
    tc.Frame();
  }
}

}  // namespace
