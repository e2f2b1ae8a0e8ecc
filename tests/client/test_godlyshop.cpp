// The tower's prestige shop on the mid-game account through the fake server: the first tab sorted with
// its bought-out goods behind, the tips of limited, unlimited and locked goods, a fragment's count, a
// purchase that takes the reply's price times the count, the gem reports, the answers that buy nothing,
// a reply after the shop hid, and the replies that change nothing; ShopData's own operations as a table.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "client/view/pve/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::GodlyshopPanel;
using host::Json;
using testsupport::TestClient;

// A goods row of the Firestore key `key` selling `count` of `id`, at the table's price, with the
// server's `limit` and `disable`.
Json Good(TestClient& tc, int64_t key, int64_t id, int64_t count, int64_t limit, int64_t disable = 0) {
  const auto row = tc.Get<client::Parser>().GetFireStore(key);
  return {{"key", key},     {"id", id},           {"count", count},
          {"limit", limit}, {"disable", disable}, {"price", row->Get("price").ToJson()}};
}

Json Tabs(Json tab1, Json tab2 = Json::array(), Json tab3 = Json::array(), Json tab4 = Json::array()) {
  return {{"tab1", std::move(tab1)},
          {"tab2", std::move(tab2)},
          {"tab3", std::move(tab3)},
          {"tab4", std::move(tab4)}};
}

std::string Content(std::string_view tab) { return "Pages/" + std::string(tab) + "/List/Viewport/Content"; }

class Godlyshop : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LogInWith(tc);
    tc.server->answers.erase("RequestRaidStore");
    User().SaveItem(18, 1000);
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  GodlyshopPanel& Shop() { return tc.Get<GodlyshopPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body), 2); }
  void Open(Json reply) {
    client::GodlyshopPanelCreate(*tc.client);
    for (int i = 0; i < 4; ++i) tc.Frame();
    ASSERT_TRUE(Shop().IsShown());
    Answer("RequestRaidStore", std::move(reply));
  }
  // The cell names of a page, in order.
  std::vector<std::string> Names(std::string_view tab) {
    std::vector<std::string> names;
    if (const host::Node* content = shop.Node(Content(tab)))
      for (const auto& child : content->children())
        if (child->activeSelf()) names.push_back(child->name);
    return names;
  }
  bool Off(const std::string& path) {
    const host::Node* n = shop.Node(path);
    return n && n->grey && !n->takesTaps;
  }
  // Opens the dialog on a cell, steps the count up to n and confirms.
  void BuyInDialog(const std::string& cell, int n) {
    ASSERT_TRUE(shop.Tap(cell + "/BuyBtn"));
    ASSERT_TRUE(aux.IsShown("BuyProp"));
    for (int i = 1; i < n; ++i) ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
    ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
    tc.Frame();
  }
  TestClient tc;
  testsupport::ScopedDriver shop = tc.Under("Godlyshop");
  testsupport::ScopedDriver aux = tc.Under("AuxEx");
};

// A sold out, B, C sold out, D (all limited, all unlocked) sort to B, D, C, A on the first tab; the middle
// tabs keep the reply's order.
TEST_F(Godlyshop, TheFirstTabSortsItsBoughtOutGoodsBehindInReverseOrder) {
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 0), Good(tc, 2, 50, 5, 3), Good(tc, 4, 31, 2, 0),
                         Good(tc, 6, 70, 1, 1)}),
            Json::array({Good(tc, 7, 12011, 4, 0), Good(tc, 8, 12021, 4, 5)})));
  EXPECT_EQ(Names("shop"), (std::vector<std::string>{"1_50", "1_70", "1_31", "1_6001"}));
  EXPECT_EQ(Names("purple"), (std::vector<std::string>{"2_12011", "2_12021"}));
  EXPECT_TRUE(shop.IsShown("Pages/shop"));
  EXPECT_FALSE(shop.IsShown("Pages/purple"));
  ASSERT_TRUE(shop.Tap("Tabs/purple"));
  EXPECT_TRUE(shop.IsShown("Pages/purple"));
  EXPECT_FALSE(shop.IsShown("Pages/shop"));
  EXPECT_EQ(shop.Text("Top/Prestige"), "1000");
  EXPECT_EQ(shop.Text("Top/Level"), "等級:45");
}

