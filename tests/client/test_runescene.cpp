// The rune dungeon as a player meets it: the hammer packs, hits on the boxes with every outcome, the
// guardian's fight, the floors, resets and change of destiny, the floor awards, the faction ranking, the
// dot, a second showing that makes nothing again, and replies that cannot be trusted. The lord is the
// local peer's late-game account (level 100, VIP 12: five resets and five re-rolls a day); every rune
// reply here is the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/pve/Open.h"
#include "client/view/pve/RunescenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"
#include "host/services/SdkCall.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

constexpr const char* kRuneRequests[] = {"RequestRuneInfo",     "RequestRuneHammer", "RequestRuneDig",
                                         "RequestRuneFight",    "RequestRuneStep",   "RequestRuneReset",
                                         "RequestGetRuneAwards"};

Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }

// A floor's state: `hammer` left, the boxes, the floor; five resets left and five re-rolls, faction 2
// (白虎) second with 300 points.
Json State(int64_t hammer, Json objects = Json::array({0, 0, 0, 0, 0, 9}), int64_t level = 3) {
  return {{"hammer", hammer},   {"isFree", 0},
          {"count", 5},         {"revert", 5},
          {"level", level},     {"best", Json::array({Award(21011, 10), Award(21021, -20)})},
          {"group", 2},         {"rank", 0},
          {"objects", objects}, {"scores", {500, 300, 300, 100}}};
}

Json ShortBattle() { return testsupport::RawBattleReply("short.json"); }

struct Rune : ::testing::Test {
  TestClient tc;
  host::Lifetime heard;
  std::vector<bool> dots;

  void SetUp() override {
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Runescene") dots.push_back(e.on.value_or(false));
    });
    testsupport::LogInWith(tc, "lategame");
    for (const char* name : kRuneRequests) tc.server->answers.erase(name);
    dots.clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::RunescenePanel& Panel() { return tc.Get<client::RunescenePanel>(); }
  testsupport::ScopedDriver Ui() { return tc.Under("Runescene"); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)), 2);
  }
  void Open(const Json& state) {
    client::RunescenePanelCreate(*tc.client);
    for (int i = 0; i < 3; ++i) tc.Frame();
    ASSERT_TRUE(tc.IsShown("Runescene"));
    Answer("RequestRuneInfo", state);
  }
  static std::string Box(int i, const std::string& part = "") {
    return "Runescene/Grid/" + std::to_string(i - 1) + (part.empty() ? "" : "/" + part);
  }
  bool Greyed(const std::string& path) const {
    const host::Node* n = tc.host->scene.Resolve(path);
    return n && n->grey && !n->takesTaps;
  }
  const host::SkeletalAnimator* Model(int i) const {
    const host::Node* holder = tc.host->scene.Resolve(Box(i, "Model"));
    return holder ? holder->GetInChildren<host::SkeletalAnimator>() : nullptr;
  }
  // Whether some analytics call carried the text.
  bool SdkSaid(const std::string& text) const {
    for (const auto& call : tc.host->sdk.Calls())
      if (host::DumpJson(call.args).find(text) != std::string::npos) return true;
    return false;
  }
  // Taps box i and answers its hit; the outcome shows once the attack and its pause are over.
  void Hit(int i, Json reply) {
    ASSERT_TRUE(tc.Tap(Box(i)));
    Answer("RequestRuneDig", std::move(reply));
    tc.Advance(1.0);
  }
};

// ---- packs ----

