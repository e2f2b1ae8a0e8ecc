// The summon screen through the fake server: its load, tier buttons and countdowns, the draws of the three
// tiers, the lucky pick, the dot and the previews.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/Open.h"
#include "host/services/MySDK.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// Fixture for the whole screen: SetUp logs a client in against the fake server, Reload and Answer
// play the server's side, and the two lists record what the client announces. The login already
// runs one summon load, so a test without Reload starts from the sample server's state.
struct Lotto : ::testing::Test {
  TestClient tc;
  client::GameUser* user = nullptr;
  client::LottoPanel* lotto = nullptr;
  std::vector<std::string> dots;  // "on"/"off" of each ("Lotto", …) announced
  std::vector<std::pair<int64_t, int64_t>> progress;
  // Both listeners capture `this` and write into the two lists. Declared after them, this member
  // is destroyed before them.
  host::Lifetime owner;

  void SetUp() override {
    // Registered before the login, because the login's own load already announces the dot and the
    // first test counts that announcement. An event without a value counts as "off".
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "Lotto") dots.push_back(e.on.value_or(false) ? "on" : "off");
    });
    tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
        owner, [this](const client::UpdateDailyTaskProgress& e) {
          // An event that leaves its count out stands for one, so the pairs read as (key, amount).
          progress.emplace_back(e.key.value_or(0), e.count.value_or(1));
        });
    testsupport::LogInWith(tc);
    tc.Advance(3);  // past the login's own memory release
    user = &tc.Get<client::GameUser>();
    lotto = &tc.Get<client::LottoPanel>();
  }
  // The client's own clock, the one tc.Advance moves. Times taken from it stay right relative to
  // the screen's countdowns.
  int64_t Now() { return client::nowtime(*tc.client); }
  // The state the server gives at the next load, the times relative to now.
  void Reload(Json info) {
    // With these defaults the primary free draw is 60 s away (540 of 600 s have passed), the
    // middle free draw is due, and the luck is 10 short of 300. A test that needs the middle
    // tier's paid face passes a recent lastMiddleFree.
    Json reply = {{"lastSmallFree", Now() - 540},
                  {"smallFreeCount", 2},
                  {"lastMiddleFree", Now() - 90000},
                  {"middleCount", 0},
                  {"middleTotal", 7},
                  {"advanceFreeCount", 0},
                  {"advanceIndex", 1},
                  {"lucky", 290}};
    // Overrides replace the defaults key by key, so a test names just the fields it cares about
    // and Reload({}) keeps them all.
    for (auto& [k, v] : info.items()) reply[k] = v;
    // The answer has to be in place before InitInfos sends the request.
    tc.server->answers["RequestSummonInfo"] = reply;
    lotto->InitInfos();
    tc.Frame();
    tc.Frame();
  }
  void Open() {
    client::LottoPanelCreate(*tc.client);
    tc.Frame();
    // A failed ASSERT in a helper leaves the helper alone; the calling test runs on. The same
    // holds for Answer.
    ASSERT_TRUE(tc.IsShown("Lotto"));
  }
  // Answers the last draw.
  void Answer(Json reply) {
    const auto* last = tc.server->Last("RequestSummon");
    ASSERT_NE(last, nullptr);
    // The reply carries the sequence number of the request it answers, so a test must have sent a
    // draw before it calls Answer.
    reply["seq"] = last->body["seq"];
    // A result given by the test is kept, which is how a refusal is played.
    if (!reply.contains("result")) reply["result"] = "";
    tc.server->Send("RequestSummon", reply);
    tc.Frame();
  }
  // Awards with consecutive hids from `base` and two alternating ids: Heroes(3) gives 500000,
  // 500001 and 500002 with ids 50210, 50010 and 50210. A second draw in one test needs another
  // base, or its hids repeat those of the first.
  static Json Heroes(int n, int64_t base = 500000) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
      list.push_back({{"hid", base + i}, {"id", i % 2 ? 50010 : 50210}, {"count", 1}});
    return list;
  }
  void CloseReveal() {
    tc.Get<client::AuxExPanel>().HideGetNewHero();
    tc.Frame();
  }
  // Counts over the whole recorded list, not since the last check, so the numbers the tests expect
  // are totals for the client's life.
  int SdkCalls(std::string_view name) {
    int n = 0;
    for (const host::SdkCall& c : tc.host->sdk.Calls()) n += c.name == name;
    return n;
  }
  // Takes the path below "Lotto/", whereas tc.IsShown and tc.Tap in these tests take the full
  // path.
  std::string T(std::string_view path) { return tc.Text("Lotto/" + std::string(path)); }
};

