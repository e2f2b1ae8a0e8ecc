// The artifact essence shop on the late-game account through the fake server: the refresh line, the locks
// by lord or VIP level, the bought and short-essence refusals, the confirm box and its tag, purchases and
// refreshes answered after the popup hid; and the shop policy's lock and tag rules as a table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "client/view/aux/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ArtifactshopExPanel;
using client::GoodsStatus;
using host::Json;

TEST(ArtShopPolicy, EitherLevelOpensALockAndOnlyItsOwnTagsNameACell) {
  client::ShopModel shop(ArtifactshopExPanel::Policy());
  client::protocol::ArtShopGoods locked{.id = 101, .count = 5, .limit = 600005, .price = {{100, 300}}};
  client::protocol::ArtShopGoods lordOnly{.id = 101, .count = 5, .limit = 700000, .price = {{100, 300}}};
  shop.Load({ArtifactshopExPanel::GoodsOf(locked, 0), ArtifactshopExPanel::GoodsOf(lordOnly, 1)});
  struct Case {
    std::size_t row;
    int64_t lord, vip;
    bool onSale;
  };
  for (const Case& c : std::vector<Case>{{0, 59, 4, false},
                                         {0, 60, 0, true},
                                         {0, 1, 5, true},
                                         {0, 100, 12, true},
                                         // A lock of VIP 0 is never short: no lord level locks it alone.
                                         {1, 1, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.row) + " at " + std::to_string(c.lord) + "/" + std::to_string(c.vip));
    EXPECT_EQ(shop.Status(c.row, c.lord, c.vip) == GoodsStatus::OnSale, c.onSale);
  }
  for (const auto& [tag, row] : std::vector<std::pair<std::string, std::optional<std::size_t>>>{
           {"shopbuy_1", 0},
           {"shopbuy_8", 7},
           {"shopbuy_9", std::nullopt},
           {"shopbuy_0", std::nullopt},
           {"shopbuy_x", std::nullopt},
           {"shopbuy_", std::nullopt},
           {"shopbuy_-1", std::nullopt},
           {"buy_1", std::nullopt},
       }) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(shop.RowOfTag(tag), row);
  }
  EXPECT_EQ(shop.ConfirmTag(2), "shopbuy_3");
}

class ArtShop : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc));
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    User().SaveItem(100, 3000);
    User().SaveItem(10, 10000);
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  ArtifactshopExPanel& Shop() { return tc.Get<ArtifactshopExPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Eight goods: cell 2 bought, cell 5 locked behind lord 60 or VIP 5, cell 8 dear.
  static Json Goods() {
    Json store = Json::array();
    for (int i = 1; i <= 8; ++i)
      store.push_back({{"id", 100 + (i % 4)},
                       {"count", i},
                       {"limit", i == 5 ? 600005 : 0},
                       {"used", i == 2 ? 1 : 0},
                       {"price", {100, i == 8 ? 5000 : 100 * i}}});
    return store;
  }
  static Json List(int64_t count = 0, int64_t gem = 0, Json store = Goods()) {
    return {{"result", ""}, {"count", count}, {"gem", gem}, {"store", store}};
  }
  void Open(Json list = List()) {
    Shop().Create();
    tc.Frame();
    EXPECT_EQ(tc.server->Last("RequestArtStore")->body["mode"], 0);
    Answer("RequestArtStore", std::move(list));
  }
  std::string Cell(int k) { return "Goods/" + std::to_string(k); }
  testsupport::TestClient tc;
  testsupport::ScopedDriver shop = tc.Under("ArtifactshopEx");
  testsupport::ScopedDriver aux = tc.Under("AuxEx");
};

