// The kit's cost line and shop model as tables of cases: the text of a cost held or short, and a shop's
// goods with their status, cells, purchases, prices taken and the buy confirmation's answers.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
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
  // The held figure is followed by a blank that lies inside the paint, then the slash, then the
  // gap. Held 3 of 10 is short, so "3 " is painted and "/10" follows with no gap; the next line
  // differs only in its gap and gives "/ 2".
  const CostLine stones{.red = "#FF4343FF", .form = CostLine::Form::HeldOfNeed, .gap = "", .number = {}};
  const CostLine copies{.red = "#FF4343FF", .form = CostLine::Form::HeldOfNeed, .gap = " ", .number = {}};
  // Only the figure painted, the slash outside the red with a blank on either side.
  const CostLine signets{.red = "#FF0000FF",
                         .form = CostLine::Form::HeldOfNeed,
                         .gap = " ",
                         .heldTail = "",
                         .slash = " /",
                         .number = {}};
  // This form writes only the need and paints that when it is short. The number function shapes
  // the figure: 20000 stays as it is, while 600000 becomes 60萬.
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
    // Holding exactly the need is enough: 10 of 10 and 130 of 130 are affordable, 129 of 130 is
    // not.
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
    // Paint takes a finished text and the caller's own verdict and compares nothing itself.
    // Without an enough colour, a text that is not short comes back without tags.
    EXPECT_EQ(c.line->Paint("12萬", c.shortOf), c.text);
  }
  // Text reaches the same paint by comparing held with need: 50 against 100 is short and red, 100
  // against 100 wears the enough colour. The held 50 does not appear in this form.
  EXPECT_EQ(priced.Text(50, 100), "<color=#FF0000FF>100</color>");
  EXPECT_EQ(priced.Text(100, 100), "<color=#FFFFFFFF>100</color>");
}

Goods Row(int64_t key, int64_t id, std::optional<int64_t> left, int64_t lord = 0, int64_t vip = 0,
          bool sound = true) {
  Goods g;
  // Unless a case says otherwise, a row costs 300 of item 13, asks for no level and is sound. An
  // empty left means no limit, which is different from 0, nothing left.
  g.key = key, g.id = id, g.price = {client::GoodsPrice{13, 300}}, g.left = left;
  g.lordLevel = lord, g.vipLevel = vip, g.sound = sound;
  return g;
}

TEST(ShopModel, RowsTakeTheirStatusCellsAndPurchases) {
  ShopModel shop({"test shop", 6, true});
  Goods noPrice = Row(6, 6001, 3);
  // Three are left and no level is asked, so the missing price alone makes this row count as
  // bought.
  noPrice.price.clear();
  shop.Load({Row(1, 60010, 1), Row(2, 60011, 0), Row(3, 6001, std::nullopt, 30), Row(4, 6001, 5, 0, 8),
             Row(5, 6001, 2, 0, 0, false), noPrice});
  struct Case {
    std::size_t row;
    int64_t lord, vip;
    GoodsStatus status;
  };
  // Levels are met when equal: a row asking for lord level 30 is locked at 29 and on sale at 30,
  // and VIP 8 works the same way. Index 6 lies past the six rows loaded and still gets an answer,
  // so a screen may ask about a cell that has no row.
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
  // Recording a purchase lowers what is left: 1 becomes 0 and the status turns to Bought without a
  // new load. The second call finds 0 and leaves it there.
  shop.Bought(0);
  EXPECT_EQ(shop.Status(0, 1, 0), GoodsStatus::Bought) << "its one purchase made";
  shop.Bought(0);
  EXPECT_EQ(*shop.Row(0)->left, 0) << "never below nothing left";
  shop.Bought(2, 4);
  EXPECT_FALSE(shop.Row(2)->left) << "an unlimited row stays unlimited";

  // Loading replaces the rows. Six cells are fixed by the shop's policy, so with two rows cells 0
  // and 1 are shown, and the third field of the policy hides those from 2 on.
  shop.Load({Row(1, 60010, 1), Row(2, 60011, 1)});
  EXPECT_EQ(shop.Cells(), 6u);
  EXPECT_TRUE(shop.CellShown(1));
  EXPECT_FALSE(shop.CellShown(2)) << "fewer rows than cells hide the empty ones";
  // With the hiding turned off, cell 3 is shown although no row has been loaded.
  ShopModel keeps({"kept cells", 4, false});
  EXPECT_TRUE(keeps.CellShown(3));
  // A cell count of 0 makes the number of cells follow the rows, so three rows give three cells.
  ShopModel perRow({"one cell a row", 0, true});
  perRow.Load({Row(1, 6001, 1), Row(2, 6001, 1), Row(3, 6001, 1)});
  EXPECT_EQ(perRow.Cells(), 3u);
}

