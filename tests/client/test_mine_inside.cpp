// The mine map once its area has arrived: the player's figure, taps on nodes and the steps they ask
// for, chests, the monster and the merchant, the mines' pages and their paid requests, and the end of
// the player's mine while inside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/PushHandlers.h"
#include "client/view/mine/BattlePanel.h"
#include "client/view/mine/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/minegame/MineGame.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// One mine as the server describes it. A uid of 0 means nobody holds it, and skin, level and power
// are then 0 as well; any other uid gets the fixed level 58 and power 412300 that the occupant's
// page is checked against.
Json Spot(int64_t pos, int64_t key, int64_t uid = 0, std::string name = "", int64_t occupied = 0) {
  return {{"pos", pos},
          {"key", key},
          {"occupyTime", occupied},
          {"uid", uid},
          {"name", name},
          {"skin", uid ? 50210 : 0},
          {"level", uid ? 58 : 0},
          {"power", uid ? 412300 : 0},
          {"enhance", 0},
          {"used", 0},
          {"goods", {0, 0, 0}}};
}

// The area the peer's "miner" first sees around node 2081.
Json Area(int64_t now) {
  // Nodes count along rows of 64, so 2017 lies one row from 2081 and 1889 three. Node 2145 is
  // listed twice on purpose, and 2405 and 2341 lie under the fog. The holder of mine 1889 is the
  // same player who stands on 2018, there for an hour at the given time.
  return {{"protos",
           {{{"treasures",
              {{{"pos", 2145}, {"chest", 5401}, {"level", 1}},
               {{"pos", 2145}, {"chest", 5402}, {"level", 1}},
               {{"pos", 2209}, {"chest", 5402}, {"level", 1}},
               {{"pos", 2405}, {"chest", 5411}, {"level", 2}}}},
             {"monsters", {{{"pos", 2017}, {"hero", 50020}, {"level", 2}}}},
             {"merchants", {{{"pos", 2016}, {"key", 3}}}},
             {"mines", {Spot(2083, 2), Spot(1889, 3, 10081001, "赤月", now - 3600), Spot(2093, 1)}}}}},
          {"ps",
           {{{"id", 10081001},
             {"behave", 0},
             {"pos", 2018},
             {"info",
              {{"skin", 50210},
               {"name", "赤月"},
               {"guild", ""},
               {"level", 58},
               {"power", 412300},
               {"grade", 4}}}},
            {{"id", 10082001},
             {"behave", 0},
             {"pos", 2341},
             {"info",
              {{"skin", 90010},
               {"name", "玄武"},
               {"guild", ""},
               {"level", 52},
               {"power", 301800},
               {"grade", 3}}}}}}};
}

// The visible text of a rich-text line.
std::string Plain(const std::string& line) { return std::regex_replace(line, std::regex("<[^>]*>"), ""); }

