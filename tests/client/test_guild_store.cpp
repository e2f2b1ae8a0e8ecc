// The guild's donation page and store through the fake server, on the virtual clock with the device in
// UTC-5: the bar and boxes by the guild's level, a donation's price, experience and contribution, the
// boxes in order, the ticker; the store's limit lines, the guild lock, purchases one at a time and by
// count counted by key, a second price, the discount tab's dot, the two ways back; and the replies and
// rows the pages refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/scene/Widgets.h"
#include "host/services/SdkCall.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::GroupPanel;
using host::Json;
using testsupport::TestClient;

constexpr int64_t kOwn = 10062001;
const std::string kRows = "Group/StorePage/List/Viewport/Content/";

Json Member(int64_t id, int64_t gm) {
  return {{"id", id},
          {"name", "員"},
          {"gm", gm},
          {"level", 50},
          {"power", 1000},
          {"icon", 90010},
          {"heros", {90010, 50010}},
          {"cb", 5},
          {"cbs", 50},
          {"last", 0}};
}

Json Info(int64_t level = 4, int64_t exp = 1350) {
  return {{"result", ""},
          {"info",
           {{"gid", 1027},
            {"name", "龍騰天下"},
            {"level", level},
            {"exp", exp},
            {"icon", 2},
            {"roles", {Member(10100001, 9), Member(kOwn, 1)}},
            {"pres", Json::array()}}}};
}

Json Donation(int64_t progress, int64_t level, int64_t mode, Json awards = {0, 0, 0, 0}) {
  return {{"result", ""},
          {"progress", progress},
          {"level", level},
          {"mode", mode},
          {"awards", std::move(awards)}};
}

// Nothing bought today but the keys named; the discount goods on offer by key.
Json Store(Json first = Json::object(), Json second = Json::object(), int64_t time = 3600) {
  return {{"first", std::move(first)}, {"second", std::move(second)}, {"time", time}};
}

testsupport::TestOptions Device(testsupport::TestOptions options = {}) {
  options.utcOffset = -5 * 3600;
  return options;
}

class GuildPages : public ::testing::Test {
protected:
  explicit GuildPages(testsupport::TestOptions options = {}) : tc(Device(std::move(options))) {
    testsupport::LogInWith(tc, "member");
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Group") dots.push_back(e.on.value_or(false));
    });
    auto& a = tc.server->answers;
    a["RequestGroupInfo"] = Info();
    testsupport::AnswerGuildRaidQuiet(tc, client::nowtime(*tc.client) + 3600);
    a["RequestGroupDonateInfo"] = Donation(0, 4, 1);
    a["RequestGroupStore"] = Store();
  }
  GroupPanel& Panel() { return tc.Get<GroupPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  void Frames(int n = 4) {
    for (int i = 0; i < n; ++i) tc.Frame();
  }
  // Lets a timed read of another screen (the star platform's check) be answered before a tap, as a
  // player would wait out its mask.
  void Settle() {
    for (int i = 0; i < 10 && tc.Get<client::Network>().PendingCount() > 0; ++i) tc.Frame();
  }
  void Open(int64_t flag = client::kGroupHallPage) {
    client::GroupPanelCreateExtend(*tc.client, flag);
    Frames();
    ASSERT_TRUE(tc.IsShown(flag == client::kGroupHallPage ? "Group/HallPage" : "Group/StorePage"));
  }
  void OpenWorship(Json donation) {
    Open();
    tc.server->answers["RequestGroupDonateInfo"] = std::move(donation);
    ASSERT_TRUE(tc.Tap("Group/HallPage/WorshipBtn"));
    Frames();
    ASSERT_TRUE(tc.IsShown("Group/WorshipPage"));
  }
  void OpenStore(Json store, int64_t tab = 1) {
    Open();
    tc.server->answers["RequestGroupStore"] = std::move(store);
    ASSERT_TRUE(tc.Tap("Group/HallPage/StoreBtn"));
    Frames();
    ASSERT_TRUE(tc.IsShown("Group/StorePage"));
    if (tab != 1) {
      ASSERT_TRUE(tc.Tap("Group/StorePage/Tabs/Tab" + std::to_string(tab)));
    }
  }
  bool Usable(const std::string& path) {
    const host::Node* n = tc.Under("").Node(path);
    return n && !n->grey && n->takesTaps;
  }
  double Fill(const std::string& path) {
    const host::Node* n = tc.Under("").Node(path);
    const host::Image* image = n ? n->Get<host::Image>() : nullptr;
    return image ? image->fillAmount : -1;
  }
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries()) n += e.level == host::LogLevel::Error;
    return n;
  }
  const host::SdkCall* Sdk(const std::string& name, const std::string& first) const {
    const host::SdkCall* found = nullptr;
    for (const auto& call : tc.host->sdk.Calls())
      if (call.name == name && call.args.is_array() && !call.args.empty() && call.args[0] == first)
        found = &call;
    return found;
  }

  TestClient tc;
  host::Lifetime heard;
  std::vector<bool> dots;
};