TEST_F(Lotto, TheBuildLoadsTheSummonStateAndAnnouncesTheDotOnce) {
  // The build after login asks for the summon state, the shop rows and the gift bags, in this order.
  std::vector<std::string> loads;
  // Other login messages are skipped, while a repeated load of one of these three would lengthen
  // the list and fail the comparison.
  for (const auto& m : tc.server->sent)
    if (m.name == "RequestSummonInfo" || m.name == "RequestStore" || m.name == "RequestVipBundles")
      loads.push_back(m.name);
  EXPECT_EQ(loads, (std::vector<std::string>{"RequestSummonInfo", "RequestStore", "RequestVipBundles"}));
  EXPECT_EQ(tc.server->Count("RequestSummonInfo"), 1u);
  EXPECT_TRUE(lotto->isInfoReady());
  // The sample server's state has the primary free draw due: ("Lotto", true) once.
  EXPECT_EQ(dots, (std::vector<std::string>{"on"}));
  user->AddItem(client::LottoPropId::small, 1);
  EXPECT_EQ(dots, (std::vector<std::string>{"on"}));  // the same value again: nothing
  user->SaveItem(client::LottoPropId::small, 0);
  // With the ticket gone, this takes away the remaining causes too: no primary free draws are left
  // and the middle one was used 100 s ago. The single ticket added next is enough to light the dot
  // again.
  Reload({{"smallFreeCount", 0}, {"lastMiddleFree", Now() - 100}});
  EXPECT_EQ(dots, (std::vector<std::string>{"on", "off"}));
  user->AddItem(client::LottoPropId::small, 1);
  EXPECT_EQ(dots, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(Lotto, ThePrimaryButtonCountsDownToItsFreeDrawAndSaysWhenNoneIsLeft) {
  Reload({});
  Open();
  EXPECT_EQ(T("Content/Lotto/Btns/Small/Charge/Text"), "00:01:00 后免費");
  EXPECT_TRUE(tc.IsShown("Lotto/Content/Lotto/Btns/Small/Charge"));
  // One second past the 60 that were left, so the check doesn't sit on the moment of the change.
  tc.Advance(61);
  EXPECT_TRUE(tc.IsShown("Lotto/Content/Lotto/Btns/Small/Free"));
  EXPECT_EQ(T("Content/Lotto/Btns/Small/Free/Text"), "本次免費（2 / 3）");
  EXPECT_EQ(dots, (std::vector<std::string>{"on"}));  // the free moment lit the dot
  tc.host->panels.ClosePanel("Lotto");
  // By time a free draw would be due, since 700 s exceed the 600 s wait, but the count is 0, and
  // the count decides.
  Reload({{"smallFreeCount", 0}, {"lastSmallFree", Now() - 700}});
  Open();
  EXPECT_EQ(T("Content/Lotto/Btns/Small/Charge/Text"), "免費次數已用完");
}

TEST_F(Lotto, TheMiddleButtonShowsTheTicketFaceWhenATicketIsOwnedAndTheHalfBadgeAtTheFirstGemDraw) {
  struct Case {
    int64_t tickets, middleCount;
    std::string price, icon;
    bool half;
  };
  // Two independent rules are crossed here: owning a ticket decides price and icon, and
  // middleCount alone decides the badge. So the badge shows at count 0 even when a ticket pays,
  // while the gem price drops from 3000 to 1500 there.
  for (const Case& c : {Case{1, 0, "1", "小圖標_傳奇令", true}, Case{1, 3, "1", "小圖標_傳奇令", false},
                        Case{0, 0, "1500", "小圖標_鉆石", true}, Case{0, 3, "3000", "小圖標_鉆石", false}}) {
    SCOPED_TRACE(std::to_string(c.tickets) + " tickets, middleCount " + std::to_string(c.middleCount));
    // The four cases share one client, so each closes the screen and sets the ticket count
    // outright before it opens again.
    tc.host->panels.ClosePanel("Lotto");
    user->SaveItem(client::LottoPropId::middle, c.tickets);
    // The free draw must not be due, or the button would show its free face instead of the price.
    Reload({{"lastMiddleFree", Now() - 100}, {"middleCount", c.middleCount}});
    Open();
    EXPECT_TRUE(tc.IsShown("Lotto/Content/Lotto/Btns/Middle/Charge"));
    EXPECT_EQ(T("Content/Lotto/Btns/Middle/Charge/Text"), c.price);
    EXPECT_EQ(tc.IsShown("Lotto/Content/Lotto/Btns/Middle/Half"), c.half);
    const auto* icon =
        tc.host->scene.Resolve("Lotto/Content/Lotto/Btns/Middle/Charge/Icon")->Get<host::Image>();
    ASSERT_TRUE(icon && icon->sprite);
    EXPECT_EQ(icon->sprite.name(), c.icon);
  }
}

TEST_F(Lotto, AFreePrimaryDrawTakesNoTicketAndADoubleTapSendsOneRequest) {
  // 700 s is past the 600 s wait, so the tap leads to the free page although tickets are owned.
  Reload({{"lastSmallFree", Now() - 700}});
  user->SaveItem(client::LottoPropId::small, 12);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Small"));
  ASSERT_TRUE(tc.IsShown("Lotto/SmallPage/Free"));
  ASSERT_TRUE(tc.Tap("Lotto/SmallPage/Free/FreeBtn"));
  // Calls the method directly, so the guard tested is the one in the request itself and not a
  // hidden button.
  lotto->RequestSmall(0);  // a second tap while the draw is out
  EXPECT_EQ(tc.server->Count("RequestSummon"), 1u);
  EXPECT_EQ(tc.server->Last("RequestSummon")->body["mode"], 0);
  // Fee 0 marks the draw as free: the free count falls from 2 to 1 and the 12 tickets stay.
  Answer({{"fee", 0}, {"awards", Heroes(1)}});
  EXPECT_EQ(lotto->summonInfo().smallFreeCount, 1);
  EXPECT_EQ(user->GetItem(client::LottoPropId::small), 12);
  EXPECT_TRUE(user->GetPackHero(500000));
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero"));
  EXPECT_EQ(progress, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}}));
  // A ten-draw with tickets takes ten.
  CloseReveal();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Small"));
  ASSERT_TRUE(tc.Tap("Lotto/SmallPage/Charge/TenBtn"));
  // Fee 1 makes the draw a paid one, so 12 - 10 = 2 tickets remain. Base 510000 keeps these hids
  // apart from hero 500000 of the first draw.
  Answer({{"fee", 1}, {"awards", Heroes(10, 510000)}});
  EXPECT_EQ(user->GetItem(client::LottoPropId::small), 2);
  // The size of the draw travels in the event's count: 10 for the ten-draw.
  EXPECT_EQ(progress.back(), (std::pair<int64_t, int64_t>{1, 10}));
}

