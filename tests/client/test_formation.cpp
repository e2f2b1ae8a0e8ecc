// The line-up screen on the "lineup" account: the strip and its order, the tab bar's locks and toasts,
// fresh opens against returns, the showcase's model keys and cache, and the assists page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"

namespace {

using client::FormationPanel;
using host::Json;

// No trailing slash here, while kCase below ends in one: strip paths add "/" themselves, and kCase
// takes a tab's name directly after it.
constexpr const char* kStrip = "Formation/FormationPage/Scr";
constexpr const char* kCase = "Formation/FormationPage/Body/Case/";

class Formation : public ::testing::Test {
protected:
  // TEST_F builds the fixture without arguments, so the default empty edit is what lets plain
  // Formation tests compile; a derived fixture passes its own edit of the account's JSON instead.
  explicit Formation(const std::function<void(Json&)>& edit = {}) : world("lineup.json", edit) {}
  FormationPanel& Screen() { return tc.Get<FormationPanel>(); }
  client::GameUser& User() { return world.user(); }
  // An ASSERT in a helper returns from the helper alone, so when the screen fails to show, the
  // calling test is marked failed but still runs its remaining lines.
  void Open() {
    Screen().Create();
    tc.Frame();
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Formation"));
  }
  void Close() {
    tc.host->panels.ClosePanel("Formation");
    tc.Frame();
  }
  // Children count from 0 but the nodes are named from 1, so Item(3, "Tip") ends in
  // Container/Hero4/Tip. The lord has his own RoleBtn, hence child n shows battleHeros[n + 1].
  std::string Item(int child, const std::string& part) {
    return std::string(kStrip) + "/Container/Hero" + std::to_string(child + 1) + "/" + part;
  }
  bool Shown(const std::string& path) { return tc.IsShown(path); }