// Brings a client to the point where the area is shown and the figure stands on its node. As with
// the other fixture, the requests listed in the constructor have no canned replies, so each test
// answers them itself.
class OnTheMap {
public:
  // The edit changes the login reply, while entry replaces the reply to the mine request. Both are
  // applied before the panel can react, so a test can start as a GM or with the day's attacks used
  // up.
  explicit OnTheMap(std::function<void(Json&)> edit = {}, Json entry = testsupport::MineEntryReply()) {
    testsupport::LogInWith(tc, "miner", [&](Json& r) {
      if (edit) edit(r);
    });
    for (const char* name :
         {"RequestMineEnter", "RequestMineMove", "RequestMineAction", "RequestMineLook", "RequestMineHarvest",
          "RequestMineLeave", "RequestMineAccelerate", "RequestMineEnhance", "RequestMineBuyEnergy"})
      tc.server->answers.erase(name);
    client::BattlePanelCreate(*tc.client, true);
    tc.Frame();
    Answer("RequestMineEnter", std::move(entry));
    // Pushed only after the entry is answered; until it arrives there is no figure on the map. The
    // time comes from the client's own clock, so the occupation an hour ago is an hour old for the
    // client too.
    tc.server->Send("NotifyMineInfo", Area(static_cast<int64_t>(tc.clock.DeviceEpoch())));
    tc.Advance(1);
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  client::BattlePanel& Screen() { return tc.Get<client::BattlePanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Dereferences the panel's game without a check, which holds because the constructor has already
  // opened the panel.
  host::MineGame& Game() { return *Screen().Game(); }
  // The result tells whether the tap landed on the node, not whether it had an effect: a far plain
  // node returns true and sends nothing. Effects are checked through requests, toasts and popups.
  bool TapNode(int64_t node) {
    const bool landed = Game().TapNode(node);
    tc.Frame();
    return landed;
  }
  // Asks for a single line, the newest, and strips its colour tags so that tests can compare plain
  // text.
  std::string LastReport() {
    const std::string all = Game().ReadBattleReport(Screen().ReportPath(), 1);
    return Plain(all);
  }

  TestClient tc;
};

// Status 2 is the player's own node, 3 a node that can be stepped onto, and 1 one that is seen but
// blocked, by a chest, a monster, a merchant or the ground itself. Node 2018 is 3 although another
// player stands there, so players do not block the way.
TEST(MineMapInside, TheFigureStandsOnItsNodeAndTheFogOpensAroundIt) {
  OnTheMap m;
  ASSERT_TRUE(m.Screen().mine.self);
  EXPECT_EQ(m.Screen().mine.self->pos, 2081);
  EXPECT_EQ(m.Screen().mine.self->info.name, m.User().GetLordName());
  struct Case {
    int64_t node;
    int status;
  };
  for (const Case& k :
       std::vector<Case>{{2081, 2}, {2082, 3}, {2018, 3}, {2145, 1}, {2080, 1}, {2016, 1}, {2017, 1}})
    EXPECT_EQ(m.Game().GetNodeStatus(k.node), k.status) << k.node;
  // Refers into the panel's own world, which goes away when the player leaves, so it must not be
  // used past that point.
  const client::NotifyMineInfo& world = *m.Screen().mine.world;
  EXPECT_EQ(world.treasures.at(2145).chest, 5401) << "the first chest on a node wins";
  EXPECT_FALSE(world.miners.at(10082001).isVisible) << "玄武 stands under fog";
  EXPECT_FALSE(world.treasures.at(2405).isVisible);
}

TEST(MineMapInside, TapsOnPlainNodes) {
  OnTheMap m;
  m.tc.host->log.Clear();
  EXPECT_TRUE(m.TapNode(2081));  // the own node: nothing
  EXPECT_EQ(m.tc.server->Count("RequestMineMove"), 0u);
  // Node 2413, five rows below 2093. The same node is where the GM test jumps to.
  EXPECT_TRUE(m.TapNode(2093 + 64 * 5));  // far and plain: nothing for a player
  EXPECT_EQ(m.tc.server->Count("RequestMineMove"), 0u);
  EXPECT_TRUE(m.TapNode(2080));
  // Blocked ground answers with a toast and sends no request.
  EXPECT_EQ(m.tc.LastToast(), "不可行走區域");
  EXPECT_TRUE(m.TapNode(2082));
  ASSERT_EQ(m.tc.server->Count("RequestMineMove"), 1u);
  const Json& sent = m.tc.server->Last("RequestMineMove")->body;
  // Direction 6 is the step to the next higher node in the same row; the target node is sent along
  // with it.
  EXPECT_EQ(sent["dir"], 6);
  EXPECT_EQ(sent["pos"], 2082);
  // The first move is still unanswered, so this second tap is swallowed.
  EXPECT_TRUE(m.TapNode(2082));
  EXPECT_EQ(m.tc.server->Count("RequestMineMove"), 1u) << "one move at a time";
  EXPECT_EQ(m.Screen().mine.self->pos, 2081) << "nothing moves before the reply";
  m.Answer("RequestMineMove", {{"result", ""}, {"energy", 85}});
  // The figure takes a moment to walk, so its position is checked after 0.7 s and not right after
  // the reply.
  m.tc.Advance(0.7);
  EXPECT_EQ(m.Screen().mine.self->pos, 2082);
  EXPECT_EQ(m.tc.Text("Battle/Energy/Text"), "85");
  // The reply's energy reaches both the counter on the map and the player's state.
  EXPECT_EQ(m.User().GetMineEnergy(), 85);
  // A move whose energy is not a whole number still steps; the counter keeps its figure.
  EXPECT_TRUE(m.TapNode(2081));
  // The figure 84 arrives as text. The step is carried out all the same, because the server
  // granted it; only the energy is left out, so the counter stays at 85.
  m.Answer("RequestMineMove", {{"result", ""}, {"energy", "84"}});
  m.tc.Advance(0.7);
  EXPECT_EQ(m.Screen().mine.self->pos, 2081);
  EXPECT_EQ(m.tc.Text("Battle/Energy/Text"), "85");
}

TEST(MineMapInside, AGmJumpsToAFarNode) {
  OnTheMap m([](Json& r) { r["role"]["gm"] = 1; });
  EXPECT_TRUE(m.Screen().mine.world->treasures.at(2405).isVisible) << "a GM sees through the fog";
  EXPECT_TRUE(m.TapNode(2093 + 64 * 5));
  ASSERT_EQ(m.tc.server->Count("RequestMineMove"), 1u);
  // A jump is sent with direction 7 instead of a step's direction.
  EXPECT_EQ(m.tc.server->Last("RequestMineMove")->body["dir"], 7);
  m.Answer("RequestMineMove", {{"result", ""}, {"energy", 80}});
  // Checked without letting time pass: a jump puts the figure on its node at once, unlike a walked
  // step.
  EXPECT_EQ(m.Screen().mine.self->pos, 2093 + 64 * 5);
}

TEST(MineMapInside, AChestNextToThePlayerOpensAndIsLogged) {
  OnTheMap m;
  EXPECT_TRUE(m.TapNode(2145));
  ASSERT_EQ(m.tc.server->Count("RequestMineAction"), 1u);
  const Json& sent = m.tc.server->Last("RequestMineAction")->body;
  // Mode 1 opens a chest; the monster uses 2 and the occupation 4, all through the same request.
  EXPECT_EQ(sent["mode"], 1);
  EXPECT_EQ(sent["dir"], 1);
  const int64_t gold = m.User().GetGold();
  m.Answer("RequestMineAction", {{"result", ""},
                                 {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 3000}},
                                                         {{"hid", 0}, {"id", 50}, {"count", 1}}})}});
  EXPECT_EQ(m.User().GetGold(), gold + 3000);
  // The line names the gold alone, although the reply also gave one of id 50. The sum of the visit
  // below does hold both.
  EXPECT_EQ(m.LastReport(), "◆拾取『青銅寶箱』，獲得『金幣』 3000個");
  EXPECT_FALSE(m.Screen().mine.world->HasTreasure(2145));
  // The node was 1 while the chest stood on it. Removing the chest has to refresh the status, or
  // the node would stay blocked.
  EXPECT_EQ(m.Game().GetNodeStatus(2145), 3);
  ASSERT_TRUE(m.tc.IsShown("Battle/ChestPop"));
  ASSERT_TRUE(m.tc.Tap("Battle/ChestPop/AcceptBtn"));
  EXPECT_TRUE(m.tc.IsShown("AuxEx/ShowAwards"));
  // Chests count towards the visit's sum just as harvests do, so they appear in the summary on
  // leaving.
  EXPECT_EQ(m.Screen().SumAwards(), (std::vector<std::pair<int64_t, int64_t>>{{11, 3000}, {50, 1}}));
}

