// The guild raid through the fake server, on the virtual clock with the device in UTC-5: the stage list
// and its cells, the reset line, the challenge hours, the fight with its life rewrite and the re-read
// after it, extra challenges by VIP level, the damage records, the camps' prize pools, the stage-clear
// awards, the raid's dots and "Group", and the replies the pages refuse.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Play.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/GroupRaid.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/MySDK.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using client::GroupPanel;
using client::GroupRaid;
using host::Json;
using testsupport::TestClient;

constexpr int64_t kOwn = 10062001;       // the member account's role, lord 孤城
constexpr int64_t kAt0959 = 1801274340;  // 2027-01-30 09:59 UTC+8
constexpr int64_t kAt1000 = 1801274400;  // 2027-01-30 10:00 UTC+8
// Rows under these paths are named by index from zero, so stage 7 is row "6" in the stage list and
// in the clear awards.
const std::string kStages = "Group/DungeonPage/Stages/Viewport/Content/";
const std::string kPool = "Group/PreAwardsPage/List/Viewport/Content/";
const std::string kClears = "Group/DungeonAwardsPop/Window/List/Viewport/Content/";
// The raid's requests. Tests that reply by hand erase the prepared answers of all of these first,
// so that each request stays pending.
const char* const kRaidMessages[] = {"RequestGroupSceneInfo",      "RequestGroupSceneOver",
                                     "RequestGroupSceneFight",     "RequestGroupSceneBuyCount",
                                     "RequestGroupSceneAwards",    "RequestGroupGetSceneAwards",
                                     "RequestGroupSceneOverAwards"};

// Builds a state reply. `progress` is the damage done to each of the four camps in percent, so 100
// is beaten and 40 leaves 60. `fetch` marks the camps whose pool box is already taken; the default
// has camp 2 taken. Both lists start at camp 1 here, while the client's copies keep camp 1 at
// index 1.
Json Scene(Json progress, int64_t count = 2, int64_t scene = 7, Json fetch = {0, 1, 0, 0},
           int64_t buyCount = 0, Json roles = Json::array()) {
  return {{"result", ""},
          {"scene", scene},
          {"progress", std::move(progress)},
          {"count", count},
          {"time", kAt1000 + 12 * 3600},
          {"buyCount", buyCount},
          {"fetch", std::move(fetch)},
          {"roles", std::move(roles)}};
}

// One line of the damage record: `count` is the number of fights and `harm` the total damage that
// the ranking uses.
Json Role(const std::string& name, int64_t count, int64_t harm) {
  return {{"name", name}, {"count", count}, {"harm", harm}, {"icon", 50010}};
}

class Raid : public ::testing::Test {
protected:
  // The device's zone is 13 hours away from the UTC+8 that the tests reckon in, so any use of
  // local time would shift the challenge hours and show up.
  Raid() : tc(testsupport::TestOptions{.utcOffset = -5 * 3600}) {
    testsupport::LogInWith(tc, "member");
    tc.Get<client::Time>().AdjustTime(kAt1000 + 10 * 3600);  // 20:00 UTC+8
    tc.Advance(1);  // the day change the jump brings is read before the screen opens
    // Records only the changes sent for "Group", in order. An event without a value counts as off.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Group") groupDots.push_back(e.on.value_or(false));
    });
    // The answers are laid out before the panel is created, because opening it already sends
    // requests.
    auto& a = tc.server->answers;
    a["RequestGroupInfo"] = {{"result", ""},
                             {"info",
                              {{"gid", 1027},
                               {"name", "龍騰天下"},
                               {"level", 4},
                               {"exp", 1350},
                               {"icon", 2},
                               {"roles", Json::array({{{"id", kOwn}, {"name", "孤城"}, {"gm", 1}}})},
                               {"pres", Json::array()}}}};
    a["RequestGroupSceneInfo"] = Scene({100, 100, 100, 40});
    // With stage 7 current, stages 1 to 6 are passed and 6 is not in this list, so one stage-clear
    // award is waiting from the start.
    a["RequestGroupSceneOver"] = {{"status", {1, 2, 3, 4, 5}}};
    // Donations made and every box opened, every goods bought: no other dot is lit.
    a["RequestGroupDonateInfo"] = {
        {"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 0}, {"awards", {1, 1, 1, 1}}};
    Json bought = Json::object();
    // Marks goods 1 to 24 as bought once each, under string keys.
    for (int k = 1; k <= 24; ++k) bought[std::to_string(k)] = 1;
    a["RequestGroupStore"] = {{"first", bought}, {"second", Json::object()}, {"time", 3600}};
    // A fight is refused unless a test erases this answer and replies itself.
    a["RequestGroupSceneFight"] = {{"result", "尚未開放"}};
    a["RequestGroupSceneBuyCount"] = {{"result", ""}, {"gem", 600}};
    a["RequestGroupSceneAwards"] = {{"awards", Json::array()}};
    a["RequestGroupGetSceneAwards"] = {{"result", ""},
                                       {"awards", Json::array({{{"id", 6001}, {"count", 2}}})}};
    a["RequestGroupSceneOverAwards"] = {{"result", ""},
                                        {"awards", Json::array({{{"id", 11}, {"count", 16000}}})}};
    client::GroupPanelCreate(*tc.client);
    tc.Advance(0.5);
  }
  GroupPanel& Panel() { return tc.Get<GroupPanel>(); }
  GroupRaid& Page() { return Panel().raid(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Counts the requests sent since the start of the test. Tests that care about new ones compare
  // with an earlier count.
  std::size_t Sent(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& s : tc.server->sent) n += s.name == name;
    return n;
  }
  // Replies by hand to the latest request of that name. The prepared answer has to be erased
  // beforehand, or the request is already settled.
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The list opened from the hall's button with the state `scene`.
  void OpenList(Json scene) {
    // The state is replaced before the tap, since the tap is what reads it. The hall page must be
    // showing, so a test that opens the list twice has to walk back first. A failed ASSERT in here
    // leaves only this helper, not the calling test.
    tc.server->answers["RequestGroupSceneInfo"] = std::move(scene);
    tc.Advance(0.2);
    ASSERT_TRUE(tc.IsShown("Group/HallPage"));
    ASSERT_TRUE(tc.Tap("Group/HallPage/DungeonBtn"));
    tc.Frame();
    tc.Frame();
  }
  // Gives null both when the path does not resolve and when the node has no image.
  host::Image* Bar(const std::string& path) {
    host::Node* n = tc.host->scene.Resolve(path);
    return n ? n->Get<host::Image>() : nullptr;
  }
  // A node that does not resolve counts as not grey.
  bool Grey(const std::string& path) {
    host::Node* n = tc.host->scene.Resolve(path);
    return n && n->grey;
  }
  // Counts error lines since the log was last cleared, which lets a test demand exactly one.
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries()) n += e.level == host::LogLevel::Error;
    return n;
  }

  TestClient tc;
  // Declared after `tc`, so it is destroyed first and the listener ends while the hub still
  // exists.
  host::Lifetime heard;
  std::vector<bool> groupDots;
};

