// The expedition tower, driven as a player drives it: the section of a state, the buff lines, the ended
// run and its reset, the single fight and its chest, both one-key runs, the ranking and the chest list,
// the dot, and what broken replies leave. The lord is the local peer's mid-game account (level 45, VIP 3);
// every tower reply here is the test's own.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/Open.h"
#include "client/view/pve/FireraidPanel.h"
#include "client/view/pve/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/services/MySDK.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// The tower tests keep the server's replies in their own hands: SetUp and the mode row's attach
// erase the standing answers to these requests, so a request waits until a test calls Answer. A
// screen can thus be looked at between a tap and its reply, and the counts from Sent show which
// request followed which.
constexpr const char* kTowerRequests[] = {"RequestFireRaidInfo", "RequestFireRaidFight",
                                          "RequestFireRaidChoice", "RequestFireRaidReset",
                                          "RequestFireRaidRank"};

// A running state at `scene` with its section's stars.
Json State(int64_t scene, Json starlist = {0, 0, 0}) {
  // The scene is the next one to fight, and the starlist belongs to its section of three:
  // State(14, {3, 0, 0}) means scene 13 was won with three stars and 14 and 15 are still open.
  // "left" counts the resets already used, so the default of 1 means that the free one is gone. A
  // "reset" of 1 marks an ended run. The key "choise" is spelled as the replies spell it.
  return {{"scene", scene},       {"stars", 30},
          {"peek", 120},          {"peekScene", 40},
          {"leftStar", 12},       {"left", 1},
          {"reset", 0},           {"buffs", Json::object()},
          {"starlist", starlist}, {"choise", Json::array()}};
}
// Values are tenths of a percent, so 20 is shown as +2%. The third offer is the dearest at 9
// stars, which the default 12 of State can pay and 8 cannot. Requests name an offer by its index
// from 0, so the third is index 2.
Json Offers() {
  return Json::array(
      {{{"key", 64}, {"value", 20}}, {{"key", 72}, {"value", 30}}, {{"key", 66}, {"value", 40}}});
}
// The ids used below are 10 for gems, 11 for gold and 18 for prestige, while 60011 is a hero
// fragment.
Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }

// Each test gets a fresh client, logged in by SetUp. The listeners are tied to heard, which is
// declared after tc and is therefore destroyed before it.
struct Tower : ::testing::Test {
  TestClient tc;
  host::Lifetime heard;
  // Holds only the events for the tower's own key, in the order they came. An event without an on
  // value is recorded as false.
  std::vector<std::pair<std::string, bool>> dots;
  // The two lists grow together, so entry i of both comes from the same event. A missing key is
  // stored as 0 and a missing count as 1.
  std::vector<int64_t> tasks, taskCounts;

  void SetUp() override {
    testsupport::LogInWith(tc);
    for (const char* name : kTowerRequests) tc.server->answers.erase(name);
    // Registered after the log-in, so nothing the log-in broadcasts is recorded and both this list
    // and the task lists start empty.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Fireraid") dots.emplace_back(e.key, e.on.value_or(false));
    });
    tc.host->hub.Listen<client::UpdateDailyTaskProgress>(heard,
                                                         [this](const client::UpdateDailyTaskProgress& e) {
                                                           tasks.push_back(e.key.value_or(0));
                                                           taskCounts.push_back(e.count.value_or(1));
                                                         });
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::FireraidPanel& Panel() { return tc.Get<client::FireraidPanel>(); }
  testsupport::ScopedDriver Ui() { return tc.Under("Fireraid"); }
  // Counts since the start of the test and not since the last Open. Tests that open the screen
  // more than once therefore note the count first and compare with it plus one.
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }
  // Answers the last request of that name.
  void Answer(const std::string& name, Json body) {
    // The replies to actions get an empty "result", which means not refused, unless the test sets
    // its own text to play a refusal. State and ranking replies go out as given.
    if (!body.contains("result") && name != "RequestFireRaidInfo" && name != "RequestFireRaidRank")
      body["result"] = "";
    testsupport::AnswerLast(tc, name, std::move(body), 2);
  }
  // Opens the tower and answers its state request with `state`.
  void Open(const Json& state) {
    client::FireraidPanelCreate(*tc.client);
    for (int i = 0; i < 3; ++i) tc.Frame();
    // A failed ASSERT returns from this helper only, so the state is then not answered and the
    // calling test runs on.
    ASSERT_TRUE(tc.IsShown("Fireraid"));
    Answer("RequestFireRaidInfo", state);
    // A background read that went out meanwhile (a timed check's) has its answer: its mask is gone.
    for (int i = 0; i < 30 && tc.IsShown("AuxEx/Mask"); ++i) tc.Frame();
  }
  // Joins the error lines since the last log Clear, one to a line, so that a test can search for a
  // part of a line and print the whole text when it is not found.
  std::string Errors() const {
    std::string all;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) all += e.text + "\n";
    return all;
  }
  std::size_t ErrorCount() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries()) n += e.level == host::LogLevel::Error;
    return n;
  }
  // Both cell and star count from 1, and cell 1 is the section's first scene.
  bool Lit(int cell, int star) {
    return Ui().IsShown("Scenes/role0" + std::to_string(cell) + "/Stars/Star" + std::to_string(star) +
                        "/Lit");
  }
};

// ---- the section ----