TEST(MineMapInside, TheMonsterFightsAndOnlyAWinIsLogged) {
  OnTheMap m;
  EXPECT_TRUE(m.TapNode(2017));
  ASSERT_TRUE(m.tc.IsShown("Battle/MonsterPop"));
  EXPECT_TRUE(m.tc.IsShown("Battle/MonsterPop/FightBtn"));
  EXPECT_EQ(m.tc.Text("Battle/MonsterPop/Text"), "盤踞礦道的悍匪，擊敗他可得金幣與突破石。");
  // Taken before the fight and compared as a whole, so a loss may not add or alter a single line
  // among the last ten.
  const std::string before = m.Game().ReadBattleReport(m.Screen().ReportPath(), 10);
  ASSERT_TRUE(m.tc.Tap("Battle/MonsterPop/FightBtn"));
  EXPECT_EQ(m.tc.server->Last("RequestMineAction")->body["mode"], 2);
  m.Answer("RequestMineAction", {{"result", ""}, {"win", 0}, {"data", ""}, {"awards", Json::array()}});
  // A lost fight leaves the monster in place, so the player can tap it again.
  EXPECT_TRUE(m.Screen().mine.world->HasMonster(2017));
  EXPECT_EQ(m.Game().ReadBattleReport(m.Screen().ReportPath(), 10), before) << "a loss writes nothing";
  EXPECT_TRUE(m.TapNode(2017));
  ASSERT_TRUE(m.tc.Tap("Battle/MonsterPop/FightBtn"));
  m.Answer("RequestMineAction", {{"result", ""},
                                 {"win", 1},
                                 {"data", ""},
                                 {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 5000}}})}});
  // On a win three things change together: the monster leaves the world, the report gains a line
  // and the node opens.
  EXPECT_FALSE(m.Screen().mine.world->HasMonster(2017));
  EXPECT_EQ(m.LastReport(), "◆擊敗野怪『林嵐』，獲得『金幣』 5000個");
  EXPECT_EQ(m.Game().GetNodeStatus(2017), 3) << "the freed node can be stepped onto";
}