// ---- Donations ----

TEST_F(GuildPages, TheBarAndTheBoxesStandByTheColumnOfTheGuildsLevel) {
  struct Case {
    int64_t level, progress;
    double fill;
    std::string firstLabel;
    double firstAt;
  };
  for (const Case& c : std::vector<Case>{{2, 75, 75.0 / 150, "30", 30.0 / 150 * 590},
                                         {3, 75, 75.0 / 170, "30", 30.0 / 170 * 590},
                                         {6, 75, 75.0 / 190, "40", 40.0 / 190 * 590},
                                         {4, 400, 1.0, "30", 30.0 / 170 * 590}}) {
    SCOPED_TRACE(c.level);
    OpenWorship(Donation(c.progress, c.level, 1));
    EXPECT_EQ(tc.Text("Group/WorshipPage/Progress"), std::to_string(c.progress));
    EXPECT_DOUBLE_EQ(Fill("Group/WorshipPage/ProgressBar"), c.fill);
    EXPECT_EQ(tc.Text("Group/WorshipPage/Boxes/Box1/Label"), c.firstLabel);
    EXPECT_DOUBLE_EQ(tc.Under("").Node("Group/WorshipPage/Boxes/Box1")->anchoredPosition.x, c.firstAt);
    Settle();
    ASSERT_TRUE(tc.Tap("Group/WorshipPage/BackBtn"));
    Frames();
  }
  EXPECT_EQ(tc.Text("Group/WorshipPage/Exp"), "1350/5000");
  EXPECT_EQ(tc.Text("Group/WorshipPage/Tiers/Tier1/Price"), "10000");
  EXPECT_EQ(tc.Text("Group/WorshipPage/Tiers/Tier3/Price"), "5500");
  // The help: its title and the donations' rules.
  OpenWorship(Donation(0, 4, 1));
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/HelpBtn"));
  EXPECT_EQ(tc.Text("AuxEx/HelpPage/Title"), "公會捐獻");
}

