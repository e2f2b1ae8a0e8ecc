// The arena's honour shop on the mid-game account through the fake server: the rank goods on offer in
// front and the locked ones behind, the ordinary goods' allowances and looks, the price check naming every
// currency short, purchases through the buy dialog and of a rank good, the answers that buy nothing, a
// reply after the shop hid, and the replies that change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/pvp/HonorshopPanel.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Node.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::HonorshopPanel;
using host::Json;
using testsupport::TestClient;

// A goods row of the shipped Arenastore row of `key`, with the server's `limit`.
Json Good(TestClient& tc, int64_t key, int64_t limit) {
  const auto row = tc.Get<client::Parser>().GetArenaStore(key);
  const std::vector<int64_t> item = row->Get("item").Ints().value();
  return {{"key", key},
          {"id", item[0]},
          {"count", item[1]},
          {"limit", limit},
          {"price", row->Get("price").ToJson()}};
}

std::string Cell(std::string_view tab, std::size_t place) {
  return "Pages/" + std::string(tab) + "/List/Viewport/Content/" + std::to_string(place);
}

class Honorshop : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LogInWith(tc);
    tc.server->answers.erase("RequestArenaStore");
    User().SaveItem(17, 20000);
    User().SaveItem(10, 5000);
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  HonorshopPanel& Shop() { return tc.Get<HonorshopPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body), 2); }
  // Opens the shop and answers its goods.
  void Open(Json normal, Json advanced) {
    client::HonorshopPanelCreate(*tc.client);
    for (int i = 0; i < 4; ++i) tc.Frame();
    ASSERT_TRUE(Shop().IsShown());
    Answer("RequestArenaStore", {{"normal", std::move(normal)}, {"advanced", std::move(advanced)}});
  }
  // The five rank goods of the places 1 to 30, each one purchase left.
  Json FirstFive() {
    Json advanced = Json::array();
    for (int64_t key = 16; key <= 20; ++key) advanced.push_back(Good(tc, key, 1));
    return advanced;
  }
  std::vector<int64_t> Keys(const client::ShopModel& shop) {
    std::vector<int64_t> keys;
    for (const client::Goods& g : shop.Rows()) keys.push_back(g.key);
    return keys;
  }
  // Greyed and taking no taps.
  bool Off(const std::string& path) {
    const host::Node* n = shop.Node(path);
    return n && n->grey && !n->takesTaps;
  }
  TestClient tc;
  testsupport::ScopedDriver shop = tc.Under("Honorshop");
  testsupport::ScopedDriver aux = tc.Under("AuxEx");
};

