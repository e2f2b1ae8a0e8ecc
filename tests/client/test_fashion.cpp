// The outfit screen driven as a player: its gate, the look list with its own look, the tabs that take
// the own look out and back, the showcase's model pool, the skill tips and the wear request.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FashionWorld.h"
#include "client/logic/GameUser.h"
#include "client/view/wings/FashionPanel.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace {

using client::FashionPanel;
using fashiontest::Account;
using fashiontest::Cell;
using fashiontest::World;
using host::Json;

// The keys come back in the order the list shows them, so comparing the result with a vector
// checks the sorting as well as which outfits are present. Key 0 stands for the lord's own look.
std::vector<int64_t> Keys(const FashionPanel& p) {
  std::vector<int64_t> keys;
  for (const auto& c : p.clothes()) keys.push_back(c.key);
  return keys;
}

// Two accounts cover the two limits. The first stands one level under the gate of 55, so nothing
// opens and only the toast is left to check. The second passes the gate but owns no outfit, which
// leaves the own look as the only thing to wear and gives the strengthen and recast tabs nothing
// to work on.
TEST(Fashion, BelowItsLevelOnlyTheGateToastsAndWithoutOutfitsOnlyTheLookAndSuitTabsWork) {
  {
    World w;
    w.LogIn({.name = "veteran", .lordLevel = 54});
    w.Open();
    EXPECT_FALSE(w.tc.IsShown("Fashion"));
    EXPECT_EQ(w.tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>55</color>級開啟");
  }
  World w;
  w.LogIn({.name = "veteran"});
  w.Open();
  ASSERT_TRUE(w.tc.IsShown("Fashion"));
  // With nothing owned the list still holds every outfit of the table, after the own look, so cell
  // 0 is the own look and cells 1 to 5 are the greyed outfits checked in the loop below.
  EXPECT_EQ(Keys(w.Screen()), (std::vector<int64_t>{0, 30010, 30020, 30030, 30040, 30050}));
  EXPECT_EQ(w.SelectedKey(), 0);
  EXPECT_EQ(w.Screen().curTab(), "時裝");
  EXPECT_TRUE(w.view.IsShown(Cell(0) + "/Worn"));
  EXPECT_TRUE(w.view.IsShown(Cell(0) + "/Selected"));
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/WearBtn")) << "the own look is worn";
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/Attrs")) << "the own look has no attributes";
  EXPECT_EQ(w.view.Text("Showcase/Name"), "<color=#e274ff>主角時裝</color>") << "the lord 90020 is purple";
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(w.view.IsShown(Cell(i) + "/Get"));
    EXPECT_TRUE(w.view.Node(Cell(i) + "/Pic")->grey);
  }
  // A refused tab makes the tap itself return false, and the current tab has to stay where it was.
  EXPECT_FALSE(w.view.Tap("Tabs/強化"));
  EXPECT_FALSE(w.view.Tap("Tabs/重鑄"));
  EXPECT_EQ(w.Screen().curTab(), "時裝");

  ASSERT_TRUE(w.view.Tap("Tabs/圖鑒"));
  EXPECT_EQ(w.Screen().curTab(), "圖鑒");
  EXPECT_FALSE(w.view.IsShown("Showcase"));
  ASSERT_TRUE(w.view.Tap("Tabs/時裝"));
  EXPECT_TRUE(w.view.IsShown("Showcase"));
  EXPECT_EQ(w.view.Text("Tabs/時裝/Text"), "<color=#FBECC3FF>時裝</color>");
  EXPECT_EQ(w.view.Text("Tabs/圖鑒/Text"), "<color=#683319FF>圖鑒</color>");

  // A greyed outfit leads to where it is got and leaves the selection and the page as they were.
  ASSERT_TRUE(w.view.Tap(Cell(2) + "/Pic"));
  EXPECT_TRUE(w.tc.IsShown("AuxEx/HeroGet"));
  EXPECT_EQ(w.SelectedKey(), 0);
  EXPECT_EQ(w.Screen().curTab(), "時裝");
}

