// The cross-server arena and the warrior store on the late-game account through the fake server: the
// opponents as player views (robots, empty line-ups, the own row), the reward tiers, the fight check,
// the fights with and without playback, the sweep popup, the coin sync, the dots, the store's buy
// buttons and purchases; and their rows of the table over every mode screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/pvp/CrossArenaPanel.h"
#include "client/view/pvp/Open.h"
#include "client/view/pvp/WarriorStorePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::CrossArenaPanel;
using client::WarriorStorePanel;
using host::Json;
using testsupport::TestClient;

// State puts this uid on its last peer, so the own row keeps entry 24 whatever rank a test gives
// it.
constexpr int64_t kOwnId = 1003001;  // the late-game account's role

// One line-up slot as the server sends it. The equipment list holds a piece and a null, so reading
// an entry meets both a filled and an empty equipment place.
Json Slot(int64_t hero, int64_t level = 80) {
  return {{"hero", hero},
          {"level", level},
          {"grade", 5},
          {"gift", 0},
          {"equipStructs", Json::array({{{"id", 10010}, {"level", 20}, {"grade", 2}}, nullptr})}};
}

// One ranked opponent. `rank` counts from 0 here, while the panel's ranks and the screen count
// from 1. The default line-up has two heroes, so a test can spoil the second and still find a lord
// in the first.
Json Entry(int64_t uid, int64_t rank, std::string name,
           Json formation = Json::array({Slot(90020), Slot(50010)})) {
  return {
      {"uid", uid},   {"name", std::move(name)},          {"level", 90}, {"icon", 50010}, {"power", 123456},
      {"rank", rank}, {"formation", std::move(formation)}};
}

// 25 entries at ranks 0 to 24 (shown 1 to 25): players, then the robot 0 with an empty line-up at 22,
// a player with an empty line-up at 23 and the own entry at 24; the own rank is `own` (shown).
Json State(int64_t own, int64_t coins = 120) {
  Json peers = Json::array();
  // The player uids run from 2000002 to 2020002, far above the small uids that the robots below
  // carry.
  for (int64_t r = 0; r < 21; ++r)
    peers.push_back(Entry(2000000 + r * 1000 + 2, r, "對手" + std::to_string(r + 1)));
  // Robots are sent with small uids and are listed one higher: this 0 becomes id 1 and the 3 below
  // becomes id 4.
  peers.push_back(Entry(0, 21, "木人", Json::array()));
  peers.push_back(Entry(2099002, 22, "空陣", Json::array()));
  peers.push_back(Entry(3, 23, "木人三", Json::array({Slot(50010, 40)})));
  // The server's rank is one below the shown one, so State(36) sends 35 both here and in `info`.
  // Only the rank changes with `own`; the place in the list stays last.
  peers.push_back(Entry(kOwnId, own - 1, "戰神"));
  return {{"result", ""}, {"info", {{"rank", own - 1}, {"peers", peers}}}, {"yscoin", coins}};
}

// Logs the late-game account in and leaves both of the feature's state requests unanswered, so
// that each test decides when a reply comes and what it holds. Item changes and the CrossArena dot
// are recorded from SetUp on, for tests that check which events were or were not broadcast.
class CrossArena : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LogInWith(tc, "lategame");
    // With the fake server's ready answers gone, a request stays out until Answer is called.
    // Otherwise the screen would already be filled before a test could send its own state.
    tc.server->answers.erase("RequestHotArenaInfo");
    tc.server->answers.erase("RequestHotArenaStore");
    // The same 120 that State sends as `yscoin` by default, so opening with State(36) finds bag
    // and server in agreement and changes no coins.
    User().SaveItem(CrossArenaPanel::kCoin, 120);
    tc.host->hub.Listen<client::ChangeItem>(heard,
                                            [this](const client::ChangeItem& e) { changes.push_back(e.id); });
    // A trigger without a value is recorded as false, so `dots` holds one entry for each
    // CrossArena trigger, in the order they were broadcast.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "CrossArena") dots.push_back(e.on.value_or(false));
    });
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  CrossArenaPanel& Panel() { return tc.Get<CrossArenaPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The screen has to show before its state arrives, hence the check between the frame and the
  // reply. A failed ASSERT here only leaves this helper, and the calling test runs on.
  void Open(Json state) {
    client::CrossArenaPanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("CrossArena"));
    Answer("RequestHotArenaInfo", std::move(state));
  }
  host::ScrollView& List() { return *tc.host->scene.Resolve("CrossArena/List")->Get<host::ScrollView>(); }
  // The cell of entry i, scrolled into view.
  std::string Cell(int i) {
    // The jump comes before the path is used because the cell is looked up by its entry's index.
    // It moves the list, so a call to Cell or Bg also changes what is in view.
    tc.host->scene.JumpToDataIndex(*tc.host->scene.Resolve("CrossArena/List"), i);
    return "CrossArena/List/Viewport/Content/" + std::to_string(i);
  }
  // An empty name means that the cell or its background was not found, which fails a comparison
  // with a picture name instead of crashing the test.
  std::string Bg(int i) {
    host::Node* bg = tc.host->scene.Resolve(Cell(i) + "/Bg");
    return bg ? bg->Get<host::Image>()->sprite.name() : "";
  }
  const Json& LastFight() { return tc.server->Last("RequestHotArenaFight")->body; }
  // A playable battle taken from a recorded reply and completed with the fields of an arena fight.
  // `spirit` is 3, unlike the 20 the test sets beforehand, so it would show if the battle path
  // took the energy from the reply.
  Json Won() {
    Json reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log).value();
    reply["result"] = "";
    reply["win"] = 1;
    reply["rank"] = 37;
    reply["spirit"] = 3;
    reply["awards"] = Json::array({{{"hid", 0}, {"id", 5}, {"count", 40}}});
    return reply;
  }

  TestClient tc;
  // Keeps the listeners made in SetUp. Being declared after `tc`, it is destroyed before the
  // client and the hub it listens to.
  host::Lifetime heard;
  std::vector<int64_t> changes;
  std::vector<bool> dots;
};

