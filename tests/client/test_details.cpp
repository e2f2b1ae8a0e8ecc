// The hero and equipment details pages and another player's line-up, opened on the mid-game account as
// the line-up screen and the cross-server arena open them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxHeroDetails.h"
#include "client/view/common/Views.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/TreStorePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::AuxHeroDetails;
using host::Json;
using testsupport::TestClient;

// The pair that wraps a highlighted text on the hero page. A row that starts with kOn is active;
// one that starts with "[" is plain.
const std::string kOn = "<color=#CA8900FF>", kOff = "</color>";

// Logs in and records both hide events together with what was visible when they arrived. The tests
// compare `events` to check the order of closing and announcing as well as the number of
// announcements.
struct Details : ::testing::Test {
  TestClient tc;
  client::AuxExPanel* aux = nullptr;
  client::GameUser* user = nullptr;
  std::vector<std::string> events;
  // Declared last and therefore destroyed first, so the listeners end while the `events` and `tc`
  // they capture still exist.
  host::Lifetime owner;

  void SetUp() override {
    testsupport::LogInWith(tc);
    aux = &tc.Get<client::AuxExPanel>();
    user = &tc.Get<client::GameUser>();
    // The hero page must already be hidden when its event arrives.
    tc.host->hub.Listen<client::HideHeroDetailsEvent>(owner, [this](const auto&) {
      events.push_back(tc.IsShown("AuxEx/HeroDetails") ? "hero hidden late" : "hero hidden");
    });
    // The equipment page works the other way round: its event arrives while the page is still
    // shown.
    tc.host->hub.Listen<client::HideEquipDetailsEvent>(owner, [this](const auto&) {
      events.push_back(tc.IsShown("AuxEx/EquipDetails") ? "equip closing" : "equip closed early");
    });
  }
  // Returns a reference into the live line-up, so later changes show through it. The place must
  // hold a hero, as the pointer is not checked.
  const client::HeroBean& Battle(int64_t pos) { return *user->GetBattleHeroByPos(pos); }
  std::string Hero(std::string_view path) {
    return tc.Text("AuxEx/HeroDetails/List/Content/" + std::string(path));
  }
  std::string Equip(std::string_view path) {
    return tc.Text("AuxEx/EquipDetails/List/Content/" + std::string(path));
  }
};