// Five rank goods on offer show as the server sent them; the twelve not unlocked follow, built from the
// table, greyed with "購買" and their place, the key 32 first.
TEST_F(Honorshop, RankGoodsOnOfferLeadAndTheLockedFollowLastKeyFirst) {
  Open(Json::array(), FirstFive());
  EXPECT_EQ(Keys(Shop().Rank()),
            (std::vector<int64_t>{16, 17, 18, 19, 20, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  EXPECT_TRUE(shop.IsShown("Pages/award"));
  EXPECT_FALSE(shop.IsShown("Pages/shop"));
  struct Case {
    std::size_t place;
    std::string tip;
    bool offered;
  };
  for (const Case& c : std::vector<Case>{{0, "排名第一", true},
                                         {1, "排名前3", true},
                                         {4, "排名前30", true},
                                         {5, "排名前1000", false},
                                         {6, "排名前800", false},
                                         {16, "排名前50", false}}) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(shop.Text(Cell("award", c.place) + "/Tip"), c.tip);
    EXPECT_EQ(shop.Text(Cell("award", c.place) + "/BuyBtn/Text"), "購買");
    EXPECT_EQ(Off(Cell("award", c.place) + "/BuyBtn"), !c.offered);
  }
  EXPECT_FALSE(shop.Tap(Cell("award", 5) + "/BuyBtn")) << "a good not unlocked takes no taps";
  EXPECT_EQ(tc.server->Count("RequestArenaBuy"), 0u);
  EXPECT_FALSE(shop.IsShown(Cell("award", 0) + "/Owned")) << "no fragment count on the rank goods";
}

// An ordinary good with an allowance and nothing left reads a greyed "已購買" with an empty tip, behind
// the goods still offered; a good without one shows no tip; a hero fragment shows held / needed.
TEST_F(Honorshop, OrdinaryGoodsShowTheirAllowanceAndTheBoughtOutGoLast) {
  User().SaveItem(60011, 12);
  User().SaveItem(61, 7);
  Open(Json::array({Good(tc, 10, 0), Good(tc, 2, 7), Good(tc, 3, -1), Good(tc, 4, 3), Good(tc, 6, 5)}),
       Json::array());
  EXPECT_EQ(Keys(Shop().Ordinary()), (std::vector<int64_t>{2, 3, 4, 6, 10}));
  EXPECT_TRUE(shop.IsShown("Pages/shop"));
  EXPECT_EQ(shop.Text("Pages/shop/Essence"), "7");
  EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Tip"), "今日可購買7次");
  EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Costs/1/Amount"), "60");
  EXPECT_FALSE(shop.IsShown(Cell("shop", 0) + "/Costs/2"));
  EXPECT_FALSE(shop.IsShown(Cell("shop", 1) + "/Tip")) << "no allowance, no tip";
  EXPECT_FALSE(Off(Cell("shop", 1) + "/BuyBtn"));
  // 趙雲碎片 (quality 4): 80 make the hero; 關羽碎片 (quality 3): 40.
  EXPECT_TRUE(shop.IsShown(Cell("shop", 2) + "/Owned"));
  EXPECT_EQ(shop.Text(Cell("shop", 2) + "/Owned"), "12/80");
  EXPECT_EQ(shop.Text(Cell("shop", 3) + "/Owned"), "0/40");
  EXPECT_FALSE(shop.IsShown(Cell("shop", 0) + "/Owned")) << "breakthrough stones are no fragments";
  EXPECT_EQ(shop.Text(Cell("shop", 4) + "/BuyBtn/Text"), "已購買");
  EXPECT_TRUE(Off(Cell("shop", 4) + "/BuyBtn"));
  EXPECT_TRUE(shop.IsShown(Cell("shop", 4) + "/Tip"));
  EXPECT_EQ(shop.Text(Cell("shop", 4) + "/Tip"), "");
  // The essence follows the bag while shown; the VIP level follows its rise.
  User().AddItem(61, 3);
  EXPECT_EQ(shop.Text("Pages/shop/Essence"), "10");
  tc.host->hub.Broadcast(client::VipLevelUp{3, 4});
  EXPECT_EQ(shop.Text("Top/Vip"), "4");
}

// The price check names every currency short, in the price's order, joined by "、" and followed by
// "不足", and sends nothing; so for a rank good.
TEST_F(Honorshop, TwoMissingCurrenciesToastBothNamesAndNothingIsAsked) {
  User().SaveItem(17, 100);
  User().SaveItem(10, 10);
  Open(Json::array({Good(tc, 5, 3)}), FirstFive());
  ASSERT_TRUE(shop.Tap(Cell("shop", 0) + "/BuyBtn"));
  EXPECT_EQ(tc.LastToast(), "榮譽、鑽石不足");
  EXPECT_FALSE(aux.IsShown("BuyProp"));
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  tc.Advance(2);
  User().SaveItem(17, 6000);
  ASSERT_TRUE(shop.Tap(Cell("award", 0) + "/BuyBtn"));
  EXPECT_EQ(tc.LastToast(), "鑽石不足") << "only the currency short";
  EXPECT_EQ(tc.server->Count("RequestArenaBuy"), 0u);
}

// A rank good bought at its last purchase turns to a greyed "已購買" with an empty tip and goes behind the
// others with its cell; its price and awards are applied.
TEST_F(Honorshop, ARankGoodBoughtAtItsLastPurchaseReadsBoughtAndMovesLast) {
  Open(Json::array(), FirstFive());
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  ASSERT_TRUE(shop.Tap(Cell("award", 0) + "/BuyBtn"));
  tc.Frame();
  const auto* sent = tc.server->Last("RequestArenaBuy");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["key"], 16);
  EXPECT_EQ(sent->body["count"], 1);
  const int64_t reds = User().GetItem(5011);
  Answer("RequestArenaBuy",
         {{"result", ""}, {"price", {17, 5000, 10, 500}}, {"awards", {{{"id", 5011}, {"count", 2}}}}});
  EXPECT_EQ(User().GetItem(17), 15000);
  EXPECT_EQ(User().GetItem(10), 4500);
  EXPECT_EQ(User().GetItem(5011), reds + 2);
  EXPECT_EQ(Keys(Shop().Rank()),
            (std::vector<int64_t>{17, 18, 19, 20, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 16}));
  EXPECT_EQ(shop.Text(Cell("award", 16) + "/BuyBtn/Text"), "已購買");
  EXPECT_TRUE(Off(Cell("award", 16) + "/BuyBtn"));
  EXPECT_EQ(shop.Text(Cell("award", 16) + "/Tip"), "");
  EXPECT_EQ(shop.Text(Cell("award", 0) + "/Tip"), "排名前3") << "the cells follow their goods";
  EXPECT_FALSE(Off(Cell("award", 0) + "/BuyBtn"));
}

// An ordinary good through the buy dialog: its allowance is the tip and the largest count, the reply's
// price is taken times the count, and the answers of another opening or a second confirm buy nothing.
TEST_F(Honorshop, AnOrdinaryGoodIsBoughtInTheDialogsCountOnceForItsOwnOpening) {
  Open(Json::array({Good(tc, 2, 7), Good(tc, 1, 5)}), Json::array());
  ASSERT_TRUE(shop.Tap(Cell("shop", 0) + "/BuyBtn"));
  ASSERT_TRUE(aux.IsShown("BuyProp"));
  EXPECT_EQ(aux.Text("BuyProp/Tip"), "今日可購買7次");
  ASSERT_TRUE(aux.Tap("BuyProp/AddTenBtn"));
  EXPECT_EQ(aux.Text("BuyProp/Count"), "7") << "the allowance caps the count";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(aux.Tap("BuyProp/SubOneBtn"));
  // Another screen's answer carries another opening: nothing is bought here.
  tc.host->hub.Broadcast(client::BuyPropClick{true, 50, 3, 999});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestArenaBuy"), 0u);
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestArenaBuy"), 1u);
  EXPECT_EQ(tc.server->Last("RequestArenaBuy")->body["count"], 3);
  Answer("RequestArenaBuy", {{"result", ""}, {"price", {17, 60}}, {"awards", {{{"id", 50}, {"count", 15}}}}});
  EXPECT_EQ(User().GetItem(17), 20000 - 180) << "the reply's price three times";
  EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Tip"), "今日可購買4次");
  // The rest of the day's allowance: the good is no longer offered, keeps its label until the next
  // showing and goes behind the others.
  ASSERT_TRUE(shop.Tap(Cell("shop", 0) + "/BuyBtn"));
  ASSERT_TRUE(aux.Tap("BuyProp/AddTenBtn"));
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  EXPECT_EQ(tc.server->Last("RequestArenaBuy")->body["count"], 4);
  Answer("RequestArenaBuy", {{"result", ""}, {"price", {17, 60}}, {"awards", Json::array()}});
  EXPECT_EQ(Keys(Shop().Ordinary()), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(shop.Text(Cell("shop", 1) + "/Tip"), "");
  EXPECT_TRUE(Off(Cell("shop", 1) + "/BuyBtn"));
  EXPECT_EQ(shop.Text(Cell("shop", 1) + "/BuyBtn/Text"), "購買");
  EXPECT_FALSE(Shop().Ordinary().Awaiting()) << "the dialog's row is cleared once answered";
}

// A purchase's reply after the shop hid still takes its price and credits its awards; a refusal toasts
// and changes nothing.
TEST_F(Honorshop, AReplyAfterTheShopHidStillPaysAndARefusalChangesNothing) {
  Open(Json::array(), FirstFive());
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  ASSERT_TRUE(shop.Tap(Cell("award", 1) + "/BuyBtn"));
  tc.Frame();
  Shop().ClosePanel();
  Answer("RequestArenaBuy",
         {{"result", ""}, {"price", {17, 4000}}, {"awards", {{{"id", 80021}, {"count", 20}}}}});
  EXPECT_EQ(User().GetItem(17), 16000);
  EXPECT_EQ(User().GetItem(80021), 20);

  Open(Json::array(), FirstFive());
  ASSERT_TRUE(shop.Tap("Tabs/award"));
  ASSERT_TRUE(shop.Tap(Cell("award", 0) + "/BuyBtn"));
  tc.Frame();
  Answer("RequestArenaBuy", {{"result", "該商品暫不可購買"}});
  EXPECT_EQ(tc.LastToast(), "該商品暫不可購買");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "result:該商品暫不可購買"));
  EXPECT_EQ(User().GetItem(17), 16000);
  EXPECT_EQ(Keys(Shop().Rank()).front(), 16) << "the good stays where it was";
}

