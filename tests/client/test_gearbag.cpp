// The equipment and rune bags on the gear account, driven as a player: the pieces by place and weight
// with their lines, the float menu's gates, place and hiding, the capacity box, the fragment combine and
// its dot, the rune bag's tabs, combine, sale and first dot, and the bad input they meet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/Views.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/FloatMenu.h"
#include "client/view/gear/PieceAddress.h"
#include "client/view/gear/RuneStorePanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::EquipStorePanel;
using client::FloatMenu;
using client::RuneStorePanel;

// Each test logs in an account, opens a panel and then taps nodes by path, as a player would.
// Replies are handed in by the test, so it decides when a request ends. The dots vector gathers
// what both bags announce, in order, and a test that expects silence compares the whole vector.
class GearBag : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc));
    // The subscription is bound to owner. It starts before any account is read, so even the first
    // announcement of a dot is caught.
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      // Other screens use the same event, hence the filter on the key. An event without a value
      // counts as off.
      if (e.key == "EquipStore" || e.key == "RuneStore")
        dots.push_back(e.key + (e.on.value_or(false) ? " on" : " off"));
    });
  }
  // The gear account, changed by `tweak` before it is read.
  void Login(const std::function<void(host::Json&)>& tweak = {}) {
    host::Json reply = testsupport::AccountLoginReply("gear");
    if (tweak) tweak(reply);
    User().Initialize(reply);
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  EquipStorePanel& Bag() { return tc.Get<EquipStorePanel>(); }
  RuneStorePanel& Runes() { return tc.Get<RuneStorePanel>(); }
  // Time has to pass after Create before the list is read, so tests open the bag through here.
  void Open() {
    Bag().Create();
    tc.Advance(0.1);
  }
  // Returns a reference into the reply, so an edit changes the account in place. An unknown hid
  // falls back to the first hero without a word, so a typo in a test would edit the wrong one.
  static host::Json& Hero(host::Json& reply, int64_t hid) {
    for (host::Json& h : reply["heros"]["heros"])
      if (h["hid"] == hid) return h;
    return reply["heros"]["heros"][0];
  }
  // The eid is given twice in a bag, as the key and inside the piece; this fills in the inner one.
  static host::Json Piece(int64_t eid, int64_t id, int64_t level, int64_t grade = 0, int64_t wake = 0) {
    return {{"id", id},      {"eid", eid},   {"level", level}, {"grade", grade},
            {"gradeexp", 0}, {"wake", wake}, {"wexp", 0},      {"fee", 0}};
  }
  // Counted from 0 and relative to the bag's panel, so the result is meant for the bag driver and
  // not for tc.
  std::string Cell(int i) { return "ListPage/List/Viewport/Content/" + std::to_string(i); }
  // Answers the latest request of that name. Called a second time, it delivers a second reply to
  // the same request, which the combine test relies on.
  void Reply(const char* name, host::Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  testsupport::TestClient tc;
  // Both drivers are made from tc, and members are initialised in the order they are declared, so
  // tc has to stay above them.
  testsupport::ScopedDriver bag = tc.Under("EquipStore");
  testsupport::ScopedDriver runes = tc.Under("RuneStore");
  host::Lifetime owner;
  std::vector<std::string> dots;
};

TEST_F(GearBag, WornRowsComeFirstAndEachRowReadsItsPiece) {
  Login([](host::Json& r) {
    // One awakening for the first piece of hid 2: it is what cell 0 shows below as its star and
    // its second line.
    Hero(r, 2)["equips"][0]["wake"] = 1;
    // In the bag: an orange piece at level 30, refined twice, outweighs a purple one at level 600.
    r["pack"]["equips"] = {
        {"400", Piece(400, 12010, 600)}, {"401", Piece(401, 13010, 30, 2)}, {"402", Piece(402, 20010, 5)}};
  });
  Open();
  const auto& rows = Bag().equips();
  // Counts the worn rows at the front. The number depends on the account, so the bag rows are then
  // addressed relative to it.
  std::size_t worn = 0;
  while (worn < rows.size() && rows[worn].Worn()) ++worn;
  // The count stops at the first bag row, so a worn row further down would mean that the two
  // groups are mixed.
  for (std::size_t i = worn; i < rows.size(); ++i) EXPECT_FALSE(rows[i].Worn()) << "a worn row after the bag";
  // The treasure in the bag is neither listed nor counted.
  ASSERT_EQ(rows.size() - worn, 2u);
  EXPECT_EQ(rows[worn].id, 13010);
  EXPECT_EQ(rows[worn + 1].id, 12010);
  // The number covers worn and bag pieces together, the limit is the one the facade reports.
  EXPECT_EQ(bag.Text("ListPage/CapacityBtn/Text"),
            "數量: " + std::to_string(rows.size()) + " / " + std::to_string(User().GetEquipLimit()));

  // The heaviest worn piece: the gold weapon at level 100, refined twice, awakened once.
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Name"), "[武器] <color=#ffeb3e>赤焰神刀+2</color>");
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Icon/Level"), "100級");
  // Level 1 is the base and adds nothing, so level 100 counts 99 steps: 120 + 2376 + 120 = 2616.
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Line1"), "攻擊: +2616");  // 120 + 24 × 99 + 60 × 2
  EXPECT_TRUE(bag.IsShown(Cell(0) + "/Equip/Line2"));
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Line2"), "攻擊: +4%");
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Grade"), "精煉2階");
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Wake"), "覺醒1星");
  EXPECT_EQ(bag.Text(Cell(0) + "/Equip/Wearer"), "獨孤劍聖裝備中");
  // A cell holds both an Equip and a Chip node, one of which is shown according to the tab.
  EXPECT_FALSE(bag.IsShown(Cell(0) + "/Chip"));

  // The icon opens the details page over a hidden list; its closing shows the list again.
  ASSERT_TRUE(bag.Tap(Cell(0) + "/Equip/Icon"));
  EXPECT_FALSE(bag.IsShown("ListPage"));
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  // The closing of the details page is played by its event alone, which is what the bag waits for.
  tc.host->hub.Broadcast(client::HideEquipDetailsEvent{});
  EXPECT_TRUE(bag.IsShown("ListPage"));

  // No piece at all: the guidance page and a count of 0.
  Bag().ClosePanel();
  tc.Frame();
  Login([](host::Json& r) {
    // The whole array is replaced by four empty slots, so treasures in slots 5 and 6 go as well
    // and no worn piece is left to list.
    for (host::Json& h : r["heros"]["heros"])
      h["equips"] = host::Json::array({nullptr, nullptr, nullptr, nullptr});
    r["pack"]["equips"] = host::Json::object();
  });
  Open();
  EXPECT_TRUE(bag.IsShown("ListPage/Guide"));
  EXPECT_EQ(bag.Text("ListPage/Guide/Text"), "當前您沒有任何裝備，可以前往下面玩法獲取哦！");
  EXPECT_EQ(bag.Text("ListPage/CapacityBtn/Text"), "數量: 0 / " + std::to_string(User().GetEquipLimit()));
  EXPECT_EQ(bag.Node("ListPage/List")->Get<host::ScrollView>()->count(), 0);
}

TEST_F(GearBag, TheFloatMenuGatesItsEntriesByLevelAndPiece) {
  struct Case {
    const char* name;
    // In order: level, grade, awakening, quality and whether it is worn. Among the qualities here
    // 3 is purple, 4 gold and 5 red.
    FloatMenu::Piece piece;
    int64_t lord;
    bool awakeShown;
    // One tip for each entry, in the order strengthen, refine, awaken. An empty text means nothing
    // stands in the way.
    std::vector<std::string> tips;
    bool opens;
  };
  const std::string gate = "戰隊等級達到19開啟";
  // Lord 18 is the last level below the gate of 19 and shuts all entries. Awakening needs more: it
  // shows for a worn gold piece at lord 80, but not at 79, nor for a purple one. At the caps the
  // tips say so, yet the entries still open.
  const Case cases[] = {
      {"below the gate", {10, 0, 0, 4, true}, 18, false, {gate, gate, gate}, false},
      {"a worn gold piece", {10, 0, 0, 4, true}, 80, true, {"", "", ""}, true},
      {"a bag red piece", {10, 0, 0, 5, false}, 100, false, {"", "", ""}, true},
      {"a worn purple piece", {10, 0, 0, 3, true}, 100, false, {"", "", ""}, true},
      {"awakening below 80", {10, 0, 0, 4, true}, 79, false, {"", "", ""}, true},
      {"every cap reached",
       {200, 100, 20, 4, true},
       100,
       true,
       {"強化等級已達上限", "精煉等級已達上限", "覺醒等級已達上限"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entries = FloatMenu::Entries(c.piece, c.lord);
    EXPECT_EQ(entries[2].shown, c.awakeShown);
    // Tips are compared for hidden entries too, while opens is compared only where the entry is
    // shown, since a player cannot tap a hidden one.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(entries[i].tip, c.tips[i]) << FloatMenu::kEntries[i];
      if (entries[i].shown) {
        EXPECT_EQ(entries[i].opens, c.opens) << FloatMenu::kEntries[i];
      }
    }
  }
  // The menu keeps within 360 on either side of the middle: 500 becomes 360, -900 becomes -360,
  // and 120 stays as it is.
  for (const auto& [y, placed] : std::vector<std::pair<double, double>>{{500, 360}, {-900, -360}, {120, 120}})
    EXPECT_EQ(FloatMenu::Clamp(y), placed);
}

TEST_F(GearBag, TheFloatMenuOpensAtItsRowClampedAndHidesOnEveryFillAndTabChange) {
  // The bag holds one red piece and nothing else, so the row searched for further down is unique.
  Login([](host::Json& r) { r["pack"]["equips"] = {{"400", Piece(400, 14010, 1)}}; });
  Open();
  // A row near the top of the list: the menu stops at 360.
  bag.Node(Cell(0))->anchoredPosition.y = 500;
  ASSERT_TRUE(bag.Tap(Cell(0)));
  EXPECT_TRUE(Bag().isFloating());
  EXPECT_EQ(bag.Node("ListPage/FloatMenu")->anchoredPosition.y, 360);
  // The arrow of the tapped row turns by a quarter while its menu is open.
  EXPECT_EQ(bag.Node(Cell(0) + "/Equip/Arrow")->localEulerAngles.z, -90);
  EXPECT_TRUE(bag.IsShown("ListPage/FloatMenu/覺醒")) << "a worn gold piece at lord 100";
  // Another row turns the first arrow back.
  bag.Node(Cell(1))->anchoredPosition.y = 0;
  // Tapping a second row moves the menu without closing it first, so the first row has to be reset
  // by that same tap.
  ASSERT_TRUE(bag.Tap(Cell(1)));
  EXPECT_EQ(bag.Node(Cell(0) + "/Equip/Arrow")->localEulerAngles.z, 0);
  // A fill of the rows (a scroll, a refresh) hides it; so does a tab change.
  tc.host->scene.FreshScrollView(*bag.Node("ListPage/List"));
  // The flag and the node are checked separately, because one could be reset without the other.
  EXPECT_FALSE(Bag().isFloating());
  EXPECT_FALSE(bag.IsShown("ListPage/FloatMenu"));
  // The menu has to be opened again here, or the tab change would have nothing to hide.
  ASSERT_TRUE(bag.Tap(Cell(0)));
  ASSERT_TRUE(bag.Tap("ListPage/裝備碎片"));
  EXPECT_FALSE(bag.IsShown("ListPage/FloatMenu"));
  ASSERT_TRUE(bag.Tap("ListPage/裝備"));

  // The bag's red piece has no awakening entry.
  const auto& rows = Bag().equips();
  // Stays -1 when the piece is not listed, which the ASSERT below catches before it is used as an
  // index.
  int red = -1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == 14010) red = static_cast<int>(i);
  ASSERT_GE(red, 0);
  // The row lies after the worn ones and may be out of view, so the list is moved there before its
  // cell is tapped.
  tc.host->scene.JumpToDataIndex(*bag.Node("ListPage/List"), red);
  ASSERT_TRUE(bag.Tap(Cell(red)));
  EXPECT_FALSE(bag.IsShown("ListPage/FloatMenu/覺醒"));

  // An entry opens the growth page on its tab; opened by Create, its back returns to the list.
  ASSERT_TRUE(bag.Tap("ListPage/FloatMenu/精煉"));
  EXPECT_EQ(Bag().growth().curTab(), "精煉");
  // The page looks its piece up on request and may find none, so the pointer is checked before it
  // is read.
  ASSERT_NE(Bag().growth().page().Piece(), nullptr);
  EXPECT_EQ(Bag().growth().page().Piece()->id, 14010);
  EXPECT_TRUE(bag.IsShown("GrowPage"));
  EXPECT_FALSE(bag.IsShown("ListPage"));
  ASSERT_TRUE(bag.Tap("GrowPage/BackBtn"));
  EXPECT_TRUE(bag.IsShown("ListPage"));
  EXPECT_EQ(Bag().listTab(), "裝備");

  // Below lord level 19 every tip names the gate and no entry opens.
  User().role.level = 18;
  // The level was changed on the open screen without a refresh: the tap itself must read it anew.
  ASSERT_TRUE(bag.Tap(Cell(0)));
  // Awakening is left out, as it is hidden at this level.
  for (const char* entry : {"強化", "精煉"})
    EXPECT_EQ(bag.Text(std::string("ListPage/FloatMenu/") + entry + "/Tip"), "戰隊等級達到19開啟");
  ASSERT_TRUE(bag.Tap("ListPage/FloatMenu/強化"));
  EXPECT_FALSE(bag.IsShown("GrowPage"));
  // The refining entry had set a target earlier. It is empty again after the way back, and the
  // refused tap has not set a new one.
  EXPECT_FALSE(Bag().growth().page().target().has_value());

  // Opened by CreateExtend, the growth page's back closes the screen.
  Bag().ClosePanel();
  tc.Frame();
  User().role.level = 100;
  // Places in an address count from 1 while the array starts at 0, so place 1 goes with equips[0].
  // The eid is part of the address too.
  Bag().CreateExtend(client::gear::PieceAddress::Worn(rows[0].heroPos, 1, *rows[0].hero->equips[0].eid),
                     "強化");
  tc.Advance(0.1);
  EXPECT_TRUE(bag.IsShown("GrowPage"));
  EXPECT_EQ(Bag().growth().curTab(), "強化");
  ASSERT_TRUE(bag.Tap("GrowPage/BackBtn"));
  tc.Frame();
  // Back leads to the list only where there was one: after CreateExtend the player came from
  // another screen, so the bag closes.
  EXPECT_FALSE(Bag().isOpen());
}

TEST_F(GearBag, TheGrowthPageGetsTheRowsAddressAndPromotionsPlayOneEffectASecond) {
  Login();
  Open();
  ASSERT_TRUE(bag.Tap(Cell(0)));
  ASSERT_TRUE(bag.Tap("ListPage/FloatMenu/強化"));
  // The worn row hands its place, not a copy: the page finds the piece on its wearer.
  const auto& row = Bag().equips()[0];
  // The eid is optional and is dereferenced for the address below.
  ASSERT_TRUE(row.eid.has_value());
  EXPECT_EQ(Bag().growth().page().target(),
            client::gear::PieceAddress::Worn(row.heroPos, row.equipPos, *row.eid));
  EXPECT_EQ(Bag().growth().page().Piece()->id, 13010);
  EXPECT_EQ(Bag().growth().curTab(), "強化");
  // Promotions within a second play the strengthening effect once.
  const auto* fx = bag.Node("GrowPage/Showcase/StrongFx")->Get<host::ParticlePlayer>();
  // One event for a bag piece and one for a worn piece: both kinds share the same one-second lock,
  // so together they play one effect.
  tc.host->hub.Broadcast(client::PromotePackEquip{});
  tc.host->hub.Broadcast(client::PromoteBattleEquip{1});
  EXPECT_EQ(fx->plays(), 1);
  EXPECT_TRUE(Bag().isFxPlay());
  // Just over the second, so the lock is released and the next promotion plays again.
  tc.Advance(1.1);
  EXPECT_FALSE(Bag().isFxPlay());
  tc.host->hub.Broadcast(client::PromoteBattleEquip{1});
  EXPECT_EQ(fx->plays(), 2);
  // On the refining tab the refining effect plays, and a stone coming in redraws it.
  tc.Advance(1.1);
  // The second that passed before this matters: the promotion above has locked the effect again,
  // and without the wait the refining effect would be swallowed. The target is the one already
  // shown, only the tab changes.
  Bag().ShowGrow(*Bag().growth().page().target(), "精煉");
  tc.host->hub.Broadcast(client::PromotePackEquip{});
  EXPECT_EQ(bag.Node("GrowPage/Showcase/RefineFx")->Get<host::ParticlePlayer>()->plays(), 1);
}

TEST_F(GearBag, TheCapacityBoxNamesTheNextVipLevelAndTheTopLevelGreysIt) {
  // VIP 3 is below the top, so there is a next level to name: 4, with its capacity of 70.
  Login([](host::Json& r) { r["role"]["vip"] = 3; });
  Open();
  ASSERT_TRUE(bag.Tap("ListPage/CapacityBtn"));
  EXPECT_TRUE(tc.IsShown("AuxEx/Extension"));
  // The box belongs to the AuxEx panel and not to the bag, so its text is read through a driver of
  // its own.
  EXPECT_EQ(tc.Under("AuxEx").Text("Extension/Text"),
            "主公，會員達到<color=#FB702AFF>4</color>級可將裝備包裹容量提升至<color=#00F791FF>70</color>，"
            "是否前往充值提升會員等級？");
  ASSERT_TRUE(tc.Tap("AuxEx/Extension/Backdrop"));
  Bag().ClosePanel();
  tc.Frame();
  // Set between closing and opening, so the new screen is built with the top level, where no
  // higher capacity can be offered.
  User().role.vip = 15;
  Open();
  EXPECT_FALSE(bag.Tap("ListPage/CapacityBtn")) << "greyed and deaf at VIP 15";
  EXPECT_FALSE(tc.IsShown("AuxEx/Extension"));
}

TEST_F(GearBag, CombiningTakesTheThresholdOnceAndAddsThePieceUnderTheRepliesId) {
  Login();
  Open();
  // The fragments tab swaps the buttons: selling comes in and the capacity button goes.
  ASSERT_TRUE(bag.Tap("ListPage/裝備碎片"));
  EXPECT_TRUE(bag.IsShown("ListPage/SellBtn"));
  EXPECT_FALSE(bag.IsShown("ListPage/CapacityBtn"));
  // Ready stacks first, each group by id from the highest.
  std::vector<int64_t> order;
  for (const auto& row : Bag().equipChips()) order.push_back(row.view->id);
  // 12021 with 45 of 32 and 11011 with 25 of 20 are ready and lead, 12021 having the higher id.
  // 14011 and 12011 are short and follow, again from the higher id.
  EXPECT_EQ(order, (std::vector<int64_t>{12021, 11011, 14011, 12011}));
  std::vector<int64_t> sell;
  for (const auto& row : Bag().sellEquipChips()) sell.push_back(row.view->id);
  // The sale list has the same stacks but ignores readiness and runs from the lowest id.
  EXPECT_EQ(sell, (std::vector<int64_t>{11011, 12011, 12021, 14011}));
  EXPECT_EQ(bag.Text(Cell(0) + "/Chip/Count"), "數量: <color=#52FF00FF>45 / 32</color>");
  EXPECT_EQ(bag.Text(Cell(2) + "/Chip/Count"), "數量: <color=#FF0000FF>10 / 60</color>");
  EXPECT_TRUE(bag.IsShown(Cell(2) + "/Chip/GetBtn"));

  ASSERT_TRUE(bag.Tap(Cell(0) + "/Chip/CombineBtn"));
  // Called directly, past the button, so it is the request itself that must hold back. The count
  // of 1 below shows that no second message went out.
  Bag().RequestCombineChips(12021, 32);  // a second tap while it is pending
  ASSERT_EQ(tc.server->Count("RequestComposition"), 1u);
  EXPECT_EQ(tc.server->Last("RequestComposition")->body["item"], 12021);
  // The stack is touched only when the server agrees, so a refusal has nothing to give back.
  EXPECT_EQ(User().GetItem(12021), 45) << "nothing moves before the reply";
  // The hid of the reply becomes the eid of the new piece, which is why it is looked up as 777.
  Reply("RequestComposition", {{"result", ""}, {"item", {{"id", 12020}, {"hid", 777}}}});
  // The threshold is taken, not the whole stack: 45 - 32 = 13.
  EXPECT_EQ(User().GetItem(12021), 13);
  const client::EquipBean* made = User().GetPackEquip(777);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->id, 12020);
  EXPECT_EQ(made->level, 1);
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipFragInfo"));
  // The list refilled in place: the 13 left wait among the stacks below their threshold.
  EXPECT_EQ(bag.Text(Cell(0) + "/Chip/Count"), "數量: <color=#52FF00FF>25 / 20</color>");
  // With 13 left 12021 drops out of the ready group. 11011 moves up to cell 0, 14011 takes cell 1
  // by its higher id, and 12021 follows in cell 2.
  EXPECT_EQ(bag.Text(Cell(2) + "/Chip/Count"), "數量: <color=#FF0000FF>13 / 32</color>");
  // The same request answered again with a new hid. Were it accepted, another 32 would be taken
  // from the 13.
  Reply("RequestComposition", {{"result", ""}, {"item", {{"id", 12020}, {"hid", 778}}}});
  EXPECT_EQ(User().GetItem(12021), 13) << "taken once";
}