TEST(MineMapInside, TheMerchantSellsForItsPriceOnly) {
  // One gem short of the price of 200, to test the limit from below.
  OnTheMap m([](Json& r) { r["pack"]["gem"] = 199; });
  EXPECT_TRUE(m.TapNode(2016));
  ASSERT_TRUE(m.tc.IsShown("Battle/MerchantPop"));
  EXPECT_EQ(m.tc.Text("Battle/MerchantPop/Price1"), "200");
  ASSERT_TRUE(m.tc.Tap("Battle/MerchantPop/BuyBtn"));
  EXPECT_EQ(m.tc.LastToast(), "鉆石不足");
  // The balance is compared before sending, so a purchase that cannot be paid costs no request.
  EXPECT_EQ(m.tc.server->Count("RequestMineAction"), 0u);
  // Exactly 200 is enough. The popup stayed open through the refusal, so the button can be tapped
  // again straight away.
  m.User().AddGem(1);
  ASSERT_TRUE(m.tc.Tap("Battle/MerchantPop/BuyBtn"));
  ASSERT_EQ(m.tc.server->Count("RequestMineAction"), 1u);
  m.Answer("RequestMineAction", {{"result", ""}});
  // The reply names no price, so the popup's own 200 is taken: 200 - 200 = 0. This differs from
  // buying energy, where the reply says what to charge.
  EXPECT_EQ(m.User().GetGem(), 0);
  const auto* td = m.tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(td, nullptr);
  // The 3 in the name is the merchant's key from the area, and the amount is the full price for a
  // quantity of 1.
  EXPECT_EQ(td->args, Json::array({"新世界商人購買(3)花費", 1.0, 200.0}));
  EXPECT_EQ(m.LastReport(), "◆巧遇神秘商人，購得『突破石』 5個");
  // The merchant sells once and is gone from the map afterwards.
  EXPECT_FALSE(m.Screen().mine.world->HasMerchant(2016));
}

