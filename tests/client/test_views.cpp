// The view models of icon cells: what their constructors refuse and with which line, their names,
// pictures, frames and counts (each answer kept once given), and what goes into the bag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/common/Resource.h"
#include "client/logic/GameUser.h"
#include "client/view/common/Views.h"
#include "support/ViewData.h"

namespace {

using namespace client;
using viewtest::World;

// Google Test builds a new fixture object for each test, so each test starts from its own World.
// Within one test the World, its log and its bag are shared by all rows, which is why the table
// loops clear the log before the step they check.
class Views : public ::testing::Test {
protected:
  Client& c() { return w.client(); }
  // The Resource comes from the same test client as the views, so an expected sprite can be
  // compared directly with the one a view returns.
  Resource& res() { return w.tc.Get<Resource>(); }
  World w;
};

TEST_F(Views, ConstructorsRefuseBadArgumentsWithTheirLine) {
  struct Case {
    const char* what;
    // A factory rather than a finished view: construction has to happen inside the loop, after the
    // log is cleared, or its line could not be matched to its row.
    std::function<ViewPtr(Client&)> make;
    const char* line;  // nullptr: the view is made and nothing is written
  };
  // Several rows mark where a limit lies. An item count of -1 is refused but 0 is accepted; level
  // 0 is refused for equips, outfits and heroes, while a wing may have it: the "wing cast -2" row
  // passes level 0 and grade 0 and is stopped only at the cast. Rubies given as nullopt and as an
  // empty list are refused with the same line.
  const std::vector<Case> cases{
      {"item without id", [](Client& c) { return ItemView::New(c, std::nullopt); },
       "Instantiate ItemView Error ,bad id:nil"},
      {"item 0", [](Client& c) { return ItemView::New(c, 0); }, "Instantiate ItemView Error ,bad id:0"},
      {"item count -1", [](Client& c) { return ItemView::New(c, 11, -1); },
       "Instantiate ItemView Error ,bad count:-1 ->id:11"},
      {"item count 0", [](Client& c) { return ItemView::New(c, 11, 0); }, nullptr},
      {"item without row", [](Client& c) { return ItemView::New(c, 99); },
       "Instantiate ItemView Error,not find configuration by id:99"},
      {"equip without id", [](Client& c) { return EquipView::New(c, std::nullopt, 5); },
       "Instantiate EquipView Error,bad id:nil"},
      {"equip level 0", [](Client& c) { return EquipView::New(c, 10010, 5, 0); },
       "Instantiate EquipView Error,bad lv:0 <id:10010"},
      {"equip grade -1", [](Client& c) { return EquipView::New(c, 10010, 5, 1, -1); },
       "Instantiate EquipView Error,bad grade:-1 <id:10010"},
      {"equip without row", [](Client& c) { return EquipView::New(c, 10090, 5); },
       "Instantiate EquipView Error,not find configuration by id:10090"},
      {"equip without slot row", [](Client& c) { return EquipView::New(c, 10050, 5); }, nullptr},
      {"wing 0", [](Client& c) { return WingView::New(c, 0, 5); }, "Instantiate WingView Error ,bad id:0"},
      {"wing level -1", [](Client& c) { return WingView::New(c, 25010, 5, -1); },
       "Instantiate WingView Error,bad lv:-1 <id:25010"},
      {"wing cast -2", [](Client& c) { return WingView::New(c, 25010, 5, 0, 0, -2); },
       "Instantiate WingView Error,bad cast:-2 <id:25010"},
      {"wing without rubies", [](Client& c) { return WingView::New(c, 25010, 5, 0, 0, 0, 0, std::nullopt); },
       "Instantiate WingView Error,bad rubies"},
      {"wing empty rubies",
       [](Client& c) { return WingView::New(c, 25010, 5, 0, 0, 0, 0, std::vector<int64_t>{}); },
       "Instantiate WingView Error,bad rubies"},
      {"wing without row", [](Client& c) { return WingView::New(c, 25090, 5); },
       "Instantiate WingView Error,not find configuration by id:25090"},
      {"outfit without id", [](Client& c) { return FashionView::New(c, std::nullopt); },
       "Instantiate FashionView Error ,bad id:nil"},
      {"outfit level 0", [](Client& c) { return FashionView::New(c, 30010, 0); },
       "Instantiate FashionView Error,bad lv:0 <id:30010"},
      {"outfit without row", [](Client& c) { return FashionView::New(c, 30090); },
       "Instantiate FashionView Error,not find configuration by id:30090"},
      {"hero 0", [](Client& c) { return HeroView::New(c, 0, 5); }, "Instantiate HeroView Error,bad id:0"},
      {"hero level 0", [](Client& c) { return HeroView::New(c, 50010, 5, 0); },
       "Instantiate HeroView Error,bad lv:0 <id:50010"},
      {"hero grade -1", [](Client& c) { return HeroView::New(c, 50010, 5, 1, -1); },
       "Instantiate HeroView Error,bad grade:-1 <id:50010"},
      {"hero gift 0", [](Client& c) { return HeroView::New(c, 50010, 5, 1, 0, 1, 0); },
       "Instantiate HeroView Error,bad gift:0 <id:50010"},
      {"hero without row", [](Client& c) { return HeroView::New(c, 50090, 5); },
       "Instantiate HeroView Error,not find configuration by id:50090"},
      {"player without id", [](Client& c) { return PlayerView::New(c, std::nullopt, "x"); },
       "Instantiate PlayerView Error,bad id:nil"},
      {"player with an unknown icon", [](Client& c) { return PlayerView::New(c, 1002001, "x", 1, 77); },
       nullptr},
  };
  for (const Case& k : cases) {
    // Errors() is compared with exact numbers below, so lines left by the previous row must be
    // gone before the view is made.
    w.tc.host->log.Clear();
    ViewPtr v = k.make(c());
    if (k.line) {
      // A refusal shows as an empty pointer, so callers have to test the result of New before
      // using it.
      EXPECT_FALSE(v) << k.what;
      EXPECT_TRUE(w.Logged(k.line)) << k.what;
      // Exactly one line: the first bad argument ends the construction, and no second complaint
      // may follow it.
      EXPECT_EQ(w.Errors(), 1u) << k.what;
    } else {
      EXPECT_TRUE(v) << k.what;
      EXPECT_EQ(w.Errors(), 0u) << k.what;
    }
  }
}

// Checks what New fills in beyond its arguments: only ids and instance numbers are passed here, so
// positions, counts, rubies and the outfit's hero come from defaults or configuration.
TEST_F(Views, EveryViewCarriesItsKindAndRow) {
  EXPECT_EQ(ItemView::New(c(), 11)->type, ViewType::ITEM);
  auto equip = EquipView::New(c(), 20010, 9);
  EXPECT_EQ(equip->type, ViewType::EQUIP);
  EXPECT_EQ(equip->position, 5);
  EXPECT_EQ(equip->count, 1);
  // 10050 is the equip without a slot row from the constructor table: it is still made, and its
  // position is then 0.
  EXPECT_EQ(EquipView::New(c(), 10050, 9)->position, 0);
  auto wing = WingView::New(c(), 25010, 9);
  EXPECT_EQ(wing->type, ViewType::WING);
  // Leaving the rubies out gives six zeros, which differs from passing an empty list, which is
  // refused.
  EXPECT_EQ(wing->rubies, std::vector<int64_t>(6, 0));
  auto outfit = FashionView::New(c(), 30010);
  EXPECT_EQ(outfit->type, ViewType::FASHION);
  EXPECT_EQ(outfit->hero, 80010);
  EXPECT_EQ(HeroView::New(c(), 50010, 9)->type, ViewType::HERO);
  EXPECT_EQ(PlayerView::New(c(), 1002001)->type, ViewType::PLAYER);
}

TEST_F(Views, NamesAreColouredByQuality) {
  const std::string green = "<color=#20ff2d>", purple = "<color=#e274ff>", gold = "<color=#ffeb3e>",
                    red = "<color=#ff3f4a>", end = "</color>";
  struct Case {
    const char* what;
    std::function<ViewPtr(Client&)> make;
    // Passed to GetName: true leaves out the "+grade" suffix but keeps the colour, as the two rows
    // for equip 10010 at grade 3 show.
    bool noGrade;
    std::string name;
    // The error GetName must write, or nullptr when it must write none.
    const char* line;
  };
  // The iridescent rows expect a name with no colour tag at all, though a grade is still appended,
  // as in "+5" for hero 60130. Grade 0 adds no suffix. For heroes the gift can override the
  // colour: 50210 is purple at gift 25 and red at gift 26.
  const std::vector<Case> cases{
      {"gold", [](Client& c) { return ItemView::New(c, 11); }, false, purple + "金幣" + end, nullptr},
      {"iridescent item", [](Client& c) { return ItemView::New(c, 5006); }, false, "幻彩晶石", nullptr},
      {"item of no quality", [](Client& c) { return ItemView::New(c, 5007); }, false, "怪石",
       "ItemView GetName Error：id5007 quality:9"},
      {"equip grade 3", [](Client& c) { return EquipView::New(c, 10010, 1, 1, 3); }, false,
       green + "青銅長劍+3" + end, nullptr},
      {"equip grade 3 without grade", [](Client& c) { return EquipView::New(c, 10010, 1, 1, 3); }, true,
       green + "青銅長劍" + end, nullptr},
      {"equip grade 0", [](Client& c) { return EquipView::New(c, 10010, 1, 1, 0); }, false,
       green + "青銅長劍" + end, nullptr},
      {"iridescent equip", [](Client& c) { return EquipView::New(c, 10050, 1, 1, 2); }, false, "幻彩神兵+2",
       nullptr},
      {"wing", [](Client& c) { return WingView::New(c, 25010, 1); }, false, purple + "冰晶玉羽" + end,
       nullptr},
      {"iridescent wing", [](Client& c) { return WingView::New(c, 25030, 1); }, false, "幻彩之翼",
       "WingView GetName Error：id25030 quality:6"},
      {"outfit", [](Client& c) { return FashionView::New(c, 30010); }, false, gold + "烈焰戰衣" + end,
       nullptr},
      {"iridescent outfit", [](Client& c) { return FashionView::New(c, 30030); }, false, "幻彩霓裳", nullptr},
      {"hero grade 2", [](Client& c) { return HeroView::New(c, 50210, 1, 1, 2); }, false,
       purple + "關羽+2" + end, nullptr},
      {"awakened hero", [](Client& c) { return HeroView::New(c, 50210, 1, 1, 0, 1, 26); }, false,
       red + "關羽" + end, nullptr},
      {"hero at gift 25", [](Client& c) { return HeroView::New(c, 50210, 1, 1, 0, 1, 25); }, false,
       purple + "關羽" + end, nullptr},
      {"iridescent hero", [](Client& c) { return HeroView::New(c, 60130, 1, 1, 5); }, false, "幻彩劍仙+5",
       nullptr},
  };
  for (const Case& k : cases) {
    ViewPtr v = k.make(c());
    ASSERT_TRUE(v) << k.what;
    // Cleared after the view is made, so that only lines written by GetName itself count for the
    // row.
    w.tc.host->log.Clear();
    EXPECT_EQ(v->GetName(k.noGrade), k.name) << k.what;
    if (k.line)
      EXPECT_TRUE(w.Logged(k.line)) << k.what;
    else
      EXPECT_EQ(w.Errors(), 0u) << k.what;
  }
}

TEST_F(Views, AnswersAreKeptOnceGiven) {
  auto equip = EquipView::New(c(), 10010, 1, 1, 3);
  // Both forms are asked for before the grade changes, because the full and the bare name are kept
  // separately and each is fixed by its own first call.
  const std::string full = equip->GetName(), bare = equip->GetName(true);
  EXPECT_NE(full, bare);
  // A name built afresh would now end in "+7"; the kept one still ends in "+3". Code that changes
  // a view's grade after its name was read will not see the name follow.
  equip->grade = 7;
  EXPECT_EQ(equip->GetName(), full);
  EXPECT_EQ(equip->GetName(true), bare);

  // The first picture asked for is the one given, whatever later calls ask.
  auto item = ItemView::New(c(), 10010);
  const host::Sprite first = item->GetPic(false);
  EXPECT_EQ(item->GetPic(true), first);
  // Shows that the two pictures of 10010 really differ; without this the equality above would hold
  // even if nothing were kept.
  EXPECT_NE(res().GetSprite(10010, true), first);

  auto hero = HeroView::New(c(), 50210, 1);
  const host::Sprite frame = hero->GetFrame();
  // Grade 16 would give a new view of this hero the red frame, so an unchanged frame proves that
  // the first answer is reused.
  hero->grade = 16;
  EXPECT_EQ(hero->GetFrame(), frame);
}

TEST_F(Views, PicturesFramesAndCounts) {
  EXPECT_EQ(ItemView::New(c(), 11, 0)->GetCount(), "0");
  // Large counts are shortened to units of ten thousand: 250000 / 10000 = 25.
  EXPECT_EQ(ItemView::New(c(), 11, 250000)->GetCount(), "25萬");
  EXPECT_EQ(EquipView::New(c(), 10010, 1)->GetCount(), "1");
  // Relics show their transparent picture even when the plain one is asked for.
  EXPECT_EQ(ItemView::New(c(), 42010)->GetPic(), res().GetSprite(42010, true));
  EXPECT_TRUE(ItemView::New(c(), 10011)->IsChip());
  EXPECT_FALSE(ItemView::New(c(), 10010)->IsChip());
  EXPECT_EQ(ItemView::New(c(), 11)->GetBg(), res().GetBackground(11));
  // A hero at the breakthrough cap wears the red frame.
  EXPECT_EQ(HeroView::New(c(), 50210, 1, 1, 16)->GetFrame(), res().GetFrame(50210, 5));
  // One grade below the cap the frame is still the hero's ordinary one, so the change happens
  // exactly between 15 and 16.
  EXPECT_EQ(HeroView::New(c(), 50210, 1, 1, 15)->GetFrame(), res().GetFrame(50210));
  EXPECT_EQ(HeroView::New(c(), 50210, 1)->GetTypePic(), res().GetHeroType(50210));
  EXPECT_EQ(HeroView::New(c(), 50210, 1)->GetGroupPic(), res().GetHeroGroup(50210));
  // A hero without a group picture yields an empty sprite, which the caller has to allow for.
  EXPECT_FALSE(HeroView::New(c(), 90010, 1)->GetGroupPic());
}

TEST_F(Views, OnlyFreshThingsGoIntoTheBag) {
  GameUser& user = w.user();
  // Read before anything is added, since the checks below compare against these starting values.
  const int64_t gold = user.GetItem(11), exp = user.role.exp, level = user.role.level;
  ItemView::New(c(), 11, 500)->IntoBag();
  EXPECT_EQ(user.GetItem(11), gold + 500);
  ItemView::New(c(), 14, 30)->IntoBag();
  // Item 14 is turned into the role's experience. If the 30 points cause a level-up, the
  // experience need not equal the old value plus 30, so a higher level is accepted as well.
  EXPECT_TRUE(user.role.exp == exp + 30 || user.role.level > level);
  // The experience must not also be stored as an item.
  EXPECT_EQ(user.GetItem(14), 0);

  struct Case {
    const char* what;
    std::function<ViewPtr(Client&)> make;
    const char* line;
  };
  // Each of these views can be constructed; it is IntoBag that turns it away, either for a missing
  // or invalid instance number or because the thing has already been developed. The grown wing,
  // for example, has level 0 but grade 1, and one value off its starting point is enough.
  const std::vector<Case> refused{
      {"equip without eid", [](Client& c) { return EquipView::New(c, 10010, std::nullopt); },
       "EquipView IntoBag Error,eid is nil"},
      {"equip eid 0", [](Client& c) { return EquipView::New(c, 10010, 0); },
       "EquipView IngoBag Error,eid is 0"},
      {"strengthened equip", [](Client& c) { return EquipView::New(c, 10010, 901, 2); },
       "EquipView IntoBag Error,level:2 grade:0"},
      {"wing without eid", [](Client& c) { return WingView::New(c, 25010, std::nullopt); },
       "WingView IntoBag Error,eid is nil"},
      {"grown wing", [](Client& c) { return WingView::New(c, 25010, 902, 0, 1); },
       "WingView IntoBag Error,level:0 grade:1 cast:0 grow:0"},
      {"outfit level 2", [](Client& c) { return FashionView::New(c, 30020, 2); },
       "FashionView IngoBag Error,level:2"},
      {"hero without hid", [](Client& c) { return HeroView::New(c, 50010, std::nullopt); },
       "HeroView IntoBag Error,hid is nil"},
      {"hero hid -1", [](Client& c) { return HeroView::New(c, 50010, -1); },
       "HeroView IngoBag Error,hid is -1"},
      {"hero level 2", [](Client& c) { return HeroView::New(c, 50010, 903, 2); },
       "HeroView IntoBag Error,level:2 grade:0 fate:1 gift:1"},
  };
  for (const Case& k : refused) {
    ViewPtr v = k.make(c());
    ASSERT_TRUE(v) << k.what;
    // Removes anything written while the view was made, so the line found must come from IntoBag.
    w.tc.host->log.Clear();
    v->IntoBag();
    EXPECT_TRUE(w.Logged(k.line)) << k.what;
  }
  // A logged line alone would not prove the refusal, so the bag is searched for the numbers the
  // refused views carried. Wings are looked up by their number as text.
  EXPECT_FALSE(user.GetPackEquip(901));
  EXPECT_FALSE(user.GetPackHero(903));
  EXPECT_FALSE(user.GetPackWings()->count("902"));
  // An outfit has no instance number and is found by its id. This check must stay ahead of the one
  // that adds 30020 at its default level further down.
  EXPECT_FALSE(user.GetSkin(30020));

  // Fresh counterparts of the refused views, under numbers 911 to 913, so that they cannot be
  // confused with 901 to 903.
  EquipView::New(c(), 10010, 911)->IntoBag();
  WingView::New(c(), 25010, 912)->IntoBag();
  HeroView::New(c(), 50010, 913)->IntoBag();
  FashionView::New(c(), 30020)->IntoBag();
  ASSERT_TRUE(user.GetPackEquip(911));
  EXPECT_EQ(user.GetPackEquip(911)->id, 10010);
  EXPECT_TRUE(user.GetPackWings()->count("912"));
  ASSERT_TRUE(user.GetPackHero(913));
  EXPECT_EQ(user.GetPackHero(913)->id, 50010);
  EXPECT_TRUE(user.GetSkin(30020));
}

TEST_F(Views, PlayerIconsNamesAndLineUps) {
  // No icon and no heroes: the first lord, which becomes the icon.
  auto plain = PlayerView::New(c(), 1002001, "青山");
  EXPECT_EQ(plain->GetPic(), res().GetSprite(90010));
  EXPECT_EQ(plain->icon, 90010);
  // The icon is settled during construction, before any picture is asked for: unknown 77 and 60011
  // are replaced by 90010, while 60010 and 30010 are kept.
  EXPECT_EQ(PlayerView::New(c(), 1002001, "x", 1, 77)->icon, 90010);
  EXPECT_EQ(PlayerView::New(c(), 1002001, "x", 1, 60010)->icon, 60010);
  EXPECT_EQ(PlayerView::New(c(), 1002001, "x", 1, 30010)->icon, 30010);
  EXPECT_EQ(PlayerView::New(c(), 1002001, "x", 1, 60011)->icon, 90010);

  // Without a name: the id in green, not kept.
  auto nameless = PlayerView::New(c(), 1002001);
  EXPECT_EQ(nameless->GetName(), "<color=#20ff2d>1002001</color>");
  EXPECT_TRUE(w.Logged("PlayerView GetName Error,player not exist name"));
  // Unlike the names in AnswersAreKeptOnceGiven, the fallback must not be stored, or a name that
  // arrives later would never be shown.
  nameless->name = "後來";
  EXPECT_EQ(nameless->GetName(), "<color=#20ff2d>後來</color>");

  // Another player's name is shown as typed: a tag in it takes no effect.
  auto hostile = PlayerView::New(c(), 1002001, "</color><size=300>");
  const std::string shown = hostile->GetName();
  // rfind with position 0 can match only at the start, so this tests for a prefix: the view's own
  // colour tag comes first.
  EXPECT_EQ(shown.rfind("<color=#20ff2d>", 0), 0u);
  // Neither the closing tag followed by the size tag nor the size tag alone may survive intact;
  // how the name is altered is left open.
  EXPECT_EQ(shown.find("</color><size"), std::string::npos);
  EXPECT_EQ(shown.find("<size=300>"), std::string::npos);

  // The lord leads the colour and the grade; the first hero placed gives the icon.
  auto player = PlayerView::New(c(), 1002001, "青山", 45, std::nullopt, 123456);
  // With no heroes added yet, the lookup returns an empty pointer and writes a line instead of
  // failing.
  EXPECT_FALSE(player->GetHeroByPos(1));
  EXPECT_TRUE(w.Logged("PlayerView GetHeroByPos Error: Player not find Heroes"));
  player->AddHeroByPos(nullptr, 1);
  EXPECT_TRUE(w.Logged("PlayerView AddHero Error,'heroView' is nil"));
  // The hero for position 2 is added before the one for position 1 on purpose: Icon() below still
  // gives 90030, so it does not simply follow the order of adding.
  player->AddHeroByPos(HeroView::New(c(), 50210, 1), 2);
  player->AddHeroByPos(HeroView::New(c(), 90030, 2, 1, 4), 1);
  // The test never sets lord itself; AddHeroByPos does so when the lord's view is placed. The
  // assertion guards the dereferences that follow.
  ASSERT_TRUE(player->lord);
  EXPECT_EQ(player->lord->id, 90030);
  EXPECT_EQ(player->GetName(), "<color=#ffeb3e>青山+4</color>");
  EXPECT_EQ(player->GetName(true), "<color=#ffeb3e>青山</color>");
  EXPECT_EQ(player->GetFrame(), player->lord->GetFrame());
  EXPECT_EQ(player->Icon(), 90030);
  // 123456 is 12 units of ten thousand, and the remaining 3456 is not shown.
  EXPECT_EQ(player->GetPower(), "12萬");
  EXPECT_EQ(PlayerView::New(c(), 1002001)->GetPower(), "0");
}

TEST_F(Views, HeroGear) {
  auto hero = HeroView::New(c(), 50210, 1);
  EXPECT_FALSE(hero->GetEquipByPos(1));
  EXPECT_TRUE(w.Logged("HeroView GetEquipByPos Error: Hero not find equips"));
  hero->AddEquipByPos(nullptr, 1);
  EXPECT_TRUE(w.Logged("HeroView AddEquip Error,'equipView' is nil"));
  // A null equip must leave the hero without an equip list, not with an empty one, because
  // GetEquipByPos treats a missing list as an error of its own.
  EXPECT_FALSE(hero->equips);
  hero->AddEquipByPos(EquipView::New(c(), 10010, 1), 1);
  ASSERT_TRUE(hero->GetEquipByPos(1));
  EXPECT_EQ(hero->GetEquipByPos(1)->id, 10010);
  // Once a list exists, a position nobody filled simply gives an empty pointer.
  EXPECT_FALSE(hero->GetEquipByPos(2));
}

}  // namespace