TEST_F(GuildPages, ADonationChecksThePriceTakesItAndGivesExperienceAndContribution) {
  OpenWorship(Donation(75, 4, 0));
  EXPECT_TRUE(Panel().guildDots.worship) << "no donation made today";
  EXPECT_FALSE(tc.IsShown("Group/WorshipPage/Warning"));
  // One gold short of the first tier: the toast, nothing asked.
  User().AddItem(11, 9999 - User().GetGold());
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/Tiers/Tier1"));
  EXPECT_TRUE(tc.IsShown("Group/WorshipPage/Tiers/Tier1/Tick"));
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/ConfirmBtn"));
  EXPECT_EQ(tc.LastToast(), "捐獻所需物資不足");
  EXPECT_EQ(tc.server->Count("RequestGroupDonate"), 0u);

  // The second tier in gems: the row's 1000 taken, 50 experience, 100 contribution, the page read again.
  User().AddItem(10, 5000 - User().GetGem());
  const int64_t contribution = User().GetItem(12);
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/Tiers/Tier2"));
  EXPECT_FALSE(tc.IsShown("Group/WorshipPage/Tiers/Tier1/Tick"));
  tc.server->answers["RequestGroupDonate"] = {{"result", nullptr}};
  tc.server->answers["RequestGroupDonateInfo"] = Donation(85, 4, 2);
  const std::size_t reads = tc.server->Count("RequestGroupDonateInfo");
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/ConfirmBtn"));
  // A second tap sends nothing more (answered at once, the page has hidden the button again).
  static_cast<void>(tc.Tap("Group/WorshipPage/ConfirmBtn"));
  Frames();
  ASSERT_EQ(tc.server->Count("RequestGroupDonate"), 1u);
  EXPECT_EQ(tc.server->Last("RequestGroupDonate")->body["mode"], 2);
  EXPECT_EQ(User().GetGem(), 4000);
  EXPECT_EQ(User().GetItem(12), contribution + 100);
  EXPECT_EQ(Panel().groupInfo->exp, 1400);
  ASSERT_TRUE(Panel().mine);
  EXPECT_EQ(Panel().mine->cb, 5 + 100);
  EXPECT_EQ(Panel().mine->cbs, 50 + 100);
  EXPECT_EQ(tc.server->Count("RequestGroupDonateInfo"), reads + 1);
  EXPECT_EQ(tc.Text("Group/WorshipPage/Exp"), "1400/5000");
  EXPECT_TRUE(tc.IsShown("Group/WorshipPage/Warning"));
  EXPECT_TRUE(tc.IsShown("Group/WorshipPage/Tiers/Tier2/Done"));
  EXPECT_FALSE(Usable("Group/WorshipPage/Tiers/Tier1"));
  const host::SdkCall* td = Sdk("OnTDPurchase", "進行公會捐獻(中級捐獻)");
  ASSERT_NE(td, nullptr);
  EXPECT_EQ(td->args[1], 1);
  EXPECT_EQ(td->args[2], 1000);
  // Boxes 1 and 2 ready and unopened: the dot stays on after the donation.
  EXPECT_TRUE(Panel().guildDots.worship);

  // A refusal: the toast and the state read again, which leads back to the hall.
  tc.server->answers["RequestGroupDonate"] = {{"result", "今日已捐獻"}};
  tc.server->answers["RequestGroupDonateInfo"] = Donation(85, 4, 0);
  Panel().worship().ShowWorshipPage();
  Frames();
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/Tiers/Tier1"));
  User().AddItem(11, 10000);
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/ConfirmBtn"));
  Frames();
  EXPECT_EQ(tc.LastToast(), "今日已捐獻");
  EXPECT_TRUE(tc.IsShown("Group/HallPage"));
}

TEST_F(GuildPages, ExperienceRisesThroughTheLevelsAndKeepsTheRest) {
  Open();
  struct Case {
    int64_t level, exp, n, levelAfter, expAfter;
  };
  for (const Case& c : std::vector<Case>{
           {1, 900, 2200, 3, 100}, {4, 1350, 10, 4, 1360}, {9, 19990, 20, 10, 10}, {10, 50, 500, 10, 550}}) {
    SCOPED_TRACE(c.level);
    Panel().groupInfo->level = c.level;
    Panel().groupInfo->exp = c.exp;
    Panel().store().AddExp(c.n);
    EXPECT_EQ(Panel().groupInfo->level, c.levelAfter);
    EXPECT_EQ(Panel().groupInfo->exp, c.expAfter);
  }
  Panel().groupInfo.reset();
  Panel().store().AddExp(10);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "公會信息不存在"));
  // Without the own member record the contribution still changes; one line, `cb` untouched.
  Panel().mine.reset();
  const int64_t held = User().GetItem(12);
  Panel().store().AddContribute(30);
  EXPECT_EQ(User().GetItem(12), held + 30);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "未找到角色在公會中的數據"));
}