TEST(MineMapInside, AFreeMineIsOccupiedAndItsPopupOpensOnThePush) {
  OnTheMap m;
  // Next to the free 銀礦 from 2082.
  EXPECT_TRUE(m.TapNode(2082));
  m.Answer("RequestMineMove", {{"result", ""}, {"energy", 85}});
  m.tc.Advance(0.7);
  EXPECT_TRUE(m.TapNode(2083));
  ASSERT_TRUE(m.tc.IsShown("Battle/MinePop/nobody"));
  EXPECT_EQ(m.tc.Text("Battle/MinePop/nobody/Title"), "銀礦");
  // Left is the allowance of 5 minus the attacks already made; one is used, so 4 remain.
  EXPECT_EQ(m.tc.Text("Battle/MinePop/nobody/Tip"), "今日剩余占領次數:4/5");
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/nobody/OccupyBtn"));
  const Json& sent = m.tc.server->Last("RequestMineAction")->body;
  EXPECT_EQ(sent["mode"], 4);
  // For an occupation dir carries the mine's node and not a direction, and level carries the
  // mine's key, here 2.
  EXPECT_EQ(sent["dir"], 2083);
  EXPECT_EQ(sent["id"], 2083);
  EXPECT_EQ(sent["level"], 2);
  // The reply only closes the popup. Whose mine it is changes with the push below, which names
  // this player's id as the holder.
  m.Answer("RequestMineAction", {{"result", ""}});
  EXPECT_FALSE(m.tc.IsShown("Battle/MinePop"));
  const int64_t me = m.User().role.id;
  m.tc.server->Send(
      "NotifyMineInfo",
      {{"protos",
        {{{"treasures", Json::array()},
          {"monsters", Json::array()},
          {"merchants", Json::array()},
          {"mines",
           {Spot(2083, 2, me, m.User().GetLordName(), static_cast<int64_t>(m.tc.clock.DeviceEpoch()))}}}}},
       {"ps", Json::array()}});
  // One second after the push is still too early and two seconds are past the delay of 1.5 s, so
  // the two checks enclose the moment.
  m.tc.Advance(1);
  EXPECT_FALSE(m.tc.IsShown("Battle/MinePop"));
  m.tc.Advance(1);
  ASSERT_TRUE(m.tc.IsShown("Battle/MinePop/myself")) << "the own mine's popup, 1.5 s after the push";
  EXPECT_TRUE(m.Screen().mine.self->IsOccupyingMine());
  // Moving is refused while occupying.
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/Bg"));
  EXPECT_TRUE(m.TapNode(2081));
  EXPECT_EQ(m.tc.LastToast(), "礦區占領期間不可移動");
  // The speed-up asks first.
  EXPECT_TRUE(m.TapNode(2083));
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/myself/SpeedBtn"));
  ASSERT_TRUE(m.tc.IsShown("AuxEx/Tip01"));
  EXPECT_EQ(m.tc.Text("AuxEx/Tip01/Content"), "是否花費180鉆石進行加速");
  // Nothing is sent until the question is confirmed, as the count right after shows.
  ASSERT_TRUE(m.tc.Tap("AuxEx/Tip01/ok"));
  ASSERT_EQ(m.tc.server->Count("RequestMineAccelerate"), 1u);
  EXPECT_EQ(m.tc.server->Last("RequestMineAccelerate")->body["pos"], 2083);
  const int64_t gems = m.User().GetGem();
  m.Answer("RequestMineAccelerate", {{"result", ""}, {"gem", 180}});
  // Here too the charge comes from the reply.
  EXPECT_EQ(m.User().GetGem(), gems - 180);
  // VIP 4: the third extension is refused before its dialog.
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/myself/Extend3"));
  EXPECT_EQ(m.tc.LastToast(), "VIP等級不足請前往充值");
  // The mine ends: harvested once, shown inside in its ended form.
  m.tc.server->Send("NotifyMineFinish", {{"key", 2}, {"info", nullptr}, {"awards", {11, 2000, 50, 1}}});
  m.tc.Frame();
  ASSERT_EQ(m.tc.server->Count("RequestMineHarvest"), 1u);
  EXPECT_TRUE(m.tc.IsShown("Battle/MinePop/myself/AcceptBtn"));
  // The occupation ends with the push itself, before the harvest is answered, so the player is
  // free to move again without waiting for it.
  EXPECT_FALSE(m.Screen().mine.self->IsOccupyingMine());
  m.Answer("RequestMineHarvest",
           {{"result", ""}, {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 2000}}})}});
  // The sum follows the harvest's reply: the one item of id 50 that the push announced is not in
  // it.
  EXPECT_EQ(m.Screen().SumAwards(), (std::vector<std::pair<int64_t, int64_t>>{{11, 2000}}));
}