TEST_F(Rune, ANegativeHammerShowsOnlyThePacksAndEachPackIsPaidAsItSays) {
  Open(State(-1, Json::array()));
  EXPECT_TRUE(Ui().IsShown("Packs"));
  EXPECT_EQ(Ui().Text("Title"), "") << "nothing else of the screen is drawn";
  // The back button stays usable over the packs.
  EXPECT_TRUE(tc.host->scene.Resolve("Runescene/BackBtn")->activeInHierarchy());

  // 2499 gems refuse pack 2, and nothing is sent.
  User().SaveItem(10, 2499);
  ASSERT_TRUE(Ui().Tap("Packs/Pack2"));
  EXPECT_EQ(tc.LastToast(), "沒有足夠的金幣或者鉆石");
  EXPECT_EQ(Sent("RequestRuneHammer"), 0u);
  // Exactly 2000000 gold buys pack 1; a double tap sends one.
  User().SaveItem(11, 2000000);
  ASSERT_TRUE(Ui().Tap("Packs/Pack1"));
  Panel().OnSelectHammer(1);
  ASSERT_EQ(Sent("RequestRuneHammer"), 1u);
  EXPECT_EQ(tc.server->Last("RequestRuneHammer")->body["mode"], 1);
  const std::size_t reads = Sent("RequestRuneInfo");
  Answer("RequestRuneHammer", {{"gem", 0}});
  EXPECT_EQ(User().GetGold(), 0);
  EXPECT_FALSE(Ui().IsShown("Packs"));
  ASSERT_EQ(Sent("RequestRuneInfo"), reads + 1) << "the state is read again";
  Answer("RequestRuneInfo", State(8));
  EXPECT_EQ(Ui().Text("Hammer"), "8");
  EXPECT_EQ(Ui().Text("Title"), "陣營:白虎 排名:2 積分:300") << "equal scores keep the factions' order";
  // Pack 3 takes the gems the reply names, reported to analytics.
  Answer("RequestRuneInfo", State(-1, Json::array()));
  Panel().ClosePanel();
  Open(State(-1, Json::array()));
  User().SaveItem(10, 7500);
  ASSERT_TRUE(Ui().Tap("Packs/Pack3"));
  Answer("RequestRuneHammer", {{"gem", 7500}});
  EXPECT_EQ(User().GetGem(), 0);
  EXPECT_TRUE(SdkSaid("符文副本購買錘子數量(15個)花費"));
}

// ---- hits ----

TEST_F(Rune, EachOutcomeOfAHitShowsItsMarkAndDoesWhatItSays) {
  Open(State(8));
  ASSERT_NE(Model(1), nullptr);
  EXPECT_EQ(Model(1)->clip(), "idle_1");
  EXPECT_EQ(Model(6)->clip(), "idle_2") << "a cracked box";
  // An award: the hammer goes, the box plays its attack, and after it the award is in the bag.
  const int64_t gems = User().GetGem();
  ASSERT_TRUE(tc.Tap(Box(1)));
  // A second tap while the hit is out sends nothing.
  Panel().OnBeatBox(2);
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "isDigging is true"));
  EXPECT_EQ(Sent("RequestRuneDig"), 1u);
  EXPECT_EQ(tc.server->Last("RequestRuneDig")->body["index"], 1);
  Answer("RequestRuneDig", {{"effect", 1}, {"awards", Json::array({Award(10, 30)})}});
  EXPECT_EQ(Ui().Text("Hammer"), "7");
  EXPECT_EQ(Model(1)->clip(), "attack_1");
  EXPECT_TRUE(Panel().IsDigging()) << "until the outcome shows";
  tc.Advance(1.0);
  EXPECT_FALSE(Panel().IsDigging());
  EXPECT_EQ(User().GetGem(), gems + 30);
  EXPECT_TRUE(tc.IsShown(Box(1, "Award")));
  EXPECT_FALSE(tc.IsShown(Box(1, "Model")));
  // An opened box takes no hit, with no toast.
  const std::string toast = tc.LastToast();
  ASSERT_TRUE(tc.Tap(Box(1)));
  EXPECT_EQ(Sent("RequestRuneDig"), 1u);
  EXPECT_EQ(tc.LastToast(), toast);
  // A crack: another hammer, the box stays and loops its cracked pose.
  Hit(2, {{"effect", 9}});
  EXPECT_EQ(tc.LastToast(), "繼續加油~~~");
  EXPECT_TRUE(tc.IsShown(Box(2, "Model")));
  EXPECT_EQ(Model(2)->clip(), "idle_2");
  EXPECT_EQ(Ui().Text("Hammer"), "6");
  Hit(2, {{"effect", 9}});
  EXPECT_EQ(Sent("RequestRuneDig"), 3u) << "a cracked box is hit again";
  // The key turns the next-floor button on.
  EXPECT_TRUE(Greyed("Runescene/NextBtn"));
  Hit(3, {{"effect", 4}});
  EXPECT_EQ(tc.LastToast(), "恭喜成功獲得一把通關鑰匙");
  EXPECT_FALSE(Greyed("Runescene/NextBtn"));
  EXPECT_EQ(Ui().Text("NextBtn/Text"), "進入下一層");
  // A best award lights its cell of the strip.
  EXPECT_TRUE(tc.host->scene.Resolve("Runescene/Best/Cell1")->grey);
  const int64_t chips = User().GetItem(21011);
  Hit(4, {{"effect", 5}, {"awards", Json::array({Award(21011, 10)})}});
  EXPECT_EQ(User().GetItem(21011), chips + 10);
  EXPECT_FALSE(tc.host->scene.Resolve("Runescene/Best/Cell1")->grey);
  EXPECT_TRUE(tc.IsShown(Box(4, "Best")));
}