// The tips as the goods are filled: per day or for good, with purchases left or none, without a limit,
// and locked until a star count.
TEST_F(Godlyshop, EachGoodShowsItsLimitOrItsStarLock) {
  User().SaveItem(12011, 10);
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 2), Good(tc, 3, 11, 10000, -1), Good(tc, 5, 5009, 1, 1),
                         Good(tc, 6, 70, 1, 0), Good(tc, 4, 31, 2, 0)}),
            Json::array({Good(tc, 7, 12011, 4, 5)}), Json::array(),
            Json::array({Good(tc, 15, 5122, 1, 1, 1), Good(tc, 5, 5009, 1, 0)})));
  struct Case {
    std::string cell, tip;
    bool off;
  };
  for (const Case& c : std::vector<Case>{
           {"shop/1_6001", "今日可購買2次", false},
           {"shop/1_11", "", false},  // Firestore limit 0: no tip
           {"shop/1_5009", "可購買1次", false},
           {"shop/1_70", "今日購買已達次數上限", true},
           {"award/4_5122", "達到30星可購買", true},
           {"award/4_5009", "購買已達次數上限", true},
       }) {
    SCOPED_TRACE(c.cell);
    const auto slash = c.cell.find('/');
    const std::string path = Content(c.cell.substr(0, slash)) + "/" + c.cell.substr(slash + 1);
    ASSERT_NE(shop.Node(path), nullptr);
    EXPECT_EQ(shop.Text(path + "/Tip"), c.tip);
    EXPECT_EQ(Off(path + "/BuyBtn"), c.off);
  }
  // A purple fragment of which ten are held: ten of the 32 that make the piece; a whole item shows none.
  EXPECT_EQ(shop.Text(Content("purple") + "/2_12011/Need"), "10/32");
  EXPECT_EQ(shop.Text(Content("shop") + "/1_6001/Need"), "");
  EXPECT_TRUE(shop.Node(Content("purple") + "/2_12011/Icon/Mask")->activeSelf()) << "a fragment's mask";
  EXPECT_FALSE(shop.Node(Content("shop") + "/1_6001/Icon/Mask")->activeSelf());
  EXPECT_EQ(shop.Text(Content("shop") + "/1_6001/Prices/1/Amount"), "50");
  EXPECT_TRUE(shop.IsShown(Content("shop") + "/1_31/Prices/2")) << "one mark per price pair";
  EXPECT_EQ(shop.Text(Content("shop") + "/1_31/Prices/2/Amount"), "20000");
  EXPECT_EQ(GodlyshopPanel::GetComposeNeed(tc.Get<client::Parser>(), 13011), 40);
  EXPECT_EQ(GodlyshopPanel::GetComposeNeed(tc.Get<client::Parser>(), 10011), 0) << "quality 1";
  EXPECT_EQ(GodlyshopPanel::GetComposeNeed(tc.Get<client::Parser>(), 13010), 0) << "a whole piece";
}

// A purchase of 3 whose reply's price is [18, 200] takes 600 prestige; the tip counts down, and the last
// purchases of the day grey the good and move it behind the others.
TEST_F(Godlyshop, APurchaseTakesTheRepliesPriceTimesTheCountAndTheLastOneMovesTheGoodLast) {
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 5), Good(tc, 2, 50, 5, 10)})));
  const std::string cell = Content("shop") + "/1_6001";
  ASSERT_TRUE(shop.Tap(cell + "/BuyBtn"));
  EXPECT_EQ(aux.Text("BuyProp/Tip"), "今日可購買5次");
  ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  const auto* sent = tc.server->Last("RequestRaidStoreBuy");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["key"], 1);
  EXPECT_EQ(sent->body["count"], 3);
  const int64_t drugs = User().GetItem(6001);
  Answer("RequestRaidStoreBuy",
         {{"result", ""}, {"price", {18, 200}}, {"awards", {{{"id", 6001}, {"count", 3}}}}});
  EXPECT_EQ(User().GetItem(18), 400);
  EXPECT_EQ(User().GetItem(6001), drugs + 3);
  EXPECT_EQ(shop.Text(cell + "/Tip"), "今日可購買2次");
  EXPECT_EQ(shop.Text("Top/Prestige"), "400");
  BuyInDialog(cell, 2);
  Answer("RequestRaidStoreBuy", {{"result", ""}, {"price", {18, 50}}, {"awards", Json::array()}});
  EXPECT_EQ(User().GetItem(18), 300);
  EXPECT_EQ(shop.Text(cell + "/Tip"), "今日購買次數已達上限");
  EXPECT_TRUE(Off(cell + "/BuyBtn"));
  EXPECT_EQ(Names("shop"), (std::vector<std::string>{"1_50", "1_6001"}));
  EXPECT_FALSE(Shop().Data()->Tab(1).Awaiting()) << "the dialog's row is cleared once answered";
}