// ---- The stage list ----

TEST_F(Raid, TheCurrentCellShowsTheCeilingOfTheShareLeftAndTheResetLineNamesTheStageToCome) {
  struct Case {
    Json progress;
    std::string percent;
    double bar;
    std::string reset;
  };
  // The share left is taken over all four camps. 100, 100, 100, 40 leaves 60 of 400, which is 15%.
  // With 99 in the last camp 1 of 400 is left, 0.25%: the text rounds up to 1%, so a living stage
  // never reads 0%, while the bar keeps the exact 0.0025. Once all four are beaten, the reset line
  // names stage 8 instead of 7.
  const Case cases[] = {
      {{0, 0, 0, 0}, "100%", 1.0, "后重置到第7關"},
      {{100, 100, 100, 40}, "15%", 0.15, "后重置到第7關"},
      {{100, 100, 100, 99}, "1%", 0.0025, "后重置到第7關"},
      {{100, 100, 100, 100}, "0%", 0.0, "后重置到第8關"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress.dump());
    OpenList(Scene(c.progress));
    EXPECT_EQ(tc.Text(kStages + "6/Percent"), c.percent);
    EXPECT_EQ(tc.Text(kStages + "6/Left"), "剩余血量: " + c.percent);
    ASSERT_NE(Bar(kStages + "6/Bar"), nullptr);
    EXPECT_NEAR(Bar(kStages + "6/Bar")->fillAmount, c.bar, 1e-9);
    EXPECT_EQ(tc.Text(kStages + "6/Title"), "虎牢關 第7關 群雄初起");
    const std::string reset = tc.Text("Group/DungeonPage/ResetTime");
    // The line begins with the time left, which depends on the clock, so only its ending is
    // compared.
    EXPECT_EQ(reset.substr(reset.size() - std::string(c.reset).size()), c.reset) << reset;
    // Goes back to the hall, where OpenList for the next case expects to start.
    ASSERT_TRUE(tc.Tap("Group/DungeonPage/BackBtn"));
    tc.Advance(0.2);
  }
}

TEST_F(Raid, ATapBuildsTheListOnTheCurrentStageAndARefreshKeepsTheScroll) {
  OpenList(Scene({100, 100, 100, 40}));
  EXPECT_EQ(tc.Text("Group/DungeonPage/Title"), "虎牢關");
  EXPECT_EQ(tc.Text("Group/DungeonPage/ChallengeLine"), "挑戰次數 2");
  const auto& jump = tc.host->scene.LastPackedJump();
  ASSERT_TRUE(jump);
  // The jump packs the row index in thousands. Index 6 is stage 7, the current one; the remainder
  // is not checked.
  EXPECT_EQ(jump->packed / 1000, 6);
  // A passed stage and a coming one.
  EXPECT_EQ(tc.Text(kStages + "7/Title"), "長安亂");
  EXPECT_TRUE(tc.IsShown(kStages + "7/Lock"));
  EXPECT_FALSE(tc.IsShown(kStages + "7/Btn"));
  // Scrolls to the top so that row 0 exists. The list opened on row 6, and a refresh that jumped
  // there again would fail the check on row 0 below.
  ASSERT_TRUE(tc.host->scene.Scroll("Group/DungeonPage/Stages", 0.0));
  EXPECT_EQ(tc.Text(kStages + "0/Left"), "剩余血量: 0%");
  EXPECT_FALSE(tc.IsShown(kStages + "0/Lock"));
  // The screen's refresh re-reads and refills in place.
  Page().ShowDungeonPage();
  tc.Frame();
  tc.Frame();
  EXPECT_NE(tc.host->scene.Resolve(kStages + "0"), nullptr) << "the list stays where it was scrolled";
  EXPECT_EQ(Sent("RequestGroupSceneInfo") >= 2, true);
}