// The first number becomes base plus bonus, 140 + 10 = 150, and the remark goes in before the
// first comma. Row 4 uses its own brackets and drops that comma. A description without a number
// keeps its text and has the remark added at the end.
TEST(HeroDetailsText, TheFateBonusRewritesTheFirstNumberAndMarksItByRow) {
  struct Case {
    std::string des;
    int row;
    std::string shown;
  };
  const Case cases[] = {
      {"造成140%傷害", 1, "造成150%傷害(境界加成：10%)"},
      {"造成140%傷害，並眩暈1回合", 2, "造成150%傷害(境界加成：10%)，並眩暈1回合"},
      {"造成140%傷害，並眩暈1回合", 4, "造成150%傷害（境界加成: 10%)並眩暈1回合"},
      {"無數字的描述", 3, "無數字的描述(境界加成：10%)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AuxHeroDetails::FateBonusText(c.des, 140, 10, c.row), c.shown) << c.des;
}

// The ratio is shown as a percentage with at most two decimals, cut and not rounded: 0.99999 gives
// 99.99. In a double 0.29 × 100 falls just short of 29, so a bare cut would show 28.99. A value
// cut to nothing loses its sign, as −0.00009 does.
TEST(HeroDetailsText, RatiosAreCutTowardZeroAtTheFourthDecimal) {
  const std::pair<double, std::string> cases[] = {
      {0.123456, "12.34"}, {-0.123456, "-12.34"},    {0.99999, "99.99"}, {-0.99999, "-99.99"}, {0.29, "29"},
      {-0.29, "-29"},      {0.0057, "0.57"},         {-0.0057, "-0.57"}, {-0.00009, "0"},      {0, "0"},
      {1.5, "150"},        {-1.23456789, "-123.45"},
  };
  for (const auto& [ratio, shown] : cases) EXPECT_EQ(AuxHeroDetails::RatioText(ratio), shown) << ratio;
}

TEST_F(Details, ABattleHeroShowsItsAttributesHighlightedSkillsAndBreakthroughs) {
  const client::HeroBean& guan = Battle(2);  // 50210, fate 3, grade 3
  aux->ShowHeroDetails(guan);
  ASSERT_TRUE(tc.IsShown("AuxEx/HeroDetails"));
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails/ButtonBar"));
  EXPECT_EQ(Hero("Base/Level"), "等級: " + kOn + "42 / 45" + kOff);
  EXPECT_EQ(Hero("Base/Atk"), "攻擊: " + kOn + std::to_string(guan.atk) + kOff);
  EXPECT_EQ(Hero("Base/Grade"), "突破: " + kOn + "+3" + kOff);
  // rfind with position 0 tests for a prefix, so the speed itself is left open here.
  EXPECT_EQ(Hero("Base/Sudu").rfind("速度 " + kOn, 0), 0u);
  EXPECT_EQ(tc.Text("AuxEx/HeroDetails/Top/Power"), std::to_string(*guan.power));
  // The normal attack at fate 3: skillup 1 gives a bonus of 2 on the base 100.
  EXPECT_EQ(Hero("Skills/Skill1"),
            kOn + "[拖刀斬\u30003級]對敵方造成102%攻擊力的傷害。(境界加成：2%)" + kOff);
  // The combo carries its own effect: its partner 60010 stands in the line-up, so it is lit.
  EXPECT_EQ(Hero("Skills/Skill3"),
            kOn + "[武聖之威\u30003級]對敵方造成164%攻擊力的傷害。(境界加成：4%)" + kOff);
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails/List/Content/Skills/PartnerTip"));
  // Grade 3: row 4 at level 1, plain.
  EXPECT_EQ(Hero("Skills/Skill4").rfind("[水淹七軍\u30001級]", 0), 0u);
  EXPECT_EQ(Hero("Fate/Level"), "3");
  // Grade 3 lights the third breakthrough, while the fourth stays plain until it is reached.
  EXPECT_EQ(Hero("Breaks/Break3"), kOn + "[突破+3]\u3000突破3：同陣營友軍防御提升10" + kOff);
  EXPECT_EQ(Hero("Breaks/Break4"), "[突破+4]\u3000突破4：生命提升120");
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails/List/Content/Breaks/Break6"));
  EXPECT_EQ(tc.host->scene.Resolve("AuxEx/HeroDetails/Showcase")->GetChild(0)->name, "hero50210");

  ASSERT_TRUE(tc.Tap("AuxEx/HeroDetails/BackBtn"));
  // Exactly one event, sent after the page was hidden.
  EXPECT_EQ(events, std::vector<std::string>{"hero hidden"});
  // The model is taken out of the showcase when the page closes, so the next hero does not appear
  // beside it.
  EXPECT_EQ(tc.host->scene.Resolve("AuxEx/HeroDetails/Showcase")->childCount(), 0u);
}

TEST_F(Details, BenchedHeroesGetNoHighlightAndAHeroWithoutHidShowsNothing) {
  const client::HeroBean* bagHero = user->GetPackHero(7);
  ASSERT_NE(bagHero, nullptr);
  // One hero from the bag and one assist: neither stands in the battle line-up, so no skill or
  // fate may be lit for them.
  for (const client::HeroBean* hero : {bagHero, &(*user->GetBattleAssists())[0]}) {
    aux->ShowHeroDetails(*hero);
    for (int i = 1; i <= 4; ++i) {
      const std::string row = Hero("Skills/Skill" + std::to_string(i));
      EXPECT_EQ(row.find("<color"), std::string::npos) << row;
    }
    EXPECT_EQ(Hero("Fates/Fate1").find("<color"), std::string::npos);
    aux->HideHeroDetails();
  }
  client::HeroBean noHid;
  // Only the id is set. The page refuses a hero without a hid and logs it, and does not open half
  // filled.
  noHid.id = 50010;
  aux->ShowHeroDetails(noHid);
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "展示英雄出錯：hid 為 nil"));
}