// Follows one reply from the raw peers to the listed entries: which lord each kind of opponent
// gets, what id it is listed under, and which buttons its cell shows.
TEST_F(CrossArena, EntriesAreRobotsPlayersAndTheOwnRowWithTheirTierAndASecondReplyMakesNoCell) {
  Open(State(36));
  const auto& entries = Panel().Entries();
  ASSERT_EQ(entries.size(), 25u);
  EXPECT_EQ(Panel().OwnRank(), 36);
  EXPECT_EQ(tc.Text("CrossArena/Header/Rank"), "36");
  // Rank 36 lies in tier 5 (ranks 21 to 40): 300 coins and 300000 gold.
  EXPECT_EQ(tc.Text("CrossArena/Header/TierCoin"), "300");
  EXPECT_EQ(tc.Text("CrossArena/Header/TierGold"), "300000");
  EXPECT_EQ(tc.Text("CrossArena/Header/Coin"), "120");

  // The robot 0 lists as id 1, without a server name, led by the lord in its default first slot.
  const auto& robot = *entries[21];
  EXPECT_EQ(robot.id, 1);
  EXPECT_EQ(robot.rank, 22);
  ASSERT_TRUE(robot.lord);
  EXPECT_EQ(robot.lord->id, 90030);
  EXPECT_EQ(robot.lord->level, 1);
  // The default lord wears one piece in each of the first four places, 10010 to 10040, all at
  // level 1, and nothing in the fifth.
  for (int64_t slot = 1; slot <= 4; ++slot) {
    ASSERT_TRUE(robot.lord->GetEquipByPos(slot)) << slot;
    EXPECT_EQ(robot.lord->GetEquipByPos(slot)->id, 10000 + slot * 10);
    EXPECT_EQ(robot.lord->GetEquipByPos(slot)->level, 1);
  }
  EXPECT_FALSE(robot.lord->GetEquipByPos(5));
  const std::string robotName = tc.Text(Cell(21) + "/Name");
  EXPECT_NE(robotName.find("木人"), std::string::npos);
  // The closing tag is 8 characters long. A server name would stand after it, so a text that ends
  // with the tag carries none.
  EXPECT_EQ(robotName.substr(robotName.size() - 8), "</color>") << "no server name after it";
  // A robot with a line-up has its first slot's hero turned into the lord, at that slot's level.
  ASSERT_TRUE(entries[23]->lord);
  // The level comes from the line-up's slot, which State sets to 40, and not from the entry's own
  // level of 90.
  EXPECT_EQ(entries[23]->lord->level, 40);
  EXPECT_EQ(entries[23]->id, 4);
  // A player with an empty line-up has no heroes: its role page is refused.
  EXPECT_FALSE(entries[22]->lord);
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap(Cell(22)));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "角色展示錯誤"));
  // The refused tap just above logged the very line that must be absent now, so the log is emptied
  // again before the robot is tapped.
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap(Cell(21)));
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "角色展示錯誤")) << "the robot's page opens";

  // The own row: its own background and no button; a sweep only below the own rank.
  EXPECT_EQ(Bg(24), "底板_11");
  EXPECT_FALSE(tc.IsShown(Cell(24) + "/Challenge"));
  EXPECT_FALSE(tc.IsShown(Cell(24) + "/Sweep"));
  // Entry 0 is shown as rank 1, ahead of the player's 36, so it can be challenged but not swept.
  EXPECT_EQ(Bg(0), "底板_10");
  EXPECT_TRUE(tc.IsShown(Cell(0) + "/Challenge"));
  EXPECT_FALSE(tc.IsShown(Cell(0) + "/Sweep")) << "ranked above the player";
}

