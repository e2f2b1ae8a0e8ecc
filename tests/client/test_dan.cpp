// The ladder on the mid-game account (VIP 3: seven challenges a day) through the fake server: the board
// with the weakness of its holders over time held, the dans' limits, the camp the screen chooses itself,
// the challenge with and without playback and the dan comparison on the win page, the honour timer, the
// glory tiers with the "Dan" dot and their claims, the records with their lines and replays, and the
// states the screen refuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/pvp/DanPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::DanPanel;
using host::Json;
using testsupport::TestClient;

// Roles and the state builders put this uid into one slot to make that slot the player's own. The
// own line, the missing preparation card and the slot that opens nothing all follow from it.
constexpr int64_t kOwnId = 1002001;
const std::string kContent = "Dan/Board/List/Viewport/Content/";

// The cell of a slot number (from 1) over the shipped dans of 1, 2, 4, 6, 8 and 14 slots.
std::string Cell(int64_t slot) {
  // The slot counts must match the shipped dans, 35 in all. Slot 14 passes 1 + 2 + 4 + 6 = 13
  // slots, so it is Dan5/Slots/0, and slot 35 is Dan6/Slots/13. Dans are numbered from 1 in the
  // scene and the slots inside them from 0.
  const int64_t nums[] = {1, 2, 4, 6, 8, 14};
  int64_t before = 0;
  for (int d = 0; d < 6; ++d) {
    if (slot <= before + nums[d])
      return kContent + "Dan" + std::to_string(d + 1) + "/Slots/" + std::to_string(slot - before - 1);
    before += nums[d];
  }
  // Past slot 35 there is no cell, and the empty path is returned.
  return "";
}

// A time of 0 stands for a slot that was never taken. A holder without a given name is named after
// its uid, so 701 becomes 守者701 and a test can tell from the text which slot it reads.
Json Holder(int64_t uid, int64_t time, int64_t power = 100000, std::string name = "") {
  if (name.empty()) name = "守者" + std::to_string(uid);
  return {{"uid", uid},   {"name", name},   {"icon", 50010}, {"grade", 2},
          {"fashion", 0}, {"power", power}, {"time", time}};
}

// Replaces the whole glory table with five tiers, so that the tests do not depend on the shipped
// costs. The costs are indexed by tier, so the vector needs at least five entries. The rewards are
// pairs of id and count: tier 3 gives 60 of item 10, the gems.
testsupport::TestOptions FiveTiers(std::vector<int64_t> costs = {500, 1000, 2000, 3000, 5000}) {
  testsupport::TestOptions options;
  auto entry = testsupport::ShippedTableWith("Gloryrewards.json", Json::object());
  Json five = Json::object();
  for (int k = 1; k <= 5; ++k)
    five[std::to_string(k)] = {{"key", k}, {"cost", costs[k - 1]}, {"rewards", {10, 20 * k, 11, 1000}}};
  // The text of the entry is overwritten, not merged, so no shipped tier is left beside the five.
  entry.second = five.dump();
  options.dataFiles = {entry};
  return options;
}

// The client is logged in and its requests for the state and the records stay open until a test
// answers them. This lets a test look at the screen between request and reply.
class Ladder : public ::testing::Test {
protected:
  // The options have to come in here because the data files are read with the client. A derived
  // fixture passes its own tables through this constructor.
  explicit Ladder(testsupport::TestOptions options = {}) : tc(std::move(options)) {
    testsupport::LogInWith(tc, "midgame");
    // Without these two removals the fake server would reply by itself, and the mask, the pending
    // guards and the replies made by each test could not be checked.
    tc.server->answers.erase("RequestLadderInfo");
    tc.server->answers.erase("RequestLadderVideos");
    // Only the "Dan" key is recorded, and an event without a state counts as off. The vector holds
    // each event in order, so it also shows that no needless event was sent.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Dan") dots.push_back(e.on.value_or(false));
    });
    now = client::nowtime(*tc.client);
  }
  DanPanel& Panel() { return tc.Get<DanPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // 35 holders, each `Holder(700 + slot, taken)`; `own` (a slot number, 0 none) is the player's.
  Json Roles(int64_t taken, int64_t own = 0) {
    // Slot s gets uid 700 + s, which is why the holder of slot 1 is asked for as 701 and that of
    // slot 35 as 735. With own at 0 no slot matches, as the loop starts at 1.
    Json roles = Json::array();
    for (int64_t s = 1; s <= 35; ++s) roles.push_back(Holder(s == own ? kOwnId : 700 + s, taken));
    return roles;
  }
  // The wire counts from 0 where the screen counts from 1: group 4 with gindex 0 is the first slot
  // of dan 5, slot 14, and a rank of 14 is rank 15. Group 6, the default, is the place outside the
  // six dans. Callers must keep group and gindex in line with the slot they gave to Roles.
  Json State(Json roles, int64_t group = 6, int64_t gindex = 0, int64_t rankWire = 99, int64_t honor = 0,
             Json honors = Json::array(), int64_t used = 0, int64_t next = 0) {
    return {{"result", ""},
            {"info",
             {{"slot", 0},
              {"group", group},
              {"gindex", gindex},
              {"next", next},
              {"honor", honor},
              {"rank", rankWire},
              {"roles", std::move(roles)}}},
            {"honors", std::move(honors)},
            {"used", used}};
  }
  // Opens the screen and answers its first request. An ASSERT in here leaves only this helper, so
  // the test goes on after a failure. The screen must be closed before it is opened again.
  void Open(Json state) {
    client::DanPanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Dan"));
    EXPECT_TRUE(tc.IsShown("Dan/Top/Mask")) << "the mask shows while the state is asked";
    Answer("RequestLadderInfo", std::move(state));
    EXPECT_FALSE(tc.IsShown("Dan/Top/Mask"));
  }
  // Waits for the server clock's next second, so that a few frames stay within it.
  void FreshSecond() {
    // A reply built from `now` and read some frames later would be off by one if the second
    // changed in between: 剩 600 秒 would read 599. Starting right after a change leaves nearly a
    // full second for the checks.
    const int64_t at = client::nowtime(*tc.client);
    while (client::nowtime(*tc.client) == at) tc.Frame();
    now = client::nowtime(*tc.client);
  }
  // Joins the error lines logged so far, one per line. A test that wants only its own lines clears
  // the log first.
  std::string Errors() const {
    std::string all;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) all += e.text + "\n";
    return all;
  }

  TestClient tc;
  // Declared after the client, so it is destroyed before the client and the hub it listens on.
  host::Lifetime heard;
  std::vector<bool> dots;
  // The server time at the start of the test or at the last FreshSecond. It does not move with
  // Advance, so `now - 1` stays in the past however long a test runs.
  int64_t now = 0;
};