  // Must stay declared before tc: members are initialised in declaration order, and tc is a
  // reference to the client held inside world.
  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
};

TEST_F(Formation, TheStripPutsTheLordFirstAndFillsTheEmptyItemsByTheTeamLevels) {
  // The lord at position 3: the strip is the lord, then positions 1, 2 and 4.
  User().BattleHeroSwap(1, 3);
  // Set before Open so that the first fill of the strip already works with level 45, which lies
  // between the 40 and 50 of the two empty items.
  User().role.level = 45;
  Open();
  const FormationPanel& s = Screen();
  ASSERT_EQ(s.battleHeros.size(), 4u);
  EXPECT_EQ(s.battleHeros[0].id, 90010);
  EXPECT_EQ(s.battleHeros[1].id, 80010);
  EXPECT_EQ(s.battleHeros[2].id, 50210);
  EXPECT_EQ(s.battleHeros[3].id, 50010);
  // Maps a strip index, counted from 1, to a line-up position: index 1 is the lord, who stands at
  // position 3 after the swap. battleHeros itself counts from 0.
  EXPECT_EQ(s.battleHerosPos.at(1), 3);
  EXPECT_EQ(tc.Text(std::string(kStrip) + "/RoleBtn/Text"), "66");
  EXPECT_EQ(tc.Text(Item(0, "Text")), "62");
  // Children 3 and 4 are empty: row 4 (40) opens at 45, row 5 (50) does not.
  EXPECT_TRUE(Shown(Item(3, "Add")));
  EXPECT_EQ(tc.Text(Item(3, "Tip")), "");
  EXPECT_FALSE(Shown(Item(4, "Add")));
  EXPECT_EQ(tc.Text(Item(4, "Tip")), "50級\n開啟");
  EXPECT_FALSE(Shown(Item(4, "Frame")));
  // A tap on the filled item selects it; the arrows follow.
  ASSERT_TRUE(tc.Tap(Item(2, "Icon")));
  // Strip indexes start with the lord at 1, so child 2 is index 2 + 2 = 4. That is the last of the
  // four heroes, which is why only the left arrow remains.
  EXPECT_EQ(s.scrIndex, 4);
  EXPECT_EQ(s.curHeroInfo.id, 50010);
  EXPECT_TRUE(Shown(std::string(kCase) + "升級/LeftArrowsBtn"));
  EXPECT_FALSE(Shown(std::string(kCase) + "升級/RightArrowsBtn"));
  EXPECT_TRUE(Shown(std::string(kCase) + "升級/SwitchBtn"));
  EXPECT_FALSE(Shown(std::string(kCase) + "升級/FashionBtn"));
}

// A line-up of the lord alone.
class LordAlone : public Formation {
protected:
  LordAlone()
      : Formation([](Json& r) {
          // Entry 0 holds the lord and stays; entries 1 to 5 become null, leaving positions 2 to 6
          // empty.
          for (std::size_t i = 1; i < 6; ++i) r["heros"]["heros"][i] = nullptr;
        }) {}
};

TEST_F(LordAlone, TheRightArrowIsHiddenOnEveryTabAndTheFiveItemsAreEmpty) {
  User().role.level = 30;
  Open();
  for (int child = 0; child < 5; ++child) {
    SCOPED_TRACE(child);
    const bool open = child < 3;  // 8, 16, 30 open at 30; 40 and 50 do not
    EXPECT_EQ(Shown(Item(child, "Add")), open);
    EXPECT_EQ(tc.Text(Item(child, "Tip")), open ? "" : std::to_string(child == 3 ? 40 : 50) + "級\n開啟");
  }
  // 70 is past the last tab lock, 65, so no level lock interferes with the tabs visited below. The
  // awakening tab is left out because the lord cannot awaken.
  User().role.level = 70;
  for (const char* tab : {"升級", "突破", "裝備", "境界"}) {
    SCOPED_TRACE(tab);
    Screen().FlushTabs(std::string_view(tab));
    EXPECT_EQ(Screen().curTab, tab);
    EXPECT_FALSE(Shown(std::string(kCase) + tab + "/RightArrowsBtn"));
    EXPECT_FALSE(Shown(std::string(kCase) + tab + "/LeftArrowsBtn"));
  }
}

TEST_F(Formation, TabsGreyByTheLordLevelAndAGreyTabToastsAndKeepsTheCurrentOne) {
  // Levels come in pairs around a lock: 6 and 7 for 突破, 18 and 19 for 裝備, 64 and 65 for 覺醒. The
  // lock of 境界 is only bracketed, being shut at 19 and open at 64.
  struct Case {
    int64_t level;
    std::vector<bool> grey;  // 突破, 裝備, 境界, 覺醒
  };
  Open();
  for (const Case& c : {Case{6, {true, true, true, true}}, Case{7, {false, true, true, true}},
                        Case{18, {false, true, true, true}}, Case{19, {false, false, true, true}},
                        Case{64, {false, false, false, true}}, Case{65, {false, false, false, false}}}) {
    SCOPED_TRACE(c.level);
    User().role.level = c.level;
    // The level is written straight into the role, so the test asks for the grey states to be
    // worked out again before reading them.
    Screen().FlushTabsStatus();
    for (std::size_t i = 0; i < 4; ++i) {
      // The offset skips the first entry of kTabs, so grey[0] belongs to kTabs[1].
      const std::string tab(FormationPanel::kTabs[i + 1]);
      EXPECT_EQ(tc.host->scene.Resolve("Formation/FormationPage/Body/SubCanvas/Tabs/" + tab)->grey, c.grey[i])
          << tab;
    }
  }
  User().role.level = 18;
  Screen().FlushTabsStatus();
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/裝備"));
  // Either trace of the toast is enough: the full line in the log, or the level 19 in the toast's
  // text.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "戰隊等級達到<color=#01DB2AFF>19</color>級開啟") ||
              tc.Text("AuxEx/Toast/Text").find("19") != std::string::npos);
  EXPECT_EQ(Screen().curTab, "升級");
  EXPECT_TRUE(Shown(std::string(kCase) + "升級"));
  EXPECT_FALSE(Shown(std::string(kCase) + "裝備"));
}