TEST_F(GuildPages, BoxesOpenInOrderAndAHeroBoxShowsTheHero) {
  OpenWorship(Donation(85, 4, 1));
  // Boxes 1 (30) and 2 (70) ready: box 1's open button works, box 2's is greyed; box 3 closed.
  struct Case {
    int box;
    bool usable;
    std::string clip;
  };
  for (const Case& c : std::vector<Case>{{1, true, "idle_3"}, {2, false, "idle_3"}, {3, false, "idle_1"}}) {
    SCOPED_TRACE(c.box);
    const std::string at = "Group/WorshipPage/Boxes/Box" + std::to_string(c.box);
    EXPECT_EQ(tc.Under("").Node(at + "/Model")->Get<host::SkeletalAnimator>()->clip(), c.clip);
    ASSERT_TRUE(tc.Tap(at + "/Btn"));
    EXPECT_TRUE(tc.IsShown("Group/BoxPop"));
    EXPECT_EQ(Usable("Group/BoxPop/Window/OpenBtn"), c.usable);
    ASSERT_TRUE(tc.Tap("Group/BoxPop/Bg"));
    EXPECT_FALSE(tc.IsShown("Group/BoxPop"));
  }
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/Boxes/Box1/Btn"));
  EXPECT_EQ(tc.Text("Group/BoxPop/Window/Text"), "到達30點捐獻進度，即可領取寶箱哦~");
  // A hero as the box's first award: the hero popup on its second tab, not floating awards.
  tc.server->answers["RequestGroupDonateAward"] = {
      {"result", ""}, {"awards", Json::array({{{"hid", 0}, {"id", 50010}, {"count", 1}}})}};
  tc.server->answers["RequestGroupDonateInfo"] = Donation(85, 4, 1, {1, 0, 0, 0});
  ASSERT_TRUE(tc.Tap("Group/BoxPop/Window/OpenBtn"));
  Frames();
  EXPECT_FALSE(tc.IsShown("Group/BoxPop"));
  EXPECT_TRUE(tc.IsShown("AuxEx/HeroInfo"));
  EXPECT_EQ(tc.server->Last("RequestGroupDonateAward")->body.size(), 1u) << "names no box: only its seq";
  EXPECT_EQ(tc.Under("").Node("Group/WorshipPage/Boxes/Box1/Model")->Get<host::SkeletalAnimator>()->clip(),
            "idle_2");
}

TEST_F(GuildPages, TheTickerWalksBackFromTheLastTextAndStopsOffThePage) {
  Panel();  // the module, before any feed line
  Panel().worMsg = {"甲進行了普通捐獻", "乙進行了中級捐獻", "丙進行了高級捐獻"};
  OpenWorship(Donation(75, 4, 1));
  auto& timers = tc.Get<client::TimerManager>();
  ASSERT_TRUE(timers.InUse("DonateTick"));
  struct Step {
    std::string text, title;
  };
  for (const Step& s : std::vector<Step>{{"丙進行了高級捐獻", "高級捐獻"},
                                         {"乙進行了中級捐獻", "中級捐獻"},
                                         {"甲進行了普通捐獻", "普通捐獻"},
                                         {"丙進行了高級捐獻", "高級捐獻"}}) {
    SCOPED_TRACE(s.text);
    EXPECT_EQ(tc.Text("Group/WorshipPage/Ticker/Text"), s.text);
    EXPECT_EQ(tc.Text("Group/WorshipPage/Ticker/Title"), s.title);
    tc.Advance(4);
  }
  // Back to the hall: stopped, and the tip shrunk.
  ASSERT_TRUE(tc.Tap("Group/WorshipPage/BackBtn"));
  Frames();
  EXPECT_FALSE(timers.InUse("DonateTick"));
  EXPECT_EQ(Panel().worship().msgIndex, 0u);
  EXPECT_FALSE(tc.IsShown("Group/WorshipPage/Ticker"));
  // Shown again, then a tutorial step that takes the player off the screen: stopped too.
  ASSERT_TRUE(tc.Tap("Group/HallPage/WorshipBtn"));
  Frames();
  ASSERT_TRUE(timers.InUse("DonateTick"));
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  tc.host->panels.ClosePanel("Group");
  Frames();
  EXPECT_FALSE(timers.InUse("DonateTick"));
}

// ---- The store ----

