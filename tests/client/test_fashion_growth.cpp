// The outfit screen's strengthen, recast and suit pages and the outfit dot, driven as a player against
// the fake server: prices by quality, the remembered costs, the cap, the recast's credits, the suits'
// levels and totals, and replies or rows that cannot be trusted.
#include <gtest/gtest.h>

#include <string>

#include "FashionWorld.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/Open.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/Open.h"
#include "host/scene/Node.h"
#include "host/services/MySDK.h"

namespace {

using fashiontest::Account;
using fashiontest::SuitCell;
using fashiontest::World;
using host::Json;

constexpr const char* kRed = "<color=#FF0000FF>";

// The late-game account's worn 30010 (quality 4) at a level, with gold and essence 20.
Account Strong(int64_t level, int64_t gold, int64_t essence) {
  return {.skins = std::map<int64_t, int64_t>{{30010, level}, {30020, 9}},
          .items = {{20, essence}},
          .gold = gold};
}

void OpenOn(World& w, const char* tab, int64_t outfit) {
  w.Open();
  ASSERT_TRUE(w.Select(outfit));
  ASSERT_TRUE(w.view.Tap(std::string("Tabs/") + tab));
  ASSERT_EQ(w.SelectedKey(), outfit);
}

TEST(FashionStrong, ThePageShowsTheLevelsGrowthAndPriceAndGreysWhatCannotBePaid) {
  struct Case {
    int64_t level, gold, essence;
    std::string now, next, atkNow, atkNext, des, price, count;
    bool offered, dot;
  };
  // Level 12 costs 16500 gold and 2 essences (quality 4); level 1 5500 and 2; level 399 306750 and 21.
  const Case cases[] = {
      {12, 16501, 2, "12級", "13級", "330", "360", "攻擊提高2%（時裝強化15級開啟）", "16500", "2/2", true,
       true},
      {12, 16500, 2, "12級", "13級", "330", "360", "攻擊提高2%（時裝強化15級開啟）", "16500", "2/2", true,
       false},
      {12, 16499, 9, "12級", "13級", "330", "360", "攻擊提高2%（時裝強化15級開啟）",
       std::string(kRed) + "16500</color>", "9/2", false, false},
      {12, 90000, 1, "12級", "13級", "330", "360", "攻擊提高2%（時裝強化15級開啟）", "16500",
       std::string(kRed) + "1/2</color>", false, false},
      {1, 90000, 5, "1級", "2級", "0", "30", "暴擊提高1%（時裝強化5級開啟）", "8250", "5/2", true, true},
      {399, 400000, 30, "399級", "400級", "11940", "11970", "", "306750", "30/21", true, true},
      {400, 400000, 30, "400級", "401級", "11970", "12000", "時裝強化已達最大等級", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.gold);
    World w;
    w.LogIn(Strong(c.level, c.gold, c.essence));
    OpenOn(w, "強化", 30010);
    EXPECT_EQ(w.view.Text("Pages/強化/Now/Level"), c.now);
    EXPECT_EQ(w.view.Text("Pages/強化/Next/Level"), c.next);
    EXPECT_EQ(w.view.Text("Pages/強化/Now/Atk"), c.atkNow);
    EXPECT_EQ(w.view.Text("Pages/強化/Next/Atk"), c.atkNext);
    if (c.level != 399) {
      EXPECT_EQ(w.view.Text("Pages/強化/Des"), c.des);
    }
    EXPECT_EQ(w.view.Text("Pages/強化/Price/Gold"), c.price);
    EXPECT_EQ(w.view.Text("Pages/強化/Price/Essence/Count"), c.count);
    EXPECT_EQ(!w.view.Node("Pages/強化/StrongBtn")->grey, c.offered);
    EXPECT_EQ(client::FashionPanelJudgeFahsionRedPoint(*w.tc.client), c.dot);
    EXPECT_FALSE(w.tc.Logged(host::LogLevel::Error, "GetMaskCost error"))
        << "every level below the cap has its price";
    // The step goes out only while the page offers it, however it is asked for.
    w.Screen().RequestFashionStr();
    EXPECT_EQ(w.tc.server->Count("RequestSkinUp"), c.offered ? 1u : 0u);
  }
}

TEST(FashionStrong, ASuccessTakesTheOfferedPriceOnceAndARefusalTakesNothing) {
  World w;
  w.LogIn(Strong(12, 100000, 10));
  OpenOn(w, "強化", 30010);
  ASSERT_TRUE(w.view.Tap("Pages/強化/StrongBtn"));
  w.Screen().RequestFashionStr();  // a second tap while it is pending
  EXPECT_EQ(w.tc.server->Count("RequestSkinUp"), 1u);
  EXPECT_EQ(w.Sent("RequestSkinUp")->body["skin"], 30010);
  w.Reply("RequestSkinUp", {{"result", "材料不足"}});
  EXPECT_EQ(w.tc.LastToast(), "材料不足");
  EXPECT_EQ(w.User().GetGold(), 100000);
  EXPECT_EQ(w.User().GetItem(20), 10);
  EXPECT_EQ(w.Level(30010), 12);

  ASSERT_TRUE(w.view.Tap("Pages/強化/StrongBtn"));
  // The bag moves meanwhile and the page redraws: the reply still takes what was offered at the tap.
  w.User().AddItem(20, 5);
  w.Reply("RequestSkinUp", {{"result", ""}});
  EXPECT_EQ(w.User().GetGold(), 100000 - 16500);
  EXPECT_EQ(w.User().GetItem(20), 15 - 2);
  EXPECT_EQ(w.Level(30010), 13);
  EXPECT_EQ(w.view.Text("Pages/強化/Now/Level"), "13級");
  EXPECT_TRUE(w.view.IsShown("Pages/強化/Fx"));

  // At 399 one more step reaches the cap: the button greys.
  World top;
  top.LogIn(Strong(399, 400000, 30));
  OpenOn(top, "強化", 30010);
  ASSERT_TRUE(top.view.Tap("Pages/強化/StrongBtn"));
  top.Reply("RequestSkinUp", {{"result", ""}});
  EXPECT_EQ(top.Level(30010), 400);
  EXPECT_EQ(top.User().GetGold(), 400000 - 306750);
  EXPECT_EQ(top.view.Text("Pages/強化/Des"), "時裝強化已達最大等級");
  EXPECT_TRUE(top.view.Node("Pages/強化/StrongBtn")->grey);
  EXPECT_FALSE(top.view.Tap("Pages/強化/StrongBtn"));
}

TEST(FashionStrong, TheDetailsColourTheBonusesReached) {
  World w;
  w.LogIn(Strong(12, 100000, 10));
  OpenOn(w, "強化", 30010);
  ASSERT_TRUE(w.view.Tap("Pages/強化/DetailsBtn"));
  EXPECT_EQ(w.view.Text("Pages/強化/Details/Lines/1"),
            "<color=#18CC72FF>暴擊提高1%（時裝強化5級開啟）</color>");
  EXPECT_EQ(w.view.Text("Pages/強化/Details/Lines/2"),
            "<color=#18CC72FF>命中提高1%（時裝強化10級開啟）</color>");
  EXPECT_EQ(w.view.Text("Pages/強化/Details/Lines/3"),
            "<color=#683319FF>攻擊提高2%（時裝強化15級開啟）</color>");
  EXPECT_EQ(w.view.Text("Pages/強化/Details/Level"), "當前強化等級 12級");
  ASSERT_TRUE(w.view.Tap("Pages/強化/Details/Bg"));
  EXPECT_FALSE(w.view.IsShown("Pages/強化/Details"));
}

TEST(FashionRecast, OfferedOnlyForALooseOutfitAboveLevelOneAndCreditsByQuality) {
  struct Case {
    int64_t outfit, level;
    bool offered;
    int64_t essence;  // the item the returned essence goes to
  };
  const Case cases[] = {
      {30010, 12, false, 0},  // worn
      {30020, 1, false, 0},   // level 1
      {30020, 9, true, 20},   // quality 4
      {30030, 30, true, 21},  // quality 5
      {30040, 5, true, 21},   // quality 6: the advanced essence, though strengthening spends item 24
      {30050, 8, true, 20},   // quality 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outfit);
    World w;
    std::map<int64_t, int64_t> skins{{30010, 12}, {30020, 9}};
    skins[c.outfit] = c.level;
    w.LogIn({.skins = skins, .gold = 1000, .gems = 500});
    OpenOn(w, "重鑄", c.outfit);
    EXPECT_EQ(w.view.IsShown("Pages/重鑄/Hint1"), !c.offered);
    EXPECT_EQ(w.view.IsShown("Pages/重鑄/Hint2"), c.offered);
    EXPECT_EQ(w.view.Tap("Pages/重鑄/RecastBtn"), c.offered);
    if (!c.offered) {
      w.Screen().RequestRecast();
      EXPECT_EQ(w.tc.server->Count("RequestSkinDown"), 0u);
      continue;
    }
    EXPECT_EQ(w.view.Text("Pages/重鑄/Hint2/Level"), std::to_string(c.level));
    EXPECT_EQ(w.Sent("RequestSkinDown")->body["skin"], c.outfit);
    w.Reply("RequestSkinDown", {{"result", ""}, {"gold", 180000}, {"cost", 66}});
    EXPECT_EQ(w.User().GetGem(), 300);
    EXPECT_EQ(w.User().GetGold(), 181000);
    EXPECT_EQ(w.User().GetItem(c.essence), 66);
    EXPECT_EQ(w.Level(c.outfit), 1);
    EXPECT_FALSE(w.view.IsShown("Pages/重鑄/Hint2")) << "recast again is no longer offered";
  }
}

TEST(FashionRecast, ARecastSuitFallsBackToItsBaseAndARefusalChangesNothing) {
  World w;
  w.LogIn({.gold = 1000, .gems = 500});
  OpenOn(w, "重鑄", 30020);
  ASSERT_NE(w.User().GetSkinsuit(1), nullptr);
  EXPECT_EQ(w.User().GetSkinsuit(1)->attr.at(60), 1000 + 8 * 100) << "suit level 9 from 30020";
  ASSERT_TRUE(w.view.Tap("Pages/重鑄/RecastBtn"));
  w.Reply("RequestSkinDown", {{"result", "鑽石不足"}, {"gold", 180000}, {"cost", 66}});
  EXPECT_EQ(w.tc.LastToast(), "鑽石不足");
  EXPECT_EQ(w.User().GetGem(), 500);
  EXPECT_EQ(w.User().GetGold(), 1000);
  EXPECT_EQ(w.Level(30020), 9);
  ASSERT_TRUE(w.view.Tap("Pages/重鑄/RecastBtn"));
  w.Reply("RequestSkinDown", {{"result", ""}, {"gold", 180000}, {"cost", 66}});
  EXPECT_EQ(w.User().GetSkinsuit(1)->attr.at(60), 1000);
  EXPECT_EQ(w.User().GetSkinsuit(1)->attr.at(61), 150);
  // The gem spend is recorded once, under the outfit's id.
  int recorded = 0;
  for (const auto& call : w.tc.host->sdk.Calls())
    if (call.name == "OnTDPurchase" && call.args[0] == "重鑄時裝(30020)花費" && call.args[2] == 200)
      ++recorded;
  EXPECT_EQ(recorded, 1);
}

TEST(FashionSuits, LevelsTotalsEffectsSummaryAndTheJumpsFromAnOutfit) {
  {
    World none;
    none.LogIn({.name = "veteran"});
    none.Open();
    ASSERT_TRUE(none.view.Tap("Tabs/圖鑒"));
    EXPECT_TRUE(none.view.IsShown("Pages/圖鑒/Hint"));
    EXPECT_FALSE(none.view.IsShown("Pages/圖鑒/Summary"));
    EXPECT_EQ(none.view.Text(SuitCell(0) + "/Total/1"), "生命: +0");
    EXPECT_EQ(none.view.Text(SuitCell(0) + "/Level"), "0");
    EXPECT_TRUE(none.view.Node(SuitCell(0) + "/Slots/1/Face/Pic")->grey);
    EXPECT_TRUE(none.view.IsShown(SuitCell(1) + "/Slots/4/Empty")) << "a suit of three";
    EXPECT_FALSE(none.view.IsShown(SuitCell(1) + "/Slots/4/Face"));
  }
  World w;
  w.LogIn({.skins = std::map<int64_t, int64_t>{{30010, 12}, {30020, 9}, {30030, 5}, {30040, 3}, {30050, 7}},
           .worn = 30010});
  w.Open();
  ASSERT_TRUE(w.view.Tap("Tabs/圖鑒"));
  const std::string suit2 = SuitCell(1);
  EXPECT_EQ(w.view.Text(suit2 + "/Name"), "三傑套裝");
  EXPECT_EQ(w.view.Text(suit2 + "/Level"), "<color=#24CA16FF>3</color>");
  EXPECT_EQ(w.view.Text(suit2 + "/Total/1"), "<color=#24CA16FF>攻擊: +340</color>");
  EXPECT_EQ(w.view.Text(suit2 + "/Total/2"), "<color=#24CA16FF>生命: +2300</color>");
  EXPECT_EQ(w.view.Text(suit2 + "/Base/1"), "<color=#24CA16FF>攻擊: +300</color>");
  EXPECT_EQ(w.view.Text(suit2 + "/Slots/2/Face/Level"), "3");
  for (int slot = 1; slot <= 3; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(w.view.Node(suit2 + "/Slots/" + std::to_string(slot) + "/Fx")->childCount(), 1u);
  }
  // Suit 1 at level 9 and suit 2 at level 3 share their ids: the summary adds them, by ascending id.
  EXPECT_FALSE(w.view.IsShown("Pages/圖鑒/Hint"));
  EXPECT_EQ(w.view.Text("Pages/圖鑒/Summary/1"), "生命: +" + std::to_string(1800 + 2300));
  EXPECT_EQ(w.view.Text("Pages/圖鑒/Summary/2"), "攻擊: +" + std::to_string(270 + 340));
  EXPECT_FALSE(w.view.IsShown("Pages/圖鑒/Summary/3"));

  ASSERT_TRUE(w.view.Tap(suit2 + "/Slots/1/Face/Pic"));
  EXPECT_EQ(w.Screen().curTab(), "強化");
  EXPECT_EQ(w.SelectedKey(), 30030);
  EXPECT_EQ(w.view.Text("Pages/強化/Now/Level"), "5級");
  EXPECT_TRUE(w.view.Node("Showcase/Model/60010"));

  // A missing outfit leads to where it is got, and the page stays.
  World missing;
  missing.LogIn({.skins = std::map<int64_t, int64_t>{{30030, 5}}, .worn = 0});
  missing.Open();
  ASSERT_TRUE(missing.view.Tap("Tabs/圖鑒"));
  ASSERT_TRUE(missing.view.Tap(SuitCell(1) + "/Slots/2/Face/Pic"));
  EXPECT_TRUE(missing.tc.IsShown("AuxEx/HeroGet"));
  EXPECT_EQ(missing.Screen().curTab(), "圖鑒");
}

TEST(FashionBadInput, UntrustedRepliesAndRowsWriteOneLineAndChangeNothingUntrusted) {
  struct Reply {
    const char* name;
    Json body;
    const char* line;
    int64_t gold, essence;  // credited
  };
  const Reply replies[] = {
      {"gold negative", {{"result", ""}, {"gold", -5}, {"cost", 66}}, "RequestSkinDown: gold", 0, 66},
      {"gold fractional", {{"result", ""}, {"gold", 1.5}, {"cost", 66}}, "RequestSkinDown: gold", 0, 66},
      {"cost absent", {{"result", ""}, {"gold", 180000}}, "RequestSkinDown: cost", 180000, 0},
      {"both text", {{"result", ""}, {"gold", "9"}, {"cost", "9"}}, "RequestSkinDown: gold, cost", 0, 0},
  };
  for (const Reply& r : replies) {
    SCOPED_TRACE(r.name);
    World w;
    w.LogIn({.gold = 1000, .gems = 500});
    OpenOn(w, "重鑄", 30020);
    ASSERT_TRUE(w.view.Tap("Pages/重鑄/RecastBtn"));
    w.Reply("RequestSkinDown", r.body);
    EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, r.line));
    EXPECT_EQ(w.User().GetGold(), 1000 + r.gold);
    EXPECT_EQ(w.User().GetItem(20), r.essence);
    EXPECT_EQ(w.Level(30020), 1) << "the recast itself applies";
    EXPECT_FALSE(w.Screen().isReq());
  }
  {
    // A result of the wrong kind is no success, and frees the flag.
    World w;
    w.LogIn(Strong(12, 100000, 10));
    OpenOn(w, "強化", 30010);
    ASSERT_TRUE(w.view.Tap("Pages/強化/StrongBtn"));
    w.Reply("RequestSkinUp", {{"result", 7}});
    EXPECT_EQ(w.Level(30010), 12);
    EXPECT_EQ(w.User().GetGold(), 100000);
    EXPECT_FALSE(w.Screen().isReq());
  }
  {
    // An owned outfit the table lacks stays out of the list.
    World w;
    w.LogIn({.skins = std::map<int64_t, int64_t>{{30010, 12}, {30990, 3}}});
    w.Open();
    EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "錯誤，未找到對應的時裝, key:30990"));
    EXPECT_EQ(w.Position(30990), -1);
  }
  {
    // A price row missing below the cap: its line, no strengthening, and the dot off.
    testsupport::TestOptions o;
    o.dataFiles = {{"configs/Maskcost.json", "{}"}};
    World w(o);
    w.LogIn(Strong(12, 900000, 90));
    OpenOn(w, "強化", 30010);
    EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "GetMaskCost error,id:12"));
    EXPECT_TRUE(w.view.Node("Pages/強化/StrongBtn")->grey);
    EXPECT_EQ(w.view.Text("Pages/強化/Price/Gold"), "");
    EXPECT_FALSE(client::FashionPanelJudgeFahsionRedPoint(*w.tc.client));
  }
}

}  // namespace