TEST_F(CrossArena, ASecondInfoReplyOfOneOpeningInstantiatesNoListCell) {
  Open(State(36));
  // Collects the addresses of the cell nodes. Comparing them after the second reply tells refilled
  // cells from newly made ones, which a comparison of texts could not.
  std::vector<const host::Node*> before;
  for (const auto& c : List().cells()) before.push_back(c.node.get());
  ASSERT_FALSE(before.empty());
  // A lost challenge without playback does not read again; a refused one does.
  User().SaveItem(CrossArenaPanel::kEnergy, 20);
  ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge"));
  Answer("RequestHotArenaFight", {{"result", "對手戰鬥中"}});
  EXPECT_EQ(tc.LastToast(), "對手戰鬥中");
  // One request from the opening and one from the refused fight.
  ASSERT_EQ(tc.server->Count("RequestHotArenaInfo"), 2u);
  Json again = State(36, 120);
  // One peer fewer makes 25 entries into 24, so the cells must survive a list of another length
  // and not just an identical one.
  again["info"]["peers"].erase(0);
  Answer("RequestHotArenaInfo", again);
  EXPECT_EQ(List().count(), 24);
  std::vector<const host::Node*> after;
  for (const auto& c : List().cells()) after.push_back(c.node.get());
  EXPECT_EQ(after, before) << "the cells made for the first reply are refilled";
}

// Rank 2500 lies past the end of the reward table and takes the last tier, 50 coins and 50000
// gold. The goal shown beside it is the tier before, which ends at rank 1000 and gives 100 coins.
TEST_F(CrossArena, ARankBeyondTheLastTierTakesItAndAimsAtTheOneBefore) {
  Open(State(2500));
  EXPECT_EQ(tc.Text("CrossArena/Header/TierCoin"), "50");
  EXPECT_EQ(tc.Text("CrossArena/Header/TierGold"), "50000");
  ASSERT_TRUE(tc.Tap("CrossArena/Bottom/RankBtn"));
  ASSERT_TRUE(tc.IsShown("CrossArena/Ranks"));
  EXPECT_EQ(tc.Text("CrossArena/Ranks/Window/Own/Rank"), "2500");
  EXPECT_EQ(tc.Text("CrossArena/Ranks/Window/Own/Coin"), "50");
  EXPECT_EQ(tc.Text("CrossArena/Ranks/Window/Goal/Rank"), "1000") << "tier 9";
  EXPECT_EQ(tc.Text("CrossArena/Ranks/Window/Goal/Coin"), "100");
  const std::string row = "CrossArena/Ranks/Window/List/Viewport/Content/";
  EXPECT_EQ(tc.Text(row + "0/Coin"), "500");
  EXPECT_EQ(tc.Text(row + "0/Level"), "90級");
  // The popup has twenty rows, and 25 entries fill the last of them.
  EXPECT_TRUE(tc.IsShown(row + "19"));

  // Twelve entries hide rows 13 to 20; rank 1 aims at its own tier.
  Json few = State(1);
  few["info"]["peers"] = Json::array();
  for (int64_t r = 0; r < 12; ++r) few["info"]["peers"].push_back(Entry(2000002 + r * 1000, r, "對手"));
  ASSERT_TRUE(tc.Tap("CrossArena/Ranks/Bg"));
  Panel().ClosePanel();
  Open(few);
  ASSERT_TRUE(tc.Tap("CrossArena/Bottom/RankBtn"));
  EXPECT_TRUE(tc.IsShown(row + "11"));
  EXPECT_FALSE(tc.IsShown(row + "12"));
  EXPECT_FALSE(tc.IsShown(row + "19"));
  // The first tier has none before it, so the goal falls back to the player's own tier instead of
  // reading ahead of the table.
  EXPECT_EQ(tc.Text("CrossArena/Ranks/Window/Goal/Rank"), "1");
  ASSERT_TRUE(tc.Tap("CrossArena/Ranks/Bg"));
  EXPECT_FALSE(tc.IsShown("CrossArena/Ranks"));
}

// Checks both edges of the rule. Entry 19 is position 20: own rank 41 is turned away and 40 is let
// through, while entry 20, position 21, is open to both.
TEST_F(CrossArena, OnlyRankFortyOrBetterChallengesTheFirstTwentyAndShortEnergyOffersTheDrug) {
  User().SaveItem(CrossArenaPanel::kEnergy, 20);
  Open(State(41));
  ASSERT_TRUE(tc.Tap(Cell(19) + "/Challenge"));
  EXPECT_EQ(tc.LastToast(), "進入四十名以內可挑戰前二十名玩家");
  EXPECT_EQ(tc.server->Count("RequestHotArenaFight"), 0u);
  ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge")) << "position 21 is open";
  // The request carries the rank as the server counts it, from 0, so position 21 is sent as 20.
  // Mode 0 is a challenge; a sweep sends 6.
  EXPECT_EQ(LastFight()["rank"], 20);
  EXPECT_EQ(LastFight()["mode"], 0);
  // The fight has to be answered before the next one, because while it is out a further challenge
  // sends nothing.
  Answer("RequestHotArenaFight", {{"result", ""}, {"win", 0}, {"data", ""}});

  Panel().ClosePanel();
  Open(State(40));
  ASSERT_TRUE(tc.Tap(Cell(19) + "/Challenge"));
  ASSERT_EQ(tc.server->Count("RequestHotArenaFight"), 2u);
  EXPECT_EQ(LastFight()["rank"], 19);
  // A second challenge while the fight is out sends nothing more.
  Panel().Challenge(18);
  EXPECT_EQ(tc.server->Count("RequestHotArenaFight"), 2u);
  Answer("RequestHotArenaFight", {{"result", ""}, {"win", 0}, {"data", ""}});

  // Short of energy: the drugs in the bag are offered for use, nothing is sent.
  User().SaveItem(CrossArenaPanel::kEnergy, 1);
  ASSERT_TRUE(tc.Tap(Cell(21) + "/Challenge"));
  EXPECT_EQ(tc.server->Count("RequestHotArenaFight"), 2u);
  EXPECT_TRUE(tc.IsShown("AuxEx/BatchUse")) << "a drug in the bag: the use dialog";
}