TEST_F(Ladder, WeaknessFollowsTheTimeHeldOnTheOwnLineAndInTheHolderPopup) {
  struct Case {
    int64_t held;
    std::string label, value, power, popupWeak, popupTime;
  };
  // The protection lasts 3600 seconds and includes its last one: 3000 held leaves 600, and 3600
  // still shows the protection with 0 left. After 5000 the loss is 4%, so 100000 becomes 96000. At
  // that pace a whole day would give far more than 100%, so the 20% of the last case is the
  // ceiling.
  const Case cases[] = {
      {3000, "衰弱保護:", "剩 600 秒", client::ConvertNum(100000.0), "0%", "剩600秒"},
      {3600, "衰弱保護:", "剩 0 秒", client::ConvertNum(100000.0), "0%", "剩0秒"},
      {5000, "衰弱:", "4%", client::ConvertNum(96000.0), "4%", "--"},
      {86400, "衰弱:", "20%", client::ConvertNum(80000.0), "20%", "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // The player holds slot 14 (the first of dan 5); slot 15 is taken at the same time.
    if (tc.IsShown("Dan")) Panel().ClosePanel();
    // Must come before the state is built, since `now` is renewed here and the time held is
    // counted back from it.
    FreshSecond();
    Open(State(Roles(now - c.held, 14), 4, 0, 500));
    EXPECT_EQ(tc.Text("Dan/Board/Own/Label"), c.label);
    EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), c.value);
    EXPECT_EQ(tc.Text("Dan/Board/Own/Power"), c.power);
    // Slot 15 was taken at the same moment, so its cell must show the same weakened power as the
    // own line, which ties both displays to one rule.
    EXPECT_EQ(tc.Text(Cell(15) + "/Power"), c.power);
    EXPECT_FALSE(tc.IsShown(kContent + "Card/Prep")) << "the player holds a slot";
    ASSERT_TRUE(tc.Tap(Cell(15)));
    EXPECT_EQ(tc.Text("Dan/Holder/Window/Weak"), c.popupWeak);
    EXPECT_EQ(tc.Text("Dan/Holder/Window/Time"), c.popupTime);
    EXPECT_EQ(tc.Text("Dan/Holder/Window/Power"), c.power);
    EXPECT_EQ(tc.Text("Dan/Holder/Window/Dan"), "勇士");
    ASSERT_TRUE(tc.Tap("Dan/Holder/Window/CancelBtn"));
  }
  // The protection counts down each second and ends at 0, then turns into weakness.
  Panel().ClosePanel();
  FreshSecond();
  // 3598 seconds held leaves 2. One second later it reads 1, and two more make 3601 seconds, just
  // past the protection, where the label changes but the weakness still rounds to 0%.
  Open(State(Roles(now - 3598, 14), 4, 0, 500));
  EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), "剩 2 秒");
  tc.Advance(1);
  EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), "剩 1 秒");
  tc.Advance(2);
  EXPECT_EQ(tc.Text("Dan/Board/Own/Label"), "衰弱:");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), "0%");

  // The own slot opens nothing; a slot never taken shows its full power and no countdown.
  ASSERT_TRUE(tc.Tap(Cell(14)));
  EXPECT_FALSE(tc.IsShown("Dan/Holder"));
  // The other slots are a day old and would show 20%, so the full power of slot 21 can only come
  // from its time of 0. Index 20 of the array is slot 21.
  Json roles = Roles(now - 86400, 14);
  roles[20] = Holder(721, 0);
  Panel().ClosePanel();
  Open(State(roles, 4, 0, 500));
  EXPECT_EQ(tc.Text(Cell(21) + "/Power"), client::ConvertNum(100000.0));
  ASSERT_TRUE(tc.Tap(Cell(21)));
  EXPECT_EQ(tc.Text("Dan/Holder/Window/Weak"), "0%");
  EXPECT_EQ(tc.Text("Dan/Holder/Window/Time"), "--");
}