TEST_F(Formation, TheAwakeningTabFollowsTheHerosWakeFlag) {
  // 66 is over the tab's own level of 65, so when the lord's tap is turned down the reason is the
  // hero and not the level lock.
  User().role.level = 66;
  Open();
  // The lord cannot awaken.
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/覺醒"));
  EXPECT_EQ(Screen().curTab, "升級");
  // 80010 can: its tab opens; choosing the lord again falls back to the level tab.
  Screen().SetSelect(3);
  ASSERT_EQ(Screen().curHeroInfo.id, 80010);
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/覺醒"));
  EXPECT_EQ(Screen().curTab, "覺醒");
  // The awakening tab swaps the showcase for Bg2, and falling back to the level tab has to bring
  // the showcase back.
  EXPECT_FALSE(Shown("Formation/FormationPage/Body/Showcase"));
  EXPECT_TRUE(Shown("Formation/FormationPage/Body/Bg2"));
  Screen().SetSelect(1);
  EXPECT_EQ(Screen().curTab, "升級");
  EXPECT_TRUE(Shown("Formation/FormationPage/Body/Showcase"));
}

TEST_F(Formation, CreateOpensResetAndAPlainReshowKeepsHeroAndTab) {
  User().role.level = 66;
  Open();
  EXPECT_EQ(Screen().scrIndex, 1);
  EXPECT_EQ(Screen().curTab, "升級");
  Screen().SetSelect(3);
  Screen().FlushTabs(std::string_view("境界"));
  Close();
  // CreatePanel only shows the panel, so index and tab survive from before the close.
  // Screen().Create(), called through Open further down, is what puts them back to index 1 and 升級.
  tc.host->panels.CreatePanel("Formation");  // shown again without Create
  tc.Frame();
  EXPECT_EQ(Screen().scrIndex, 3);
  EXPECT_EQ(Screen().curTab, "境界");
  Close();
  Open();
  EXPECT_EQ(Screen().scrIndex, 1);
  EXPECT_EQ(Screen().curTab, "升級");
  // A swap while index 3 shows keeps index 3, with the hero now there.
  Screen().SetSelect(3);
  ASSERT_EQ(Screen().curHeroInfo.id, 80010);
  // The lord is at position 1 here, so strip indexes equal line-up positions and the swap of 3 and
  // 4 trades indexes 3 and 4: 80010 leaves index 3 and 50010 arrives.
  User().BattleHeroSwap(3, 4);
  tc.Frame();
  EXPECT_EQ(Screen().scrIndex, 3);
  EXPECT_EQ(Screen().curHeroInfo.id, 50010);
}

TEST_F(Formation, TheShowcaseKeysModelsByAwakeningAndKeepsAModelShownTwice) {
  Open();
  auto& s = Screen();
  // Gift 25 is the last value with the plain look; from 26 the key and the bundle gain "_2".
  EXPECT_EQ(s.Showcase().ModelKeyOf(80010, 25), "80010");
  EXPECT_EQ(s.Showcase().ModelKeyOf(80010, 26), "80010_2");
  EXPECT_EQ(s.Showcase().GetPrefab(80010, 25)->bundle, "hero80010");
  EXPECT_EQ(s.Showcase().GetPrefab(80010, 26)->bundle, "hero80010_2");
  host::Node* holder = tc.host->scene.Resolve("Formation/FormationPage/Body/Showcase/3");
  ASSERT_NE(holder, nullptr);
  // A copy, so raising its gift to 26 below leaves the screen's own record alone.
  client::HeroBean hero = s.battleHeros[2];
  ASSERT_EQ(hero.id, 80010);
  s.Showcase().ShowHeroPrefab(hero, *holder, 1500);
  host::Node* model = holder->GetChild(0);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "80010");
  s.Showcase().ShowHeroPrefab(hero, *holder, 1500);
  // The same pointer and a child count of 1 show that a repeated call reuses the model, neither
  // rebuilding it nor adding another. When the key changes, the old model has to leave the holder.
  EXPECT_EQ(holder->GetChild(0), model);
  EXPECT_EQ(holder->childCount(), 1u);
  hero.gift = 26;
  s.Showcase().ShowHeroPrefab(hero, *holder, 1500);
  ASSERT_EQ(holder->childCount(), 1u);
  EXPECT_EQ(holder->GetChild(0)->name, "80010_2");
}