TEST_F(Raid, TheCurrentStagesButtonOpensTheCampsAndTheBackButtonsLeadBack) {
  // Camp 2 has 30 done and so 70 left; camps 1 and 4 are beaten and camp 3 is untouched.
  OpenList(Scene({100, 30, 0, 100}));
  ASSERT_TRUE(tc.Tap(kStages + "6/Btn"));
  EXPECT_TRUE(tc.IsShown("Group/DungeonPage/Precious"));
  EXPECT_FALSE(tc.IsShown("Group/DungeonPage/Stages"));
  EXPECT_NEAR(Bar("Group/DungeonPage/Precious/Camp2/Bar")->fillAmount, 0.7, 1e-9);
  EXPECT_NEAR(Bar("Group/DungeonPage/Precious/Camp1/Bar")->fillAmount, 0.0, 1e-9);
  // Camp 1 is beaten: its pool; camp 2 is not: its challenge.
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/Precious/Camp2/Btn"));
  EXPECT_TRUE(tc.IsShown("Group/ChallengePop"));
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Percent"), "70%");
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Items"), "100~300");
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Tip"), "23）");
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Exp"), "23公會經驗");
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Count"), "挑戰次數: 2");
  // The popup has to be closed before the camp button behind it can be tapped.
  ASSERT_TRUE(tc.Tap("Group/ChallengePop/Bg"));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/Precious/Camp1/Btn"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group/PreAwardsPage"));
  EXPECT_EQ(Page().preTab, 1);
  ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/BackBtn"));
  EXPECT_TRUE(tc.IsShown("Group/DungeonPage/Precious"));
  // Back leaves one level at a time: from the camps to the stage list, and only the next tap leads
  // to the hall.
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/BackBtn"));
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group/DungeonPage/Stages"));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/BackBtn"));
  tc.Advance(0.2);
  EXPECT_TRUE(tc.IsShown("Group/HallPage"));
}

// ---- The challenge and the fight ----

Json FightReply(const client::Parser& parser, host::LogSink& log) {
  Json reply = testsupport::LoadBattleReply("short.json", parser, log).value();
  reply["result"] = "";
  // One id is a number and the other a string. Both must be credited: 11 raises the gold by 20000
  // and 10 the gems by 30.
  reply["awards"] = Json::array({{{"id", 11}, {"count", 20000}}, {{"id", "10"}, {"count", 30}}});
  return reply;
}

TEST_F(Raid, TheChallengeOpensAtTenAndTheFightPlaysTheRewrittenBattle) {
  OpenList(Scene({100, 100, 100, 40}));
  ASSERT_TRUE(tc.Tap(kStages + "6/Btn"));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/Precious/Camp4/Btn"));
  // The clock is set back only after the popup is open, with two challenges left, so the hour
  // alone can refuse the fight. One minute later, at 10:00 sharp, it is allowed.
  tc.Get<client::Time>().AdjustTime(kAt0959);
  ASSERT_TRUE(tc.Tap("Group/ChallengePop/Window/ChallengeBtn"));
  EXPECT_EQ(tc.LastToast(), "公會副本在每日10點~24點內開啟");
  EXPECT_EQ(Sent("RequestGroupSceneFight"), 0u);
  tc.Get<client::Time>().AdjustTime(kAt1000);
  // Without the prepared refusal the fight stays pending, which the second call below needs.
  tc.server->answers.erase("RequestGroupSceneFight");
  ASSERT_TRUE(tc.Tap("Group/ChallengePop/Window/ChallengeBtn"));
  EXPECT_FALSE(tc.IsShown("Group/ChallengePop"));
  // A second tap while the fight is pending sends nothing more.
  Page().RequestSceneFight(4);
  // The popup is already closed, so the repeat calls the page directly. The busy guard has to
  // swallow it, or a second challenge would be spent.
  ASSERT_EQ(Sent("RequestGroupSceneFight"), 1u);
  // The request carries the camp, counted from 1, not the stage.
  EXPECT_EQ(tc.server->Last("RequestGroupSceneFight")->body["index"], 4);
  Answer("RequestGroupSceneFight", FightReply(tc.Get<client::Parser>(), tc.host->log));
  EXPECT_FALSE(Page().isFight.Busy());
  // The client lowers its own count from 2 to 1 when the fight is accepted, without waiting for a
  // new state.
  EXPECT_EQ(Panel().sceneInfo.count, 1);
  const auto* reward = tc.host->sdk.LastCall("OnTDReward");
  ASSERT_NE(reward, nullptr);
  // Only the 30 gems are reported as a reward, not the gold.
  EXPECT_EQ(reward->args[0], 30);
  EXPECT_EQ(reward->args[1], "公會挑戰獲得");
  auto& player = tc.Get<client::PlayerPanel>();
  ASSERT_TRUE(player.IsInBattle());
  tc.Frame();
  // Every unit at full life; the boss's life bar measured against the stage's hp (775000).
  EXPECT_NEAR(Bar("Player/left/0/blood")->fillAmount, 1.0, 1e-9);
  // The enemy's bar is measured against the stage's full hp, not against the unit's life in this
  // battle: 8000 of 775000 is about 1%. A battle played as it was sent would fill the bar.
  EXPECT_NEAR(Bar("Player/right/0/blood")->fillAmount, 8000.0 / 775000.0, 1e-9);
  EXPECT_NEAR(Bar("Player/right/5/blood")->fillAmount, 5000.0 / 775000.0, 1e-9);
  EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), "孤城");
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "刀劍陣營");
  // Leaving the battle reads the state again; all four beaten also reads the claimed stages.
  tc.server->answers.erase("RequestGroupSceneInfo");
  // Taken before leaving, because the extra read of the claimed stages is checked as one more than
  // this.
  const std::size_t overs = Sent("RequestGroupSceneOver");
  // Both are read before the exit, since the awards reach the player only when the battle closes.
  const int64_t gold = User().GetGold(), gems = User().GetGem();
  tc.Advance(2);
  ASSERT_TRUE(tc.Tap("Player/ui/cont/exitbtn"));
  tc.Frame();
  player.OnExitBtnClick();
  tc.Frame();
  // The fight's awards are collected as the battle closes.
  EXPECT_EQ(User().GetGold(), gold + 20000);
  EXPECT_EQ(User().GetGem(), gems + 30);
  // The prepared state answer was erased, so the read begun by leaving is still open here and the
  // repeated event meets a busy guard.
  ASSERT_TRUE(Page().isDungeonInfo.Busy());
  // Leaving again while that read is pending does nothing.
  Page().FightingEvent();
  // The reply has camp 4 beaten too, where the screen last knew 40. That completes the stage, so
  // its clear award becomes due and the claimed list is read again.
  Answer("RequestGroupSceneInfo", Scene({100, 100, 100, 100}, 1));
  // The player returns to the camps, where the fight began, and not to the stage list.
  EXPECT_TRUE(tc.IsShown("Group/DungeonPage/Precious"));
  EXPECT_EQ(tc.Text("Group/DungeonPage/ChallengeLine"), "挑戰次數 1");
  tc.Frame();
  EXPECT_EQ(Sent("RequestGroupSceneOver"), overs + 1);
}

