// The arena on the mid-game account through the fake server: its state stored and its peer list drawn,
// the challenge rules, the energy drug as the arena offers it, a won challenge through the battle player
// and back, the sweep popup, the red point, the ranking popup and the line-up view; and its row of the
// table over every mode screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/heroes/Open.h"
#include "client/view/pvp/ArenaPanel.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/Progress.h"
#include "support/TestClient.h"

namespace {

using client::ArenaPanel;
using host::Json;
using testsupport::TestClient;

constexpr int64_t kOwnId = 1002001;  // the mid-game account's role

// A peer of the list: its line-up holds a lord and a hero with a piece of gear.
Json Peer(int64_t id, int64_t rank, std::string name = "", int64_t icon = 50010) {
  // A peer without a given name is called after its place, so rank 0 is 對手1 and rank 13 is 對手14.
  // The tests rely on this to tell from a text which peer the client meant.
  if (name.empty()) name = "對手" + std::to_string(rank + 1);
  return {{"id", id},
          {"rank", rank},
          {"icon", icon},
          {"name", name},
          {"power", 123456},
          {"level", 40},
          {"formation",
           Json::array({{{"id", 90020}, {"level", 40}, {"grade", 0}, {"skin", 0}, {"equips", Json::array()}},
                        {{"id", 50010},
                         {"level", 30},
                         {"grade", 8},
                         {"skin", 0},
                         {"equips", Json::array({{{"id", 10010}, {"level", 5}}})}}})}};
}

// The state at a place (counted from 1): the ten best, then the places around the own one, own included.
Json State(int64_t place, int64_t spirit = 24, int64_t honor = 1250) {
  // Ranks on the wire count from 0, places from 1. State(12) gives ranks 0 to 9 and then 10 to 14,
  // 15 peers in all. State(21) gives 0 to 9 and then 18 to 23, so there a row's position is no
  // longer its rank. For a place of 7 or better the second loop adds nothing, and the list stays
  // at ten.
  Json peers = Json::array();
  // The own row replaces the peer of that rank instead of being added, so no rank appears twice.
  // The other ids are 600 plus the rank, which keeps them apart from kOwnId.
  auto at = [place](int64_t r) { return r == place - 1 ? Peer(kOwnId, r, "青山", 90020) : Peer(600 + r, r); };
  for (int64_t r = 0; r < 10; ++r) peers.push_back(at(r));
  for (int64_t r = std::max<int64_t>(10, place - 3); r <= place + 2; ++r) peers.push_back(at(r));
  return {{"rank", place - 1}, {"honor", honor}, {"spirit", spirit}, {"peers", peers}};
}

// Logs the mid-game account in and records the events that the tests compare: changed items, the
// arena's red dot and quest progress. The listeners are added after the login, so the records
// start empty of whatever the login itself broadcast.
class Arena : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LogInWith(tc, "midgame");
    // With the standing answer gone, a state request stays open until the test replies through
    // Answer, so each test chooses its own state and moment.
    tc.server->answers.erase("RequestArenaInfo");
    tc.host->hub.Listen<client::ChangeItem>(heard,
                                            [this](const client::ChangeItem& e) { changes.push_back(e.id); });
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      // Other screens' keys are skipped, and an event that carries no value counts as off.
      if (e.key == "Arena") dots.push_back(e.on.value_or(false));
    });
    testsupport::ListenProgress(tc.host->hub, heard, events);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  ArenaPanel& Panel() { return tc.Get<ArenaPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Opens the arena and answers its state.
  void Open(Json state) {
    // The order matters: creating the panel and running a frame lets the state request go out, and
    // Answer needs that request to reply to. The helper returns void because the ASSERT macros
    // leave a function without a value.
    client::ArenaPanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Arena"));
    Answer("RequestArenaInfo", std::move(state));
    ASSERT_TRUE(Panel().info());
  }
  // The hero models loaded so far (of the calls the resource service keeps).
  std::size_t ModelLoads() const {
    // Counts by operation and by a bundle name that starts with "hero", so effects and other
    // assets do not enter the number. It is meant for comparing two moments: an equal count means
    // no hero model was loaded in between.
    std::size_t n = 0;
    for (const auto& call : tc.host->resources.Calls())
      if (call.op == "LoadAssetFromBundle" && call.bundle.rfind("hero", 0) == 0) ++n;
    return n;
  }
  // A won challenge: the shipped short battle, 40 honour and a card of 30 gems, the new place `rank`.
  Json Won(int64_t rank) {
    // The recorded battle supplies the fight itself, and the fields set below replace its outcome.
    // An empty `result` means success, and `rank` counts from 0, so Won(4) moves the player to
    // place 5.
    Json reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log).value();
    reply["result"] = "";
    reply["win"] = 1;
    reply["rank"] = rank;
    reply["awards"] = Json::array({{{"hid", 0}, {"id", 17}, {"count", 40}}});
    // The card's 30 gems stay apart from the 40 honour in `awards`. The reward report to the SDK
    // is checked against this 30.
    reply["rewards"] = Json::array({{{"hid", 0}, {"id", 10}, {"count", 30}}});
    return reply;
  }
  // The index is the row's position in the list from 0, which equals the peer's rank just as long
  // as the list has no gap after the ten best.
  std::string Row(std::size_t i) { return "Arena/List/Viewport/Content/" + std::to_string(i); }
  std::string RowBg(std::size_t i) {
    // A row that does not exist yields an empty name, so a comparison fails with a readable
    // message instead of a crash.
    host::Node* bg = tc.host->scene.Resolve(Row(i) + "/Bg");
    return bg ? bg->Get<host::Image>()->sprite.name() : "";
  }

  // Members are destroyed in reverse order, so `heard`, which the listeners are tied to, goes
  // before the client whose hub they listen on. Keep `tc` above it.
  TestClient tc;
  host::Lifetime heard;
  std::vector<int64_t> changes;
  std::vector<bool> dots;
  std::vector<std::string> events;
};

