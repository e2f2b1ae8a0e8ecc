// The line-up screen's equipment tab on the "lineup" account: the slots and what their taps open, the
// one-tap strengthening (four requests at once, replies in any order, the gold once after the last, a run
// cut short keeping what was answered, bad replies changing nothing) and the strengthening-masters window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/pvp/TreasureraidPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::FormationPanel;
using host::Json;

constexpr const char* kTab = "Formation/FormationPage/Body/Case/裝備/";
constexpr const char* kWindow = "Formation/StrongWindows/";
constexpr int64_t kGuanYu = 2;  // 關羽's instance id; he stands at line-up position 2

std::string Slot(int slot, const std::string& part) {
  return std::string(kTab) + "Equips/" + std::to_string(slot) + "/" + part;
}

class EquipTab : public ::testing::Test {
protected:
  // The account's 關羽 wears his four pieces at levels 60, 58, 56 and 55 for the growth script; these
  // cases read them at level 30, one master level lower.
  static void AtLevelThirty(Json& login) {
    for (Json& hero : login["heros"]["heros"])
      if (hero.is_object() && hero.value("hid", 0) == kGuanYu)
        for (std::size_t i = 0; i < 4; ++i) hero["equips"][i]["level"] = 30;
  }
  explicit EquipTab(const std::function<void(Json&)>& edit = {}) {
    testsupport::LogInWith(tc, "lineup", [&edit](Json& login) {
      AtLevelThirty(login);
      if (edit) edit(login);
    });
    tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
        owner, [this](const client::UpdateDailyTaskProgress& e) {
          progress.emplace_back(e.key.value_or(0), e.count.value_or(1));
        });
    tc.Get<FormationPanel>().Create();
    tc.Frame();
    tc.Frame();
  }
  FormationPanel& Screen() { return tc.Get<FormationPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::HeroBean& Live(int64_t hid) {
    for (client::HeroBean& h : User().heros->heros)
      if (h.hid == hid) return h;
    throw std::logic_error("no such battle hero");
  }
  // Selects a strip item (1 the lord, 2 關羽, 3 獨孤劍聖, 4 岳山) on the equipment tab.
  void ShowHero(int64_t index) {
    Screen().FlushScr();
    Screen().SetSelect(index);
    Screen().SetSelect();
    Screen().FlushTabs(std::string_view("裝備"));
    tc.Frame();
  }
  // The mode-2 requests sent since `from`, in order.
  std::vector<Json> Requests(std::size_t from) {
    std::vector<Json> out;
    for (std::size_t i = from; i < tc.server->sent.size(); ++i)
      if (tc.server->sent[i].name == "RequestEquipUp") out.push_back(tc.server->sent[i].body);
    return out;
  }
  void Answer(const Json& request, Json reply) {
    reply["seq"] = request["seq"];
    tc.server->Send("RequestEquipUp", reply);
    tc.Frame();
  }
  // The request of a slot among those sent.
  static const Json& For(const std::vector<Json>& sent, int64_t slot) {
    for (const Json& r : sent)
      if (r["equip"] == slot) return r;
    throw std::logic_error("no request for the slot");
  }
  std::vector<int64_t> Levels(int64_t hid) {
    std::vector<int64_t> out;
    for (std::size_t i = 0; i < 4; ++i) out.push_back(Live(hid).equips[i].level);
    return out;
  }

  testsupport::TestClient tc;
  host::Lifetime owner;
  std::vector<std::pair<int64_t, int64_t>> progress;
};