// Goods that count for good, goods without a limit, the two refusals before the dialog, and the gem
// reports: one purchase report per pair in gems, a reward report only for goods that hold gems.
TEST_F(Godlyshop, LimitsForGoodNoLimitRefusalsAndTheGemReports) {
  User().SaveItem(10, 1000);
  Open(Tabs(Json::array({Good(tc, 5, 5009, 1, 1), Good(tc, 3, 11, 10000, -1)}), Json::array(), Json::array(),
            Json::array({Good(tc, 22, 5011, 2, 1), Good(tc, 21, 14011, 10, 1)})));
  // For good: "可購買%d次", then "購買次數已達上限".
  const std::string once = Content("shop") + "/1_5009";
  ASSERT_TRUE(shop.Tap(once + "/BuyBtn"));
  EXPECT_EQ(aux.Text("BuyProp/Tip"), "可購買1次");
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  Answer("RequestRaidStoreBuy", {{"result", ""}, {"price", {18, 500}}, {"awards", Json::array()}});
  EXPECT_EQ(shop.Text(once + "/Tip"), "購買次數已達上限");
  // No limit: no tip and no cap in the dialog, and nothing changes after a purchase.
  const std::string gold = Content("shop") + "/1_11";
  ASSERT_TRUE(shop.Tap(gold + "/BuyBtn"));
  EXPECT_EQ(aux.Text("BuyProp/Tip"), "");
  ASSERT_TRUE(aux.Tap("BuyProp/AddTenBtn"));
  EXPECT_EQ(aux.Text("BuyProp/Count"), "11");
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  Answer("RequestRaidStoreBuy",
         {{"result", ""}, {"price", {18, 20}}, {"awards", {{{"id", 11}, {"count", 110000}}}}});
  EXPECT_EQ(User().GetItem(18), 1000 - 500 - 220);
  EXPECT_EQ(shop.Text(gold + "/Tip"), "");
  EXPECT_FALSE(Off(gold + "/BuyBtn"));
  // A price in gems: one purchase report for the pair; goods that hold gems: one reward report.
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  User().SaveItem(18, 5000);
  BuyInDialog(Content("award") + "/4_5011", 1);
  Answer("RequestRaidStoreBuy", {{"result", ""},
                                 {"price", {18, 2000, 10, 200}},
                                 {"awards", {{{"id", 10}, {"count", 30}}, {{"id", 5011}, {"count", 2}}}}});
  EXPECT_EQ(User().GetItem(10), 1000 - 200 + 30);
  int purchases = 0, rewards = 0;
  for (const auto& call : tc.host->sdk.Calls()) {
    if (call.name == "OnTDPurchase") {
      ++purchases;
      EXPECT_EQ(call.args[0], "聲望商店購買商品項(22)花費");
      EXPECT_EQ(call.args[2], 200);
    }
    if (call.name == "OnTDReward") {
      ++rewards;
      EXPECT_EQ(call.args[0], 30);
      EXPECT_EQ(call.args[1], "聲望商店購買(購買項:22)獲得");
    }
  }
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(rewards, 1);
  // Short of a pair of the shown price: "材料不足", no dialog; nothing left: "購買次數已用完".
  User().SaveItem(18, 100);
  ASSERT_TRUE(shop.Tap(Content("award") + "/4_14011/BuyBtn"));
  EXPECT_EQ(tc.LastToast(), "材料不足");
  EXPECT_FALSE(aux.IsShown("BuyProp"));
  Shop().OnShopItemBtnClick(1, 2);  // the good bought out above, now last of its page
  EXPECT_EQ(tc.LastToast(), "購買次數已用完");
  EXPECT_FALSE(aux.IsShown("BuyProp"));
}

// Another screen's dialog answer buys nothing here; a reply after the shop hid still takes its price and
// credits its awards; a refusal toasts and changes nothing.
TEST_F(Godlyshop, OnlyItsOwnAnswerBuysAndAReplyAfterAHideStillPays) {
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 5)})));
  const std::string cell = Content("shop") + "/1_6001";
  ASSERT_TRUE(shop.Tap(cell + "/BuyBtn"));
  tc.host->hub.Broadcast(client::BuyPropClick{true, 6001, 1, 12345});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestRaidStoreBuy"), 0u);
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestRaidStoreBuy"), 1u);
  Shop().ClosePanel();
  Answer("RequestRaidStoreBuy",
         {{"result", ""}, {"price", {18, 50}}, {"awards", {{{"id", 6001}, {"count", 1}}}}});
  EXPECT_EQ(User().GetItem(18), 950);
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 4)})));
  BuyInDialog(cell, 1);
  Answer("RequestRaidStoreBuy", {{"result", "該商品暫不可購買"}});
  EXPECT_EQ(tc.LastToast(), "該商品暫不可購買");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "result:該商品暫不可購買"));
  EXPECT_EQ(User().GetItem(18), 950);
  EXPECT_EQ(shop.Text(cell + "/Tip"), "今日可購買4次");
}