TEST_F(GuildPages, ContributionRowsShowWhatIsLeftTheGuildLockAndWhatThePlayerCanPay) {
  User().AddItem(12, 1000 - User().GetItem(12));
  // Tab 1: key 2 (limit 3, one bought), key 8 (guild level 5); tab 3's key 20 with its second price.
  OpenStore(Store({{"2", 1}, {"1", 5}}));
  struct Case {
    int row;
    std::string limit;
    bool usable;
  };
  for (const Case& c : std::vector<Case>{
           {0, "已達購買上限", false}, {1, "今日可購買: 2次", true}, {7, "公會5級可購買", false}}) {
    SCOPED_TRACE(c.row);
    tc.host->scene.JumpToDataIndex(*tc.Under("").Node("Group/StorePage/List"), c.row);
    const std::string at = kRows + std::to_string(c.row);
    EXPECT_EQ(tc.Text(at + "/Limit"), c.limit);
    EXPECT_EQ(Usable(at + "/BuyBtn"), c.usable);
  }
  tc.host->scene.JumpToDataIndex(*tc.Under("").Node("Group/StorePage/List"), 0);
  // The count dialog of at most the two left; three asked of a row of limit 3 with one bought is refused.
  ASSERT_TRUE(tc.Tap(kRows + "1/BuyBtn"));
  ASSERT_TRUE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.Text("AuxEx/BuyProp/Tip"), "今日還可購買2次");
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  const auto* sent = tc.server->Last("RequestGroupStoreBuy");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 0);
  EXPECT_EQ(sent->body["key"], 2);
  EXPECT_EQ(sent->body["count"], 2);
  // A re-read before the reply: the lists are rebuilt; the purchase still counts key 2.
  Panel().InitInfos();
  Frames();
  tc.server->Send("RequestGroupStoreBuy",
                  {{"seq", sent->body["seq"]},
                   {"result", ""},
                   {"awards", Json::array({{{"hid", 0}, {"id", 16}, {"count", 2}}})}});
  Frames();
  EXPECT_EQ(User().GetItem(12), 1000 - 2 * 80);
  EXPECT_EQ(Panel().storeGoods[1][1].buyCount, 3);
  EXPECT_EQ(tc.Text(kRows + "1/Limit"), "已達購買上限");
  EXPECT_EQ(User().GetItem(16), 2);
  EXPECT_FALSE(Panel().store().isStoreBuy.Busy());

  // Tab 3, key 20: 1000 contribution and 200 gems; the outfit and the second price reported.
  User().AddItem(12, 1000);
  User().AddItem(10, 1000 - User().GetGem());
  ASSERT_TRUE(tc.Tap("Group/StorePage/Tabs/Tab3"));
  EXPECT_TRUE(tc.IsShown(kRows + "3/Price2"));
  tc.server->answers["RequestGroupStoreBuy"] = {
      {"result", ""},
      {"awards",
       Json::array({{{"hid", 0}, {"id", 30040}, {"count", 1}}, {{"hid", 0}, {"id", 10}, {"count", 30}}})}};
  const int64_t before = User().GetItem(12);
  ASSERT_TRUE(tc.Tap(kRows + "3/BuyBtn"));
  Frames();
  EXPECT_EQ(tc.server->Last("RequestGroupStoreBuy")->body["key"], 20);
  EXPECT_EQ(User().GetItem(12), before - 1000);
  EXPECT_EQ(User().GetGem(), 1000 - 200 + 30);
  const host::SdkCall* paid = Sdk("OnTDPurchase", "公會商店購買時裝(購買項:20)花費");
  ASSERT_NE(paid, nullptr);
  EXPECT_EQ(paid->args[2], 200);
  const host::SdkCall* outfit = tc.host->sdk.LastCall("OnTDCustomEvent");
  ASSERT_NE(outfit, nullptr);
  EXPECT_EQ(outfit->args[0], "英雄皮膚獲得");
  EXPECT_NE(outfit->args[1].get<std::string>().find("在公會商店中購買商品(20)時獲得時裝"), std::string::npos);
  const host::SdkCall* gained = tc.host->sdk.LastCall("OnTDReward");
  ASSERT_NE(gained, nullptr);
  EXPECT_EQ(gained->args[0], 30);
  EXPECT_EQ(gained->args[1], "公會商店購買(購買項:20)獲得");
  EXPECT_EQ(tc.Text(kRows + "3/Limit"), "已達購買上限");

  // A refusal: the toast, nothing changed.
  tc.server->answers["RequestGroupStoreBuy"] = {{"result", "貢獻不足"}};
  const int64_t held = User().GetItem(12);
  Settle();
  ASSERT_TRUE(tc.Tap(kRows + "0/BuyBtn"));
  Frames();
  EXPECT_EQ(tc.LastToast(), "貢獻不足");
  EXPECT_EQ(User().GetItem(12), held);
  EXPECT_EQ(Panel().storeGoods[3][0].buyCount, 0);
}

