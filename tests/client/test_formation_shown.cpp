// The line-up screen's changes as the player makes them on the "lineup" account: a hero replaced from the
// switch list, an assist put in from its head, a piece worn from the gear list and taken off, a wing whose
// reply carries a null result, each told by the change tip; and the "Formation" flag, right from the
// log-on before the screen was ever opened and still fed once its panel is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;

constexpr const char* kTip = "Formation/Tips/BattleHero";
constexpr const char* kBond = "<color=#F2F308FF>";

struct Shown : ::testing::Test {
  Shown() {
    testsupport::LogInWith(tc, "lineup", [](Json& r) {
      // 關羽 (position 2) carries the bag's second wing, to be handed over when he is replaced.
      r["heros"]["heros"][1]["wing"] = {{"eid", 26},
                                        {"id", 25010},
                                        {"level", 3},
                                        {"grade", 0},
                                        {"cast", 0},
                                        {"grow", 0},
                                        {"rubys", Json::array({0, 0, 0, 0, 0, 0})}};
    });
    panel().Create();
    for (int i = 0; i < 10; ++i) tc.Frame();
    tc.host->hub.Listen<client::ChangeBattleHero>(
        owner, [this](const client::ChangeBattleHero& e) { codes.push_back(e.code.value_or(0)); });
  }
  client::FormationPanel& panel() { return tc.Get<client::FormationPanel>(); }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  void Reply(const std::string& name, Json body) {
    body["seq"] = tc.server->Last(name)->body["seq"];
    tc.server->Send(name, body);
    tc.Frame();
  }
  // The list cell of a row, by the row's id among the rows the list was filled with.
  std::string HeroRow(int64_t hid) {
    const auto& rows = panel().Lists().heroListpackHeros;
    const std::size_t offset =
        panel().Lists().heroListFlag == 2 ? panel().Lists().heroListbattleHeros.size() : 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].hid == hid)
        return "Formation/List/Hero/List/Viewport/Content/" + std::to_string(i + offset);
    return "no row for hid " + std::to_string(hid);
  }
  std::string EquipRow(int64_t eid) {
    const auto& rows = panel().Lists().equipListPackEquip;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].eid == eid) return "Formation/List/Equip/List/Viewport/Content/" + std::to_string(i);
    return "no row for eid " + std::to_string(eid);
  }
  std::vector<std::string> TipLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 8; ++i) {
      const std::string path = std::string(kTip) + "/Lines/" + std::to_string(i);
      if (tc.IsShown(path)) lines.push_back(tc.Text(path));
    }
    return lines;
  }
  std::string Name(int64_t hid) {
    const client::HeroBean* h = user().GetBattleHero(hid);
    if (!h) h = user().GetPackHero(hid);
    return h ? client::SomeAidTools(*tc.client).PaintHeroName(h->id, h->grade, h->gift) : "";
  }

  testsupport::TestClient tc;
  host::Lifetime owner;
  std::vector<int64_t> codes;
};