TEST_F(Ladder, ADanWhoseLimitIsBelowTheRankShowsNoTipAndGreysTheChallenge) {
  // No slot is the player's, so the outcome depends on the rank alone: 15 is over the 10 of dan 1
  // and within the 50 of dan 2.
  Open(State(Roles(now - 100), 6, 0, 14));  // rank 15; dan 1's limit is 10, dan 2's 50
  EXPECT_FALSE(tc.IsShown(Cell(1) + "/Tip"));
  EXPECT_TRUE(tc.IsShown(Cell(2) + "/Tip"));
  EXPECT_EQ(tc.host->scene.Resolve(Cell(2) + "/Tip")->Get<host::Image>()->sprite.name(), "文字_可挑戰");
  ASSERT_TRUE(tc.Tap(Cell(1)));
  EXPECT_EQ(tc.Text("Dan/Holder/Window/Name"), "<color=#1ad2ff>守者701</color>");
  EXPECT_EQ(tc.Text("Dan/Holder/Window/Left"), "7");
  // The popup opens for a dan out of reach as well, but its button takes no tap, so no fight may
  // be sent.
  EXPECT_FALSE(tc.Tap("Dan/Holder/Window/OkBtn"));
  EXPECT_EQ(tc.server->Count("RequestLadderFight"), 0u);
  ASSERT_TRUE(tc.Tap("Dan/Holder/Bg"));

  Panel().ClosePanel();
  // Group 5 with gindex 13 is slot 35, matching the own slot given to Roles. The wire's 9 is rank
  // 10, exactly the limit of dan 1, which shows that the limit itself still qualifies.
  Open(State(Roles(now - 100, 35), 5, 13, 9));  // rank 10, holding the last slot
  EXPECT_TRUE(tc.IsShown(Cell(1) + "/Tip"));
  EXPECT_EQ(tc.host->scene.Resolve(Cell(35) + "/Tip")->Get<host::Image>()->sprite.name(), "文字_現任職");
  ASSERT_TRUE(tc.Tap(Cell(1)));
  ASSERT_TRUE(tc.Tap("Dan/Holder/Window/OkBtn"));
  ASSERT_EQ(tc.server->Count("RequestLadderFight"), 1u);
  // The fight names the holder by uid as well as by place, and the place counts from 0: slot 1 is
  // group 0, index 0.
  EXPECT_EQ(tc.server->Last("RequestLadderFight")->body["pid"], 701);
  EXPECT_EQ(tc.server->Last("RequestLadderFight")->body["group"], 0);
  EXPECT_EQ(tc.server->Last("RequestLadderFight")->body["index"], 0);
  EXPECT_FALSE(tc.IsShown("Dan/Holder")) << "the popup closes as the fight goes out";
}

TEST_F(Ladder, APlayerWithoutACampIsPlacedInTheFirstAndTheBoardShowsItsName) {
  client::DanPanelCreate(*tc.client);
  tc.Frame();
  // A slot of -1 means that no camp is chosen yet. The screen then sends the choice of camp 0 by
  // itself and holds the board back until a full state arrives.
  Answer("RequestLadderInfo", {{"result", nullptr}, {"info", {{"slot", -1}}}});
  ASSERT_EQ(tc.server->Count("RequestLadderChoose"), 1u);
  EXPECT_EQ(tc.server->Last("RequestLadderChoose")->body["slot"], 0);
  EXPECT_FALSE(tc.IsShown("Dan/Board")) << "nothing else changes";
  Answer("RequestLadderChoose", {{"result", ""}});
  // The reply to the choice carries no board, so the state has to be asked a second time.
  ASSERT_EQ(tc.server->Count("RequestLadderInfo"), 2u);
  Answer("RequestLadderInfo", State(Roles(now - 100)));
  EXPECT_TRUE(tc.IsShown("Dan/Board"));
  EXPECT_EQ(tc.Text("Dan/Board/Tab"), "青龍");
  // Outside the dans: the line-up's power, no weakness, and the card made for the player.
  EXPECT_EQ(tc.Text("Dan/Board/Own/Label"), "衰弱:");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), "0%");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Power"),
            client::ConvertNum(static_cast<double>(User().GetTotalBattlePower())));
  EXPECT_TRUE(tc.IsShown(kContent + "Card/Prep"));
  EXPECT_EQ(tc.Text(kContent + "Card/Prep/Limit"), "5000");
  EXPECT_EQ(tc.Text(kContent + "Card/Prep/Goods"), "5");
  EXPECT_NE(tc.Text(kContent + "Card/Prep/Name").find("青山"), std::string::npos);
  EXPECT_EQ(tc.Text("Dan/Board/Header/Dan"), "未入段");
  EXPECT_FALSE(tc.IsShown("Dan/Board/Header/Attr3"));

  // A refused state toasts and closes the screen.
  Panel().ClosePanel();
  client::DanPanelCreate(*tc.client);
  tc.Frame();
  Answer("RequestLadderInfo", {{"result", "天梯賽未開放"}});
  EXPECT_EQ(tc.LastToast(), "天梯賽未開放");
  EXPECT_FALSE(tc.IsShown("Dan"));
}

