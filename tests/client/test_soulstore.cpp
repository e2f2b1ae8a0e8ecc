// The hero store on the late-game account through the fake server, on the virtual clock: its goods and
// marks, purchases in soul chips and gems, the paid refresh and its button, the countdown's fetches, the
// carnival's reports; and the marks as a pure table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/gear/SoulStoreExPanel.h"
#include "host/core/EventHub.h"
#include "host/services/HostPanels.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::SoulStoreExPanel;
using host::Json;

// Judges ids against a small hand-made bond table, with no client running. The expected marks are
// 1 for a line-up hero, 2 for a hero listed by a bond, 0 for a hero with neither and -1 for an id
// that is no hero. A chip id is judged as its hero: 80011 gets the same mark as 80010.
TEST(SoulStoreMarks, LineUpHeroesAndBondPartnersAreMarked) {
  const std::map<int64_t, std::vector<int64_t>> bonds = {{50010, {50020, 10010}}, {60010, {70010}}};
  // A hero without an entry yields an empty list, so a line-up hero such as 80010 adds no
  // partners.
  const auto bondsOf = [&](int64_t hero) {
    const auto it = bonds.find(hero);
    return it == bonds.end() ? std::vector<int64_t>{} : it->second;
  };
  struct Case {
    std::string what;
    int64_t id;
    std::vector<int64_t> battle, assists;
    int mark;
  };
  // The gear row matters most: 10010 stands in the bond list of 50010, yet -1 is expected, so
  // being listed by a bond must not turn gear into a partner. The assist rows show that assists
  // lend their bonds (60010 lists 70010, so chip 70011 gets 2) but earn no mark by standing there
  // themselves.
  for (const Case& c : std::vector<Case>{
           {"a line-up hero", 80010, {50010, 80010}, {}, 1},
           {"its chip", 80011, {50010, 80010}, {}, 1},
           {"a partner of a line-up hero", 50020, {50010}, {}, 2},
           {"a partner's chip", 50021, {50010}, {}, 2},
           {"an assist alone", 80010, {50010}, {80010}, 0},
           {"a partner of an assist", 70011, {50010}, {60010}, 2},
           {"listed by no bond", 70010, {50010}, {50020}, 0},
           {"not a hero", 6001, {50010}, {}, -1},
           {"a piece of gear", 10010, {50010}, {}, -1},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SoulStoreExPanel::JudgeDestinyById(c.id, c.battle, c.assists, bondsOf), c.mark);
  }
}

// Logs in the late-game account and collects carnival events. The tests then open the store and
// answer its requests by hand, so the state between a request and its reply can be checked.
class HeroStore : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc, {"RequestHeroStore"}));
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    tc.host->hub.Listen<client::UpdateCarnivalProgress>(owner,
                                                        [this](const client::UpdateCarnivalProgress& e) {
                                                          carnival.push_back({e.kind, e.value, e.counting});
                                                        });
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  SoulStoreExPanel& Store() { return tc.Get<SoulStoreExPanel>(); }
  int64_t Now() { return client::nowtime(*tc.client); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The six rows of the store: a hero for soul chips (one left), chips for soul chips, stones and the
  // energy drug for gems, a sold-out row and a chip of a line-up hero.
  static Json Goods() {
    // A price is a pair of item id and amount: 13 is soul chips and 10 is gems. The limit is how
    // many purchases are left. The keys count from 1 while the cells and rows count from 0, so key
    // 4 is Cell(3).
    return Json::array({
        {{"key", 1}, {"id", 60010}, {"count", 1}, {"price", {13, 300}}, {"limit", 1}},
        {{"key", 2}, {"id", 50021}, {"count", 10}, {"price", {13, 200}}, {"limit", 3}},
        {{"key", 3}, {"id", 155}, {"count", 2}, {"price", {10, 100}}, {"limit", 5}},
        {{"key", 4}, {"id", 6001}, {"count", 1}, {"price", {10, 50}}, {"limit", 2}},
        {{"key", 5}, {"id", 70011}, {"count", 10}, {"price", {13, 200}}, {"limit", 0}},
        {{"key", 6}, {"id", 80011}, {"count", 5}, {"price", {13, 150}}, {"limit", 2}},
    });
  }
  // The order matters: Create starts the fetch, the short advance lets the request reach the
  // server, and the reply can then answer it. The due moment is absolute, so it is worked out from
  // the clock after that advance.
  void Open(Json goods = Goods(), int64_t flushCount = 3, int64_t dueIn = 3600) {
    Store().Create();
    tc.Advance(0.1);
    Answer("RequestHeroStore", {{"normal", goods}, {"flushtime", Now() + dueIn}, {"flushcount", flushCount}});
  }
  // A button counts as greyed when it both looks grey and refuses taps. A path that finds no node
  // reads as not greyed.
  bool Greyed(const std::string& path) {
    const host::Node* n = store.Node(path);
    return n && n->grey && !n->takesTaps;
  }
  std::string Cell(int i) { return "Goods/" + std::to_string(i); }
  struct Report {
    int64_t kind, value;
    bool counting;
    // Lets whole vectors of reports be compared in one EXPECT_EQ, which checks their order and
    // number too.
    bool operator==(const Report&) const = default;
  };
  // Members are destroyed in reverse order, so the client outlives the driver and the listener
  // lifetime declared after it.
  testsupport::TestClient tc;
  testsupport::ScopedDriver store = tc.Under("SoulStoreEx");
  host::Lifetime owner;
  std::vector<Report> carnival;
};