// With an empty `data` there is no battle to play and the reply is applied at once. The outcomes
// run in turn on one account: a win, a loss, a changed ranking and unreadable replies, each
// checked against the energy of 18 that the win left.
TEST_F(CrossArena, FightsWithoutPlaybackApplyOnlyWhenWonAndAChangedRankingReadsAgain) {
  User().SaveItem(CrossArenaPanel::kEnergy, 20);
  Open(State(36));
  const int64_t coins = User().GetItem(CrossArenaPanel::kCoin);
  ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge"));
  Answer("RequestHotArenaFight",
         {{"result", ""},
          {"win", 1},
          {"data", ""},
          {"spirit", 18},
          {"awards", Json::array({{{"id", 5}, {"count", 10}}, {{"id", 5}, {"count", 15}}})}});
  EXPECT_EQ(tc.LastToast(), "挑戰成功");
  // `spirit` is the energy that remains, not what was spent, so it replaces the bag's 20.
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kEnergy), 18);
  // The two award entries for item 5 add up: 10 + 15 = 25.
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), coins + 25);
  EXPECT_EQ(tc.server->Count("RequestHotArenaInfo"), 2u) << "the list is read again";
  // The state sent back must already include the 25 coins just won. With the default 120 the coin
  // sync would overwrite the bag and spoil the later comparisons.
  Answer("RequestHotArenaInfo", State(36, coins + 25));

  ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge"));
  Answer("RequestHotArenaFight", {{"result", ""},
                                  {"win", 0},
                                  {"data", ""},
                                  {"spirit", 2},
                                  {"awards", Json::array({{{"id", 5}, {"count", 9}}})}});
  EXPECT_EQ(tc.LastToast(), "挑戰失敗");
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kEnergy), 18) << "a loss changes nothing";
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), coins + 25);
  // Still two: a lost challenge leaves the ranking as it was, so the list is not read again.
  EXPECT_EQ(tc.server->Count("RequestHotArenaInfo"), 2u);

  ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge"));
  // A null `result` counts as no refusal, just like an empty one; the -1 in `win` is what reports
  // the changed ranking.
  Answer("RequestHotArenaFight", {{"result", nullptr}, {"win", -1}});
  EXPECT_EQ(tc.LastToast(), "排名發生變化，正在更新排行榜");
  EXPECT_EQ(tc.server->Count("RequestHotArenaInfo"), 3u);
  Answer("RequestHotArenaInfo", State(36, coins + 25));

  // Unreadable fight replies change nothing.
  for (Json bad : {Json{{"result", ""}, {"data", ""}}, Json{{"result", ""}, {"win", 1}, {"data", 5}}}) {
    ASSERT_TRUE(tc.Tap(Cell(20) + "/Challenge"));
    tc.host->log.Clear();
    Answer("RequestHotArenaFight", bad);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestHotArenaFight")) << bad.dump();
    EXPECT_EQ(User().GetItem(CrossArenaPanel::kEnergy), 18);
  }
}

// Own rank 40 just allows a challenge to position 20. This reply brings battle data, so the fight
// is played, and the result page is checked when it ends.
TEST_F(CrossArena, AWonBattleCarriesTheRankBeforeAndShowsTheRise) {
  User().SaveItem(CrossArenaPanel::kEnergy, 20);
  Open(State(40));
  ASSERT_TRUE(tc.Tap(Cell(19) + "/Challenge"));
  // The trace is set up before the reply, since the reply itself starts the battle.
  testsupport::BattleTrace trace(*tc.host);
  Answer("RequestHotArenaFight", Won());
  auto& player = tc.Get<client::PlayerPanel>();
  ASSERT_TRUE(player.IsInBattle());
  EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), "戰神");
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "對手20");
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kEnergy), 20) << "the battle path leaves the energy";
  // Runs until the end of the battle is traced, but for no more than 1800 frames, so a battle that
  // never ends fails the check below instead of hanging the test.
  for (int i = 0; i < 60 * 30 && !trace.Count("Battle_End_Tip"); ++i) tc.Frame();
  tc.Frame();
  // Finding the text at position 0 is a test of the prefix only; the number of places gained is
  // not compared.
  EXPECT_EQ(tc.Text("Player/ui/ResultBg/勝利/normal/title01/rankleft").rfind("名次提升:", 0), 0u);
}