TEST_F(Ladder, NoChallengesLeftAsksToRaiseTheVipLevelAndOkOpensTheRecharge) {
  // The last argument is the number of challenges used: 7 of the 7 a day leaves 0.
  Open(State(Roles(now - 100), 6, 0, 99, 0, Json::array(), 7));
  ASSERT_TRUE(tc.Tap(Cell(30)));
  EXPECT_EQ(tc.Text("Dan/Holder/Window/Left"), "0");
  ASSERT_TRUE(tc.Tap("Dan/Holder/Window/OkBtn"));
  EXPECT_TRUE(tc.IsShown("AuxEx/Tip01"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/cancel"));
  EXPECT_FALSE(tc.IsShown("ChargeEx"));
  // Cancel closes only the question. The holder's popup is still open beneath it, so its button
  // can be tapped again.
  ASSERT_TRUE(tc.Tap("Dan/Holder/Window/OkBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("ChargeEx"));
  EXPECT_EQ(tc.server->Count("RequestLadderFight"), 0u);
}

TEST_F(Ladder, AFightWithoutPlaybackToastsAndReadsTheBoardAgain) {
  // An empty toast means that the toast is not checked for this case, because the last one of an
  // earlier case is still the latest. The field `reread` tells whether the state is asked again,
  // and `gems` is the gain expected.
  struct Case {
    Json reply;
    std::string toast;
    bool reread;
    int64_t gems;
  };
  // Two awards of the same item add up, 5 + 7 = 12. A plain defeat is the one outcome here that
  // keeps the board as it is; a win, a win value of -1 and a refusal all ask for the state again.
  const Case cases[] = {
      {{{"result", ""},
        {"win", 1},
        {"data", ""},
        {"awards", {{{"id", 10}, {"count", 5}}, {{"id", 10}, {"count", 7}}}}},
       "挑戰成功",
       true,
       12},
      {{{"result", nullptr}, {"win", 0}, {"data", ""}}, "挑戰失敗", false, 0},
      {{{"result", ""}, {"win", -1}}, "", true, 0},
      {{{"result", "對手正在被挑戰"}}, "對手正在被挑戰", true, 0},
  };
  Open(State(Roles(now - 100)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    const int64_t gems = User().GetGem();
    // Empties the list of requests, so the counts below belong to this case alone.
    tc.server->sent.clear();
    ASSERT_TRUE(tc.Tap(Cell(30)));
    ASSERT_TRUE(tc.Tap("Dan/Holder/Window/OkBtn"));
    // The request's mask takes the taps; the screen's own guard holds as well.
    Panel().TapSlot(30);
    Panel().Challenge();
    EXPECT_EQ(tc.server->Count("RequestLadderFight"), 1u) << "one fight while one is pending";
    Answer("RequestLadderFight", c.reply);
    if (!c.toast.empty()) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
    EXPECT_EQ(User().GetGem(), gems + c.gems);
    EXPECT_EQ(tc.server->Count("RequestLadderInfo"), c.reread ? 1u : 0u);
    // The new request has to be answered before the next round, as a pending one would block its
    // taps.
    if (c.reread) Answer("RequestLadderInfo", State(Roles(now - 100)));
  }
}

TEST(LadderBattle, AWonBattleComparesTheDansOnTheWinPage) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    // The target is a slot from 1, while `group` and `sentGroup` are dans from 0. Own slots 22 and
    // 8 are the first of their dans, which is why the reply below can use gindex 0 for both.
    int64_t ownSlot, group, target;  // the player's slot (0 none) and dan - 1, the holder beaten
    int64_t sentGroup;
    Rows rows;
  };
  // The left column is the dan before the fight and the right one the dan after it, which is the
  // better of the player's and the beaten holder's. A win over a lower dan therefore changes
  // nothing: dan 4 over dan 6 stays dan 4.
  const Case cases[] = {
      // From dan 6 over a holder of dan 4: dan 6 against dan 4.
      {22, 5, 8, 3,
       Rows{{"新兵", "精英"},
            {"攻擊:+2%", "攻擊:+4%"},
            {"生命:+2%", "生命:+4%"},
            {"防御:+2%", "防御:+4%"},
            {"榮耀勛章: 10", "30"}}},
      // From dan 4 over a holder of dan 6: both columns dan 4.
      {8, 3, 22, 5,
       Rows{{"精英", "精英"},
            {"攻擊:+4%", "攻擊:+4%"},
            {"生命:+4%", "生命:+4%"},
            {"防御:+4%", "防御:+4%"},
            {"榮耀勛章: 30", "30"}}},
      // From outside the dans, whose row has no bonus: each before text the new dan's attribute at 0.
      {0, 6, 22, 5,
       Rows{{"未入段", "新兵"},
            {"攻擊:+0%", "攻擊:+2%"},
            {"生命:+0%", "生命:+2%"},
            {"防御:+0%", "防御:+2%"},
            {"榮耀勛章: 5", "10"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // A client of its own for each case, since the fight ends inside a battle and the next case
    // needs the board again.
    TestClient tc;
    testsupport::LogInWith(tc, "midgame");
    tc.server->answers.erase("RequestLadderInfo");
    const int64_t now = client::nowtime(*tc.client);
    Json roles = Json::array();
    for (int64_t s = 1; s <= 35; ++s) roles.push_back(Holder(s == c.ownSlot ? kOwnId : 700 + s, now - 100));
    client::DanPanelCreate(*tc.client);
    tc.Frame();
    // A reply is matched to its request by the sequence number, so it is copied from the last
    // request of that name. The frame after it lets the client take the reply in.
    auto answer = [&tc](const std::string& name, Json body) {
      body["seq"] = tc.server->Last(name)->body["seq"];
      tc.server->Send(name, body);
      tc.Frame();
    };
    answer("RequestLadderInfo", {{"result", ""},
                                 {"info",
                                  {{"slot", 0},
                                   {"group", c.group},
                                   {"gindex", 0},
                                   {"next", 0},
                                   {"honor", 0},
                                   {"rank", 9},
                                   {"roles", roles}}},
                                 {"honors", Json::array()},
                                 {"used", 0}});
    ASSERT_TRUE(tc.Tap(Cell(c.target)));
    ASSERT_TRUE(tc.Tap("Dan/Holder/Window/OkBtn"));
    EXPECT_EQ(tc.server->Last("RequestLadderFight")->body["group"], c.sentGroup);
    // The recorded battle supplies the playback data, and the three fields set below turn it into
    // a won ladder fight without awards.
    Json reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log).value();
    reply["result"] = "";
    reply["win"] = 1;
    reply["awards"] = Json::array();
    // The trace must exist before the reply goes out, or it could miss events from the start of
    // the battle.
    testsupport::BattleTrace trace(*tc.host);
    answer("RequestLadderFight", reply);
    ASSERT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
    EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), "青山");
    EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "守者" + std::to_string(700 + c.target));
    // Runs until the battle's end is announced, for at most 1800 frames. The bound keeps a battle
    // that never ends from hanging the test; the row checks then fail instead.
    for (int i = 0; i < 60 * 30 && !trace.Count("Battle_End_Tip"); ++i) tc.Frame();
    tc.Frame();
    const std::string grid = "Player/ui/ResultBg/勝利/dan/grid/";
    // The rows of the scene count from 1 and those of the case from 0.
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(tc.Text(grid + "row" + std::to_string(i + 1) + "/left"), c.rows[i].first) << i;
      EXPECT_EQ(tc.Text(grid + "row" + std::to_string(i + 1) + "/right"), c.rows[i].second) << i;
    }
  }
}

TEST_F(Ladder, TheHonourGrantGoesOutWhenDueAgainAtOnceAndTenSecondsAfterAFailure) {
  // The next grant was due 5 seconds ago, yet opening sends nothing, because the due time is
  // looked at in the timed step and not when the state is read.
  Open(State(Roles(now - 100), 6, 0, 99, 400, Json::array(), 0, now - 5));
  EXPECT_EQ(tc.server->Count("RequestLadderHonor"), 0u) << "the step sends it";
  tc.Advance(1);
  ASSERT_EQ(tc.server->Count("RequestLadderHonor"), 1u);
  tc.Advance(1);
  EXPECT_EQ(tc.server->Count("RequestLadderHonor"), 1u) << "one while it is pending";
  // The new time is already past as well, so the next request goes out at once without a further
  // wait.
  Answer("RequestLadderHonor", {{"result", ""}, {"honor", 410}, {"next", now - 1}});
  EXPECT_EQ(Panel().ladder().honor, 410);
  EXPECT_EQ(tc.Text("Dan/Board/Header/Honor"), "410");
  ASSERT_EQ(tc.server->Count("RequestLadderHonor"), 2u) << "the new time has passed too";
  Answer("RequestLadderHonor", {{"result", "稍後再試"}});
  EXPECT_NE(Errors().find("result:稍後再試"), std::string::npos);
  // 9 seconds after the failure nothing may be sent; at 10.5 the third request must be out. The
  // two steps enclose the wait of ten seconds.
  tc.Advance(9);
  EXPECT_EQ(tc.server->Count("RequestLadderHonor"), 2u);
  tc.Advance(1.5);
  ASSERT_EQ(tc.server->Count("RequestLadderHonor"), 3u);
  // A due time 600 seconds ahead ends the chain, so three more seconds bring no request.
  Answer("RequestLadderHonor", {{"result", ""}, {"honor", 420}, {"next", now + 600}});
  tc.Advance(3);
  EXPECT_EQ(tc.server->Count("RequestLadderHonor"), 3u);
}

TEST_F(Ladder, TheStatesTheScreenRefusesWriteOneLineAndChangeNothing) {
  Open(State(Roles(now - 100, 14), 4, 0, 500, 700));
  // A copy, as the panel's own state is what the refused replies could change.
  const DanPanel::Ladder before = Panel().ladder();
  struct Case {
    std::function<void(Json&)> edit;
    std::string line;
  };
  // Each case spoils one field of a valid state. The reply is for group 2, dan 3 with four slots,
  // so gindex 8 is out of range there although dan 6 would have room for it. The 8 used challenges
  // are one over the daily seven.
  const Case cases[] = {
      {[](Json& s) { s["info"]["slot"] = 7; }, "未找到所選陣營"},
      {[](Json& s) { s["info"]["group"] = 9; }, "'info.group' 9"},
      {[](Json& s) { s["info"]["gindex"] = 8; }, "'info.gindex' 8"},
      {[](Json& s) { s["used"] = 8; }, "'used' 8"},
      {[](Json& s) {
         s["honors"] = {1, 99};
       },
       "unknown tier 99"},
      {[](Json& s) { s["info"].erase("honor"); }, "'info.honor' is missing"},
      {[](Json& s) { s["info"]["roles"][0]["power"] = "many"; }, "info.roles[0].power"},
  };
  for (const Case& c : cases) {
    // Differs from the first state in dan and honour (group 2 against 4, 9000 against 700), so a
    // refused reply that was applied in part would show in the checks below.
    Json state = State(Roles(now - 100), 2, 0, 3, 9000);
    c.edit(state);
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    Panel().ClosePanel();
    client::DanPanelCreate(*tc.client);
    tc.Frame();
    Answer("RequestLadderInfo", state);
    EXPECT_NE(Errors().find(c.line), std::string::npos) << Errors();
    EXPECT_EQ(Panel().ladder().honor, before.honor);
    EXPECT_EQ(Panel().ladder().dan, before.dan);
    EXPECT_EQ(Panel().ladder().index, before.index);
    EXPECT_TRUE(tc.IsShown("Dan")) << "the screen stays";
  }
}

TEST_F(Ladder, TheDansHelpHighlightsTheOpenedRowOnlyAndNamesAreEscaped) {
  Json roles = Roles(now - 100);
  // A name made of markup must come out as text inside the screen's own colour tag, or a player
  // could colour or break the labels of others.
  roles[0]["name"] = "<color=red>王</color>";
  Open(State(roles));
  EXPECT_EQ(tc.Text(Cell(1) + "/Name"),
            "<color=#1ad2ff>" + client::EscapeRichText("<color=red>王</color>") + "</color>");
  ASSERT_TRUE(tc.Tap(kContent + "Dan3/HelpBtn"));
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/3/Name"), "<color=#00FF95FF>大師</color>");
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/3/Goods"), "<color=#00FF95FF>(每10分鐘獲得榮耀勛章40點)</color>");
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/3/Attrs"),
            "<color=#00FF95FF>攻擊:+6%       生命:+6%       防御:+6%</color>");
  ASSERT_TRUE(tc.Tap("Dan/DanHelp/Bg"));
  // The second card opens the first card's row, the place outside the dans.
  ASSERT_TRUE(tc.Tap(kContent + "Card/Prep/HelpBtn"));
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/3/Name"), "大師");
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/7/Name"), "<color=#00FF95FF>未入段</color>");
  EXPECT_EQ(tc.Text("Dan/DanHelp/Rows/7/Attrs"), "<color=#00FF95FF></color>");

  // The side panel slides open and closed; it starts closed at each first showing.
  EXPECT_FALSE(Panel().SideOpen());
  ASSERT_TRUE(tc.Tap("Dan/DanHelp/Bg"));
  ASSERT_TRUE(tc.Tap("Dan/Board/Side/Arrow"));
  // Gives the slide time to finish, so that the end position can be compared exactly.
  tc.Advance(0.6);
  EXPECT_EQ(tc.host->scene.Resolve("Dan/Board/Side")->anchoredPosition, (host::Vec2{250, 28}));
  ASSERT_TRUE(tc.Tap("Dan/Board/Side/Btn7"));
  Panel().ClosePanel();
  Open(State(Roles(now - 100)));
  // The panel was left open at x 250 before the close. Back at 420 it shows that the state of the
  // last showing is not kept.
  EXPECT_FALSE(Panel().SideOpen());
  EXPECT_EQ(tc.host->scene.Resolve("Dan/Board/Side")->anchoredPosition, (host::Vec2{420, 28}));
}