// A guild's shop: the lock follows the guild's level as the shop asks it at each status, a bought-out row
// stays bought out whatever the level, and a shop without the policy ignores the rows' guild levels.
TEST(ShopModel, AGuildShopLocksRowsAboveTheGuildsLevel) {
  int64_t level = 4;
  // The level is read through the function when a status is asked for, so the shop needs no reload
  // when the guild's level changes. The captured variable must outlive the shop, and it does
  // because it is declared before it.
  ShopModel guild({.name = "guild shop", .guildLevel = [&level] { return level; }});
  ShopModel plain({.name = "plain shop"});
  const auto at = [](int64_t need, std::optional<int64_t> left) {
    Goods g = Row(1, 6001, left);
    g.guildLevel = need;
    return g;
  };
  struct Case {
    int64_t guildLevel, need;
    std::optional<int64_t> left;
    GoodsStatus guildShop, plainShop;
  };
  // A level equal to the need unlocks the row: 4 of 5 is locked, 5 of 5 is on sale. The lord level
  // of 100 and VIP 15 passed below rule out the other locks, and the rows ask for neither.
  for (const Case& c : std::vector<Case>{
           {4, 5, 2, GoodsStatus::LockedByGuild, GoodsStatus::OnSale},
           {5, 5, 2, GoodsStatus::OnSale, GoodsStatus::OnSale},
           {4, 0, 2, GoodsStatus::OnSale, GoodsStatus::OnSale},  // no level asked
           {4, 5, 0, GoodsStatus::Bought, GoodsStatus::Bought},  // bought out before locked
           {1, 3, std::nullopt, GoodsStatus::LockedByGuild, GoodsStatus::OnSale},
       }) {
    SCOPED_TRACE(std::to_string(c.guildLevel) + " of " + std::to_string(c.need));
    level = c.guildLevel;
    guild.Load({at(c.need, c.left)});
    plain.Load({at(c.need, c.left)});
    EXPECT_EQ(guild.Status(0, 100, 15), c.guildShop);
    EXPECT_EQ(plain.Status(0, 100, 15), c.plainShop);
    EXPECT_EQ(guild.CanBuy(0, 100, 15), c.guildShop == GoodsStatus::OnSale);
  }
}

TEST(ShopModel, AnAllowanceCountsPurchasesAgainstItsLimit) {
  // A count at the top of the type's range leaves no room for adding: count + 1 would overflow. 5
  // - kMax still fits, so the limit can be judged by what is left.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* what;
    client::GoodsAllowance allowance;
    int64_t n;
    bool allows;
    int64_t left;  // for a limited row
  };
  // An allowance is the limit followed by the count bought. With {5, 3} two are left, so 2 is
  // allowed and 3 is not. A limit of 0 means no limit, though a purchase of 0 is still refused,
  // and a negative limit allows nothing.
  for (const Case& c :
       std::vector<Case>{{"no limit", {0, 40}, 1000, true, 0},
                         {"no limit, no purchase", {0, 0}, 0, false, 0},
                         {"room for two", {5, 3}, 2, true, 2},
                         {"one past", {5, 3}, 3, false, 2},
                         {"bought out", {5, 5}, 1, false, 0},
                         {"counted past the limit", {5, 6}, 1, false, -1},
                         {"never sold", {-1, 0}, 1, false, -1},
                         {"a count at the end of the range", {5, kMax}, 1, false, 5 - kMax}}) {
    EXPECT_EQ(c.allowance.Allows(c.n), c.allows) << c.what;
    // What is left has a meaning only under a limit, so that column is not read for the cases
    // without one.
    if (c.allowance.Limited()) {
      EXPECT_EQ(c.allowance.Left(), c.left) << c.what;
    }
  }
}