TEST_F(HeroStore, TheGoodsShowTheirPricesMarksAndWhatIsLeftToBuy) {
  User().SaveItem(13, 1000);
  Open();
  EXPECT_EQ(store.Text("Times"), "今日剩余次數:3次");
  EXPECT_EQ(store.Text("SoulChip"), "1000");
  EXPECT_EQ(store.Text("Countdown"), "01:00:00");
  EXPECT_EQ(store.Text(Cell(0) + "/Price/Amount"), "300");
  EXPECT_EQ(store.Text(Cell(1) + "/Icon/Count"), "10");
  EXPECT_TRUE(store.IsShown(Cell(1) + "/Icon/Mask")) << "a chip is clipped";
  EXPECT_FALSE(store.IsShown(Cell(0) + "/Icon/Mask"));
  EXPECT_TRUE(Greyed(Cell(4) + "/BuyBtn")) << "sold out";
  EXPECT_FALSE(Greyed(Cell(3) + "/BuyBtn"));
  // 80010 stands in the line-up; 50020 is only an assist, listed by a line-up hero's bond; 60010 is in it.
  EXPECT_TRUE(store.IsShown(Cell(5) + "/InLineUp"));
  EXPECT_FALSE(store.IsShown(Cell(5) + "/Bond"));
  EXPECT_FALSE(store.IsShown(Cell(1) + "/InLineUp"));
  EXPECT_TRUE(store.IsShown(Cell(1) + "/Bond"));
  EXPECT_TRUE(store.IsShown(Cell(0) + "/InLineUp"));

  // Fewer rows hide the empty cells.
  Store().ClosePanel();
  // The first opening filled six cells, so cells 2 to 5 would keep their old goods if a shorter
  // list did not hide them.
  Open(Json::array({Goods()[0], Goods()[1]}));
  EXPECT_TRUE(store.IsShown(Cell(1)));
  EXPECT_FALSE(store.IsShown(Cell(2)));
  EXPECT_FALSE(store.IsShown(Cell(5)));
}

