// The modes' energy-drug top-up over the real item shop and the overlay's two dialogs: which dialog
// opens, what it offers, what a purchase or a use costs and adds, and which answers count.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/Open.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::EnergyTopUp;
using host::Json;
using testsupport::TestClient;

// kDrug is what the shop row sells and the use dialog spends; kEnergy is the item the awards add.
constexpr int64_t kDrug = 6001, kEnergy = 15, kGem = 10;

// A lord of VIP 4 (three drugs a day) holding `drugs`, with the item shop's drug row bought `bought`
// times today at the prices (10, 20, 40).
struct TopUp {
  // The shop table is replaced before the client starts, the login sets VIP and drugs, and the
  // shop's state is fetched before the top-up is built. Later steps rely on that order: an offer
  // needs both the prices and the number bought today.
  explicit TopUp(int64_t drugs, int64_t bought, client::EnergyTopUpPolicy policy = {})
      : tc(testsupport::TestOptions{
            .dataFiles = {testsupport::ShippedTableWith(
                "Itemstore.json",
                {{"1", {{"key", 1}, {"item", {kDrug, 1}}, {"cost", {10, 20, 40}}, {"limit", -1}}}})}}) {
    testsupport::LogInWith(tc, "midgame", [drugs](Json& login) {
      login["role"]["vip"] = 4;
      login["pack"]["items"][std::to_string(kDrug)] = drugs;
      // With no drugs the entry is removed rather than left at 0, so the pack holds no such item
      // at all.
      if (drugs == 0) login["pack"]["items"].erase(std::to_string(kDrug));
    });
    // The answer has to be in place before RequestStore asks for it. Here `limit` carries the
    // number already bought today, unlike the table's own `limit` of -1.
    tc.server->answers["RequestStore"] = {{"normal", {{{"key", 1}, {"id", kDrug}, {"limit", bought}}}}};
    tc.Get<client::LottoShop>().RequestStore({});
    // These frames let the request and its answer pass, so that the row already counts today's
    // purchases when a test makes its offer.
    tc.Frame();
    tc.Frame();
    client::Client& c = *tc.client;
    // The real dialog openers are wrapped so that the number of the latest opening is kept in
    // `opened`. A test needs that number to answer as the dialog would, since answers are matched
    // by it.
    top = std::make_unique<EnergyTopUp>(
        c, shown,
        client::EnergyTopUpCalls{
            .getPropById = [&c](int64_t id) { return client::LottoPanelGetPropById(c, id); },
            .openBuy =
                [&c, this](const client::OpenBuyPropPanel& a) {
                  return opened = client::AuxExPanelOnOpenBuyPropPanel(c, a);
                },
            .openBatchUse =
                [&c, this](int64_t id) { return opened = client::AuxExPanelOnOpenBatchUsePanel(c, id); }},
        std::move(policy));
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Looks the row up afresh on each call; null when the shop has no row for the drug.
  client::ItemShopRow* Row() {
    auto handle = client::LottoPanelGetPropById(*tc.client, kDrug);
    return handle ? handle->Row() : nullptr;
  }
  // Copies the sequence number of the latest request of that name into the reply, so that the
  // client can pair the two. The request must already have been sent, as its record is used
  // without a check.
  void Answer(const std::string& name, Json reply) {
    reply["seq"] = tc.server->Last(name)->body["seq"];
    tc.server->Send(name, reply);
    tc.Frame();
    tc.Frame();
  }

  // The top-up is declared after the client and the lifetime it was given, so it is destroyed
  // before both.
  TestClient tc;
  host::Lifetime shown;
  std::unique_ptr<EnergyTopUp> top;
  client::DialogOpening opened = 0;  // the last dialog the top-up opened
};

TEST(EnergyTopUp, TheUseDialogWhenADrugIsHeldElseTheBuyDialogWithWhatTheDayAllows) {
  struct Case {
    const char* name;
    int64_t drugs, bought;
    const char* shown;  // the overlay's dialog, or none
    const char* tip;
    const char* toast;
  };
  // The tip is the day's allowance less what was bought: 3 - 0 gives 3, 3 - 2 gives 1. At 3 - 3
  // nothing is left, so no dialog opens and a toast appears. A held drug takes precedence over
  // buying.
  const Case cases[] = {
      {"a drug held", 2, 0, "BatchUse", nullptr, nullptr},
      {"none held, none bought", 0, 0, "BuyProp", "今日還可購買: 3次\n(購買價格每日0點刷新)", nullptr},
      {"none held, two bought", 0, 2, "BuyProp", "今日還可購買: 1次\n(購買價格每日0點刷新)", nullptr},
      {"none held, the day's three bought", 0, 3, nullptr, nullptr, "道具不足"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TopUp t(k.drugs, k.bought);
    auto aux = t.tc.Under("AuxEx");
    // Taken before the offer and compared after a further frame, so that a request queued by the
    // offer would be counted too.
    const std::size_t sent = t.tc.server->sent.size();
    t.top->Offer();
    // A null `shown` expects both dialogs to be hidden. The conversion to a string is needed
    // because comparing two char pointers would compare addresses.
    EXPECT_EQ(aux.IsShown("BatchUse"), k.shown && std::string(k.shown) == "BatchUse");
    EXPECT_EQ(aux.IsShown("BuyProp"), k.shown && std::string(k.shown) == "BuyProp");
    if (k.tip) {
      EXPECT_EQ(aux.Text("BuyProp/Tip"), k.tip);
    }
    if (k.toast) {
      EXPECT_EQ(t.tc.LastToast(), k.toast);
    }
    t.tc.Frame();
    EXPECT_EQ(t.tc.server->sent.size(), sent) << "an offer sends nothing";
  }
}

TEST(EnergyTopUp, APurchaseTakesTheRisingPriceOfItsCountAndCountsItOnTheShopsRow) {
  struct Case {
    const char* name;
    Json result;
    bool succeeds;
  };
  // Both an empty text and null mean success. The refusal carries its reason as the result, and
  // that text is what the toast shows.
  const Case cases[] = {
      {"result \"\"", "", true},
      {"result null", nullptr, true},
      {"refused", "鉆石不足", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TopUp t(0, 1);
    auto aux = t.tc.Under("AuxEx");
    // Read before the offer, so the checks below measure just what this purchase changes.
    const int64_t gems = t.User().GetGem(), energy = t.User().GetEnergy();
    t.top->Offer();
    ASSERT_TRUE(aux.IsShown("BuyProp"));
    // One drug was bought today, so the next one costs the second price of (10, 20, 40).
    EXPECT_EQ(aux.Text("BuyProp/Costs/Cost1/Amount"), "20") << "the day's second purchase";
    ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
    // Two drugs cost 20 + 40 = 60, the second and third prices added up, not twice the first one
    // shown.
    EXPECT_EQ(aux.Text("BuyProp/Costs/Cost1/Amount"), "60");
    // The allowance is 3 - 1 = 2, so this further tap leaves the count at 2.
    ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
    EXPECT_EQ(aux.Text("BuyProp/Count"), "2") << "the day allows two more";
    ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
    t.tc.Frame();
    const auto* buy = t.tc.server->Last("RequestStoreBuy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->body["key"], 1);
    EXPECT_EQ(buy->body["count"], 2);
    // Busy lasts from sending the request until its reply, whether that reply grants or refuses.
    EXPECT_TRUE(t.top->Busy());
    // The awards are sent with the refusal as well, which shows that the result decides and not
    // the presence of awards.
    t.Answer("RequestStoreBuy", {{"result", k.result}, {"awards", {{{"id", kEnergy}, {"count", 40}}}}});
    EXPECT_FALSE(t.top->Busy());
    EXPECT_EQ(t.User().GetGem(), k.succeeds ? gems - 60 : gems);
    EXPECT_EQ(t.User().GetEnergy(), k.succeeds ? energy + 40 : energy);
    ASSERT_NE(t.Row(), nullptr);
    // The row counts units and not purchases: 1 + 2 = 3, which uses up the day.
    EXPECT_EQ(t.Row()->cur, k.succeeds ? 3 : 1);
    if (!k.succeeds) {
      EXPECT_EQ(t.tc.LastToast(), "鉆石不足");
    }
  }
}

// Money first: only this top-up's own opening and item buy or use anything, once.
TEST(EnergyTopUp, OnlyItsOwnAnsweredOpeningSendsAndOnlyOnce) {
  using Answer = std::function<void(TopUp&, client::DialogOpening own)>;
  struct Case {
    const char* name;
    int64_t drugs;
    Answer answer;
    const char* request;
    // How many requests the answer may add to those sent before it.
    std::size_t requests;
  };
  // Puts the dialog's answer straight on the hub, so a case can give item ids, counts and opening
  // numbers that the dialog itself would not produce.
  const auto buy = [](TopUp& t, client::BuyPropClick e) { t.tc.host->hub.Broadcast(e); };
  const Case cases[] = {
      {"another screen's buy answer", 0,
       [&](TopUp& t, client::DialogOpening own) {
         // The item and count are valid here; just the opening number differs, so that number
         // alone must stop the purchase.
         buy(t, {true, kDrug, 2, own + 100});
       },
       "RequestStoreBuy", 0},
      {"an answer for another item", 0,
       [&](TopUp& t, client::DialogOpening own) {
         buy(t, {true, 5005, 2, own});
       },
       "RequestStoreBuy", 0},
      {"a cancel", 0,
       [&](TopUp& t, client::DialogOpening own) {
         buy(t, {false, {}, {}, own});
       },
       "RequestStoreBuy", 0},
      {"a double confirm", 0,
       [&](TopUp& t, client::DialogOpening own) {
         buy(t, {true, kDrug, 1, own});
         // The first confirm uses the opening up, so the second finds nothing to answer even
         // though no reply has come yet.
         buy(t, {true, kDrug, 1, own});
       },
       "RequestStoreBuy", 1},
      {"an answer after the screen hid", 0,
       [&](TopUp& t, client::DialogOpening own) {
         t.shown.Renew();
         buy(t, {true, kDrug, 1, own});
       },
       "RequestStoreBuy", 0},
      {"its own confirm", 0,
       [&](TopUp& t, client::DialogOpening own) {
         buy(t, {true, kDrug, 2, own});
       },
       "RequestStoreBuy", 1},
      {"a count the day does not allow", 0,
       [&](TopUp& t, client::DialogOpening own) {
         // One of the day's three is already bought, so 3 is one too many, while the 2 of the case
         // above is exactly what remains.
         buy(t, {true, kDrug, 3, own});
       },
       "RequestStoreBuy", 0},
      {"another screen's use answer", 2,
       [](TopUp& t, client::DialogOpening own) {
         // These cases hold two drugs, so the offer opened the use dialog and the answer is of the
         // other event type.
         t.tc.host->hub.Broadcast(client::BatchUseBtnClick{true, kDrug, 1, own + 100});
       },
       "RequestUseItem", 0},
      {"a double use", 2,
       [](TopUp& t, client::DialogOpening own) {
         t.tc.host->hub.Broadcast(client::BatchUseBtnClick{true, kDrug, 1, own});
         t.tc.host->hub.Broadcast(client::BatchUseBtnClick{true, kDrug, 1, own});
       },
       "RequestUseItem", 1},
      {"a use of 0", 2,
       [](TopUp& t, client::DialogOpening own) {
         t.tc.host->hub.Broadcast(client::BatchUseBtnClick{true, kDrug, 0, own});
       },
       "RequestUseItem", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TopUp t(k.drugs, 1);
    t.top->Offer();
    // `opened` starts at 0, so a number other than 0 proves that the offer opened a dialog.
    ASSERT_NE(t.opened, 0u);
    const std::size_t before = t.tc.server->Count(k.request);
    k.answer(t, t.opened);
    t.tc.Frame();
    EXPECT_EQ(t.tc.server->Count(k.request), before + k.requests);
  }
}

TEST(EnergyTopUp, AUseTakesTheDrugsAndAddsEachAward) {
  for (const Json& result : {Json(""), Json(nullptr)}) {
    SCOPED_TRACE(result.dump());
    TopUp t(3, 0);
    auto aux = t.tc.Under("AuxEx");
    const int64_t energy = t.User().GetEnergy();
    t.top->Offer();
    // The dialog starts at one drug, so one tap makes it 2, and using 2 of the 3 held leaves 1.
    ASSERT_TRUE(aux.Tap("BatchUse/AddOneBtn"));
    ASSERT_TRUE(aux.Tap("BatchUse/ConfirmBtn"));
    t.tc.Frame();
    const auto* use = t.tc.server->Last("RequestUseItem");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->body["item"], kDrug);
    EXPECT_EQ(use->body["count"], 2);
    t.Answer("RequestUseItem", {{"result", result}, {"awards", {{{"id", kEnergy}, {"count", 40}}}}});
    EXPECT_EQ(t.User().GetItem(kDrug), 1);
    // The award is added as the server sent it: 40 in total, not 40 for each of the two drugs.
    EXPECT_EQ(t.User().GetEnergy(), energy + 40);
  }
}

}  // namespace