// Uses the fixture's refusal. A refused fight costs no challenge, so the count stays 2, and the
// guard is free again for another try.
TEST_F(Raid, ARefusedFightToastsAndReadsTheGuildAgain) {
  OpenList(Scene({100, 100, 100, 40}));
  const std::size_t reads = Sent("RequestGroupInfo");
  Page().RequestSceneFight(4);
  tc.Frame();
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "尚未開放");
  EXPECT_EQ(Panel().sceneInfo.count, 2);
  EXPECT_GT(Sent("RequestGroupInfo"), reads);
  EXPECT_FALSE(Page().isFight.Busy());
}

// A battle that is no JSON goes on unaltered and is refused by the player; a null slot stays empty.
TEST_F(Raid, ABattleWithoutJsonGoesOnUnalteredAndANullSlotStaysEmpty) {
  OpenList(Scene({100, 100, 100, 40}));
  tc.server->answers.erase("RequestGroupSceneFight");
  Page().RequestSceneFight(4);
  // "x" cannot be parsed, so the life rewrite is skipped and the player gets the data as it came.
  // The guard must still be freed, because the second half of this test sends another fight.
  Answer("RequestGroupSceneFight", {{"result", ""}, {"data", "x"}});
  EXPECT_FALSE(tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_EQ(tc.LastToast(), "戰斗服務器維護中！");
  EXPECT_FALSE(Page().isFight.Busy());

  Json reply = FightReply(tc.Get<client::Parser>(), tc.host->log);
  // The battle travels as JSON text inside the reply, so it is parsed, changed and written back as
  // a string.
  Json data = host::ParseJson(reply["data"].get<std::string>()).value();
  data["right"][3] = nullptr;
  reply["data"] = host::DumpJson(data);
  Page().RequestSceneFight(4);
  Answer("RequestGroupSceneFight", reply);
  ASSERT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Player/right/3"));
  // The units after the empty slot keep their own places: slot 4 still has its 6000 life and does
  // not move up to 3.
  EXPECT_NEAR(Bar("Player/right/4/blood")->fillAmount, 6000.0 / 775000.0, 1e-9);
}

// ---- Extra challenges ----

TEST_F(Raid, ExtraChallengesArePricedByPurchaseAndLimitedByTheVipLevel) {
  struct Case {
    int64_t vip, bought, gems;
    bool popup, able;
    std::string price, box;
  };
  // The first purchase costs 600 and the third 1800. Having 1800 gems is enough; 1799 still opens
  // the popup but greys its button. At VIP 5 two purchases are the limit, so a box names level 6,
  // the next one that allows more, however many gems there are.
  const Case cases[] = {
      {7, 0, 1500, true, true, "600", ""},
      {7, 2, 1800, true, true, "1800", ""},
      {7, 2, 1799, true, false, "1800", ""},
      {5, 2, 99999, false, false, "",
       "主公，會員達到6級可將購買公會副本額外挑戰次數提升至3次，是否前往充值提升會員等級？"},
  };
  OpenList(Scene({100, 100, 100, 40}));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vip) + " " + std::to_string(c.bought) + " " + std::to_string(c.gems));
    User().role.vip = c.vip;
    User().SaveItem(10, c.gems);
    // The number bought is written straight into the client's state, so each case starts from its
    // own value without a request.
    Panel().sceneInfo.buyCount = c.bought;
    ASSERT_TRUE(tc.Tap("Group/DungeonPage/AddBtn"));
    EXPECT_EQ(tc.IsShown("Group/ExtensionPop"), c.popup);
    if (c.popup) {
      EXPECT_EQ(tc.Text("Group/ExtensionPop/Window/Price"), c.price);
      EXPECT_EQ(Grey("Group/ExtensionPop/Window/OkBtn"), !c.able);
      // Closes the popup so that the next case can reach the add button again.
      ASSERT_TRUE(tc.Tap("Group/ExtensionPop/Bg"));
    } else {
      EXPECT_TRUE(tc.IsShown("AuxEx/Extension")) << "the limit box";
      EXPECT_EQ(tc.Text("AuxEx/Extension/Text"), c.box);
      ASSERT_TRUE(tc.Tap("AuxEx/Extension/Backdrop"));
    }
  }
  // At the top VIP level at its limit there is no level to name.
  User().role.vip = 15;
  // At VIP 15 with 8 bought no higher level could offer more, so a toast takes the place of the
  // box.
  Panel().sceneInfo.buyCount = 8;
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/AddBtn"));
  EXPECT_FALSE(tc.IsShown("Group/ExtensionPop"));
  EXPECT_EQ(tc.LastToast(), "今日購買次數已達上限");
}