// At the day's cap the occupation is refused before sending.
TEST(MineMapInside, TheDaysOccupationsAreCapped) {
  Json entry = testsupport::MineEntryReply();
  // Leaves 5 - 5 = 0 attempts. The popup still opens and shows the count; only its button refuses.
  entry["attack"] = 5;  // VIP 4 allows five
  OnTheMap m({}, entry);
  EXPECT_TRUE(m.TapNode(2082));
  m.Answer("RequestMineMove", {{"result", ""}, {"energy", 85}});
  m.tc.Advance(0.7);
  EXPECT_TRUE(m.TapNode(2083));
  EXPECT_EQ(m.tc.Text("Battle/MinePop/nobody/Tip"), "今日剩余占領次數:0/5");
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/nobody/OccupyBtn"));
  EXPECT_EQ(m.tc.LastToast(), "今日攻打礦石次數已用完，請提升VIP等級");
  EXPECT_EQ(m.tc.server->Count("RequestMineAction"), 0u);
}

TEST(MineMapInside, AnotherPlayersMineShowsItsOccupant) {
  // Mine 1889 is three rows away from the figure. A GM sees through the fog and can tap it without
  // walking there, so its page can be checked from a distance.
  OnTheMap m([](Json& r) { r["role"]["gm"] = 1; });
  EXPECT_TRUE(m.TapNode(1889));
  ASSERT_TRUE(m.tc.IsShown("Battle/MinePop/their"));
  // Level and power are those Spot gives to an occupied mine.
  EXPECT_EQ(m.tc.Text("Battle/MinePop/their/Level"), "等級：58");
  EXPECT_EQ(m.tc.Text("Battle/MinePop/their/Power"), "戰力：412300");
  // The right to look from afar does not extend to fighting: the button needs the player on a
  // neighbouring node.
  EXPECT_FALSE(m.tc.IsShown("Battle/MinePop/their/FightBtn")) << "not next to it";
}

TEST(MineMapInside, TapsDoNothingBeforeTheAreaArrives) {
  // Built by hand, since the OnTheMap constructor would push the area at once and skip the moment
  // under test.
  TestClient tc;
  testsupport::LogInWith(tc, "miner");
  tc.server->answers.erase("RequestMineEnter");
  tc.server->answers.erase("RequestMineMove");
  client::BattlePanelCreate(*tc.client, true);
  tc.Frame();
  const auto* sent = tc.server->Last("RequestMineEnter");
  ASSERT_NE(sent, nullptr);
  Json reply = testsupport::MineEntryReply();
  // The reply has to repeat the request's seq to be matched with it.
  reply["seq"] = sent->body["seq"];
  tc.server->Send("RequestMineEnter", reply);
  tc.Frame();
  auto& screen = tc.Get<client::BattlePanel>();
  EXPECT_TRUE(screen.IsInMine());
  // Inside, but without a figure: code reached between the entry and the first area must check
  // mine.self before using it.
  EXPECT_FALSE(screen.mine.self);
  screen.Game()->TapNode(2082);
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestMineMove"), 0u);
  tc.server->Send("NotifyMineInfo", Area(static_cast<int64_t>(tc.clock.DeviceEpoch())));
  tc.Advance(1);
  ASSERT_TRUE(screen.mine.self);
  EXPECT_EQ(screen.mine.self->pos, 2081);
}