TEST_F(Arena, TheStateIsStoredWithoutEventsAndTheRowsFollowThePlaces) {
  // The 5 differs from the 24 in the state, so the check below proves that the server's number
  // replaced it. As `changes` must still be empty afterwards, this direct save may not raise an
  // event either.
  User().SaveItem(ArenaPanel::kEnergy, 5);
  Open(State(12, 24, 1250));
  EXPECT_EQ(User().GetItem(ArenaPanel::kHonor), 1250);
  EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 24);
  EXPECT_TRUE(changes.empty()) << "the server's counts are stored, not changed";
  EXPECT_EQ(tc.Text("Arena/Top/Energy"), "24");
  EXPECT_EQ(tc.Text("Arena/Bottom/Honor"), "1250");
  EXPECT_EQ(tc.Text("Arena/Bottom/Place"), "12");
  // Place 12 lies in tier 4 (places 11 to 20): 200 honour, 100 gems.
  EXPECT_EQ(tc.Text("Arena/Top/TierHonor"), "200");
  EXPECT_EQ(tc.Text("Arena/Top/TierGem"), "100");

  // The ten best, then places 11 to 15 with the own row at 12 (a row's position is its rank here).
  ASSERT_EQ(Panel().info()->peers.size(), 15u);
  EXPECT_EQ(tc.Text(Row(0) + "/Place"), "1");
  // Three backgrounds are told apart: one for the ten best, one for the rows after them and one
  // for the player's own row. Rows 9 and 10 are the two sides of the first border.
  EXPECT_EQ(RowBg(0), "底板_11_01");
  EXPECT_EQ(RowBg(9), "底板_11_01");
  EXPECT_EQ(RowBg(10), "底板_10");
  EXPECT_EQ(tc.Text(Row(11) + "/Place"), "12");
  EXPECT_EQ(RowBg(11), "底板_11");
  EXPECT_FALSE(tc.IsShown(Row(11) + "/Challenge"));
  EXPECT_FALSE(tc.IsShown(Row(11) + "/Sweep"));
  // Sweeping needs a peer placed below the player. Row 10 is place 11, just above the own place
  // 12, so it can be challenged but not swept, while row 12 (place 13) offers both.
  for (std::size_t i : {0u, 9u, 10u}) {
    EXPECT_TRUE(tc.IsShown(Row(i) + "/Challenge")) << i;
    EXPECT_FALSE(tc.IsShown(Row(i) + "/Sweep")) << "placed better than the player: " << i;
  }
  for (std::size_t i : {12u, 13u, 14u}) {
    EXPECT_TRUE(tc.IsShown(Row(i) + "/Challenge")) << i;
    EXPECT_TRUE(tc.IsShown(Row(i) + "/Sweep")) << i;
  }
  EXPECT_EQ(tc.Text(Row(0) + "/Name"), "<color=#1ad2ff>對手1</color>") << "in the portrait hero's colour";
  // 123456 is 12.3456 units of ten thousand, and the fraction is dropped.
  EXPECT_EQ(tc.Text(Row(0) + "/Power"), "12萬");

  // A second load reuses the rows it made.
  const int made = Panel().RowsMade();
  tc.Get<client::Network>().RpcCall(client::protocol::RequestArenaInfo{}, [](const auto&) {});
  // One peer fewer than before, so the 14 rows fit into the 15 already made and RowsMade must not
  // move. The panel reference is kept across the close because the same object is opened again.
  Json again = State(12);
  again["peers"].erase(again["peers"].size() - 1);
  ArenaPanel& panel = Panel();
  panel.ClosePanel();
  client::ArenaPanelCreate(*tc.client);
  tc.Frame();
  Answer("RequestArenaInfo", again);
  EXPECT_EQ(panel.RowsMade(), made) << "no row instantiated again";
  EXPECT_EQ(panel.info()->peers.size(), 14u);
}

TEST_F(Arena, APortraitOfNoneAndABannedNameAreReplacedAndTheBattleCarriesTheNewName) {
  Json state = State(12);
  // Index 12 is place 13, just below the player, so the same row can be challenged further down.
  // Its name and its icon of 0 are the two values the client has to replace.
  state["peers"][12] = Peer(612, 12, "TMD狂刀", 0);
  User().SaveItem(ArenaPanel::kEnergy, 24);
  Open(state);
  const std::string name = Panel().info()->peers[12].name;
  // The replacement name is built as a first part, 的 and a third part, so finding 的 is the quick
  // check before the long search.
  const auto at = name.find("的");
  ASSERT_NE(at, std::string::npos) << name;
  bool found = false;
  const auto& parser = tc.Get<client::Parser>();
  // The test cannot know which parts were picked, so it tries every pair of the rows 1 to 247 and
  // stops at the first match. It relies on each of those rows being in the name table.
  for (int64_t a = 1; a <= 247 && !found; ++a)
    for (int64_t b = 1; b <= 247 && !found; ++b)
      found = name == parser.GetName(a)->String("part1").value_or("") + "的" +
                          parser.GetName(b)->String("part3").value_or("");
  EXPECT_TRUE(found) << name;
  EXPECT_NE(tc.Text(Row(12) + "/Name").find(name), std::string::npos);
  host::Node* icon = tc.host->scene.Resolve(Row(12) + "/Icon");
  EXPECT_EQ(icon->Get<host::Image>()->sprite.name(), "頭像_寒江") << "icon 0 shows hero 70190";

  // The battle must show the name that the list shows, not the one the server sent: the
  // replacement is made once and then carried along, not picked anew for the fight.
  ASSERT_TRUE(tc.Tap(Row(12) + "/Challenge"));
  Answer("RequestArenaFight", Won(10));
  ASSERT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), name);
  EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), "青山");
}