TEST_F(Rune, ADiscountOpensItsPopupAndItsShadeLeavesTheMarkerAtTheBox) {
  Open(State(8));
  // Floor 3 sells 21031 at 50.
  Hit(5, {{"effect", 2}, {"awards", Json::array({Award(21031, 10)})}});
  EXPECT_TRUE(Ui().IsShown("Discount"));
  EXPECT_EQ(Ui().Text("Discount/Price"), "50");
  EXPECT_EQ(Ui().Text("Discount/Original"), "150");
  EXPECT_EQ(Ui().Text("Discount/Goods/Count"), "10");
  EXPECT_EQ(User().GetItem(21031), 0) << "the offer is not collected";
  ASSERT_TRUE(Ui().Tap("Discount/Bg"));
  EXPECT_FALSE(Ui().IsShown("Discount"));
  EXPECT_TRUE(Ui().IsShown("Marker"));
  EXPECT_EQ(tc.host->scene.Resolve("Runescene/Marker")->localPosition,
            tc.host->scene.Resolve(Box(5))->localPosition);
  // Goods the floor does not list show 0 and 0.
  Hit(1, {{"effect", 2}, {"awards", Json::array({Award(6001, 1)})}});
  Hit(2, {{"effect", 2}, {"awards", Json::array({Award(20010, 1)})}});
  EXPECT_EQ(Ui().Text("Discount/Price"), "0");
  EXPECT_EQ(Ui().Text("Discount/Original"), "0");
  // The discount button opens the shop.
  ASSERT_TRUE(Ui().Tap("Discount/Bg"));
  ASSERT_TRUE(Ui().Tap("DiscountBtn"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Runediscountshop"));
  EXPECT_EQ(Sent("RequestRuneStore"), 1u);
}

TEST_F(Rune, AGuardianStartsItsFightWithoutATapAgainstTheGuardian) {
  Open(State(8));
  Hit(1, {{"effect", 3}});
  ASSERT_EQ(Sent("RequestRuneFight"), 1u);
  Json reply = ShortBattle();
  reply["win"] = 1;
  reply["awards"] = Json::array({Award(10, 5)});
  Answer("RequestRuneFight", reply);
  ASSERT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_EQ(tc.Text("Player/ui/rightname/Text"), "守衛者");
  EXPECT_EQ(tc.Text("Player/ui/leftname/Text"), User().GetLordName());
  EXPECT_TRUE(SdkSaid("在符文副本第3層打開第1個寶箱挑戰怪物獲得"));
  // A refused fight is its error line and toast.
  tc.Get<client::PlayerPanel>().OnExitBtnClick();
  tc.Frame();
  tc.Frame();
  Answer("RequestRuneInfo", State(7, Json::array({3, 0, 0, 0, 0, 9})));
  Hit(2, {{"effect", 3}});
  Answer("RequestRuneFight", {{"result", "戰斗冷卻中"}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "result:戰斗冷卻中"));
  EXPECT_EQ(tc.LastToast(), "戰斗冷卻中");
}

TEST_F(Rune, AHideDuringTheAttackCollectsTheAwardAndLeavesTheNextShowingUsable) {
  Open(State(8));
  ASSERT_TRUE(tc.Tap(Box(1)));
  Answer("RequestRuneDig", {{"effect", 1}, {"awards", Json::array({Award(21031, 4)})}});
  ASSERT_EQ(Model(1)->clip(), "attack_1");
  Panel().ClosePanel();
  tc.Frame();
  EXPECT_EQ(User().GetItem(21031), 4) << "the award is collected when the outcome is cancelled";
  EXPECT_FALSE(Panel().IsDigging());
  Open(State(7, Json::array({1, 0, 0, 0, 0, 9})));
  Hit(2, {{"effect", 9}});
  EXPECT_EQ(Sent("RequestRuneDig"), 2u);
  EXPECT_EQ(tc.LastToast(), "繼續加油~~~");
  // A guardian hit whose outcome the hide cancels starts no fight.
  ASSERT_TRUE(tc.Tap(Box(3)));
  Answer("RequestRuneDig", {{"effect", 3}});
  Panel().ClosePanel();
  tc.Advance(1);
  EXPECT_EQ(Sent("RequestRuneFight"), 0u);
}

TEST_F(Rune, TapsThatCannotHitToastOrDoNothing) {
  // Before the state comes, a box, the rank, reset and next-floor buttons do nothing.
  client::RunescenePanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  Panel().OnBeatBox(1);
  Panel().OnResetBtn();
  Panel().OnNextFloorBtn();
  Panel().OnRankBtn();
  EXPECT_EQ(Sent("RequestRuneDig"), 0u);
  EXPECT_FALSE(Ui().IsShown("Ranking"));
  Answer("RequestRuneInfo", State(0));
  ASSERT_TRUE(tc.Tap(Box(1)));
  EXPECT_EQ(tc.LastToast(), "錘子數量不足,可重置，改命或進入下一層");
  ASSERT_TRUE(tc.Tap(Box(6)));
  EXPECT_EQ(Sent("RequestRuneDig"), 0u);
  Panel().ClosePanel();
  Open(State(4, Json::array({4, 1, 0}), 11));
  ASSERT_TRUE(tc.Tap(Box(3)));
  EXPECT_EQ(tc.LastToast(), "通關已完成，寶箱不可打開");
  EXPECT_EQ(Sent("RequestRuneDig"), 0u);
  // A refused hit is its error line and toast; the box takes the next tap.
  Panel().ClosePanel();
  Open(State(4));
  ASSERT_TRUE(tc.Tap(Box(1)));
  Answer("RequestRuneDig", {{"result", "寶箱已打開"}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "proto.result:寶箱已打開"));
  EXPECT_EQ(tc.LastToast(), "寶箱已打開");
  EXPECT_EQ(Ui().Text("Hammer"), "4");
  ASSERT_TRUE(tc.Tap(Box(1)));
  EXPECT_EQ(Sent("RequestRuneDig"), 2u);
}

// ---- progress ----

TEST_F(Rune, TheLastHammerWithoutTheKeyAsksForAChangeOfDestinyAndAReRollReadsTheFloorAgain) {
  Open(State(1));
  Hit(1, {{"effect", 1}, {"awards", Json::array({Award(11, 100)})}});
  EXPECT_EQ(Ui().Text("NextBtn/Text"), "改命");
  EXPECT_FALSE(Greyed("Runescene/NextBtn"));
  EXPECT_EQ(Ui().Text("Revert"), "剩余改命次數:5");
  EXPECT_TRUE(Panel().IsNeedChangeDestiny(&*Panel().Data()));
  EXPECT_FALSE(Panel().IsNeedChangeDestiny(nullptr));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "IsNeedChangeDestiny error,data is nil"));
  ASSERT_TRUE(Ui().Tap("NextBtn"));
  EXPECT_EQ(tc.Text("AuxEx/Tip01/Content"), "您確定要改命嗎？");
  ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  ASSERT_EQ(Sent("RequestRuneReset"), 1u);
  EXPECT_EQ(tc.server->Last("RequestRuneReset")->body["mode"], 1);
  const int64_t gems = User().GetGem();
  const std::size_t reads = Sent("RequestRuneInfo");
  Answer("RequestRuneReset", {});
  EXPECT_EQ(User().GetGem(), gems);
  EXPECT_EQ(Sent("RequestRuneInfo"), reads + 1);
  // With no re-roll left the tap only toasts.
  Json none = State(0);
  none["revert"] = 0;
  Answer("RequestRuneInfo", none);
  ASSERT_TRUE(Ui().Tap("NextBtn"));
  EXPECT_EQ(tc.LastToast(), "提升VIP等級增加可改命次數");
}