// The fog is written every ten seconds: the stamp under "-1" and the statuses around the figure.
TEST(MineMapInside, TheFogFileIsWrittenEveryTenSeconds) {
  OnTheMap m;
  const std::filesystem::path file = m.tc.DataFolder() / m.Screen().FogPath();
  // One second past the interval of ten, so one write has surely taken place.
  m.tc.Advance(11);
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  std::ifstream in(file);
  // Exceptions are switched off, so a damaged file gives a value that is not an object and fails
  // the next check instead of throwing.
  const Json fog = Json::parse(in, nullptr, false);
  ASSERT_TRUE(fog.is_object());
  // The key -1 cannot clash with a node, as nodes start at 1.
  EXPECT_EQ(fog.value("-1", 0), 1767196800);
  // The numbers are those of GetNodeStatus. The fallback of -1 is no status used here, so a
  // missing key cannot pass for a stored one.
  EXPECT_EQ(fog.value("2081", -1), 2);
  EXPECT_EQ(fog.value("2082", -1), 3);
}

// A drag of 3.5 s that keeps moving asks for at most three looks on the way and one at its end; the
// arrow shows once the camera is far from the figure.
TEST(MineMapInside, ADragAsksForLooksAtMostOnceASecond) {
  OnTheMap m;
  // The looks are answered automatically, so an open request does not hold back the next one and
  // only the time limit is measured.
  m.tc.server->answers["RequestMineLook"] = {{"result", ""}};
  // Opening the map may already have sent looks, so everything below is counted from this figure.
  const std::size_t before = m.tc.server->Count("RequestMineLook");
  m.Screen().OnPointerBeginDrag();
  // 105 frames make up the 3.5 s. The camera moves in every frame, for 8.4 units in total, which
  // takes it far enough from the figure for the arrow.
  for (int frame = 0; frame < 105; ++frame) {
    m.Game().Camera().Pan({0.08, 0.0});
    m.Screen().OnPointerDrag();
    m.tc.Frame();
  }
  const std::size_t during = m.tc.server->Count("RequestMineLook") - before;
  EXPECT_GE(during, 1u);
  EXPECT_LE(during, 3u);
  EXPECT_TRUE(m.Screen().pointShowing);
  EXPECT_TRUE(m.tc.IsShown("Battle/Arrow"));
  m.Screen().OnPointerEndDrag();
  // The end of the drag sends its look at once, even if the last one was less than a second ago,
  // so the area where the camera stops is asked for.
  EXPECT_EQ(m.tc.server->Count("RequestMineLook") - before, during + 1);
  m.tc.Frame();
  // The arrow's tap hides it and brings the camera back; its end asks for one look at the figure.
  ASSERT_TRUE(m.tc.Tap("Battle/Arrow"));
  EXPECT_FALSE(m.tc.IsShown("Battle/Arrow"));
  m.tc.Advance(5);
  // Exactly one more than after the drag: the way back sends none of its own, only its end does.
  EXPECT_EQ(m.tc.server->Count("RequestMineLook") - before, during + 2);
  EXPECT_EQ(m.tc.server->Last("RequestMineLook")->body["pos"], 2081);
}

TEST(MineMapInside, LeavingGivesEveryModelBack) {
  OnTheMap m;
  // Nothing was collected in this visit, so the tap sends the leave directly without a summary
  // page.
  ASSERT_TRUE(m.tc.Tap("Battle/BackBtn"));
  m.Answer("RequestMineLeave", {});
  // The world and the figure are both released on leaving, so neither may be read afterwards
  // without a check.
  EXPECT_FALSE(m.Screen().mine.world);
  EXPECT_FALSE(m.Screen().mine.self);
  EXPECT_FALSE(m.Screen().IsInMine());
}

}  // namespace