TEST(ShopModel, GrowingPricesSumFromThePurchasesMadeAndStayInTheCountRange) {
  const std::vector<int64_t> growing{10, 20, 40};
  // Twice 2^52 is 2^53, one above the largest count of 2^53 - 1, so two purchases at this price
  // have no total.
  constexpr int64_t kBig = int64_t{1} << 52;
  struct Case {
    const char* what;
    std::vector<int64_t> prices;
    int64_t bought, n;
    std::optional<int64_t> total;
  };
  // The number bought is the place in the list where the sum starts. With 1 bought and 4 wanted,
  // it begins at 20 and goes on at 40 for the other three, 140 in all. The last case asks for 2^52
  // purchases at once, which a sum taking one purchase at a time could not finish in a test's
  // time.
  for (const Case& c : std::vector<Case>{
           {"fixed", {30}, 7, 4, 120},
           {"the first purchases", growing, 0, 2, 30},
           {"past the list's end the last entry", growing, 1, 4, 20 + 40 + 40 + 40},
           {"all past the end", growing, 9, 3, 120},
           {"a negative count reads from the start", growing, -3, 1, 10},
           {"no purchase", growing, 0, 0, std::nullopt},
           {"no prices", {}, 0, 1, std::nullopt},
           {"a fixed total past the range", {kBig}, 0, 2, std::nullopt},
           {"a growing total past the range", {1, kBig}, 0, 3, std::nullopt},
           {"many past the end at once", {1, 4}, 0, kBig, std::nullopt},
       }) {
    EXPECT_EQ(client::GrowingTotal(c.prices, c.bought, c.n), c.total) << c.what;
  }
  // The place is counted from 0: 1 reads the second entry, 20, and 99 lies past the end and reads
  // the last, 40.
  EXPECT_EQ(client::GrowingPrice(growing, 1), 20);
  EXPECT_EQ(client::GrowingPrice(growing, 99), 40);
}

TEST(ShopModel, APriceInAnyItemIsTakenWhenPositiveInRangeAndHeld) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  auto& user = tc.Get<client::GameUser>();
  // The amounts sit at the edge of the prices below: 50 held of item 10 just pays 50, while 49 of
  // item 11 falls one short.
  for (const auto& [item, held] : {std::pair{10, 50}, {13, 1000}, {104, 60}, {11, 49}})
    user.SaveItem(item, held);
  // No goods are loaded: the check depends on the price given and on what the player holds, not on
  // the shop's rows.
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
    // A reason is written exactly when the price is refused. It starts empty for each case, so a
    // reason from an earlier case cannot pass for this one.
    EXPECT_EQ(why.empty(), c.taken) << why;
    if (c.taken) {
      EXPECT_EQ(*taken, *c.price);
    }
  }
}

// A price of several pairs: each pair judged as a single one, a currency named twice judged by its sum,
// and n purchases paying every amount n times; one pair refused refuses the whole price.
TEST(ShopModel, APriceOfSeveralPairsIsTakenWholeOrNotAtAll) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  auto& user = tc.Get<client::GameUser>();
  for (const auto& [item, held] : {std::pair{17, 600}, {18, 600}, {10, 50}}) user.SaveItem(item, held);
  // Set to 0 explicitly, so the case of a currency not held does not depend on what the login gave
  // the player.
  user.SaveItem(11, 0);
  const ShopModel shop({"test shop", 0, true});
  using client::GoodsPrices;
  // kMax / 2 + 1 is 2^52, which is in range by itself; two purchases come to 2^53, one past it.
  // That case shows that the product has to be checked as well as the amount.
  constexpr int64_t kMax = (int64_t{1} << 53) - 1;
  struct Case {
    const char* what;
    GoodsPrices price;
    int64_t times;
    std::optional<GoodsPrices> taken;
  };
  // The answer holds the amounts already multiplied: {18, 200} three times gives {18, 600},
  // exactly what is held. Named twice, 400 and 300 fit one by one but make 700 and are refused;
  // 400 and 200 make 600 and come back as two pairs, not merged into one.
  for (const Case& c : std::vector<Case>{
           {"one pair three times", {{18, 200}}, 3, GoodsPrices{{18, 600}}},
           {"two currencies", {{17, 100}, {10, 50}}, 1, GoodsPrices{{17, 100}, {10, 50}}},
           {"the second pair above what is held", {{17, 100}, {10, 51}}, 1, std::nullopt},
           {"three purchases past the honour held", {{17, 201}}, 3, std::nullopt},
           {"a currency named twice is summed", {{18, 400}, {18, 300}}, 1, std::nullopt},
           {"a currency named twice within what is held",
            {{18, 400}, {18, 200}},
            1,
            GoodsPrices{{18, 400}, {18, 200}}},
           {"a pair of nothing", {{17, 100}, {10, 0}}, 1, std::nullopt},
           {"a negative amount", {{18, -5}}, 1, std::nullopt},
           {"no item", {{0, 5}}, 1, std::nullopt},
           {"an amount past the range", {{18, kMax + 1}}, 1, std::nullopt},
           {"a product past the range", {{18, kMax / 2 + 1}}, 2, std::nullopt},
           {"no pair", {}, 1, std::nullopt},
           {"no purchase", {{18, 1}}, 0, std::nullopt},
           {"a currency none is held of", {{11, 1}}, 1, std::nullopt},
       }) {
    SCOPED_TRACE(c.what);
    std::string why;
    const auto taken = shop.TakenPrice(c.price, c.times, user, why);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(why.empty(), c.taken.has_value()) << why;
  }
}