TEST_F(Raid, ABoughtChallengeTakesTheRepliedGemsAndRaisesBothCounts) {
  // Opens with no challenge left, which turns the challenge button into a way to the purchase and
  // keeps the fighting dot off.
  OpenList(Scene({100, 100, 100, 40}, 0));
  User().SaveItem(10, 1500);
  ASSERT_TRUE(tc.Tap(kStages + "6/Btn"));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/Precious/Camp4/Btn"));
  // No challenge left: the challenge button opens the purchase.
  ASSERT_TRUE(tc.Tap("Group/ChallengePop/Window/ChallengeBtn"));
  EXPECT_TRUE(tc.IsShown("Group/ExtensionPop"));
  EXPECT_FALSE(Panel().guildDots.fightingAwards);
  ASSERT_TRUE(tc.Tap("Group/ExtensionPop/Window/OkBtn"));
  tc.Frame();
  tc.Frame();
  // The 600 comes from the reply's `gem`, which is the sum taken off and not the new balance.
  EXPECT_EQ(User().GetGem(), 1500 - 600);
  EXPECT_EQ(Panel().sceneInfo.count, 1);
  EXPECT_EQ(Panel().sceneInfo.buyCount, 1);
  // The page and the popup that was open under the purchase both have to show the new count.
  EXPECT_EQ(tc.Text("Group/DungeonPage/ChallengeLine"), "挑戰次數 1");
  EXPECT_EQ(tc.Text("Group/ChallengePop/Window/Count"), "挑戰次數: 1");
  // One challenge can be fought again, so the dot that was off before the purchase comes on.
  EXPECT_TRUE(Panel().guildDots.fightingAwards);
  const auto* purchase = tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->args[0], "購買公會副本挑戰次數");
  EXPECT_EQ(purchase->args[2], 600);
}

// ---- The records ----

TEST_F(Raid, TheRecordsAreRankedByDamageWithThePlayersOwnLine) {
  // The roles arrive unsorted. By damage 2860000 comes before 1250000 and 640000, so the player's
  // 640000 puts him third.
  OpenList(
      Scene({100, 100, 100, 40}, 2, 7, {0, 1, 0, 0}, 0,
            Json::array({Role("赤月", 3, 1250000), Role("孤城", 2, 640000), Role("鐵血丹心", 5, 2860000)})));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/RecordBtn"));
  const std::string rows = "Group/RecordPop/Window/List/Viewport/Content/";
  EXPECT_EQ(tc.Text(rows + "0/Name"), "鐵血丹心");
  EXPECT_EQ(tc.Text(rows + "0/Rank"), "1");
  EXPECT_EQ(tc.Text(rows + "1/Name"), "赤月");
  EXPECT_EQ(tc.Text(rows + "2/Count"), "2");
  EXPECT_EQ(tc.Text("Group/RecordPop/Window/Own/Rank"), "3");
  EXPECT_EQ(tc.Text("Group/RecordPop/Window/Own/Count"), "2");
  EXPECT_EQ(tc.Text("Group/RecordPop/Window/Own/Harm"), client::ConvertNum(640000.0));
  ASSERT_TRUE(tc.Tap("Group/RecordPop/Bg"));
  // A player missing from the list sees his line as it was.
  tc.server->answers["RequestGroupSceneInfo"] =
      Scene({100, 100, 100, 40}, 2, 7, {0, 1, 0, 0}, 0, Json::array({Role("赤月", 3, 1250000)}));
  // Reads the state in which the player has no record. His line keeps the old rank 3; it is not
  // blanked or ranked anew.
  Page().ShowDungeonPage();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/RecordBtn"));
  EXPECT_EQ(tc.Text("Group/RecordPop/Window/Own/Rank"), "3");
}

// ---- The prize pools ----