TEST_F(Arena, OnlyAPlayerPlacedTwentyOrBetterChallengesTheTenBest) {
  User().SaveItem(ArenaPanel::kEnergy, 24);
  // Place 21 is the first one outside the limit, and State(20) below is the last one inside it, so
  // the pair pins the border from both sides.
  Open(State(21));
  // The refusal comes from the client alone: a toast appears and no request leaves.
  ASSERT_TRUE(tc.Tap(Row(2) + "/Challenge"));
  EXPECT_EQ(tc.LastToast(), "進入二十名以內可挑戰前十名玩家");
  EXPECT_EQ(tc.server->Count("RequestArenaFight"), 0u);
  // A row beyond the ten best is challenged from there.
  ASSERT_TRUE(tc.Tap(Row(10) + "/Challenge"));
  ASSERT_NE(tc.server->Last("RequestArenaFight"), nullptr);
  // The whole body is compared, so an extra field would fail too. `seq` is a running number and is
  // therefore copied from the request itself. `index` is the position in the list: row 10 of this
  // state holds rank 18, yet 10 is sent.
  EXPECT_EQ(tc.server->Last("RequestArenaFight")->body,
            (Json{{"mode", 0}, {"index", 10}, {"seq", tc.server->Last("RequestArenaFight")->body["seq"]}}));
  // A `result` that is not empty is a refusal, and its text is toasted as it stands.
  Answer("RequestArenaFight", {{"result", "對手已變更"}});
  EXPECT_EQ(tc.LastToast(), "對手已變更");

  Panel().ClosePanel();
  Open(State(20));
  ASSERT_TRUE(tc.Tap(Row(2) + "/Challenge"));
  ASSERT_EQ(tc.server->Count("RequestArenaFight"), 2u);
  EXPECT_EQ(tc.server->Last("RequestArenaFight")->body["index"], 2);
}

TEST_F(Arena, AChangedListReadsTheStateAgainAndAWinFromEightToFiveReportsAndComesBack) {
  User().SaveItem(ArenaPanel::kEnergy, 24);
  Open(State(8));
  // The server's list had changed: the quest counts, the state is read again, nothing is fought.
  ASSERT_TRUE(tc.Tap(Row(5) + "/Challenge"));
  // Here `win` is -1 although `result` is empty: the request succeeded but no fight took place.
  // The client must look at `win` before it starts a battle.
  Answer("RequestArenaFight", {{"result", ""}, {"win", -1}});
  EXPECT_EQ(events, (std::vector<std::string>{"daily 9 1"}));
  // One request from the opening and one from the reply of -1. The second is answered next, so
  // that the list is current before the following challenge.
  EXPECT_EQ(tc.server->Count("RequestArenaInfo"), 2u);
  EXPECT_FALSE(tc.Get<client::PlayerPanel>().IsInBattle());
  Answer("RequestArenaInfo", State(8));
  events.clear();

  ASSERT_TRUE(tc.Tap(Row(4) + "/Challenge"));
  // The trace is set up before the reply, since the reply starts the battle and its first events
  // would otherwise be missed.
  testsupport::BattleTrace trace(*tc.host);
  Answer("RequestArenaFight", Won(4));
  auto& player = tc.Get<client::PlayerPanel>();
  ASSERT_TRUE(player.IsInBattle());
  // A win reports the same daily progress as the changed list did, and adds the campaign and
  // carnival entries.
  EXPECT_EQ(events, (std::vector<std::string>{"daily 9 1", "campaign 9 1", "carnival 4 5"}));
  EXPECT_FALSE(tc.IsShown("Arena")) << "the battle covers the arena";
  ASSERT_NE(tc.host->sdk.LastCall("OnTDReward"), nullptr);
  // Just the gems of the card are reported: 30 from `rewards`, not the 40 honour from `awards`.
  // The name is the beaten peer's, rank 4 and so 對手5.
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDReward")->args, Json::array({30, "競技場挑戰[對手5]獲得的抽獎獎勵"}));
  // The loop ends at the first end-of-battle event and gives up after 1800 frames, so a battle
  // that hangs fails the checks below instead of blocking the run. The extra frame lets the result
  // page take its texts.
  for (int i = 0; i < 60 * 30 && !trace.Count("Battle_End_Tip"); ++i) tc.Frame();
  tc.Frame();
  // The result page: the place before (rankBefore 7, shown 8) and after.
  EXPECT_EQ(tc.Text("Player/ui/ResultBg/勝利/arena/rankleft"), "名次提升:8");
  EXPECT_EQ(tc.Text("Player/ui/ResultBg/勝利/arena/rankright"), "5");
  // Taken before leaving the battle, so the last check counts just the requests caused by the
  // return: exactly one, neither a stale list nor a double read.
  const std::size_t asked = tc.server->Count("RequestArenaInfo");
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/draw"));
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/抽卡/item01/back"));
  tc.Advance(0.6);
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/抽卡/meng"));
  tc.Frame();
  EXPECT_FALSE(player.IsInBattle());
  EXPECT_TRUE(tc.IsShown("Arena")) << "leaving shows the arena again";
  EXPECT_EQ(tc.server->Count("RequestArenaInfo"), asked + 1) << "which reads its state once";
}

