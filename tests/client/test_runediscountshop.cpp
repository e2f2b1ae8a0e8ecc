// The rune dungeon's discount shop as a player meets it: the goods with their listed and buy prices, a
// row sold out on arrival, a purchase that takes its gems and sells the row out at once, a double tap, a
// refusal, more rows than cells and fewer, and a list that cannot be read. The lord is the local peer's
// late-game account; every shop reply here is the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/pve/RunediscountshopPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

Json Row(int64_t key, int64_t id, int64_t gems, int64_t limit = 1) {
  return {{"key", key}, {"id", id}, {"count", 10}, {"limit", limit}, {"disable", 0}, {"price", {10, gems}}};
}

struct RuneShop : ::testing::Test {
  TestClient tc;
  void SetUp() override {
    testsupport::LogInWith(tc, "lategame");
    tc.server->answers.erase("RequestRuneStore");
    tc.server->answers.erase("RequestRuneStoreBuy");
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::RunediscountshopPanel& Panel() { return tc.Get<client::RunediscountshopPanel>(); }
  testsupport::ScopedDriver Ui() { return tc.Under("Runediscountshop"); }
  static std::string Cell(int64_t id, const std::string& part = "") {
    return "List/Viewport/Content/" + std::to_string(id) + (part.empty() ? "" : "/" + part);
  }
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)), 2);
  }
  void Open(const Json& items) {
    Panel().Create();
    for (int i = 0; i < 3; ++i) tc.Frame();
    ASSERT_TRUE(tc.IsShown("Runediscountshop"));
    Answer("RequestRuneStore", {{"items", items}});
  }
};

TEST_F(RuneShop, ARowShowsTwiceItsPriceAndAPurchaseTakesTheGemsAndSellsItOutAtOnce) {
  Open(Json::array({Row(1, 21011, 60), Row(2, 21021, 80, 0), Row(3, 6001, 30)}));
  EXPECT_EQ(Ui().Text(Cell(21011, "Listed")), "120");
  EXPECT_EQ(Ui().Text(Cell(21011, "BuyBtn/Price")), "60");
  EXPECT_EQ(Ui().Text(Cell(21011, "Icon/Count")), "10");
  EXPECT_TRUE(Ui().IsShown(Cell(21011, "BuyBtn")));
  EXPECT_FALSE(Ui().IsShown(Cell(21011, "SoldOut")));
  // A row that arrives bought shows the sold-out tip and no button.
  EXPECT_FALSE(Ui().IsShown(Cell(21021, "BuyBtn")));
  EXPECT_TRUE(Ui().IsShown(Cell(21021, "SoldOut")));
  EXPECT_EQ(Ui().Text(Cell(21021, "SoldOut")), "已售罄");

  // The buy: the row's place from 1, once however often it is tapped before the reply.
  const int64_t gems = User().GetGem(), chips = User().GetItem(21011);
  ASSERT_TRUE(Ui().Tap(Cell(21011, "BuyBtn")));
  Panel().OnMainItemBuyBtn(1);
  ASSERT_EQ(tc.server->Count("RequestRuneStoreBuy"), 1u);
  EXPECT_EQ(tc.server->Last("RequestRuneStoreBuy")->body["index"], 1);
  const std::size_t lists = tc.server->Count("RequestRuneStore");
  Answer("RequestRuneStoreBuy", {{"awards", Json::array({{{"hid", 0}, {"id", 21011}, {"count", 10}}})}});
  EXPECT_EQ(User().GetGem(), gems - 60);
  EXPECT_EQ(User().GetItem(21011), chips + 10);
  EXPECT_FALSE(Ui().IsShown(Cell(21011, "BuyBtn")));
  EXPECT_TRUE(Ui().IsShown(Cell(21011, "SoldOut")));
  EXPECT_EQ(tc.server->Count("RequestRuneStore"), lists) << "the list is not asked again";
  const auto* report = tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->args[0], "符文副本折扣商店購買商品(購買項:1)花費");

  // A refusal: its line and toast, the row stays on sale.
  ASSERT_TRUE(Ui().Tap(Cell(6001, "BuyBtn")));
  EXPECT_EQ(tc.server->Last("RequestRuneStoreBuy")->body["index"], 3);
  Answer("RequestRuneStoreBuy", {{"result", "鉆石不足"}});
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "result:鉆石不足"));
  EXPECT_TRUE(Ui().IsShown(Cell(6001, "BuyBtn")));
  EXPECT_EQ(User().GetGem(), gems - 60);
}

TEST_F(RuneShop, TheCellsFollowTheRowsAndAListThatCannotBeReadKeepsTheLastOne) {
  Open(Json::array({Row(1, 21011, 60), Row(2, 21021, 80), Row(3, 21031, 90), Row(4, 21041, 40)}));
  EXPECT_EQ(Panel().CellsMade(), 4);
  EXPECT_TRUE(Ui().IsShown(Cell(21041)));
  Panel().ClosePanel();
  tc.Frame();
  // Fewer rows: the spare cells are hidden, none is made.
  Open(Json::array({Row(1, 6001, 60)}));
  EXPECT_EQ(Panel().CellsMade(), 4);
  EXPECT_EQ(tc.host->scene.Resolve("Runediscountshop/List/Viewport/Content")->childCount(), 1u);
  // A price of one element, or none, refuses the whole list with one line.
  tc.host->log.Clear();
  Panel().ClosePanel();
  Panel().Create();
  tc.Frame();
  Json bad = Row(2, 21021, 80);
  bad["price"] = {10};
  Answer("RequestRuneStore", {{"items", Json::array({Row(1, 6001, 60), bad})}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "RequestRuneStore"));
  EXPECT_FALSE(Panel().Loaded());
  Panel().OnMainItemBuyBtn(1);
  EXPECT_EQ(tc.server->Count("RequestRuneStoreBuy"), 0u) << "a tap before the goods does nothing";
}

// The discount shop in the table over every mode screen.
const bool kShopRow = testsupport::AddModeRow({
    .panel = "Runediscountshop",
    .account = "lategame",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestRuneStore");  // answered by the table
      return nullptr;
    },
    .open = [](TestClient& tc) { tc.Get<client::RunediscountshopPanel>().Create(); },
    .stateRequest = "RequestRuneStore",
    .stateReply = {{"items", Json::array({Row(1, 21011, 60)})}},
    .staleReply = {{"items", Json::array({Row(1, 21011, 90)})}},
    .lookPath = "List/Viewport/Content/21011/Listed",
    .lookText = "120",
    .act = [](TestClient& tc) { return tc.Tap("Runediscountshop/List/Viewport/Content/21011/BuyBtn"); },
    .actionRequest = "RequestRuneStoreBuy",
    .actionReply = {{"result", ""}, {"awards", Json::array()}},
    .costItem = 10,
    .costChange = -60,
});

}  // namespace