// Ten heroes into the bag, the gems and the summon state from one reply: the line-up's flag, which
// follows new heroes and the bag, is computed once, after the whole reply.
TEST_F(Lotto, ATenDrawComputesTheLineupFlagOnceForTheWholeReply) {
  Reload({{"lastMiddleFree", Now() - 100}});
  user->SaveItem(client::LottoPropId::middle, 0);
  // Item 10 is the gems: what is saved here is what GetGem reads. With no middle ticket, the draw
  // is paid from them.
  user->SaveItem(10, 50000);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Middle"));
  ASSERT_TRUE(tc.Tap("Lotto/MiddlePage/Charge/TenBtn"));
  const client::RedPointFeeder& formation = *tc.Get<client::FormationPanel>().RedPoints().feeder;
  const std::size_t bag = user->GetPackHeros()->size();
  // Taken after the page is open and right before the reply, so that computations caused by the
  // login and the setup don't count.
  const std::size_t before = formation.Computations();
  Answer({{"fee", 1}, {"awards", Heroes(10)}});
  ASSERT_EQ(user->GetPackHeros()->size(), bag + 10);
  // Exactly one more: recomputing at each of the ten heroes, or again for the gems, would raise
  // the number further.
  EXPECT_EQ(formation.Computations(), before + 1);
  EXPECT_FALSE(formation.Marked());
}