// Replies that change nothing: goods that do not read refuse the whole list with one line naming the
// message and the field; a purchase whose price or awards do not read takes and credits nothing.
TEST_F(Honorshop, RepliesThatDoNotReadChangeNothingAndNameTheirField) {
  struct Case {
    const char* what;
    std::function<Json(TestClient&)> reply;
    std::string line;
  };
  const auto with = [](Json normal, Json advanced) {
    return Json{{"normal", std::move(normal)}, {"advanced", std::move(advanced)}};
  };
  const std::vector<Case> lists = {
      {"an odd price",
       [&](TestClient& c) {
         Json g = Good(c, 2, 7);
         g["price"] = {17, 60, 10};
         return with(Json::array({g}), Json::array());
       },
       "RequestArenaStore does not decode: normal[0].price holds 3 numbers"},
      {"a limit of -2",
       [&](TestClient& c) {
         Json g = Good(c, 2, -2);
         return with(Json::array({g}), Json::array());
       },
       "RequestArenaStore does not decode: normal[0].limit"},
      {"a key without its row",
       [&](TestClient& c) {
         Json g = Good(c, 2, 7);
         g["key"] = 999;
         return with(Json::array({g}), Json::array());
       },
       "the reply RequestArenaStore: normal[0].key 999 has no Arenastore row"},
      {"eighteen rank places",
       [&](TestClient&) { return with(Json::array(), Json(std::vector<Json>(18, Json()))); },
       "RequestArenaStore does not decode: 'advanced' holds 18 places"},
      {"a rank good out of its place",
       [&](TestClient& c) { return with(Json::array(), Json::array({Good(c, 17, 1)})); },
       "RequestArenaStore does not decode: advanced[0].key 17 is not 16"},
      {"no ordinary list",
       [&](TestClient&) {
         return Json{{"advanced", Json::array()}};
       },
       "RequestArenaStore does not decode: 'normal' is not a list"},
  };
  for (const Case& c : lists) {
    SCOPED_TRACE(c.what);
    client::HonorshopPanelCreate(*tc.client);
    for (int i = 0; i < 4; ++i) tc.Frame();
    tc.host->log.Clear();
    Answer("RequestArenaStore", c.reply(tc));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    EXPECT_FALSE(Shop().Loaded());
    EXPECT_TRUE(Shop().Ordinary().Rows().empty());
    EXPECT_FALSE(shop.IsShown("Pages/shop")) << "no goods shown";
    Shop().ClosePanel();
  }

  const std::vector<std::pair<const char*, Json>> buys = {
      {"'price' holds 3 numbers", {{"result", ""}, {"price", {17, 60, 10}}, {"awards", Json::array()}}},
      {"'price' [1] is not above 0", {{"result", ""}, {"price", {17, -60}}, {"awards", Json::array()}}},
      {"'awards' is not a list", {{"result", ""}, {"price", {17, 60}}, {"awards", {{"id", 50}}}}},
      {"'awards[0].count' is below 0",
       {{"result", ""}, {"price", {17, 60}}, {"awards", {{{"id", 50}, {"count", -5}}}}}},
      {"above the 20000 held",
       {{"result", ""}, {"price", {17, 20001}}, {"awards", {{{"id", 50}, {"count", 5}}}}}},
  };
  Open(Json::array({Good(tc, 2, 7)}), Json::array());
  for (const auto& [line, reply] : buys) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(shop.Tap(Cell("shop", 0) + "/BuyBtn"));
    ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
    tc.Frame();
    tc.host->log.Clear();
    Answer("RequestArenaBuy", reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, line));
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(User().GetItem(17), 20000);
    EXPECT_EQ(User().GetItem(50), 40) << "nothing credited";
    EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Tip"), "今日可購買7次");
  }
}