TEST_F(GearBag, TheDotRisesOnceWhenAStackReachesItsThreshold) {
  // 12021 and 14011 are each one fragment short of their thresholds, 31 of 32 and 59 of 60, while
  // 11011 is far off with 5 of 20.
  Login([](host::Json& r) { r["pack"]["items"] = {{"12021", 31}, {"11011", 5}, {"14011", 59}}; });
  Open();  // built: its first value, off, is not announced
  ASSERT_TRUE(bag.Tap("ListPage/裝備碎片"));
  EXPECT_FALSE(bag.IsShown("ListPage/裝備碎片/Red"));
  User().AddItem(12021, 1);
  EXPECT_EQ(dots, (std::vector<std::string>{"EquipStore on"}));
  EXPECT_TRUE(bag.IsShown("ListPage/裝備碎片/Red"));
  // A second stack becomes ready, 60 of 60, and the next line moves one that stays short at 6.
  // Neither changes the answer, so neither is announced.
  User().AddItem(14011, 1);
  User().AddItem(11011, 1);
  EXPECT_EQ(dots, (std::vector<std::string>{"EquipStore on"})) << "nothing while it stays on";
  // The dot lives with the module: a destroyed panel does not freeze it.
  tc.host->panels.DestroyPanel("EquipStore");
  tc.Frame();
  // 12021 falls back to 31, but 14011 is still at 60 and keeps the dot on. Only the next line,
  // which brings 14011 to 59, turns it off, hence a single off.
  User().AddItem(12021, -1);
  User().AddItem(14011, -1);
  EXPECT_EQ(dots, (std::vector<std::string>{"EquipStore on", "EquipStore off"}));
}

