// The overlay's sell page: the sale opened by a bag screen's tag, ticks by hand and by quality, the
// hand-off to the bag screen and the return through its own call; and the extension page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/Views.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/RuneStorePanel.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "host/core/EventHub.h"
#include "support/BattleMode.h"

namespace {

using client::AuxExPanel;
using client::SellInfo;

// world comes first because tc and aux both refer to it. aux sees only what lies under AuxEx, so
// the bag screens' own nodes are reached through tc.
class SellPage : public ::testing::Test {
protected:
  AuxExPanel& Overlay() { return tc.Get<AuxExPanel>(); }
  // limit is the number of pieces that make one whole; the page prints it after the count, as in
  // "25 / 20". It does not cap the sale.
  SellInfo Stack(int64_t id, int64_t count, int64_t limit) {
    return {client::ItemView::New(*tc.client, id, count), limit};
  }
  // Hero chips of qualities 2, 2, 3, 4 and 4, in id order.
  std::vector<SellInfo> Chips() {
    // Per piece these sell for 200, 200, 300, 400 and 400, rising with the quality.
    return {Stack(50011, 4, 10), Stack(50021, 6, 10), Stack(50211, 2, 40), Stack(60011, 1, 80),
            Stack(70011, 3, 80)};
  }
  // Cells are named by their index from 0, so Cell(3) is the fourth stack handed to the page.
  std::string Cell(int i) { return "SellPage/List/Content/" + std::to_string(i); }
  // Gives an empty list both when no sale is open and when nothing is ticked. A test that has to
  // tell these apart asks SellChoice itself, which is null without a sale.
  std::vector<int64_t> Chosen() {
    std::vector<int64_t> ids;
    if (const auto* s = world.tc.Get<AuxExPanel>().SellChoice()) {
      for (const auto& [id, v] : *s) ids.push_back(id);
    }
    return ids;
  }
  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
  testsupport::ScopedDriver aux = world.tc.Under("AuxEx");
};

TEST_F(SellPage, EachTagOpensItsSaleWithItsTitleAndCurrencyAndOtherTagsOpenNothing) {
  struct Case {
    const char* tag;
    const char* icon;
  };
  for (const Case& c : {Case{"英雄碎片", "小圖標_靈魂碎片"}, Case{"裝備碎片", "小圖標_威望"},
                        Case{"符文碎片", "小圖標_覺醒石"}}) {
    SCOPED_TRACE(c.tag);
    // The same stack is used for every tag, so the differences in title and icon can come only
    // from the tag.
    Overlay().ShowSellPage(c.tag, std::vector<SellInfo>{Stack(11011, 25, 20)});
    ASSERT_TRUE(aux.IsShown("SellPage"));
    EXPECT_EQ(aux.Text("SellPage/Title"), std::string("選擇") + c.tag);
    EXPECT_EQ(aux.Node("SellPage/Bottom/Icon")->Get<host::Image>()->sprite.name(), c.icon);
    // 25 pieces at 100 each, 20 of them make one whole.
    EXPECT_EQ(aux.Text(Cell(0) + "/Count"), "數量: 25 / 20");
    EXPECT_EQ(aux.Text(Cell(0) + "/Price"), "價格: 2500");
    ASSERT_TRUE(aux.Tap("SellPage/BackBtn"));
    EXPECT_FALSE(aux.IsShown("SellPage"));
  }
  // Each bag screen hides its list while the page is up and gets it back when the page closes.
  struct Bag {
    // tab, sell and list are paths from the scene's root, not under AuxEx, since they belong to
    // the bag screens.
    const char* tab;
    const char* sell;
    const char* list;
    std::function<void()> open;
  };
  const Bag bags[] = {
      {"HeroStore/英雄碎片", "HeroStore/SellBtn", "HeroStore/List",
       [this] { tc.Get<client::HeroStorePanel>().Create(); }},
      {"EquipStore/ListPage/裝備碎片", "EquipStore/ListPage/SellBtn", "EquipStore/ListPage",
       [this] { tc.Get<client::EquipStorePanel>().Create(); }},
      {"RuneStore/符文碎片", "RuneStore/SellBtn", "RuneStore/List",
       [this] { tc.Get<client::RuneStorePanel>().Create(); }},
  };
  // The sale is started from the screen's own sell button here, so this covers the way from the
  // bag screen to the overlay and back.
  for (const Bag& b : bags) {
    SCOPED_TRACE(b.tab);
    b.open();
    tc.Advance(0.1);
    ASSERT_TRUE(tc.Tap(b.tab));
    ASSERT_TRUE(tc.Tap(b.sell));
    EXPECT_TRUE(aux.IsShown("SellPage"));
    EXPECT_FALSE(tc.IsShown(b.list));
    ASSERT_TRUE(aux.Tap("SellPage/BackBtn"));
    EXPECT_TRUE(tc.IsShown(b.list));
  }

  tc.host->log.Clear();
  // The list is present though empty, so it is the unknown tag that gets refused. The next call
  // turns this round, with a known tag and no list.
  Overlay().ShowSellPage("寶物碎片", std::vector<SellInfo>{});
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "出售界面錯誤 tag:寶物碎片"));
  Overlay().ShowSellPage("英雄碎片", std::nullopt);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "打開出售界面出錯 infos is nil"));
  EXPECT_FALSE(aux.IsShown("SellPage"));
  // A tutorial step with no sale open hands nothing back: the hidden list stays hidden.
  tc.host->scene.Resolve("EquipStore/ListPage")->SetActive(false);
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_FALSE(tc.IsShown("EquipStore/ListPage"));
}