TEST_F(Formation, GradesShowTheirMarkAndEffects) {
  Open();
  struct Case {
    int64_t grade;
    bool holy, god;
  };
  // The effects exclude each other: 6 has neither, 7 has sheng_Fx, and at 10 shen_Fx replaces it.
  for (const Case& c : {Case{6, false, false}, Case{7, true, false}, Case{10, false, true}}) {
    SCOPED_TRACE(c.grade);
    client::HeroBean hero = Screen().battleHeros[1];
    hero.grade = c.grade;
    Screen().Showcase().SetNameByHero(hero);
    EXPECT_EQ(Shown("Formation/FormationPage/Body/Name/Image/sheng_Fx"), c.holy);
    EXPECT_EQ(Shown("Formation/FormationPage/Body/Name/Image/shen_Fx"), c.god);
  }
}

TEST_F(Formation, TheAssistsPageLocksSlotsByTheTeamLevelsAndSumsTheBondCounts) {
  User().role.level = 66;
  Open();
  ASSERT_TRUE(tc.Tap(std::string(kStrip) + "/Container/AssistItem"));
  // -1 stands for the assists page, where no strip hero is selected.
  EXPECT_EQ(Screen().scrIndex, -1);
  EXPECT_TRUE(Shown("Formation/FormationPage/Assists"));
  EXPECT_FALSE(Shown("Formation/FormationPage/Body"));
  const std::string page = "Formation/FormationPage/Assists";
  // Slots 5 and 6 (75 and 90) are locked at 66 and ignore taps.
  EXPECT_EQ(tc.Text(page + "/Head/5/Text"), "75 級開啟");
  EXPECT_TRUE(Shown(page + "/Head/5/Lock"));
  ASSERT_TRUE(tc.Tap(page + "/Head/5/Icon"));
  // The tap itself reaches the icon, so the lock is proved by the list mode staying 0; the open
  // slot tapped at the end sets it to 4.
  EXPECT_EQ(Screen().heroListMode, 0);
  // An open empty slot opens the hero list for it.
  EXPECT_TRUE(Shown(page + "/Head/2/Add"));
  int64_t total = 0;
  for (std::size_t pos = 1; pos <= 4; ++pos) {
    const std::string count = tc.Text(page + "/Count/" + std::to_string(pos));
    // rfind with position 0 is a starts-with check. It is an ASSERT because the stoll below would
    // throw on text without a number after "X ". Empty slot 2 is in the loop too, so it must also
    // show a count.
    ASSERT_EQ(count.rfind("X ", 0), 0u) << count;
    total += std::stoll(count.substr(2));
  }
  EXPECT_FALSE(Shown(page + "/Count/5"));
  EXPECT_EQ(tc.Text(page + "/Total"), "當前激活緣分總數: " + std::to_string(total));
  // The switch shows the descriptions and back.
  ASSERT_TRUE(tc.Tap(page + "/Btn"));
  EXPECT_TRUE(Shown(page + "/Des"));
  EXPECT_FALSE(Shown(page + "/Hero"));
  EXPECT_EQ(tc.Text(page + "/Btn/Text"), "返回");
  ASSERT_TRUE(tc.Tap(page + "/Btn"));
  EXPECT_FALSE(Shown(page + "/Des"));
  EXPECT_EQ(tc.Text(page + "/Btn/Text"), "緣分效果");
  ASSERT_TRUE(tc.Tap(page + "/Head/2/Icon"));
  EXPECT_EQ(Screen().heroListMode, 4);
  EXPECT_EQ(Screen().battleAssistPos, 2);
  EXPECT_TRUE(Shown("Formation/List/Hero"));
}