// What a price needs before the dialog opens, and the dialog's price function: the currencies short in
// the price's order, n purchases priced as a flat list, and no price past the day's allowance.
TEST(ShopModel, ShortCurrenciesAndThePerCountPriceFollowTheUnitPrice) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc);
  auto& user = tc.Get<client::GameUser>();
  user.SaveItem(17, 300);
  user.SaveItem(10, 20);
  user.SaveItem(11, 5000);
  using client::GoodsPrices;
  const GoodsPrices honourAndGems{{17, 500}, {11, 100}, {10, 30}};
  // Of 17 only 300 of 500 are held and of 10 only 20 of 30, while 11 is covered, so the two short
  // ones come back in the order of the price.
  EXPECT_EQ(client::ShortCurrencies(honourAndGems, user), (std::vector<int64_t>{17, 10}));
  // The last argument is the number of purchases: three at 100 need 300 of item 17, just what is
  // held, and a fourth makes it short.
  EXPECT_EQ(client::ShortCurrencies({{17, 100}, {11, 100}}, user, 3), (std::vector<int64_t>{}));
  EXPECT_EQ(client::ShortCurrencies({{17, 100}, {11, 100}}, user, 4), (std::vector<int64_t>{17}));
  // The two amounts are added up, 400 against 300 held, and the currency is named once though it
  // stands in the price twice.
  EXPECT_EQ(client::ShortCurrencies({{17, 200}, {17, 200}}, user), (std::vector<int64_t>{17}));
  EXPECT_EQ(client::ShortCurrencies({{17, int64_t{1} << 52}}, user, 4), (std::vector<int64_t>{17}))
      << "a price past the range is more than anyone holds";

  // The result is a function from a count to a flat list of item and amount by turns, each amount
  // multiplied by the count: 3 gives 600 and 15. An empty list stands for no price, so a caller
  // has to check for it before reading pairs.
  const client::BuyPropCost limited = client::PerCountCost({{18, 200}, {10, 5}}, 3);
  EXPECT_EQ(limited(1), (std::vector<int64_t>{18, 200, 10, 5}));
  EXPECT_EQ(limited(3), (std::vector<int64_t>{18, 600, 10, 15}));
  EXPECT_TRUE(limited(4).empty()) << "past the day's allowance there is no price";
  EXPECT_TRUE(limited(0).empty());
  // An allowance of 0 means no limit, so 50 purchases are priced at 50 * 200 = 10000. Only the
  // range of counts then stops the price.
  const client::BuyPropCost open = client::PerCountCost({{18, 200}}, 0);
  EXPECT_EQ(open(50), (std::vector<int64_t>{18, 10000}));
  EXPECT_TRUE(open(int64_t{1} << 50).empty()) << "a whole price past the range of counts";

  // This reads the flat list back into pairs. An odd length leaves an item without an amount and
  // gives nothing, while an empty list is valid and gives a price without pairs.
  EXPECT_EQ(client::PricePairs({17, 100, 10, 5}), (GoodsPrices{{17, 100}, {10, 5}}));
  EXPECT_FALSE(client::PricePairs({17, 100, 10}));
  EXPECT_EQ(client::PricePairs({}), GoodsPrices{});
}