TEST_F(Ladder, AnEmptySlotIsDrawnEmptyAndOpensNothing) {
  // The list of holders may be shorter than the 35 slots. Slot 3 has no entry: the tap still lands
  // on its cell, but there is no holder to show.
  Json roles = Json::array({Holder(701, now - 10), Holder(702, now - 10)});
  Open(State(roles));
  EXPECT_TRUE(tc.IsShown(Cell(2) + "/Name"));
  EXPECT_FALSE(tc.IsShown(Cell(3) + "/Name"));
  ASSERT_TRUE(tc.Tap(Cell(3)));
  EXPECT_FALSE(tc.IsShown("Dan/Holder"));
}

class Glory : public Ladder {
protected:
  Glory() : Ladder(FiveTiers()) {}
  // Reads the costs in the order drawn, taking the number behind "/ ": "2500 / 2000" gives 2000.
  // The costs of the five tiers differ, so they identify the tiers. The rewards list must be open.
  std::vector<int64_t> Listed() {
    std::vector<int64_t> texts;
    for (int k = 0; k < 5; ++k) {
      const std::string text = tc.Text("Dan/Rewards/List/Viewport/Content/" + std::to_string(k) + "/Text");
      texts.push_back(std::stoll(text.substr(text.find("/ ") + 2)));
    }
    return texts;
  }
};