TEST_F(Details, TheSectionScrollStopsAtTheEndAndTheAssistButtonsCallTheLineUp) {
  aux->ShowHeroDetails(Battle(2), false, "緣分");
  // Sections lie below the content's top at a negative y, so the negated value is how far the list
  // has to scroll to bring one to the top.
  const double fates = -tc.host->scene.Resolve("AuxEx/HeroDetails/List/Content/Fates")->anchoredPosition.y;
  const auto* content = tc.host->scene.Resolve("AuxEx/HeroDetails/List/Content");
  // 800 is the height of the visible part. The list can scroll by the content's height less 800,
  // or not at all when the content is shorter.
  const double end = std::max(0.0, content->sizeDelta.y - 800);
  EXPECT_DOUBLE_EQ(content->anchoredPosition.y, std::min(fates, end));
  aux->ShowHeroDetails(Battle(2), false, "武將說明");
  // This section lies so near the bottom that its own offset would pass the end, and the scroll
  // stops there.
  EXPECT_DOUBLE_EQ(content->anchoredPosition.y, end);
  aux->ShowHeroDetails(Battle(2));
  // Without a section name the list goes back to the top, even when the page was left scrolled
  // down.
  EXPECT_DOUBLE_EQ(content->anchoredPosition.y, 0);

  auto& formation = tc.Get<client::FormationPanel>();
  // The assist buttons act on the line-up screen, so it has to exist before they are tapped.
  formation.Create();
  tc.Frame();
  // The second argument brings up the button bar, which stays hidden by default.
  aux->ShowHeroDetails((*user->GetBattleAssists())[0], true);
  ASSERT_TRUE(tc.Tap("AuxEx/HeroDetails/ButtonBar/ChangeBtn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails"));
  // The change button opens the line-up screen's hero list in place of its formation page.
  EXPECT_TRUE(tc.IsShown("Formation/List/Hero"));
  EXPECT_FALSE(tc.IsShown("Formation/FormationPage"));
  // The unload takes off the assist last picked; its success removes it from the line-up.
  formation.battleAssistPos = 2;
  aux->ShowHeroDetails((*user->GetBattleAssists())[1], true);
  ASSERT_TRUE(tc.Tap("AuxEx/HeroDetails/ButtonBar/UnloadBtn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails"));
  tc.Frame();
  const auto* sent = tc.server->Last("RequestHeroAdjust");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 3);
  // The place comes from battleAssistPos, counted from 1; the last check finds the same assist at
  // index 1.
  EXPECT_EQ(sent->body["src"], 2);
  // The reply has to carry the request's `seq` to be matched to it.
  tc.server->Send("RequestHeroAdjust", Json{{"seq", sent->body["seq"]}, {"result", ""}});
  tc.Frame();
  EXPECT_TRUE((*user->GetBattleAssists())[1].IsEmpty());
}

TEST_F(Details, EquipmentShowsItsSectionsAndAWornPieceIsFoundWhereTheLineUpHoldsIt) {
  // A copy, so it still describes the piece after the line-up has lost it. The end of the test
  // builds its stray piece from it.
  const client::EquipBean piece = Battle(1).equips[0];  // 10010, level 20, grade 2, worn by the lord
  // Given the wrong slot, the page corrects it to the lord's first slot.
  aux->ShowEquipDetails(piece, true, 1, 3);
  ASSERT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "正在糾正位置參數..."));
  EXPECT_EQ(Equip("Strengthen/Title"), "裝備強化");
  // Base 20 and 4 a level at level 20.
  EXPECT_EQ(Equip("Strengthen/Line1/Name"), "生命");
  // The base covers level 1, so 19 levels of growth are added: 20 + 19 × 4 = 96.
  EXPECT_EQ(Equip("Strengthen/Line1/Value"), "+96");
  EXPECT_EQ(Equip("Strengthen/Level"), "20 / 90");
  EXPECT_EQ(Equip("Refine/Line1/Value"), "+20");
  EXPECT_EQ(Equip("Refine/Level"), "2 / 100");
  EXPECT_FALSE(tc.IsShown("AuxEx/EquipDetails/List/Content/Awake"));
  EXPECT_EQ(Equip("Suit/Title"), "青銅套裝");
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails/ButtonBar"));
  ASSERT_TRUE(tc.Tap("AuxEx/EquipDetails/ButtonBar/TakeOffBtn"));
  tc.Frame();
  const auto* sent = tc.server->Last("RequestEquip");
  ASSERT_NE(sent, nullptr);
  // Both numbers are 1, so the request uses the corrected slot and not the 3 that was passed in.
  EXPECT_EQ(sent->body["index"], 1);
  EXPECT_EQ(sent->body["src"], 1);
  // A reply that cannot be read changes nothing; a success takes the piece off and closes the page.
  tc.server->Send("RequestEquip", Json{{"seq", sent->body["seq"]}, {"result", 5}});
  tc.Frame();
  // `result` was a number where a text is expected, so the piece stays on, the page stays open,
  // and the button can be tapped again.
  EXPECT_EQ(Battle(1).equips[0].eid, piece.eid);
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  ASSERT_TRUE(tc.Tap("AuxEx/EquipDetails/ButtonBar/TakeOffBtn"));
  tc.Frame();
  // The second tap has a `seq` of its own, which is read anew here.
  tc.server->Send("RequestEquip",
                  Json{{"seq", tc.server->Last("RequestEquip")->body["seq"]}, {"result", ""}});
  tc.Frame();
  EXPECT_TRUE(Battle(1).equips[0].IsEmpty());
  EXPECT_FALSE(tc.IsShown("AuxEx/EquipDetails"));
  // The line-up screen's change tip names the piece taken off.
  EXPECT_EQ(tc.Text("Formation/Tips/BattleHero/Title").rfind("卸下 ", 0), 0u);
  // Taking the piece off closed the page and sent an event; clearing it lets the last check speak
  // for the stray piece only.
  events.clear();

  // A piece nobody wears where it is said to be: nothing shows.
  client::EquipBean stray = piece;
  // Pieces are told apart by eid, not by id: this one has the same id as a worn piece and still is
  // not found.
  stray.eid = 999;
  aux->ShowEquipDetails(stray, false, 1, 1);
  EXPECT_FALSE(tc.IsShown("AuxEx/EquipDetails"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "展示裝備錯誤，傳入的裝備無法找到對應的位置"));
  EXPECT_TRUE(events.empty());
}