TEST_F(Rune, TheTenthFloorClaimsAtOneTapAndTheFloorAwardsPreviewWhatVipSixAdds) {
  Open(State(3, Json::array({4, 0, 0}), 10));
  EXPECT_EQ(Ui().Text("NextBtn/Text"), "領取獎勵");
  ASSERT_TRUE(Ui().Tap("NextBtn"));
  ASSERT_EQ(Sent("RequestRuneStep"), 1u) << "no dialog";
  Answer("RequestRuneStep",
         {{"awards", Json::array({Award(11, 1000000), Award(10, 70), Award(21041, 15), Award(21021, 15)})},
          {"score", 40},
          {"groupScore", 900}});
  EXPECT_TRUE(Ui().IsShown("FloorAwards"));
  EXPECT_EQ(Ui().Text("FloorAwards/Score"), "40");
  EXPECT_EQ(Ui().Text("FloorAwards/GroupScore"), "900");
  EXPECT_TRUE(Ui().IsShown("FloorAwards/Award4/Received")) << "VIP 12 takes the fourth award";
  EXPECT_TRUE(SdkSaid("符文副本領取層級(10)通關獎勵"));
  EXPECT_TRUE(Greyed("Runescene/NextBtn"));
  ASSERT_TRUE(Ui().Tap("FloorAwards/Bg"));
  ASSERT_TRUE(tc.Tap(Box(2)));
  EXPECT_EQ(tc.LastToast(), "通關已完成，寶箱不可打開");

  // Below VIP 6 three awards come and the fourth cell previews the floor's fourth clearance pair.
  Panel().ClosePanel();
  User().role.vip = 5;
  Open(State(3, Json::array({4, 0, 0}), 4));
  ASSERT_TRUE(Ui().Tap("NextBtn"));
  EXPECT_EQ(tc.Text("AuxEx/Tip01/Content"), "您確定要進入下一層嗎？");
  ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  Answer("RequestRuneStep", {{"awards", Json::array({Award(11, 400000), Award(10, 40), Award(21041, 9)})}});
  EXPECT_FALSE(Ui().IsShown("FloorAwards/Award4/Received"));
  EXPECT_TRUE(Ui().IsShown("FloorAwards/Award4/Tip"));
  EXPECT_EQ(Ui().Text("FloorAwards/Award4/Count"), "9") << "floor 4's fourth clearance pair";
  const std::size_t reads = Sent("RequestRuneInfo");
  ASSERT_TRUE(Ui().Tap("FloorAwards/Bg"));
  EXPECT_EQ(Sent("RequestRuneInfo"), reads + 1) << "the new floor is read when the panel closes";
  // A wrong number of awards for the VIP level is only its error line.
  Answer("RequestRuneInfo", State(3, Json::array({4, 0, 0}), 5));
  ASSERT_TRUE(Ui().Tap("NextBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  Answer("RequestRuneStep",
         {{"awards", Json::array({Award(11, 1), Award(10, 1), Award(21041, 1), Award(21011, 1)})}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "ShowFloorAwards error,vip:5 len:4"));
}

TEST_F(Rune, ConfirmTextsFollowTheHammersAndTheBoxesLeft) {
  struct Case {
    const char* what;
    Json state;
    const char* button;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"reset, hammers and a closed box", State(3, Json::array({0, 1, 9})), "ResetBtn",
       "還有錘子可繼續砸寶箱，您確定要重置嗎？"},
      {"reset, only cracked boxes", State(3, Json::array({1, 9, 9})), "ResetBtn", "您確定要重置嗎?"},
      {"next, a box still closed", State(3, Json::array({4, 0, 1})), "NextBtn", "您確定要進入下一層嗎？"},
      {"next, every box opened", State(3, Json::array({4, 1, 1})), "NextBtn",
       "還有錘子可繼續砸寶箱，未使用的錘子不累加到下一層，您確定要進入下一層嗎？"},
      {"destiny, hammers left", State(3, Json::array({1, 1, 2})), "NextBtn",
       "還有錘子可繼續砸寶箱，未使用的錘子不累加，您確定要改命嗎？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.state);
    ASSERT_TRUE(Ui().Tap(c.button));
    EXPECT_EQ(tc.Text("AuxEx/Tip01/Content"), c.text);
    ASSERT_TRUE(tc.Tap("AuxEx/Tip01/cancel"));
    Panel().ClosePanel();
    tc.Frame();
  }
  EXPECT_EQ(Sent("RequestRuneReset") + Sent("RequestRuneStep"), 0u) << "a cancel sends nothing";
}

TEST_F(Rune, TheResetPriceDoublesWithEachResetOfTheDayAndAResetPaysWhatTheReplySays) {
  struct Case {
    int64_t count, isFree;
    std::string text, price;  // price "" : none shown
  };
  // VIP 12 resets five times a day.
  const std::vector<Case> cases = {{5, 0, "重置", "0"},    {4, 0, "重置", "2000"},
                                   {3, 0, "重置", "4000"}, {1, 0, "重置", "16000"},
                                   {2, 1, "本次免費", ""}, {0, 0, "重置次數已用完", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Json s = State(3);
    s["count"] = c.count;
    s["isFree"] = c.isFree;
    Open(s);
    EXPECT_EQ(Ui().Text("ResetBtn/Text"), c.text);
    EXPECT_EQ(Ui().IsShown("ResetBtn/Price"), !c.price.empty());
    if (!c.price.empty()) {
      EXPECT_EQ(Ui().Text("ResetBtn/Price/Amount"), c.price);
    }
    EXPECT_EQ(Ui().Text("ResetCount"), "剩余重置次數:" + std::to_string(c.count));
    Panel().ClosePanel();
    tc.Frame();
  }
  // No reset left: a toast, no dialog.
  Json s = State(3);
  s["count"] = 0;
  Open(s);
  ASSERT_TRUE(Ui().Tap("ResetBtn"));
  EXPECT_EQ(tc.LastToast(), "提升VIP等級增加可重置次數");
  Panel().ClosePanel();
  // A reset: the gems the reply names, the event, then the state again (a new pack to buy).
  Open(State(3, Json::array({1, 1, 1})));
  ASSERT_TRUE(Ui().Tap("ResetBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  EXPECT_EQ(tc.server->Last("RequestRuneReset")->body["mode"], 0);
  const int64_t gems = User().GetGem();
  Answer("RequestRuneReset", {{"gem", 2000}});
  EXPECT_EQ(User().GetGem(), gems - 2000);
  EXPECT_TRUE(SdkSaid("符文副本重置"));
  Answer("RequestRuneInfo", State(-1, Json::array()));
  EXPECT_TRUE(Ui().IsShown("Packs"));
  EXPECT_TRUE(dots.empty()) << "a reset does not recompute the dot";
}

TEST_F(Rune, AVipRiseAddsResetsAndReRollsWhileShown) {
  Json s = State(3, Json::array({9, 9, 9}));
  s["revert"] = 0;
  Open(s);
  const int64_t vip = User().role.vip;
  User().role.vip = 9;
  tc.host->hub.Broadcast(client::VipLevelUp{9, 12});  // fuwenre and fuwenag 4 → 5
  EXPECT_EQ(Ui().Text("ResetCount"), "剩余重置次數:6");
  EXPECT_EQ(Ui().Text("Revert"), "剩余改命次數:1") << "every box cracked";
  User().role.vip = vip;
}

TEST_F(Rune, TheRankingShowsTheFactionsByScoreAndTheClaimHidesItsBlock) {
  Json s = State(3);
  s["rank"] = 2;
  Open(s);
  ASSERT_TRUE(Ui().Tap("RankBtn"));
  EXPECT_TRUE(Ui().IsShown("Ranking"));
  EXPECT_EQ(Ui().Text("Ranking/Rows/Row1/Name"), "青龍");
  EXPECT_EQ(Ui().Text("Ranking/Rows/Row1/Score"), "500");
  EXPECT_EQ(Ui().Text("Ranking/Rows/Row2/Name"), "白虎");
  EXPECT_EQ(Ui().Text("Ranking/Rows/Row3/Name"), "朱雀");
  EXPECT_EQ(Ui().Text("Ranking/Rows/Row4/Name"), "玄武");
  EXPECT_TRUE(Ui().IsShown("Ranking/Claim"));
  EXPECT_FALSE(Ui().IsShown("Ranking/Week"));
  // Floor 3's rank 2 award: 10 × (100 × 3 + 60) gems and 18 of 21021.
  EXPECT_EQ(Ui().Text("Ranking/Claim/Award1/Count"), "360");
  ASSERT_TRUE(Ui().Tap("Ranking/Claim/ClaimBtn"));
  Panel().OnRankAcceptBtn();
  ASSERT_EQ(Sent("RequestGetRuneAwards"), 1u);
  const int64_t gems = User().GetGem();
  Answer("RequestGetRuneAwards", {{"awards", Json::array({Award(10, 360)})}});
  EXPECT_EQ(User().GetGem(), gems + 360);
  EXPECT_FALSE(Ui().IsShown("Ranking/Claim"));
  EXPECT_TRUE(Ui().IsShown("Ranking/Week"));
  EXPECT_EQ(Ui().Text("Ranking/Week/Faction"), "本周陣營：白虎");
  EXPECT_EQ(Ui().Text("Ranking/Week/Rank"), "陣營排行：2");
  ASSERT_TRUE(Ui().Tap("Ranking/Bg"));
  EXPECT_FALSE(Ui().IsShown("Ranking"));
}

// ---- the dot ----

TEST_F(Rune, TheDotIsOnWhileNoResetOfTheDayIsUsed) {
  const auto ask = [this](int64_t count) {
    tc.host->hub.Broadcast(client::kNextDay);
    Json s = State(3);
    s["count"] = count;
    Answer("RequestRuneInfo", s);
  };
  ask(5);  // fuwenre of VIP 12
  ask(4);
  ask(0);
  ask(5);
  EXPECT_EQ(dots, (std::vector<bool>{true, false, true}));
  // A VIP rise that adds a reset while the dot is on raises nothing; while it is off it lights it.
  tc.host->hub.Broadcast(client::VipLevelUp{11, 12});
  EXPECT_EQ(dots.size(), 3u);
  ask(4);
  tc.host->hub.Broadcast(client::VipLevelUp{11, 12});
  EXPECT_EQ(dots, (std::vector<bool>{true, false, true, false, true}));
}

// ---- a second showing ----

TEST_F(Rune, ASecondShowingLoadsNoModelAndMakesNoCell) {
  Open(State(8));
  const int made = Panel().CellsMade();
  EXPECT_EQ(made, 6);
  Panel().ClosePanel();
  tc.Frame();
  const std::size_t calls = tc.host->resources.Calls().size();
  Open(State(7, Json::array({1, 0, 0, 0, 9, 9})));
  for (std::size_t i = calls; i < tc.host->resources.Calls().size(); ++i) {
    const auto& call = tc.host->resources.Calls()[i];
    EXPECT_NE(call.op, "LoadAssetFromBundle") << call.bundle << " " << call.asset;
  }
  EXPECT_EQ(Panel().CellsMade(), made);
  EXPECT_TRUE(tc.IsShown(Box(1, "Award")));
  EXPECT_EQ(Model(5)->clip(), "idle_2");
}

// ---- replies that cannot be trusted ----

TEST_F(Rune, AStateThatCannotBeReadKeepsTheLastOneAndAnUnknownEffectChangesNothing) {
  Open(State(8));
  struct Case {
    const char* field;
    Json value;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"objects", Json::array({0, 7}), "'objects[1]' is 7"},
      {"level", 0, "'level' is below 1"},
      {"level", 12, "'level' is 12"},
      {"best", Json::array({Award(21011, 1), Award(21021, 1), Award(21031, 1)}), "'best' holds 3 awards"},
      {"group", 5, "'group' is 5"},
      {"scores", Json::array({1, 2, 3}), "'scores' is not a list of four numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    Panel().ClosePanel();
    client::RunescenePanelCreate(*tc.client);
    tc.Frame();
    Json s = State(5);
    s[c.field] = c.value;
    Answer("RequestRuneInfo", s);
    EXPECT_TRUE(tc.Logged(LogLevel::Error, "RequestRuneInfo")) << c.line;
    EXPECT_TRUE(tc.Logged(LogLevel::Error, c.line));
    EXPECT_FALSE(Panel().Data().has_value());
  }
  Panel().ClosePanel();
  Open(State(8));
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap(Box(1)));
  Answer("RequestRuneDig", {{"effect", 7}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "error,effect:7"));
  EXPECT_EQ(Ui().Text("Hammer"), "8");
  EXPECT_EQ(Panel().Data()->objects[0], 0);
  EXPECT_FALSE(Panel().IsDigging());
  // A success rule of "" only: a null result fails and frees the guard.
  ASSERT_TRUE(tc.Tap(Box(1)));
  Answer("RequestRuneDig", {{"result", nullptr}, {"effect", 1}});
  EXPECT_EQ(Ui().Text("Hammer"), "8");
  EXPECT_FALSE(Panel().IsDigging());
}

// The rune dungeon in the table over every mode screen.
const bool kRuneRow = testsupport::AddModeRow({
    .panel = "Runescene",
    .account = "lategame",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestRuneInfo");  // answered by the table
      return nullptr;
    },
    .open = [](TestClient& tc) { client::RunescenePanelCreate(*tc.client); },
    .stateRequest = "RequestRuneInfo",
    .stateReply = State(8),
    .staleReply = State(3),
    .lookPath = "Hammer",
    .lookText = "8",
    .act = [](TestClient& tc) { return tc.Tap("Runescene/Grid/0"); },
    .actionRequest = "RequestRuneDig",
    .actionReply = {{"result", ""}, {"effect", 1}, {"awards", Json::array({Award(10, 25)})}},
    .costItem = 10,
    .costChange = 25,
});

}  // namespace
