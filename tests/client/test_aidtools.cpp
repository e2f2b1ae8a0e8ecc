// The shared presentation tools: coloured item and hero names, frames by item, icons, the server tag
// of a role id, list scrolling and greying, and the display wrappers of heroes and items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/common/Resource.h"
#include "client/logic/GameUser.h"
#include "client/protocols/LoginCentre.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/login/LoginPanel.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/ViewData.h"

namespace {

using namespace client;
using viewtest::World;

// Opening colour tags of the painted names. An expected name is one of these, then the text, then
// kEnd, so a changed shade breaks each case that uses it.
const std::string kGreen = "<color=#20ff2d>", kBlue = "<color=#1ad2ff>", kPurple = "<color=#e274ff>",
                  kGold = "<color=#ffeb3e>", kRed = "<color=#ff3f4a>", kEnd = "</color>";

class AidTools : public ::testing::Test {
protected:
  Client& c() { return w.client(); }
  World w;
  // Built from the world's client, so it must stay declared after w: members are initialised in
  // the order of their declaration.
  SomeAidTools tools{w.client()};
};

// A grade of 0 and no grade look the same: no suffix. Item 5006 has no colour tag but keeps its
// "+2".
TEST_F(AidTools, PaintItemName) {
  struct Case {
    int64_t id;
    std::optional<int64_t> grade;
    std::string name;
  };
  const std::vector<Case> cases{
      {20010, 0, kBlue + "黑暗寶珠" + kEnd},
      {20010, std::nullopt, kBlue + "黑暗寶珠" + kEnd},
      {10010, 3, kGreen + "青銅長劍+3" + kEnd},
      {42010, 1, kRed + "死神鐮刀+1" + kEnd},
      {5006, 2, "幻彩晶石+2"},
  };
  for (const Case& k : cases) EXPECT_EQ(tools.PaintItemName(k.id, k.grade), k.name) << k.id;
  // The good cases must leave no error behind; this has to be checked before the next call, which
  // logs one for quality 9 and returns an empty text.
  EXPECT_EQ(w.Errors(), 0u);
  EXPECT_EQ(tools.PaintItemName(5007), "");
  EXPECT_TRUE(w.Logged("裝備品質錯誤：9"));
}

// A hero that can wake changes colour between gift 25 and 26: 60140 is gold at 25 and red at 26.
// Hero 50210 stays purple even at 30.
TEST_F(AidTools, PaintHeroName) {
  w.user().role.name = "青山";
  struct Case {
    int64_t id, grade, gift;
    std::string name;
  };
  const std::vector<Case> cases{
      {50210, 0, 1, kPurple + "關羽" + kEnd},
      {50210, 4, 30, kPurple + "關羽+4" + kEnd},  // its row does not wake
      {90020, 2, 1, kPurple + "青山+2" + kEnd},   // a lord shows the role's name
      {60130, 5, 1, "幻彩劍仙"},                  // iridescent: bare, without the grade
      {60140, 0, 25, kGold + "醒獅" + kEnd},
      {60140, 1, 26, kRed + "醒獅+1" + kEnd},
      {80010, 0, 26, kRed + "獨孤劍聖" + kEnd},
  };
  for (const Case& k : cases) EXPECT_EQ(tools.PaintHeroName(k.id, k.grade, k.gift), k.name) << k.id;
  EXPECT_EQ(w.Errors(), 0u);
  EXPECT_EQ(tools.PaintHeroName(50090, 0, 1), "");
  EXPECT_TRUE(w.Logged("英雄錯誤的品質 quality:0"));
}

TEST_F(AidTools, AHostileRoleNameShowsAsTypedAndChangesNothingElse) {
  w.user().role.name = "</color><size=300>";
  // The name is made of tags itself. The painted text must still open with the hero's colour and
  // end with the grade and the one closing tag.
  const std::string shown = tools.PaintHeroName(90020, 2, 1);
  EXPECT_EQ(shown.rfind(kPurple, 0), 0u);
  // The last characters are compared: two for "+2" and the length of the closing tag.
  EXPECT_EQ(shown.substr(shown.size() - kEnd.size() - 2), "+2" + kEnd);
  // No tag of the name's own is left to be read: every "<" it holds is followed by a zero-width space.
  EXPECT_EQ(shown.find("</color><"), std::string::npos);
  EXPECT_EQ(shown.find("<size"), std::string::npos);
  // The characters of the name are kept, so the player still sees what was typed.
  EXPECT_NE(shown.find("size=300>"), std::string::npos);
}

// The frame follows the same gift rule as the name colour. Without a gift value a hero counts as
// not awakened, so 60140 keeps the gold frame. Fragments draw from a picture set of their own.
TEST_F(AidTools, GetFrameByItem) {
  struct Case {
    int64_t id;
    std::optional<int64_t> gift;
    bool fragment;
    const char* frame;
  };
  const std::vector<Case> cases{
      {50211, std::nullopt, true, "碎片框_紫色"},  // a chip: its own row
      {60140, 26, false, "物品框_紅色"},           // a waking gold hero, fully awakened
      {60140, 25, false, "物品框_金色"},          {60140, std::nullopt, false, "物品框_金色"},
      {60010, 26, false, "物品框_金色"},  // does not wake
      {80010, 26, false, "物品框_紅色"},          {10011, std::nullopt, true, "碎片框_綠色"},
      {11, std::nullopt, false, "物品框_紫色"},   {5006, std::nullopt, false, "物品框_幻彩"},
  };
  for (const Case& k : cases) {
    const FrameOfItem f = tools.GetFrameByItem(k.id, k.gift);
    EXPECT_EQ(f.fragment, k.fragment) << k.id;
    EXPECT_EQ(f.frame, k.frame) << k.id;
  }
  EXPECT_EQ(w.Errors(), 0u);
  EXPECT_EQ(tools.GetFrameByItem(5007).frame, "");
  // The failed lookup returns an empty frame name and adds exactly one line.
  EXPECT_EQ(w.Errors(), 1u);
}

TEST_F(AidTools, FrameKeysNameTheirPictures) {
  // Checks the whole chain for six qualities, whole and fragment: quality to key, key back to
  // picture name, and that name to a sprite that really is in the bundle.
  for (int64_t q = 1; q <= 6; ++q)
    for (bool fragment : {false, true}) {
      auto key = FrameKey(q, fragment);
      // Stops here when there is no key, since the next lines dereference it.
      ASSERT_TRUE(key);
      EXPECT_EQ(FramePictureOfKey(*key), FramePicture(q, fragment));
      EXPECT_TRUE(w.tc.host->resources.LoadSpriteFromBundle("sharebg", *FramePicture(q, fragment))) << *key;
    }
  EXPECT_FALSE(FrameKey(7, false));
  EXPECT_FALSE(FramePictureOfKey("item_pink"));
}

TEST_F(AidTools, IconsOfHeroesAndGrades) {
  EXPECT_EQ(tools.GetTypeImgByHero(50010).name(), "職業圖標_防御");
  // Hero 60130 has no type picture and logs that; the same hero has no group picture either.
  EXPECT_FALSE(tools.GetTypeImgByHero(60130));
  EXPECT_TRUE(w.Logged("not find the hero type ,id:60130"));
  EXPECT_EQ(tools.GetGroupImgByHero(50010).name(), "圖標_陣營_熱血");
  EXPECT_FALSE(tools.GetGroupImgByHero(90010));
  EXPECT_FALSE(tools.GetGroupImgByHero(60130));
  struct Case {
    int64_t grade;
    const char* icon;
  };
  // The cases sit on the edges of the ranges: 6 is below the first picture, 7 and 9 share one, 10
  // and 16 share the next.
  for (const Case& k :
       {Case{6, ""}, Case{7, "文字_圣"}, Case{9, "文字_圣"}, Case{10, "文字_神"}, Case{16, "文字_神"}}) {
    const host::Sprite s = tools.GetGradeImgByHero(k.grade);
    // An absent sprite is turned into an empty text, so it can be compared like a name.
    EXPECT_EQ(s ? s.name() : "", k.icon) << k.grade;
  }
}

TEST_F(AidTools, GetServerByUid) {
  auto entry = std::make_shared<protocol::centre::ServerEntry>();
  entry->id = 5;
  entry->name = "[ 5區 青龍 ]";
  // The full name is looked up in the login panel's list, so the entry must be there before the
  // calls.
  w.tc.Get<LoginPanel>().serversList.push_back(entry);
  // Ids below 10000 give no tag in either form, while 10000 is the first that does.
  EXPECT_EQ(tools.GetServerByUid(9999), "");
  EXPECT_EQ(tools.GetServerByUid(9999, true), "");
  // The id ends in 005, which points to server 5. The short form drops the server's name, and the
  // full form shows the entry's text unchanged. Server 6 is not in the list, so its full form is
  // empty.
  EXPECT_EQ(tools.GetServerByUid(1002005), "[ 5區 ]");
  EXPECT_EQ(tools.GetServerByUid(1002005, true), "[ 5區 青龍 ]");
  EXPECT_EQ(tools.GetServerByUid(1002006, true), "");
  EXPECT_EQ(tools.GetServerByUid(10000), "[ 0區 ]");
}

TEST_F(AidTools, ListsAreScrolledAndRefilledThroughTheHost) {
  host::SceneTree& scene = w.tc.host->scene;
  host::Node& list = scene.Root().AddChild("TestList");
  // Two rows in view out of ten leave room to scroll, so a jump can move the position away from 0.
  list.Add<host::ScrollView>().viewCount = 2;
  host::Node& row = scene.Root().AddChild("TestRow");
  int fills = 0;
  ASSERT_TRUE(scene.StartScrollView(
      list, row, [&](host::Node&, int) { ++fills; }, 10));
  tools.JumpToDataIndex(&list, 3, 0.5, 0.5, 0, 5);
  ASSERT_TRUE(scene.LastPackedJump());
  // Index and offsets travel as one number: 3 * 1000 + 5 * 10 + 0 = 3050. The second jump packs 4
  // * 1000 + 1 * 10 + 2 = 4012, and the 1 before them goes separately as the fifth value.
  EXPECT_EQ(scene.LastPackedJump()->packed, 3050);
  EXPECT_EQ(scene.LastPackedJump()->x, 0.5);
  EXPECT_EQ(scene.LastPackedJump()->y, 0.5);
  EXPECT_GT(list.Get<host::ScrollView>()->normalizedPosition(), 0);
  tools.JumpToDataIndex(&list, 4, 0.2, 0.8, 1, 1, 2);
  EXPECT_EQ(scene.LastPackedJump()->packed, 4012);
  EXPECT_EQ(scene.LastPackedJump()->fifth, 1);
  EXPECT_EQ(PackDataIndex(3, 5), 3050);

  const int before = fills;
  // Refreshing calls the fill function again for rows in view, which the counter shows.
  tools.FreshScrollView(&list, 6);
  EXPECT_GT(fills, before);
  tools.JumpToDataIndex(nullptr, 1);
  tools.FreshScrollView(nullptr);
  // The two calls without a list each leave one line and do not crash.
  EXPECT_EQ(w.Errors(), 2u);
}

TEST_F(AidTools, GreyingTouchesTheControlAloneByDefault) {
  host::Node& button = w.tc.host->scene.Root().AddChild("TestButton");
  host::Node& label = button.AddChild("Label");
  // The flags are separate: the first greys the control, the second says whether it takes taps.
  // The child label stays as it was because the last argument is left out.
  tools.GrayAndCancelClick(&button, true, false);
  EXPECT_TRUE(button.grey);
  EXPECT_FALSE(button.takesTaps);
  EXPECT_FALSE(label.grey);
  tools.GrayAndCancelClick(&button, false, true, true);
  EXPECT_FALSE(button.grey);
  EXPECT_TRUE(button.takesTaps);
  tools.GrayAndCancelClick(nullptr, true, false);
  EXPECT_TRUE(w.Logged("灰化操作錯誤 obj is nil"));
}

// The same data goes through two families of wrappers. The plain ones answer with a frame key as
// text, the overlays with a sprite from the set handed to them, so both are checked on hero 60010.
TEST_F(AidTools, PlainWrappersGiveKeysAndTheOverlaysGivePictures) {
  auto hero = HeroStruct::New(c(), 60010);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->GetFrame(), "item_gold");
  // A quality passed in replaces the hero's own; 6 is the highest with a key, and 7 gives none and
  // a line.
  EXPECT_EQ(hero->GetFrame(6), "item_nuu");
  EXPECT_FALSE(hero->GetFrame(7));
  EXPECT_TRUE(w.Logged("error,kuang is nil,id:60010"));
  EXPECT_EQ(hero->GetPic().name(), "頭像_趙雲");
  EXPECT_FALSE(HeroStruct::New(c(), 50090));