TEST_F(Raid, APoolShowsItsSizesWithTheirLimitsAndATakeLowersOnlyTheFirstRowOfTheSizeWon) {
  OpenList(Scene({100, 100, 100, 100}, 2, 7, {0, 0, 0, 0}));
  tc.server->answers.erase("RequestGroupSceneAwards");
  // The pool answer was erased, so the read stays pending and the change of tab below happens
  // while the guard is busy.
  Page().ShowPreAwardsPage(1);
  ASSERT_TRUE(Page().isPre.Busy());
  // Another tab while the pool is read does nothing (the request mask keeps fingers off it, too).
  Page().SetPreSelect(4);
  EXPECT_EQ(Page().preTab, 1);
  Answer("RequestGroupSceneAwards", {{"awards", Json::array({{{"id", 6001}, {"count", 2}},
                                                             {{"id", 6001}, {"count", 2}},
                                                             {{"id", 6001}, {"count", 3}}})}});
  ASSERT_EQ(Page().passAwards.size(), 3u);
  // Each row is one prize size with the boxes left and the limit. The reply lists every remaining
  // box on its own: none of count 1, two of count 2 and one of count 3 give 0/1, 2/2 and 1/5.
  EXPECT_EQ(tc.Text(kPool + "0/Left"), "剩余數量: 0/1");
  EXPECT_EQ(tc.Text(kPool + "1/Left"), "剩余數量: 2/2");
  EXPECT_EQ(tc.Text(kPool + "2/Left"), "剩余數量: 1/5");
  EXPECT_FALSE(Grey("Group/PreAwardsPage/TakeBtn"));
  EXPECT_TRUE(Panel().guildDots.teamTab[1]);
  ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/TakeBtn"));
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/ShowAwards"));
  EXPECT_EQ(tc.Text("AuxEx/ShowAwards/Title"), "通關獎勵");
  ASSERT_TRUE(tc.Tap("AuxEx/ShowAwards/Backdrop"));
  // The prepared take wins item 6001 with count 2, so that row falls from 2 to 1. The row of count
  // 3 holds the same item and must not change, so matching by id alone would be wrong.
  EXPECT_EQ(tc.Text(kPool + "1/Left"), "剩余數量: 1/2");
  EXPECT_EQ(tc.Text(kPool + "2/Left"), "剩余數量: 1/5");
  EXPECT_TRUE(Grey("Group/PreAwardsPage/TakeBtn"));
  // The take is marked at index 1 for camp 1. This greys the button and puts out the tab's dot,
  // since a camp gives one box to each player.
  EXPECT_EQ(Panel().sceneInfo.fetch[1], 1);
  EXPECT_FALSE(Panel().guildDots.teamTab[1]);
  EXPECT_FALSE(tc.IsShown("Group/PreAwardsPage/Tabs/Tab1/Dot"));
  // Camp 4's pool of five sizes, and back to camp 1: the button stays grey.
  tc.server->answers["RequestGroupSceneAwards"] = {{"awards", Json::array()}};
  ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/Tabs/Tab4"));
  tc.Frame();
  tc.Frame();
  ASSERT_EQ(Page().passAwards.size(), 5u);
  // An empty list is a valid reply: the rows with their limits are still built, and each has 0
  // left.
  EXPECT_EQ(tc.Text(kPool + "4/Left"), "剩余數量: 0/30");
  ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/Tabs/Tab1"));
  tc.Frame();
  tc.Frame();
  // Coming back to the tab reads the pool again, but the take was remembered, so the button stays
  // grey.
  EXPECT_TRUE(Grey("Group/PreAwardsPage/TakeBtn"));
}