TEST_F(GearBag, TheRuneBagOpensOnRunesCombinesSellsAndDotsFromTheFirstInit) {
  // A second fragment stack, so that the sale below has two rows to pick.
  Login([](host::Json& r) { r["pack"]["items"]["21021"] = 10; });
  // The first "Init_Red_Point" computes the dot, the screen never opened.
  tc.host->hub.Broadcast(client::kInitRedPoint);
  // The fragments of 21011, 45 of 20, are enough for a dot. As the whole vector is compared, the
  // equipment bag must not announce anything here.
  EXPECT_EQ(dots, (std::vector<std::string>{"RuneStore on"}));
  Runes().Create();
  tc.Advance(0.1);
  EXPECT_EQ(Runes().curTab(), "符文");
  EXPECT_EQ(runes.Text("符文/Text"), "<color=#FBECC3FF>符文</color>");
  ASSERT_EQ(Runes().runes().size(), 2u);
  // Runes run from the highest id, so 21030 is first and the eight 21010 are in row 1.
  EXPECT_EQ(Runes().runes()[0].id, 21030);
  EXPECT_EQ(runes.Text("List/Viewport/Content/1/Rune/Count"), "數量: 8");
  EXPECT_FALSE(runes.IsShown("SellBtn"));
  ASSERT_TRUE(runes.Tap("符文碎片"));
  EXPECT_TRUE(runes.IsShown("符文碎片/Red"));
  EXPECT_EQ(runes.Text("List/Viewport/Content/0/Chip/Count"), "數量: <color=#52FF00FF>45 / 20</color>");
  ASSERT_TRUE(runes.Tap("List/Viewport/Content/0/Chip/CombineBtn"));
  EXPECT_EQ(tc.server->Last("RequestComposition")->body["item"], 21011);
  tc.host->log.Clear();
  // No hid this time: runes are kept as a count under their id, so the reply only needs to name
  // the rune.
  Reply("RequestComposition", {{"result", ""}, {"item", {{"id", 21010}}}});
  // 45 - 20 = 25 fragments stay, and the eight runes become nine. The stack is still ready, so the
  // dot remains on until the sale.
  EXPECT_EQ(User().GetItem(21011), 25);
  EXPECT_EQ(User().GetItem(21010), 9);
  EXPECT_TRUE(tc.IsShown("AuxEx/ItemDetails"));
  // The details box is closed before the sale page is used.
  ASSERT_TRUE(tc.Tap("AuxEx/ItemDetails/Backdrop"));

  // Two stacks sold: 25 × 40 and 10 × 20 gift stones, once.
  const int64_t stones = User().GetItem(40);
  ASSERT_TRUE(runes.Tap("SellBtn"));
  EXPECT_FALSE(runes.IsShown("List"));
  ASSERT_TRUE(tc.Tap("AuxEx/SellPage/List/Content/0"));
  ASSERT_TRUE(tc.Tap("AuxEx/SellPage/List/Content/1"));
  ASSERT_TRUE(tc.Tap("AuxEx/SellPage/SellBtn"));
  EXPECT_TRUE(runes.IsShown("List"));
  // The request names stacks and not amounts, so each chosen stack is sold whole.
  EXPECT_EQ(tc.server->Last("RequestSellItem")->body["items"], host::Json::array({21011, 21021}));
  Reply("RequestSellItem", {{"result", ""}});
  EXPECT_EQ(User().GetItem(40), stones + 25 * 40 + 10 * 20);
  EXPECT_EQ(User().GetItem(21011), 0);
  // Both fragment stacks are gone and the bag stays on the fragments tab, so the guidance page
  // takes the place of the list.
  EXPECT_TRUE(runes.IsShown("Guide"));
  EXPECT_EQ(runes.Text("Guide/Text"), "當前您沒有任何符文碎片，可以前往下面玩法獲取哦！");
  EXPECT_EQ(dots.back(), "RuneStore off");

  // The next opening is on the rune tab again.
  Runes().ClosePanel();
  tc.Frame();
  Runes().Create();
  tc.Advance(0.1);
  // The panel was closed on the fragments tab, so this shows that the tab is reset and not
  // remembered.
  EXPECT_EQ(Runes().curTab(), "符文");
}