TEST_F(Formation, TheLuckyNumberOfARecordWithoutHidIsAnErrorLine) {
  // A default record carries no hid. The screen is never opened here, so the check has to work
  // without it.
  client::HeroBean none;
  EXPECT_FALSE(Screen().Assists().GetLuckyNum(none));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "獲得緣分錯誤，英雄hid為nil"));
}

TEST_F(Formation, TheWingButtonBelowLevelHundredToastsAndOpensNothing) {
  User().role.level = 66;
  Open();
  Screen().SetSelect(3);  // 50210 wears no wing
  Screen().FlushTabs(std::string_view("裝備"));
  ASSERT_TRUE(tc.Tap(std::string(kCase) + "裝備/Wing"));
  EXPECT_FALSE(Shown("Formation/WingList"));
  // Nothing is refreshed between the two taps, so the button must go by the level at the moment of
  // the tap; 100 itself already opens the list.
  User().role.level = 100;
  ASSERT_TRUE(tc.Tap(std::string(kCase) + "裝備/Wing"));
  EXPECT_TRUE(Shown("Formation/WingList"));
}

}  // namespace

namespace {

// Malformed `Team` and `Gift` rows: one line each, the item locked, the stages that are there kept.
TEST(FormationBadRows, MissingTeamRowsLockTheirItemsAndFewStagesWriteOneLine) {
  // The tables must be replaced before the client is built and booted, so this test makes its own
  // client and does not use the Formation fixture.
  testsupport::TestOptions options;
  options.dataFiles = {
      {"configs/Team.json", R"({"1": {"key": 1, "level": 8}, "2": {"key": 2, "level": "x"}})"},
      {"configs/Awaken.json", R"({"1": {"key": 1, "require": []}, "2": {"key": 2, "require": [1, 2]},
                                 "3": {"key": 3, "require": [1]}, "4": {"key": 4, "require": [2, 50]}})"}};
  testsupport::TestClient tc(options);
  tc.Boot();
  auto& user = tc.Get<client::GameUser>();
  user.Initialize(gameusertest::Account("lineup.json"));
  // Cleared after the login, so the lines looked for below can only come from opening the screen.
  tc.host->log.Clear();
  tc.Get<FormationPanel>().Create();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Formation"));
  const auto& stages = tc.Get<FormationPanel>().giftStages;
  ASSERT_EQ(stages.size(), 2u);
  // Rank is the row's key and not its place in the list: rows 1 and 3 drop out, and the remaining
  // two keep ranks 2 and 4.
  EXPECT_EQ(stages[0].rank, 2);
  EXPECT_EQ(stages[1].rank, 4);
  EXPECT_TRUE(
      tc.Logged(host::LogLevel::Error, "FormationPanel: Gift row 3 has a require that is not {kind, value}"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error,
                        "FormationPanel: the awakening table holds 2 stages, fewer than five"));
  // The strip's empty items 3 and 4 (children 3, 4) have no `Team` rows 4 and 5: locked, one line each.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "FormationPanel: Team row 4 has no level"));
  EXPECT_FALSE(tc.IsShown("Formation/FormationPage/Scr/Container/Hero4/Add"));
  // With no level in the row there is nothing to announce, so the tip stays empty where a merely
  // locked item would read like "50級\n開啟".
  EXPECT_EQ(tc.Text("Formation/FormationPage/Scr/Container/Hero4/Tip"), "");
}

}  // namespace