TEST_F(Details, APieceOfNoSuitShowsNoSuitSection) {
  client::EquipBean piece = Battle(1).equips[0];
  piece.id = 11010;  // shipped with an empty suit
  aux->ShowEquipDetails(piece);
  ASSERT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  EXPECT_FALSE(tc.IsShown("AuxEx/EquipDetails/List/Content/Suit"));
  // Having no suit is a normal state and must not be reported as a wrong quality.
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "裝備品質錯誤"));
  // The next piece of a suit shows its section again.
  aux->ShowEquipDetails(Battle(2).equips[0]);
  // The hidden section must come back on the same page object, or one piece without a suit would
  // hide it for later ones.
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails/List/Content/Suit"));
  EXPECT_EQ(Equip("Suit/Title"), "玄鐵套裝");
}

TEST_F(Details, AwakeningStarsTurnRedFromTheEleventhLevel) {
  struct Case {
    int64_t wake;
    int marked, red;
  };
  // Ten stars stand for twenty levels. Up to level 10 each level marks one star; after that all
  // ten stay marked and each further level turns one red, so level 12 gives 10 marked and 12 − 10
  // = 2 red.
  const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {12, 10, 2}, {20, 10, 10}};
  client::EquipBean piece = Battle(2).equips[0];  // 12010, which awakens
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wake);
    piece.wake = c.wake;
    aux->ShowEquipDetails(piece);
    ASSERT_TRUE(tc.IsShown("AuxEx/EquipDetails/List/Content/Awake"));
    int marked = 0, red = 0;
    for (int i = 1; i <= 10; ++i) {
      const std::string mark =
          "AuxEx/EquipDetails/List/Content/Awake/Stars/Star" + std::to_string(i) + "/Mark";
      if (!tc.IsShown(mark)) continue;
      ++marked;
      // The color is read from the sprite's name, since a red star is another picture and not a
      // tint.
      if (tc.host->scene.Resolve(mark)->Get<host::Image>()->sprite.name() == "圖標_小星星 1") ++red;
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(red, c.red);
    if (c.wake == 0) {
      EXPECT_EQ(Equip("Awake/Line1/Name"), "暴擊: +");
      // A piece that has not been awakened still lists the attribute, at 0 percent.
      EXPECT_EQ(Equip("Awake/Line1/Value"), "0%");
    }
    aux->HideEquipDetails();
  }
}