// One press in the sweep popup: the energy held, the count the popup opens at, the button pressed
// and the count it must show afterwards.
struct StepCase {
  int64_t energy, count;
  const char* button;
  int64_t after;
};

// A fight costs 2 energy, so the count runs from 1 to half the energy, rounded down, and opens at
// 5 or at that limit if it is lower.
TEST_F(CrossArena, TheSweepStepperCountsWithinTheEnergy) {
  // With 12 energy the limit is 6, so Add10 from 5 stops at 6. With 11 it is 5 and neither button
  // moves it. With 30 it is 15, which 5 + 10 just reaches, while Sub10 from 5 stops at 1.
  const std::vector<StepCase> cases = {
      {12, 5, "Add1", 6},   {12, 5, "Add10", 6}, {11, 5, "Add1", 5}, {11, 5, "Add10", 5},
      {30, 5, "Add10", 15}, {30, 5, "Sub10", 1}, {30, 5, "Sub1", 4}, {1, 1, "Sub1", 1},
  };
  User().SaveItem(CrossArenaPanel::kEnergy, 30);
  // At rank 20 the entry tapped below, shown as rank 23, stands behind the player and so has a
  // sweep button.
  Open(State(20));
  for (const StepCase& c : cases) {
    User().SaveItem(CrossArenaPanel::kEnergy, c.energy);
    ASSERT_TRUE(tc.Tap(Cell(22) + "/Sweep"));
    ASSERT_TRUE(tc.IsShown("CrossArena/Sweep"));
    ASSERT_EQ(Panel().SweepCount(), std::min<int64_t>(c.count, std::max<int64_t>(1, c.energy / 2)));
    ASSERT_TRUE(tc.Tap(std::string("CrossArena/Sweep/Window/") + c.button));
    EXPECT_EQ(tc.Text("CrossArena/Sweep/Window/Count"), std::to_string(c.after))
        << c.energy << " " << c.count << " " << c.button;
    // Closing the popup lets the next case open it afresh, with a count worked out from that
    // case's energy.
    ASSERT_TRUE(tc.Tap("CrossArena/Sweep/Bg"));
  }
  // Energy 1 opens at 1, and confirming offers the drug instead of fighting.
  User().SaveItem(CrossArenaPanel::kEnergy, 1);
  ASSERT_TRUE(tc.Tap(Cell(22) + "/Sweep"));
  EXPECT_EQ(tc.Text("CrossArena/Sweep/Window/Count"), "1");
  EXPECT_EQ(tc.Text("CrossArena/Sweep/Window/Energy"), "1");
  ASSERT_TRUE(tc.Tap("CrossArena/Sweep/Window/OkBtn"));
  EXPECT_EQ(tc.server->Count("RequestHotArenaFight"), 0u);
  EXPECT_TRUE(tc.IsShown("CrossArena/Sweep"));
}

// The popup opens at 5 and Add1 makes it 6, which uses up all 12 energy. It closes while the
// request is out and comes back with the awards once the reply is applied.
TEST_F(CrossArena, ASweepSetsTheEnergyAndShowsTheMergedAwardsInThePopup) {
  User().SaveItem(CrossArenaPanel::kEnergy, 12);
  Open(State(20));
  ASSERT_TRUE(tc.Tap(Cell(22) + "/Sweep"));
  ASSERT_TRUE(tc.Tap("CrossArena/Sweep/Window/Add1"));
  ASSERT_TRUE(tc.Tap("CrossArena/Sweep/Window/OkBtn"));
  EXPECT_FALSE(tc.IsShown("CrossArena/Sweep"));
  EXPECT_EQ(LastFight()["rank"], 22);
  EXPECT_EQ(LastFight()["mode"], 6);
  // Read after the request has gone out and before its reply, so the differences below come from
  // the reply alone.
  const int64_t coins = User().GetItem(CrossArenaPanel::kCoin), gold = User().GetGold();
  Answer("RequestHotArenaFight", {{"result", ""},
                                  {"win", 1},
                                  {"spirit", 0},
                                  {"awards", Json::array({{{"id", 5}, {"count", 30}},
                                                          {{"id", 11}, {"count", 1000}},
                                                          {{"id", 5}, {"count", 30}}})}});
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kEnergy), 0);
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), coins + 60);
  EXPECT_EQ(User().GetGold(), gold + 1000);
  ASSERT_TRUE(tc.IsShown("CrossArena/Sweep")) << "reopened with the awards";
  host::Node* strip = tc.host->scene.Resolve("CrossArena/Sweep/Window/Awards");
  // Three award entries name only two items: the two lots of 30 coins share one icon and the gold
  // takes the other.
  ASSERT_EQ(strip->childCount(), 2u) << "merged by item";
  // No energy is left, yet the count does not fall below 1.
  EXPECT_EQ(tc.Text("CrossArena/Sweep/Window/Count"), "1");

  // A changed ranking on a sweep gives nothing and reads again.
  User().SaveItem(CrossArenaPanel::kEnergy, 10);
  ASSERT_TRUE(tc.Tap("CrossArena/Sweep/Window/OkBtn"));
  Answer("RequestHotArenaFight",
         {{"result", ""}, {"win", -1}, {"awards", Json::array({{{"id", 5}, {"count", 30}}})}});
  EXPECT_EQ(tc.LastToast(), "排名發生變化，正在更新排行榜");
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), coins + 60);
  EXPECT_EQ(tc.server->Count("RequestHotArenaInfo"), 2u);
}