TEST_F(Lotto, AGemMiddleSingleTakesItsHalfPriceOnceAndTheNextCostsFull) {
  Reload({{"lastMiddleFree", Now() - 100}});
  user->SaveItem(client::LottoPropId::middle, 0);
  user->SaveItem(10, 5000);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Middle"));
  EXPECT_EQ(T("MiddlePage/Charge/OnceBtn/Text"), "1500");
  EXPECT_TRUE(tc.IsShown("Lotto/MiddlePage/Charge/OnceBtn/Half"));
  // Follows from middleTotal 7: three more draws make ten.
  EXPECT_EQ(T("MiddlePage/Guarantee"), "3");
  ASSERT_TRUE(tc.Tap("Lotto/MiddlePage/Charge/OnceBtn"));
  Answer({{"fee", 1}, {"awards", Heroes(1)}});
  // 5000 - 1500 = 3500: the amount taken is the half price that the button showed.
  EXPECT_EQ(user->GetGem(), 3500);
  EXPECT_EQ(lotto->summonInfo().middleCount, 1);
  EXPECT_EQ(lotto->summonInfo().middleTotal, 8);
  // A middle draw reports under two keys, 1 and 2, where a primary draw reports under key 1 alone.
  EXPECT_EQ(progress, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {2, 1}}));
  EXPECT_EQ(SdkCalls("OnTDPurchase"), 1);
  CloseReveal();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Middle"));
  EXPECT_EQ(T("MiddlePage/Charge/OnceBtn/Text"), "3000");
  EXPECT_FALSE(tc.IsShown("Lotto/MiddlePage/Charge/OnceBtn/Half"));
  // A refused draw changes nothing.
  ASSERT_TRUE(tc.Tap("Lotto/MiddlePage/Charge/OnceBtn"));
  // The 3500 gems left would cover the price of 3000, so the refusal comes from the server's
  // result. The reply has neither fee nor awards, and the client has to cope without them.
  Answer({{"result", "鉆石不足"}});
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_EQ(user->GetGem(), 3500);
}

TEST_F(Lotto, AdvancedDrawsGatherLuckAndThePickNeedsItFull) {
  Reload({});
  user->SaveItem(10, 60000);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Advanced"));
  ASSERT_TRUE(tc.IsShown("Lotto/AdvancedPage"));
  EXPECT_EQ(T("AdvancedPage/LuckyBar/Text"), "290 / 300");
  ASSERT_TRUE(tc.Tap("Lotto/AdvancedPage/Charge/TenBtn"));
  // An award with hid 0 is an item, not a hero: ten of 60011 go to the bag. The reply gives the
  // new total of luck, and the pop shows the gain, 340 - 290 = 50.
  Answer({{"fee", 1}, {"lucky", 340}, {"awards", {{{"hid", 0}, {"id", 60011}, {"count", 10}}}}});
  EXPECT_EQ(user->GetGem(), 10000);
  EXPECT_EQ(user->GetItem(60011), 10);
  EXPECT_EQ(T("AdvancedPage/Pop/Number"), "50");
  // Luck may pass the 300 needed; the text isn't capped.
  EXPECT_EQ(T("AdvancedPage/LuckyBar/Text"), "340 / 300");
  EXPECT_TRUE(tc.IsShown("Lotto/AdvancedPage/LuckyBar/Full"));
  EXPECT_TRUE(tc.IsShown("Lotto/AdvancedPage/Pop/Single"));
}

