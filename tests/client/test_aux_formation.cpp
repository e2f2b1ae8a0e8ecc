// The quick line-up popup: positions opened by the team levels, heads dragged onto heads swap two
// battle positions once the server agrees, and what a drop elsewhere does (nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/EventHub.h"

namespace {

using client::AuxExPanel;
using host::Json;

// The mid-game line-up (the lord, 50210, 60010, 50010 in positions 1 to 4) with 50020 in position 5;
// the lord at level 45 has positions 1 to 5 open (the team levels are 8, 16, 30, 40, 50).
void FifthHero(Json& reply) {
  Json hero = reply["heros"]["heros"][3];
  hero["hid"] = 5;
  hero["id"] = 50020;
  reply["heros"]["heros"][4] = hero;
}

std::string Pos(int i) { return "BattleFormation/Grid/Pos" + std::to_string(i); }
std::string Head(int i) { return Pos(i) + "/Holder/herohead"; }

class QuickLineup : public ::testing::Test {
protected:
  QuickLineup() : world("midgame.json", FifthHero) { Connect(); }
  // Connected, with the state the test gave: the connect's login request stays unanswered, and its
  // blocking mask is taken down.
  void Connect() {
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    Overlay().ToggleFlower(false);
  }
  // A drop as the panel behaviour reports it, straight to the handler (the request's blocking mask keeps
  // a finger off the popup while a swap is pending).
  void DropOn(int from, int to) {
    host::Node* head = aux.Node(Head(from));
    Overlay().OnBeginDragHeroHead(*head, {});
    Overlay().OnEndDragHeroHead(*head, {{}, {}, aux.Node(Head(to))});
  }
  AuxExPanel& Overlay() { return tc.Get<AuxExPanel>(); }
  client::GameUser& User() { return world.user(); }
  void Open() {
    tc.host->hub.Broadcast(client::OpenBattleFormation{});
    ASSERT_TRUE(aux.IsShown("BattleFormation"));
  }
  void Reply(Json reply) {
    reply["seq"] = tc.server->Last("RequestHeroAdjust")->body["seq"];
    tc.server->Send("RequestHeroAdjust", reply);
    tc.Frame();
  }
  std::size_t Sent() { return tc.server->Count("RequestHeroAdjust"); }
  int64_t HeroAt(int pos) { return User().GetBattleHeroByPos(pos)->id; }

  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
  testsupport::ScopedDriver aux = world.tc.Under("AuxEx");
};

TEST_F(QuickLineup, PositionsOpenByTheTeamLevelsAndTheUpgradeButtonFromSixty) {
  struct Case {
    int64_t level;
    std::vector<bool> open;  // positions 1 to 6
    bool upgrade;
  };
  for (const Case& c : {Case{29, {true, true, true, false, false, false}, false},
                        Case{30, {true, true, true, true, false, false}, false},
                        Case{59, {true, true, true, true, true, true}, false},
                        Case{60, {true, true, true, true, true, true}, true}}) {
    SCOPED_TRACE(c.level);
    User().role.level = c.level;
    Open();  // opening while shown refreshes every cell
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(aux.IsShown(Pos(i) + "/Holder"), c.open[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(aux.IsShown(Pos(i) + "/Lock"), !c.open[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_EQ(aux.IsShown("BattleFormation/AdjustBtn"), c.upgrade);
  }
  // Filled positions show the head and name, an empty one its add button.
  EXPECT_TRUE(aux.IsShown(Head(5)));
  EXPECT_FALSE(aux.IsShown(Pos(5) + "/Holder/AddBtn"));
  EXPECT_FALSE(aux.IsShown(Head(6)));
  EXPECT_TRUE(aux.IsShown(Pos(6) + "/Holder/AddBtn"));
  EXPECT_FALSE(aux.IsShown(Pos(6) + "/Holder/Name"));

  // The dot tells whether some position can pay its next level: 5 of its stone and more than 2000 gold.
  EXPECT_FALSE(aux.IsShown("BattleFormation/AdjustBtn/RedPoint"));
  User().SaveItem(62, 5);
  Open();
  EXPECT_TRUE(aux.IsShown("BattleFormation/AdjustBtn/RedPoint"));
  User().SaveItem(client::GameConst::n_gold, 2000);
  Open();
  EXPECT_FALSE(aux.IsShown("BattleFormation/AdjustBtn/RedPoint"));
}

TEST_F(QuickLineup, AnAwakenedHeroShowsRedWhateverItsQuality) {
  Open();
  EXPECT_EQ(aux.Text(Pos(2) + "/Holder/Name").rfind("<color=#e274ff>", 0), 0u)
      << aux.Text(Pos(2) + "/Holder/Name");
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_FALSE(aux.IsShown("BattleFormation"));
  gameusertest::World awakened("midgame.json", [](Json& r) { r["heros"]["heros"][1]["gift"] = 26; });
  awakened.tc.Get<AuxExPanel>().OnOpenBattleFormation();
  const std::string name = awakened.tc.Text("AuxEx/" + Pos(2) + "/Holder/Name");
  EXPECT_EQ(name.rfind("<color=#ff3f4a>", 0), 0u) << name;

  // A portrait by hero id; a hero without one gives nothing and says so.
  EXPECT_EQ(Overlay().GetHeroHead(50210).name(), "頭像_關羽");
  EXPECT_FALSE(Overlay().GetHeroHead(12345));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetHeroHead error,id:12345 pic:"));
}

TEST_F(QuickLineup, DraggingAHeadOntoAnotherSwapsTheTwoPositionsOnceTheServerAgrees) {
  Open();
  const std::string name2 = aux.Text(Pos(2) + "/Holder/Name"), name5 = aux.Text(Pos(5) + "/Holder/Name");
  gameusertest::EventLog events(tc.host->hub);
  ASSERT_TRUE(aux.Drag(Head(2), Head(5)));
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(tc.server->Last("RequestHeroAdjust")->body,
            Json({{"mode", 1}, {"src", 2}, {"dst", 5}, {"seq", 2}}));
  // The head is back in its cell, taking taps again.
  EXPECT_EQ(aux.Node(Head(2))->parent(), aux.Node(Pos(2) + "/Holder"));
  EXPECT_TRUE(aux.Node(Head(2))->takesTaps);
  // Pending: nothing changes yet, and a second drag sends nothing.
  EXPECT_EQ(aux.Text(Pos(2) + "/Holder/Name"), name2);
  EXPECT_TRUE(aux.IsShown("Mask"));
  DropOn(3, 4);
  EXPECT_EQ(Sent(), 1u);

  Reply({{"result", ""}});
  EXPECT_FALSE(aux.IsShown("Mask"));
  EXPECT_EQ(aux.Text(Pos(2) + "/Holder/Name"), name5);
  EXPECT_EQ(aux.Text(Pos(5) + "/Holder/Name"), name2);
  EXPECT_EQ(HeroAt(2), 50020);
  EXPECT_EQ(HeroAt(5), 50210);
  ASSERT_FALSE(events.lines.empty());
  EXPECT_EQ(events.lines.front(), "Swap_Battle_Hero");

  // A refusal is toasted and changes nothing; the next drag may go again.
  ASSERT_TRUE(aux.Drag(Head(3), Head(4)));
  ASSERT_EQ(Sent(), 2u);
  Reply({{"result", "戰鬥中無法調整"}});
  EXPECT_EQ(tc.LastToast(), "戰鬥中無法調整");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "result:戰鬥中無法調整"));
  EXPECT_EQ(HeroAt(3), 60010);
  EXPECT_EQ(HeroAt(4), 50010);

  // A dropped connection gives a pending swap up.
  ASSERT_TRUE(aux.Drag(Head(3), Head(4)));
  ASSERT_EQ(Sent(), 3u);
  tc.server->Drop();
  tc.Frame();
  Connect();
  DropOn(3, 4);
  EXPECT_EQ(Sent(), 4u);
}

TEST_F(QuickLineup, ADropOnAnythingButAnotherHeadSendsNothing) {
  User().role.level = 55;  // position 6 open and empty
  Open();
  User().role.level = 45;
  Open();  // position 6 locked again
  for (const std::string& to :
       {Head(6), Pos(6) + "/Holder/AddBtn", Pos(6) + "/Lock/Text", std::string("BattleFormation/Backdrop"),
        Head(2), Head(2) + "/Frame", std::string("")}) {
    SCOPED_TRACE(to);
    ASSERT_TRUE(aux.Drag(Head(2), to));
    EXPECT_EQ(aux.Node(Head(2))->parent(), aux.Node(Pos(2) + "/Holder"));
  }
  User().role.level = 55;
  Open();
  ASSERT_TRUE(aux.Drag(Head(2), Head(6)));  // shown but empty: its head is hidden
  ASSERT_TRUE(aux.Drag(Head(2), Pos(6) + "/Holder/AddBtn"));
  EXPECT_EQ(Sent(), 0u);

  // The add button opens the line-up screen, reset.
  ASSERT_TRUE(aux.Tap(Pos(6) + "/Holder/AddBtn"));
  tc.Frame();
  EXPECT_FALSE(aux.IsShown("BattleFormation"));
  EXPECT_TRUE(tc.IsShown("Formation"));
  const auto& formation = tc.Get<client::FormationPanel>();
  EXPECT_FALSE(formation.IsFreshOpen());
  EXPECT_EQ(formation.scrIndex, 1);
  EXPECT_EQ(formation.curTab, "升級");
}

}  // namespace