namespace {

TEST_F(Formation, TheTwentyFirstModelReleasesTheCacheAndAMissingOneFallsBackOnce) {
  Open();
  auto& s = Screen();
  host::Node* holder = tc.host->scene.Resolve("Formation/FormationPage/Body/Pool/HeroPool");
  ASSERT_NE(holder, nullptr);
  // Drops what opening the screen has loaded; otherwise those models would count towards the
  // twenty and the release would come early.
  s.Showcase().UnloadUnusedAssets(true);
  // Ten heroes with models, each in both looks, are twenty keys.
  const std::vector<int64_t> ids{50010, 50020, 50210, 60010, 60120, 70010, 80010, 90010, 90020, 90030};
  for (int64_t id : ids)
    for (int64_t gift : {1, 26})
      ASSERT_NE(s.Showcase().GetHeroPrefab(id, gift, *holder), nullptr) << id << " " << gift;
  EXPECT_EQ(s.Showcase().HeroModels().Count(), 20);
  ASSERT_NE(s.Showcase().GetHeroPrefab(90040, 1, *holder), nullptr);
  // The release happens before the newcomer is stored, so it is the only one left: 20 keys, then
  // 1.
  EXPECT_EQ(s.Showcase().HeroModels().Count(), 1);
  // A hero without a model shows the fallback's, under its own key.
  host::Node* model = s.Showcase().GetHeroPrefab(55555, 1, *holder);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->name, "55555");
  // The node is named after the hero asked for, 55555, while the bundle in the cache is the
  // fallback's, hero60120.
  EXPECT_EQ(s.Showcase().HeroModels().Bundles(), (std::vector<std::string>{"hero60120", "hero90040"}));
}

TEST_F(Formation, AnItemFarFromTheStripsCentreIsBroughtToItsEdgeInATenthOfASecond) {
  Open();
  host::Node* container = tc.host->scene.Resolve("Formation/FormationPage/Scr/Container");
  host::Node* item = tc.host->scene.Resolve("Formation/FormationPage/Scr/Container/Hero2");
  ASSERT_TRUE(container && item);
  container->localPosition = {};
  item->localPosition = {200, 0, 0};
  Screen().MoveScrToSeen(*item);
  tc.Advance(0.2);
  // The item ends at 200 - 85 = 115 from the centre. The second item, at 100, is already inside
  // that distance, so the container must not move at all.
  EXPECT_NEAR(container->localPosition.x, -85, 1e-6);
  item->localPosition = {100, 0, 0};
  container->localPosition = {};
  Screen().MoveScrToSeen(*item);
  tc.Advance(0.2);
  EXPECT_DOUBLE_EQ(container->localPosition.x, 0);
}

}  // namespace

namespace {

TEST_F(Formation, QualityParticlesAreNamedBySortOrderAndResortedWhenTakenFromThePool) {
  Open();
  auto& s = Screen();
  host::Node* slot = tc.host->scene.Resolve("Formation/FormationPage/Body/Case/裝備/Equips/1/Icon");
  host::Node* row = tc.host->scene.Resolve("Formation/FormationPage/Body/Case/裝備/Equips/2/Icon");
  ASSERT_TRUE(slot && row);
  host::Node* purple = s.Showcase().GetParticle(3, *slot, 3);
  ASSERT_NE(purple, nullptr);
  // The name is the quality followed by the sorting order: quality 3 at order 3 gives "33", and at
  // order 6 "36".
  EXPECT_EQ(purple->name, "33");
  auto* player = purple->Get<host::ParticlePlayer>();
  const int sorted = player ? player->sortingOrder : 0;
  // Hiding hands the particle back to the pool, and without it the next request could not return
  // the same node.
  s.Showcase().HideParticle(*purple);
  // The pooled purple one goes to a masters row at order 6, re-sorted by 3.
  host::Node* again = s.Showcase().GetParticle(3, *row, 6);
  EXPECT_EQ(again, purple);
  EXPECT_EQ(again->name, "36");
  if (player) {
    // Only the difference of the orders is added, 6 - 3 = 3, which keeps any offset the player had
    // of its own.
    EXPECT_EQ(player->sortingOrder, sorted + 3);
  }
  EXPECT_EQ(s.Showcase().GetParticle(2, *slot, 3), nullptr);  // below quality 3: none
}

}  // namespace