TEST_F(Tower, TheSectionShowsItsWonScenesWithTheirStarsAndOnlyTheCurrentSceneCanBeChallenged) {
  // Before the state has come, a cell's button does nothing.
  client::FireraidPanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  // The handlers are called directly instead of through a tap, which reaches them whether or not
  // their buttons are shown before the state has come.
  Panel().OnChallengeBtn(1);
  Panel().OnThreeStarsBtn();
  EXPECT_FALSE(Ui().IsShown("Difficulty"));
  EXPECT_EQ(Sent("RequestFireRaidFight"), 0u);
  Answer("RequestFireRaidInfo", State(14, {3, 0, 0}));

  // The section's first scene is (14 - 1) / 3 * 3 + 1 = 13, so the three cells read 13, 14 and 15.
  // The first cell takes its three stars from the first entry of the starlist.
  EXPECT_EQ(Ui().Text("Scenes/role01/Label"), "第13關");
  EXPECT_TRUE(Ui().IsShown("Scenes/role01/Won"));
  for (int s = 1; s <= 3; ++s) EXPECT_TRUE(Lit(1, s)) << s;
  EXPECT_FALSE(Ui().IsShown("Scenes/role01/ChallengeBtn"));
  EXPECT_EQ(Ui().Text("Scenes/role02/Label"), "第14關");
  EXPECT_TRUE(Ui().IsShown("Scenes/role02/ChallengeBtn"));
  EXPECT_FALSE(Ui().IsShown("Scenes/role02/Won"));
  // The stars belong to won scenes only: neither the current scene nor the one after it shows an
  // empty star row.
  EXPECT_FALSE(Ui().IsShown("Scenes/role02/Stars"));
  EXPECT_EQ(Ui().Text("Scenes/role03/Label"), "第15關");
  EXPECT_FALSE(Ui().IsShown("Scenes/role03/ChallengeBtn"));
  EXPECT_FALSE(Ui().IsShown("Scenes/role03/Stars"));
  EXPECT_EQ(Ui().Text("Info/Peek"), "120");
  EXPECT_EQ(Ui().Text("Info/LeftStar"), "12");
  EXPECT_EQ(Ui().Text("Info/Condition"), "我方死亡不超過2人");
  // Each cell shows its scene's guardian.
  EXPECT_EQ(Ui().Node("Scenes/role02/Holder")->childCount(), 1u);

  // The difficulty popup: the scene, its condition and each difficulty's row.
  ASSERT_TRUE(Ui().Tap("Scenes/role02/ChallengeBtn"));
  ASSERT_TRUE(Ui().IsShown("Difficulty"));
  EXPECT_EQ(Ui().Text("Difficulty/Title"), "第14關");
  EXPECT_EQ(Ui().Text("Difficulty/Condition"), "通關條件:我方死亡不超過2人");
  const auto& parser = tc.Get<client::Parser>();
  for (int d = 1; d <= 3; ++d) {
    SCOPED_TRACE(d);
    // The table has three rows a scene, one for each difficulty. Thirteen scenes lie before scene
    // 14, so its rows are 13 * 3 + 1 = 40 to 42.
    auto row = parser.GetFireRaid(13 * 3 + d);
    ASSERT_TRUE(row);
    // Each krewards entry is a flat list of id, count, id, count. Index 1 is therefore the count
    // of the first item, the gold, and index 3 that of the second.
    const auto k = row->Array("krewards").At(static_cast<std::size_t>(d - 1)).Ints().value();
    const std::string at = "Difficulty/Hard" + std::to_string(d);
    EXPECT_EQ(Ui().Text(at + "/Gold"), host::FormatNumber(k[1]));
    EXPECT_EQ(Ui().Text(at + "/Second"), host::FormatNumber(k[3]));
    EXPECT_EQ(Ui().Text(at + "/Power"), client::ConvertNum(static_cast<double>(*row->Int("fightscore"))));
  }
  ASSERT_TRUE(Ui().Tap("Difficulty/Bg"));
  EXPECT_FALSE(Ui().IsShown("Difficulty"));
}