// The dots a take changes, down to "Group", raised only on a change.
TEST_F(Raid, TakingTheLastPoolBoxTurnsTheRaidDotsOffUpToGroup) {
  struct Case {
    const char* what;
    Json fetch;
    int64_t count;
    bool teamAwards, dungeon, groupLowered;
  };
  // Each case takes camp 1's box. In the first camp 2 is still open, so all dots stay. In the
  // second nothing is left, so the team, dungeon and "Group" dots go off together. In the third
  // two challenges remain, which keep the dungeon dot on and "Group" with it.
  const Case cases[] = {
      {"another pool still waits", {0, 0, 1, 1}, 0, true, true, false},
      {"the last pool, no challenge left", {0, 1, 1, 1}, 0, false, false, true},
      {"the last pool, challenges left", {0, 1, 1, 1}, 2, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stage 7 counts as claimed as well, so no stage-clear award can hold the dungeon dot on.
    tc.server->answers["RequestGroupSceneOver"] = {{"status", {1, 2, 3, 4, 5, 6, 7}}};
    // With challenges left, camp 4 stays at 50 so that there is still something to fight;
    // otherwise all four are beaten.
    OpenList(Scene({100, 100, 100, c.count > 0 ? 50 : 100}, c.count, 7, c.fetch));
    if (c.count > 0) {
      tc.server->answers["RequestGroupSceneInfo"] = Scene({100, 100, 100, 50}, c.count, 7, c.fetch);
    }
    Panel().guildDots.passAwards = false;
    Page().ShowPreAwardsPage(1);
    tc.Frame();
    tc.Frame();
    // Opening the pages may raise dots too, so the record is cleared just before the take.
    groupDots.clear();
    const bool before = Panel().groupDotRaised;
    ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/TakeBtn"));
    tc.Frame();
    tc.Frame();
    EXPECT_EQ(Panel().guildDots.teamAwards, c.teamAwards);
    EXPECT_EQ(Panel().guildDots.dungeon, c.dungeon);
    EXPECT_EQ(tc.host->scene.Resolve("Group/DungeonPage/Precious/PreAwardsBtn/Dot")->activeSelf(),
              c.teamAwards);
    // When "Group" goes off, exactly one event is expected. In the other cases there must be none
    // at all, not even a repeated "on".
    if (c.groupLowered)
      EXPECT_EQ(groupDots, std::vector<bool>{false});
    else
      EXPECT_TRUE(groupDots.empty()) << before;
    ASSERT_TRUE(tc.Tap("AuxEx/ShowAwards/Backdrop"));
    ASSERT_TRUE(tc.Tap("Group/PreAwardsPage/BackBtn"));
    // Leaves the raid by every level it opened, so that the next case finds the hall again.
    Page().HideDungeonPage();
    tc.Advance(0.5);
  }
}

// ---- The stage-clear awards ----

TEST_F(Raid, StageClearRowsAreClaimableForPassedStagesAndTheCurrentOneOnceAllFourAreBeaten) {
  // Nothing has been claimed yet, so only progress decides which rows offer a button.
  tc.server->answers["RequestGroupSceneOver"] = {{"status", Json::array()}};
  OpenList(Scene({100, 100, 100, 40}, 2, 30));
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/AwardsBtn"));
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group/DungeonAwardsPop"));
  EXPECT_EQ(tc.Text("Group/DungeonAwardsPop/Window/Title"), "當前進度: 30");
  EXPECT_TRUE(Panel().guildDots.passAwards);
  EXPECT_TRUE(tc.IsShown("Group/DungeonPage/AwardsBtn/Dot"));
  struct Case {
    int stage;
    bool claimable;
  };
  // Stage 30 is current with camp 4 at 40. Stages 1 and 29 are passed and can be claimed; 30 is
  // not finished and 31 not reached. The pairs 29 and 30 test the limit itself.
  for (const Case& c : {Case{1, true}, Case{29, true}, Case{30, false}, Case{31, false}}) {
    SCOPED_TRACE(c.stage);
    // The list is moved to the row first, because a row far from the view may not exist. Stage n
    // is row n - 1.
    ASSERT_TRUE(tc.host->scene.JumpToDataIndex(*tc.host->scene.Resolve("Group/DungeonAwardsPop/Window/List"),
                                               c.stage - 1));
    const std::string row = kClears + std::to_string(c.stage - 1);
    EXPECT_EQ(tc.IsShown(row + "/TakeBtn"), c.claimable);
    // The "Taken" node is the button's counterpart: it shows on every row without a button,
    // including stages not yet beaten.
    EXPECT_EQ(tc.IsShown(row + "/Taken"), !c.claimable);
  }
  // All four beaten: the current stage too.
  Panel().sceneInfo.progress = {0, 100, 100, 100, 100};
  // The client's progress has five entries, with the camps at 1 to 4 and index 0 unused. Setting
  // all four to 100 finishes stage 30, and opening the popup again recomputes its rows.
  Page().ShowDungeonAwardsPop();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(
      tc.host->scene.JumpToDataIndex(*tc.host->scene.Resolve("Group/DungeonAwardsPop/Window/List"), 29));
  EXPECT_TRUE(tc.IsShown(kClears + "29/TakeBtn"));
}

TEST_F(Raid, AClaimFloatsItsAwardsAndRefreshesThePopupInPlace) {
  tc.server->answers["RequestGroupSceneOver"] = {{"status", {1, 2, 3, 4, 5}}};
  OpenList(Scene({100, 100, 100, 40}));
  const int64_t gold = User().GetGold();
  ASSERT_TRUE(tc.Tap("Group/DungeonPage/AwardsBtn"));
  tc.Frame();
  tc.Frame();
  // The list opens on the first stage not claimed.
  EXPECT_EQ(tc.host->scene.LastPackedJump()->packed / 1000, 5);
  // The server's list gains stage 6 before the tap, so that a read following the claim already
  // includes it.
  tc.server->answers["RequestGroupSceneOver"] = {{"status", {1, 2, 3, 4, 5, 6}}};
  ASSERT_TRUE(tc.Tap(kClears + "5/TakeBtn"));
  tc.Frame();
  tc.Frame();
  tc.Frame();
  // The request carries the stage number 6, not the row index 5.
  EXPECT_EQ(tc.server->Last("RequestGroupSceneOverAwards")->body["scene"], 6);
  EXPECT_EQ(User().GetGold(), gold + 16000);
  EXPECT_TRUE(Page().sceneOver.count(6));
  EXPECT_FALSE(tc.IsShown(kClears + "5/TakeBtn"));
  // Every passed stage claimed and the current one not beaten: the dot goes off.
  EXPECT_FALSE(Panel().guildDots.passAwards);
  EXPECT_FALSE(tc.IsShown("Group/DungeonPage/AwardsBtn/Dot"));
}

// ---- What the pages refuse ----

TEST_F(Raid, BadRepliesWriteOneLineFreeTheirGuardAndChangeNothing) {
  OpenList(Scene({100, 100, 100, 40}, 2, 7, {0, 1, 0, 0}, 0, Json::array({Role("赤月", 3, 1250000)})));
  struct Case {
    const char* message;
    Json body;
  };
  // The bad states are, in order: shares outside 0 to 100, three camps instead of four, stages 0
  // and 73 beyond either end, a `fetch` that is no list, and a role without its damage. The price
  // must be a whole number that is not negative, so -600, 1.5 and "600" are refused. Awards given
  // as an object and not as a list are refused too.
  const Case cases[] = {
      {"RequestGroupSceneInfo", Scene({100, 120, -5, 0})},
      {"RequestGroupSceneInfo", Scene({100, 100, 100})},
      {"RequestGroupSceneInfo", Scene({0, 0, 0, 0}, 2, 0)},
      {"RequestGroupSceneInfo", Scene({0, 0, 0, 0}, 2, 73)},
      {"RequestGroupSceneInfo", Scene({0, 0, 0, 0}, 2, 7, "x")},
      {"RequestGroupSceneInfo",
       Scene({0, 0, 0, 0}, 2, 7, {0, 0, 0, 0}, 0, Json::array({{{"name", "x"}, {"count", 1}}}))},
      {"RequestGroupSceneFight", {{"result", ""}, {"awards", {{"x", 3}}}}},
      {"RequestGroupSceneBuyCount", {{"result", ""}, {"gem", -600}}},
      {"RequestGroupSceneBuyCount", {{"result", ""}, {"gem", 1.5}}},
      {"RequestGroupSceneBuyCount", {{"result", ""}, {"gem", "600"}}},
      {"RequestGroupSceneAwards", {{"awards", {{"x", 3}}}}},
      {"RequestGroupGetSceneAwards", {{"result", ""}, {"awards", {{"x", 3}}}}},
      {"RequestGroupSceneOverAwards", {{"result", ""}, {"awards", {{"x", 3}}}}},
  };
  for (const char* name : kRaidMessages) tc.server->answers.erase(name);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.body.dump());
    // The client's state is taken before the request, so the comparison below covers the whole
    // exchange and not just the reply.
    const std::string state = app::Snapshot(*tc.client);
    const client::protocol::GuildScene scene = Panel().sceneInfo;
    const std::vector<GroupRaid::PoolBox> pool = Page().passAwards;
    const int64_t gems = User().GetGem();
    const std::string m = c.message;
    if (m == "RequestGroupSceneInfo") Page().ShowDungeonPage();
    if (m == "RequestGroupSceneFight") Page().RequestSceneFight(2);
    if (m == "RequestGroupSceneBuyCount") Page().RequestBuyCount();
    if (m == "RequestGroupSceneAwards") {
      // Clears the chosen tab, so that asking for tab 1 counts as a new choice and sends the read.
      Page().preTab.reset();
      Page().FlushPreTabs(1);
    }
    if (m == "RequestGroupGetSceneAwards") Page().RequestGetPassAwards(1);
    if (m == "RequestGroupSceneOverAwards") Page().RequestGroupSceneOverAwards(3);
    tc.Frame();
    // Cleared after the request has gone out, so that only what the bad reply writes is counted.
    tc.host->log.Clear();
    Answer(c.message, c.body);
    // One line per bad reply: none would hide the fault, and several would mean that the reply was
    // handled on past the first refusal.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(tc.host->log.Contains(host::LogLevel::Error, c.message));
    EXPECT_EQ(app::Snapshot(*tc.client), state);
    // The raid state and the pool are compared field by field, next to the snapshot, to show that
    // no part of a refused reply was taken over.
    EXPECT_EQ(Panel().sceneInfo.count, scene.count);
    EXPECT_EQ(Panel().sceneInfo.progress, scene.progress);
    EXPECT_EQ(Panel().sceneInfo.roles.size(), scene.roles.size());
    EXPECT_EQ(User().GetGem(), gems);
    EXPECT_EQ(Page().passAwards.size(), pool.size());
    // Several cases send the same message again, so a guard left busy would hold back the next
    // request and leave nothing to answer.
    EXPECT_FALSE(Page().isDungeonInfo.Busy() || Page().isFight.Busy() || Page().isBuy.Busy() ||
                 Page().isPre.Busy() || Page().isGet.Busy() || Page().isOverAwards.Busy());
  }
}