TEST_F(Arena, TheSweepPopupCountsWithinTheEnergyAndAppliesItsReply) {
  User().SaveItem(ArenaPanel::kEnergy, 30);
  Open(State(12, 30));
  ASSERT_TRUE(tc.Tap(Row(13) + "/Sweep"));
  ASSERT_TRUE(tc.IsShown("Arena/Sweep"));
  // The popup starts at 5 fights when the energy allows that many. One fight costs 2 energy, so 30
  // allows up to 15.
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Count"), "5");
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Energy"), "30");
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/Add10"));
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Count"), "15") << "at most floor(30 / 2)";
  // Two steps of ten from 15 give 5 and then 0, not -5: the count stops at zero.
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/Sub10"));
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/Sub10"));
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Count"), "0");
  // OK at 0 asks nothing: a mode of 0 would be an ordinary challenge.
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/OkBtn"));
  EXPECT_EQ(tc.server->Count("RequestArenaFight"), 0u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/Add1"));
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/OkBtn"));
  const auto* sent = tc.server->Last("RequestArenaFight");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["index"], 13);
  // For a sweep `mode` carries the number of fights, here three taps on Add1 from 0, while `index`
  // is again the row's position in the list.
  EXPECT_EQ(sent->body["mode"], 3);
  // The balances are read before the reply, because the account starts with amounts of its own and
  // the checks are on the difference.
  const int64_t gold = User().GetGold(), gems = User().GetGem();
  changes.clear();
  // The reply gives the energy left, 30 - 3 * 2 = 24, as a total, but the awards as amounts to
  // add. Gold (id 11) comes in three separate entries, which must sum to 9000 both in the purse
  // and in the popup's cell.
  Answer("RequestArenaFight", {{"result", ""},
                               {"spirit", 24},
                               {"awards", Json::array({{{"id", 11}, {"count", 3000}},
                                                       {{"id", 10}, {"count", 5}},
                                                       {{"id", 11}, {"count", 3000}},
                                                       {{"id", 11}, {"count", 3000}}})}});
  EXPECT_EQ(events, (std::vector<std::string>{"campaign 9 3", "daily 9 3"}));
  EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 24);
  EXPECT_EQ(User().GetGold(), gold + 9000);
  EXPECT_EQ(User().GetGem(), gems + 5);
  // The first event must be the energy's, so the new total is applied before the awards. Unlike
  // the loading of the state, which stores silently, a sweep has to tell its listeners.
  EXPECT_EQ(changes.front(), ArenaPanel::kEnergy) << "the energy changes through the mutator";
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Energy"), "24");
  EXPECT_EQ(tc.Text("Arena/Top/Energy"), "24");
  // One cell per item, the counts added up.
  host::Node* awards = tc.host->scene.Resolve("Arena/Sweep/Window/Awards");
  ASSERT_EQ(awards->childCount(), 2u);
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Awards/1/Count"), "9000");
  // The report carries the 5 gems and not the gold, and names the peer of rank 13 as 對手14 with the
  // three fights.
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDReward")->args, Json::array({5, "競技場一鍵挑戰[對手14](3次)獲得"}));
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Count"), "5") << "the count starts again from the new energy";

  // Without a whole `spirit` the energy stays and the awards are the player's.
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/OkBtn"));
  tc.host->log.Clear();
  Answer("RequestArenaFight", {{"result", ""}, {"awards", Json::array({{{"id", 11}, {"count", 100}}})}});
  EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 24);
  EXPECT_EQ(User().GetGold(), gold + 9100);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the sweep's 'spirit'"));
  // Closing the popup also clears its target, so no peer stays selected behind a hidden window.
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Bg"));
  EXPECT_FALSE(tc.IsShown("Arena/Sweep"));
  EXPECT_FALSE(Panel().sweepTarget());
}

TEST_F(Arena, ABadStateKeepsTheLastOneAndATapWithoutAStateDoesNothing) {
  User().SaveItem(ArenaPanel::kEnergy, 7);
  // Closing first makes the next creation ask for the state again, which gives each reply below a
  // request of its own.
  auto reopen = [&](const Json& state) {
    Panel().ClosePanel();
    client::ArenaPanelCreate(*tc.client);
    tc.Frame();
    Answer("RequestArenaInfo", state);
  };
  // In turn: a peer with nearly all its fields missing, a state without `spirit`, a negative rank,
  // and a line-up entry that is a number instead of an object. One bad part rejects the whole
  // state, so the energy of 2 that three of them carry must not replace the stored 7.
  for (const char* bad :
       {R"({"rank":3,"honor":1,"spirit":2,"peers":[{"rank":1}]})", R"({"rank":3,"honor":1,"peers":[]})",
        R"({"rank":-1,"honor":1,"spirit":2,"peers":[]})",
        R"({"rank":3,"honor":1,"spirit":2,"peers":[{"id":5,"rank":4,"formation":[1]}]})"}) {
    SCOPED_TRACE(bad);
    // Emptied on each pass, so an error line from the previous bad state cannot satisfy this one's
    // check.
    tc.host->log.Clear();
    reopen(host::ParseJson(bad).value());
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestArenaInfo")) << "one line names the message";
    EXPECT_FALSE(Panel().info()) << "nothing is loaded";
    EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 7) << "the stored energy stays";
    // Without a state the ranking, which shows the own place, is not asked for.
    ASSERT_TRUE(tc.Tap("Arena/Bottom/RankBtn"));
    EXPECT_EQ(tc.server->Count("RequestArenaRanks"), 0u);
  }
  // A good state after the bad ones loads normally, which shows that a rejected reply leaves
  // nothing behind that blocks the next.
  reopen(State(12));
  ASSERT_TRUE(Panel().info());
  EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 24);
  // A refusal is toasted and loads nothing.
  reopen({{"result", "競技場維護中"}});
  EXPECT_EQ(tc.LastToast(), "競技場維護中");
  // The state loaded just before is gone as well: after a close and a refused read, the panel does
  // not fall back to the older list.
  EXPECT_FALSE(Panel().info());
}