TEST_F(Details, TheGrowthJumpsPassTheirGateFirst) {
  const client::EquipBean piece = Battle(1).equips[0];
  // Level 10 is under the gate of 19, so the jump is refused and the page must stay open behind
  // the toast.
  user->role.level = 10;
  aux->ShowEquipDetails(piece);
  ASSERT_TRUE(tc.Tap("AuxEx/EquipDetails/List/Content/Strengthen/StrBtn"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/EquipDetails"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>19</color>級開啟");
  user->role.level = 45;
  ASSERT_TRUE(tc.Tap("AuxEx/EquipDetails/List/Content/Refine/RefineBtn"));
  // The details page closes inside the tap, while the bag needs the next frame to open.
  EXPECT_FALSE(tc.IsShown("AuxEx/EquipDetails"));
  tc.Frame();
  // The bag opens on the growth page of that piece, on the refining tab.
  EXPECT_TRUE(tc.IsShown("EquipStore/GrowPage/RefinePage"));
  EXPECT_FALSE(tc.IsShown("EquipStore/GrowPage/StrongPage"));
  // The color marks the selected tab.
  EXPECT_EQ(tc.Text("EquipStore/GrowPage/Tabs/精煉/Text"), "<color=#FBECC3FF>精煉</color>");
  EXPECT_EQ(tc.Text("EquipStore/GrowPage/RefinePage/Grade"), std::to_string(piece.grade) + "階");

  // A worn treasure's jump lands on the treasure bag's growth page, on the tab asked for.
  const client::EquipBean treasure = Battle(1).equips[4];
  aux->ShowEquipDetails(treasure, true, 1, 5);
  ASSERT_TRUE(tc.Tap("AuxEx/EquipDetails/List/Content/Refine/RefineBtn"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("TreStore/GrowPage/RefinePage"));
  EXPECT_FALSE(tc.IsShown("TreStore/GrowPage/StrongPage"));
  EXPECT_EQ(tc.Text("TreStore/GrowPage/Tabs/精煉/Text"), "<color=#FBECC3FF>精煉</color>");
  EXPECT_EQ(tc.Get<client::TreStorePanel>().page().target(), client::gear::PieceAddress::Worn(1, 5, 5));
}

}  // namespace

namespace {

// Another player as the cross-server arena hands it over: heroes keyed by their place, the lord fourth.
std::shared_ptr<client::PlayerView> Challenger(client::Client& c) {
  // The ids go to places 1 to 5, which puts the lord 90020 fourth. Hero 50210 has grade 7 and
  // 60010 grade 10 for the two grade words, the others grade 1. Only 50210 wears a piece, so it is
  // the only source of a gear effect.
  auto player = client::PlayerView::New(c, 2003004, "龍女", 60, 90020, 123456, 5);
  const int64_t ids[] = {50010, 50210, 60010, 90020, 50020};
  for (int i = 0; i < 5; ++i) {
    auto hero = client::HeroView::New(c, ids[i], i + 1, 30, ids[i] == 50210 ? 7 : ids[i] == 60010 ? 10 : 1);
    if (ids[i] == 50210) hero->AddEquipByPos(client::EquipView::New(c, 12010, 61, 15, 3), 1);
    player->AddHeroByPos(hero, i + 1);
  }
  return player;
}

// Opens the challenger's page on top of the usual login. The player is kept in a member because
// some tests show the same one again after closing the page.
struct RoleLineup : Details {
  std::shared_ptr<client::PlayerView> player;
  void SetUp() override {
    // Has to run first: it logs in and sets `aux`, which is used right below.
    Details::SetUp();
    player = Challenger(*tc.client);
    aux->ShowRoleInfoPage(player, true);
    ASSERT_TRUE(tc.IsShown("AuxEx/RoleInfo"));
  }
  // The name of the first model in the showcase, or an empty text when the showcase is missing or
  // empty.
  std::string Model() {
    auto* n = tc.host->scene.Resolve("AuxEx/RoleInfo/Detail/Showcase");
    return n && n->childCount() > 0 ? n->GetChild(0)->name : "";
  }
};

TEST_F(RoleLineup, TheLordComesFirstAndEachSlotShowsItsHero) {
  ASSERT_TRUE(player->heroes);
  std::vector<int64_t> order;
  for (const auto& [place, hero] : *player->heroes) order.push_back(hero->id);
  // The lord moves from the fourth place to the front and the others close up in their old order.
  // The Hero1 to Hero5 icons leave the lord out: Hero2 is 50210 and Hero3 is 60010, so four icons
  // are filled and the fifth is empty.
  EXPECT_EQ(order, (std::vector<int64_t>{90020, 50010, 50210, 60010, 50020}));
  EXPECT_EQ(Model(), "hero90020");
  // A lord belongs to no camp, so the picture is hidden.
  EXPECT_FALSE(tc.IsShown("AuxEx/RoleInfo/Detail/CampPic"));
  // The fifth hero slot is empty: the empty frame, and its picture takes no taps.
  EXPECT_FALSE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero5/Icon"));
  EXPECT_EQ(tc.Text("AuxEx/RoleInfo/Heroes/Hero5/Level"), "");

  // The holy grade word at 7 and the short gear names without "+".
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero2/Icon"));
  EXPECT_EQ(Model(), "hero50210");
  EXPECT_TRUE(tc.IsShown("AuxEx/RoleInfo/Detail/GradeFx/Holy"));
  EXPECT_FALSE(tc.IsShown("AuxEx/RoleInfo/Detail/GradeFx/God"));
  EXPECT_EQ(tc.Text("AuxEx/RoleInfo/Detail/Gear/Gear1/Name").find('+'), std::string::npos);
  EXPECT_EQ(tc.Text("AuxEx/RoleInfo/Detail/Gear/Gear1/Level"), "15");
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero3/Icon"));
  EXPECT_TRUE(tc.IsShown("AuxEx/RoleInfo/Detail/GradeFx/God"));
  // Back to the second hero: its pooled model comes back, not a new one.
  host::Node* pooled = tc.host->scene.Resolve("AuxEx/RoleInfo/Detail/ModelPool/hero50210");
  ASSERT_NE(pooled, nullptr);
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero2/Icon"));
  EXPECT_EQ(tc.host->scene.Resolve("AuxEx/RoleInfo/Detail/Showcase")->GetChild(0), pooled);
}

TEST_F(RoleLineup, APlayerShownAfterTheTutorialClosedThePageStartsFromNoSelection) {
  // The page starts on the first player's lord; the later checks mean something only if this name
  // was there to be replaced.
  EXPECT_NE(tc.Text("AuxEx/RoleInfo/Detail/Name").find("龍女"), std::string::npos);
  // The tutorial closes the page without a tap on the backdrop, and this way of closing must clear
  // the selection as well.
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  ASSERT_FALSE(tc.IsShown("AuxEx/RoleInfo"));
  auto other = client::PlayerView::New(*tc.client, 2003005, "石頭", 40, 90010, 65432, 2);
  other->AddHeroByPos(client::HeroView::New(*tc.client, 90010, 1, 40, 0), 1);
  other->AddHeroByPos(client::HeroView::New(*tc.client, 50010, 2, 40, 0), 2);
  aux->ShowRoleInfoPage(other, true);
  ASSERT_TRUE(tc.IsShown("AuxEx/RoleInfo"));
  const std::string name = tc.Text("AuxEx/RoleInfo/Detail/Name");
  EXPECT_NE(name.find("石頭"), std::string::npos) << name;
  // A selection left over from before would still show the old player's name here.
  EXPECT_EQ(name.find("龍女"), std::string::npos) << name;
  EXPECT_EQ(Model(), "hero90010");
}

TEST_F(RoleLineup, GearEffectsArePooledForTwentySecondsAfterTheClose) {
  // Hero2 is 50210, whose single piece brings the one effect counted below.
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero2/Icon"));
  const auto& effects = tc.Get<client::AuxExPanel>();
  (void)effects;
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Backdrop"));
  EXPECT_FALSE(tc.IsShown("AuxEx/RoleInfo"));
  auto* pool = tc.host->scene.Resolve("AuxEx/RoleInfo/EffectPool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->childCount(), 1u);
  // Reopened in time: the effect comes back from the pool.
  tc.Advance(10);
  aux->ShowRoleInfoPage(player, true);
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Heroes/Hero2/Icon"));
  EXPECT_EQ(pool->childCount(), 0u);
  ASSERT_TRUE(tc.Tap("AuxEx/RoleInfo/Backdrop"));
  EXPECT_EQ(pool->childCount(), 1u);
  // The wait starts again with the second close, so it takes another 20 seconds, and half a second
  // more, before the effect is destroyed.
  tc.Advance(20.5);
  EXPECT_EQ(pool->childCount(), 0u);
  // A player without a lord shows nothing.
  auto lordless = client::PlayerView::New(*tc.client, 7, "x", 1);
  // Hero 50010 is not a lord, and the page will not open without one. It is closed at this point,
  // so the check below does see a refusal.
  lordless->AddHeroByPos(client::HeroView::New(*tc.client, 50010, 1), 1);
  aux->ShowRoleInfoPage(lordless);
  EXPECT_FALSE(tc.IsShown("AuxEx/RoleInfo"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "角色展示錯誤，未找到領主"));
}

}  // namespace

namespace {

// A shipped table, to be changed by a test as a designer would write it.
Json ShippedTable(std::string_view file) {
  // A file that cannot be opened or parsed ends as an empty object, not as an error here.
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/" + std::string(file));
  std::stringstream text;
  text << in.rdbuf();
  return host::ParseJson(text.str()).value_or(Json::object());
}

// The skill table with one hero's combo partners set and its own combo effect taken away.
std::string SkillTableWith(int64_t hero, const Json& cost) {
  Json table = ShippedTable("Heroskills.json");
  Json& row = table[std::to_string(hero)];
  // `cost` is a list of groups, each a list of partner ids. The hero's own effect is emptied
  // because it would light the combo without any partner.
  row["cost"] = cost;
  row["attack3eff"] = Json::array();
  return table.dump();
}

TEST(HeroDetailsCombo, TheComboIsActiveWithEveryPartnerInTheLineUpAndTakesThePartnersLevel) {
  struct Case {
    std::string what;
    Json cost;
    bool active, tip;
    int64_t level;
  };
  // One complete group is enough. The combo's level is held down by the weaker partner: 50210
  // alone gives 3, and together with 50010 it is 2. An assist does not count as standing in the
  // line-up, so 70010 leaves its group incomplete, with level 1 and the partner tip.
  const Case cases[] = {
      {"both partners stand", Json::array({Json::array({50010, 50210})}), true, false, 2},
      {"a partner is an assist", Json::array({Json::array({50010, 70010})}), false, true, 1},
      {"the second group completes it", Json::array({Json::array({70010}), Json::array({50210})}), true,
       false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestOptions options;
    // The changed table goes in through the options, so each case needs a client of its own.
    options.dataFiles = {{"configs/Heroskills.json", SkillTableWith(60010, c.cost)}};
    TestClient tc(options);
    testsupport::LogInWith(tc);
    auto& aux = tc.Get<client::AuxExPanel>();
    // A copy: raising its grade further down leaves the account's hero as it was.
    client::HeroBean zhao = *tc.Get<client::GameUser>().GetBattleHeroByPos(3);  // 60010, fate 3, grade 2
    aux.ShowHeroDetails(zhao);
    const std::string row3 = tc.Text("AuxEx/HeroDetails/List/Content/Skills/Skill3");
    // An active row starts with the highlight tag, an inactive one directly with the bracket.
    EXPECT_EQ(row3.rfind((c.active ? kOn : std::string()) + "[", 0), 0u) << row3;
    EXPECT_NE(row3.find("\u3000" + std::to_string(c.level) + "級]"), std::string::npos) << row3;
    EXPECT_EQ(tc.IsShown("AuxEx/HeroDetails/List/Content/Skills/PartnerTip"), c.tip);
    // Row 4 joins the combo from grade 10 on.
    EXPECT_NE(tc.Text("AuxEx/HeroDetails/List/Content/Skills/Skill4").find("\u30001級]"), std::string::npos);
    // At grade 10 row 4 takes over the combo's level and highlight; before that it stays at level
    // 1, whatever the combo does.
    zhao.grade = 10;
    aux.ShowHeroDetails(zhao);
    const std::string row4 = tc.Text("AuxEx/HeroDetails/List/Content/Skills/Skill4");
    EXPECT_EQ(row4.rfind(c.active ? kOn : "[", 0), 0u) << row4;
    EXPECT_NE(row4.find("\u3000" + std::to_string(c.level) + "級]"), std::string::npos) << row4;
  }
}

}  // namespace

namespace {

TEST_F(Details, TheSuitShowsWhatTheWearerHasAndItsEffectsWaitTwentySecondsInThePool) {
  const client::EquipBean sword = Battle(2).equips[0];  // 12010 of a suit of four, worn with 12020
  const std::string cells = "AuxEx/EquipDetails/List/Content/Suit/Cells/Cell";
  // Returns the effect node under a suit cell, or null when the cell has none.
  auto effectOf = [&](int cell) -> host::Node* {
    host::Node* n = tc.host->scene.Resolve(cells + std::to_string(cell));
    return n ? n->Find("3") : nullptr;
  };
  aux->ShowEquipDetails(sword, false, 2, 1);
  // Two pieces of the suit are worn, so the line for two is lit and the line for three is not.
  EXPECT_EQ(Equip("Suit/Des1"), "<color=#EC7B43FF>2件：暴擊+3%</color>");
  EXPECT_EQ(Equip("Suit/Des2"), "3件：攻擊+8%");
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const bool worn = i <= 2;
    // The two worn pieces come first: each has an effect and full color, while the other two cells
    // are grey and have no effect.
    EXPECT_EQ(tc.host->scene.Resolve(cells + std::to_string(i))->grey, !worn);
    EXPECT_EQ(effectOf(i) != nullptr, worn);
  }
  // A missing piece is greyed but still opens where to get it.
  EXPECT_TRUE(tc.Tap(cells + "3"));
  // Kept so that the reopened page can be shown to use this very node again.
  host::Node* first = effectOf(1);
  aux->HideEquipDetails();
  auto* pool = tc.host->scene.Resolve("AuxEx/EquipDetails/EffectPool");
  EXPECT_EQ(pool->childCount(), 2u);
  // Still inside the twenty seconds, so both effects are waiting in the pool.
  tc.Advance(15);
  // A bag piece: nothing missing, nothing highlighted; the pooled effects come back first.
  client::EquipBean bagPiece = sword;
  // With another eid the piece is no longer one the hero wears. It is shown as a bag piece,
  // without a wearer to compare the suit with.
  bagPiece.eid = 9;
  bagPiece.id = 12030;
  aux->ShowEquipDetails(bagPiece);
  EXPECT_EQ(effectOf(1), first);
  EXPECT_EQ(Equip("Suit/Des1"), "2件：暴擊+3%");
  // All four cells have an effect now: two came from the pool and two are new, which is why four
  // return to it below.
  for (int i = 1; i <= 4; ++i) EXPECT_NE(effectOf(i), nullptr) << i;
  aux->HideEquipDetails();
  EXPECT_EQ(pool->childCount(), 4u);
  tc.Advance(19);
  // The first two effects entered the pool 15 + 19 = 34 seconds ago, but being used again
  // restarted their wait. After 1.5 seconds more, 20.5 since the last close, all four are gone.
  EXPECT_EQ(pool->childCount(), 4u);
  tc.Advance(1.5);
  EXPECT_EQ(pool->childCount(), 0u);
}

}  // namespace

namespace {

std::string EquipmentTableWith(int64_t id, const Json& bonus2) {
  Json table = ShippedTable("Equipment.json");
  // Only this one field changes; the rest of the shipped row stays as it is.
  table[std::to_string(id)]["bonus2"] = bonus2;
  return table.dump();
}

TEST(EquipDivine, UnlockedSkillsAreHighlightedAndAnUnknownKindIsSkipped) {
  testsupport::TestOptions options;
  // Each entry holds the refining grade that opens it, its kind and its value. {1, 40, 100} reads
  // as +100 from grade 1. In {10, 21, 20030} the value holds two numbers, 20 × 1000 + 30: a 20
  // percent chance to return 30 percent. Kind 99 is unknown on purpose.
  options.dataFiles = {
      {"configs/Equipment.json",
       EquipmentTableWith(12010, Json::array({Json::array({1, 40, 100}), Json::array({2, 99, 1}),
                                              Json::array({10, 21, 20030})}))}};
  TestClient tc(options);
  testsupport::LogInWith(tc);
  // Grade 3 opens the entry at grade 1 and leaves the one at grade 10 plain.
  const client::EquipBean sword = tc.Get<client::GameUser>().GetBattleHeroByPos(2)->equips[0];  // grade 3
  tc.Get<client::AuxExPanel>().ShowEquipDetails(sword);
  const std::string divine = "AuxEx/EquipDetails/List/Content/Divine/";
  // The prefix without its last slash is the section itself.
  EXPECT_TRUE(tc.IsShown(divine.substr(0, divine.size() - 1)));
  EXPECT_EQ(tc.Text(divine + "Line1"), "<color=#EC7B43FF>[無盡附身]\u3000生命+100(精煉至1階開啟)</color>");
  EXPECT_EQ(tc.Text(divine + "Line2"), "");
  EXPECT_EQ(tc.Text(divine + "Line3"),
            "[物理反傷]\u3000每次受到物理攻擊時，有20%機率反彈30%傷害(精煉至10階開啟)");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "unvalid argument , id : 99"));
}

TEST_F(Details, TheLordShowsTheRolesNameNoCampAndItsOwnModel) {
  aux->ShowHeroDetails(Battle(1));  // the lord 90020
  // The lord goes by the player's own name, so the role's name has to be part of the title.
  EXPECT_NE(tc.Text("AuxEx/HeroDetails/Top/Name").find(user->role.name), std::string::npos);
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails/Top/CampIcon"));
  EXPECT_EQ(tc.host->scene.Resolve("AuxEx/HeroDetails/Showcase")->GetChild(0)->name, "hero90020");
  // The tutorial's start closes the page, once.
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_FALSE(tc.IsShown("AuxEx/HeroDetails"));
  // One entry only: closing by the tutorial sends the hide event once, after the page is hidden.
  EXPECT_EQ(events, std::vector<std::string>{"hero hidden"});
}

}  // namespace