// The switch list replaces the selected hero: the newcomer wears the old one's gear and wing, the old one
// goes back to the bag bare, the same strip entry stays selected, and the tip lists every active bond.
TEST_F(Shown, ReplacingAHeroHandsOverGearAndWingAndTheOldOneReturnsBare) {
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/Hero1/Icon"));
  ASSERT_EQ(panel().curHeroInfo.hid, 2);
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/Case/升級/SwitchBtn"));
  ASSERT_TRUE(tc.IsShown("Formation/List/Hero"));
  // A refusal is toasted and keeps the list for another choice.
  ASSERT_TRUE(tc.Tap(HeroRow(10) + "/Btn"));  // 趙雲
  Reply("RequestHeroAdjust", {{"result", "英雄不存在"}});
  EXPECT_EQ(tc.LastToast(), "英雄不存在");
  EXPECT_TRUE(tc.IsShown("Formation/List/Hero"));
  EXPECT_EQ(user().GetBattleHeroByPos(2)->hid, 2);
  ASSERT_TRUE(tc.Tap(HeroRow(10) + "/Btn"));
  EXPECT_EQ(tc.server->Count("RequestHeroAdjust"), 2u);
  const auto* sent = tc.server->Last("RequestHeroAdjust");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 0);
  EXPECT_EQ(sent->body["src"], 10);
  EXPECT_EQ(sent->body["dst"], 2);
  Reply("RequestHeroAdjust", {{"result", ""}});

  const client::HeroBean* now = user().GetBattleHeroByPos(2);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->hid, 10);
  for (std::size_t slot = 0; slot < 4; ++slot)
    EXPECT_EQ(now->equips[slot].eid, static_cast<int64_t>(slot) + 1);
  EXPECT_EQ(now->wing.eid, 26);
  const client::HeroBean* old = user().GetPackHero(2);
  ASSERT_NE(old, nullptr);
  for (const client::EquipBean& e : old->equips) EXPECT_TRUE(e.IsEmpty());
  EXPECT_TRUE(old->wing.IsEmpty());
  EXPECT_EQ(codes, std::vector<int64_t>({2}));
  EXPECT_EQ(panel().scrIndex, 2);
  EXPECT_EQ(panel().curHeroInfo.hid, 10);
  EXPECT_FALSE(tc.IsShown("Formation/List"));

  ASSERT_TRUE(tc.IsShown(kTip));
  EXPECT_EQ(tc.Text(std::string(kTip) + "/Title"), "英雄 " + Name(10) + " 上陣");
  // Every bond active on 趙雲 now, in bond order, not only the ones the change woke.
  std::vector<std::string> want;
  if (now->attribute && now->attribute->gkInfo)
    for (const client::BondRow* bond : *now->attribute->gkInfo)
      if (bond) want.push_back("緣分 " + std::string(kBond) + bond->name + "</color> 激活");
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(TipLines(), want);
  tc.Advance(2.1);
  EXPECT_FALSE(tc.IsShown(kTip)) << "the tip hides two seconds after it shows";
}

// An assist from the empty second head: the tip names the assist by its plain name and lists, per battle
// hero in strip order, each active bond that names it.
TEST_F(Shown, AnAssistPutInListsTheBattleHeroesBondsThatNameIt) {
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/AssistItem"));
  ASSERT_TRUE(tc.IsShown("Formation/FormationPage/Assists"));
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Assists/Head/2/Icon"));
  ASSERT_TRUE(tc.IsShown("Formation/List/Hero"));
  ASSERT_TRUE(tc.Tap(HeroRow(11) + "/Btn"));  // 林嵐 50020
  const auto* sent = tc.server->Last("RequestHeroAdjust");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 2);
  EXPECT_EQ(sent->body["src"], 11);
  EXPECT_EQ(sent->body["dst"], 2);
  Reply("RequestHeroAdjust", {{"result", ""}});
  ASSERT_NE(user().GetBattleAssist(11), nullptr);
  EXPECT_EQ(tc.Text(std::string(kTip) + "/Title"), "援軍 林嵐 上陣");
  EXPECT_TRUE(tc.IsShown("Formation/FormationPage/Assists")) << "back on the page the change was made from";
  EXPECT_FALSE(tc.IsShown("Formation/List"));
  // 岳山 (hid 4) holds 同袍 [50020] and 三傑 [50020, 50210], both active now; no other battle hero names
  // 林嵐.
  EXPECT_EQ(TipLines(),
            (std::vector<std::string>{"英雄 " + Name(4) + " 緣分" + kBond + "同袍</color> 激活",
                                      "英雄 " + Name(4) + " 緣分" + kBond + "三傑</color> 激活"}));
  // Mode 3 takes the tapped slot's assist back to the bag.
  panel().battleAssistPos = 2;
  panel().RequestChangeHero(3, 2);
  tc.Frame();
  EXPECT_EQ(tc.server->Last("RequestHeroAdjust")->body["src"], 2);
  Reply("RequestHeroAdjust", {{"result", ""}});
  EXPECT_EQ(user().GetBattleAssist(11), nullptr);
  EXPECT_NE(user().GetPackHero(11), nullptr);
}