// Replies that change nothing: goods that do not read refuse the whole list with one line naming the
// message and the field; a purchase whose price or awards do not read takes and credits nothing.
TEST_F(Godlyshop, RepliesThatDoNotReadChangeNothingAndNameTheirField) {
  struct Case {
    const char* what;
    std::function<Json(TestClient&)> reply;
    std::string line;
  };
  const std::vector<Case> lists = {
      {"an odd price",
       [](TestClient& c) {
         Json g = Good(c, 1, 6001, 1, 5);
         g["price"] = {18, 50, 10};
         return Tabs(Json::array({g}));
       },
       "RequestRaidStore does not decode: tab1[0].price holds 3 numbers"},
      {"a limit of -2", [](TestClient& c) { return Tabs(Json::array({Good(c, 1, 6001, 1, -2)})); },
       "RequestRaidStore does not decode: tab1[0].limit"},
      {"a key without its row",
       [](TestClient& c) {
         Json g = Good(c, 7, 12011, 4, 5);
         g["key"] = 777;
         return Tabs(Json::array(), Json::array({g}));
       },
       "the reply RequestRaidStore: tab2[0].key 777 has no Firestore row"},
      {"no disable",
       [](TestClient& c) {
         Json g = Good(c, 1, 6001, 1, 5);
         g.erase("disable");
         return Tabs(Json::array({g}));
       },
       "RequestRaidStore does not decode: tab1[0].disable"},
      {"no fourth tab",
       [](TestClient&) {
         Json r = Tabs(Json::array());
         r.erase("tab4");
         return r;
       },
       "RequestRaidStore does not decode: 'tab4' is not a list"},
  };
  for (const Case& c : lists) {
    SCOPED_TRACE(c.what);
    client::GodlyshopPanelCreate(*tc.client);
    for (int i = 0; i < 4; ++i) tc.Frame();
    tc.host->log.Clear();
    Answer("RequestRaidStore", c.reply(tc));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    EXPECT_FALSE(Shop().Data().has_value());
    EXPECT_FALSE(shop.IsShown("Pages/shop")) << "no goods shown";
    Shop().ClosePanel();
  }

  const std::vector<std::pair<const char*, Json>> buys = {
      {"'price' holds 3 numbers", {{"result", ""}, {"price", {18, 50, 10}}, {"awards", Json::array()}}},
      {"'price' is not a list", {{"result", ""}, {"awards", Json::array()}}},
      {"'awards[0].count' is below 0",
       {{"result", ""}, {"price", {18, 50}}, {"awards", {{{"id", 6001}, {"count", -1}}}}}},
      {"above the 1000 held",
       {{"result", ""}, {"price", {18, 1001}}, {"awards", {{{"id", 6001}, {"count", 1}}}}}},
  };
  Open(Tabs(Json::array({Good(tc, 1, 6001, 1, 5)})));
  const int64_t drugs = User().GetItem(6001);
  for (const auto& [line, reply] : buys) {
    SCOPED_TRACE(line);
    BuyInDialog(Content("shop") + "/1_6001", 1);
    tc.host->log.Clear();
    Answer("RequestRaidStoreBuy", reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, line));
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(User().GetItem(18), 1000);
    EXPECT_EQ(User().GetItem(6001), drugs) << "nothing credited";
    EXPECT_EQ(shop.Text(Content("shop") + "/1_6001/Tip"), "今日可購買5次");
  }
}