TEST_F(GearBag, BadInputWritesItsLineAndChangesNothingItCannotTrust) {
  // Each case brings its own login and actions, and is judged by the line it must leave in the
  // log.
  struct Case {
    const char* name;
    // The fixture comes in as a parameter because the lambdas capture nothing.
    std::function<void(GearBag&)> run;
    std::string line;
  };
  const Case cases[] = {
      {"a combine without 'item.id'",
       [](GearBag& t) {
         t.Login();
         t.Open();
         ASSERT_TRUE(t.bag.Tap("ListPage/裝備碎片"));
         ASSERT_TRUE(t.bag.Tap(t.Cell(0) + "/Chip/CombineBtn"));
         t.Reply("RequestComposition", {{"result", ""}, {"item", {{"hid", 900}}}});
         // The server has confirmed the combine, so the 32 fragments are taken, 45 - 32 = 13.
         // Without an id there is no piece to add, and hid 900 stays unknown.
         EXPECT_EQ(t.User().GetItem(12021), 13) << "the fragments leave";
         EXPECT_EQ(t.User().GetPackEquip(900), nullptr);
       },
       "RequestComposition: 'item.id' is absent"},
      {"a combine naming another piece",
       [](GearBag& t) {
         t.Login();
         t.Open();
         ASSERT_TRUE(t.bag.Tap("ListPage/裝備碎片"));
         ASSERT_TRUE(t.bag.Tap(t.Cell(0) + "/Chip/CombineBtn"));
         // 12021 combines into 12020, so a reply naming 12030 contradicts the request: the
         // fragments go, the piece is not added.
         t.Reply("RequestComposition", {{"result", ""}, {"item", {{"id", 12030}, {"hid", 901}}}});
         EXPECT_EQ(t.User().GetItem(12021), 13);
         EXPECT_EQ(t.User().GetPackEquip(901), nullptr);
       },
       "RequestComposition: 'item.id' is 12030, not the piece 12020"},
      {"a rune combine naming another rune",
       [](GearBag& t) {
         t.Login();
         t.Runes().Create();
         t.tc.Advance(0.1);
         ASSERT_TRUE(t.runes.Tap("符文碎片"));
         ASSERT_TRUE(t.runes.Tap("List/Viewport/Content/0/Chip/CombineBtn"));
         // The right rune, but as text. Unlike the class tests of the facade this field must be a
         // number, so it counts as absent and the eight runes stay eight.
         t.Reply("RequestComposition", {{"result", ""}, {"item", {{"id", "21010"}}}});
         EXPECT_EQ(t.User().GetItem(21010), 8);
       },
       "RequestComposition: 'item.id' is absent"},
      {"a bag item key that is no id",
       [](GearBag& t) {
         // Login would clear the log after reading the account and with it the very line this case
         // looks for, so its steps are repeated here without that.
         t.tc.host->log.Clear();
         host::Json reply = testsupport::AccountLoginReply("gear");
         // The fifth character is written as the letter O, so the key does not parse as a number.
         reply["pack"]["items"]["12O21"] = 45;
         t.User().Initialize(reply);
         t.Open();
         ASSERT_TRUE(t.bag.Tap("ListPage/裝備碎片"));
         // Only the bad key is dropped; the four proper stacks are still listed.
         EXPECT_EQ(t.Bag().equipChips().size(), 4u);
       },
       "PackBean: key '12O21' in 'items' is not an item id"},
      {"an awakening entry of three pairs",
       [](GearBag& t) {
         // Four levels of awakening, each a flat list of attribute and value: one pair, three
         // pairs, half a pair and two pairs. The second and third are the malformed ones.
         host::Json row = {{"key", 13010},
                           {"position", 1},
                           {"base", {41, 1}},
                           {"str", {41, 1}},
                           {"wakenadd", {{43, 10}, {43, 20, 48, 2, 44, 1}, {43}, {43, 30, 48, 4}}}};
         const auto decoded = client::DecodeEquipmentRow(row, t.tc.host->log);
         ASSERT_TRUE(decoded);
         // A level that cannot be read keeps its place as an empty entry. If it were removed, the
         // levels after it would move down and give their attributes too early.
         ASSERT_EQ(decoded->wakenadd.size(), 4u);
         EXPECT_EQ(decoded->wakenadd[0].size(), 1u);
         EXPECT_TRUE(decoded->wakenadd[1].empty()) << "no attribute of a level that cannot be read";
         EXPECT_TRUE(decoded->wakenadd[2].empty());
         EXPECT_EQ(decoded->wakenadd[3].size(), 2u);
       },
       "Equipment 13010: field 'wakenadd' is malformed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first and third cases expect the same line, so without clearing, the line of one could
    // pass for the other.
    tc.host->log.Clear();
    // An ASSERT that fails inside a case leaves only its lambda; the log check and the closing
    // below still run.
    c.run(*this);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    // The cases open different panels and the last one opens none, so each is asked before it is
    // closed. The next case then begins with both bags shut.
    if (Bag().isOpen()) Bag().ClosePanel();
    if (Runes().IsShown()) Runes().ClosePanel();
    tc.Frame();
  }
}

}  // namespace