TEST_F(HeroStore, APurchaseTakesThePriceTheReplyNamesAndReportsOnlyGems) {
  User().SaveItem(13, 1000);
  User().SaveItem(10, 500);
  Open();
  // Remembers how many SDK calls came before, so that the loop below looks at this purchase's
  // calls alone.
  const std::size_t sdkBefore = tc.host->sdk.Calls().size();
  ASSERT_TRUE(store.Tap(Cell(0) + "/BuyBtn"));
  tc.Frame();
  const auto* buy = tc.server->Last("RequestHeroStoreBuy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->body["key"], 0) << "the row's place";
  EXPECT_EQ(buy->body["count"], 1);
  EXPECT_TRUE(Store().isBuy());
  EXPECT_FALSE(Store().RequestBuyProp(3, 1)) << "one purchase at a time";
  EXPECT_FALSE(Store().RequestFlush()) << "a refresh shares the purchase's flag";
  // The pack list may be null before the purchase, which counts as no heroes.
  const std::size_t heroes = User().GetPackHeros() ? User().GetPackHeros()->size() : 0;
  Answer("RequestHeroStoreBuy", {{"result", ""},
                                 {"awards", Json::array({{{"id", 60010}, {"count", 1}, {"hid", 8801}}})},
                                 {"price", {13, 300}}});
  EXPECT_FALSE(Store().isBuy());
  // 1000 soul chips less the 300 named in the reply leave 700, and the gems stay at 500.
  EXPECT_EQ(User().GetItem(13), 700);
  EXPECT_EQ(User().GetGem(), 500);
  EXPECT_EQ(User().GetPackHeros()->size(), heroes + 1);
  EXPECT_TRUE(Greyed(Cell(0) + "/BuyBtn")) << "its one purchase made";
  EXPECT_EQ(store.Text("SoulChip"), "700");
  for (std::size_t i = sdkBefore; i < tc.host->sdk.Calls().size(); ++i)
    EXPECT_NE(tc.host->sdk.Calls()[i].name, "OnTDPurchase") << "soul chips are not reported";

  ASSERT_TRUE(store.Tap(Cell(3) + "/BuyBtn"));
  tc.Frame();
  Answer("RequestHeroStoreBuy",
         {{"result", ""}, {"awards", Json::array({{{"id", 6001}, {"count", 1}}})}, {"price", {10, 50}}});
  // 500 gems less 50 leave 450.
  EXPECT_EQ(User().GetGem(), 450);
  ASSERT_FALSE(tc.host->sdk.Calls().empty());
  const auto& report = tc.host->sdk.Calls().back();
  EXPECT_EQ(report.name, "OnTDPurchase");
  // The report names the good by its own key, 4, whereas the request sends the row's place.
  EXPECT_EQ(report.args[0], "英雄商店購買商品項(英雄商店key:4)花費");
  EXPECT_EQ(report.args[2], 50);
  // Carnival progress counts both purchases, the one in soul chips included, unlike the SDK
  // report.
  EXPECT_EQ(carnival, (std::vector<Report>{{16, 1, true}, {16, 1, true}}));

  // A refusal is toasted; nothing is taken and the row keeps its purchases.
  ASSERT_TRUE(store.Tap(Cell(3) + "/BuyBtn"));
  tc.Frame();
  // A result text that is not empty marks the refusal; the successful replies above carry an empty
  // one.
  Answer("RequestHeroStoreBuy", {{"result", "鉆石不足"}});
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_EQ(User().GetGem(), 450);
  // Row 3 started with 2 purchases and the successful one took it to 1; the refusal must not take
  // another.
  EXPECT_EQ(*Store().goods().Row(3)->left, 1);
  EXPECT_EQ(carnival.size(), 2u);
}

TEST_F(HeroStore, TheRefreshButtonFollowsTokensGemsAndRefreshesLeft) {
  struct Case {
    std::string what;
    int64_t tokens, gems, left;
    bool enabled;
    std::string label;
  };
  // A refresh costs one token or, without a token, 200 gems, hence the pair at 199 and 200. In the
  // last row 5 tokens and 9000 gems do not help, because no refresh is left; the label still names
  // the token.
  for (const Case& c : std::vector<Case>{
           {"a token and no gems", 1, 0, 3, true, "當前刷新令"},
           {"no token, 199 gems", 0, 199, 3, false, "當前鉆石"},
           {"no token, 200 gems", 0, 200, 3, true, "當前鉆石"},
           {"no refresh left", 5, 9000, 0, false, "當前刷新令"},
       }) {
    SCOPED_TRACE(c.what);
    User().SaveItem(16, c.tokens);
    User().SaveItem(10, c.gems);
    Open(Goods(), c.left);
    EXPECT_EQ(store.Text("Flush/Label"), c.label);
    EXPECT_EQ(Greyed("Flush/FlushBtn"), !c.enabled);
    Store().ClosePanel();
  }
}

TEST_F(HeroStore, ARefreshPaysWithWhatItsButtonShowedAndBringsNewGoods) {
  struct Case {
    std::string what;
    int64_t tokens, gems;
    int64_t tokensAfter, gemsAfter;
    bool reported;
  };
  // 250 gems less 200 leave 50. Each case sets both balances anew, so nothing carries over from
  // the case before.
  for (const Case& c :
       std::vector<Case>{{"with the token", 1, 0, 0, 0, false}, {"with gems", 0, 250, 0, 50, true}}) {
    SCOPED_TRACE(c.what);
    User().SaveItem(16, c.tokens);
    User().SaveItem(10, c.gems);
    carnival.clear();
    Open();
    const std::size_t sdkBefore = tc.host->sdk.Calls().size();
    ASSERT_TRUE(store.Tap("Flush/FlushBtn"));
    tc.Frame();
    Json other = Goods();
    other[0]["id"] = 50210;
    // Unlike a purchase reply, this one names no price, so the amount taken is the client's own.
    Answer("RequestFlushHeroStore", {{"result", ""}, {"normal", other}, {"flushcount", 2}});
    EXPECT_EQ(User().GetItem(16), c.tokensAfter);
    EXPECT_EQ(User().GetGem(), c.gemsAfter);
    EXPECT_EQ(Store().goods().Row(0)->id, 50210);
    EXPECT_EQ(store.Text("Times"), "今日剩余次數:2次");
    // The call count must have grown before the last call is read; otherwise an older purchase
    // report could pass for this one.
    EXPECT_EQ(tc.host->sdk.Calls().size() > sdkBefore && tc.host->sdk.Calls().back().name == "OnTDPurchase",
              c.reported);
    // A refresh is reported as kind 15 whichever way it was paid, while purchases are kind 16.
    EXPECT_EQ(carnival, (std::vector<Report>{{15, 1, true}}));
    Store().ClosePanel();
  }
}

TEST_F(HeroStore, TheCountdownAtZeroFetchesOnceAndAgainTenSecondsAfterAnUnmovedReply) {
  // Due in 2 seconds, so the advance of 3.1 carries the countdown past zero. The count taken next
  // already includes the opening fetch.
  Open(Goods(), 3, 2);
  const std::size_t fetches = tc.server->Count("RequestHeroStore");
  tc.Advance(3.1);
  EXPECT_EQ(store.Text("Countdown"), "00:00:00");
  EXPECT_EQ(tc.server->Count("RequestHeroStore"), fetches + 1) << "one fetch in flight";
  tc.Advance(2);
  EXPECT_EQ(tc.server->Count("RequestHeroStore"), fetches + 1);
  // The server has not refreshed yet: the same moment comes back.
  const int64_t due = Store().flushTime();
  Answer("RequestHeroStore", {{"normal", Goods()}, {"flushtime", due}, {"flushcount", 3}});
  tc.Advance(8);
  EXPECT_EQ(tc.server->Count("RequestHeroStore"), fetches + 1) << "not before ten seconds";
  // 8 and 2.5 seconds make 10.5 since the unmoved reply, just past the ten-second wait.
  tc.Advance(2.5);
  EXPECT_EQ(tc.server->Count("RequestHeroStore"), fetches + 2);
  Answer("RequestHeroStore", {{"normal", Goods()}, {"flushtime", Now() + 7200}, {"flushcount", 3}});
  tc.Advance(3);
  EXPECT_EQ(tc.server->Count("RequestHeroStore"), fetches + 2);
  // 7200 seconds less the 3 that passed reads 01:59:57, so the hour is enough to prove the new
  // moment was taken.
  EXPECT_EQ(store.Text("Countdown").substr(0, 3), "01:");
  // Hidden: the tick stops and the moment is forgotten.
  Store().ClosePanel();
  EXPECT_EQ(Store().flushTime(), 0);
  // A negative time means that no timer of that name is running.
  EXPECT_LT(tc.Get<client::TimerManager>().GetTime("StoreBuy_Tick"), 0);
}

TEST_F(HeroStore, TheGuideAndAGetWayJumpCloseTheStore) {
  for (int which = 0; which < 2; ++which) {
    Open();
    // Proves the store is open first, so that the hidden check after the event means something.
    ASSERT_TRUE(tc.IsShown("SoulStoreEx"));
    if (which == 0)
      tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
    else
      tc.host->hub.Broadcast(client::GoGetHero{});
    tc.Frame();
    EXPECT_FALSE(tc.IsShown("SoulStoreEx"));
  }
  // The background closes it as well.
  Open();
  // The tap closes the store directly; no frame is run before the check.
  ASSERT_TRUE(store.Tap("Bg"));
  EXPECT_FALSE(tc.IsShown("SoulStoreEx"));
}

}  // namespace