TEST_F(EquipTab, OneTapSendsFourAtOnceAppliesRepliesAsTheyComeAndPaysOnceAfterTheLast) {
  ShowHero(2);
  gameusertest::EventLog events(tc.host->hub);
  const int64_t gold = User().GetGold();
  const int64_t power = User().GetTotalBattlePower();
  const std::size_t from = tc.server->sent.size();
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
  tc.Frame();
  const std::vector<Json> sent = Requests(from);
  ASSERT_EQ(sent.size(), 4u);
  for (int64_t slot = 1; slot <= 4; ++slot) {
    const Json& r = For(sent, slot);
    EXPECT_EQ(r["item"], 0);
    EXPECT_EQ(r["mode"], 2);
    EXPECT_EQ(r["index"], 2);
  }
  // The request mask covers the button; a second tap that still came sends nothing.
  EXPECT_FALSE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
  Screen().OnOnceStrongClick();
  tc.Frame();
  EXPECT_EQ(Requests(from).size(), 4u);

  // Replies out of order: each level and each daily count as it comes, the gold untouched until the last.
  Answer(For(sent, 3), {{"result", "金幣不足"}});
  EXPECT_EQ(tc.LastToast(), "金幣不足");
  Answer(For(sent, 1), {{"result", ""}, {"count", 6}, {"price", 21000}, {"grade", 66}});
  EXPECT_EQ(Levels(kGuanYu), (std::vector<int64_t>{66, 30, 30, 30}));
  EXPECT_TRUE(tc.IsShown(Slot(1, "Fx")));
  Answer(For(sent, 4), {{"result", ""}, {"count", 0}, {"price", 0}, {"grade", 55}});
  EXPECT_FALSE(tc.IsShown(Slot(4, "Fx"))) << "no effect for a price of 0";
  EXPECT_EQ(User().GetGold(), gold);
  EXPECT_TRUE(events.lines.empty());
  Answer(For(sent, 2), {{"result", ""}, {"count", 5}, {"price", 17000}, {"grade", 63}});

  EXPECT_EQ(Levels(kGuanYu), (std::vector<int64_t>{66, 63, 30, 55}));
  EXPECT_EQ(progress, (std::vector<std::pair<int64_t, int64_t>>{{7, 6}, {7, 5}})) << "count 0 counts nothing";
  EXPECT_EQ(User().GetGold(), gold - 38000);
  const int64_t now = User().GetTotalBattlePower();
  EXPECT_GT(now, power);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"Change_Item(11,-38000)", "Promote_Battle_Equip(1)",
                                                    gameusertest::EventLog::Power(now, now - power)}));
  // The tab shows the new levels and the hero's new figures; the guard is clear again.
  EXPECT_EQ(tc.Text(Slot(1, "Text")), "66");
  EXPECT_EQ(tc.Text(Slot(4, "Text")), "55");
  EXPECT_EQ(Screen().curHeroInfo.equips[1].level, 63);
  EXPECT_FALSE(Screen().strUp.Busy());
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
  tc.Frame();
  EXPECT_EQ(Requests(from).size(), 8u);
}

TEST_F(EquipTab, TheThreeRefusalsSendNothingAndOnlyAffordableSlotsBelowTheCapAreSent) {
  struct Case {
    const char* what;
    std::vector<int64_t> levels;  // slots 1 to 4; -1 takes the piece off
    int64_t gold;
    std::string toast;
    std::vector<int64_t> sentSlots;
    int64_t id = 0;  // every piece made this item (0: as worn)
  };
  // The pieces are green: the next step from level L costs 50 L; the cap is twice the lord level, 132.
  const Case cases[] = {
      {"nothing worn", {-1, -1, -1, -1}, 1000000, "英雄還沒有裝備任何裝備", {}},
      {"every piece at the cap", {132, 132, 140, 132}, 1000000, "所有裝備均已強化到最大等級", {}},
      {"no step affordable", {30, 30, 30, 30}, 1499, "金幣不足", {}},
      {"two affordable, one capped, one too dear", {30, 132, 100, 31}, 4999, "", {1, 4}},
      {"one worn piece alone", {-1, -1, 40, -1}, 2000, "", {3}},
      {"a quality without a cost column", {30, 30, 30, 30}, 1000000, "金幣不足", {}, 40141},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < 4; ++i) {
      client::EquipBean& piece = Live(kGuanYu).equips[i];
      if (c.levels[i] < 0)
        piece = {};
      else if (piece.IsEmpty())
        piece = client::EquipBean::NewBasic(100 + static_cast<int64_t>(i), 10010 + 10 * i);
      if (c.levels[i] >= 0) piece.level = c.levels[i];
      if (c.id != 0 && !piece.IsEmpty()) piece.id = c.id;
    }
    User().AddGold(c.gold - User().GetGold());
    ShowHero(2);
    tc.Frame();
    const std::size_t from = tc.server->sent.size();
    const std::string before = tc.LastToast();
    ASSERT_TRUE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
    tc.Frame();
    const std::vector<Json> sent = Requests(from);
    std::vector<int64_t> slots;
    for (const Json& r : sent) slots.push_back(r["equip"].get<int64_t>());
    EXPECT_EQ(slots, c.sentSlots);
    if (!c.toast.empty()) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
    // Clear the run: every request refused.
    for (const Json& r : sent) Answer(r, {{"result", "不行"}});
    EXPECT_FALSE(Screen().strUp.Busy());
  }
}