TEST_F(Arena, ShortOfEnergyAChallengeOffersTheDrug) {
  User().SaveItem(ArenaPanel::kDrug, 2);
  // 1 energy is one short of the 2 that a challenge costs, so the tap leads to the offer and not
  // to a fight request.
  Open(State(12, 1));
  ASSERT_TRUE(tc.Tap(Row(13) + "/Challenge"));
  EXPECT_TRUE(tc.IsShown("AuxEx/BatchUse")) << "a drug in the bag: the use dialog";
  EXPECT_EQ(tc.server->Count("RequestArenaFight"), 0u);
  ASSERT_TRUE(tc.Tap("AuxEx/BatchUse/ConfirmBtn"));
  const auto* use = tc.server->Last("RequestUseItem");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->body["item"], 6001);
  EXPECT_EQ(use->body["count"], 1);
  // The reply names just the gain, 10 of item 15, the energy. The client itself takes the used
  // drug from the bag, 2 - 1 = 1, and adds the energy, 1 + 10 = 11.
  Answer("RequestUseItem", {{"result", ""}, {"awards", Json::array({{{"id", 15}, {"count", 10}}})}});
  EXPECT_EQ(User().GetItem(ArenaPanel::kDrug), 1);
  EXPECT_EQ(User().GetItem(ArenaPanel::kEnergy), 11);
  EXPECT_EQ(tc.Text("Arena/Top/Energy"), "11");

  // No drug: the sweep popup's energy button opens the buy dialog; the count starts at 0 with 1 energy.
  User().SaveItem(ArenaPanel::kDrug, 0);
  User().SaveItem(ArenaPanel::kEnergy, 1);
  ASSERT_TRUE(tc.Tap(Row(13) + "/Sweep"));
  EXPECT_EQ(tc.Text("Arena/Sweep/Window/Count"), "0");
  ASSERT_TRUE(tc.Tap("Arena/Sweep/Window/EnergyBtn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/BuyProp")) << "the item shop's rows are not loaded: nothing happens";
}

// The drug bought through the arena: the item shop's row priced by the day (10, 20, 40).
TEST(ArenaEnergy, TheBuyDialogPricesTheDayAndOnlyItsOwnAnswerBuys) {
  // This test makes its own client instead of using the fixture, because the changed shop table
  // has to be in the options before the client is built.
  testsupport::TestOptions options;
  options.dataFiles = {testsupport::ShippedTableWith(
      "Itemstore.json", {{"1", {{"key", 1}, {"item", {6001, 1}}, {"cost", {10, 20, 40}}, {"limit", -1}}}})};
  TestClient tc(options);
  // The item shop's list of the day, as the summon screen reads it after the login: the drug not bought.
  tc.server->answers["RequestStore"] = {{"normal", Json::array({{{"key", 1}, {"id", 6001}, {"limit", 0}}})}};
  testsupport::LogInWith(tc, "midgame", [](Json& login) { login["role"]["vip"] = 4; });
  tc.server->answers.erase("RequestArenaInfo");
  auto& user = tc.Get<client::GameUser>();
  // Copies the `seq` of the last request of that name into the reply, which ties the reply to its
  // call, and runs a frame to deliver it. The request must already have been sent.
  auto answer = [&tc](const std::string& name, Json body) {
    body["seq"] = tc.server->Last(name)->body["seq"];
    tc.server->Send(name, body);
    tc.Frame();
  };
  // A guard for the setup: without the drug's shop row the buy dialog would not open, and the
  // later checks would fail for a misleading reason.
  ASSERT_TRUE(client::LottoPanelGetPropById(*tc.client, 6001));
  client::ArenaPanelCreate(*tc.client);
  tc.Frame();
  answer("RequestArenaInfo", State(12, 1));
  user.SaveItem(ArenaPanel::kDrug, 0);
  user.SaveItem(ArenaPanel::kGem, 1000);
  ASSERT_TRUE(tc.Tap("Arena/List/Viewport/Content/13/Challenge"));
  ASSERT_TRUE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.Text("AuxEx/BuyProp/Tip"), "今日還可購買: 3次\n(購買價格每日0點刷新)");
  EXPECT_EQ(tc.Text("AuxEx/BuyProp/Costs/Cost1/Amount"), "10");
  // Another screen's answer (an opening this offer did not make) buys nothing here.
  tc.host->hub.Broadcast(client::BuyPropClick{true, ArenaPanel::kDrug, 1, 999});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestStoreBuy"), 0u);
  // One bought; a null `result` is a success: the drug comes, the gems go.
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  ASSERT_EQ(tc.server->Count("RequestStoreBuy"), 1u);
  EXPECT_EQ(tc.server->Last("RequestStoreBuy")->body["key"], 1);
  EXPECT_EQ(tc.server->Last("RequestStoreBuy")->body["count"], 1);
  answer("RequestStoreBuy", {{"result", nullptr}, {"awards", Json::array({{{"id", 6001}, {"count", 1}}})}});
  EXPECT_EQ(user.GetItem(ArenaPanel::kDrug), 1);
  // The reply says nothing about gems. The client subtracts the day's first price itself: 1000 -
  // 10 = 990.
  EXPECT_EQ(user.GetGem(), 990);
  // With one bought (`cur` 1), two more cost 20 + 40.
  user.SaveItem(ArenaPanel::kDrug, 0);
  ASSERT_TRUE(tc.Tap("Arena/List/Viewport/Content/13/Challenge"));
  ASSERT_TRUE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.Text("AuxEx/BuyProp/Tip"), "今日還可購買: 2次\n(購買價格每日0點刷新)");
  // The dialog starts at 1, so one tap makes it 2. Each piece has its own step in the price list,
  // which gives 20 + 40 = 60 rather than twice 20.
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  EXPECT_EQ(tc.server->Last("RequestStoreBuy")->body["count"], 2);
  answer("RequestStoreBuy", {{"result", ""}, {"awards", Json::array({{{"id", 6001}, {"count", 2}}})}});
  EXPECT_EQ(user.GetGem(), 990 - 60);
  // The day's purchases are used up.
  user.SaveItem(ArenaPanel::kDrug, 0);
  ASSERT_TRUE(tc.Tap("Arena/List/Viewport/Content/13/Challenge"));
  EXPECT_FALSE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.LastToast(), "道具不足");
  // Counted over the whole test: buying a drug does not go on to the challenge by itself.
  EXPECT_EQ(tc.server->Count("RequestArenaFight"), 0u);
}