// The gear list marks the piece a bond of the selected hero names; wearing it tells the bond it woke, and
// taking a piece off tells only its name.
TEST_F(Shown, TheGearListMarksABondPieceAndTheTipsTellWhatAPieceWoke) {
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/Hero2/Icon"));  // 獨孤劍聖, slot 1 empty
  ASSERT_EQ(panel().curHeroInfo.hid, 3);
  struct Case {
    int64_t slot, eid;
    bool marked;
  };
  // 10010 is named by 利刃; nothing names 11010.
  for (const Case& c : {Case{1, 20, true}, Case{2, 21, false}}) {
    SCOPED_TRACE(c.slot);
    panel().equipPos = c.slot;
    panel().ShowListPage(2);
    ASSERT_TRUE(tc.IsShown(EquipRow(c.eid)));
    EXPECT_EQ(tc.IsShown(EquipRow(c.eid) + "/Luck"), c.marked);
  }
  panel().equipPos = 1;
  panel().ShowListPage(2);
  client::SomeAidTools tools(*tc.client);
  ASSERT_TRUE(tc.Tap(EquipRow(20) + "/Btn"));
  const auto* sent = tc.server->Last("RequestEquip");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 0);
  EXPECT_EQ(sent->body["index"], 3);
  EXPECT_EQ(sent->body["src"], 20);
  EXPECT_EQ(sent->body["dst"], 1);
  Reply("RequestEquip", {{"result", ""}});
  EXPECT_EQ(user().GetBattleHeroByPos(3)->equips[0].eid, 20);
  EXPECT_EQ(tc.Text(std::string(kTip) + "/Title"), "裝備 " + tools.PaintItemName(10010, 0) + " 成功");
  EXPECT_EQ(TipLines(), std::vector<std::string>{"緣分 " + std::string(kBond) + "利刃</color> 激活"});

  panel().RequestChangeEquip(1, 3, 2, 0);  // 11010 off slot 2
  tc.Frame();
  Reply("RequestEquip", {{"result", ""}});
  EXPECT_TRUE(user().GetBattleHeroByPos(3)->equips[1].IsEmpty());
  EXPECT_NE(user().GetPackEquip(5), nullptr);
  EXPECT_EQ(tc.Text(std::string(kTip) + "/Title"), "卸下 " + tools.PaintItemName(11010, 1) + " 成功");
  EXPECT_TRUE(TipLines().empty());
}

// The hero page's power is the hero's after the change a reply made: a piece worn, taken off, a wing fitted.
TEST_F(Shown, ThePowerShownFollowsEachPieceAndWingAtOnce) {
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/Hero2/Icon"));
  ASSERT_EQ(panel().curHeroInfo.hid, 3);
  const std::string power = "Formation/FormationPage/Body/SubCanvas/Power/Text";
  const auto live = [&] { return std::to_string(user().GetBattleHeroByPos(3)->power.value_or(0)); };
  const std::string first = live();
  ASSERT_EQ(tc.Text(power), first);
  panel().equipPos = 1;
  panel().ShowListPage(2);
  ASSERT_TRUE(tc.Tap(EquipRow(20) + "/Btn"));
  Reply("RequestEquip", {{"result", ""}});
  ASSERT_NE(live(), first) << "the piece changes the hero's power";
  EXPECT_EQ(tc.Text(power), live()) << "worn";
  panel().RequestChangeEquip(1, 3, 1, 0);
  tc.Frame();
  Reply("RequestEquip", {{"result", ""}});
  EXPECT_EQ(tc.Text(power), live()) << "taken off";
  const std::string bare = live();
  panel().RequestWingInstall(25);
  tc.Frame();
  Reply("RequestWingInstall", {{"result", ""}});
  ASSERT_NE(live(), bare) << "the wing changes the hero's power";
  EXPECT_EQ(tc.Text(power), live()) << "the wing fitted";
}

// A wing reply whose result is null is a success.
TEST_F(Shown, AWingReplyWithANullResultPutsTheWingOn) {
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/Hero2/Icon"));
  panel().RequestWingInstall(25);
  tc.Frame();
  const auto* sent = tc.server->Last("RequestWingInstall");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["index"], 3);
  EXPECT_EQ(sent->body["eid"], 25);
  Reply("RequestWingInstall", {{"result", nullptr}});
  EXPECT_EQ(user().GetBattleHeroByPos(3)->wing.eid, 25);
  EXPECT_EQ(tc.LastToast(), "翅膀裝備成功");
  EXPECT_FALSE(tc.IsShown("Formation/WingList"));
  EXPECT_FALSE(panel().isRequestWingInstall.Busy());
}