TEST_F(Glory, TheListStartsAtTheLowestUnclaimedTierAndTheDotFollowsTheClaims) {
  // Claimed keys may arrive as numbers or as strings. With 1 and 2 claimed, tier 3 is the lowest
  // left, and its 2000 is within the 2500 honour, so the dot goes on. The list starts at tier 3
  // and wraps round to 1 and 2.
  Open(State(Roles(now - 100), 6, 0, 99, 2500, {1, "2"}));
  EXPECT_TRUE(Panel().DotOn());
  EXPECT_EQ(dots, (std::vector<bool>{true}));
  EXPECT_TRUE(tc.IsShown("Dan/Board/RewardsBtn/Dot"));
  EXPECT_EQ(Panel().RewardOrder(), (std::vector<int64_t>{3, 4, 5, 1, 2}));
  ASSERT_TRUE(tc.Tap("Dan/Board/RewardsBtn"));
  EXPECT_EQ(Listed(), (std::vector<int64_t>{2000, 3000, 5000, 500, 1000}));
  const std::string first = "Dan/Rewards/List/Viewport/Content/0/";
  EXPECT_EQ(tc.Text(first + "Text"), "2500 / 2000");
  EXPECT_TRUE(tc.IsShown(first + "ClaimBtn"));
  EXPECT_TRUE(tc.IsShown("Dan/Rewards/List/Viewport/Content/1/Undone"));
  EXPECT_TRUE(tc.IsShown("Dan/Rewards/List/Viewport/Content/3/Done"));
  EXPECT_FALSE(tc.IsShown("Dan/Rewards/List/Viewport/Content/3/ClaimBtn"));

  // A claim: the awards go into the bag, tier 3 is done and the dot goes off (tier 4 costs 3000).
  const int64_t gems = User().GetGem();
  ASSERT_TRUE(tc.Tap(first + "ClaimBtn"));
  // Called directly while the tapped claim is still open; the panel has to drop it, or the same
  // tier would be claimed twice.
  Panel().Claim(3);
  ASSERT_EQ(tc.server->Count("RequestHonorAward"), 1u) << "one claim while one is pending";
  EXPECT_EQ(tc.server->Last("RequestHonorAward")->body["key"], 3);
  Answer("RequestHonorAward", {{"result", ""}, {"awards", {{{"hid", 0}, {"id", 10}, {"count", 60}}}}});
  EXPECT_EQ(User().GetGem(), gems + 60);
  // The tiers are indexed from 0, so this is tier 3.
  EXPECT_TRUE(Panel().tiers()[2].claimed);
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  EXPECT_FALSE(tc.IsShown("Dan/Board/RewardsBtn/Dot"));
  // Refreshed in place from the new start: tier 4 first, tier 3 last.
  EXPECT_EQ(tc.Text(first + "Text"), "2500 / 3000");
  EXPECT_TRUE(tc.IsShown(first + "Undone"));
  EXPECT_EQ(Listed(), (std::vector<int64_t>{3000, 5000, 500, 1000, 2000}));

  // A failed claim leaves the tier unclaimed.
  Panel().ClosePanel();
  Open(State(Roles(now - 100), 6, 0, 99, 9000, {1, 2, 3}));
  EXPECT_EQ(Panel().RewardOrder(), (std::vector<int64_t>{4, 5, 1, 2, 3}));
  ASSERT_TRUE(tc.Tap("Dan/Board/RewardsBtn"));
  // Row 0 is tier 4 now, whose 3000 is covered by the 9000 honour, so only the server's refusal
  // keeps it unclaimed.
  ASSERT_TRUE(tc.Tap(first + "ClaimBtn"));
  Answer("RequestHonorAward", {{"result", "已領取"}});
  EXPECT_EQ(tc.LastToast(), "已領取");
  EXPECT_FALSE(Panel().tiers()[3].claimed);

  // Every tier claimed: the dot is off and the list starts at tier 1; a key missing later stays claimed.
  Panel().ClosePanel();
  Open(State(Roles(now - 100), 6, 0, 99, 9000, {1, 2, 3, 4, 5}));
  EXPECT_FALSE(Panel().DotOn());
  EXPECT_EQ(Panel().RewardOrder(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
  Panel().ClosePanel();
  // The claims already known are joined with those of the reply and not replaced by them. An empty
  // list thus leaves all five claimed and the dot off.
  Open(State(Roles(now - 100), 6, 0, 99, 9000, Json::array()));
  EXPECT_TRUE(Panel().tiers()[0].claimed);
  EXPECT_EQ(dots.back(), false);
}

class GloryNotRising : public Ladder {
protected:
  // Tier 1 costs more than tier 2, so looking at the lowest unclaimed tier and looking at all of
  // them give different answers.
  GloryNotRising() : Ladder(FiveTiers({5000, 1000, 6000, 7000, 8000})) {}
};

TEST_F(GloryNotRising, AnUnreachableLowestTierKeepsTheDotOffUntilAGrantLooksAtEveryTier) {
  // Honour 1200 would pay for tier 2 but not for tier 1 at 5000, the only one looked at when a
  // state is read. As the dot was off before, no event is sent either.
  Open(State(Roles(now - 100), 6, 0, 99, 1200, Json::array(), 0, now - 5));
  EXPECT_FALSE(Panel().DotOn()) << "the lowest unclaimed tier costs 5000";
  EXPECT_TRUE(dots.empty());
  tc.Advance(1);
  // 1300 is still short of tier 1, so the dot can only come from tier 2. The list keeps its start
  // at tier 1, because a grant changes the honour and not the claims.
  Answer("RequestLadderHonor", {{"result", ""}, {"honor", 1300}, {"next", now + 600}});
  EXPECT_TRUE(Panel().DotOn()) << "tier 2 costs 1000";
  EXPECT_EQ(dots, (std::vector<bool>{true}));
  EXPECT_EQ(Panel().RewardOrder().front(), 1) << "a grant keeps the list start";

  // A reply without a camp turns the dot off.
  Panel().ClosePanel();
  client::DanPanelCreate(*tc.client);
  tc.Frame();
  Answer("RequestLadderInfo", {{"result", ""}, {"info", {{"slot", -1}}}});
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
}

TEST_F(Ladder, ARecordReadsItsDateNameAndOutcomeAndReplaysWithTheChallengerOnTheLeft) {
  Open(State(Roles(now - 100)));
  // 5 March 2027 08:07:09 in UTC+8.
  const int64_t at = 1804205229;
  ASSERT_TRUE(tc.Tap("Dan/Board/RecordsBtn"));
  // A second opening while the list is being asked sends no second request.
  Panel().OpenRecords();
  ASSERT_EQ(tc.server->Count("RequestLadderVideos"), 1u);
  Json battle = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log).value();
  Answer("RequestLadderVideos", {{"result", ""},
                                 {"videos",
                                  {{{"name", "<b>老</b>"},
                                    {"grade", 6},
                                    {"zone", 30004},
                                    {"time", at},
                                    {"win", 1},
                                    {"data", battle["data"]}},
                                   {{"name", "阿飛"},
                                    {"grade", 3},
                                    {"zone", 500},
                                    {"time", at},
                                    {"win", 0},
                                    {"data", battle["data"]}}}}});
  // The list is kept in reverse order of the reply, so 阿飛, sent last, is row 0. The win flag is
  // the challenger's: 1 means that the player was beaten. Hours, minutes and seconds are written
  // without leading zeros, so 08:07:09 reads 8:7:9.
  ASSERT_EQ(Panel().records().size(), 2u);
  const std::string first = tc.Text("Dan/Records/List/Viewport/Content/0/Text");
  EXPECT_EQ(first, "2027/3/5 8:7:9\n<color=#e274ff>阿飛</color>試圖挑戰你，但是被你打跑了。")
      << "the last record comes first; a zone below 10000 has no server";
  EXPECT_EQ(tc.Text("Dan/Records/List/Viewport/Content/1/Text"),
            "2027/3/5 8:7:9\n" + client::EscapeRichText("<b>老</b>") + "輕松擊敗了你。")
      << "grade 6: the plain name without a server";

  // A refused list is toasted and keeps the last one; the popup stays open, a hide too.
  Panel().OpenRecords();
  Answer("RequestLadderVideos", {{"result", "記錄讀取失敗"}});
  EXPECT_EQ(tc.LastToast(), "記錄讀取失敗");
  EXPECT_EQ(Panel().records().size(), 2u);
  EXPECT_TRUE(tc.IsShown("Dan/Records"));

  // Row 0 is the fight of 阿飛, the challenger, so that name belongs on the left and the player's on
  // the right.
  ASSERT_TRUE(tc.Tap("Dan/Records/List/Viewport/Content/0/ReplayBtn"));
  tc.Frame();
  auto& player = tc.Get<client::PlayerPanel>();
  ASSERT_TRUE(player.IsInBattle());
  EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), "阿飛");
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "青山");
}