TEST_F(ArtShop, TheCellsShowPricesTipsAndLocks) {
  struct Case {
    std::string what;
    int64_t lord, vip, count;
    std::string line;
    bool locked;
  };
  for (const Case& c : std::vector<Case>{
           {"a free refresh, lord 59 at VIP 4", 59, 4, 0, "本次免費", true},
           {"three refreshes made, lord 60", 60, 0, 3, "花費1500鉆石", false},
           {"VIP 5 at lord 1", 1, 5, 1, "花費500鉆石", false},
       }) {
    SCOPED_TRACE(c.what);
    User().role.level = c.lord;
    User().role.vip = c.vip;
    Open(List(c.count));
    EXPECT_EQ(shop.Text("Flush/Line"), c.line);
    EXPECT_EQ(shop.Text("Own/Essence"), "3000");
    EXPECT_EQ(shop.Text(Cell(3) + "/Cost/Num"), "300");
    EXPECT_EQ(shop.Text(Cell(3) + "/Count"), "3");
    EXPECT_TRUE(shop.IsShown(Cell(2) + "/Tip"));
    EXPECT_EQ(shop.Text(Cell(2) + "/Tip"), "已購買");
    EXPECT_FALSE(shop.IsShown(Cell(2) + "/Cost"));
    EXPECT_EQ(shop.IsShown(Cell(5) + "/Dim"), c.locked);
    EXPECT_EQ(shop.IsShown(Cell(5) + "/Cost"), !c.locked);
    if (c.locked) {
      EXPECT_EQ(shop.Text(Cell(5) + "/Tip"), "60級或會員5");
      ASSERT_TRUE(shop.Tap(Cell(5)));
      EXPECT_EQ(tc.LastToast(), "請提升戰隊等級或者VIP等級");
      EXPECT_FALSE(aux.IsShown("Tip01"));
    }
    Shop().ClosePanel();
  }
  // Fewer goods hide the empty cells.
  Open(List(0, 0, Json::array({Goods()[0], Goods()[1]})));
  EXPECT_TRUE(shop.IsShown(Cell(2)));
  EXPECT_FALSE(shop.IsShown(Cell(3)));
}

TEST_F(ArtShop, ATapIsRefusedOrConfirmedAndOnlyItsOwnAnswerBuys) {
  Open();
  ASSERT_TRUE(shop.Tap(Cell(2)));
  EXPECT_EQ(tc.LastToast(), "請刷新或者明日購買");
  EXPECT_FALSE(aux.IsShown("Tip01"));
  ASSERT_TRUE(shop.Tap(Cell(8)));
  EXPECT_EQ(tc.LastToast(), "購買材料不足");
  EXPECT_FALSE(aux.IsShown("Tip01"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "msg-> id:100 costId:100 own:3000 need:5000, index:8"));
  // Cancel sends nothing.
  ASSERT_TRUE(shop.Tap(Cell(3)));
  ASSERT_TRUE(aux.IsShown("Tip01"));
  EXPECT_EQ(aux.Text("Tip01/Title"), "系統提示");
  EXPECT_EQ(aux.Text("Tip01/Content"), "是否購買該商品？");
  ASSERT_TRUE(aux.Tap("Tip01/cancel"));
  EXPECT_EQ(tc.server->Count("RequestArtStoreBuy"), 0u);
  // Another screen's answer, or one with a tag of no cell, buys nothing.
  for (const client::DialogUserdata& tag :
       {client::DialogUserdata(std::string("shopbuy_x")), client::DialogUserdata(std::string("shopbuy_9")),
        client::DialogUserdata(std::string("shopbuy_")), client::DialogUserdata(true)})
    tc.host->hub.Broadcast(client::CloseTip01Panel{true, tag, 1});
  EXPECT_EQ(tc.server->Count("RequestArtStoreBuy"), 0u);
  // The refresh waits while the box is open; ok on cell 3 sends index 2.
  ASSERT_TRUE(shop.Tap(Cell(3)));
  EXPECT_FALSE(Shop().OnFlushShop());
  ASSERT_TRUE(aux.Tap("Tip01/ok"));
  ASSERT_EQ(tc.server->Count("RequestArtStoreBuy"), 1u);
  EXPECT_EQ(tc.server->Last("RequestArtStoreBuy")->body["index"], 2);
  const int64_t stones = User().GetItem(101);
  Answer("RequestArtStoreBuy",
         {{"awards", Json::array({{{"id", 101}, {"count", 20}, {"hid", 0}}})}, {"price", {100, 300}}});
  EXPECT_EQ(User().GetItem(101), stones + 20);
  EXPECT_EQ(User().GetItem(100), 2700);
  EXPECT_EQ(shop.Text(Cell(3) + "/Tip"), "已購買");
  EXPECT_FALSE(shop.IsShown(Cell(3) + "/Cost"));
  EXPECT_EQ(shop.Text("Own/Essence"), "2700");
}

TEST_F(ArtShop, RepliesAfterTheHideTakeWhatTheServerCharged) {
  Open(List(1));
  ASSERT_TRUE(Shop().OnFlushShop());
  EXPECT_FALSE(Shop().OnFlushShop()) << "one refresh at a time";
  EXPECT_EQ(tc.server->Last("RequestArtStore")->body["mode"], 1);
  Shop().ClosePanel();
  Answer("RequestArtStore", List(2, 500));
  EXPECT_EQ(User().GetGem(), 9500) << "the refresh was charged";
  // A list answered after the hide is dropped.
  Shop().Create();
  tc.Frame();
  Shop().ClosePanel();
  Answer("RequestArtStore", List(0, 300));
  EXPECT_EQ(User().GetGem(), 9500);
  // A purchase answered after the hide still collects and pays.
  Open();
  ASSERT_TRUE(shop.Tap(Cell(1)));
  ASSERT_TRUE(aux.Tap("Tip01/ok"));
  Shop().ClosePanel();
  Answer("RequestArtStoreBuy", {{"result", Json()}, {"awards", Json::array()}, {"price", {100, 100}}});
  EXPECT_EQ(User().GetItem(100), 2900);
  // A refused refresh keeps the goods and takes nothing.
  Open(List(1));
  ASSERT_TRUE(Shop().OnFlushShop());
  Answer("RequestArtStore", {{"result", "鉆石不足"}});
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_EQ(User().GetGem(), 9500);
  EXPECT_EQ(shop.Text("Flush/Line"), "花費500鉆石");
}

