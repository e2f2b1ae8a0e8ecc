// The kit's cost line and shop model as tables of cases: the text of a cost held or short, and a shop's
// goods with their status, cells, purchases, prices taken and the buy confirmation's answers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/ShopModel.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::CostLine;
using client::Goods;
using client::GoodsStatus;
using client::ShopModel;

TEST(CostLine, ShortCostsAreRedAndTheFormFollowsTheScreen) {
  const CostLine stones{.red = "#FF4343FF", .form = CostLine::Form::HeldOfNeed, .gap = "", .number = {}};
  const CostLine copies{.red = "#FF4343FF", .form = CostLine::Form::HeldOfNeed, .gap = " ", .number = {}};
  // Only the figure painted, the slash outside the red with a blank on either side.
  const CostLine signets{.red = "#FF0000FF",
                         .form = CostLine::Form::HeldOfNeed,
                         .gap = " ",
                         .heldTail = "",
                         .slash = " /",
                         .number = {}};
  const CostLine gold{.red = "#FF4343FF", .form = CostLine::Form::Need, .gap = "", .number = [](int64_t n) {
                        return client::ConvertNum(static_cast<double>(n));
                      }};
  struct Case {
    const CostLine* line;
    int64_t held, need;
    std::string text;
    bool affordable;
  };
  for (const Case& c : std::vector<Case>{
           {&stones, 3, 10, "<color=#FF4343FF>3 </color>/10", false},
           {&stones, 10, 10, "10 /10", true},
           {&copies, 1, 2, "<color=#FF4343FF>1 </color>/ 2", false},
           {&copies, 4, 2, "4 / 2", true},
           {&gold, 19999, 20000, "<color=#FF4343FF>20000</color>", false},
           {&gold, 900000, 600000, "60萬", true},
           {&signets, 129, 130, "<color=#FF0000FF>129</color> / 130", false},
           {&signets, 130, 130, "130 / 130", true},
           {&stones, 0, 0, "0 /0", true},  // nothing to pay is never short
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.line->Text(c.held, c.need), c.text);
    EXPECT_EQ(CostLine::Affordable(c.held, c.need), c.affordable);
  }
}

// A figure the screen writes itself takes the same paint; a line with a colour for what can be paid
// wears it then, and the held-of-need form paints its held figure so too.
TEST(CostLine, APaintedFigureIsRedWhenShortAndWearsTheEnoughColourOtherwise) {
  const CostLine plain{.red = "#FF0000FF"};
  const CostLine priced{.red = "#FF0000FF", .form = CostLine::Form::Need, .enough = "#FFFFFFFF"};
  struct Case {
    const CostLine* line;
    bool shortOf;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {&plain, true, "<color=#FF0000FF>12萬</color>"},
           {&plain, false, "12萬"},
           {&priced, true, "<color=#FF0000FF>12萬</color>"},
           {&priced, false, "<color=#FFFFFFFF>12萬</color>"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.line->Paint("12萬", c.shortOf), c.text);
  }
  EXPECT_EQ(priced.Text(50, 100), "<color=#FF0000FF>100</color>");
  EXPECT_EQ(priced.Text(100, 100), "<color=#FFFFFFFF>100</color>");
}

Goods Row(int64_t key, int64_t id, std::optional<int64_t> left, int64_t lord = 0, int64_t vip = 0,
          bool sound = true) {
  Goods g;
  g.key = key, g.id = id, g.price = client::GoodsPrice{13, 300}, g.left = left;
  g.lordLevel = lord, g.vipLevel = vip, g.sound = sound;
  return g;
}