TEST_F(Arena, TheDotLightsAtTheGateWithFullEnergyAndGoesOffBelowIt) {
  // The mid-game lord stands above the gate: brought below it for the level-up.
  User().role.level = 14;
  User().SaveItem(ArenaPanel::kEnergy, 30);
  tc.host->hub.Broadcast(client::kInitRedPoint);
  // Not even an "off" event is sent, since the dot was not lit before.
  EXPECT_TRUE(dots.empty()) << "below the gate the dot stays off";
  User().role.level = 16;
  tc.host->hub.Broadcast(client::LordLevelUp{14, 16});
  EXPECT_EQ(dots, (std::vector<bool>{true}));
  // Neither another level-up nor a rise from 30 to 31 energy repeats the event: the dot is
  // reported when it changes, not whenever it is evaluated.
  tc.host->hub.Broadcast(client::LordLevelUp{15, 16});
  User().AddEnergy(1);
  EXPECT_EQ(dots, (std::vector<bool>{true})) << "raised once";
  // 31 - 3 = 28 falls below full, and the dot goes off with one event.
  User().AddEnergy(-3);
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
}

TEST_F(Arena, TheRankingShowsTiersByPositionTheOwnPlaceAndTheGoal) {
  User().SaveItem(ArenaPanel::kEnergy, 24);
  Open(State(4));
  ASSERT_TRUE(tc.Tap("Arena/Bottom/RankBtn"));
  Json ranks = Json::array();
  // The ranks are shifted by 3 so that position and rank lead to different tiers. The first entry
  // says rank 3, place 4, which would pay 250 honour like the player's own place 4, but as the
  // first row it must show 400.
  for (int64_t r = 0; r < 12; ++r) ranks.push_back(Peer(700 + r, r + 3));  // the entries' own ranks differ
  ranks[1]["icon"] = 0;
  Answer("RequestArenaRanks", {{"ranks", ranks}});
  ASSERT_TRUE(tc.IsShown("Arena/Ranking"));
  const std::string list = "Arena/Ranking/Window/List/Viewport/Content/";
  EXPECT_TRUE(tc.IsShown(list + "11"));
  EXPECT_FALSE(tc.IsShown(list + "12"));
  EXPECT_EQ(tc.Text(list + "0/Honor"), "400") << "the first row is tier 1";
  EXPECT_EQ(tc.Text(list + "2/Honor"), "300") << "the third, tier 2";
  EXPECT_EQ(tc.Text(list + "4/Gem"), "120") << "the fifth is tier 3, whatever its rank says";
  EXPECT_EQ(tc.Text(list + "0/Level"), "40級");
  host::Node* icon = tc.host->scene.Resolve(list + "1/Icon");
  // An icon of 0 is replaced differently here than in the arena's own list, where it shows hero
  // 70190.
  EXPECT_EQ(icon->Get<host::Image>()->sprite.name(), "頭像_男領主") << "icon 0: lord 90010";
  EXPECT_EQ(tc.Text("Arena/Ranking/Window/Own/Place"), "4");
  EXPECT_EQ(tc.Text("Arena/Ranking/Window/Own/Honor"), "250");
  EXPECT_TRUE(tc.IsShown("Arena/Ranking/Window/Goal"));
  // The goal is the nearest place of the next better tier: from place 4 in tier 3 that is place 3,
  // the last of tier 2, with its 300 honour and 150 gems.
  EXPECT_EQ(tc.Text("Arena/Ranking/Window/Goal/Place"), "3");
  EXPECT_EQ(tc.Text("Arena/Ranking/Window/Goal/Honor"), "300");
  EXPECT_EQ(tc.Text("Arena/Ranking/Window/Goal/Gem"), "150");
  ASSERT_TRUE(tc.Tap("Arena/Ranking/Bg"));
  EXPECT_FALSE(tc.IsShown("Arena/Ranking"));

  // At place 1 the goal is hidden.
  Panel().ClosePanel();
  Open(State(1));
  ASSERT_TRUE(tc.Tap("Arena/Bottom/RankBtn"));
  Answer("RequestArenaRanks", {{"ranks", ranks}});
  EXPECT_FALSE(tc.IsShown("Arena/Ranking/Window/Goal"));
}