// The selection is remembered by outfit key, while the index is worked out anew for each list.
// With the own look in front, 30020 stands at index 2; on the strengthen and recast tabs the own
// look is gone and the same outfit moves to index 1. Keeping the index instead would silently
// select a neighbour.
TEST(Fashion, TheSelectionIsKeptByOutfitAcrossTheTabsThatDropTheOwnLook) {
  World w;
  w.LogIn({});
  w.Open();
  // The own look, the two owned outfits, then the three not owned.
  EXPECT_EQ(Keys(w.Screen()), (std::vector<int64_t>{0, 30010, 30020, 30030, 30040, 30050}));
  EXPECT_EQ(w.SelectedKey(), 30010) << "the worn outfit";
  ASSERT_TRUE(w.Select(30020));
  EXPECT_EQ(w.SelectedKey(), 30020);
  EXPECT_TRUE(w.view.IsShown("Pages/時裝/WearBtn"));

  struct Step {
    const char* tab;
    int64_t firstKey;
    std::size_t index;
  };
  // The steps alternate between lists without and with the own look, so each switch shifts the
  // index by one, in both directions, while the key must hold.
  for (const Step& s :
       {Step{"強化", 30010, 1}, Step{"時裝", 0, 2}, Step{"重鑄", 30010, 1}, Step{"圖鑒", 0, 2}}) {
    SCOPED_TRACE(s.tab);
    ASSERT_TRUE(w.view.Tap(std::string("Tabs/") + s.tab));
    EXPECT_EQ(w.Screen().clothes().front().key, s.firstKey);
    EXPECT_EQ(w.Screen().curIndex(), s.index);
    EXPECT_EQ(w.SelectedKey(), 30020);
  }

  // The own look selected: the strengthen tab takes the first owned outfit, and its model.
  ASSERT_TRUE(w.view.Tap("Tabs/時裝"));
  ASSERT_TRUE(w.Select(0));
  EXPECT_TRUE(w.view.Node("Showcase/Model/90030")) << "the lord's own model";
  ASSERT_TRUE(w.view.Tap("Tabs/強化"));
  // Key 0 does not exist in this tab's list, so the selection falls to the first entry. Going back
  // to the look tab does not bring the own look back as the selection: 30010 stays selected, now
  // at index 1.
  EXPECT_EQ(w.SelectedKey(), 30010);
  EXPECT_EQ(w.view.Text("Showcase/Name"), "<color=#ffeb3e>烈焰戰衣</color>");
  EXPECT_TRUE(w.view.Node("Showcase/Model/80010"));
  ASSERT_TRUE(w.view.Tap("Tabs/時裝"));
  EXPECT_EQ(w.Screen().clothes().front().key, 0);
  EXPECT_EQ(w.SelectedKey(), 30010);

  // Closing and opening again: the look tab, the worn outfit selected and scrolled to.
  ASSERT_TRUE(w.Select(30020));
  ASSERT_TRUE(w.view.Tap("Tabs/強化"));
  ASSERT_TRUE(w.view.Tap("BackBtn"));
  w.tc.Advance(0.1);
  // The panel object can still be asked after its screen has closed, so closing has to clear the
  // tab, the index and the loaded models. Otherwise the next opening would start from the
  // strengthen tab and 30020 rather than from the worn outfit.
  EXPECT_FALSE(w.Screen().curTab());
  EXPECT_FALSE(w.Screen().curIndex());
  EXPECT_EQ(w.Screen().LoadedModels(), 0);
  w.Open();
  EXPECT_EQ(w.Screen().curTab(), "時裝");
  EXPECT_EQ(w.SelectedKey(), 30010);
  EXPECT_TRUE(w.view.IsShown(Cell(1) + "/Selected"));
}