TEST_F(GuildPages, DiscountGoodsAreCountedByKeyAndTheirDotStaysOffUntilTheRefresh) {
  User().AddItem(10, 1000 - User().GetGem());
  // Key 99 has no row: skipped, with the accessor's line.
  OpenStore(Store(Json::object(), {{"5", 0}, {"3", 0}, {"99", 0}}, 100));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetGuildStore2 error,id:99"));
  EXPECT_EQ(Panel().storeGoods[4].size(), 2u);
  EXPECT_TRUE(Panel().guildDots.storeTab[2]);
  EXPECT_TRUE(tc.IsShown("Group/StorePage/Tabs/Tab4/Dot"));
  ASSERT_TRUE(tc.Tap("Group/StorePage/Tabs/Tab4"));
  EXPECT_TRUE(Panel().discountSeen);
  EXPECT_FALSE(tc.IsShown("Group/StorePage/Tabs/Tab4/Dot"));
  EXPECT_FALSE(Panel().guildDots.storeTab[2]);
  EXPECT_EQ(tc.Text("Group/StorePage/Time"), "剩余 00:01:40 刷新");
  // Ascending keys: 3 then 5 (guild level 4 buys it).
  EXPECT_EQ(tc.Text(kRows + "0/Price1"), "300");
  EXPECT_EQ(tc.Text(kRows + "0/Level"), "今日可購買1次");
  EXPECT_EQ(tc.Text(kRows + "0/Sale"), "當前折扣          6折");
  EXPECT_EQ(tc.Text(kRows + "1/Price1"), "500");
  ASSERT_TRUE(tc.Tap(kRows + "1/BuyBtn"));
  const auto* sent = tc.server->Last("RequestGroupStoreBuy");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 1);
  EXPECT_EQ(sent->body["key"], 5);
  // New goods arrive before the reply: key 1 now stands first, key 5 third. The reply counts key 5.
  tc.server->answers["RequestGroupStore"] = Store(Json::object(), {{"5", 0}, {"3", 0}, {"1", 0}}, 100);
  Panel().InitInfos([this] {});
  Frames();
  tc.server->Send("RequestGroupStoreBuy",
                  {{"seq", sent->body["seq"]},
                   {"result", nullptr},
                   {"awards", Json::array({{{"hid", 0}, {"id", 20010}, {"count", 1}}})}});
  Frames();
  EXPECT_EQ(User().GetGem(), 1000 - 500);
  EXPECT_EQ(Panel().storeGoods[4][2].key, 5);
  EXPECT_EQ(Panel().storeGoods[4][2].buyCount, 1);
  EXPECT_EQ(Panel().storeGoods[4][0].buyCount, 0);
  EXPECT_EQ(tc.Text(kRows + "2/Level"), "已達購買上限");
  ASSERT_NE(Sdk("OnTDPurchase", "公會商店購買折扣項(5)花費"), nullptr);
  // Shown once, the dot stays off through new goods until the refresh time runs out.
  EXPECT_FALSE(Panel().guildDots.storeTab[2]);
  tc.Advance(101);
  Frames();
  EXPECT_FALSE(Panel().discountSeen);
  EXPECT_TRUE(Panel().guildDots.storeTab[2]);

  // A gem gain while the store shows enables the row it makes affordable.
  User().AddItem(10, -User().GetGem());
  Panel().store().RefreshList();
  EXPECT_FALSE(Usable(kRows + "0/BuyBtn"));
  User().AddItem(10, 5000);
  tc.Frame();
  EXPECT_TRUE(Usable(kRows + "0/BuyBtn"));
}

TEST_F(GuildPages, TheStoresBackButtonReturnsToTheHallOrClosesAScreenOpenedOnIt) {
  OpenStore(Store());
  ASSERT_TRUE(tc.Tap("Group/StorePage/BackBtn"));
  Frames();
  EXPECT_TRUE(tc.IsShown("Group/HallPage"));
  EXPECT_EQ(Panel().store().storeTabIndex, 0);
  tc.host->panels.ClosePanel("Group");
  Frames();
  Open(client::kGroupStorePage);
  EXPECT_EQ(tc.server->Count("RequestGroupStore") >= 2, true);
  Settle();
  ASSERT_TRUE(tc.Tap("Group/StorePage/BackBtn"));
  Frames();
  EXPECT_FALSE(tc.IsShown("Group"));
}