TEST_F(Arena, TheLineUpViewShowsGradesEffectsAndModelsLoadedOnce) {
  User().SaveItem(ArenaPanel::kEnergy, 24);
  Open(State(12));
  ASSERT_TRUE(tc.Tap("Arena/Bottom/RankBtn"));
  Json first = Peer(700, 0, "凌霄", 0);
  const Json none = Json::array();
  // Each entry covers a case: the lord stands second and must still head the view, the first hero
  // has an empty slot between two pieces of gear, and the null position cuts off a hero who would
  // otherwise be shown.
  first["formation"] = Json::array(
      {{{"id", 50010},
        {"level", 30},
        {"grade", 8},
        {"skin", 0},
        {"equips", Json::array({{{"id", 13010}, {"level", 9}}, nullptr, {{"id", 10010}, {"level", 3}}})}},
       {{"id", 90020}, {"level", 40}, {"grade", 0}, {"skin", 80010}, {"equips", none}},
       {{"id", 60010}, {"level", 20}, {"grade", 12}, {"skin", 1}, {"equips", none}},
       nullptr,
       {{"id", 50020}, {"level", 20}, {"grade", 0}, {"skin", 0}, {"equips", none}}});
  Answer("RequestArenaRanks", {{"ranks", Json::array({first})}});
  const std::string view = "Arena/Lineup/Window/";
  const std::string cells = view + "Heroes/Viewport/Content/";
  ASSERT_TRUE(tc.Tap("Arena/Ranking/Window/List/Viewport/Content/0/ViewBtn"));
  ASSERT_TRUE(tc.IsShown("Arena/Lineup"));
  // The lord heads; 岳山 and 趙雲 follow, and the empty position ends the cells before 50020.
  EXPECT_EQ(tc.Text(view + "Head/Level"), "40");
  EXPECT_EQ(tc.Text(cells + "0/Level"), "30");
  EXPECT_EQ(tc.Text(cells + "1/Level"), "20");
  EXPECT_FALSE(tc.IsShown(cells + "2"));
  EXPECT_EQ(tc.host->scene.Resolve(cells + "1/Frame")->Get<host::Image>()->sprite.name(), "物品框_紅色")
      << "a red form has the red frame";
  EXPECT_TRUE(tc.IsShown(view + "Head/Select"));
  // The lord in an outfit: the outfit's hero model and the player's name.
  host::Node* holder = tc.host->scene.Resolve(view + "Model");
  ASSERT_EQ(holder->childCount(), 1u);
  // The holder has a single model, named after the skin 80010 and not after the lord's own id
  // 90020.
  EXPECT_EQ(holder->GetChild(0)->name, "80010");
  EXPECT_NE(tc.Text(view + "Name").find("凌霄"), std::string::npos);
  EXPECT_FALSE(tc.IsShown(view + "Group")) << "a lord has no camp";

  ASSERT_TRUE(tc.Tap(cells + "0"));
  // Selecting a cell must also clear the head's mark, so that one entry is marked at a time, and
  // the model, name and gear below follow the selection.
  EXPECT_TRUE(tc.IsShown(cells + "0/Select"));
  EXPECT_FALSE(tc.IsShown(view + "Head/Select"));
  EXPECT_EQ(tc.Text(view + "Name"), "<color=#1ad2ff>岳山+8</color>");
  // Holy and God are alternatives: grade 8 shows the first, and grade 12 further down shows the
  // second.
  EXPECT_TRUE(tc.IsShown(view + "Holy"));
  EXPECT_FALSE(tc.IsShown(view + "God"));
  EXPECT_EQ(holder->GetChild(0)->name, "50010");
  EXPECT_EQ(tc.Text(view + "Equips/0/Level"), "9");
  EXPECT_EQ(tc.Text(view + "Equips/1/Name"), "") << "an empty slot shows nothing";
  host::Node* fx = tc.host->scene.Resolve(view + "Equips/0/Fx");
  ASSERT_EQ(fx->childCount(), 1u) << "a gold piece carries its quality's effect";
  EXPECT_EQ(fx->GetChild(0)->name, "4");
  EXPECT_EQ(tc.host->scene.Resolve(view + "Equips/2/Fx")->childCount(), 0u) << "a green one none";

  // The red form of a hero of quality 4: its alternate model, the red name and the second grade mark.
  ASSERT_TRUE(tc.Tap(cells + "1"));
  EXPECT_EQ(holder->GetChild(0)->name, "60010_2");
  // Searching backwards from position 0 tests for a prefix, so the text has to begin with the red
  // colour tag. The hero's name itself is left open.
  EXPECT_EQ(tc.Text(view + "Name").rfind("<color=#ff3f4a>", 0), 0u) << tc.Text(view + "Name");
  EXPECT_NE(tc.Text(view + "Name").find("+12"), std::string::npos);
  EXPECT_FALSE(tc.IsShown(view + "Holy"));
  EXPECT_TRUE(tc.IsShown(view + "God"));
  // Back to the lord, who wears nothing: no effect is left in any cell.
  ASSERT_TRUE(tc.Tap(view + "Head"));
  // All six slots are checked, because an effect left from the hero viewed before would otherwise
  // stay on a slot that is now empty.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(tc.host->scene.Resolve(view + "Equips/" + std::to_string(i) + "/Fx")->childCount(), 0u) << i;

  // A second view of the same line-up loads no model again, and makes no second effect.
  const std::size_t calls = tc.host->resources.Calls().size(), loads = ModelLoads();
  const int effects = Panel().ranking().effects().Made();
  ASSERT_TRUE(tc.Tap("Arena/Lineup/Bg"));
  ASSERT_TRUE(tc.Tap("Arena/Ranking/Window/List/Viewport/Content/0/ViewBtn"));
  ASSERT_TRUE(tc.Tap(cells + "0"));
  ASSERT_TRUE(tc.Tap(cells + "1"));
  // ModelLoads counts just the calls still on record. Had the record dropped old ones, an equal
  // count would prove nothing, so the record must not have shrunk.
  ASSERT_GE(tc.host->resources.Calls().size(), calls) << "the record kept every call since";
  EXPECT_EQ(ModelLoads(), loads);
  EXPECT_EQ(Panel().ranking().effects().Made(), effects);
  // Hiding the arena forgets the ranking and the selection.
  Panel().ClosePanel();
  EXPECT_TRUE(Panel().ranking().ranks().empty());
  EXPECT_FALSE(Panel().ranking().viewed());
  EXPECT_FALSE(Panel().ranking().selected());
}

