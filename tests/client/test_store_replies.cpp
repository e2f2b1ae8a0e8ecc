// What the warehouse and the hero store do with replies that cannot be trusted, as one table: one error
// line naming the message and the field, nothing changed that the reply cannot vouch for, no crash; and
// their busy flags freed by a disconnect.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/gear/PropStorePanel.h"
#include "client/view/gear/SoulStoreExPanel.h"
#include "host/core/Log.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;

// Opens the warehouse and the hero store against a fake server, answers their requests by hand,
// and compares the user's items, the goods rows and the log afterwards. One object is one
// logged-in client, and the tests build a new one for each case, so nothing bought or used in one
// case reaches the next. In the first table, run opens the screen and delivers the broken reply,
// and check then reads the state that is left. The second table sends a request, drops the
// connection in place of a reply, and reads the flag before and after.
class Stores {
public:
  Stores() {
    // EXPECT and not ASSERT: googletest's fatal checks work only in functions returning void,
    // which a constructor is not.
    EXPECT_TRUE(testsupport::BootRefused(tc, {"RequestPackage", "RequestHeroStore"}));
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    // The price {13, 200} of the cases below is paid in item 13, and the purchase with a bad price
    // compares against exactly these 1000.
    User().SaveItem(13, 1000);
    // Drops what the login wrote, so the search for a line and the dump on failure cover the case
    // alone.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  client::PropStorePanel& Warehouse() { return tc.Get<client::PropStorePanel>(); }
  client::SoulStoreExPanel& HeroStore() { return tc.Get<client::SoulStoreExPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  void OpenWarehouse(const Json& items) {
    Warehouse().Create();
    tc.Advance(0.1);
    Answer("RequestPackage", {{"items", items}});
  }
  // The case's row lands at index 0 and the fixed good row at index 1. Purchases and checks use
  // these indexes, not the keys.
  void OpenHeroStore(const Json& row) {
    HeroStore().Create();
    tc.Advance(0.1);
    Json goods =
        Json::array({row, {{"key", 2}, {"id", 6001}, {"count", 1}, {"price", {10, 50}}, {"limit", 2}}});
    Answer("RequestHeroStore", {{"normal", goods}, {"flushtime", 0}, {"flushcount", 3}});
  }
  testsupport::TestClient tc;
};

TEST(StoreReplies, BadInputWritesOneLineAndChangesOnlyWhatTheReplyVouchesFor) {
  struct Case {
    std::string what, line;
    std::function<void(Stores&)> run, check;
  };
  // Has neither price nor limit. Each case copies it and adds both, so that only the field under
  // test is wrong.
  const Json chip = {{"key", 1}, {"id", 50021}, {"count", 10}};
  const std::vector<Case> cases = {
      {"a store row without a price pair", "RequestHeroStore: normal[0] 'price' is not a pair",
       [&](Stores& s) {
         Json row = chip;
         row["price"] = {13};
         row["limit"] = 1;
         s.OpenHeroStore(row);
       },
       [](Stores& s) {
         // The broken row keeps its place in the list; were it removed, index 0 would be the good
         // row and this check would fail.
         EXPECT_FALSE(s.HeroStore().goods().CanBuy(0, 100, 12)) << "shown sold out";
         EXPECT_TRUE(s.HeroStore().goods().CanBuy(1, 100, 12)) << "the other rows stay";
         EXPECT_FALSE(s.HeroStore().RequestBuyProp(0, 10));
       }},
      {"a store row whose limit is not whole", "RequestHeroStore: normal[0] 'limit' is not a whole number",
       [&](Stores& s) {
         Json row = chip;
         row["price"] = {13, 200};
         row["limit"] = 1.5;
         s.OpenHeroStore(row);
       },
       [](Stores& s) { EXPECT_FALSE(s.HeroStore().goods().CanBuy(0, 100, 12)); }},
      {"a purchase reply whose price names no item",
       "RequestHeroStoreBuy: 'price' is not a pair of an item and an amount above 0",
       [&](Stores& s) {
         Json row = chip;
         row["price"] = {13, 200};
         row["limit"] = 2;
         s.OpenHeroStore(row);
         // A fatal check inside a lambda leaves only that lambda: on failure no reply is sent, but
         // the loop still goes on to the check.
         ASSERT_TRUE(s.HeroStore().RequestBuyProp(0, 10));
         s.tc.Frame();
         s.Answer("RequestHeroStoreBuy", {{"result", ""}, {"awards", Json::array()}, {"price", {-13, 200}}});
       },
       [](Stores& s) {
         // The two effects are separate: the limit of 2 drops to 1 left, while the price {-13,
         // 200} takes nothing from the 1000.
         EXPECT_EQ(s.User().GetItem(13), 1000) << "nothing taken";
         EXPECT_EQ(s.HeroStore().goods().Row(0)->left, 1) << "the purchase itself went through";
       }},
      {"a package key that is not a number", "CollectProp error, invalid id:abc",
       [](Stores& s) {
         s.OpenWarehouse({{"abc", 3}, {"5005", 2}});
       },
       [](Stores& s) {
         EXPECT_EQ(s.User().GetItem(5005), 2) << "the other entries are stored";
         ASSERT_EQ(s.Warehouse().props().size(), 1u);
       }},
      {"a negative count", "RequestPackage: items[6001]: the count is not a whole number of 0 or more",
       [](Stores& s) {
         s.OpenWarehouse({{"6001", -3}, {"5005", 2}});
       },
       [](Stores& s) {
         // The 40 come from the account's login data, so the bad entry neither overwrites nor
         // clears what the user already holds.
         EXPECT_EQ(s.User().GetItem(6001), 40) << "the entry is skipped";
         EXPECT_EQ(s.User().GetItem(5005), 2);
       }},
      {"a fractional count", "RequestPackage: items[6001]: the count is not a whole number",
       [](Stores& s) {
         s.OpenWarehouse({{"6001", 2.5}});
       },
       [](Stores& s) {
         // The user's count and the screen's list differ here: the 40 stay, but the list has no
         // row, because the reply's only entry was refused.
         EXPECT_EQ(s.User().GetItem(6001), 40);
         EXPECT_TRUE(s.Warehouse().props().empty());
       }},
      {"items that are not an object", "RequestPackage does not decode: 'items' is not an object",
       [](Stores& s) {
         s.OpenWarehouse(Json::array({6001, 3}));
       },
       [](Stores& s) { EXPECT_EQ(s.User().GetItem(6001), 40); }},
      {"use awards that are not a list", "RequestUseItem: 'awards' is not a list",
       [](Stores& s) {
         s.OpenWarehouse({{"5005", 3}});
         ASSERT_TRUE(s.Warehouse().RequestUseBox(5005, 2));
         s.tc.Frame();
         // Two pairs that each start with a text make a JSON object, not a list of one award; a
         // further pair of braces would make this reply valid.
         s.Answer("RequestUseItem", {{"result", ""}, {"awards", {{"id", 21011}, {"count", 5}}}});
       },
       [](Stores& s) {
         // 3 chests less the 2 used leave 1. Of the two package requests counted below, the first
         // came from opening the screen.
         EXPECT_EQ(s.User().GetItem(5005), 1) << "the used chests are still taken off";
         EXPECT_EQ(s.User().GetItem(21011), 0) << "nothing added";
         EXPECT_EQ(s.tc.server->Count("RequestPackage"), 2u) << "the bag is read again";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stores s;
    c.run(s);
    EXPECT_TRUE(s.tc.Logged(host::LogLevel::Error, c.line)) << [&] {
      std::string all;
      for (const auto& e : s.tc.host->log.Entries()) all += e.text + "\n";
      return all;
    }();
    c.check(s);
  }
}

TEST(StoreReplies, ADisconnectWhileABusyFlagIsSetFreesIt) {
  struct Case {
    std::string what;
    std::function<bool(Stores&)> send, busy;
  };
  // A purchase and a refresh share one flag, so both cases read isBuy.
  const std::vector<Case> cases = {
      {"a use", [](Stores& s) { return s.Warehouse().RequestUseBox(6001, 1); },
       [](Stores& s) { return s.Warehouse().isUse(); }},
      {"a purchase", [](Stores& s) { return s.HeroStore().RequestBuyProp(0, 1); },
       [](Stores& s) { return s.HeroStore().isBuy(); }},
      {"a refresh", [](Stores& s) { return s.HeroStore().RequestFlush(); },
       [](Stores& s) { return s.HeroStore().isBuy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stores s;
    // Row 0 is what the purchase case buys. The use case needs no open warehouse, as its item 6001
    // is in the account already.
    s.OpenHeroStore({{"key", 1}, {"id", 6001}, {"count", 1}, {"price", {10, 50}}, {"limit", 2}});
    ASSERT_TRUE(c.send(s));
    // Read before another frame runs, so the flag must be set by the call itself.
    EXPECT_TRUE(c.busy(s));
    s.tc.server->Drop();
    s.tc.Frame();
    s.tc.Frame();
    EXPECT_FALSE(c.busy(s));
  }
}

}  // namespace