// Each bad success for slot 1, the other slots refused: one error line naming the message and the field,
// the piece, the gold and the daily count untouched, and the button usable again.
TEST_F(EquipTab, BadRepliesForAStrengtheningCountAsFailedAndChangeNothing) {
  struct Case {
    const char* what;
    Json reply;
    std::string line;
  };
  const Case cases[] = {
      {"grade below the level", {{"count", 1}, {"price", 100}, {"grade", 29}}, "grade 29 of slot 1 is below"},
      {"grade past twice the lord",
       {{"count", 1}, {"price", 100}, {"grade", 133}},
       "past twice the lord level"},
      {"negative price", {{"count", 1}, {"price", -1}, {"grade", 40}}, "price is not a whole number"},
      {"price as text", {{"count", 1}, {"price", "100"}, {"grade", 40}}, "price is not a whole number"},
      {"price past the range",
       {{"count", 1}, {"price", 9007199254740992}, {"grade", 40}},
       "price lies outside ±(2^53−1)"},
      {"price at the end of uint64",
       {{"count", 1}, {"price", 18446744073709551615u}, {"grade", 40}},
       "price lies outside ±(2^53−1)"},
      {"price above the gold held",
       {{"count", 1}, {"price", 9007199254740991}, {"grade", 40}},
       "price 9007199254740991 of slot 1 is above the gold held"},
      {"count past the range",
       {{"count", 9007199254740992}, {"price", 100}, {"grade", 40}},
       "count lies outside ±(2^53−1)"},
      {"count with a fraction",
       {{"count", 1.5}, {"price", 100}, {"grade", 40}},
       "count is not a whole number"},
      {"count absent", {{"price", 100}, {"grade", 40}}, "count is not a whole number"},
      {"grade null", {{"count", 1}, {"price", 100}, {"grade", nullptr}}, "grade is not a whole number"},
      {"result a number", {{"result", 0}, {"count", 1}, {"price", 100}, {"grade", 40}}, "result is not text"},
      {"result null",
       {{"result", nullptr}, {"count", 1}, {"price", 100}, {"grade", 40}},
       "result is not text"},
      {"result an object", {{"result", Json::object()}}, "result is not text"},
  };
  ShowHero(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tc.host->log.Clear();
    const int64_t gold = User().GetGold();
    const std::size_t from = tc.server->sent.size();
    ASSERT_TRUE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
    tc.Frame();
    const std::vector<Json> sent = Requests(from);
    ASSERT_EQ(sent.size(), 4u);
    Json reply = c.reply;
    if (!reply.contains("result")) reply["result"] = "";
    Answer(For(sent, 1), reply);
    for (int64_t slot = 2; slot <= 4; ++slot) Answer(For(sent, slot), {{"result", "不行"}});
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestEquipUp"));
    EXPECT_EQ(Levels(kGuanYu), (std::vector<int64_t>{30, 30, 30, 30}));
    EXPECT_EQ(User().GetGold(), gold);
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(Screen().strUp.Busy());
  }
}