// Rows the tables lack: a line-up hero with no `Heroes` or `Heroskills` row shows a blank portrait, the
// fallback model, no bonds and no arms; a worn outfit without a `Mask` row leaves the lord his own look.
TEST(FormationRows, AHeroWithoutRowsAndAnOutfitWithoutMaskShowWhatTheyCan) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc, "lineup", [](Json& r) {
    Json stranger = r["heros"]["heros"][3];
    stranger["hid"] = 40;
    stranger["id"] = 55555;
    stranger["equips"] = Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    r["heros"]["heros"][4] = stranger;
    r["heros"]["skin"] = 99999;
  });
  auto& panel = tc.Get<client::FormationPanel>();
  panel.Create();
  for (int i = 0; i < 12; ++i) tc.Frame();
  ASSERT_TRUE(tc.IsShown("Formation"));
  ASSERT_EQ(tc.Get<client::GameUser>().GetCurSkinId(), 99999);
  EXPECT_EQ(panel.Showcase().ModelHeroOf(panel.battleHeros[0]), 90010) << "no Mask row: the lord's own look";
  ASSERT_EQ(panel.battleHeros.size(), 5u);
  ASSERT_EQ(panel.battleHeros[4].id, 55555);
  const host::Node* icon = tc.host->scene.Resolve("Formation/FormationPage/Scr/Container/Hero4/Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(static_cast<bool>(icon->Get<host::Image>()->sprite)) << "a blank portrait";
  const host::Node* holder = tc.host->scene.Resolve("Formation/FormationPage/Body/Showcase/5");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 1u) << "the fallback model";
  const auto bundles = panel.Showcase().HeroModels().Bundles();
  EXPECT_NE(std::find(bundles.begin(), bundles.end(), "hero60120"), bundles.end());
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/Hero4/Icon"));
  EXPECT_EQ(panel.curHeroInfo.id, 55555);
  panel.Showcase().ShowArmsPop();
  EXPECT_FALSE(tc.IsShown("Formation/Arms"));
  // Its bonds on the assists page: none.
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Scr/Container/AssistItem"));
  bool none = false;
  if (const host::Node* content =
          tc.host->scene.Resolve("Formation/FormationPage/Assists/Des/Viewport/Content"))
    for (const auto& entry : content->children())
      if (const host::Node* text = entry->FindChild("Text"))
        none = none || text->Get<host::Text>()->text == "\n<color=#976700FF>英雄沒有緣分</color>\n";
  EXPECT_TRUE(none);
}

// The flag from the log-on on: announced before the screen was ever opened (the bottom tab lights), and
// still following the player state once the panel was destroyed.
TEST(FormationFlag, RightAfterTheLogOnAndStillFedOnceThePanelIsDestroyed) {
  testsupport::TestClient tc;
  // No gold, gear or materials to grow anyone with, and only 林嵐 in the bag: the one dot is the place
  // she could take (position 5, open from lord level 40, and the second assist slot).
  testsupport::LogInWith(tc, "lineup", [](Json& r) {
    r["pack"]["coin"] = 0;
    r["pack"]["equips"] = Json::object();
    r["pack"]["items"] = Json::object();
    Json bag = Json::object();
    bag["11"] = r["pack"]["heros"]["11"];
    r["pack"]["heros"] = bag;
  });
  auto& panel = tc.Get<client::FormationPanel>();
  auto& user = tc.Get<client::GameUser>();
  EXPECT_EQ(panel.RedPoints().FormationFlag(), true);
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar/ZhengRong/RedPoint"));
  EXPECT_FALSE(tc.IsShown("Formation"));

  // Opened: the empty item and the assists item carry the dot, the filled items none.
  panel.Create();
  for (int i = 0; i < 10; ++i) tc.Frame();
  EXPECT_TRUE(tc.IsShown("Formation/FormationPage/Scr/Container/Hero4/Red"));
  EXPECT_TRUE(tc.IsShown("Formation/FormationPage/Scr/Container/AssistItem/Red"));
  EXPECT_FALSE(tc.IsShown("Formation/FormationPage/Scr/Container/Hero1/Red"));
  EXPECT_FALSE(tc.IsShown("Formation/FormationPage/Scr/RoleBtn/Red"));
  tc.host->panels.DestroyPanel("Formation");
  tc.Frame();
  ASSERT_FALSE(tc.host->panels.IsBuilt("Formation"));

  // 林嵐 leaves the bag: nobody waits, the flag goes off and the tab's dot with it; a new hero lights both.
  user.RemovePackHero(11);
  EXPECT_EQ(panel.RedPoints().FormationFlag(), false);
  EXPECT_FALSE(tc.IsShown("AuxEx/BottomBar/ZhengRong/RedPoint"));
  user.AddNewHero(40, 60010);
  EXPECT_EQ(panel.RedPoints().FormationFlag(), true);
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar/ZhengRong/RedPoint"));
}

}  // namespace