// The local peer's goods for the mid-game account read as the play script expects them: the bought-out
// ordinary goods last, the rank goods of places 50 to 1000 offered and the first five locked behind them;
// its purchase of the script's good pays 60 honour.
TEST_F(Honorshop, ThePeersGoodsForTheMidGameAccountReadWithoutAFault) {
  const auto peer = [](const std::string& name) {
    std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/replies/allen88/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return host::ParseJson(text.str()).value_or(Json());
  };
  const Json store = peer("RequestArenaStore");
  Open(store["normal"], store["advanced"]);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
  EXPECT_EQ(Keys(Shop().Ordinary()),
            (std::vector<int64_t>{2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 13, 10}));
  EXPECT_EQ(Keys(Shop().Rank()),
            (std::vector<int64_t>{21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 30, 20, 19, 18, 17, 16}));
  EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Tip"), "今日可購買10次");
  EXPECT_EQ(shop.Text(Cell("award", 11) + "/BuyBtn/Text"), "已購買");
  ASSERT_TRUE(shop.Tap(Cell("shop", 0) + "/BuyBtn"));
  ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
  tc.Frame();
  Json bought = peer("RequestArenaBuy")["cases"]["2"];
  bought["result"] = "";  // as the peer adds it
  Answer("RequestArenaBuy", bought);
  EXPECT_EQ(User().GetItem(17), 20000 - 60);
  EXPECT_EQ(shop.Text(Cell("shop", 0) + "/Tip"), "今日可購買9次");
}

