// The artifact screen on the artifact account, played through the fake server: the level gate and the
// wheel, activation of artifacts and parts, strengthening and star tries, advance, decomposition, the red
// point "Artifact", and the replies that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/ArtifactBean.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/ArtifactPictures.h"
#include "client/view/artifacts/Open.h"
#include "host/core/EventHub.h"
#include "host/scene/Animation.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ArtifactPanel;
using host::Json;

class ArtifactScreen : public ::testing::Test {
protected:
  void LogIn(const std::function<void(Json&)>& edit = {}) {
    testsupport::LogInWith(tc, "artifacts", [&](Json& r) {
      if (edit) edit(r);
    });
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  ArtifactPanel& Screen() { return tc.Get<ArtifactPanel>(); }
  void Open() {
    client::ArtifactPanelCreate(*tc.client);
    tc.Advance(0.1);
  }
  // Answers the last request of that name with `body` (its `seq` added).
  void Answer(const std::string& name, Json body = Json::object()) {
    const auto* last = tc.server->Last(name);
    ASSERT_NE(last, nullptr) << name;
    body["seq"] = last->body["seq"];
    if (!body.contains("result")) body["result"] = "";
    tc.server->Send(name, body);
    tc.Frame();
  }
  std::size_t Sent(const std::string& name) const { return tc.server->Count(name); }
  const client::ArtifactComBean& Part(int64_t art, int64_t part) {
    return User().GetArtifact(art)->coms.at(part);
  }
  // Turns the wheel to show artifact 15 and taps its tab as a finger would: pressed and released in place.
  void Pick(int64_t artId) {
    host::Node* tab = art.Node("Wheel/" + std::to_string(artId));
    ASSERT_NE(tab, nullptr);
    const host::Vec2 at = TabCentre(*tab);
    Screen().OnTabsScrollPressDown(at);
    Screen().OnTabsScrollPressUp(at);
    tc.Frame();
  }
  host::Vec2 TabCentre(const host::Node& tab) {
    const host::Node* wheel = tab.parent();
    const double rad = wheel->localEulerAngles.z * 3.14159265358979323846 / 180;
    const host::Vec2 c = host::CanvasCentre(*wheel);
    const double x = tab.anchoredPosition.x, y = tab.anchoredPosition.y;
    return {c.x + x * std::cos(rad) - y * std::sin(rad), c.y + x * std::sin(rad) + y * std::cos(rad)};
  }
  void OpenPart(int64_t partId) { ASSERT_TRUE(art.Tap("Main/Parts/Cells/" + std::to_string(partId))); }

  testsupport::TestClient tc;
  testsupport::ScopedDriver art = tc.Under("Artifact");
};

TEST_F(ArtifactScreen, TheGateOpensAtEightyWithTheFirstArtifactAndTheWheelPicksOnlyTaps) {
  LogIn([](Json& r) { r["role"]["level"] = 79; });
  Open();
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>80</color>級開啟");
  EXPECT_FALSE(tc.IsShown("Artifact"));

  User().role.level = 80;
  Open();
  ASSERT_TRUE(tc.IsShown("Artifact"));
  EXPECT_FALSE(tc.IsShown("AuxEx/BottomBar"));
  ASSERT_EQ(Screen().artifactIds(), (std::vector<int64_t>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(Screen().lastTab(), 10);
  // Unturned, the first four tabs stand at -24, -8, 8 and 24 degrees from the top.
  for (const auto& [id, degrees] :
       std::vector<std::pair<int64_t, double>>{{10, -24}, {11, -8}, {12, 8}, {13, 24}}) {
    const host::Node* tab = art.Node("Wheel/" + std::to_string(id));
    ASSERT_NE(tab, nullptr);
    EXPECT_NEAR(tab->localEulerAngles.z, -degrees, 1e-9) << id;
    EXPECT_NEAR(std::atan2(tab->anchoredPosition.x, tab->anchoredPosition.y) * 180 / 3.14159265358979323846,
                degrees, 1e-9)
        << id;
  }
  // The strip turns the wheel through its range; a drag of 6 units picks nothing, a tap within 55 does.
  Screen().OnTabsScrollMove(1);
  EXPECT_NEAR(Screen().WheelAngle(), (6 - 4) * 16 + 2, 1e-9);
  const host::Vec2 at = TabCentre(*art.Node("Wheel/15"));
  Screen().OnTabsScrollPressDown(at);
  Screen().OnTabsScrollPressUp({at.x + 6, at.y});
  EXPECT_EQ(Screen().lastTab(), 10);
  Screen().OnTabsScrollPressDown({at.x + 50, at.y});
  Screen().OnTabsScrollPressUp({at.x + 50, at.y + 4});
  EXPECT_EQ(Screen().lastTab(), 15);
  EXPECT_TRUE(art.IsShown("Wheel/15/Select"));
  EXPECT_FALSE(art.IsShown("Wheel/10/Select"));
  // Nothing lies 60 units away from every tab.
  EXPECT_FALSE(Screen().TryGetClickTab({at.x, at.y - 60 - 720}).has_value());

  ASSERT_TRUE(art.Tap("Main/BackBtn"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar"));
}

TEST_F(ArtifactScreen, PartsActivateOnceForOneCopyAndTheArtifactThenFromTheGreyStage) {
  LogIn([](Json& r) { r["heros"]["artifacts"]["15"]["coms"]["40152"]["level"] = 1; });
  Open();
  Pick(15);
  ASSERT_EQ(Screen().lastTab(), 15);
  EXPECT_TRUE(art.IsShown("Main/Stage/Grey"));
  EXPECT_FALSE(art.IsShown("Main/ActivateBtn"));
  // The add button shows only for a part at 0 with a copy owned; a part at 0 does not open.
  EXPECT_TRUE(art.IsShown("Main/Parts/Cells/40153/AddBtn"));
  EXPECT_TRUE(art.IsShown("Main/Parts/Cells/40153/HintFx"));
  EXPECT_FALSE(art.IsShown("Main/Parts/Cells/40151/AddBtn"));
  OpenPart(40153);
  EXPECT_EQ(tc.LastToast(), "該寶物尚未激活");
  EXPECT_FALSE(art.IsShown("PartInfo"));

  // A double tap sends one request and spends one copy.
  ASSERT_TRUE(art.Tap("Main/Parts/Cells/40153/AddBtn"));
  Screen().OnArtPartActivate(40153);  // the second tap, under the request mask
  EXPECT_EQ(Sent("RequestArtEquip"), 1u);
  EXPECT_EQ(tc.server->Last("RequestArtEquip")->body["comid"], 40153);
  EXPECT_FALSE(tc.server->Last("RequestArtEquip")->body.contains("mode"));
  Answer("RequestArtEquip");
  EXPECT_EQ(Part(15, 40153).level, 1);
  EXPECT_EQ(User().GetItem(40153), 0);
  EXPECT_EQ(art.Text("Main/Parts/Cells/40153/Badge/Level"), "1");
  // Every part active: the grey stage's button and the tab's dot.
  EXPECT_TRUE(art.IsShown("Main/ActivateBtn"));
  EXPECT_TRUE(art.IsShown("Wheel/15/red"));

  ASSERT_TRUE(art.Tap("Main/ActivateBtn"));
  Screen().OnArtActivate();
  EXPECT_EQ(Sent("RequestArtEquip"), 2u);
  EXPECT_EQ(tc.server->Last("RequestArtEquip")->body,
            (Json{{"mode", 1}, {"artid", 15}, {"seq", tc.server->Last("RequestArtEquip")->body["seq"]}}));
  Answer("RequestArtEquip");
  EXPECT_EQ(User().GetArtifact(15)->level, 1);
  auto* anim = art.Node("Main/Stage/Colour/Anim")->Get<host::SkeletalAnimator>();
  EXPECT_EQ(anim->clip(), "idle_2");
  EXPECT_FALSE(anim->loop());
  EXPECT_TRUE(art.IsShown("Acquire"));
  EXPECT_EQ(art.Text("Acquire/Title"), "聖光之杖");
  EXPECT_FALSE(art.IsShown("Acquire/Icons/4"));
  // The stage plays on once the acquire popup has given the main page back.
  ASSERT_TRUE(art.Tap("Acquire"));
  EXPECT_TRUE(art.IsShown("Main"));
  tc.Advance(1.1);
  EXPECT_EQ(anim->clip(), "idle_1");
  EXPECT_TRUE(anim->loop());
  EXPECT_EQ(art.Text("Wheel/15/Badge/Level"), "+1");
  Screen().OnArtActivate();
  EXPECT_EQ(tc.LastToast(), "神器已激活");
}

TEST_F(ArtifactScreen, StrengtheningChecksItsCostAndCapAndShowsTheTipThenTheUnlockedExtra) {
  LogIn([](Json& r) {
    r["heros"]["artifacts"]["11"]["coms"]["40111"]["level"] = 9;  // row 9 of quality 4: 1 copy, 180, 36000
  });
  Open();
  Pick(11);
  OpenPart(40111);
  ASSERT_TRUE(art.IsShown("PartInfo/Window/Strong"));
  EXPECT_EQ(Screen().curViewPartTab(), 1);
  EXPECT_EQ(art.Text("PartInfo/Window/Strong/Costs/40111/Count"), "1");
  EXPECT_EQ(art.Text("PartInfo/Window/Strong/Costs/101/Count"), "180");
  EXPECT_EQ(art.Text("PartInfo/Window/Strong/Extras/2"),
            "生命<color=#00B610FF>1.00%</color><color=#FF4B00FF>(強化10解鎖)</color>")
      << art.Text("PartInfo/Window/Strong/Extras/2");
  ASSERT_TRUE(art.Tap("PartInfo/Window/Strong/StrongBtn"));
  Screen().OnPartStrongBtn();
  EXPECT_EQ(Sent("RequestArtcomUp"), 1u);
  const int64_t stone = User().GetItem(101), copies = User().GetItem(40111);
  Answer("RequestArtcomUp");
  EXPECT_EQ(Part(11, 40111).level, 10);
  EXPECT_EQ(User().GetItem(101), stone - 180);
  EXPECT_EQ(User().GetItem(40111), copies - 1);
  EXPECT_TRUE(art.IsShown("PartInfo/Window/Strong/ResultTip"));
  EXPECT_FALSE(art.IsShown("PartInfo/ProResult"));
  tc.Advance(1.6);
  EXPECT_FALSE(art.IsShown("PartInfo/Window/Strong/ResultTip"));
  ASSERT_TRUE(art.IsShown("PartInfo/ProResult"));
  EXPECT_NE(art.Text("PartInfo/ProResult/Text").find("+1.00%"), std::string::npos)
      << art.Text("PartInfo/ProResult/Text");

  // Short of copies now: the cost turns red and the tap toasts.
  User().AddItem(40111, -User().GetItem(40111));
  ASSERT_TRUE(art.Tap("PartInfo/ProResult"));
  ASSERT_TRUE(art.Tap("PartInfo/Window/Strong/StrongBtn"));
  EXPECT_EQ(tc.LastToast(), "寶物強化材料不足");
  EXPECT_EQ(Sent("RequestArtcomUp"), 1u);
}

TEST_F(ArtifactScreen, StarTriesPayTheirAgateAndCrossingAStarShowsItsPopups) {
  LogIn([](Json& r) {
    r["pack"]["items"]["102"] = 9 * 20;  // quality 4 at key 1: 20 agate a try
    r["heros"]["artifacts"]["10"]["coms"]["40101"]["star"] = 78;
  });
  Open();
  OpenPart(40101);
  ASSERT_TRUE(art.Tap("PartInfo/Window/Tabs/star"));
  ASSERT_TRUE(art.IsShown("PartInfo/Window/Star"));
  EXPECT_EQ(art.Text("PartInfo/Window/Star/Tries/Cost01"), "180/20");
  EXPECT_EQ(art.Text("PartInfo/Window/Star/Tries/Cost10"), "<color=red>180</color>/200");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(art.Tap("PartInfo/Window/Star/Tries/btn10"));
  EXPECT_EQ(tc.LastToast(), "瑪瑙石不足");
  EXPECT_EQ(Sent("RequestArtcomUp"), 0u);
  ASSERT_TRUE(art.Tap("PartInfo/Window/Star/Tries/btn01"));
  Screen().OnPartStarUpBtn("btn01");
  EXPECT_EQ(Sent("RequestArtcomUp"), 1u);
  EXPECT_EQ(tc.server->Last("RequestArtcomUp")->body["mode"], 1);
  // Two points cross from star 0 step 7 point 8 into star 1: the crit tip and the star-up popup.
  Answer("RequestArtcomUp", {{"star", 80}});
  EXPECT_EQ(Part(10, 40101).total, 80);
  EXPECT_EQ(Part(10, 40101).star, 1);
  EXPECT_EQ(User().GetItem(102), 160);
  EXPECT_TRUE(art.IsShown("PartInfo/Window/Star/CritTip"));
  EXPECT_TRUE(art.IsShown("PartInfo/OneResult"));
  EXPECT_TRUE(art.IsShown("PartInfo/Window/Star/Steps/8/Fx"));
  // The fill wraps: it rises from 78/80 past full to 0.
  tc.Advance(0.5);
  EXPECT_NEAR(art.Node("PartInfo/Window/Star/Fill")->Get<host::Image>()->fillAmount, 0, 1e-9);

  // Ten tries: the rows and the button named by the star they reach.
  User().AddItem(102, 200);
  ASSERT_TRUE(art.Tap("PartInfo/OneResult"));
  ASSERT_TRUE(art.Tap("PartInfo/Window/Star/Tries/btn10"));
  Answer("RequestArtcomUp", {{"star", 95}, {"stars", {1, 2, 1, 2, 1, 2, 1, 2, 2, 1}}});
  EXPECT_EQ(Part(10, 40101).total, 95);
  EXPECT_EQ(User().GetItem(102), 360 - 10 * 25);  // key 9 of quality 4: 25 a try
  ASSERT_TRUE(art.IsShown("PartInfo/TenResult"));
  EXPECT_TRUE(art.IsShown("PartInfo/TenResult/btn"));
  EXPECT_EQ(art.Text("PartInfo/TenResult/Rows/1/Text"), "第1次");
  EXPECT_EQ(art.Text("PartInfo/TenResult/Rows/7/Text"), "升至1階");
}

TEST_F(ArtifactScreen, TheStarCapAndTheStrengthenCapRefuseWithTheirToasts) {
  LogIn([](Json& r) {
    r["heros"]["artifacts"]["10"]["coms"]["40101"]["star"] = 400;  // key 41, the star cap
    r["heros"]["artifacts"]["10"]["coms"]["40101"]["level"] = 40;  // the strengthen cap
  });
  Open();
  OpenPart(40101);
  EXPECT_FALSE(art.IsShown("PartInfo/Window/Strong/Costs"));
  ASSERT_TRUE(art.Tap("PartInfo/Window/Strong/StrongBtn"));
  EXPECT_EQ(tc.LastToast(), "寶物強化已達最大等級");
  ASSERT_TRUE(art.Tap("PartInfo/Window/Tabs/star"));
  EXPECT_FALSE(art.IsShown("PartInfo/Window/Star/Tries"));
  EXPECT_EQ(art.Text("PartInfo/Window/Star/Next"), "");
  Screen().OnPartStarUpBtn("btn01");
  EXPECT_EQ(tc.LastToast(), "星級已達最大");
  EXPECT_EQ(Sent("RequestArtcomUp"), 0u);
}

TEST_F(ArtifactScreen, TheAdvancePopupReadsItsRowAndTheAdvanceSpendsIt) {
  LogIn([](Json& r) {
    auto& a = r["heros"]["artifacts"]["12"];  // quality 5 at level 15, parts 17, 16, 15
    a["coms"]["40123"]["level"] = 16;
    r["pack"]["items"]["101"] = 200;  // row 15, quality 5: 750 moldstone, 150 rune crystal, 150000 gold
  });
  Open();
  Pick(15);
  ASSERT_TRUE(art.Tap("Main/Stage"));
  EXPECT_EQ(tc.LastToast(), "神器尚未激活無法進階");
  EXPECT_FALSE(art.IsShown("ArtAttr"));
  Pick(11);
  ASSERT_TRUE(art.Tap("Main/SkillBtn"));
  ASSERT_TRUE(art.IsShown("ArtAttr"));
  EXPECT_EQ(art.Text("ArtAttr/Window/Tip"), "需要神器部件+23");
  EXPECT_TRUE(art.Node("ArtAttr/Window/UpBtn")->grey);
  EXPECT_FALSE(art.Tap("ArtAttr/Window/UpBtn"));
  ASSERT_TRUE(art.Tap("ArtAttr"));

  Pick(12);
  ASSERT_TRUE(art.Tap("Main/SkillBtn"));
  EXPECT_FALSE(art.IsShown("ArtAttr/Window/Tip"));
  EXPECT_EQ(art.Text("ArtAttr/Window/Costs/101/Count"), "<color=red>750</color>");
  ASSERT_TRUE(art.Tap("ArtAttr/Window/UpBtn"));
  EXPECT_EQ(tc.LastToast(), "進階材料不足");
  EXPECT_EQ(Sent("RequestArtUp"), 0u);
  User().AddItem(101, 1000);
  ASSERT_TRUE(art.Tap("ArtAttr/Window/UpBtn"));
  Answer("RequestArtUp", {{"result", "進階失敗，請稍后再試"}});
  EXPECT_EQ(tc.LastToast(), "進階失敗，請稍后再試");
  EXPECT_EQ(User().GetArtifact(12)->level, 15);
  EXPECT_EQ(User().GetItem(101), 1200);
  const int64_t rune = User().GetItem(103);
  ASSERT_TRUE(art.Tap("ArtAttr/Window/UpBtn"));
  Answer("RequestArtUp");
  EXPECT_EQ(User().GetArtifact(12)->level, 16);
  EXPECT_EQ(User().GetItem(101), 450);
  EXPECT_EQ(User().GetItem(103), rune - 150);
  EXPECT_EQ(art.Text("Wheel/12/Badge/Level"), "+16");
  EXPECT_NE(art.Text("ArtAttr/Window/Title").find("烈焰之冠+16"), std::string::npos);
}

TEST_F(ArtifactScreen, TheTopLevelShowsItsTipWithNoCostsAndAGreyButton) {
  LogIn([](Json& r) {
    auto& a = r["heros"]["artifacts"]["10"];
    a["level"] = 31;
    for (const char* p : {"40101", "40102", "40103"}) a["coms"][p]["level"] = 35;
  });
  Open();
  ASSERT_TRUE(art.Tap("Main/SkillBtn"));
  EXPECT_EQ(art.Text("ArtAttr/Window/Tip"), "已達最大等級");
  for (const char* cell : {"1", "2", "3", "101", "103", "11"})
    EXPECT_FALSE(art.IsShown("ArtAttr/Window/Costs/" + std::string(cell))) << cell;
  EXPECT_FALSE(art.Tap("ArtAttr/Window/UpBtn"));
  Screen().OnArtifactUp();
  EXPECT_EQ(tc.LastToast(), "神器已達最大等級");
}

TEST_F(ArtifactScreen, DecompositionListsSpareCopiesInRowsOfSixAndBreaksTheChosenDown) {
  LogIn([](Json& r) {
    auto& coms = r["pack"]["artcoms"];
    for (int id : {40102, 40112, 40113, 40121, 40131}) coms[std::to_string(id)] = 1;
    coms["40122"] = 0;
  });
  Open();
  ASSERT_TRUE(art.Tap("Main/ResolveBtn"));
  std::vector<int64_t> ids;
  for (const auto& e : Screen().artcoms()) ids.push_back(e.id);
  // Quality 6 (40141, 40153) and parts without copies are absent; seven parts make two rows.
  EXPECT_EQ(ids, (std::vector<int64_t>{40101, 40102, 40111, 40112, 40113, 40121, 40131}));
  const auto* list = art.Node("Resolve/Window/List")->Get<host::ScrollView>();
  EXPECT_EQ(list->count(), 2);
  ASSERT_TRUE(art.Tap("Resolve/Window/OkBtn"));
  EXPECT_EQ(tc.LastToast(), "請選擇要分解的神器部件");
  const std::string row0 = "Resolve/Window/List/Content/0/";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(art.Tap(row0 + "3"));  // 40111: three copies
  ASSERT_TRUE(art.Tap(row0 + "1"));
  EXPECT_EQ(art.Text("Resolve/Window/Tip"), "已選中部件4個");
  EXPECT_EQ(art.Text(row0 + "3/Count"), "3/3");
  EXPECT_EQ(art.Text("Resolve/Window/Gain"), "80");
  ASSERT_TRUE(art.Tap(row0 + "1/MinusBtn"));
  EXPECT_FALSE(art.IsShown(row0 + "1/MinusBtn"));
  EXPECT_EQ(art.Text("Resolve/Window/Tip"), "已選中部件3個");
  ASSERT_TRUE(art.Tap("Resolve/Window/OkBtn"));
  Screen().OnOkResolveBtn();
  ASSERT_EQ(Sent("RequestArtcomDown"), 1u);
  EXPECT_EQ(tc.server->Last("RequestArtcomDown")->body["coms"], (Json{{"40111", 3}}));
  const int64_t essence = User().GetItem(100);
  Answer("RequestArtcomDown", {{"awards", {{{"hid", 0}, {"id", 100}, {"count", 60}}}}});
  EXPECT_EQ(User().GetItem(40111), 0);
  EXPECT_EQ(User().GetItem(100), essence + 60);
  EXPECT_EQ(art.Text("Resolve/Window/Gain"), "0");
  EXPECT_EQ(art.Text(row0 + "3/Count"), "0");
  ASSERT_TRUE(art.Tap(row0 + "3"));
  EXPECT_EQ(tc.LastToast(), "神器部件已分解完畢");
}

TEST_F(ArtifactScreen, TheRedPointIsAnnouncedOnEveryCallAndTheSummonFlagOnlyFromEighty) {
  LogIn([](Json& r) { r["role"]["level"] = 70; });
  std::vector<std::optional<bool>> heard;
  host::Lifetime life;
  tc.host->hub.Listen<client::RedPointTrigger>(life, [&](const client::RedPointTrigger& e) {
    if (e.key == "Artifact") heard.push_back(e.on);
  });
  // The part copies owned light it at any level; the summon's flag below 80 is dropped.
  tc.host->hub.Broadcast(client::ArtCallRedPointTrigger{true});
  EXPECT_FALSE(Screen().callBtnFlag());
  tc.host->hub.Broadcast(client::ArtCallRedPointTrigger{std::nullopt});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], true);
  // A gem change touches no flag and announces nothing; a gold change does both.
  User().AddItem(10, 5);
  EXPECT_EQ(heard.size(), 2u);
  User().AddItem(11, 405);
  EXPECT_EQ(heard.size(), 3u);
  User().role.level = 80;
  tc.host->hub.Broadcast(client::ArtCallRedPointTrigger{true});
  EXPECT_TRUE(Screen().callBtnFlag());
}

// While the screen is hidden the flags are read again only when a count meets or misses one of their
// costs otherwise than at the last pass; the dot announced after each change is still what a full pass
// over every artifact and part gives.
TEST_F(ArtifactScreen, TheDotAfterEachCountChangeIsWhatAFullPassGives) {
  LogIn([](Json& r) { r["role"]["level"] = 80; });
  std::optional<bool> last;
  host::Lifetime life;
  tc.host->hub.Listen<client::RedPointTrigger>(life, [&](const client::RedPointTrigger& e) {
    if (e.key == "Artifact") last = e.on;
  });
  const auto fullPass = [&] {
    const client::ArtifactContext ctx{tc.Get<client::Parser>().Records().Rows(), User(), tc.host->log};
    bool any = false;
    for (auto [id, artifact] : *User().GetArtifacts()) {
      artifact.RebuildStatus(ctx);
      any = any || artifact.ExistArtifactUpStatus();
    }
    return any || Screen().callBtnFlag();
  };
  // Every counted currency down to nothing, then up in steps across the costs and down again.
  const int64_t counted[] = {11, 101, 102, 103};
  for (int64_t id : counted) User().AddItem(id, -User().GetItem(id));
  // No spare part copies either: a copy of a part not yet activated lights the dot by itself.
  for (const auto& [id, artifact] : *User().GetArtifacts())
    for (const auto& [partId, part] : artifact.coms) User().AddItem(partId, -User().GetItem(partId));
  ASSERT_EQ(*last, fullPass());
  std::vector<bool> seen;
  for (int64_t id : counted) {
    int64_t step = 1;
    for (int i = 0; i < 9; ++i, step *= 10) {
      for (int64_t delta : {step, 4 * step}) {
        User().AddItem(id, delta);
        ASSERT_TRUE(last.has_value());
        ASSERT_EQ(*last, fullPass()) << "item " << id << " at " << User().GetItem(id);
        seen.push_back(*last);
      }
    }
  }
  for (int64_t id : counted) {
    User().AddItem(id, -User().GetItem(id) / 2);
    ASSERT_EQ(*last, fullPass()) << "item " << id << " halved";
    User().AddItem(id, -User().GetItem(id));
    ASSERT_EQ(*last, fullPass()) << "item " << id << " spent";
    seen.push_back(*last);
  }
  // The walk crossed at least one cost each way.
  EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), false), seen.end());
}

