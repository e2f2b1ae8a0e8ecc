// The war-god statue driven as a player: the statue views by progress and signets, the lighting through
// the fake server with its timeline on the virtual clock, the promotion, the attribute page, the home
// menu's dot and the bad replies and logins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/home/Open.h"
#include "client/view/wings/ChainPanel.h"
#include "client/view/wings/Open.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ChainPanel;
using host::Json;

// The description line once no node is left to light. Both the view table and the last-node test
// compare against it.
constexpr const char* kMax = "戰神像已達最大等級";

// The defaults put progress on statue 12 with two nodes lit, so the next lighting is node 3 at 130
// signets, leaving 370 of 500. A test names just the fields it varies, and designated initialisers
// must keep the order declared here.
struct Start {
  int64_t chain = 12, lit = 2;
  int64_t signets = 500;
  int64_t level = 100;
  int64_t lord = 90030;
};

// One client logged in on the late-game account with its statue progress, signets and lord set.
struct World {
  // `keepLog`: only the log-on, whose lines stay to be read.
  void LogIn(const Start& s, bool keepLog = false) {
    // Subscribed before the login, so triggers sent while logging in are recorded too. An event
    // that carries no value counts as off.
    tc.host->hub.Listen<client::RedPointTrigger>(seen, [this](const client::RedPointTrigger& e) {
      if (e.key == "Chain") dots.push_back(e.on.value_or(false));
    });
    // Changes the account's data before the client gets it. Signets are item 19, and the lord is
    // the first hero of the list, so `lord` replaces that hero's id.
    const auto edit = [&](Json& r) {
      r["heros"]["chain"] = s.chain;
      r["heros"]["chainattr"] = s.lit;
      r["heros"]["heros"][0]["id"] = s.lord;
      r["pack"]["items"]["19"] = s.signets;
      r["role"]["level"] = s.level;
    };
    if (keepLog) {
      testsupport::LogOn(tc, "lategame", edit);
      return;
    }
    testsupport::LogInWith(tc, "lategame", edit);
    // Later `Logged` checks then see what the test itself caused and not lines left by the login.
    tc.host->log.Clear();
  }
  void Open() {
    client::ChainPanelCreate(*tc.client);
    tc.Advance(0.1);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  ChainPanel& Panel() { return tc.Get<ChainPanel>(); }
  host::Node* Node(const std::string& path) { return view.Node(path); }
  // A node counts as lit when its line is drawn. This reads the view and not the model, and the
  // two differ while a lighting's timeline runs.
  bool Lit(int node) { return view.IsShown("Statue/Node" + std::to_string(node) + "/Line"); }
  int LitNodes() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += Lit(i) ? 1 : 0;
    return n;
  }
  std::string Centre() { return Node("Statue/Centre")->Get<host::Image>()->sprite.name(); }
  // The button must be both ungreyed and tappable; a missing node reads as not working.
  bool ButtonWorks() {
    host::Node* b = Node("Statue/Lighting/LightBtn");
    return b && !b->grey && b->takesTaps;
  }
  // Lights once and answers with `reply` (its `seq` added).
  void Light(Json reply) {
    // A failed ASSERT here leaves this helper and not the calling test, so the caller runs on with
    // the failure recorded.
    ASSERT_TRUE(view.Tap("Statue/Lighting/LightBtn"));
    const auto* sent = tc.server->Last("RequestLordUp");
    ASSERT_NE(sent, nullptr);
    // The reply carries the number of the request it answers. `reply` is taken by value, so adding
    // the number leaves the caller's table row unchanged.
    reply["seq"] = sent->body["seq"];
    tc.server->Send("RequestLordUp", reply);
    tc.Frame();
  }
  bool AwardsShown() { return tc.IsShown("AuxEx/FloatAwards"); }
  bool PromotionShown() { return tc.IsShown("AuxEx/PromoteHero"); }

  // `view` is built from `tc`, and members are initialised in the order declared, so `tc` has to
  // stand first.
  testsupport::TestClient tc;
  testsupport::ScopedDriver view = tc.Under("Chain");
  host::Lifetime seen;
  std::vector<bool> dots;
};