// The worn look may change only when the reply's result is an empty string. A text is a refusal
// and is toasted, and null counts as a failure too. Whatever the outcome, the pending flag must be
// released, or the button could never send again.
TEST(Fashion, WearingSendsTheLookAndStoresItOnlyOnSuccessOnceForADoubleTap) {
  World w;
  w.LogIn({});
  w.Open();
  ASSERT_TRUE(w.Select(30020));
  ASSERT_TRUE(w.view.Tap("Pages/時裝/WearBtn"));
  // Calling the method directly goes past the mask that would stop a real tap, so it is the
  // pending flag alone that keeps the count at one.
  w.Screen().RequestChangeSkin();  // the second tap of a double tap, under the request's mask
  EXPECT_EQ(w.tc.server->Count("RequestChangeSkin"), 1u) << "a double tap sends once";
  EXPECT_EQ(w.Sent("RequestChangeSkin")->body["skin"], 30020);
  EXPECT_TRUE(w.Screen().isReq());
  w.Reply("RequestChangeSkin", {{"result", "時裝不存在"}});
  EXPECT_EQ(w.tc.LastToast(), "時裝不存在");
  EXPECT_EQ(w.User().GetCurSkinId(), 30010);
  EXPECT_FALSE(w.Screen().isReq());

  // A null `result` is no success for this request.
  ASSERT_TRUE(w.view.Tap("Pages/時裝/WearBtn"));
  w.Reply("RequestChangeSkin", {{"result", nullptr}});
  EXPECT_EQ(w.User().GetCurSkinId(), 30010);
  EXPECT_FALSE(w.Screen().isReq());

  ASSERT_TRUE(w.view.Tap("Pages/時裝/WearBtn"));
  w.Reply("RequestChangeSkin", {{"result", ""}});
  EXPECT_EQ(w.User().GetCurSkinId(), 30020);
  EXPECT_EQ(w.tc.LastToast(), "更換時裝 <color=#ffeb3e>寒霜戰衣</color> 成功");
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/WearBtn"));
  EXPECT_TRUE(w.view.IsShown(Cell(2) + "/Worn"));
  EXPECT_FALSE(w.view.IsShown(Cell(1) + "/Worn"));

  // The own look goes out as 0; a disconnect frees the flag, and the look stays as it was.
  ASSERT_TRUE(w.Select(0));
  ASSERT_TRUE(w.view.Tap("Pages/時裝/WearBtn"));
  EXPECT_EQ(w.Sent("RequestChangeSkin")->body["skin"], 0);
  w.tc.server->Drop();
  // The client gets a frame to notice the lost connection before the flag is checked.
  w.tc.Frame();
  EXPECT_FALSE(w.Screen().isReq());
  EXPECT_EQ(w.User().GetCurSkinId(), 30020);
}

TEST(Fashion, SkillTipsShowWhileHeldRaisedByTheRealmAndTheThirdSlotOnlyForACombinedSkill) {
  testsupport::TestOptions o;
  // The hero of 30020 has no combined skill here.
  o.dataFiles = {testsupport::ShippedTableWith(
      "Heroskills.json", {{"70010", [] {
                             // The row is read from the real table and only its combined skill is
                             // blanked, so the hero keeps the other fields that the page reads.
                             std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Heroskills.json");
                             std::stringstream t;
                             t << in.rdbuf();
                             Json row = host::ParseJson(t.str()).value_or(Json::object())["70010"];
                             row["attack3"] = "";
                             return row;
                           }()}})};
  World w(o);
  w.LogIn({});  // the lord's realm is 12
  w.Open();
  EXPECT_TRUE(w.view.IsShown("Pages/時裝/Skills/3"));
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/Tip"));
  // Realm 12 counts as 11 steps above realm 1, which is where the factor 11 in the expected text
  // comes from.
  ASSERT_TRUE(w.view.Press("Pages/時裝/Skills/1"));
  EXPECT_TRUE(w.view.IsShown("Pages/時裝/Tip"));
  // 80010's normal attack: base 100 raised by skillup 1 × 11.
  EXPECT_EQ(w.view.Text("Pages/時裝/Tip/Text"), "對敵方造成111%攻擊力的傷害。(境界加成: 11%)");
  ASSERT_TRUE(w.view.Release("Pages/時裝/Skills/1"));
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/Tip"));
  ASSERT_TRUE(w.Select(30020));
  EXPECT_FALSE(w.view.IsShown("Pages/時裝/Skills/3"));

  // The number before the percent sign is replaced by base plus bonus, not added to: 140 in the
  // text becomes 100 + 11 = 111. The bonus note goes at the end of that clause, before the comma.
  // A text without a percentage keeps its words and only gains the note. Only ASCII digits count
  // as the number, so in the full-width case just the 0 gives way to 7 + 3 = 10.
  struct Case {
    std::string text;
    int64_t base, bonus;
    std::string raised;
  };
  const Case cases[] = {
      {"造成140%傷害，持續2回合", 100, 0, "造成140%傷害，持續2回合"},  // realm 1: unchanged
      {"造成140%傷害，持續2回合", 100, 11, "造成111%傷害(境界加成: 11%)，持續2回合"},
      {"恢復生命值", 50, 5, "恢復生命值(境界加成: 5%)"},
      {"全體隊友攻擊提升20%", 160, 55, "全體隊友攻擊提升215%(境界加成: 55%)"},
      {"龍膽：造成１２0%傷害，眩暈", 7, 3,
       "龍膽：造成１２10%傷害(境界加成: 3%)，眩暈"},  // full-width digits stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FashionPanel::RaisedSkillText(c.text, c.base, c.bonus), c.raised);
  }
}