// ---- What the pages refuse ----

TEST_F(GuildPages, BadRepliesChangeNothingAndWriteOneLine) {
  OpenWorship(Donation(85, 4, 1));
  struct Case {
    std::string name;
    Json reply;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {"RequestGroupDonateInfo", Donation(10, 4, 0, {0, 0}), "awards"},
           {"RequestGroupDonateInfo",
            {{"result", ""}, {"progress", 10}, {"level", "4"}, {"mode", 0}, {"awards", {0, 0, 0, 0}}},
            "level"},
           {"RequestGroupDonateAward", {{"result", ""}, {"awards", {{"x", 3}}}}, "awards"},
           {"RequestGroupStore", {{"first", {{"x", 1}}}, {"second", Json::object()}, {"time", 10}}, "first"},
       }) {
    SCOPED_TRACE(c.name);
    const std::size_t errors = Errors();
    const int64_t progress = Panel().worship().info.progress;
    const int64_t gold = User().GetGold();
    tc.server->answers.erase(c.name);
    if (c.name == "RequestGroupDonateInfo") {
      Panel().worship().ShowWorshipPage();
    } else if (c.name == "RequestGroupDonateAward") {
      Panel().worship().RequestGroupDonateAward();
    } else {
      Panel().store().ShowStorePage();
    }
    const auto* sent = tc.server->Last(c.name);
    ASSERT_NE(sent, nullptr);
    Json reply = c.reply;
    reply["seq"] = sent->body["seq"];
    tc.server->Send(c.name, reply);
    tc.Frame();
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_EQ(Panel().worship().info.progress, progress);
    EXPECT_EQ(User().GetGold(), gold);
    EXPECT_FALSE(Panel().worship().isDonate.Busy());
    EXPECT_FALSE(Panel().worship().isDonateAward.Busy());
    EXPECT_FALSE(Panel().store().isStoreReq.Busy());
  }
}

// A store whose key 3 has a price of three numbers and a box row of two numbers: shown, never sold.
testsupport::TestOptions BadRows() {
  testsupport::TestOptions options;
  auto store = testsupport::ShippedTableWith("Guildstore.json", {{"3",
                                                                  {{"key", 3},
                                                                   {"tab", 1},
                                                                   {"item", {30, 10}},
                                                                   {"price", {12, 100, 10}},
                                                                   {"limit", 5},
                                                                   {"guildlevel", 1}}}});
  auto boxes = testsupport::ShippedTableWith(
      "Donatereward.json",
      {{"2", {{"key", 2}, {"guild1", {60, 6001}}, {"guild2", {70, 6001}}, {"guild3", {80, 6001}}}}});
  options.dataFiles = {store, boxes};
  return options;
}

class BadRowPages : public GuildPages {
protected:
  BadRowPages() : GuildPages(BadRows()) {}
};

TEST_F(BadRowPages, ARowOfTheWrongShapeIsNeverSoldAndItsBoxIsNotShown) {
  User().AddItem(12, 5000);
  OpenStore(Store());
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Guildstore key 3: 'price' is not one or two pairs"));
  EXPECT_FALSE(Usable(kRows + "2/BuyBtn"));
  EXPECT_TRUE(Usable(kRows + "1/BuyBtn"));
  ASSERT_TRUE(tc.Tap("Group/StorePage/BackBtn"));
  Frames();
  tc.server->answers["RequestGroupDonateInfo"] = Donation(85, 4, 1);
  ASSERT_TRUE(tc.Tap("Group/HallPage/WorshipBtn"));
  Frames();
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Donatereward key 2: the box is not"));
  EXPECT_FALSE(tc.IsShown("Group/WorshipPage/Boxes/Box2"));
  EXPECT_TRUE(tc.IsShown("Group/WorshipPage/Boxes/Box1"));
}

}  // namespace
