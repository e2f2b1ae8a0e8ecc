// The position-upgrade screen: each position's level and bonus texts, its prices against the bag, the
// upgrade request and what its reply changes, the pages and the attribute popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/Overlay.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/Open.h"

namespace {

using host::Json;

constexpr int64_t kGold = 11;

// The mid-game line-up (the lord, 50210, 60010, 50010 in positions 1 to 4), the positions at levels 0, 3, 15
// (the top of its row), 1, 0, 0.
void AtSixty(Json& reply) { reply["heros"]["lineups"] = Json::array({0, 3, 15, 1, 0, 0}); }

std::string Row(int p) { return "Page1/Rows/Row" + std::to_string(p); }

class Embattle : public ::testing::Test {
protected:
  Embattle() : world("midgame.json", AtSixty) {
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    tc.client->overlay().ToggleFlower(false);
    User().role.level = 60;
    User().SaveItem(kGold, 100000);
    for (int64_t item = 62; item <= 67; ++item) User().SaveItem(item, 20);
    client::EmbattlePanelCreate(*tc.client);
    tc.Frame();
  }
  client::GameUser& User() { return world.user(); }
  // Each showing starts afresh.
  void Reopen() {
    ASSERT_TRUE(ui.Tap("Page1/Header/BackBtn"));
    tc.Frame();
    client::EmbattlePanelCreate(*tc.client);
    tc.Frame();
  }
  int64_t Level(int p) { return (*User().GetLineups())[static_cast<std::size_t>(p - 1)]; }
  void Reply(Json reply) {
    reply["seq"] = tc.server->Last("RequestLineup")->body["seq"];
    tc.server->Send("RequestLineup", reply);
    tc.Frame();
  }

  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
  testsupport::ScopedDriver ui = world.tc.Under("Embattle");
};

TEST_F(Embattle, EachPositionShowsItsLevelAndBonusOfItsOwnRow) {
  ASSERT_TRUE(tc.IsShown("Embattle"));
  struct Case {
    int pos;
    std::string now, nowDes, next, nextDes, gold, count;
    bool upgradable;
  };
  const std::vector<Case> cases = {
      // lineatt [44, 5]: level 0 has no bonus yet; 2000 gold and 5 stones for level 1.
      {1, "陣型等級0", "無屬性加成", "陣型等級1", "命中: +0.5%", "2000", "20 / 5", true},
      // [51, 5] at 3: 8000 gold and the fifth count, 20 stones.
      {2, "陣型等級3", "傷害: +1.5%", "陣型等級4", "傷害: +2%", "8000", "20 / 20", true},
      // [52, 5] at the row's top.
      {3, "陣型等級15", "減傷: +7.5%", "陣型等級15", "已達最大級", "0", "20 / 0", false},
      // [59, 2]: a plain value.
      {4, "陣型等級1", "速度: +2", "陣型等級2", "速度: +4", "4000", "20 / 10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    const auto row = ui.Under(Row(c.pos));
    EXPECT_TRUE(ui.IsShown(Row(c.pos)));
    EXPECT_EQ(row.Text("Pos"), std::to_string(c.pos));
    EXPECT_EQ(row.Text("Now/Level"), c.now);
    EXPECT_EQ(row.Text("Now/Des"), c.nowDes);
    EXPECT_EQ(row.Text("Next/Level"), c.next);
    EXPECT_EQ(row.Text("Next/Des"), c.nextDes);
    EXPECT_EQ(row.Text("Gold"), c.gold);
    EXPECT_EQ(row.Text("Material/Count"), c.count);
    EXPECT_FALSE(row.Text("Name").empty());
    EXPECT_EQ(static_cast<bool>(row.Tap("UpBtn")), c.upgradable);
    tc.Frame();
    if (c.upgradable) Reply({{"result", "x"}});
  }
  // Empty positions have no row.
  EXPECT_FALSE(ui.IsShown(Row(5)));
  EXPECT_FALSE(ui.IsShown(Row(6)));
}

TEST_F(Embattle, AShortPriceShowsRedAndKeepsTheButtonOff) {
  const std::string red = "<color=#FF4343FF>";
  struct Case {
    const char* name;
    int64_t gold, stones;
    std::string goldText, count;
    bool upgradable, dot;
  };
  // Position 2 at level 3 asks 8000 gold and 20 of item 63; the others are put out of reach.
  const std::vector<Case> cases = {
      {"both met", 9000, 20, "8000", "20 / 20", true, true},
      {"gold exactly met", 8000, 20, "8000", "20 / 20", true, false},
      {"gold short", 7999, 20, red + "8000</color>", "20 / 20", false, false},
      {"stones short", 9000, 19, "8000", red + "19</color> / 20", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int64_t item : {62, 64, 65, 66, 67}) User().SaveItem(item, 0);
    User().SaveItem(63, c.stones);
    User().SaveItem(kGold, c.gold);
    Reopen();
    EXPECT_EQ(ui.Text(Row(2) + "/Gold"), c.goldText);
    EXPECT_EQ(ui.Text(Row(2) + "/Material/Count"), c.count);
    EXPECT_EQ(client::EmbattlePanelJudgeAdjustRedPoint(*tc.client), c.dot);
    const std::size_t before = tc.server->Count("RequestLineup");
    EXPECT_EQ(static_cast<bool>(ui.Tap(Row(2) + "/UpBtn")), c.upgradable);
    EXPECT_EQ(tc.server->Count("RequestLineup"), before + (c.upgradable ? 1 : 0));
    if (c.upgradable) Reply({{"result", "x"}});
  }
}

TEST_F(Embattle, AnUpgradeSendsItsIndexAndTakesItsPriceOnlyAfterSuccess) {
  User().SaveItem(66, 20);
  // Position 4 (index 3) at level 1: 4000 gold and 10 of item 65.
  ASSERT_TRUE(ui.Tap(Row(4) + "/UpBtn"));
  // A second tap while it is pending (the request's mask covers the button; the screen's own guard too).
  tc.Get<client::EmbattlePanel>().RequestLineUp(3, 1);
  EXPECT_EQ(tc.server->Count("RequestLineup"), 1u);
  EXPECT_EQ(tc.server->Last("RequestLineup")->body["index"], 3);
  EXPECT_EQ(User().GetGold(), 100000);
  Reply({{"result", ""}});
  EXPECT_EQ(User().GetGold(), 96000);
  EXPECT_EQ(User().GetItem(65), 10);
  EXPECT_EQ(Level(4), 2);
  EXPECT_EQ(Level(3), 15);
  // The row is drawn again from the new level.
  EXPECT_EQ(ui.Text(Row(4) + "/Now/Level"), "陣型等級2");
  EXPECT_EQ(ui.Text(Row(4) + "/Gold"), "6000");
  EXPECT_EQ(ui.Text(Row(4) + "/Material/Count"), "<color=#FF4343FF>10</color> / 15");
  EXPECT_FALSE(ui.Tap(Row(4) + "/UpBtn"));
  User().AddItem(65, 20);
  EXPECT_EQ(ui.Text(Row(4) + "/Material/Count"), "30 / 15") << "a position stone gained redraws the rows";

  // A refusal toasts it and changes nothing; so does a reply of the wrong kind, with its line.
  struct Case {
    Json reply;
    std::string toast;
  };
  for (const Case& c : {Case{{{"result", "材料不足"}}, "材料不足"}, Case{{{"result", nullptr}}, ""},
                        Case{{{"result", 0}}, ""}, Case{Json::object(), ""}}) {
    SCOPED_TRACE(c.reply.dump());
    tc.client->overlay().Toast("-");
    ASSERT_TRUE(ui.Tap(Row(4) + "/UpBtn"));
    Reply(c.reply);
    EXPECT_EQ(tc.LastToast(), c.toast.empty() ? "-" : c.toast);
    EXPECT_EQ(User().GetGold(), 96000);
    EXPECT_EQ(User().GetItem(65), 30);
    EXPECT_EQ(Level(4), 2);
  }
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestLineup"));
}

TEST_F(Embattle, ASwapRefreshesTheRowsWithTheNewHeroInTheOldPosition) {
  const std::string two = ui.Text(Row(2) + "/Name"), four = ui.Text(Row(4) + "/Name");
  ASSERT_NE(two, four);
  User().BattleHeroSwap(2, 4);
  EXPECT_EQ(ui.Text(Row(2) + "/Name"), four);
  EXPECT_EQ(ui.Text(Row(4) + "/Name"), two);
  // The level stays with the position.
  EXPECT_EQ(ui.Text(Row(2) + "/Now/Level"), "陣型等級3");
}

TEST_F(Embattle, PagesAndTheAttributePopup) {
  ASSERT_TRUE(ui.Tap(Row(2)));
  EXPECT_TRUE(ui.IsShown("Page1/AttrPopup"));
  EXPECT_EQ(ui.Text("Page1/AttrPopup/Title"), "<color=#FFE400FF>增傷</color>(陣位1級開啟)");
  EXPECT_EQ(ui.Text("Page1/AttrPopup/Text"), "傷害百分比增加");
  ASSERT_TRUE(ui.Tap("Page1/AttrPopup/Bg"));
  EXPECT_FALSE(ui.IsShown("Page1/AttrPopup"));
  auto& panel = tc.Get<client::EmbattlePanel>();
  panel.ShowEmbattleAttr(45);
  EXPECT_FALSE(ui.IsShown("Page1/AttrPopup"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "錯誤的陣位屬性:45"));
  EXPECT_EQ(panel.ComputeEmbatlleDes(60, 5, 1), "");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "錯誤的陣法屬性:60"));
  EXPECT_EQ(panel.ComputeEmbatlleDes(44, 15, 3), "命中: +4.5%");

  ASSERT_TRUE(ui.Tap("Page1/Header/ChangeBtn"));
  EXPECT_FALSE(ui.IsShown("Page1"));
  EXPECT_TRUE(ui.IsShown("Page2"));
  ASSERT_TRUE(ui.Tap("Page2/Header/BackBtn"));
  EXPECT_TRUE(ui.IsShown("Page1"));
  ASSERT_TRUE(ui.Tap("Page1/Header/BackBtn"));
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Embattle"));
}

}  // namespace