// The table of every mode screen: the shop's goods are its state, a rank good's purchase its action.
const bool kHonorshopRow = testsupport::AddModeRow({
    .panel = "Honorshop",
    .edit = [](Json& login) { login["pack"]["items"]["17"] = 10000; },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestArenaStore");
      return nullptr;
    },
    .open = [](TestClient& tc) { client::HonorshopPanelCreate(*tc.client); },
    .stateRequest = "RequestArenaStore",
    .stateReply = {{"normal", Json::array()},
                   {"advanced",
                    {{{"key", 16}, {"id", 5011}, {"count", 2}, {"limit", 1}, {"price", {17, 5000}}}}}},
    .staleReply = {{"normal", Json::array()},
                   {"advanced",
                    {{{"key", 16}, {"id", 5011}, {"count", 9}, {"limit", 1}, {"price", {17, 5000}}}}}},
    .lookPath = "Pages/award/List/Viewport/Content/0/Icon/Count",
    .lookText = "2",
    .act =
        [](TestClient& tc) {
          if (auto tab = tc.Tap("Honorshop/Tabs/award"); !tab) return tab;
          return tc.Tap("Honorshop/Pages/award/List/Viewport/Content/0/BuyBtn");
        },
    .actionRequest = "RequestArenaBuy",
    .actionReply = {{"result", ""}, {"price", {17, 5000}}, {"awards", Json::array()}},
    .costItem = 17,
    .costChange = -5000,
});

}  // namespace