// A dan without its seconds per weakness step shows its holders at full power with one line.
TEST(LadderDans, ADanWithoutItsStepSecondsShowsNoWeaknessWithOneLine) {
  testsupport::TestOptions options;
  // Row 5 is replaced while the other dans keep their shipped values. The first number of `time`
  // is the protection of 3600 seconds, the second the seconds per weakness step, here 0.
  options.dataFiles = {testsupport::ShippedTableWith("Toprank.json", {{"5",
                                                                       {{"key", 5},
                                                                        {"name", "勇士"},
                                                                        {"attadd", {68, 3}},
                                                                        {"num", 8},
                                                                        {"limit", 1000},
                                                                        {"goods", 20},
                                                                        {"time", {3600, 0}}}}})};
  TestClient tc(options);
  testsupport::LogInWith(tc, "midgame");
  tc.server->answers.erase("RequestLadderInfo");
  const int64_t now = client::nowtime(*tc.client);
  Json roles = Json::array();
  // A day held would cost 20% under the shipped row, so the full power below is due to the missing
  // step alone.
  for (int64_t s = 1; s <= 35; ++s) roles.push_back(Holder(s == 14 ? kOwnId : 700 + s, now - 86400));
  client::DanPanelCreate(*tc.client);
  tc.Frame();
  const auto* sent = tc.server->Last("RequestLadderInfo");
  ASSERT_NE(sent, nullptr);
  tc.server->Send("RequestLadderInfo", {{"seq", sent->body["seq"]},
                                        {"result", ""},
                                        {"info",
                                         {{"slot", 1},
                                          {"group", 4},
                                          {"gindex", 0},
                                          {"next", 0},
                                          {"honor", 0},
                                          {"rank", 500},
                                          {"roles", roles}}},
                                        {"honors", Json::array()},
                                        {"used", 0}});
  tc.Frame();
  // Lets the display refresh each second a few times, which would repeat the error line if it were
  // written at every reading.
  tc.Advance(2);
  EXPECT_EQ(tc.Text("Dan/Board/Tab"), "白虎");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Label"), "衰弱:");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Value"), "0%");
  EXPECT_EQ(tc.Text("Dan/Board/Own/Power"), client::ConvertNum(100000.0));
  EXPECT_EQ(tc.Text(Cell(15) + "/Power"), client::ConvertNum(100000.0));
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u) << "one line for the row, not one a second";
  EXPECT_TRUE(tc.host->log.Contains(host::LogLevel::Error, "Toprank 5"));
}