// The bag holds 120 coins and the server says 121. The server's number wins, the mismatch is
// logged, and the coin text on the screen follows although no item change is broadcast for it.
TEST_F(CrossArena, TheServersCoinsAreStoredWithoutAnEventWhenTheyDiffer) {
  Open(State(36, 121));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "勇士幣前后臺不一致，進行同步"));
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), 121);
  EXPECT_EQ(tc.Text("CrossArena/Top/Coin"), "121");
  EXPECT_EQ(std::count(changes.begin(), changes.end(), CrossArenaPanel::kCoin), 0);

  tc.host->log.Clear();
  Panel().ClosePanel();
  // The bag already holds 121 from the first opening, so the same reply now finds nothing to
  // correct.
  Open(State(36, 121));
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "勇士幣前后臺不一致"));
  // Without a whole `yscoin` nothing is synced.
  Panel().ClosePanel();
  Json text = State(36);
  text["yscoin"] = "500";
  Open(text);
  EXPECT_EQ(User().GetItem(CrossArenaPanel::kCoin), 121);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "'yscoin' is not a number"));
}

// Each spoiled reply must leave the last good state untouched. A smaller flaw, a hero that is not
// in the tables, costs only that hero and not the entry or the list.
TEST_F(CrossArena, BadEntriesAreRefusedWholeAndARefusalClosesTheScreen) {
  Open(State(36));
  // The faults in turn: a peer without its uid, a line-up of seven slots, equipment that is not a
  // list, and a reply without `info`.
  for (auto edit : std::vector<std::function<void(Json&)>>{
           [](Json& s) { s["info"]["peers"][3].erase("uid"); },
           [](Json& s) {
             s["info"]["peers"][3]["formation"] =
                 Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
           },
           [](Json& s) { s["info"]["peers"][3]["formation"][0]["equipStructs"] = 7; },
           [](Json& s) { s.erase("info"); }}) {
    // Rank 12 differs from the good state's 36, so a reply that was taken only in part would show
    // in OwnRank.
    Json bad = State(12);
    edit(bad);
    Panel().ClosePanel();
    client::CrossArenaPanelCreate(*tc.client);
    tc.Frame();
    tc.host->log.Clear();
    Answer("RequestHotArenaInfo", bad);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestHotArenaInfo")) << bad.dump();
    EXPECT_EQ(Panel().OwnRank(), 36) << "the last state stays";
    EXPECT_EQ(Panel().Entries().size(), 25u);
  }
  // A slot hero without a Heroes row is left out of its entry, which is still listed.
  Json unknown = State(36);
  unknown["info"]["peers"][3]["formation"][1]["hero"] = 12345;
  Panel().ClosePanel();
  tc.host->log.Clear();
  Open(unknown);
  ASSERT_EQ(Panel().Entries().size(), 25u);
  // Line-up places count from 1, so the spoiled slot at index 1 is place 2. The lord from the
  // first slot is still there.
  EXPECT_FALSE(Panel().Entries()[3]->GetHeroByPos(2));
  EXPECT_TRUE(Panel().Entries()[3]->lord);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "12345"));
  // An empty list is written as such and listed empty.
  Json none = State(36);
  none["info"]["peers"] = nullptr;
  Panel().ClosePanel();
  Open(none);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "跨服競技場排序無數據"));
  EXPECT_TRUE(Panel().Entries().empty());

  Panel().ClosePanel();
  client::CrossArenaPanelCreate(*tc.client);
  tc.Frame();
  // A non-empty `result` is a refusal: its text is toasted and the screen, already open by then,
  // closes.
  Answer("RequestHotArenaInfo", {{"result", "跨服競技場維護中"}});
  EXPECT_EQ(tc.LastToast(), "跨服競技場維護中");
  EXPECT_FALSE(tc.IsShown("CrossArena"));
}

TEST_F(CrossArena, TheDotsLiveFromTheModulesLoad) {
  // The ladder's dot raised before the panel was built shows on its first opening.
  tc.host->hub.Broadcast(client::RedPointTrigger{"Dan", true});
  // The energy is set one short and then raised by one, so it reaches 30 through AddEnergy. The
  // single recorded `true` shows that setting it to 29 raised no dot.
  User().SaveItem(CrossArenaPanel::kEnergy, 29);
  User().AddEnergy(1);
  tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true})) << "lord 100 with 30 energy";
  Open(State(36));
  EXPECT_TRUE(tc.IsShown("CrossArena/Bottom/LadderBtn/Dot"));
  tc.host->hub.Broadcast(client::RedPointTrigger{"Dan", false});
  EXPECT_FALSE(tc.IsShown("CrossArena/Bottom/LadderBtn/Dot"));
  tc.host->hub.Broadcast(client::RedPointTrigger{"Arena", true});
  EXPECT_FALSE(tc.IsShown("CrossArena/Bottom/LadderBtn/Dot")) << "other keys are not the ladder's";
}