TEST_F(ArtifactScreen, AReplyAfterTheHideAppliesToThePartOfTheTapAndTheNextOpeningIsFree) {
  LogIn();
  Open();
  OpenPart(40101);
  ASSERT_TRUE(art.Tap("PartInfo/Window/Tabs/star"));
  ASSERT_TRUE(art.Tap("PartInfo/Window/Star/Tries/btn01"));
  const int64_t agate = User().GetItem(102);
  Screen().ClosePanel();
  EXPECT_FALSE(Screen().handling());
  Answer("RequestArtcomUp", {{"star", 8}});
  EXPECT_EQ(Part(10, 40101).total, 8);
  EXPECT_EQ(User().GetItem(102), agate - 20);
  // A disconnect frees a pending part activation too.
  Open();
  Pick(15);
  ASSERT_TRUE(art.Tap("Main/Parts/Cells/40153/AddBtn"));
  tc.server->Drop();
  tc.Frame();
  tc.server->Connect();
  tc.Frame();
  Screen().OnArtPartActivate(40153);
  EXPECT_EQ(Sent("RequestArtEquip"), 2u);
}

TEST(ArtifactPictures, EachQualityHasItsFourPicturesAndAnyOtherTheGreyFrameOnly) {
  testsupport::TestClient tc;
  auto& pictures = tc.Get<client::ArtifactPictures>();
  EXPECT_FALSE(pictures.Built());
  struct Case {
    int64_t quality;
    const char *bg, *tab, *flag, *part;
  };
  const std::vector<Case> cases = {
      {1, "背景_綠色", "小框_綠色_01", "進階底_綠色", "小框_綠色"},
      {4, "背景_橙色", "小框_橙色_01", "進階底_橙色", "小框_橙色"},
      {6, "背景_幻彩", "小框_幻彩_01", "進階底_幻彩", "小框_幻彩"},
      {0, "", "", "", "小框_灰色"},
      {7, "", "", "", "小框_灰色"},
      {-1, "", "", "", "小框_灰色"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    const auto& q = pictures.qualitySp(c.quality);
    EXPECT_EQ(q.bg ? q.bg.name() : "", c.bg);
    EXPECT_EQ(q.tab ? q.tab.name() : "", c.tab);
    EXPECT_EQ(q.flag ? q.flag.name() : "", c.flag);
    EXPECT_EQ(q.part ? q.part.name() : "", c.part);
    EXPECT_EQ(pictures.PartFrame(c.quality), q.part);
  }
  EXPECT_TRUE(pictures.Built());
  EXPECT_FALSE(tc.Logged(host::LogLevel::Warning, "ui_artifact"));
}

// Replies whose content cannot be trusted: one error line, nothing applied beyond what the server took.
TEST_F(ArtifactScreen, BadRepliesChangeNothingThatCannotBeTrusted) {
  struct Case {
    const char* what;
    Json reply;
    int64_t mode;
  };
  const std::vector<Case> cases = {
      {"star past two a try", {{"star", 7 + 3}}, 1},
      {"star below the old total", {{"star", 5}}, 1},
      {"star a fraction", {{"star", 8.5}}, 1},
      {"stars not a list", {{"star", 17}, {"stars", "x"}}, 2},
      {"stars of a 3", {{"star", 17}, {"stars", {3, 1, 1, 1, 1, 1, 1, 1, 0, 0}}}, 2},
      {"stars not adding up", {{"star", 17}, {"stars", {1, 1, 1, 1, 1, 1, 1, 1, 1, 2}}}, 2},
  };
  LogIn([](Json& r) { r["pack"]["items"]["102"] = 10000; });
  Open();
  OpenPart(40101);
  ASSERT_TRUE(art.Tap("PartInfo/Window/Tabs/star"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tc.host->log.Clear();
    const int64_t agate = User().GetItem(102);
    ASSERT_TRUE(
        art.Tap(c.mode == 1 ? "PartInfo/Window/Star/Tries/btn01" : "PartInfo/Window/Star/Tries/btn10"));
    Answer("RequestArtcomUp", c.reply);
    EXPECT_EQ(Part(10, 40101).total, 7);
    EXPECT_EQ(User().GetItem(102), agate - (c.mode == 1 ? 20 : 200));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the reply RequestArtcomUp"));
    EXPECT_FALSE(Screen().handling());
    ASSERT_TRUE(art.Tap("PartInfo/TenResult/btn") || !art.IsShown("PartInfo/TenResult"));
  }
  // A break-down whose awards cannot be read takes the copies the server took and credits nothing.
  ASSERT_TRUE(art.Tap("PartInfo"));
  const std::vector<std::pair<const char*, Json>> downs = {
      {"awards not a list", {{"awards", "x"}}},
      {"a negative count", {{"awards", {{{"hid", 0}, {"id", 100}, {"count", -5}}}}}},
      {"a fractional count", {{"awards", {{{"hid", 0}, {"id", 100}, {"count", 1.5}}}}}},
  };
  for (const auto& [what, reply] : downs) {
    SCOPED_TRACE(what);
    tc.host->log.Clear();
    ASSERT_TRUE(art.Tap("Main/ResolveBtn"));
    const int64_t essence = User().GetItem(100), copies = User().GetItem(40101);
    ASSERT_TRUE(art.Tap("Resolve/Window/List/Content/0/1"));
    ASSERT_TRUE(art.Tap("Resolve/Window/OkBtn"));
    Answer("RequestArtcomDown", reply);
    EXPECT_EQ(User().GetItem(100), essence);
    EXPECT_EQ(User().GetItem(40101), copies - 1);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the reply RequestArtcomDown"));
    ASSERT_TRUE(art.Tap("Resolve"));
  }
}

}  // namespace