TEST_F(Raid, PoolBoxesOfAnotherSizeAndRepliesWithoutTheirListsWriteTheirLine) {
  OpenList(Scene({100, 100, 100, 100}, 2, 7, {0, 0, 0, 0}));
  for (const char* name : kRaidMessages) tc.server->answers.erase(name);
  Page().ShowPreAwardsPage(1);
  tc.host->log.Clear();
  // The pool has no prize of count 9, so that box is logged and skipped. The valid box after it is
  // still counted, which gives 1/1 in the first row.
  Answer("RequestGroupSceneAwards",
         {{"awards", Json::array({{{"id", 6001}, {"count", 9}}, {{"id", 6001}, {"count", 1}}})}});
  EXPECT_TRUE(tc.host->log.Contains(host::LogLevel::Error, "通關獎勵錯誤：此物品不在獎勵中 id:6001 count:9"));
  EXPECT_EQ(tc.Text(kPool + "0/Left"), "剩余數量: 1/1");
  // No boxes at all: every size with none left, and one line.
  Page().preTab.reset();
  // Tab 1 is already chosen, so the choice was cleared first to have the pool read a second time.
  Page().FlushPreTabs(1);
  tc.Frame();
  tc.host->log.Clear();
  Answer("RequestGroupSceneAwards", Json::object());
  // A reply without `awards` is treated like an empty pool: the rows remain with 0 left, and one
  // line tells it from a real empty list.
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(tc.Text(kPool + "0/Left"), "剩余數量: 0/1");
  EXPECT_EQ(tc.Text(kPool + "2/Left"), "剩余數量: 0/5");
  // A claimed-stages reply without `status` keeps what was known, and the dot.
  Page().sceneOver = {1, 2};
  Panel().guildDots.passAwards = true;
  Page().ShowDungeonAwardsPop();
  tc.Frame();
  tc.host->log.Clear();
  // The reply lacks `status`. Taking that for an empty list would make stages 1 and 2 claimable
  // again, so the old set has to stay.
  Answer("RequestGroupSceneOver", {{"result", "error"}});
  EXPECT_EQ(Errors(), 1u);
  EXPECT_EQ(Page().sceneOver, (std::set<int64_t>{1, 2}));
  EXPECT_TRUE(Panel().guildDots.passAwards);
  // The guard is freed on this path too, so the claimed stages can be read again later.
  EXPECT_FALSE(Page().isOver.Busy());
}

}  // namespace