// ---- the warrior store ----

Json Goods(int64_t id, int64_t price, int64_t used = 0, int64_t limit = 3, int64_t currency = 5) {
  // One good of the store. `price` is a pair of currency item and amount, with item 5, the store's
  // coin, as the default. What can still be bought is `limit` less `used`, so 3 used of 3 leaves
  // 0.
  return {{"id", id}, {"count", 2}, {"used", used}, {"limit", limit}, {"price", {currency, price}}};
}

// Builds on the arena's fixture for the login and the listeners. SetUp there also erases the
// store's ready answer, which leaves the goods to each test.
class WarriorStore : public CrossArena {
protected:
  void OpenStore(Json items) {
    client::WarriorStorePanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("WarriorStore"));
    Answer("RequestHotArenaStore", {{"items", std::move(items)}});
  }
  std::string Item(int i) { return "WarriorStore/List/Viewport/Content/" + std::to_string(i); }
  // A button counts as active when it can be reached by a tap, not merely when it is drawn.
  bool Active(int i) {
    host::Node* b = tc.host->scene.Resolve(Item(i) + "/BuyBtn");
    return b && tc.host->scene.Reachable(*b);
  }
};

TEST_F(WarriorStore, TheBuyButtonFollowsTheCoinsAndWhatIsLeft) {
  User().SaveItem(WarriorStorePanel::kCoin, 199);
  // One good for each case: a coin too dear, used up, without an item row, and costing exactly the
  // 199 coins held, which is enough.
  OpenStore(Json::array({Goods(10, 200), Goods(11, 150, 3, 3), Goods(999999, 10), Goods(11, 199)}));
  ASSERT_EQ(tc.Get<WarriorStorePanel>().Goods().Rows().size(), 3u)
      << "the good without an item row is not shown";
  // The key is the good's place in the reply, counted from 0. It must not close up over the good
  // left out, because a purchase names its good to the server by this index.
  EXPECT_EQ(tc.Get<WarriorStorePanel>().Goods().Rows()[2].key, 3) << "but keeps its place";
  EXPECT_EQ(tc.Text("WarriorStore/Coin"), "199");
  EXPECT_EQ(tc.Text(Item(0) + "/Price"), "200");
  EXPECT_EQ(tc.Text(Item(0) + "/Left"), "可購買3次");
  EXPECT_EQ(tc.Text(Item(1) + "/Left"), "可購買0次");
  EXPECT_FALSE(Active(0)) << "200 at 199 coins";
  EXPECT_FALSE(Active(1)) << "used up";
  EXPECT_TRUE(Active(2));
  User().AddItem(WarriorStorePanel::kCoin, 1);
  tc.Frame();
  EXPECT_TRUE(Active(0)) << "the coin change redraws the cells";
  EXPECT_EQ(tc.Text("WarriorStore/Coin"), "200");

  // A shorter list shows only its goods; an empty one none; a reply without `items` changes nothing.
  tc.Get<WarriorStorePanel>().ClosePanel();
  OpenStore(Json::array({Goods(10, 200)}));
  EXPECT_EQ(tc.Get<WarriorStorePanel>().Goods().Rows().size(), 1u);
  tc.Get<WarriorStorePanel>().ClosePanel();
  client::WarriorStorePanelCreate(*tc.client);
  tc.Frame();
  // A reply without `items` is logged and keeps the one good from before, whereas an empty list,
  // sent further down, clears the rows.
  Answer("RequestHotArenaStore", Json::object());
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "勇士商店道具獲取錯誤"));
  EXPECT_EQ(tc.Get<WarriorStorePanel>().Goods().Rows().size(), 1u);
  tc.Get<WarriorStorePanel>().ClosePanel();
  OpenStore(Json::array());
  EXPECT_TRUE(tc.Get<WarriorStorePanel>().Goods().Rows().empty());
}