// Single-scenario tests inherit the helpers. The table-driven `StatueCases` build a new `World`
// for each row instead, so no row sees the progress of the one before.
class Statue : public ::testing::Test, public World {};

// Level 20 is below the 28 named in the toast, while the default 500 signets would pay for the
// next node, so the level alone keeps the statue shut and its dot off.
TEST_F(Statue, BelowItsLevelTheGateToastsAndNothingOpens) {
  LogIn({.level = 20});
  Open();
  EXPECT_FALSE(tc.IsShown("Chain"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>28</color>級開啟");
  // The dot stays off whatever the signets.
  tc.host->hub.Broadcast(client::kInitRedPoint);
  // Sending no trigger and sending an off trigger are both accepted, hence the check for an empty
  // list.
  EXPECT_TRUE(dots.empty() || !dots.back());
  EXPECT_FALSE(Panel().FlushRedPoint());
}

TEST(StatueCases, TheViewFollowsProgressAndSignets) {
  struct Case {
    const char* name;
    Start start;
    // A statue picked by hand may lie before or after the one in progress, which is how the Done
    // and Locked panels are reached.
    int64_t select;  // 0: the opening's own choice
    int64_t shownStatue;
    const char* panel;  // "Done", "Locked" or "Lighting"
    int lit;
    std::string des, cost;
    bool works;
    bool trail;
    bool dot;
  };
  // Progress 24 with no lit node means all complete: the view stays on statue 23 with five nodes
  // lit and a cost of 0. With 129 signets against 130 the count turns red and both button and dot
  // go off. The dot follows progress and not the selection, so it stays on while the locked statue
  // 13 or the finished statue 2 is viewed.
  const Case cases[] = {
      {"all complete", {.chain = 24, .lit = 0}, 0, 23, "Lighting", 5, kMax, "500 / 0", false, true, false},
      {"a quality statue's fifth node",
       {.chain = 10, .lit = 4, .lord = 90020},
       0,
       10,
       "Lighting",
       4,
       "點亮后: 領主品質提升至<color=#ffeb3e> 橙色</color>",
       "500 / 113",
       true,
       true,
       true},
      {"an attribute node",
       {},
       0,
       12,
       "Lighting",
       2,
       "點亮后: 全體防御值+60",
       "500 / 130",
       true,
       false,
       true},
      {"an item node",
       {.lit = 4},
       0,
       12,
       "Lighting",
       4,
       "點亮后: 獲得金幣*100000",
       "500 / 134",
       true,
       false,
       true},
      {"too few signets",
       {.signets = 129},
       0,
       12,
       "Lighting",
       2,
       "點亮后: 全體防御值+60",
       "<color=#FF0000FF>129</color> / 130",
       false,
       false,
       false},
      {"a future statue", {}, 13, 13, "Locked", 0, "", "", false, false, true},
      {"a completed statue", {}, 2, 2, "Done", 5, "", "", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.LogIn(c.start);
    // Broadcast while the panel is still closed, so the recorded dot doesn't depend on the statue
    // being open.
    w.tc.host->hub.Broadcast(client::kInitRedPoint);
    w.Open();
    ASSERT_TRUE(w.tc.IsShown("Chain"));
    if (c.select) w.Panel().SetSelect(c.select);
    EXPECT_EQ(w.Panel().curIndex(), c.shownStatue);
    // Exactly one of the three panels may show, so the two others are checked as hidden too.
    for (const char* p : {"Done", "Locked", "Lighting"})
      EXPECT_EQ(w.view.IsShown(std::string("Statue/") + p), std::string(p) == c.panel) << p;
    EXPECT_EQ(w.LitNodes(), c.lit);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(w.Node("Statue/Node" + std::to_string(i) + "/Icon")->grey, i > c.lit) << "node " << i;
    // The centre picture is named by the number of lit nodes: two lit nodes give the name ending
    // in 2, a locked statue the one ending in 0.
    EXPECT_EQ(w.Centre(), "圖標_戰神像" + std::to_string(c.lit));
    EXPECT_EQ(w.view.IsShown("Statue/Node5/Trail"), c.trail);
    if (std::string(c.panel) == "Lighting") {
      EXPECT_EQ(w.view.Text("Statue/Lighting/Des"), c.des);
      EXPECT_EQ(w.view.Text("Statue/Lighting/Cost"), c.cost);
      EXPECT_EQ(w.ButtonWorks(), c.works);
    } else {
      EXPECT_FALSE(w.view.IsShown("Statue/Lighting/LightBtn"));
    }
    // The value returned and the last trigger broadcast have to agree, since the menu hears only
    // the trigger.
    EXPECT_EQ(w.Panel().FlushRedPoint(), c.dot);
    EXPECT_EQ(!w.dots.empty() && w.dots.back(), c.dot);
  }
}

TEST_F(Statue, ANodeLightsForItsSignetsAndTheButtonWaitsForTheTimeline) {
  LogIn({});
  Open();
  EXPECT_EQ(view.Text("Statue/Node3/Bubble/Text"), "全體防御值\n+60");
  // An empty `result` means success, and a `newid` of 0 goes with a node that promotes nobody.
  Light({{"result", ""}, {"award", Json::array()}, {"newid", 0}});
  EXPECT_TRUE(tc.server->Last("RequestLordUp")->body.is_object());
  EXPECT_EQ(tc.server->Last("RequestLordUp")->body.size(), 1u) << "only its seq";
  // Signets and progress change as soon as the reply is read, while the drawn nodes wait for the
  // timeline. That is why the view still counts two lit nodes a few lines below.
  EXPECT_EQ(User().GetItem(19), 500 - 130);
  EXPECT_EQ(User().GetChainInfo(), (std::pair<int64_t, int64_t>{12, 3}));
  EXPECT_TRUE(Node("Statue/Node3/Fx")->activeSelf()) << "the lit node's effect plays";
  EXPECT_EQ(view.Text("Top/Power"), std::to_string(User().GetTotalBattlePower()));
  // The view redraws at 0.9 s, the button is held until 1.5 s: a tap meanwhile sends nothing.
  EXPECT_EQ(LitNodes(), 2);
  tc.Advance(0.8);
  // Calls the request directly, past the button, to show that the panel itself holds back a second
  // request while `isUp` is true.
  Panel().RequestLevelUp();
  EXPECT_EQ(tc.server->Count("RequestLordUp"), 1u);
  tc.Advance(0.2);
  EXPECT_EQ(LitNodes(), 3);
  EXPECT_EQ(view.Text("Statue/Lighting/Des"), "點亮后: 全體攻擊力+1");
  EXPECT_EQ(view.Text("Statue/Lighting/Cost"), "370 / 132");
  EXPECT_TRUE(Panel().isUp());
  // The steps add up to 1.6 s, just past the end of the hold, so the next tap is sent as a second
  // request.
  tc.Advance(0.6);
  EXPECT_FALSE(Panel().isUp());
  EXPECT_FALSE(AwardsShown()) << "an empty award floats nothing";
  ASSERT_TRUE(view.Tap("Statue/Lighting/LightBtn"));
  EXPECT_EQ(tc.server->Count("RequestLordUp"), 2u);
}

// Progress stands on statue 10, whose fifth node raises the lord's quality, so its trail shows.
// Statue 11 is selected later to compare one without a trail.
TEST_F(Statue, ATappedNodeReplaysItsBubbleAndOnlyAQualityStatueKeepsItsTrail) {
  LogIn({.chain = 10, .lit = 1, .lord = 90020});
  Open();
  const auto scale = [&](int node) {
    return Node("Statue/Node" + std::to_string(node) + "/Bubble")->localScale.x;
  };
  ASSERT_TRUE(view.Tap("Statue/Node1/Icon"));
  tc.Advance(0.55);
  EXPECT_DOUBLE_EQ(scale(1), 1);
  // Measured from the tap, the bubble is still full at 2.45 s and gone at 2.65 s, after the last
  // step of 0.2 s.
  tc.Advance(1.9);
  EXPECT_DOUBLE_EQ(scale(1), 1) << "it stays two seconds";
  tc.Advance(0.2);
  EXPECT_DOUBLE_EQ(scale(1), 0);
  // The fifth bubble grows from nothing with the trail hidden, and stays.
  EXPECT_TRUE(view.IsShown("Statue/Node5/Trail"));
  ASSERT_TRUE(view.Tap("Statue/Node5/Icon"));
  tc.Frame();
  EXPECT_FALSE(view.IsShown("Statue/Node5/Trail"));
  tc.Advance(0.5);
  EXPECT_TRUE(view.IsShown("Statue/Node5/Trail"));
  tc.Advance(3);
  EXPECT_DOUBLE_EQ(scale(5), 1);
  // An item statue's fifth node has no trail, tapped or not.
  Panel().SetSelect(11);
  EXPECT_FALSE(view.IsShown("Statue/Node5/Trail"));
  ASSERT_TRUE(view.Tap("Statue/Node5/Icon"));
  tc.Advance(1);
  EXPECT_FALSE(view.IsShown("Statue/Node5/Trail"));
}

TEST_F(Statue, TheFifthNodeFloatsItsAwardAtTwoSecondsAndSelectsTheNextStatue) {
  LogIn({.lit = 4});
  Open();
  const int64_t gold = User().GetGold();
  // Item 11 is gold, as the rise in `GetGold` shows, and the count matches the 100000 promised by
  // the node's description.
  Light({{"result", ""}, {"award", {{{"id", 11}, {"count", 100000}, {"hid", 0}}}}, {"newid", 0}});
  EXPECT_EQ(User().GetGold(), gold + 100000) << "into the bag at once";
  EXPECT_EQ(User().GetItem(19), 500 - 134);
  // The fifth node rolls progress over from 12 with four lit to 13 with none; 12 with five lit
  // isn't a state the model passes through here.
  EXPECT_EQ(User().GetChainInfo(), (std::pair<int64_t, int64_t>{13, 0}));
  EXPECT_TRUE(Node("Statue/Node5/Fx")->activeSelf());
  tc.Advance(1.8);
  EXPECT_EQ(Panel().curIndex(), 12);
  EXPECT_TRUE(Panel().isUp());
  EXPECT_FALSE(AwardsShown());
  // At about 1.95 s the next statue is selected and the button is free, but the award is not yet
  // floating; the last step carries the clock past 2 s. The short steps pin that order.
  tc.Advance(0.15);
  EXPECT_EQ(Panel().curIndex(), 13);
  EXPECT_FALSE(Panel().isUp());
  EXPECT_EQ(LitNodes(), 0);
  EXPECT_EQ(view.Text("Statue/Lighting/Des"), "點亮后: 全體攻擊力+130");
  EXPECT_FALSE(PromotionShown());
  EXPECT_FALSE(AwardsShown());
  tc.Advance(0.1);
  EXPECT_TRUE(AwardsShown());
}

TEST_F(Statue, AQualityStatuesFifthNodePromotesTheLordAtOnePointEightSeconds) {
  LogIn({.chain = 10, .lit = 4, .lord = 90020});
  Open();
  // 90030 is the lord's id plus 10, the step the client expects, so no line about `newid` is
  // written. The model holds the new lord at once and only the promotion screen waits for the
  // timeline.
  Light({{"result", ""}, {"award", Json::array()}, {"newid", 90030}});
  ASSERT_NE(User().GetLord(), nullptr);
  EXPECT_EQ(User().GetLord()->id, 90030);
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "newid"));
  tc.Advance(1.75);
  EXPECT_FALSE(PromotionShown());
  tc.Advance(0.1);
  EXPECT_TRUE(PromotionShown());
}

TEST_F(Statue, TheLastNodeShowsTheAllCompleteStateWithoutReopening) {
  LogIn({.chain = 23, .lit = 4});
  Open();
  // Lighting the fifth node of statue 23 moves progress to 24 with none lit, the all-complete
  // state, which the open panel must then draw by itself.
  Light({{"result", ""}, {"award", Json::array()}, {"newid", 90040}});
  tc.Advance(2);
  EXPECT_EQ(User().GetChainInfo(), (std::pair<int64_t, int64_t>{24, 0}));
  EXPECT_EQ(view.Text("Statue/Lighting/Des"), kMax);
  EXPECT_EQ(LitNodes(), 5);
  EXPECT_FALSE(ButtonWorks());
  // With nothing left to light, a direct call writes an error and sends no request, so the count
  // stays at one.
  Panel().RequestLevelUp();
  EXPECT_EQ(tc.server->Count("RequestLordUp"), 1u);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "promote chain level error,chain level was already max"));
}