// Rows put down behind the others: one row by its place, or every row a rule names, those in the
// reverse of their order before; a row held back by the shop's own rule is locked.
TEST(ShopModel, RowsPutDownGoBehindTheOthersInReverseOrder) {
  // Keys are given in loading order, so the list of keys shows directly where each row has moved.
  const auto keys = [](const ShopModel& shop) {
    std::vector<int64_t> out;
    for (const Goods& g : shop.Rows()) out.push_back(g.key);
    return out;
  };
  ShopModel shop({"test shop", 0, true});
  // A sold out, B, C sold out, D.
  shop.Load({Row(1, 6001, 0), Row(2, 6001, 2), Row(3, 6001, 0), Row(4, 6001, 1)});
  // Rows 2 and 4 keep their order and the sold-out 1 and 3 follow as 3, 1. Walking from the last
  // row and moving each match to the end gives the same: first 1, 2, 4, 3 and then 2, 4, 3, 1.
  shop.PutDownWhere([](const Goods& g) { return g.left && *g.left == 0; });
  EXPECT_EQ(keys(shop), (std::vector<int64_t>{2, 4, 3, 1}));
  // A, B, C, D with B and D not offered.
  shop.Load({Row(1, 6001, 1), Row(2, 6001, 0), Row(3, 6001, 1), Row(4, 6001, 0)});
  // Comparing the optional directly with 0 is false for an empty one, so a row without a limit is
  // not put down; the rule is the same as the one spelled out above.
  shop.PutDownWhere([](const Goods& g) { return g.left == 0; });
  EXPECT_EQ(keys(shop), (std::vector<int64_t>{1, 3, 4, 2}));
  // The argument is the row's present place and not its key: place 0 holds key 1 here, and the
  // rows behind it each move up by one.
  EXPECT_TRUE(shop.PutDown(0));
  EXPECT_EQ(keys(shop), (std::vector<int64_t>{3, 4, 2, 1}));
  EXPECT_TRUE(shop.PutDown(3)) << "the last row stays last";
  EXPECT_EQ(keys(shop), (std::vector<int64_t>{3, 4, 2, 1}));
  // With four rows, place 4 is past the end, so the call gives false and the order stays as it
  // was.
  EXPECT_FALSE(shop.PutDown(4));
  EXPECT_EQ(keys(shop), (std::vector<int64_t>{3, 4, 2, 1}));

  Goods locked = Row(5, 6001, 1);
  locked.locked = true;
  Goods lockedAndOut = Row(6, 6001, 0);
  lockedAndOut.locked = true;
  // This lock wins over a row that is bought out, unlike the guild lock, where a row with nothing
  // left stays Bought.
  shop.Load({locked, lockedAndOut});
  EXPECT_EQ(shop.Status(0, 100, 15), GoodsStatus::Locked);
  EXPECT_EQ(shop.Status(1, 100, 15), GoodsStatus::Locked) << "held back before it is counted";
  EXPECT_FALSE(shop.CanBuy(0, 100, 15));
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
  // An answer is matched by its opening's number. A wrong number leaves the wait in place, so 7
  // still gives row 1 afterwards; the right one ends it. Loading goods drops the wait, since row 1
  // may now be another item, and a new opening replaces the older one.
  for (const Case& c : std::vector<Case>{
           {"its own opening", [] {}, 7, 1, std::nullopt},
           {"another screen's opening", [] {}, 8, std::nullopt, 1},
           {"no opening", [] {}, 0, std::nullopt, 1},
           {"goods fetched again", [&] { load(); }, 7, std::nullopt, std::nullopt},
           {"opened again for another row", [&] { shop.AwaitConfirmation(9, 0); }, 7, std::nullopt,
            std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    // One shop serves all the cases, so each begins with a fresh load, which also clears a wait
    // that the case before may have left open.
    load();
    shop.AwaitConfirmation(7, 1);
    c.between();
    EXPECT_EQ(shop.Confirmed(c.answer), c.row);
    EXPECT_EQ(shop.Confirmed(7), c.ownAfter) << "answered once at most";
  }
  // The last case leaves opening 9 waiting. Loading clears it, so the check below speaks only of
  // the refused opening, whose number is 0.
  load();
  shop.AwaitConfirmation(0, 1);
  EXPECT_FALSE(shop.Awaiting()) << "a refused opening awaits nothing";
}

}  // namespace