// A hero whose model bundle is missing shows the stand-in hero's model, found again without a load.
TEST(ArenaLineup, AMissingModelFallsBackOnce) {
  testsupport::TestOptions options;
  // A table row that is complete except that its bundle does not exist, so the hero passes every
  // lookup and fails at the loading of the model.
  Json row = host::ParseJson(R"({"key": 70990, "name": "無影", "quality": 4, "type": 2, "sect": 3,
      "headpic": "頭像_寒江", "asset": "hero_70990", "asset2": "hero_70990_red"})")
                 .value();
  options.dataFiles = {testsupport::ShippedTableWith("Heroes.json", {{"70990", row}})};
  TestClient tc(options);
  testsupport::LogInWith(tc, "midgame");
  tc.server->answers.erase("RequestArenaInfo");
  auto answer = [&tc](const std::string& name, Json body) {
    body["seq"] = tc.server->Last(name)->body["seq"];
    tc.server->Send(name, body);
    tc.Frame();
  };
  client::ArenaPanelCreate(*tc.client);
  tc.Frame();
  answer("RequestArenaInfo", State(12));
  ASSERT_TRUE(tc.Tap("Arena/Bottom/RankBtn"));
  Json peer = Peer(700, 0);
  // Entry 0 of a peer's line-up is the lord, so entry 1 is the hero to swap. In the view the lord
  // goes to the head, and this hero becomes cell 0.
  peer["formation"][1]["id"] = 70990;
  answer("RequestArenaRanks", {{"ranks", Json::array({peer})}});
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap("Arena/Ranking/Window/List/Viewport/Content/0/ViewBtn"));
  ASSERT_TRUE(tc.Tap("Arena/Lineup/Window/Heroes/Viewport/Content/0"));
  host::Node* holder = tc.host->scene.Resolve("Arena/Lineup/Window/Model");
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_EQ(holder->GetChild(0)->name, "70990") << "the stand-in carries the look asked for";
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetHeroPrefab error, hero_70990 doesn't exist, id:70990"));
  // Cleared so that the check below sees just the second viewing. Going to the lord and back
  // forces the model to be looked up again, and it must be found under 70990 without a new attempt
  // to load the bundle.
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap("Arena/Lineup/Window/Head"));
  ASSERT_TRUE(tc.Tap("Arena/Lineup/Window/Heroes/Viewport/Content/0"));
  EXPECT_EQ(holder->GetChild(0)->name, "70990");
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "GetHeroPrefab")) << "no second load";
}

// The arena in the table over every mode screen.
const bool kArenaRow =
    testsupport::AddModeRow({.panel = "Arena",
                             // The table answers the arena's state itself.
                             .attach = [](TestClient& tc) -> std::shared_ptr<void> {
                               tc.server->answers.erase("RequestArenaInfo");
                               return nullptr;
                             },
                             .open = [](TestClient& tc) { client::ArenaPanelCreate(*tc.client); },
                             .stateRequest = "RequestArenaInfo",
                             .stateReply = State(12, 24, 1250),
                             .staleReply = State(30, 8, 10),
                             .lookPath = "Bottom/Place",
                             .lookText = "12",
                             .act =
                                 [](TestClient& tc) {
                                   // Five fights of the row placed 14th: 10 of the 24 energy.
                                   if (auto tapped = tc.Tap("Arena/List/Viewport/Content/13/Sweep"); !tapped)
                                     return tapped;
                                   // The popup opens at 5 fights, so OK can be tapped at once. 5 *
                                   // 2 = 10 leaves 14 of 24, which is the reply's `spirit`, and it
                                   // must agree with the change of -10 expected for item 15.
                                   return tc.Tap("Arena/Sweep/Window/OkBtn");
                                 },
                             .actionRequest = "RequestArenaFight",
                             .actionReply = {{"result", ""}, {"spirit", 14}, {"awards", Json::array()}},
                             .costItem = 15,
                             .costChange = -10});

}  // namespace
