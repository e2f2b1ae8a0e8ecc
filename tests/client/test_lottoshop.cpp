// The summon screen's item shop and VIP gift bags through their own subtree (the part of the summon
// screen's layout they bind), the fake server and the buy dialog: the day's order, prices and
// allowances, one purchase at a time, the energy drug's handle, the bags' list, claims and level-ups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/LottoShop.h"
#include "client/view/heroes/LottoVip.h"
#include "client/view/heroes/Open.h"
#include "host/core/EventHub.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::LottoShop;
using client::LottoVip;

class Shop : public ::testing::Test {
protected:
  void SetUp() override {
    // This fixture answers the shop's and the gift bags' loads itself.
    ASSERT_TRUE(testsupport::BootRefused(tc, {"RequestStore", "RequestVipBundles"}));
    host::Json reply = testsupport::AccountLoginReply("midgame");
    reply["pack"]["gem"] = 60000;
    User().Initialize(reply);
    // The summon screen's shop and bag subtrees, as its layout holds them.
    host::Node& holder = tc.host->scene.Root().AddChild("ShopHost");
    tc.host->scene.Instantiate(tc.host->resources.LoadAssetFromBundle("lotto", "LottoShopFragment"), &holder);
    host::Node* root = holder.GetChild(0);
    ASSERT_NE(root, nullptr);
    root->name = "Content";
    host::Binder b(holder);
    ShopOf().Bind(b.Under("Content/Prop"));
    VipOf().Bind(b.Under("Content/Prop"), b.Under("Content/Pop"));
    ASSERT_TRUE(b.ok());
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  LottoShop& ShopOf() { return tc.Get<LottoShop>(); }
  LottoVip& VipOf() { return tc.Get<LottoVip>(); }
  void Answer(const std::string& name, host::Json body) {
    testsupport::AnswerLast(tc, name, std::move(body));
  }
  // Rows of the reply by key, each bought `limit` times today.
  void Load(const std::vector<std::pair<int64_t, int64_t>>& rows) {
    host::Json normal = host::Json::array();
    for (auto [key, bought] : rows) normal.push_back({{"key", key}, {"id", Item(key)}, {"limit", bought}});
    ASSERT_TRUE(ShopOf().RequestStore({}));
    Answer("RequestStore", {{"normal", normal}});
  }
  static int64_t Item(int64_t key) {
    static const std::map<int64_t, int64_t> kItems{{1, 6001}, {2, 90},   {3, 91},   {4, 5005},
                                                   {5, 50},   {6, 5011}, {7, 5009}, {8, 5122}};
    return kItems.at(key);
  }
  std::vector<int64_t> Keys() {
    std::vector<int64_t> keys;
    for (const auto& r : ShopOf().normal()) keys.push_back(r.key);
    return keys;
  }
  void ShowGoods() {
    tc.host->scene.Find("ShopHost/Content/Prop")->SetActive(true);
    ShopOf().FlushProp();
  }
  // Opens the buy dialog of a goods cell and confirms `count`.
  std::string Cell(int i) { return "ShopHost/Content/Prop/Goods/" + std::to_string(i); }
  testsupport::TestClient tc;
  host::Lifetime shown;
};

TEST_F(Shop, TheDaysRowsComeInTheirOrderWithPricesAndAllowances) {
  EXPECT_FALSE(client::LottoPanelGetPropById(*tc.client, 6001)) << "nothing before the first list";
  struct Case {
    std::vector<std::pair<int64_t, int64_t>> rows;
    std::vector<int64_t> order;
  };
  for (const Case& c : {Case{{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, {1, 6, 7, 2, 3, 4, 5}},
                        Case{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {1, 3, 4, 2}},
                        Case{{{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}}, Case{{{2, 0}, {1, 0}}, {2, 1}}}) {
    Load(c.rows);
    EXPECT_EQ(Keys(), c.order);
  }
  EXPECT_FALSE(client::LottoPanelGetPropById(*tc.client, 5011)) << "not sold today";
  Load({{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
  auto drug = client::LottoPanelGetPropById(*tc.client, 6001);
  ASSERT_TRUE(drug);
  ASSERT_NE(drug->Row(), nullptr);
  // VIP 3 drinks 2 a day; bought once, the growing list asks 40 next.
  EXPECT_EQ(drug->Row()->limit, 2);
  EXPECT_EQ(drug->Row()->price, 40);
  EXPECT_EQ(*ShopOf().PriceOf(*drug->Row(), 1), 40);
  EXPECT_FALSE(ShopOf().PriceOf(*drug->Row(), 2)) << "past the allowance";
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "購買次數超出上限"));
  const auto* fixed = ShopOf().GetPropById(5005)->Row();
  EXPECT_EQ(fixed->limit, 0);
  EXPECT_EQ(*ShopOf().PriceOf(*fixed, 3), 150);

  ShowGoods();
  // The drug row is first; the unlimited row (5005, key 4) shows no allowance.
  EXPECT_EQ(tc.Text(Cell(0) + "/Limit"), "今日可買: 1次");
  EXPECT_EQ(tc.Text(Cell(0) + "/Icon/Price"), "40");
  EXPECT_EQ(tc.Text(Cell(5) + "/Limit"), "");
  // A VIP rise raises the drug's allowance and keeps the day's count.
  User().role.vip = 5;
  tc.host->hub.Broadcast(client::VipLevelUp{3, 5});
  EXPECT_EQ(drug->Row()->limit, 4);
  EXPECT_EQ(drug->Row()->cur, 1);
  // A new list replaces the rows; the handle finds the new one.
  Load({{1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(drug->Row()->cur, 0);
}

// The server may count past the allowance: the cell shows what remains as it is, below 0 too, greyed.
TEST_F(Shop, AnAllowanceCountedPastItsLimitShowsItsNegativeRemainder) {
  for (const auto& [bought, text] : std::vector<std::pair<int64_t, std::string>>{
           {2, "今日可買: 0次"}, {3, "今日可買: -1次"}, {7, "今日可買: -5次"}}) {
    Load({{1, bought}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
    ShowGoods();
    EXPECT_EQ(tc.Text(Cell(0) + "/Limit"), text);
    const host::Node* buy = tc.Under(Cell(0)).Node("BuyBtn");
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->grey);
    EXPECT_FALSE(buy->takesTaps);
  }
}

TEST_F(Shop, TwoDrugsCostFortyAndSixtyGemsAndOnlyTheShopsOwnDialogBuys) {
  Load({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
  User().role.vip = 5;
  tc.host->hub.Broadcast(client::VipLevelUp{3, 5});
  ShowGoods();
  ShopOf().OnEnable(shown);
  std::vector<int64_t> progress;
  tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
      shown, [&](const client::UpdateDailyTaskProgress& e) { progress.push_back(e.count.value_or(1)); });
  // Buy once at 20 to make the next two 40 + 60.
  ASSERT_TRUE(ShopOf().RequestBuyProp(1, 1));
  Answer("RequestStoreBuy", {{"result", ""}, {"awards", {{{"id", 6001}, {"count", 1}}}}});
  const int64_t gems = User().GetGem();
  ASSERT_TRUE(tc.Tap(Cell(0) + "/BuyBtn"));
  EXPECT_EQ(ShopOf().GetPropPrice(2), (std::vector<int64_t>{10, 100}));
  // Another screen's dialog answering on the same event buys nothing.
  tc.host->hub.Broadcast(client::BuyPropClick{true, 6001, 2, 987654});
  EXPECT_EQ(tc.server->Count("RequestStoreBuy"), 1u);
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  ASSERT_EQ(tc.server->Count("RequestStoreBuy"), 2u);
  EXPECT_EQ(tc.server->Last("RequestStoreBuy")->body["count"], 2);
  EXPECT_FALSE(ShopOf().RequestBuyProp(1, 1)) << "one purchase at a time";
  EXPECT_FALSE(VipOf().RequestVipBagGet(1, 2)) << "the bags share the busy flag";
  EXPECT_EQ(User().GetGem(), gems) << "nothing taken before the reply";
  Answer("RequestStoreBuy", {{"result", ""}, {"awards", {{{"id", 6001}, {"count", 2}}}}});
  EXPECT_EQ(User().GetGem(), gems - 100);
  EXPECT_EQ(ShopOf().GetPropById(6001)->Row()->cur, 3);
  EXPECT_EQ(tc.Text(Cell(0) + "/Limit"), "今日可買: 1次");
  EXPECT_EQ(progress, (std::vector<int64_t>{1, 2}));
  // A refusal is toasted; a count of 0 sends nothing.
  ASSERT_TRUE(ShopOf().RequestBuyProp(2, 1));
  Answer("RequestStoreBuy", {{"result", "鉆石不足"}});
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_EQ(User().GetGem(), gems - 100);
  EXPECT_FALSE(ShopOf().RequestBuyProp(2, 0));
}

TEST_F(Shop, TheBagsListTheUnboughtLevelsThenTheNextAndAClaimRemovesItsLevel) {
  // VIP 3; bags 0 and 1 bought.
  ASSERT_TRUE(VipOf().RequestVipBundles({}));
  Answer("RequestVipBundles", {{"bundles", {1, 1, 0, 0}}});
  std::vector<int64_t> lv;
  for (const auto& r : VipOf().advanced()) lv.push_back(r.lv);
  EXPECT_EQ(lv, (std::vector<int64_t>{2, 3, 4}));
  EXPECT_TRUE(VipOf().JudgeRedPoint());
  tc.host->scene.Find("ShopHost/Content/Prop")->SetActive(true);
  VipOf().FlushProp();
  const std::string bags = "ShopHost/Content/Prop/Bags/";
  EXPECT_EQ(tc.Text(bags + "2/Name"), "會員4禮包");
  EXPECT_TRUE(tc.host->scene.Find(bags + "2/BuyBtn")->grey) << "the next level is a preview";
  // VIP 3's bag holds a hero: the items float, the hero is revealed a second later; the cost is taken.
  const int64_t gems = User().GetGem();
  ASSERT_TRUE(tc.Tap(bags + "1/BuyBtn"));
  EXPECT_EQ(tc.server->Last("RequestVipBagGet")->body["vip"], 3);
  Answer("RequestVipBagGet",
         {{"result", nullptr},
          {"awards", {{{"id", 50210}, {"hid", 903}, {"count", 1}}, {{"id", 10}, {"count", 200}}}}});
  EXPECT_EQ(User().GetGem(), gems + 200 - 500);
  EXPECT_EQ(User().GetPackHeros()->count("903"), 1u);
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
  tc.Advance(1.1);
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero"));
  lv.clear();
  for (const auto& r : VipOf().advanced()) lv.push_back(r.lv);
  EXPECT_EQ(lv, (std::vector<int64_t>{2, 4}));
  // A rise from 3 to 5 appends 5 and the preview 6.
  User().role.vip = 5;
  tc.host->hub.Broadcast(client::VipLevelUp{3, 5});
  lv.clear();
  for (const auto& r : VipOf().advanced()) lv.push_back(r.lv);
  EXPECT_EQ(lv, (std::vector<int64_t>{2, 4, 5, 6}));

  // At VIP 15 with every bag bought: an empty list and no dot.
  User().role.vip = 15;
  ASSERT_TRUE(VipOf().RequestVipBundles({}));
  Answer("RequestVipBundles",
         {{"bundles", host::Json::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}});
  EXPECT_TRUE(VipOf().advanced().empty());
  EXPECT_FALSE(VipOf().JudgeRedPoint());
}

// Each pair of a bag shows its own picture in its quality frame; only a fragment's is masked.
TEST_F(Shop, TheBagsContentsPopupShowsEachPairsPictureAndMasksOnlyFragments) {
  ASSERT_TRUE(VipOf().RequestVipBundles({}));
  Answer("RequestVipBundles", {{"bundles", {1, 1, 1, 0}}});
  tc.host->scene.Find("ShopHost/Content/Prop")->SetActive(true);
  VipOf().FlushProp();
  ASSERT_TRUE(tc.Tap("ShopHost/Content/Prop/Bags/0/Icon"));  // VIP 3's bag: a hero, gems, gold, drugs
  ASSERT_TRUE(tc.IsShown("ShopHost/Content/Pop"));
  auto& resource = tc.Get<client::Resource>();
  const auto slot = [&](int n, std::string_view path) {
    return tc.host->scene.Find("ShopHost/Content/Pop/Slots/Slot" + std::to_string(n) + "/" +
                               std::string(path));
  };
  const auto check = [&](const std::vector<int64_t>& ids, const std::vector<bool>& masked) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i]);
      const int n = static_cast<int>(i) + 1;
      ASSERT_TRUE(slot(n, "Icon") && slot(n, "Icon/Mask"));
      const host::Sprite& pic = slot(n, "Icon")->Get<host::Image>()->sprite;
      EXPECT_TRUE(pic);
      EXPECT_EQ(pic, resource.GetSprite(ids[i]));
      EXPECT_TRUE(slot(n, "Icon/Frame")->Get<host::Image>()->sprite);
      EXPECT_EQ(slot(n, "Icon/Mask")->activeSelf(), masked[i]);
    }
  };
  check({50210, 10, 11, 6001}, {false, false, false, false});
  // A fragment after a whole piece, in the slot a whole item had: the mask follows the pair.
  VipOf().HideVipBagPop();
  VipOf().ShowVipBagPop({10, 5, 10011, 3});
  check({10, 10011}, {false, true});
  EXPECT_FALSE(tc.host->scene.Find("ShopHost/Content/Pop/Slots/Slot3")->activeSelf());
  VipOf().ShowVipBagPop({10011, 3, 10, 5});
  check({10011, 10}, {true, false});
}

}  // namespace