TEST(Fashion, ElevenLooksReleaseTheModelsOnceAndClosingLeavesNoNodeBehind) {
  // Twelve owned outfits, each showing another hero.
  const std::vector<int64_t> heroes{50010, 50020, 50030, 50040, 50210, 50220,
                                    50230, 60010, 60020, 60030, 70010, 70020};
  Json masks = Json::object(), items = Json::object();
  std::map<int64_t, int64_t> skins;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    // The ids run from 30110 to 30220 in steps of ten, clear of the outfits the other tests use.
    // Each id needs a row in both tables.
    const int64_t id = 30110 + 10 * static_cast<int64_t>(i);
    masks[std::to_string(id)] = {{"key", id},
                                 {"hero", heroes[i]},
                                 {"name", "試衣"},
                                 {"quality", 3},
                                 {"basic", {40, 100, 41, 10}},
                                 {"stratt", {1, 1, 1, 1}},
                                 {"bonus", {{10, 43, 1}}}};
    items[std::to_string(id)] = {{"key", id},     {"good", "試衣"}, {"quality", 3},
                                 {"pic", "試衣"}, {"pis", 0},       {"where", {14}}};
    skins[id] = 1;
  }
  testsupport::TestOptions o;
  o.dataFiles = {testsupport::ShippedTableWith("Mask.json", masks),
                 testsupport::ShippedTableWith("Items.json", items)};
  World w(o);
  w.LogIn({.skins = skins, .worn = 0});
  w.Open();
  // One opening and closing comes before the count, so nodes that are made once and then kept are
  // not taken for a leak.
  ASSERT_TRUE(w.view.Tap("BackBtn"));
  w.tc.Advance(0.1);
  const auto count = [&] {
    std::function<std::size_t(const host::Node&)> nodes = [&](const host::Node& n) {
      std::size_t k = 1;
      for (const auto& c : n.children()) k += nodes(*c);
      return k;
    };
    return nodes(w.tc.host->scene.Root());
  };
  const std::size_t before = count();
  w.Open();
  int most = 0;
  for (int i = 0; i < 200; ++i) {
    // Five and twelve share no factor, so the index visits all twelve outfits (1, 6, 11, 4 and so
    // on) before repeating one. Index 0, the own look, is never chosen, and each step asks for a
    // different model than the last.
    w.Screen().SetSelect(static_cast<std::size_t>(1 + (i * 5) % 12));
    most = std::max(most, w.Screen().LoadedModels());
    ASSERT_LE(w.Screen().LoadedModels(), FashionPanel::kModelCap);
    // The pool may hold several loaded models, but the showcase has just the shown one as its
    // child.
    ASSERT_EQ(w.view.Node("Showcase/Model")->childCount(), 1u);
  }
  // Staying under the cap is not enough: the pool must also fill up to it, which shows that models
  // are kept for reuse and not dropped at each change.
  EXPECT_EQ(most, FashionPanel::kModelCap);
  ASSERT_TRUE(w.view.Tap("BackBtn"));
  w.tc.Advance(0.1);
  EXPECT_EQ(count(), before);
}

}  // namespace