// A run cut short, by a failure or a dropped connection, after the selection moved: what the answered
// replies granted stays, on the tapped hero, paid once; the button works again.
TEST_F(EquipTab, ACutRunKeepsWhatWasAnsweredForTheTappedHeroEvenAfterTheSelectionMoved) {
  ShowHero(2);
  gameusertest::EventLog events(tc.host->hub);
  const int64_t gold = User().GetGold();
  const std::size_t from = tc.server->sent.size();
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "OnceStrongBtn"));
  tc.Frame();
  const std::vector<Json> sent = Requests(from);
  ASSERT_EQ(sent.size(), 4u);
  Answer(For(sent, 2), {{"result", ""}, {"count", 5}, {"price", 17000}, {"grade", 63}});
  Screen().SetSelect(1);  // the request mask covers the strip; the selection moves anyway
  tc.Frame();
  Answer(For(sent, 1), {{"result", ""}, {"count", 6}, {"price", 21000}, {"grade", 66}});
  tc.server->Drop();
  tc.Frame();
  EXPECT_EQ(Levels(kGuanYu), (std::vector<int64_t>{66, 63, 30, 30}));
  EXPECT_EQ(User().GetGold(), gold - 38000);
  EXPECT_EQ(progress, (std::vector<std::pair<int64_t, int64_t>>{{7, 5}, {7, 6}}));
  ASSERT_EQ(events.lines.size(), 3u);
  EXPECT_EQ(events.lines[0], "Change_Item(11,-38000)");
  EXPECT_EQ(events.lines[1], "Promote_Battle_Equip(1)");
  EXPECT_EQ(Screen().curHeroInfo.id, 90010) << "the selection stays where the player moved it";
  // Late replies of the dropped session change nothing more.
  Answer(For(sent, 3), {{"result", ""}, {"count", 1}, {"price", 5000}, {"grade", 40}});
  EXPECT_EQ(Levels(kGuanYu)[2], 30);
  tc.server->Connect();
  tc.Frame();
  ShowHero(2);
  const std::size_t again = tc.server->sent.size();
  Screen().OnOnceStrongClick();  // the reconnect's mask is up; the button itself is free again
  tc.Frame();
  EXPECT_EQ(Requests(again).size(), 4u);
}

TEST_F(EquipTab, SlotsShowTheirPiecesAndEmptySlotsLeadToTheListTheShopOrRobbing) {
  ShowHero(2);
  EXPECT_EQ(tc.Text(Slot(1, "Text")), "30");
  EXPECT_NE(tc.Text(Slot(1, "Name")).find("青銅長劍"), std::string::npos);
  EXPECT_TRUE(tc.IsShown(Slot(1, "Frame")));
  EXPECT_FALSE(tc.IsShown(Slot(1, "Get")));
  EXPECT_EQ(tc.Text(Slot(5, "Name")), "");
  EXPECT_FALSE(tc.IsShown(Slot(5, "Frame")));
  // Bonds: blank lines for the empty names, the active one brighter.
  EXPECT_EQ(tc.Text(std::string(kTab) + "Attribute/Lucks/7"), "");
  EXPECT_EQ(tc.Text(std::string(kTab) + "Attribute/Lucks/1"), "<color=#976700FF>同袍</color>");
  EXPECT_EQ(tc.Text(std::string(kTab) + "Attribute/Lucks/2"), "<color=#FF6E00FF>利刃</color>");
  EXPECT_EQ(tc.Text(std::string(kTab) + "Attribute/Hp").rfind("<color=#7F5C11FF>", 0), 0u);

  struct Case {
    int64_t lord;
    int64_t strip;  // 1 the lord, 2 關羽
    int slot;
    bool marker;
    std::string opens;  // a panel, or "List"
  };
  // The bag holds a weapon, a helmet and an attack treasure, so those empty slots carry a dot.
  const Case cases[] = {
      {66, 2, 6, true, "Treasureraid"}, {25, 2, 6, true, "Treasureraid"}, {24, 2, 6, false, "List"},
      {66, 2, 5, false, "List"},        {66, 1, 1, false, "List"},        {66, 1, 3, true, "Godlyshop"},
      {21, 1, 4, true, "Godlyshop"},    {20, 1, 4, false, "List"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lord) + " slot " + std::to_string(c.slot) + " of " +
                 std::to_string(c.strip));
    User().role.level = c.lord;
    Screen().Assists().ShowFormationPage();
    tc.host->panels.ClosePanel(c.opens == "List" ? "Godlyshop" : c.opens);
    tc.Frame();
    ShowHero(c.strip == 1 ? 2 : 1);
    ShowHero(c.strip);
    EXPECT_EQ(tc.IsShown(Slot(c.slot, "Get")), c.marker);
    ASSERT_TRUE(tc.Tap(Slot(c.slot, "Icon")));
    tc.Frame();
    tc.Frame();
    if (c.opens == "List") {
      EXPECT_TRUE(tc.IsShown("Formation/List/Equip"));
      EXPECT_EQ(Screen().equipPos, c.slot);
    } else {
      EXPECT_TRUE(tc.IsShown(c.opens));
    }
    if (c.opens == "Treasureraid") {
      // The tab shown holds a treasure of the slot.
      const auto treasure = tc.Get<client::TreasureraidPanel>().SelectedTreasure();
      ASSERT_TRUE(treasure);
      const auto row = tc.Get<client::Parser>().GetEquipment(*treasure);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->Int("position"), c.slot);
    }
  }
}