namespace {

TEST(FashionDot, TheOutfitDotFollowsTheGoldAndEssenceOfTheWornOutfit) {
  World w;
  // The worn 30010 at level 12 asks 16500 gold and two essences: gold equal to it is not enough here.
  w.LogIn(Strong(12, 16500, 2));
  client::FormationPanelCreate(*w.tc.client);
  w.tc.Advance(0.5);
  const std::string red = "Formation/FormationPage/Body/Case/升級/FashionBtn/Red";
  ASSERT_TRUE(w.tc.IsShown("Formation"));
  EXPECT_FALSE(w.tc.IsShown(red));
  // The line-up screen draws its lord's tab again on a change of gold or essence.
  w.User().AddItem(11, 1);
  w.tc.Frame();
  EXPECT_TRUE(w.tc.IsShown(red));
  struct Step {
    int64_t item, delta;
    bool dot;
  };
  for (const Step& s : {Step{20, -1, false}, Step{20, 1, true}, Step{11, -2, false}, Step{11, 5, true},
                        Step{12, 100, true}}) {
    SCOPED_TRACE(std::to_string(s.item) + " " + std::to_string(s.delta));
    w.User().AddItem(s.item, s.delta);
    EXPECT_EQ(client::FashionPanelJudgeFahsionRedPoint(*w.tc.client), s.dot);
    // The shown lord's tab follows at once, essence spent as well as gold.
    EXPECT_EQ(w.tc.IsShown(red), s.dot);
  }
  EXPECT_FALSE(w.tc.Logged(host::LogLevel::Error, "GetMaskCost error"));
}

}  // namespace