TEST_F(Lotto, TheLuckyPickAnswersOnlyItsOwnOpeningAndResetsTheLuck) {
  // The two sides of the limit. 299 has to come first: request counts run over the whole test, and
  // its checks for 0 would fail after the draw made at 300.
  for (int64_t lucky : {299, 300}) {
    SCOPED_TRACE(lucky);
    tc.host->panels.ClosePanel("Lotto");
    Reload({{"lucky", lucky}});
    Open();
    ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Advanced"));
    // Another screen's pick is not this screen's.
    tc.host->hub.Broadcast(client::SelectClick{80010, 1, 1, 999});
    EXPECT_EQ(tc.server->Count("RequestSummon"), 0u);
    ASSERT_TRUE(tc.Tap("Lotto/AdvancedPage/LuckyBtn"));
    auto aux = tc.Under("AuxEx");
    ASSERT_TRUE(aux.IsShown("SelectAwards"));
    host::Node* list = aux.Node("SelectAwards/List/Content");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->childCount(), 1u);
    ASSERT_TRUE(aux.Tap("SelectAwards/List/Content/" + list->GetChild(0)->name));
    ASSERT_TRUE(aux.Tap("SelectAwards/ConfirmBtn"));
    // The selection can be opened and confirmed with too little luck; the check comes at the
    // confirmation, before anything is sent.
    if (lucky < 300) {
      EXPECT_EQ(tc.LastToast(), "幸運值不足");
      EXPECT_EQ(tc.server->Count("RequestSummon"), 0u);
      continue;
    }
    ASSERT_EQ(tc.server->Count("RequestSummon"), 1u);
    EXPECT_EQ(tc.server->Last("RequestSummon")->body["mode"], 6);
    EXPECT_EQ(tc.server->Last("RequestSummon")->body["hero"], 80010);
    Answer({{"fee", 0}, {"awards", {{{"hid", 600001}, {"id", 80010}, {"count", 1}}}}});
    // The reply carries no "lucky" field, so the client itself sets the luck to 0 after a pick.
    EXPECT_EQ(lotto->summonInfo().lucky, 0);
    EXPECT_TRUE(user->GetPackHero(600001));
    EXPECT_EQ(SdkCalls("OnTDCustomEvent"), 1);
  }
}

TEST_F(Lotto, ThePreviewBandsEndAtAGapAndTheParadesKeepTheirPools) {
  // Band 2 of the sample holds 60010 to 60030 and then a gap: 60120 lies beyond it.
  for (int64_t id : lotto->preViewSmall.heroes) EXPECT_LT(id, 70010);
  for (int64_t id : lotto->preViewMiddle.heroes) EXPECT_FALSE(id >= 50010 && id <= 50200);
  const auto& p = lotto->preViewSmall.heroes;
  EXPECT_EQ(std::count(p.begin(), p.end(), 60120), 0);
  // A count of 1 also rules out a hero listed twice.
  EXPECT_EQ(std::count(p.begin(), p.end(), 60010), 1);
  EXPECT_EQ(std::count(p.begin(), p.end(), 60030), 1);
  const auto& m = lotto->preViewMiddle.heroes;
  EXPECT_EQ(std::count(m.begin(), m.end(), 70020), 1);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Small"));
  ASSERT_TRUE(tc.Tap("Lotto/SmallPage/PreviewBtn"));
  EXPECT_EQ(T("FormationPage/Title"), "招募預覽");
  EXPECT_EQ(T("FormationPage/Tabs/熱血/Text"), "<color=#FBECC3FF>熱血</color>");
  // 熱血 (camp 1) holds 50010 in band 4, 50220 in band 3 and 60020 in band 2, and 70020 in band 1, which
  // the primary preview does not show; 刀劍 has nothing in band 3.
  const auto cont = [&](int band) {
    // Resolves the path at each call, so the checks after a tab change see the nodes as they are
    // then.
    return tc.host->scene.Resolve("Lotto/FormationPage/Scr/Container/PreViewItem/" + std::to_string(band) +
                                  "/Cont");
  };
  ASSERT_NE(cont(4), nullptr);
  EXPECT_EQ(cont(4)->childCount(), 1u);
  EXPECT_EQ(cont(3)->childCount(), 1u);
  EXPECT_EQ(cont(2)->childCount(), 1u);
  EXPECT_EQ(cont(1)->childCount(), 0u);
  // Kept across the tab change to compare node identity, which shows that the cell is reused and
  // not rebuilt.
  host::Node* first = cont(4)->GetChild(0);
  ASSERT_TRUE(tc.Tap("Lotto/FormationPage/Tabs/刀劍"));
  EXPECT_EQ(cont(3)->childCount(), 0u);
  ASSERT_EQ(cont(4)->childCount(), 1u);
  EXPECT_EQ(cont(4)->GetChild(0), first) << "the cell stayed and shows the new camp's hero";
  // The portrait, bound once when the cell was made, opens the hero the cell shows now (50030).
  ASSERT_TRUE(tc.Tap("Lotto/FormationPage/Scr/Container/PreViewItem/4/Cont/0/Icon"));
  EXPECT_NE(tc.Text("AuxEx/HeroInfo/Pages/hero/List/Content/Title/Name").find("石破軍"), std::string::npos);
  // The hero's info is closed first, so that the next tap goes to the preview's own back button.
  tc.Get<client::AuxExPanel>().OnCloseHeroInfo();
  ASSERT_TRUE(tc.Tap("Lotto/FormationPage/BackBtn"));
  EXPECT_FALSE(tc.IsShown("Lotto/FormationPage"));
  // Suggestions: three line-ups of five.
  tc.host->panels.ClosePanel("Lotto");
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/SuggestBtn"));
  host::Node* line = tc.host->scene.Resolve("Lotto/FormationPage/Scr/Container/SuggestItem/2/Cont");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->childCount(), 5u);
}