TEST_F(SellPage, TicksByHandAndByQualityMakeTheSelectionAndTheBottomBarFollows) {
  Overlay().ShowSellPage("英雄碎片", Chips());
  EXPECT_EQ(aux.Text("SellPage/Bottom/Count"), "0");
  // By hand: the quality-4 stack.
  ASSERT_TRUE(aux.Tap(Cell(3)));
  EXPECT_TRUE(aux.IsShown(Cell(3) + "/Tick"));
  // This counts stacks and not pieces. The price does go by pieces: one piece at 400.
  EXPECT_EQ(aux.Text("SellPage/Bottom/Count"), "1");
  EXPECT_EQ(aux.Text("SellPage/Bottom/Price"), "400");

  // Blue and purple on: every quality 2 and 3 stack, and the hand pick is dropped.
  ASSERT_TRUE(aux.Tap("SellPage/QualityBtn"));
  // The hand pick was of quality 4, so it has not turned the blue mark on.
  EXPECT_FALSE(aux.IsShown("SellPage/Pop/BlueBtn/Tick"));
  ASSERT_TRUE(aux.Tap("SellPage/Pop/BlueBtn"));
  ASSERT_TRUE(aux.Tap("SellPage/Pop/PurpleBtn"));
  ASSERT_TRUE(aux.Tap("SellPage/Pop/ConfirmBtn"));
  EXPECT_FALSE(aux.IsShown("SellPage/Pop"));
  // The choice is rebuilt from the marked qualities: both blue stacks and the purple one. The
  // quality 4 stack ticked by hand is gone from it.
  EXPECT_EQ(Chosen(), (std::vector<int64_t>{50011, 50021, 50211}));
  EXPECT_FALSE(aux.IsShown(Cell(3) + "/Tick"));
  EXPECT_TRUE(aux.IsShown(Cell(0) + "/Tick"));
  EXPECT_EQ(aux.Text("SellPage/Bottom/Count"), "3");
  EXPECT_EQ(aux.Text("SellPage/Bottom/Price"), "2600");  // 4 × 200 + 6 × 200 + 2 × 300

  // Unticking a blue stack clears the blue mark only: the pop shows it off, purple still on.
  ASSERT_TRUE(aux.Tap(Cell(1)));
  EXPECT_EQ(Chosen(), (std::vector<int64_t>{50011, 50211}));
  ASSERT_TRUE(aux.Tap("SellPage/QualityBtn"));
  EXPECT_FALSE(aux.IsShown("SellPage/Pop/BlueBtn/Tick"));
  EXPECT_TRUE(aux.IsShown("SellPage/Pop/PurpleBtn/Tick"));
  // The pop's backdrop changes nothing, whatever was flipped.
  ASSERT_TRUE(aux.Tap("SellPage/Pop/PurpleBtn"));
  ASSERT_TRUE(aux.Tap("SellPage/Pop/Backdrop"));
  EXPECT_EQ(Chosen(), (std::vector<int64_t>{50011, 50211}));

  // A tick out of step with the selection is refused with its line.
  aux.Node(Cell(1) + "/Tick")->SetActive(true);
  tc.host->log.Clear();
  // The cell shows a tick while the selection lacks 50021, so the tap is taken as an untick of
  // something that is not there. It logs the id and leaves the selection alone.
  ASSERT_TRUE(aux.Tap(Cell(1)));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "選中的道具不在列表中：50021"));
  EXPECT_EQ(Chosen(), (std::vector<int64_t>{50011, 50211}));
}