TEST_F(WarriorStore, BuyingTwoTakesThePriceTwiceAndADoubleConfirmSendsOneBuy) {
  User().SaveItem(WarriorStorePanel::kCoin, 1000);
  OpenStore(Json::array({Goods(10, 80), Goods(11, 150)}));
  ASSERT_TRUE(tc.Tap(Item(1) + "/BuyBtn"));
  ASSERT_TRUE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.Text("AuxEx/BuyProp/Tip"), "今日還可購買3次");
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  // Keeps the dialog's own answer so that the identical event can be broadcast a second time
  // below.
  std::vector<client::BuyPropClick> answers;
  tc.host->hub.Listen<client::BuyPropClick>(heard,
                                            [&](const client::BuyPropClick& e) { answers.push_back(e); });
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestHotArenaBuy"), 1u);
  const Json& sent = tc.server->Last("RequestHotArenaBuy")->body;
  EXPECT_EQ(sent["index"], 1);
  EXPECT_EQ(sent["count"], 2);
  // The same confirm again, and a fresh one while the purchase is out: nothing more is sent.
  ASSERT_EQ(answers.size(), 1u);
  tc.host->hub.Broadcast(answers[0]);
  // (The request layer's mask covers the dialog: its answer comes as the dialog gives it.)
  tc.Get<WarriorStorePanel>().OnBuy(1);
  // An `opening` one higher stands for a new dialog's answer, so it is the purchase still under
  // way that holds it back and not its being a repeat.
  tc.host->hub.Broadcast(client::BuyPropClick{true, 11, 1, answers[0].opening + 1});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestHotArenaBuy"), 1u) << "one purchase at a time";
  const int64_t gold = User().GetGold();
  Answer("RequestHotArenaBuy",
         {{"result", nullptr},
          {"awards", Json::array({{{"id", 11}, {"count", 2}}, {{"id", 11}, {"count", 2}}})}});
  // Two at 150 each cost 300, taken only when the reply arrives.
  EXPECT_EQ(User().GetItem(WarriorStorePanel::kCoin), 1000 - 300);
  // Item 11 is the gold, and its two award entries of 2 add up to 4.
  EXPECT_EQ(User().GetGold(), gold + 4);
  EXPECT_EQ(tc.Get<WarriorStorePanel>().Items()[1].used, 2);
  EXPECT_EQ(tc.Text(Item(1) + "/Left"), "可購買1次");
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/CancelBtn"));

  // A success without awards only toasts.
  ASSERT_TRUE(tc.Tap(Item(0) + "/BuyBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  tc.Frame();
  Answer("RequestHotArenaBuy", {{"result", ""}});
  EXPECT_EQ(tc.LastToast(), "勇士商店購買錯誤，未獲得對應道具");
  // Without `awards` in the reply neither the price is taken nor the good counted as used, even
  // though `result` reports success.
  EXPECT_EQ(User().GetItem(WarriorStorePanel::kCoin), 700);
  EXPECT_EQ(tc.Get<WarriorStorePanel>().Items()[0].used, 0);
}

// Both screens in the table over every mode screen.
const bool kCrossArenaRow = testsupport::AddModeRow(
    {.panel = "CrossArena",
     .account = "lategame",
     .edit = [](Json& login) { login["pack"]["items"]["15"] = 20; },
     .attach = [](TestClient& tc) -> std::shared_ptr<void> {
       tc.server->answers.erase("RequestHotArenaInfo");
       // Matches the `yscoin` of State, so opening the screen in the shared tests does not set off
       // the coin sync.
       tc.Get<client::GameUser>().SaveItem(5, 120);
       return nullptr;
     },
     .open = [](TestClient& tc) { client::CrossArenaPanelCreate(*tc.client); },
     .stateRequest = "RequestHotArenaInfo",
     .stateReply = State(36),
     .staleReply = State(2500),
     .lookPath = "Header/Rank",
     .lookText = "36",
     .act = [](TestClient& tc) { return tc.Tap("CrossArena/List/Viewport/Content/6/Challenge"); },
     .actionRequest = "RequestHotArenaFight",
     .actionReply = {{"result", ""}, {"win", 1}, {"data", ""}, {"spirit", 18}, {"awards", Json::array()}},
     .costItem = 15,
     .costChange = -2});

// Registered while the program's globals are initialised, before any test runs. The expected cost
// is one good at 150; the awards list is empty but present, and that is enough for the price to be
// taken.
const bool kWarriorStoreRow = testsupport::AddModeRow(
    {.panel = "WarriorStore",
     .account = "lategame",
     .attach = [](TestClient& tc) -> std::shared_ptr<void> {
       tc.server->answers.erase("RequestHotArenaStore");
       tc.Get<client::GameUser>().SaveItem(5, 1000);
       return nullptr;
     },
     .open = [](TestClient& tc) { client::WarriorStorePanelCreate(*tc.client); },
     .stateRequest = "RequestHotArenaStore",
     .stateReply = {{"items", Json::array({Goods(10, 150)})}},
     .staleReply = {{"items", Json::array({Goods(10, 90)})}},
     .lookPath = "List/Viewport/Content/0/Price",
     .lookText = "150",
     .act =
         [](TestClient& tc) {
           // Returns the first failed tap itself, so the report points at the buy button and not
           // at a dialog that never opened.
           if (auto tapped = tc.Tap("WarriorStore/List/Viewport/Content/0/BuyBtn"); !tapped) return tapped;
           return tc.Tap("AuxEx/BuyProp/ConfirmBtn");
         },
     .actionRequest = "RequestHotArenaBuy",
     .actionReply = {{"result", ""}, {"awards", Json::array()}},
     .costItem = 5,
     .costChange = -150});

}  // namespace