TEST_F(EquipTab, AWornSlotOpensItsDetailsAndTheStatsAreaTheBonds) {
  ShowHero(2);
  ASSERT_TRUE(tc.Tap(Slot(2, "Icon")));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  EXPECT_FALSE(tc.IsShown("Formation/FormationPage"));
  EXPECT_EQ(Screen().equipPos, 2);
  EXPECT_EQ(Screen().equipListMode, 0);
  client::AuxExPanelHideEquipDetails(*tc.client);
  tc.Frame();
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "Attribute/Bg"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/HeroDetails"));
  EXPECT_EQ(Screen().heroListMode, 0);
}

TEST_F(EquipTab, TheMastersWindowOpensByTheCompleteSetsAndReadsTheResonanceRows) {
  // 獨孤劍聖 wears a helmet and an attack treasure only.
  ShowHero(3);
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "StrongBtn"));
  EXPECT_EQ(tc.LastToast(), "裝備4件裝備或2件寶物可開啟");
  EXPECT_FALSE(tc.IsShown("Formation/StrongWindows"));

  // 關羽: four pieces at level 30 and refine grades 2, 2, 1, 1; no treasure.
  ShowHero(2);
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "StrongBtn"));
  ASSERT_TRUE(tc.IsShown("Formation/StrongWindows"));
  EXPECT_EQ(Screen().srTab, "裝備強化");
  EXPECT_FALSE(tc.Tap(std::string(kWindow) + "Tabs/寶物強化")) << "the treasure tabs are off";
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Level"), "裝備強化大師3級");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Tips/1"), "");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Current/Title"), "裝備強化大師3級別");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Current/Lines/1"), "攻擊+120");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Current/Lines/2"), "生命+600");
  EXPECT_FALSE(tc.IsShown(std::string(kWindow) + "Current/Lines/3"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Next/Title"), "裝備強化大師4級別");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/1/Value"), "30 / 40");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/1/Name"), "青銅長劍");
  EXPECT_TRUE(tc.IsShown(std::string(kWindow) + "Rows/4"));

  // Refining: master level 0 shows the first-level text and no current block.
  ASSERT_TRUE(tc.Tap(std::string(kWindow) + "Tabs/裝備精煉"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Level"), "裝備精煉大師0級");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Tips/1"), "四件裝備每精煉2級\n獲得一次能力提升");
  EXPECT_FALSE(tc.IsShown(std::string(kWindow) + "Current"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Next/Lines/1"), "法防+20");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/3/Value"), "1 / 2");

  // A row opens the piece's growth page on the matching tab.
  ASSERT_TRUE(tc.Tap(std::string(kWindow) + "Rows/1"));
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("EquipStore"));
  tc.host->panels.ClosePanel("EquipStore");
  tc.Frame();
  // Growth made elsewhere shows when the line-up screen comes back with the window still open.
  tc.host->panels.ClosePanel("Formation");
  tc.Frame();
  Live(kGuanYu).equips[2].grade = 2;
  User().heros->RebuildHero(2);
  tc.host->panels.CreatePanel("Formation");  // shown again without Create
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Formation/StrongWindows"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/3/Value"), "2 / 2");

  // The background closes it; the next opening starts afresh.
  ASSERT_TRUE(tc.Tap(std::string(kWindow) + "Bg"));
  EXPECT_FALSE(tc.IsShown("Formation/StrongWindows"));
  EXPECT_EQ(Screen().srTab, "");

  // At the top level every piece row shows that level's own threshold with the bar full.
  for (std::size_t i = 0; i < 4; ++i) Live(kGuanYu).equips[i].level = 60;
  User().heros->RebuildHero(2);
  ShowHero(2);
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "StrongBtn"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Level"), "裝備強化大師5級");
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Tips/2"), "裝備強化大師已滿級");
  EXPECT_FALSE(tc.IsShown(std::string(kWindow) + "Next"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/2/Value"), "60 / 50");
  EXPECT_EQ(tc.Under("Formation").Node("StrongWindows/Rows/2/Bar")->Get<host::Image>()->fillAmount, 1.0);
  ASSERT_TRUE(tc.Tap(std::string(kWindow) + "Bg"));

  Screen().EquipCase().FlushStrongWindow(std::string_view("寶物大師"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "強化大師標簽錯誤：寶物大師"));
}

// Both treasures and three pieces of equipment: the treasure tabs alone, rows 3 and 4 hidden.
class TreasuresOnly : public EquipTab {
protected:
  TreasuresOnly()
      : EquipTab([](Json& r) {
          Json& hero = r["heros"]["heros"][2];  // 獨孤劍聖
          hero["equips"][5] = {{"id", 20020}, {"eid", 7}, {"level", 12}, {"grade", 0}};
        }) {}
};

TEST_F(TreasuresOnly, TheWindowOpensOnTreasureStrengtheningWithTheEquipmentTabsOff) {
  ShowHero(3);
  ASSERT_TRUE(tc.Tap(std::string(kTab) + "StrongBtn"));
  EXPECT_EQ(Screen().srTab, "寶物強化");
  EXPECT_FALSE(tc.Tap(std::string(kWindow) + "Tabs/裝備強化"));
  EXPECT_FALSE(tc.IsShown(std::string(kWindow) + "Rows/3"));
  EXPECT_EQ(tc.Text(std::string(kWindow) + "Rows/2/Value"), "12 / 20");
  // The purple treasure's row carries its particle at sort order 6.
  const host::Node* icon = tc.Under("Formation").Node("StrongWindows/Rows/2/Icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->childCount(), 1u);
  EXPECT_EQ(icon->GetChild(0)->name, "36");
}

TEST(MasterBonus, EachKeyReadsItsText) {
  const std::pair<std::pair<int64_t, double>, std::string> cases[] = {
      {{51, 25}, "傷害+2.5%"}, {{52, 5}, "減傷+0.5%"}, {{51, 30}, "傷害+3%"},   {{40, 150}, "生命+150"},
      {{41, 40}, "攻擊+40"},   {{42, 7}, "防御+7"},    {{47, 2}, "初始怒氣+2"}, {{55, 20}, "物防+20"},
      {{54, 20}, "法防+20"},   {{99, 10}, ""},
  };
  for (const auto& [in, text] : cases)
    EXPECT_EQ(client::FormationEquipCase::GetStrByKeyValue(in.first, in.second), text);
}

}  // namespace