TEST_F(Lotto, TheParadeAsksForMemoryOnceEveryFifteenModels) {
  Open();
  const int before = tc.host->util.ClearMemoryCount();
  ASSERT_TRUE(tc.Tap("Lotto/Content/Lotto/Btns/Small"));
  // A hero enters at the tap and every 2 s after: the 14th load asks nothing, the 15th once.
  tc.Advance(2 * 13 + 0.5);
  EXPECT_EQ(lotto->modelLoads(), 14);
  EXPECT_EQ(tc.host->util.ClearMemoryCount(), before);
  tc.Advance(2);
  EXPECT_EQ(tc.host->util.ClearMemoryCount(), before + 1);
  // The request for memory also restarts the count, so the next one is due after fifteen more
  // loads.
  EXPECT_EQ(lotto->modelLoads(), 0);
  // Hiding the screen destroys the stage and starts the count again.
  tc.Advance(2);
  // One more hero has entered by now, so there is a count for the closing to clear.
  tc.host->panels.ClosePanel("Lotto");
  EXPECT_EQ(lotto->modelLoads(), 0);
}

}  // namespace

namespace {

// The item shop and the gift bags are hosted by the summon screen: its load asks for both, and the two
// list tabs show their rows on the one "Prop" page.
TEST_F(Lotto, TheShopAndGiftTabsShowTheirListsOnTheSummonScreen) {
  // Set before Reload, whose load also asks for the shop. The rows are named by position from 0,
  // not by key: keys 1 and 2 appear as Goods/0 and Goods/1.
  tc.server->answers["RequestStore"] = {{"normal", Json::array({{{"key", 1}, {"id", 6001}, {"limit", 0}},
                                                                {{"key", 2}, {"id", 90}, {"limit", 0}}})}};
  Reload({});
  EXPECT_NE(tc.server->Last("RequestStore"), nullptr);
  EXPECT_NE(tc.server->Last("RequestVipBundles"), nullptr);
  Open();
  ASSERT_TRUE(tc.Tap("Lotto/Tabs/道具"));
  EXPECT_TRUE(tc.IsShown("Lotto/Content/Prop/Goods"));
  EXPECT_FALSE(tc.IsShown("Lotto/Content/Prop/Bags"));
  EXPECT_FALSE(tc.IsShown("Lotto/Content/Lotto"));
  EXPECT_TRUE(tc.IsShown("Lotto/Content/Prop/Goods/1"));
  EXPECT_FALSE(T("Content/Prop/Goods/0/Name").empty());
  ASSERT_TRUE(tc.Tap("Lotto/Tabs/禮包"));
  // Both lists live on the same page, so switching tabs must hide one as it shows the other.
  EXPECT_FALSE(tc.IsShown("Lotto/Content/Prop/Goods"));
  EXPECT_TRUE(tc.IsShown("Lotto/Content/Prop/Bags"));
}

}  // namespace