TEST(ShopModel, RowsTakeTheirStatusCellsAndPurchases) {
  ShopModel shop({"test shop", 6, true});
  Goods noPrice = Row(6, 6001, 3);
  noPrice.price.reset();
  shop.Load({Row(1, 60010, 1), Row(2, 60011, 0), Row(3, 6001, std::nullopt, 30), Row(4, 6001, 5, 0, 8),
             Row(5, 6001, 2, 0, 0, false), noPrice});
  struct Case {
    std::size_t row;
    int64_t lord, vip;
    GoodsStatus status;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1, 0, GoodsStatus::OnSale},
           {1, 100, 15, GoodsStatus::Bought},
           {2, 29, 15, GoodsStatus::LockedByLord},
           {2, 30, 0, GoodsStatus::OnSale},  // no limit
           {3, 100, 7, GoodsStatus::LockedByVip},
           {3, 100, 8, GoodsStatus::OnSale},
           {4, 100, 15, GoodsStatus::Bought},  // spelled wrongly by the reply: never sold
           {5, 100, 15, GoodsStatus::Bought},  // no price
           {6, 100, 15, GoodsStatus::Bought},  // no row
       }) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(shop.Status(c.row, c.lord, c.vip), c.status);
    EXPECT_EQ(shop.CanBuy(c.row, c.lord, c.vip), c.status == GoodsStatus::OnSale);
  }
  shop.Bought(0);
  EXPECT_EQ(shop.Status(0, 1, 0), GoodsStatus::Bought) << "its one purchase made";
  shop.Bought(0);
  EXPECT_EQ(*shop.Row(0)->left, 0) << "never below nothing left";
  shop.Bought(2, 4);
  EXPECT_FALSE(shop.Row(2)->left) << "an unlimited row stays unlimited";

  shop.Load({Row(1, 60010, 1), Row(2, 60011, 1)});
  EXPECT_EQ(shop.Cells(), 6u);
  EXPECT_TRUE(shop.CellShown(1));
  EXPECT_FALSE(shop.CellShown(2)) << "fewer rows than cells hide the empty ones";
  ShopModel keeps({"kept cells", 4, false});
  EXPECT_TRUE(keeps.CellShown(3));
  ShopModel perRow({"one cell a row", 0, true});
  perRow.Load({Row(1, 6001, 1), Row(2, 6001, 1), Row(3, 6001, 1)});
  EXPECT_EQ(perRow.Cells(), 3u);
}

TEST(ShopModel, APriceInAnyItemIsTakenWhenPositiveInRangeAndHeld) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  auto& user = tc.Get<client::GameUser>();
  for (const auto& [item, held] : {std::pair{10, 50}, {13, 1000}, {104, 60}, {11, 49}})
    user.SaveItem(item, held);
  const ShopModel shop({"test shop", 6, true});
  struct Case {
    std::optional<client::GoodsPrice> price;
    bool taken;
  };
  constexpr int64_t kMax = (int64_t{1} << 53) - 1;
  for (const Case& c : std::vector<Case>{{client::GoodsPrice{10, 50}, true},
                                         {client::GoodsPrice{13, 300}, true},
                                         // Any item the bag holds is a currency, as for the tap's check.
                                         {client::GoodsPrice{104, 50}, true},
                                         {client::GoodsPrice{11, 50}, false},
                                         {client::GoodsPrice{10, 0}, false},
                                         {client::GoodsPrice{13, -5}, false},
                                         {client::GoodsPrice{0, 5}, false},
                                         {client::GoodsPrice{-104, 5}, false},
                                         {client::GoodsPrice{10, kMax + 1}, false},
                                         {std::nullopt, false}}) {
    std::string why;
    const auto taken = shop.TakenPrice(c.price, user, why);
    EXPECT_EQ(taken.has_value(), c.taken) << why;
    EXPECT_EQ(why.empty(), c.taken) << why;
    if (c.taken) {
      EXPECT_EQ(*taken, *c.price);
    }
  }
}

TEST(ShopModel, TheConfirmationAnswersOnlyItsOwnOpeningForTheSameGoods) {
  ShopModel shop({"test shop", 6, true});
  const auto load = [&] { shop.Load({Row(1, 60010, 1), Row(2, 6001, 5)}); };
  struct Case {
    std::string name;
    std::function<void()> between;  // what happens after the opening, before the answer
    client::DialogOpening answer;
    std::optional<std::size_t> row;
    std::optional<std::size_t> ownAfter;  // what its own answer (7) gives afterwards
  };
  for (const Case& c : std::vector<Case>{
           {"its own opening", [] {}, 7, 1, std::nullopt},
           {"another screen's opening", [] {}, 8, std::nullopt, 1},
           {"no opening", [] {}, 0, std::nullopt, 1},
           {"goods fetched again", [&] { load(); }, 7, std::nullopt, std::nullopt},
           {"opened again for another row", [&] { shop.AwaitConfirmation(9, 0); }, 7, std::nullopt,
            std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    load();
    shop.AwaitConfirmation(7, 1);
    c.between();
    EXPECT_EQ(shop.Confirmed(c.answer), c.row);
    EXPECT_EQ(shop.Confirmed(7), c.ownAfter) << "answered once at most";
  }
  load();
  shop.AwaitConfirmation(0, 1);
  EXPECT_FALSE(shop.Awaiting()) << "a refused opening awaits nothing";
}

}  // namespace