  auto chip = ItemStruct::New(c(), 50211);
  ASSERT_TRUE(chip);
  EXPECT_TRUE(chip->IsFragment());
  EXPECT_EQ(chip->GetFrame(), "fragment_purple");
  EXPECT_EQ(ItemStruct::New(c(), 11)->GetFrame(), "item_purple");

  FramePictures frames;
  // Both sets are filled in the order of the picture name tables, so a slot number means the same
  // quality in each.
  for (std::size_t i = 0; i < 6; ++i) {
    frames.whole[i] = w.tc.host->resources.LoadSpriteFromBundle("sharebg", kItemFramePictures[i]);
    frames.fragment[i] = w.tc.host->resources.LoadSpriteFromBundle("sharebg", kFragmentFramePictures[i]);
  }
  auto rich = OverlayHeroStruct::New(c(), frames, 60010);
  ASSERT_TRUE(rich);
  // Slot 3 counts from 0 and is the gold frame, the same answer as the plain wrapper's
  // "item_gold".
  EXPECT_EQ(rich->GetFrame(), frames.whole[3]);
  EXPECT_FALSE(rich->GetFrame(0));
  EXPECT_TRUE(w.Logged("HeroStruct:GetFrame error,kuang is nil,id:60010 quality:0"));
  EXPECT_EQ(rich->GetTypeDes(), "物攻型");
  EXPECT_EQ(rich->GetCombineCount(), 80);
  EXPECT_EQ(rich->GetGroupPic().name(), "圖標_陣營_三國");
  EXPECT_EQ(OverlayHeroStruct::New(c(), frames, 60130)->GetGroupPic().name(), "圖標_陣營_刀劍");
  EXPECT_EQ(OverlayHeroStruct::New(c(), frames, 60130)->GetTypeDes(), "none");
  EXPECT_EQ(OverlayHeroStruct::New(c(), frames, 50010)->GetCombineCount(), 10);
  // A lord wears the portrait of the player's icon.
  w.user().role.icon = 60010;
  // The icon is set to 60010, so the lord 90010 shows the same portrait as that hero did above.
  EXPECT_EQ(OverlayHeroStruct::New(c(), frames, 90010)->GetPic().name(), "頭像_趙雲");

  auto item = OverlayItemStruct::New(c(), frames, 25011);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetFrame(), frames.fragment[2]);
  EXPECT_EQ(item->GetWhere(), std::vector<int64_t>{18});
  // Unlike hero 50090, which gets no wrapper, item 5007 does get one; its quality of 9 fails only
  // when the frame is asked for.
  EXPECT_FALSE(OverlayItemStruct::New(c(), frames, 5007)->GetFrame());
  EXPECT_TRUE(w.Logged("ItemStruct:GetFrame error,id:5007 quality:9"));
}

}  // namespace