// The server chooses the price's item: any the bag holds is taken as the tap's check accepted it. A price
// above what is held, past the range, or in no item takes nothing; a refresh charged above the gems held
// or past the range takes nothing; an award of an id no table knows or of a bad count credits nothing.
TEST_F(ArtShop, ThePriceOfAnyHeldItemIsTakenAndNoReplyOverdrawsOrCreditsTheUnknown) {
  User().SaveItem(104, 80);
  struct Case {
    const char* what;
    Json reply;
    int64_t essence, item104, stones;
    const char* line;  // nullptr: none
  };
  const int64_t stones = User().GetItem(101);
  const Json award = Json::array({{{"id", 101}, {"count", 20}, {"hid", 0}}});
  const Case cases[] = {
      {"a price in item 104", {{"awards", award}, {"price", {104, 50}}}, 3000, 30, stones + 20, nullptr},
      {"a price above the held",
       {{"awards", award}, {"price", {104, 81}}},
       3000,
       80,
       stones + 20,
       "the reply RequestArtStoreBuy: 'price' 81 of item 104 is above the 80 held; nothing taken"},
      {"a price past the range",
       {{"awards", award}, {"price", {100, 9007199254740992}}},
       3000,
       80,
       stones + 20,
       "the reply RequestArtStoreBuy: 'price' is not a pair of an item and an amount above 0"},
      {"a price in no item",
       {{"awards", award}, {"price", {-104, 5}}},
       3000,
       80,
       stones + 20,
       "the reply RequestArtStoreBuy: 'price' is not a pair of an item and an amount above 0"},
      {"an award no table knows",
       {{"awards", Json::array({{{"id", 987654321}, {"count", 20}}})}, {"price", {100, 300}}},
       2700,
       80,
       stones,
       "AwardBean:Collect error,no table knows the id:987654321"},
      // An award list with a count that is none refuses the whole reply: nothing is taken either.
      {"a negative award",
       {{"awards", Json::array({{{"id", 101}, {"count", -20}}})}, {"price", {100, 300}}},
       3000,
       80,
       stones,
       "the reply RequestArtStoreBuy does not decode: awards[0] 'count' is not a whole number"},
      {"an award past the range",
       {{"awards", Json::array({{{"id", 101}, {"count", 18446744073709551615u}}})}, {"price", {100, 300}}},
       3000,
       80,
       stones,
       "the reply RequestArtStoreBuy does not decode: awards[0] 'count' is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User().SaveItem(100, 3000);
    User().SaveItem(104, 80);
    User().SaveItem(101, stones);
    Open(List(0, 0,
              Json::array({{{"id", 101}, {"count", 20}, {"limit", 0}, {"used", 0}, {"price", {104, 50}}}})));
    tc.host->log.Clear();
    ASSERT_TRUE(shop.Tap(Cell(1)));
    ASSERT_TRUE(aux.Tap("Tip01/ok"));
    Json reply = c.reply;
    reply["result"] = "";
    Answer("RequestArtStoreBuy", reply);
    EXPECT_EQ(User().GetItem(100), c.essence);
    EXPECT_EQ(User().GetItem(104), c.item104);
    EXPECT_EQ(User().GetItem(101), c.stones);
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    }
    Shop().ClosePanel();
  }
  for (const Json& gem : {Json(10001), Json(9007199254740992), Json(18446744073709551615u)}) {
    SCOPED_TRACE(gem.dump());
    Open(List(1));
    ASSERT_TRUE(Shop().OnFlushShop());
    tc.host->log.Clear();
    Json list = List(2, 0);
    list["gem"] = gem;
    Answer("RequestArtStore", list);
    EXPECT_EQ(User().GetGem(), 10000);
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestArtStore"));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "'gem'"));
    EXPECT_TRUE(Shop().OnFlushShop()) << "the refresh settled";
    Answer("RequestArtStore", {{"result", "不行"}});
    Shop().ClosePanel();
  }
}

}  // namespace