TEST(StatueCases, ARefusalADropAndAHideEachFreeTheButtonAndChangeNothing) {
  struct Case {
    const char* name;
    // How the pending request ends: a reply with a reason in `result`, a lost connection, or the
    // panel closing before any reply came.
    std::function<void(World&)> end;
    bool toast;
  };
  const Case cases[] = {
      {"refused",
       [](World& t) {
         t.tc.server->Send("RequestLordUp", {{"seq", t.tc.server->Last("RequestLordUp")->body["seq"]},
                                             {"result", "戰神印記不足"}});
       },
       true},
      {"dropped", [](World& t) { t.tc.server->Drop(); }, false},
      {"hidden", [](World& t) { t.Panel().ClosePanel(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.LogIn({});
    w.Open();
    ASSERT_TRUE(w.view.Tap("Statue/Lighting/LightBtn"));
    w.Panel().RequestLevelUp();  // a second tap, under the request's mask
    EXPECT_EQ(w.tc.server->Count("RequestLordUp"), 1u);
    // The guard goes up with the request and not with its reply, so each of the three endings has
    // to lower it.
    EXPECT_TRUE(w.Panel().isUp());
    c.end(w);
    w.tc.Frame();
    EXPECT_FALSE(w.Panel().isUp());
    // Signets are paid on a successful reply only, so 500 signets and two lit nodes must still
    // stand after each ending.
    EXPECT_EQ(w.User().GetItem(19), 500);
    EXPECT_EQ(w.User().GetChainInfo(), (std::pair<int64_t, int64_t>{12, 2}));
    if (c.toast) {
      EXPECT_EQ(w.tc.LastToast(), "戰神印記不足");
    }
  }
}

TEST(StatueCases, TheAttributePageSumsTheLitAttributeNodes) {
  struct Case {
    int64_t chain, lit;
    std::vector<std::string> sums;  // attack, life, physical, magic defence
  };
  // The first row has nothing lit and still shows four sums of +0 instead of blanks.
  const Case cases[] = {
      {1, 0, {"+0", "+0", "+0", "+0"}},
      // Statues 1 and 2 whole and two nodes of statue 3: ten pairs, attack and life only.
      {3, 2, {"+60", "+360", "+0", "+0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    World w;
    w.LogIn({.chain = c.chain, .lit = c.lit, .lord = 90020});
    w.Open();
    ASSERT_TRUE(w.view.Tap("AttrBtn"));
    EXPECT_TRUE(w.view.IsShown("AttrPage"));
    const char* paths[] = {"AttrPage/Atk", "AttrPage/Hp", "AttrPage/Pd", "AttrPage/Md"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(w.view.Text(paths[i]), c.sums[i]) << paths[i];
    ASSERT_TRUE(w.view.Tap("AttrPage/Bg"));
    EXPECT_FALSE(w.view.IsShown("AttrPage"));
  }
}

TEST_F(Statue, TheDotLightsWhenTheLordReachesTheStatuesLevel) {
  LogIn({.level = 20});
  User().role.level = 27;
  // With no exp carried over, adding the whole cost of row 27 brings the lord to exactly 28, the
  // statue's level. The dot must then turn on from the exp gain, with no further broadcast.
  User().role.exp = 0;
  tc.host->hub.Broadcast(client::kInitRedPoint);
  EXPECT_TRUE(dots.empty() || !dots.back());
  const auto row = tc.Get<client::Parser>().GetTexp(27);
  ASSERT_TRUE(row);
  User().AddLordExp(row->Int("cost").value_or(0));
  ASSERT_EQ(User().GetLordLevel(), 28);
  ASSERT_FALSE(dots.empty());
  EXPECT_TRUE(dots.back());
}

TEST_F(Statue, TheDotFollowsTheNextNodeAfterALighting) {
  // Enough for node 3 (130), one short of node 4 (132) afterwards.
  LogIn({.signets = 130 + 131});
  tc.host->hub.Broadcast(client::kInitRedPoint);
  ASSERT_FALSE(dots.empty());
  EXPECT_TRUE(dots.back());
  // The home menu folds it into its statue button.
  client::MainPanelCreate(*tc.client);
  tc.Advance(0.1);
  EXPECT_TRUE(tc.IsShown("Main/Middle/戰神像/red"));
  Open();
  Light({{"result", ""}, {"award", Json::array()}, {"newid", 0}});
  EXPECT_FALSE(dots.back());
  User().AddItem(19, 1);
  EXPECT_TRUE(dots.back());
  // One signet fewer turns it off again.
  User().AddItem(19, -1);
  EXPECT_FALSE(dots.back());
  ASSERT_TRUE(view.Tap("BackBtn"));
  tc.Advance(0.1);
  EXPECT_FALSE(tc.IsShown("Main/Middle/戰神像/red"));
}

TEST(StatueCases, BadRepliesAndLoginsWriteALineAndChangeOnlyWhatCanBeTrusted) {
  struct Case {
    const char* name;
    Start start;
    // A null reply marks a row about bad login data. `LogIn` then keeps the log, because the
    // expected line is written during the log-on.
    Json reply;  // null: no lighting
    // Left empty where the row makes no claim about the log.
    std::string line;
    std::pair<int64_t, int64_t> after;
    int64_t lord;
  };
  // A bad award or `newid` doesn't undo the lighting: the signets are spent and progress moves on.
  // With a `newid` of 90050 the lord still becomes 90030, its own id 90020 plus 10, and not the id
  // sent.
  const Case cases[] = {
      {"award not a list",
       {.lit = 4},
       {{"result", ""}, {"award", "gold"}, {"newid", 0}},
       "RequestLordUp: 'award' is not a list",
       {13, 0},
       90030},
      {"an award entry without an item",
       {.lit = 4},
       {{"result", ""}, {"award", {{{"id", "x"}, {"count", 5}}}}, {"newid", 0}},
       "",
       {13, 0},
       90030},
      {"newid as text",
       {.lit = 4},
       {{"result", ""}, {"award", Json::array()}, {"newid", "90040"}},
       "RequestLordUp: 'newid' is not a whole number",
       {13, 0},
       90030},
      {"newid not the lord's next",
       {.chain = 10, .lit = 4, .lord = 90020},
       {{"result", ""}, {"award", Json::array()}, {"newid", 90050}},
       "newid 90050 is not the lord 90020 + 10",
       {11, 0},
       90030},
      {"chain 25", {.chain = 25, .lit = 0}, nullptr, "heros.chain 25", {25, 0}, 90030},
      {"chainattr 5", {.chain = 12, .lit = 5}, nullptr, "heros.chainattr 5", {12, 5}, 90030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.LogIn(c.start, c.reply.is_null());
    const int64_t gold = w.User().GetGold();
    w.Open();
    ASSERT_TRUE(w.tc.IsShown("Chain"));
    if (!c.reply.is_null()) {
      w.Light(c.reply);
      // Runs beyond the 2 s at which an award would float, so a late credit would be caught by the
      // gold check.
      w.tc.Advance(2.1);
      EXPECT_EQ(w.User().GetGold(), gold) << "no award was trusted";
      // The fifth node costs 113 on statue 10 and 134 on statue 12, the two statues these rows
      // light.
      EXPECT_EQ(w.User().GetItem(19), 500 - (c.start.chain == 10 ? 113 : 134));
    }
    if (!c.line.empty()) {
      EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    }
    EXPECT_EQ(w.User().GetChainInfo(), c.after);
    EXPECT_EQ(w.User().GetLord()->id, c.lord);
    // A clamped progress reads as the ladder holds it: 25 as all complete, a fifth lit node as four.
    if (c.reply.is_null()) {
      // `GetChainInfo` keeps the figures as they came, 25 or five lit nodes, while the panel's
      // `Progress` brings them into range before drawing.
      const std::pair<int64_t, int64_t> read =
          c.after.first > 24 ? std::pair<int64_t, int64_t>{24, 0} : std::pair<int64_t, int64_t>{12, 4};
      EXPECT_EQ(w.Panel().Progress(), read);
      EXPECT_EQ(w.LitNodes(), c.after.first > 24 ? 5 : 4);
    }
  }
}

}  // namespace