TEST_F(SellPage, SellingHandsTheSelectionToTheBagScreenWhichSendsItAndCreditsItsCurrency) {
  ASSERT_TRUE(testsupport::RefuseLogin(tc));
  auto& user = world.user();
  // Equipment fragments sell for prestige (100 each), rune fragments for gift stones (40 each).
  struct Case {
    // picked is the stack that gets sold and other the one left in the bag; the two cases swap the
    // same two ids. credit is the seven pieces times the price of one.
    const char* tag;
    int64_t picked, other, currency, credit;
    std::function<void()> open;
    const char* list;
  };
  const Case cases[] = {
      {"裝備碎片", 11011, 21011, 18, 7 * 100, [this] { tc.Get<client::EquipStorePanel>().Create(); },
       "EquipStore/ListPage"},
      {"符文碎片", 21011, 11011, 40, 7 * 40, [this] { tc.Get<client::RuneStorePanel>().Create(); },
       "RuneStore/List"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    c.open();
    tc.Advance(0.1);
    // AddItem changes the amount by a difference, so this brings the stack to exactly 7 whatever
    // was owned: owning 3 adds 4, owning 9 takes 2 away.
    user.AddItem(c.picked, 7 - user.GetItem(c.picked));
    user.AddItem(c.other, 2 - user.GetItem(c.other));
    const int64_t before = user.GetItem(c.currency);
    // Requests add up over the cases, so each case compares with the count from before its own
    // sale.
    const std::size_t sales = tc.server->Count("RequestSellItem");
    Overlay().ShowSellPage(c.tag, std::vector<SellInfo>{Stack(c.picked, 7, 20), Stack(c.other, 2, 20)});
    // Pressed with nothing ticked first: it gives only a toast, and the page stays open for the
    // picks below.
    ASSERT_TRUE(aux.Tap("SellPage/SellBtn"));
    EXPECT_EQ(tc.LastToast(), "請選擇要出售的物品");
    EXPECT_TRUE(aux.IsShown("SellPage"));
    ASSERT_TRUE(aux.Tap(Cell(0)));
    ASSERT_TRUE(aux.Tap(Cell(1)));
    ASSERT_TRUE(aux.Tap(Cell(1)));  // and back off
    ASSERT_TRUE(aux.Tap("SellPage/SellBtn"));
    EXPECT_FALSE(aux.IsShown("SellPage"));
    // The selection has been handed over and the sale is over, so the overlay holds no choice any
    // more.
    EXPECT_EQ(Overlay().SellChoice(), nullptr);
    EXPECT_TRUE(tc.IsShown(c.list));
    ASSERT_EQ(tc.server->Count("RequestSellItem"), sales + 1);
    const auto* sale = tc.server->Last("RequestSellItem");
    EXPECT_EQ(sale->body["mode"], 3);
    // Only the id travels, without a count, because a ticked stack is sold whole. The second stack
    // was ticked and unticked, so it must not appear.
    EXPECT_EQ(sale->body["items"], host::Json::array({c.picked}));
    EXPECT_EQ(user.GetItem(c.picked), 7) << "nothing leaves before the reply";
    // The reply repeats the request's seq, and its empty result stands for success; only then do
    // the pieces leave and the currency arrive.
    tc.server->Send("RequestSellItem", {{"seq", sale->body["seq"]}, {"result", ""}});
    tc.Frame();
    EXPECT_EQ(user.GetItem(c.picked), 0);
    EXPECT_EQ(user.GetItem(c.other), 2);
    EXPECT_EQ(user.GetItem(c.currency), before + c.credit);
  }
}

TEST_F(SellPage, SellingHeroChipsSendsTheSaleAndCreditsSoulChipsOnce) {
  ASSERT_TRUE(testsupport::RefuseLogin(tc));
  auto& user = world.user();
  user.AddItem(50011, 12);
  user.AddItem(50211, 3);
  const int64_t soul = user.GetItem(13);
  // The hero bag screen is not opened in this test, yet it still receives the selection and sends
  // the sale.
  Overlay().ShowSellPage("英雄碎片", std::vector<SellInfo>{Stack(50011, 12, 10), Stack(50211, 3, 40)});
  ASSERT_TRUE(aux.Tap(Cell(0)));
  ASSERT_TRUE(aux.Tap("SellPage/SellBtn"));
  const auto* sale = tc.server->Last("RequestSellItem");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->body["mode"], 3);
  EXPECT_EQ(sale->body["items"], host::Json::array({50011}));
  // Calls the bag screen directly, since the overlay's page has already closed. The first sale is
  // still unanswered, so this one is dropped.
  tc.Get<client::HeroStorePanel>().RequestSell({{50011, Stack(50011, 12, 10).view}});
  EXPECT_EQ(tc.server->Count("RequestSellItem"), 1u) << "a second sale while one is pending sends nothing";
  tc.server->Send("RequestSellItem", {{"seq", sale->body["seq"]}, {"result", ""}});
  tc.Frame();
  // Twelve chips at 200 each, which adds 2400.
  EXPECT_EQ(user.GetItem(13), soul + 12 * 200);
  EXPECT_EQ(user.GetItem(50011), 0);
  EXPECT_EQ(user.GetItem(50211), 3);
  // The same reply once more, with a seq that has already been answered. It must not pay out
  // again.
  tc.server->Send("RequestSellItem", {{"seq", sale->body["seq"]}, {"result", ""}});
  tc.Frame();
  EXPECT_EQ(user.GetItem(13), soul + 12 * 200) << "credited once";
}

TEST_F(SellPage, TheExtensionPageLeadsToRecharge) {
  Overlay().ShowExtensionPage("提升至<color=#ffeb3e>VIP4</color>可增加上限");
  ASSERT_TRUE(aux.IsShown("Extension"));
  // The text arrives with its colour tags untouched.
  EXPECT_EQ(aux.Text("Extension/Text"), "提升至<color=#ffeb3e>VIP4</color>可增加上限");
  ASSERT_TRUE(aux.Tap("Extension/Backdrop"));
  EXPECT_FALSE(aux.IsShown("Extension"));
}

}  // namespace