// The local peer's goods for the mid-game account read as the play script expects them, and its purchase
// of the script's good pays 50 prestige.
TEST_F(Godlyshop, ThePeersGoodsForTheMidGameAccountReadWithoutAFault) {
  const auto peer = [](const std::string& name) {
    std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/replies/allen88/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return host::ParseJson(text.str()).value_or(Json());
  };
  Open(peer("RequestRaidStore"));
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
  EXPECT_EQ(Names("shop"), (std::vector<std::string>{"1_6001", "1_11", "1_31", "1_70", "1_5009", "1_50"}));
  EXPECT_EQ(shop.Text(Content("shop") + "/1_6001/Tip"), "今日可購買5次");
  EXPECT_EQ(shop.Text(Content("shop") + "/1_5009/Tip"), "購買已達次數上限");
  EXPECT_EQ(shop.Text(Content("award") + "/4_5122/Tip"), "可購買1次") << "the 30-star good unlocked";
  EXPECT_EQ(shop.Text(Content("award") + "/4_13011/Tip"), "達到50星可購買");
  BuyInDialog(Content("shop") + "/1_6001", 1);
  Json bought = peer("RequestRaidStoreBuy")["cases"]["1"];
  bought["result"] = "";  // as the peer adds it
  Answer("RequestRaidStoreBuy", bought);
  EXPECT_EQ(User().GetItem(18), 950);
  EXPECT_EQ(shop.Text(Content("shop") + "/1_6001/Tip"), "今日可購買4次");
}

// ShopData's operations on rows of its own: each put-down names its list, and its refusals their lines.
TEST(GodlyshopData, PutDownsMoveARowToTheEndOrNameWhyNot) {
  TestClient tc;
  testsupport::LogInWith(tc);
  client::protocol::RaidStoreReply reply;
  for (int64_t key : {1, 2, 3})
    reply.tabs[0].push_back({.key = key, .id = 6001, .count = 1, .limit = 1, .price = {{18, 1}}});
  for (int64_t key : {15, 16})
    reply.tabs[3].push_back({.key = key, .id = 5122, .count = 1, .limit = 1, .price = {{18, 1}}});
  auto data = client::ShopData::New(reply, tc.Get<client::Parser>(), tc.host->log);
  ASSERT_TRUE(data);
  const auto keys = [&](std::size_t t) {
    std::vector<int64_t> out;
    for (const auto& g : data->Tab(t).Rows()) out.push_back(g.key);
    return out;
  };
  struct Case {
    bool award;
    std::optional<int64_t> index;
    bool moved;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {false, 1, true, ""},
           {false, std::nullopt, false, "ShopData:PutDownShopItem error,index is nil"},
           {false, 0, false, "ShopData:PutDownShopItem error,index:0"},
           {false, 4, false, "ShopData:PutDownShopItem error,item is nil,index:4 len:3"},
           {true, 1, true, ""},
           {true, -1, false, "ShopData:PutDownAwardItem error,index:-1"},
           {true, 3, false, "ShopData:PutDownAwardItem error,item is nil,index:3 len:2"},
       }) {
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    const bool moved = c.award ? data->PutDownAwardItem(c.index, tc.host->log)
                               : data->PutDownShopItem(c.index, tc.host->log);
    EXPECT_EQ(moved, c.moved);
    if (!c.line.empty()) {
      EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    }
  }
  EXPECT_EQ(keys(1), (std::vector<int64_t>{2, 3, 1}));
  EXPECT_EQ(keys(4), (std::vector<int64_t>{16, 15}));
}

// The table of every mode screen: the shop's goods are its state, a purchase through the dialog its
// action.
const bool kGodlyshopRow = testsupport::AddModeRow({
    .panel = "Godlyshop",
    .edit = [](Json& login) { login["pack"]["items"]["18"] = 1000; },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestRaidStore");
      return nullptr;
    },
    .open = [](TestClient& tc) { client::GodlyshopPanelCreate(*tc.client); },
    .stateRequest = "RequestRaidStore",
    .stateReply = Tabs(Json::array(
        {{{"key", 1}, {"id", 6001}, {"count", 1}, {"limit", 5}, {"disable", 0}, {"price", {18, 50}}}})),
    .staleReply = Tabs(Json::array(
        {{{"key", 1}, {"id", 6001}, {"count", 1}, {"limit", 2}, {"disable", 0}, {"price", {18, 50}}}})),
    .lookPath = "Pages/shop/List/Viewport/Content/1_6001/Tip",
    .lookText = "今日可購買5次",
    .act =
        [](TestClient& tc) {
          if (auto buy = tc.Tap("Godlyshop/Pages/shop/List/Viewport/Content/1_6001/BuyBtn"); !buy) return buy;
          return tc.Tap("AuxEx/BuyProp/ConfirmBtn");
        },
    .actionRequest = "RequestRaidStoreBuy",
    .actionReply = {{"result", ""}, {"price", {18, 50}}, {"awards", Json::array()}},
    .costItem = 18,
    .costChange = -50,
});

}  // namespace