TEST_F(Tower, BuffLinesGoByAttributeIdTheSummaryShowsTwoAndAnUnknownOneIsLeftOut) {
  struct Case {
    const char* name;
    Json buffs;
    std::string summary;
    bool more;
    std::vector<std::string> list;  // the buff list popup's labels and values
    std::string line;               // an error line, if any
  };
  // Buff values are tenths of a percent: 25 becomes +2.5% and 50 becomes +5%. In the three-buff
  // case the ids sort as 63, 69, 71, so the summary takes 63 and 69, and 71 is seen only in the
  // popup. The unknown 99 takes no line in the summary and is logged with type string, because the
  // buffs are an object whose keys are text.
  const Case cases[] = {
      {"two buffs",
       {{"69", 10}, {"63", 25}},
       "暴擊率:<color=#C98D03FF>+2.5%</color>\n生命值:<color=#C98D03FF>+10%</color>",
       false,
       {},
       ""},
      {"three buffs",
       {{"71", 30}, {"69", 10}, {"63", 50}},
       "暴擊率:<color=#C98D03FF>+5%</color>\n生命值:<color=#C98D03FF>+10%</color>",
       true,
       {"暴擊率:+5%", "生命值:+10%", "傷害加成:+3%"},
       ""},
      {"an unknown attribute",
       {{"99", 5}, {"72", 15}},
       "傷害減免:<color=#C98D03FF>+1.5%</color>",
       false,
       {},
       "GetBuffsDes error,k:99 type:string v:5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json s = State(14, {3, 0, 0});
    s["buffs"] = c.buffs;
    // Cleared before Open because the buff texts are made when the state arrives; the error line
    // searched for below must come from this case.
    tc.host->log.Clear();
    Open(s);
    EXPECT_EQ(Ui().Text("Buffs/Summary"), c.summary);
    EXPECT_EQ(Ui().IsShown("Buffs/MoreBtn"), c.more);
    // The popup lists all the buffs, including the two that the summary already shows, and without
    // the summary's colour markup.
    if (c.more) {
      ASSERT_TRUE(Ui().Tap("Buffs/MoreBtn"));
      host::Node* list = Ui().Node("BuffList/List");
      std::vector<std::string> shown;
      for (std::size_t i = 0; i < list->childCount(); ++i)
        shown.push_back(list->GetChild(i)->Find("Label")->Get<host::Text>()->text +
                        list->GetChild(i)->Find("Value")->Get<host::Text>()->text);
      EXPECT_EQ(shown, c.list);
      ASSERT_TRUE(Ui().Tap("BuffList/Bg"));
    }
    if (!c.line.empty()) {
      EXPECT_NE(Errors().find(c.line), std::string::npos) << Errors();
    }
    Panel().ClosePanel();
  }
}

// ---- the ended run and the reset ----

TEST_F(Tower, AnEndedRunShowsTheResetViewWithItsTextAndTip) {
  User().role.vip = 4;  // three resets a day
  struct Case {
    const char* name;
    int64_t scene, reset, left;
    std::string text, tip;  // an empty tip: the priced line instead
    std::string price;
  };
  // The text counts the scene before the current one, so scene 85 gives 84 and scene 10 gives 9.
  // The first case has "reset" 0, so being past scene 84 is enough to end the run. At VIP 4 the
  // tip follows the resets used: none used means a free one, three used means none remain, and one
  // used shows a price of 500 instead of a tip.
  const Case cases[] = {
      {"all cleared", 85, 0, 0, "好厲害，你擊敗了84關，重置后可繼續挑戰！", "可免費重置1次", ""},
      {"ended at scene 10", 10, 1, 3, "好厲害，你擊敗了9關，重置后可繼續挑戰！", "今日重置次數已用完", ""},
      {"one reset used", 10, 1, 1, "好厲害，你擊敗了9關，重置后可繼續挑戰！", "", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json s = State(c.scene);
    s["reset"] = c.reset;
    s["left"] = c.left;
    Open(s);
    EXPECT_EQ(Ui().Text("ResetView/Text"), c.text);
    EXPECT_TRUE(Ui().IsShown("ResetBtn"));
    EXPECT_FALSE(Ui().IsShown("Scenes"));
    EXPECT_FALSE(Ui().IsShown("ThreeStarsBtn"));
    EXPECT_FALSE(Ui().IsShown("AllChallengeBtn"));
    // Just one of the two lines is shown: Tip carries words, Tip2 carries the price.
    EXPECT_EQ(Ui().IsShown("Tip"), !c.tip.empty());
    if (!c.tip.empty()) {
      EXPECT_EQ(Ui().Text("Tip"), c.tip);
    }
    EXPECT_EQ(Ui().IsShown("Tip2"), c.tip.empty());
    if (c.tip.empty()) {
      EXPECT_EQ(Ui().Text("Tip2/Price"), c.price);
    }
    Panel().ClosePanel();
  }
  // Running, the tip counts the resets left; a VIP rise while shown counts the new level's.
  Json s = State(14);
  // One of the three resets of VIP 4 is used, so two remain. With the same state VIP 6 leaves
  // three, which makes four a day at that level.
  s["left"] = 1;
  Open(s);
  EXPECT_EQ(Ui().Text("Tip"), "剩余可重置2次");
  // The role and the event both carry the new level, and no new state is answered before the tip
  // is checked again. The text must therefore be rebuilt from the state already held.
  User().role.vip = 6;
  tc.host->hub.Broadcast(client::VipLevelUp{4, 6});
  EXPECT_EQ(Ui().Text("Tip"), "剩余可重置3次");
}

TEST_F(Tower, TheResetAsksWithItsTagAndTakesTheGemsTheServerCharged) {
  User().role.vip = 4;  // three resets a day
  // Collects the userdata of each closed dialog when it is a string, which is how the tag that the
  // reset gave its dialog comes back.
  std::vector<std::string> tags;
  tc.host->hub.Listen<client::CloseTip01Panel>(heard, [&](const client::CloseTip01Panel& e) {
    if (const auto* t = std::get_if<std::string>(&e.userdata)) tags.push_back(*t);
  });
  struct Case {
    int64_t left;
    std::string content, tag;  // no content: the toast and no dialog
    int64_t charged;
  };
  // The left value is the number of resets used today. None used gives the free question with
  // price 0, two used gives a price of 1000, and three used is the limit at VIP 4, where only the
  // toast appears. The tag ends in the price that the dialog asked for.
  const Case cases[] = {
      {0, "你確定要回到第一層從頭開始嗎？", "BuyReset_10_0", 0},
      {2, "是否花費1000鉆石\n購買一次燃燒遠征重置次數?", "BuyReset_10_1000", 1000},
      {3, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    // Scene 85 ends the run, which is what brings the ResetBtn on screen.
    Json s = State(85);
    s["left"] = c.left;
    Open(s);
    tags.clear();
    tc.host->sdk.ClearCalls();
    // Noted before the tap, because asking and cancelling must change neither the gems nor the
    // request counts.
    const int64_t gems = User().GetGem();
    const std::size_t resets = Sent("RequestFireRaidReset"), reads = Sent("RequestFireRaidInfo");
    ASSERT_TRUE(Ui().Tap("ResetBtn"));
    if (c.content.empty()) {
      EXPECT_EQ(tc.LastToast(), "提升Vip等級增加可重置次數");
      EXPECT_FALSE(tc.Under("AuxEx").IsShown("Tip01"));
      EXPECT_EQ(Sent("RequestFireRaidReset"), resets);
      Panel().ClosePanel();
      continue;
    }
    ASSERT_TRUE(tc.Under("AuxEx").IsShown("Tip01"));
    EXPECT_EQ(tc.Under("AuxEx").Text("Tip01/Title"), "系統提示");
    EXPECT_EQ(tc.Under("AuxEx").Text("Tip01/Content"), c.content);
    // Cancelled, nothing goes out; asked again and confirmed, the reset.
    ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/cancel"));
    EXPECT_EQ(Sent("RequestFireRaidReset"), resets);
    ASSERT_TRUE(Ui().Tap("ResetBtn"));
    ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
    tc.Frame();
    // The dialog was closed twice, by cancel and by ok, and both times the event carried the tag.
    // The tag alone therefore does not tell a confirmation from a refusal.
    EXPECT_EQ(tags, (std::vector<std::string>{c.tag, c.tag}));
    ASSERT_EQ(Sent("RequestFireRaidReset"), resets + 1);
    Answer("RequestFireRaidReset", {{"gem", c.charged}});
    EXPECT_EQ(User().GetGem(), gems - c.charged);
    // A reset that cost nothing must not be reported as a purchase.
    EXPECT_EQ(tc.host->sdk.LastCall("OnTDPurchase") != nullptr, c.charged != 0);
    // The state is read again and the run starts over.
    ASSERT_EQ(Sent("RequestFireRaidInfo"), reads + 1);
    Json fresh = State(1);
    // The next state counts the reset just made as used, as in going from 2 to 3.
    fresh["left"] = c.left + 1;
    Answer("RequestFireRaidInfo", fresh);
    EXPECT_TRUE(Ui().IsShown("Scenes"));
    EXPECT_EQ(Ui().Text("Scenes/role01/Label"), "第1關");
    Panel().ClosePanel();
  }
}

// ---- the single fight ----

TEST_F(Tower, AWonFightPlaysOnItsSectionsBackgroundAndItsChestIsCollectedWhenTheBattleCloses) {
  Open(State(14, {3, 0, 0}));
  ASSERT_TRUE(Ui().Tap("Scenes/role02/ChallengeBtn"));
  ASSERT_TRUE(Ui().Tap("Difficulty/Hard3/FightBtn"));
  const auto* sent = tc.server->Last("RequestFireRaidFight");
  ASSERT_NE(sent, nullptr);
  // Mode 0 is the single fight, and the one-key runs below send mode 1. The difficulty goes out as
  // 1 to 3, the number on its popup row.
  EXPECT_EQ(sent->body["mode"], 0);
  EXPECT_EQ(sent->body["hard"], 3);
  // The recorded battle supplies what the scene needs to play. The result, the awards of the fight
  // and the rewards of the chest are then replaced, so the sums below depend on this test alone.
  auto reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  ASSERT_TRUE(reply);
  (*reply)["win"] = 1;
  (*reply)["awards"] = Json::array({Award(11, 7600), Award(18, 34)});
  (*reply)["rewards"] = Json::array({Award(10, 50), Award(18, 200)});
  const int64_t gems = User().GetGem(), prestige = User().GetPrestige();
  tc.host->sdk.ClearCalls();
  Answer("RequestFireRaidFight", *reply);
  ASSERT_TRUE(client::PlayerPanelIsInBattle(*tc.client));
  EXPECT_FALSE(tc.IsShown("Fireraid")) << "the battle covers the tower";
  // The reply alone brings the daily progress, before the battle has played to its end.
  EXPECT_EQ(tasks, (std::vector<int64_t>{5}));
  // Both the begin and the complete report are out as soon as the won reply is handled, and the
  // scene and difficulty in their label are those that were sent.
  ASSERT_NE(tc.host->sdk.LastCall("OnTDBeginTask"), nullptr);
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDBeginTask")->args[0], "遠征單次挑戰_關卡(14)_難度(3)");
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDCompleteTask")->args[0], "遠征單次挑戰_關卡(14)_難度(3)");
  // Scene 14 lies in section 5: the fifth background. The guardian's name stands on the right.
  tc.Frame();
  // The section is (14 - 1) / 3 + 1 = 5, which gives the 05 at the end of the layer's name.
  host::Node* bg = tc.Get<client::BattleScene>().Stage()->Find("bg");
  ASSERT_NE(bg, nullptr);
  ASSERT_NE(bg->Get<host::BackgroundMover>()->top(), nullptr);
  EXPECT_EQ(bg->Get<host::BackgroundMover>()->top()->name, "top05");
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "天機老人");
  EXPECT_EQ(User().GetGem(), gems) << "the chest waits for the battle's end";

  // Counted while the battle still covers the tower, so the one extra read below can only come
  // from the screen being shown again.
  const std::size_t reads = Sent("RequestFireRaidInfo");
  tc.Advance(2);
  ASSERT_TRUE(tc.Tap("Player/ui/cont/exitbtn"));
  tc.Frame();
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/exit"));
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Fireraid"));
  ASSERT_EQ(Sent("RequestFireRaidInfo"), reads + 1) << "shown again, the tower reads its state";
  Answer("RequestFireRaidInfo", State(15, {3, 3, 0}));
  EXPECT_EQ(Ui().Text("Scenes/role03/Label"), "第15關");
  // The fight's 34 prestige and the chest's 200 are both in the account now, together with the
  // chest's 50 gems.
  EXPECT_EQ(User().GetGem(), gems + 50);
  EXPECT_EQ(User().GetPrestige(), prestige + 34 + 200);
  EXPECT_TRUE(Ui().IsShown("Chest"));
  // The grid shows the chest's rewards only, so there are two cells and the 34 prestige won by the
  // fight is not among them.
  EXPECT_EQ(Ui().Node("Chest/Grid")->childCount(), 2u);
  EXPECT_EQ(Ui().Node("Chest/Grid")->GetChild(0)->Find("Count")->Get<host::Text>()->text, "50");
  ASSERT_NE(tc.host->sdk.LastCall("OnTDReward"), nullptr);
  // The label keeps 14, the scene that was fought, although the state read in the meantime already
  // stands at 15.
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDReward")->args[1], "遠征挑戰獲得的寶箱獎勵(關卡:14)");
  ASSERT_TRUE(Ui().Tap("Chest/ConfirmBtn"));
  EXPECT_FALSE(Ui().IsShown("Chest"));

  // A chest without gems reports no gems.
  ASSERT_TRUE(Ui().Tap("Scenes/role03/ChallengeBtn"));
  ASSERT_TRUE(Ui().Tap("Difficulty/Hard1/FightBtn"));
  (*reply)["rewards"] = Json::array({Award(18, 200)});
  // With the calls cleared, a null LastCall further down proves that no reward was reported for
  // this second chest.
  tc.host->sdk.ClearCalls();
  Answer("RequestFireRaidFight", *reply);
  ASSERT_TRUE(client::PlayerPanelIsInBattle(*tc.client));
  // Read after the reply was handled, and the 34 and the 200 are still to come. The fight's own
  // awards thus wait for the battle to close, just as the chest does.
  const int64_t before = User().GetPrestige();
  tc.Advance(2);
  ASSERT_TRUE(tc.Tap("Player/ui/cont/exitbtn"));
  tc.Frame();
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/exit"));
  // No state reply is given between the exit and these checks, so collecting the awards and
  // showing the chest must not depend on the tower's new state.
  EXPECT_EQ(User().GetPrestige(), before + 34 + 200);
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDReward"), nullptr);
  EXPECT_TRUE(Ui().IsShown("Chest"));
}

// ---- the buff choice ----

TEST_F(Tower, AnOfferCostsItsStarsAndAChoiceReadsTheStateAgain) {
  // A state whose "choise" is not empty opens the buff popup by itself. Scene 16 is the first of
  // its section, the point where an offer falls due after the one before is finished.
  Json s = State(16);
  s["choise"] = Offers();
  s["leftStar"] = 8;
  Open(s);
  ASSERT_TRUE(Ui().IsShown("Buff"));
  EXPECT_EQ(Ui().Text("Buff/Offer1/Text"), "命中率:+2%");
  EXPECT_EQ(Ui().Text("Buff/Offer1/Glyph"), "命");
  EXPECT_EQ(Ui().Text("Buff/Offer3/Text"), "抗暴率:+4%");
  EXPECT_EQ(Ui().Text("Buff/LeftStar"), "8");
  // A tap that cannot be paid still moves the check mark to the offer, but it sends nothing. The
  // price is compared with the stars on the client's side, and here 8 are short of 9.
  ASSERT_TRUE(Ui().Tap("Buff/Offer3"));
  EXPECT_EQ(tc.LastToast(), "可用星數不足");
  EXPECT_TRUE(Ui().IsShown("Buff/Offer3/Check"));
  EXPECT_EQ(Sent("RequestFireRaidChoice"), 0u);
  // With 9 stars the dearest offer is taken; the state read after it hides the popup.
  Panel().ClosePanel();
  s["leftStar"] = 9;
  Open(s);
  ASSERT_TRUE(Ui().Tap("Buff/Offer3"));
  ASSERT_EQ(Sent("RequestFireRaidChoice"), 1u);
  EXPECT_EQ(tc.server->Last("RequestFireRaidChoice")->body["index"], 2);
  // The reply to the choice brings no buff and no star count. Both come with the state that is
  // read next, where 12 - 9 does not apply: the test started from 9 stars, so 0 are left.
  Answer("RequestFireRaidChoice", {});
  Json after = State(16);
  after["buffs"] = {{"66", 40}};
  after["leftStar"] = 0;
  Answer("RequestFireRaidInfo", after);
  EXPECT_FALSE(Ui().IsShown("Buff"));
  EXPECT_EQ(Ui().Text("Buffs/Summary"), "抗暴率:<color=#C98D03FF>+4%</color>");
}

// ---- the one-key three-star sweep ----

TEST_F(Tower, TheThreeStarSweepOpensAtVipFiveOrLevelFortyAndShowsEachSceneWithItsMark) {
  struct Gate {
    int64_t vip, level;
    bool sends;
  };
  // Either condition is enough. The first gate is one short of both, at VIP 4 and level 39; the
  // second passes by level alone and the third by VIP alone.
  for (const Gate g : {Gate{4, 39, false}, Gate{0, 40, true}, Gate{5, 30, true}}) {
    SCOPED_TRACE(testing::Message() << "VIP " << g.vip << " level " << g.level);
    User().role.vip = g.vip;
    User().role.level = g.level;
    Open(State(14, {3, 0, 0}));
    const std::size_t before = Sent("RequestFireRaidFight");
    ASSERT_TRUE(Ui().Tap("ThreeStarsBtn"));
    EXPECT_EQ(Sent("RequestFireRaidFight"), before + (g.sends ? 1 : 0));
    if (!g.sends) {
      EXPECT_EQ(tc.LastToast(), "戰隊等級40級或者會員5開啟一鍵3星");
    }
    if (g.sends) {
      EXPECT_EQ(tc.server->Last("RequestFireRaidFight")->body["mode"], 1);
      // The refusal ends the sent sweep without awards, so neither the tasks nor the gold checked
      // after the loop contain anything from these gates.
      Answer("RequestFireRaidFight", {{"result", "今日次數已用完"}});
    }
    Panel().ClosePanel();
  }

  // From the section's second scene with 2 stars on the first: two rows, the gold first whatever its
  // place, the mark by the gold against the scene's three-star gold.
  Open(State(14, {2, 0, 0}));
  ASSERT_TRUE(Ui().Tap("ThreeStarsBtn"));
  const int64_t gold = User().GetGold();
  // Awards come as pairs, one gold and one prestige entry for each scene swept, and the first pair
  // has its prestige in front to show that the order inside a pair is free. The rewards belong to
  // the section's chest.
  Answer("RequestFireRaidFight",
         {{"awards", Json::array({Award(18, 34), Award(11, 2 * 7600), Award(11, 3 * 8000), Award(18, 36)})},
          {"rewards", Json::array({Award(11, 50000), Award(60011, 5)})}});
  // This is 15200 + 24000 from the two scenes and 50000 from the chest, so both lists are paid at
  // once and do not wait for the popup to be closed.
  EXPECT_EQ(User().GetGold(), gold + 2 * 7600 + 3 * 8000 + 50000);
  // A single entry also shows that the two refused sweeps above reported no progress.
  EXPECT_EQ(tasks, (std::vector<int64_t>{5}));
  // The sweep reports one event with a count of 3, though it fought only scenes 14 and 15 here.
  EXPECT_EQ(taskCounts, (std::vector<int64_t>{3}));
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDCompleteTask")->args[0], "遠征一鍵三星挑戰_關卡(14)");
  ASSERT_TRUE(Ui().IsShown("ThreeStars"));
  EXPECT_EQ(Ui().Text("ThreeStars/Row1/Scene"), "第14關");
  EXPECT_EQ(Ui().Text("ThreeStars/Row1/Gold"), "15200");
  EXPECT_EQ(Ui().Text("ThreeStars/Row1/Second"), "34");
  // Twice the scene's three-star gold earns the first mark and three times earns the stronger one
  // in row 2. Both columns of a row take the mark from the gold, whatever the amount of prestige.
  EXPECT_EQ(Ui().Text("ThreeStars/Row1/Mark1"), "<color=#e274ff>暴擊</color>");
  EXPECT_EQ(Ui().Text("ThreeStars/Row1/Mark2"), "<color=#e274ff>暴擊</color>");
  EXPECT_EQ(Ui().Text("ThreeStars/Row2/Scene"), "第15關");
  EXPECT_EQ(Ui().Text("ThreeStars/Row2/Mark1"), "<color=#ff3f4a>大暴擊</color>");
  EXPECT_FALSE(Ui().IsShown("ThreeStars/Row3"));
  // The 2 stars already held on scene 13 count too: 2 + 3 + 3 = 8.
  EXPECT_EQ(Ui().Text("ThreeStars/Summary"), "恭喜你在13-15關中共獲得8星");
  host::Node* grid = Ui().Node("ThreeStars/Grid");
  ASSERT_EQ(grid->childCount(), 2u);
  EXPECT_TRUE(grid->GetChild(1)->Find("Mask")->activeSelf()) << "a fragment is masked";
  // The screen waits for the popup's button to read its state again.
  const std::size_t reads = Sent("RequestFireRaidInfo");
  ASSERT_TRUE(Ui().Tap("ThreeStars/CloseBtn"));
  ASSERT_EQ(Sent("RequestFireRaidInfo"), reads + 1);
  Answer("RequestFireRaidInfo", State(16));
  EXPECT_FALSE(Ui().IsShown("ThreeStars"));
  EXPECT_EQ(Ui().Text("Scenes/role01/Label"), "第16關");
}

// ---- the one-key expedition ----

struct Expedition : Tower {
  // The base SetUp logs the account in first. VIP 4 is set after it, because that is the level at
  // which the one-key expedition opens.
  void SetUp() override {
    Tower::SetUp();
    User().role.vip = 4;
  }
  // The award page's counts by the order shown.
  std::vector<std::string> PageCounts() {
    std::vector<std::string> counts;
    auto aux = tc.Under("AuxEx");
    if (!aux.IsShown("ShowAwards")) return counts;
    if (aux.IsShown("ShowAwards/Single")) return {aux.Text("ShowAwards/Single/Count")};
    host::Node* rows = aux.Node("ShowAwards/List/Content");
    for (std::size_t r = 0; r < rows->childCount(); ++r)
      for (std::size_t c = 1; c <= 5; ++c)
        if (host::Node* cell = rows->GetChild(r)->Find("Cell" + std::to_string(c));
            cell && cell->activeSelf())
          counts.push_back(cell->Find("Count")->Get<host::Text>()->text);
    return counts;
  }
  // One section's yield, with 5 gems in its chest. The amounts are the same each time, so a page
  // of 15, 3000 and 30 means that three sweeps were added up.
  Json Sweep(int64_t gold, int64_t prestige) {
    return {{"awards", Json::array({Award(11, gold), Award(18, prestige)})},
            {"rewards", Json::array({Award(10, 5)})}};
  }
};

TEST_F(Expedition, ItSweepsSectionAfterSectionTakingTheDearestOfferUntilTheRunEnds) {
  Open(State(1));
  User().role.vip = 3;
  ASSERT_TRUE(Ui().Tap("AllChallengeBtn"));
  EXPECT_EQ(tc.LastToast(), "會員等級4開啟一鍵遠征");
  EXPECT_EQ(Sent("RequestFireRaidFight"), 0u);
  User().role.vip = 4;

  const int64_t gold = User().GetGold(), gems = User().GetGem();
  ASSERT_TRUE(Ui().Tap("AllChallengeBtn"));
  // A section goes from sweep to state read to choice, and the reply to the choice starts the next
  // sweep directly. Unlike a choice made by hand, it reads no state in between: Open's read plus
  // one for each sweep makes section + 1.
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    ASSERT_EQ(Sent("RequestFireRaidFight"), static_cast<std::size_t>(section));
    EXPECT_EQ(tc.server->Last("RequestFireRaidFight")->body["mode"], 1);
    Answer("RequestFireRaidFight", Sweep(1000, 10));
    ASSERT_EQ(Sent("RequestFireRaidInfo"), static_cast<std::size_t>(section + 1));
    if (section == 3) {
      // A state with "reset" 1 ends the loop, so after the third sweep neither a choice nor a
      // fourth sweep goes out.
      Json ended = State(10);
      ended["reset"] = 1;
      Answer("RequestFireRaidInfo", ended);
      break;
    }
    // The next section's first scene: 1 * 3 + 1 = 4 after the first sweep, then 7.
    Json next = State(section * 3 + 1);
    next["choise"] = Offers();
    Answer("RequestFireRaidInfo", next);
    ASSERT_EQ(Sent("RequestFireRaidChoice"), static_cast<std::size_t>(section));
    EXPECT_EQ(tc.server->Last("RequestFireRaidChoice")->body["index"], 2);
    Answer("RequestFireRaidChoice", {});
  }
  EXPECT_FALSE(Panel().ExpeditionRunning());
  // What each sweep won was added as it came, and the page only sums it up at the end: 3 * 1000
  // gold and 3 * 5 gems.
  EXPECT_EQ(User().GetGold(), gold + 3000);
  EXPECT_EQ(User().GetGem(), gems + 15);
  EXPECT_TRUE(Ui().IsShown("ResetView")) << "the ended run is shown";
  // One entry an item, by ascending id: gems, gold, prestige.
  EXPECT_EQ(PageCounts(), (std::vector<std::string>{"15", "3000", "30"}));
  EXPECT_TRUE(tasks.empty()) << "no daily progress";
  EXPECT_FALSE(Ui().IsShown("ThreeStars"));
}

TEST_F(Expedition, ItStopsAtAFailureOrBeforeAChoiceItCannotTake) {
  struct Case {
    const char* name;
    std::function<void(Expedition&)> run;  // answers after the first sweep was sent
    std::string toast;                     // empty: none
    std::vector<std::string> page;
    std::string line;
  };
  // When the first sweep is refused, nothing was won and no page is shown. In the other cases one
  // sweep was paid before the stop, so the page shows its 5 gems, 1000 gold and 10 prestige. A
  // list of two offers or too few stars for the third stops the run quietly, without a toast and
  // without a choice being sent.
  const Case cases[] = {
      {"the first sweep refused",
       [](Expedition& t) {
         t.Answer("RequestFireRaidFight", {{"result", "今日次數已用完"}});
       },
       "請手動繼續挑戰",
       {},
       ""},
      {"a choice refused",
       [](Expedition& t) {
         t.Answer("RequestFireRaidFight", t.Sweep(1000, 10));
         Json next = State(4);
         next["choise"] = Offers();
         t.Answer("RequestFireRaidInfo", next);
         t.Answer("RequestFireRaidChoice", {{"result", "星數不足"}});
       },
       "發生錯誤，請退出界面重新進入",
       {"5", "1000", "10"},
       "choice result:星數不足"},
      {"two offers only",
       [](Expedition& t) {
         t.Answer("RequestFireRaidFight", t.Sweep(1000, 10));
         Json next = State(4);
         next["choise"] = Json::array({Offers()[0], Offers()[1]});
         t.Answer("RequestFireRaidInfo", next);
       },
       "",
       {"5", "1000", "10"},
       ""},
      {"eight stars left",
       [](Expedition& t) {
         t.Answer("RequestFireRaidFight", t.Sweep(1000, 10));
         Json next = State(4);
         next["choise"] = Offers();
         next["leftStar"] = 8;
         t.Answer("RequestFireRaidInfo", next);
         EXPECT_TRUE(t.Ui().IsShown("Buff")) << "the player takes a cheaper offer by hand";
       },
       "",
       {"5", "1000", "10"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(State(1));
    tc.host->log.Clear();
    const std::size_t choices = Sent("RequestFireRaidChoice");
    // The last toast outlives a case. One that expects no new toast therefore compares with the
    // text that stood before the tap.
    const std::string toast = tc.LastToast();
    ASSERT_TRUE(Ui().Tap("AllChallengeBtn"));
    // Runs the case's replies in order. Each one is given to the last request of its name, so a
    // step works only if the run sent the request it is meant to answer.
    c.run(*this);
    EXPECT_FALSE(Panel().ExpeditionRunning());
    EXPECT_EQ(PageCounts(), c.page);
    EXPECT_EQ(tc.LastToast(), c.toast.empty() ? toast : c.toast);
    if (!c.line.empty()) {
      EXPECT_NE(Errors().find(c.line), std::string::npos) << Errors();
    }
    if (c.toast.empty()) {
      EXPECT_EQ(Sent("RequestFireRaidChoice"), choices) << "no choice it cannot take";
    }
    // The award page lies outside the tower's panel, so closing the panel is not relied on to
    // remove it. Left open, it would be read by the next case's PageCounts.
    if (tc.Under("AuxEx").IsShown("ShowAwards")) {
      tc.Advance(2);
      ASSERT_TRUE(tc.Under("AuxEx").Tap("ShowAwards/Backdrop"));
    }
    Panel().ClosePanel();
  }
  // Without a state, or on an ended run, it writes its line and sends nothing.
  client::FireraidPanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  Panel().OnAllChallengeBtn();
  EXPECT_NE(Errors().find("OnChallengeBtn error,fireRaidData is nil"), std::string::npos);
}

// ---- the ranking and the chest list ----

TEST_F(Tower, TheRankingListsThePlacesAndTheLastEntryIsTheOwnLine) {
  Open(State(14, {3, 0, 0}));
  const int64_t self = User().role.id;
  ASSERT_TRUE(Ui().Tap("RankBtn"));
  // Ranks count from 0 and are shown from 1, so 40 reads as 41. The last entry is the player's own
  // and goes to the line below, which leaves two rows in the list for three entries.
  Answer("RequestFireRaidRank",
         {{"ranks", Json::array({{{"id", 7}, {"rank", 0}, {"name", "<b>凌霄</b>"}, {"star", 252}},
                                 {{"id", 8}, {"rank", 1}, {"name", "赤炎"}, {"star", 240}},
                                 {{"id", self}, {"rank", 40}, {"name", "青山"}, {"star", 120}}})}});
  ASSERT_TRUE(Ui().IsShown("Rank"));
  EXPECT_EQ(Ui().Text("Rank/Own/Rank"), "41");
  EXPECT_EQ(Ui().Text("Rank/Own/Star"), "120");
  host::Node* list = Ui().Node("Rank/List");
  ASSERT_EQ(list->childCount(), 2u);
  EXPECT_EQ(list->GetChild(0)->Find("Rank")->Get<host::Text>()->text, "1");
  // A player's name may contain markup. It must appear as the letters typed and not format the
  // ranking's text.
  EXPECT_EQ(list->GetChild(0)->Find("Name")->Get<host::Text>()->text, client::EscapeRichText("<b>凌霄</b>"));
  ASSERT_TRUE(Ui().Tap("Rank/Bg"));
  // Only the own entry: an empty list; a last entry of another player: its line, the own line kept.
  ASSERT_TRUE(Ui().Tap("RankBtn"));
  Answer("RequestFireRaidRank",
         {{"ranks", Json::array({{{"id", self}, {"rank", 2}, {"name", "青山"}, {"star", 130}}})}});
  EXPECT_EQ(Ui().Node("Rank/List")->childCount(), 0u);
  EXPECT_EQ(Ui().Text("Rank/Own/Rank"), "3");
  ASSERT_TRUE(Ui().Tap("Rank/Bg"));
  ASSERT_TRUE(Ui().Tap("RankBtn"));
  // The last entry is not this player's, so it is not taken for the own line. The 3 still shown
  // there comes from the reply before.
  Answer("RequestFireRaidRank",
         {{"ranks", Json::array({{{"id", 9}, {"rank", 0}, {"name", "墨影"}, {"star", 9}}})}});
  EXPECT_NE(Errors().find("OnRankBtn error,最后一條非自身數據"), std::string::npos);
  EXPECT_EQ(Ui().Text("Rank/Own/Rank"), "3");
}

TEST_F(Tower, TheChestListShowsTheSectionsThreeChestsAndItsCellsOpenTheirItems) {
  // Scene 84 is the last one, so this is the last section, scenes 82 to 84.
  Open(State(84));
  ASSERT_TRUE(Ui().Tap("AwardBtn"));
  ASSERT_TRUE(Ui().IsShown("Award"));
  EXPECT_EQ(Ui().Text("Award/LeftStar"), "12");
  // Three rows a scene make 84 * 3 = 252 the last row of the section's last scene. Its stage gives
  // the upper end of the range and stage - 2 the lower one.
  const auto row = tc.Get<client::Parser>().GetFireRaid(252);
  ASSERT_TRUE(row);
  const int64_t stage = *row->Int("stage");
  EXPECT_EQ(Ui().Text("Award/Range"), host::FormatNumber(stage - 2) + "~" + host::FormatNumber(stage));
  for (std::size_t j = 0; j < 3; ++j) {
    // A chest is a flat list of id and count in turn, so it has half as many cells as numbers.
    // Each cell's node is named after its item id, which is why the fragment can be found by the
    // path Row3/60011.
    const auto flat = row->Array("crewards").At(j).Ints().value();
    host::Node* cells = Ui().Node("Award/List/Viewport/Content/Row" + std::to_string(j + 1));
    ASSERT_EQ(cells->childCount(), flat.size() / 2) << j;
    for (std::size_t i = 0; i < cells->childCount(); ++i) {
      EXPECT_EQ(cells->GetChild(i)->name, host::FormatNumber(flat[2 * i]));
      EXPECT_EQ(cells->GetChild(i)->Find("Count")->Get<host::Text>()->text,
                host::FormatNumber(flat[2 * i + 1]));
    }
  }
  // The third chest holds a hero fragment: masked, and its frame opens the fragment's popup.
  ASSERT_TRUE(Ui().IsShown("Award/List/Viewport/Content/Row3/60011/Mask"));
  ASSERT_TRUE(Ui().Tap("Award/List/Viewport/Content/Row3/60011/Frame"));
  tc.Frame();
  EXPECT_TRUE(tc.Under("AuxEx").IsShown("HeroInfo")) << "the fragment's hero popup";
}

// ---- the dot ----

TEST_F(Tower, TheDotFollowsTheFreeResetFromTheTowersLevelAndAVipRiseThatAddsAReset) {
  // Reaching level 21 reads the state for the dot; a later level reads nothing.
  User().role.level = 20;
  tc.host->hub.Broadcast(client::LordLevelUp{19, 20});
  EXPECT_EQ(Sent("RequestFireRaidInfo"), 0u);
  User().role.level = 21;
  tc.host->hub.Broadcast(client::LordLevelUp{20, 21});
  ASSERT_EQ(Sent("RequestFireRaidInfo"), 1u);
  // With no reset used the free one is still there, which is what lights the dot.
  Json free = State(5);
  free["left"] = 0;
  Answer("RequestFireRaidInfo", free);
  EXPECT_EQ(dots, (std::vector<std::pair<std::string, bool>>{{"Fireraid", true}}));
  User().role.level = 22;
  tc.host->hub.Broadcast(client::LordLevelUp{21, 22});
  EXPECT_EQ(Sent("RequestFireRaidInfo"), 1u);
  // The screen's own read: the free reset used, the dot goes off, once.
  Open(State(5));
  Panel().ClosePanel();
  Open(State(5));
  // The second Open answers the same state and adds no entry: an event goes out only when the dot
  // changes.
  EXPECT_EQ(dots, (std::vector<std::pair<std::string, bool>>{{"Fireraid", true}, {"Fireraid", false}}));
  // A VIP rise that adds a reset lights it; one that adds none does not.
  tc.host->hub.Broadcast(client::VipLevelUp{2, 3});
  EXPECT_EQ(dots.size(), 2u);
  tc.host->hub.Broadcast(client::VipLevelUp{3, 4});
  EXPECT_EQ(dots.back(), (std::pair<std::string, bool>{"Fireraid", true}));
  // A new day reads it again.
  const std::size_t reads = Sent("RequestFireRaidInfo");
  tc.host->hub.Broadcast(client::kNextDay);
  EXPECT_EQ(Sent("RequestFireRaidInfo"), reads + 1);
}

TEST_F(Tower, TheBarShowsTheLinesCurrenciesAndEachStateReadWhileShownReportsTheRecord) {
  std::vector<int64_t> records;
  // Other kinds of carnival progress go through the same event, so only kind 10, the one that
  // carries the tower's record, is kept.
  tc.host->hub.Listen<client::UpdateCarnivalProgress>(heard, [&](const client::UpdateCarnivalProgress& e) {
    if (e.kind == 10) records.push_back(e.value);
  });
  User().SaveItem(18, 1250);
  Open(State(14));
  EXPECT_EQ(records, (std::vector<int64_t>{120}));
  EXPECT_EQ(Ui().Text("Top/Prestige"), "聲望:1250");
  // Kept to compare with later: a change of prestige must refresh its own text and leave the power
  // as it was.
  const std::string power = Ui().Text("Top/Power");
  User().AddItem(18, 200000);
  // Small amounts are written out in full, as with 1250, and the large sum of 201250 goes through
  // ConvertNum.
  EXPECT_EQ(Ui().Text("Top/Prestige"), "聲望:" + client::ConvertNum(201250));
  EXPECT_EQ(Ui().Text("Top/Power"), power);
  // A state read again while shown reports it too; the new day's read of a hidden screen does not.
  ASSERT_TRUE(Ui().Tap("ThreeStarsBtn"));
  // A sweep with empty lists wins nothing. It is used here because closing its popup makes the
  // shown screen read its state again.
  Answer("RequestFireRaidFight", {{"awards", Json::array()}, {"rewards", Json::array()}});
  ASSERT_TRUE(Ui().Tap("ThreeStars/CloseBtn"));
  Json better = State(16);
  better["peek"] = 126;
  Answer("RequestFireRaidInfo", better);
  Panel().ClosePanel();
  tc.host->hub.Broadcast(client::kNextDay);
  // The hidden screen's read is answered with the same record of 126. Had it been reported, the
  // list below would have a third entry.
  Answer("RequestFireRaidInfo", better);
  EXPECT_EQ(records, (std::vector<int64_t>{120, 126}));
}

// ---- broken replies ----

TEST_F(Tower, ABrokenReplyWritesOneLineNamingItsFieldAndChangesNothing) {
  struct Case {
    const char* name;
    std::string request;
    std::function<void(Tower&)> send;  // the tap that sends it, on the screen as a sound state left it
    Json reply;
    std::string field;  // in the error line
  };
  // The state is read again from the sweep's result popup.
  const auto reread = [](Tower& t) {
    ASSERT_TRUE(t.Ui().Tap("ThreeStarsBtn"));
    t.Answer("RequestFireRaidFight", {{"awards", Json::array()}, {"rewards", Json::array()}});
    ASSERT_TRUE(t.Ui().Tap("ThreeStars/CloseBtn"));
  };
  const auto sweep = [](Tower& t) { ASSERT_TRUE(t.Ui().Tap("ThreeStarsBtn")); };
  const auto fight = [](Tower& t) {
    ASSERT_TRUE(t.Ui().Tap("Scenes/role02/ChallengeBtn"));
    ASSERT_TRUE(t.Ui().Tap("Difficulty/Hard1/FightBtn"));
  };
  // Starts from a sound state and replaces one field, so that the error line can only be about
  // that field.
  const auto with = [](const char* key, Json value) {
    Json s = State(15, {3, 3, 0});
    s[key] = std::move(value);
    return s;
  };
  // The first and third offers are sound and the second has text for its value. The index in the
  // reported name counts from 0, hence choise[1].
  const Json badOffer =
      Json::array({{{"key", 63}, {"value", 5}}, {{"key", 63}, {"value", "x"}}, {{"key", 64}, {"value", 1}}});
  // Scenes are refused on both sides of the range 1 to 252, and a starlist must hold three
  // entries. A win given as the text "1" is as wrong as a missing one. The sweep with three awards
  // cannot be split into pairs, and not even its first complete pair may be paid.
  const Case cases[] = {
      {"scene 0", "RequestFireRaidInfo", reread, with("scene", 0), "scene"},
      {"a negative scene", "RequestFireRaidInfo", reread, with("scene", -3), "scene"},
      {"a scene above 252", "RequestFireRaidInfo", reread, with("scene", 253), "scene"},
      {"a short starlist", "RequestFireRaidInfo", reread, with("starlist", {3, 0}), "starlist"},
      {"an offer of text", "RequestFireRaidInfo", reread, with("choise", badOffer), "choise[1].value"},
      {"no win", "RequestFireRaidFight", fight, {{"data", "{}"}, {"awards", Json::array()}}, "win"},
      {"a win of text", "RequestFireRaidFight", fight, {{"win", "1"}, {"data", "{}"}}, "win"},
      {"awards not a list",
       "RequestFireRaidFight",
       fight,
       {{"win", 1}, {"data", "{}"}, {"awards", Json::object()}},
       "awards"},
      {"a sweep of odd awards",
       "RequestFireRaidFight",
       sweep,
       {{"awards", Json::array({Award(11, 100), Award(18, 3), Award(11, 100)})}},
       "awards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(State(14, {3, 0, 0}));
    // Counted after Open, which sends a state request of its own. The check that follows then
    // proves that the case's taps sent the request about to be answered.
    const std::size_t before = Sent(c.request.c_str());
    c.send(*this);
    ASSERT_GT(Sent(c.request.c_str()), before);
    const std::string look = Ui().Text("Scenes/role02/Label") + Ui().Text("Info/LeftStar");
    const int64_t gold = User().GetGold();
    // Cleared just before the broken reply, so the single error line allowed below is the one that
    // this reply caused.
    tc.host->log.Clear();
    Answer(c.request, c.reply);
    const std::string errors = Errors();
    EXPECT_EQ(ErrorCount(), 1u) << errors;
    EXPECT_NE(errors.find(c.request), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.field), std::string::npos) << errors;
    EXPECT_EQ(Ui().Text("Scenes/role02/Label") + Ui().Text("Info/LeftStar"), look);
    // The reply has to be checked as a whole before anything is paid: the odd sweep has 100 gold
    // in its first entry, and none of it may arrive.
    EXPECT_EQ(User().GetGold(), gold);
    EXPECT_FALSE(client::PlayerPanelIsInBattle(*tc.client));
    Panel().ClosePanel();
  }
  // An offer of an attribute the client cannot name: the line of the buff texts, and the offer keeps its
  // place but takes no tap.
  Json unknown = State(16);
  // The unknown attribute stands in the middle so that the offers around it show whether places
  // are kept. A choice is sent by index, and a dropped entry would shift the third offer to the
  // second's number.
  unknown["choise"] =
      Json::array({{{"key", 63}, {"value", 5}}, {{"key", 99}, {"value", 7}}, {{"key", 64}, {"value", 1}}});
  tc.host->log.Clear();
  Open(unknown);
  // The type reads number here and string for the buffs above, because an offer holds its key as a
  // value while a buff has it as the name of an object's field.
  EXPECT_NE(Errors().find("GetBuffsDes error,k:99 type:number v:7"), std::string::npos) << Errors();
  EXPECT_EQ(Ui().Text("Buff/Offer2/Text"), "");
  EXPECT_FALSE(Ui().Tap("Buff/Offer2"));
  EXPECT_EQ(Sent("RequestFireRaidChoice"), 0u);
}

// ---- the mode screens' table ----

const bool kTowerRow = testsupport::AddModeRow({
    .panel = "Fireraid",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      for (const char* name : kTowerRequests) tc.server->answers.erase(name);
      // At VIP 4 three resets a day are allowed. With 2 used one can still be bought, so ResetBtn
      // opens the dialog instead of showing the toast about a higher VIP level.
      tc.Get<client::GameUser>().role.vip = 4;
      return nullptr;
    },
    .open = [](TestClient& tc) { client::FireraidPanelCreate(*tc.client); },
    .stateRequest = "RequestFireRaidInfo",
    .stateReply =
        [] {
          // Being past the last scene ends the run, and only then is the ResetBtn that act taps on
          // the screen.
          Json s = State(85);
          s["left"] = 2;
          // Differs from the 120 that State gives the stale reply, so the text at Info/Peek tells
          // which of the two states the screen shows.
          s["peek"] = 150;
          return s;
        }(),
    .staleReply = State(14),
    .lookPath = "Info/Peek",
    .lookText = "150",
    .act = [](TestClient& tc) -> ::testing::AssertionResult {
      // The dialog exists only after the first tap, so a failed tap is returned at once and its
      // message names the step that went wrong.
      if (auto r = tc.Tap("Fireraid/ResetBtn"); !r) return r;
      return tc.Tap("AuxEx/Tip01/ok");
    },
    .actionRequest = "RequestFireRaidReset",
    .actionReply = {{"result", ""}, {"gem", 1000}},
    .costItem = 10,
    .costChange = -1000,
});

}  // namespace