TEST(LadderRecord, AGradeOutsideTheColoursWritesItsLineAndKeepsThePlainName) {
  TestClient tc;
  testsupport::LogInWith(tc, "midgame");
  // Grade 9 has no colour, so the name is written plain and the grade is logged. Time 0 reads
  // 8:0:0 because dates are shown in UTC+8.
  client::Record r(
      client::protocol::LadderRecordWire{.name = "甲", .grade = 9, .zone = 30004, .time = 0, .win = 1});
  EXPECT_EQ(r.ToString(*tc.client), "1970/1/1 8:0:0\n甲輕松擊敗了你。");
  EXPECT_TRUE(tc.host->log.Contains(host::LogLevel::Error, "Record ToString Error,quality: 9"));
}

// The ladder in the table over every mode screen: its state, and a claim of the lowest unclaimed tier,
// whose 60 gems apply after a hide too.
Json RowState(int64_t honor) {
  // The slots are never taken ones, with time 0, since this state is built before any client or
  // server clock exists.
  Json roles = Json::array();
  for (int64_t s = 1; s <= 35; ++s) roles.push_back(Holder(700 + s, 0));
  return {{"result", ""},
          {"info",
           {{"slot", 0},
            {"group", 6},
            {"gindex", 0},
            {"next", 0},
            {"honor", honor},
            {"rank", 99},
            {"roles", roles}}},
          {"honors", {1, 2}},
          {"used", 0}};
}

// The initialiser runs before main and adds the row to the shared table; the constant itself only
// gives the call a place. The stale reply has another honour than the real one, 10 against 100000,
// so the header text tells which of them was applied.
const bool kDanRow = testsupport::AddModeRow(
    {.panel = "Dan",
     .attach = [](TestClient& tc) -> std::shared_ptr<void> {
       tc.server->answers.erase("RequestLadderInfo");
       return nullptr;
     },
     .open = [](TestClient& tc) { client::DanPanelCreate(*tc.client); },
     .stateRequest = "RequestLadderInfo",
     .stateReply = RowState(100000),
     .staleReply = RowState(10),
     .lookPath = "Board/Header/Honor",
     .lookText = "100000",
     .act =
         [](TestClient& tc) {
           // A failed tap is returned at once, so the caller gets the step that went wrong. With
           // tiers 1 and 2 claimed, row 0 is tier 3. The 60 of item 10 in the reply must stay
           // equal to `costChange` below.
           if (auto tapped = tc.Tap("Dan/Board/RewardsBtn"); !tapped) return tapped;
           return tc.Tap("Dan/Rewards/List/Viewport/Content/0/ClaimBtn");
         },
     .actionRequest = "RequestHonorAward",
     .actionReply = {{"result", ""}, {"awards", {{{"hid", 0}, {"id", 10}, {"count", 60}}}}},
     .costItem = 10,
     .costChange = 60});

}  // namespace
