// The overlay's information popups as a player uses them: the icon tap's dispatch, the item popup, the
// hero popup with its where-to-get page and the get-way rows, and the two fragment popups.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxItemPopups.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/TestClient.h"

namespace {

using client::AuxExPanel;
using client::InfoPopup;
using client::InfoRoute;
using testsupport::TestClient;

// A shipped configuration table with rows added or replaced (merged field by field), as a data file
// of one test client.
std::pair<std::string, std::string> WithRows(const std::string& table, const host::Json& rows) {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/" + table + ".json");
  std::stringstream text;
  text << in.rdbuf();
  host::Json doc = host::ParseJson(text.str()).value_or(host::Json::object());
  doc.merge_patch(rows);
  return {"configs/" + table + ".json", doc.dump()};
}

std::string Chinese(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "石";
  return s;
}

testsupport::TestOptions Options() {
  testsupport::TestOptions o;
  const std::vector<int64_t> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  o.dataFiles.push_back(WithRows("Items", {{"9999",
                                            {{"key", 9999},
                                             {"good", "試驗石"},
                                             {"quality", 2},
                                             {"pic", "鑽石"},
                                             {"pis", 0},
                                             {"description", Chinese(49) + "ab"},
                                             {"where", all}}},
                                           {"9998",
                                            {{"key", 9998},
                                             {"good", "長試驗石"},
                                             {"quality", 6},
                                             {"pic", "鑽石"},
                                             {"pis", 0},
                                             {"description", Chinese(50)},
                                             {"where", host::Json::array()}}},
                                           {"100010",
                                            {{"key", 100010},
                                             {"good", "藏寶圖"},
                                             {"quality", 3},
                                             {"pic", "鑽石"},
                                             {"pis", 0},
                                             {"description", "一張古老的地圖。"},
                                             {"where", {3}}}},
                                           {"60011", {{"where", {9, 2}}}}}));
  // A quality-1 hero, a hero without a combination, a hero with two combinations and a special skill
  // whose bonds follow the bond list's shape, and a lord with eight gear bonds.
  o.dataFiles.push_back(WithRows("Heroes", {{"50010", {{"quality", 1}}}}));
  host::Json lord;
  for (int n = 1; n <= 8; ++n) {
    const std::string gk = "gk" + std::to_string(n);
    lord[gk + "name"] = "軍魂" + std::to_string(n);
    lord[gk + "des"] = "領主緣" + std::to_string(n);
    lord[gk + "cost"] = n <= 4 ? host::Json{10010 + 10 * (n - 1), 12010} : host::Json(12010 + 10 * (n - 5));
  }
  o.dataFiles.push_back(WithRows("Heroskills", {{"50020", {{"attack3", ""}}},
                                                {"60010",
                                                 {{"cost", {{50210}, {70010, 80010}}},
                                                  {"skillzname", "龍膽"},
                                                  {"skillz", "全身是膽。"},
                                                  {"gk1cost", {50210}},
                                                  {"gk2cost", {50010, 50020}},
                                                  {"gk3cost", {70010}},
                                                  {"gk4cost", {80010}},
                                                  {"gk5name", "利刃"},
                                                  {"gk5des", "裝備青銅長劍。"},
                                                  {"gk5cost", 10010},
                                                  {"gk6name", ""},
                                                  {"gk6cost", 0},
                                                  {"gk7name", "寶珠"},
                                                  {"gk7des", "裝備黑暗寶珠。"},
                                                  {"gk7cost", 20010},
                                                  {"gk8cost", 0}}},
                                                {"90020", lord}}));
  return o;
}

class Popups : public ::testing::Test {
protected:
  Popups() : tc(Options()) {}
  void SetUp() override {
    tc.Boot();
    User().Initialize(testsupport::AccountLoginReply("midgame"));
    tc.host->log.Clear();
    tc.host->hub.Listen<client::GoGetHero>(owner, [this](const client::GoGetHero&) { ++goGetHero; });
    tc.host->hub.Listen<client::CloseHeroInfoPanel>(
        owner, [this](const client::CloseHeroInfoPanel&) { ++closedInfo; });
  }
  AuxExPanel& Overlay() { return tc.Get<AuxExPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // The layers of the four information popups that are shown now.
  std::vector<std::string> ShownPopups() {
    std::vector<std::string> shown;
    for (const char* layer : {"ItemDetails", "EquipFragInfo", "TreasureFragInfo", "HeroInfo", "HeroGet"})
      if (aux.IsShown(layer)) shown.emplace_back(layer);
    return shown;
  }
  void CloseAll() {
    for (const char* layer : {"ItemDetails", "EquipFragInfo", "TreasureFragInfo", "HeroInfo", "HeroGet"})
      aux.Node(layer)->SetActive(false);
  }
  // The get-way rows shown under a popup's "GetWays" node, in drawing order.
  std::vector<std::string> ShownRows(std::string_view ways) {
    std::vector<std::string> rows;
    for (const auto& child : aux.Node(ways)->children())
      if (child->activeSelf()) rows.push_back(child->name);
    return rows;
  }
  std::string Sprite(std::string_view path) {
    const auto* image = aux.Node(path)->Get<host::Image>();
    return image && image->sprite ? image->sprite.name() : "";
  }

  TestClient tc;
  testsupport::ScopedDriver aux = tc.Under("AuxEx");
  host::Lifetime owner;
  int goGetHero = 0, closedInfo = 0;
};

TEST(InfoRoutes, AnIdsRangeChoosesThePopupTheIdAndTheTab) {
  struct Case {
    int64_t id;
    InfoRoute route;
  };
  const std::vector<Case> cases = {
      {9999, {InfoPopup::Item, 9999, 0}},           {10000, {InfoPopup::EquipFrag, 10001, 1}},
      {10001, {InfoPopup::EquipFrag, 10001, 0}},    {19999, {InfoPopup::EquipFrag, 19999, 0}},
      {20000, {InfoPopup::TreasureFrag, 20001, 1}}, {20999, {InfoPopup::TreasureFrag, 20999, 0}},
      {21000, {InfoPopup::Item, 21000, 0}},         {40000, {InfoPopup::Item, 40000, 0}},
      {40001, {InfoPopup::Item, 40001, 0}},         {50000, {InfoPopup::Hero, 50000, 2}},
      {50001, {InfoPopup::Hero, 50000, 1}},         {90010, {InfoPopup::Hero, 90010, 2}},
      {9999990, {InfoPopup::Hero, 9999990, 2}},     {9999999, {InfoPopup::Hero, 9999998, 1}},
      {10000000, {InfoPopup::Item, 10000000, 0}},   {-5, {InfoPopup::Item, -5, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(client::AuxItemPopups::Route(c.id), c.route) << c.id;
}

TEST_F(Popups, AnIconTapOpensThePopupItsIdCallsFor) {
  struct Case {
    int64_t id;
    std::vector<std::string> shown;
    std::string page;  // the page shown, when the popup has pages
  };
  const std::vector<Case> cases = {
      {11, {"ItemDetails"}, ""},
      {10010, {"EquipFragInfo"}, "EquipFragInfo/Pages/shen"},
      {10011, {"EquipFragInfo"}, "EquipFragInfo/Pages/frag"},
      {20010, {"TreasureFragInfo"}, "TreasureFragInfo/Pages/shen"},
      {20011, {"TreasureFragInfo"}, "TreasureFragInfo/Pages/frag"},
      {21010, {"ItemDetails"}, ""},
      {60010, {"HeroInfo"}, "HeroInfo/Pages/hero"},
      {60011, {"HeroInfo"}, "HeroInfo/Pages/fragment"},
      {90020, {"HeroInfo"}, "HeroInfo/Pages/hero"},
      // An item of the hero range, named by no hero.
      {100010, {"ItemDetails"}, ""},
      // A hero id that names nothing opens nothing.
      {9999990, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CloseAll();
    Overlay().ShowItemDetails(c.id);
    EXPECT_EQ(ShownPopups(), c.shown);
    if (!c.page.empty()) {
      EXPECT_TRUE(aux.IsShown(c.page));
    }
  }
  EXPECT_EQ(aux.Text("EquipFragInfo/Pages/frag/List/Content/Name"), "<color=#20ff2d>青銅長劍碎片</color>");
  EXPECT_EQ(aux.Text("ItemDetails/Name"), "<color=#e274ff>藏寶圖</color>");
}

TEST_F(Popups, TheItemPopupShowsPictureNameCountAndDescription) {
  User().AddItem(9999, 120345);
  Overlay().ShowPropPop(9999);
  EXPECT_EQ(aux.Text("ItemDetails/Name"), "<color=#1ad2ff>試驗石</color>");
  EXPECT_EQ(aux.Text("ItemDetails/Count"), "數量: 12萬");
  EXPECT_EQ(aux.Node("ItemDetails/Description")->Get<host::Text>()->fontSize, 22);  // 149 bytes
  EXPECT_FALSE(aux.IsShown("ItemDetails/Icon/Mask"));
  EXPECT_FALSE(aux.IsShown("ItemDetails/Icon/Background"));
  EXPECT_EQ(Sprite("ItemDetails/Icon/Frame"), "物品框_藍色");
  // Refilled in place: 150 bytes take the smaller size; quality 6 has no colour.
  Overlay().ShowPropPop(9998);
  EXPECT_EQ(aux.Text("ItemDetails/Name"), "長試驗石");
  EXPECT_EQ(aux.Node("ItemDetails/Description")->Get<host::Text>()->fontSize, 20);
  // A fragment is cut to its shape; the items above 40000 stand on their quality ground.
  Overlay().ShowPropPop(10011);
  EXPECT_TRUE(aux.IsShown("ItemDetails/Icon/Mask"));
  EXPECT_EQ(Sprite("ItemDetails/Icon/Frame"), "碎片框_綠色");
  Overlay().ShowPropPop(40101);
  EXPECT_TRUE(aux.IsShown("ItemDetails/Icon/Background"));
  EXPECT_FALSE(aux.IsShown("ItemDetails/Icon/Mask"));
  ASSERT_TRUE(aux.Tap("ItemDetails/Backdrop"));
  EXPECT_FALSE(aux.IsShown("ItemDetails"));
  // No row: the error line, and the popup stays as it was.
  Overlay().ShowPropPop(40000);
  EXPECT_FALSE(aux.IsShown("ItemDetails"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "ShowItemDetails error ,id is unvalid, id: 40000"));
}

TEST_F(Popups, RefusedAndGreyedTabs) {
  // A quality-1 hero has no chips: refused on its chip tab, greyed on the others, and the tap does nothing.
  Overlay().OnOpenHeroInfo(50010, 1);
  EXPECT_FALSE(aux.IsShown("HeroInfo"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "OnOpenHeroInfo error,英雄不存在碎片項,heroId:50010"));
  Overlay().OnOpenHeroInfo(50010, 2);
  ASSERT_TRUE(aux.IsShown("HeroInfo"));
  EXPECT_TRUE(aux.Node("HeroInfo/Tabs/fragment")->grey);
  EXPECT_FALSE(aux.Node("HeroInfo/Tabs/hero")->grey);
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/fragment"));
  EXPECT_TRUE(aux.IsShown("HeroInfo/Pages/hero"));
  EXPECT_FALSE(aux.IsShown("HeroInfo/Pages/fragment"));
  EXPECT_EQ(Sprite("HeroInfo/Tabs/hero"), "按鈕_07");
  EXPECT_EQ(Sprite("HeroInfo/Tabs/fragment"), "按鈕_08");
  // Its where-to-get popup shows no rows.
  ASSERT_TRUE(aux.Tap("HeroInfo/Pages/hero/GetBtn"));
  EXPECT_TRUE(aux.IsShown("HeroGet"));
  EXPECT_TRUE(ShownRows("HeroGet/List/Content/GetWays").empty());
  CloseAll();
  // No combination: refused on that tab, greyed elsewhere.
  Overlay().OnOpenHeroInfo(50020, 3);
  EXPECT_FALSE(aux.IsShown("HeroInfo"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "OnOpenHeroInfo error,英雄不存在合擊項,heroId:50020"));
  Overlay().OnOpenHeroInfo(50020, 4);
  EXPECT_TRUE(aux.Node("HeroInfo/Tabs/attack")->grey);
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/attack"));
  EXPECT_TRUE(aux.IsShown("HeroInfo/Pages/bond"));
}

TEST_F(Popups, TheLordHasNoGetButtonNoCampAndEightGearBonds) {
  Overlay().ShowItemDetails(90020);
  ASSERT_TRUE(aux.IsShown("HeroInfo/Pages/hero"));
  EXPECT_FALSE(aux.IsShown("HeroInfo/Pages/hero/GetBtn"));
  EXPECT_FALSE(aux.IsShown("HeroInfo/Pages/hero/List/Content/Title/CampIcon"));
  EXPECT_TRUE(aux.Node("HeroInfo/Tabs/fragment")->grey);
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/bond"));
  const host::Node* rows = aux.Node("HeroInfo/Pages/bond/List/Content");
  std::vector<std::string> names;
  for (const auto& row : rows->children())
    if (row->activeSelf())
      names.push_back(host::StripRichText(row->FindChild("Name")->Get<host::Text>()->text));
  EXPECT_EQ(names, (std::vector<std::string>{"青銅長劍", "青銅頭盔", "青銅戒指", "青銅戰甲", "玄鐵戰刀",
                                             "玄鐵頭盔", "玄鐵指環", "玄鐵鎧甲"}));
  // The name slots take the first six bonds.
  EXPECT_EQ(aux.Text("HeroInfo/Pages/bond/Top/Names/Name6"), "軍魂6");
  // The where-to-get popup of a lord: the player's own portrait and no rows.
  Overlay().OnOpenHeroGet(90020);
  EXPECT_TRUE(ShownRows("HeroGet/List/Content/GetWays").empty());
  EXPECT_EQ(aux.Text("HeroGet/Count"), "數量：1");
}

TEST_F(Popups, AHeroShowsSkillsBondsBreakthroughsCombinationsAndBondRows) {
  Overlay().OnOpenHeroInfo(60010, 2);
  const testsupport::ScopedDriver page = aux.Under("HeroInfo/Pages/hero/List/Content");
  EXPECT_EQ(page.Text("Title/Name"), "<color=#ffeb3e>趙雲</color>");
  EXPECT_TRUE(page.IsShown("Skills/Skill5"));
  EXPECT_EQ(page.Text("Skills/Skill5"), "全身是膽。");
  EXPECT_EQ(page.Text("Bonds").substr(0, std::string("[同袍]\u3000").size()), "[同袍]\u3000");
  EXPECT_EQ(page.Text("Breaks").substr(0, std::string("[突破+1]\u3000").size()), "[突破+1]\u3000");
  // Two combinations: both rows, one with a second partner.
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/attack"));
  const testsupport::ScopedDriver combos = aux.Under("HeroInfo/Pages/attack/Combos");
  EXPECT_TRUE(combos.IsShown("Combo2"));
  EXPECT_FALSE(combos.IsShown("Combo1/Head3"));
  EXPECT_FALSE(combos.IsShown("Combo1/Plus"));
  EXPECT_TRUE(combos.IsShown("Combo2/Head3"));
  EXPECT_EQ(combos.Node("")->sizeDelta.y, 360);
  // A head asks for the where-to-get popup of its hero.
  ASSERT_TRUE(combos.Tap("Combo2/Head3"));
  EXPECT_TRUE(aux.IsShown("HeroGet"));
  EXPECT_EQ(host::StripRichText(aux.Text("HeroGet/Name")), "獨孤劍聖");
  aux.Node("HeroGet")->SetActive(false);
  // Five hero partners, then the two pieces of gear.
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/bond"));
  std::vector<std::string> names;
  for (const auto& row : aux.Node("HeroInfo/Pages/bond/List/Content")->children())
    if (row->activeSelf())
      names.push_back(host::StripRichText(row->FindChild("Name")->Get<host::Text>()->text));
  EXPECT_EQ(names,
            (std::vector<std::string>{"關羽", "岳山", "林嵐", "蕭秋水", "獨孤劍聖", "青銅長劍", "黑暗寶珠"}));
  // The awakened look: the name in the given quality's colour, the second breakthrough list.
  Overlay().OnOpenHeroInfo(80010, 2, 6);
  EXPECT_EQ(page.Text("Title/Name"), "<color=#ffffff>獨孤劍聖</color>");
  EXPECT_EQ(page.Text("Breaks").find("[突破+1]\u3000突破1：生命提升80"), 0u);
}

TEST_F(Popups, RowsFollowTheTableOrderAndAGetWayTapLeadsToItsScreen) {
  // `where` [9, 2]: row 2 above row 9.
  Overlay().OnOpenHeroInfo(60010, 1);
  EXPECT_EQ(ShownRows("HeroInfo/Pages/fragment/List/Content/GetWays"),
            (std::vector<std::string>{"Honorshop", "GuildStore"}));
  EXPECT_EQ(Sprite("HeroInfo/Pages/fragment/List/Content/GetWays/GuildStore/Icon"), "圖標_GuildStore");
  EXPECT_EQ(aux.Text("HeroInfo/Pages/fragment/List/Content/Count"), "數量:0/80");
  // The where-to-get popup over the hero popup; its row leads away even when the screen then refuses.
  ASSERT_TRUE(aux.Tap("HeroInfo/Pages/fragment/List/Content/GetWays/GuildStore/GetBtn"));
  EXPECT_TRUE(ShownPopups().empty());
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group"));
  tc.host->panels.ClosePanel("Group");
  Overlay().OnOpenHeroInfo(60010, 2);
  ASSERT_TRUE(aux.Tap("HeroInfo/Pages/hero/GetBtn"));
  EXPECT_EQ(ShownPopups(), (std::vector<std::string>{"HeroInfo", "HeroGet"}));
  User().role.level = 10;
  ASSERT_TRUE(aux.Tap("HeroGet/List/Content/GetWays/GuildStore/GetBtn"));
  tc.Frame();
  EXPECT_TRUE(ShownPopups().empty());
  EXPECT_EQ(goGetHero, 2);
  EXPECT_EQ(closedInfo, 0);
  EXPECT_FALSE(tc.IsShown("Group"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>30</color>級開啟");
  // Closed by its backdrop: the event.
  Overlay().OnOpenHeroInfo(60010, 2);
  ASSERT_TRUE(aux.Tap("HeroInfo/Backdrop"));
  EXPECT_FALSE(aux.IsShown("HeroInfo"));
  EXPECT_EQ(closedInfo, 1);
}

TEST_F(Popups, EveryGetWayRowOpensItsScreen) {
  tc.server->answers.erase("RequestArtSummonInfo");  // answered here
  // The mine map enters at once.
  tc.server->answers["RequestMineEnter"] = testsupport::MineEntryReply();
  // The guild screen reads the state: a member, so its store row shows the store page with its goods.
  tc.server->answers["RequestGroupInfo"] = {
      {"result", ""},
      {"info",
       {{"gid", 1027}, {"name", "龍騰天下"}, {"level", 4}, {"exp", 0}, {"roles", host::Json::array()}}}};
  tc.server->answers["RequestGroupStore"] = {{"first", {{"1", 1}}}, {"second", {{"2", 0}}}, {"time", 3600}};
  // The treasure hunt on the second day of its window.
  tc.server->answers["RequestDuoBaoInfo"] = testsupport::DuoBaoInfoUntouched(1);
  // The invasion opens on its state, its monster and its tiers.
  testsupport::AnswerInvasionRunning(tc);
  User().role.level = 100;
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  const std::vector<std::pair<std::string, std::string>> rows = {{"Godlyshop", "Godlyshop"},
                                                                 {"Honorshop", "Honorshop"},
                                                                 {"Scene", "Scene"},
                                                                 {"Treasureraid", "Treasureraid"},
                                                                 {"SoulStoreEx", "SoulStoreEx"},
                                                                 {"Horoscope", "Horoscope"},
                                                                 {"SceneBoss", "Scene"},
                                                                 {"MysteriousTre", "MysteriousTre"},
                                                                 {"GuildStore", "Group"},
                                                                 {"Lotto", "Lotto"},
                                                                 {"Runescene", "Runescene"},
                                                                 {"Recycle", "Recycle"},
                                                                 {"Battle", "Battle"},
                                                                 {"Desposer", "Desposer"},
                                                                 {"Artcall", "Artcall"},
                                                                 {"ArtifactshopEx", "ArtifactshopEx"},
                                                                 {"CrossArena", "CrossArena"},
                                                                 {"Intruder", "Intruder"}};
  ASSERT_EQ(rows.size(), AuxExPanel::GetWayRows().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [row, panel] = rows[i];
    SCOPED_TRACE(row);
    EXPECT_EQ(AuxExPanel::GetWayRows()[i], row);
    tc.host->panels.ClosePanel(panel);
    // The login and the stage screen's own requests stay unanswered; their mask is not what this test
    // is about.
    Overlay().ToggleFlower(false);
    Overlay().OnOpenHeroGet(9999);
    ASSERT_TRUE(aux.Tap("HeroGet/List/Content/GetWays/" + row + "/GetBtn"));
    // The summon opens on the server's answer (the invasion's comes from the answers above).
    if (const auto* sent = tc.server->Last("RequestArtSummonInfo"); sent && row == "Artcall")
      tc.server->Send("RequestArtSummonInfo",
                      {{"seq", sent->body["seq"]}, {"result", ""}, {"free", 0}, {"count", 20}, {"total", 0}});
    tc.Frame();
    if (row == "Intruder") tc.Frame();
    EXPECT_TRUE(tc.IsShown(panel));
    EXPECT_FALSE(aux.IsShown("HeroGet"));
    if (panel == "Group") {
      tc.Frame();
      tc.Frame();
      EXPECT_TRUE(tc.IsShown("Group/StorePage"));
      EXPECT_EQ(tc.Text("Group/StorePage/List/Viewport/Content/0/Limit"), "今日可購買: 4次");
    }
  }
}

TEST_F(Popups, TheFragmentPopupsDiffer) {
  // The equipment fragment: plain colon, fragment frame, the whole piece with its suit.
  Overlay().OnOpenEquipFragInfo(10011);
  const testsupport::ScopedDriver equip = aux.Under("EquipFragInfo/Pages");
  EXPECT_TRUE(equip.IsShown("frag"));
  EXPECT_EQ(equip.Text("frag/List/Content/Count"), "數量:0");
  EXPECT_EQ(Sprite("EquipFragInfo/Pages/frag/List/Content/Icon/Frame"), "碎片框_綠色");
  EXPECT_EQ(Sprite("EquipFragInfo/Tabs/frag"), "按鈕_12");
  EXPECT_EQ(Sprite("EquipFragInfo/Tabs/shen"), "按鈕_11");
  EXPECT_EQ(equip.Text("shen/List/Content/Base"), "生命 20");
  EXPECT_EQ(equip.Text("shen/List/Content/Str"), "生命 4");
  EXPECT_EQ(equip.Text("shen/List/Content/Suit/Des3"), "4件：防禦+5%、暴擊+2%");
  EXPECT_EQ(equip.Text("shen/List/Content/Suit/Cells/Cell2/Name"), "青銅頭盔");
  EXPECT_EQ(Sprite("EquipFragInfo/Pages/shen/List/Content/Suit/Cells/Cell2/Frame"), "物品框_綠色");
  // A whole id on the whole-piece tab: the fragment page shows it with a fragment frame all the same.
  Overlay().OnOpenEquipFragInfo(12010, 1);
  EXPECT_TRUE(equip.IsShown("shen"));
  EXPECT_EQ(Sprite("EquipFragInfo/Pages/frag/List/Content/Icon/Frame"), "碎片框_紫色");
  EXPECT_TRUE(equip.IsShown("shen/List/Content/Effects/Q3"));
  EXPECT_FALSE(equip.IsShown("shen/List/Content/Effects/Q4"));
  // The treasure: full-width colon, the frame of what the id is, no suit.
  Overlay().OnOpenTreasureFragInfo(20010, 1);
  const testsupport::ScopedDriver treasure = aux.Under("TreasureFragInfo/Pages");
  EXPECT_EQ(treasure.Text("frag/List/Content/Count"), "數量：0");
  EXPECT_EQ(Sprite("TreasureFragInfo/Pages/frag/List/Content/Icon/Frame"), "物品框_藍色");
  EXPECT_EQ(treasure.Node("shen/List/Content/Suit"), nullptr);
  // The whole piece's get button opens the where-to-get popup of the whole piece.
  ASSERT_TRUE(treasure.Tap("shen/GetBtn"));
  EXPECT_EQ(host::StripRichText(aux.Text("HeroGet/Name")), "黑暗寶珠");
  // A treasure row closes the treasure popup and the where-to-get popup over it; an equipment row only
  // its own popup.
  Overlay().OnGetTreasureFrag(*treasure.Node("frag/List/Content/GetWays/Treasureraid/GetBtn"));
  EXPECT_EQ(ShownPopups(), (std::vector<std::string>{"EquipFragInfo"}));
  Overlay().OnOpenHeroGet(10010);
  Overlay().OnGetEquipFrag(*equip.Node("frag/List/Content/GetWays/Scene/GetBtn"));
  EXPECT_EQ(ShownPopups(), (std::vector<std::string>{"HeroGet"}));
  EXPECT_EQ(goGetHero, 0);
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Scene"));
}

TEST_F(Popups, PiecesWithoutTheirRowsOpenNothing) {
  // Fragments without an item row.
  Overlay().OnOpenEquipFragInfo(12051);
  Overlay().ShowItemDetails(10051);
  Overlay().OnOpenTreasureFragInfo(20091);
  EXPECT_TRUE(ShownPopups().empty());
  // A piece outside any suit shows none.
  Overlay().ShowItemDetails(11010);
  EXPECT_TRUE(aux.IsShown("EquipFragInfo"));
  EXPECT_FALSE(aux.IsShown("EquipFragInfo/Pages/shen/List/Content/Suit"));
}

TEST_F(Popups, TheHeroTabKeepsOneModelPerLookUntilTheBackdropClosesThePopup) {
  const testsupport::ScopedDriver holder = aux.Under("HeroInfo/Pages/hero/ModelHolder");
  auto models = [&] {
    std::vector<std::string> names;
    for (const auto& child : holder.Node("")->children())
      names.push_back(child->name + (child->activeSelf() ? "" : " (hidden)"));
    return names;
  };
  Overlay().OnOpenHeroInfo(50210, 2);
  ASSERT_EQ(models(), (std::vector<std::string>{"hero_50210"}));
  const host::Node* model = holder.Node("hero_50210");
  EXPECT_EQ(model->layer, 5);
  const auto* skeleton = model->FindChild("m")->Get<host::SkeletalAnimator>();
  EXPECT_EQ(skeleton->clip(), "idle_1");
  EXPECT_TRUE(skeleton->loop());
  EXPECT_EQ(skeleton->sortingOrder, 405);
  EXPECT_TRUE(skeleton->flipX);
  // Quality 5 for a purple hero: red name, the awakened model beside the first one.
  Overlay().OnOpenHeroInfo(50210, 2, 5);
  EXPECT_EQ(models(), (std::vector<std::string>{"hero_50210 (hidden)", "hero_50210_red"}));
  EXPECT_EQ(aux.Text("HeroInfo/Pages/hero/List/Content/Title/Name"), "<color=#ff3f4a>關羽</color>");
  // Opened again in its own look: the model kept is shown, nothing is loaded twice.
  Overlay().OnOpenHeroInfo(50210, 2);
  EXPECT_EQ(models(), (std::vector<std::string>{"hero_50210", "hero_50210_red (hidden)"}));
  // A get-way jump only hides the popup; the backdrop closes it and destroys the models.
  Overlay().OnOpenHeroInfo(50210, 1);
  ASSERT_TRUE(aux.Tap("HeroInfo/Pages/fragment/List/Content/GetWays/Lotto/GetBtn"));
  EXPECT_EQ(models().size(), 2u);
  EXPECT_EQ(closedInfo, 0);
  Overlay().OnOpenHeroInfo(50210, 2);
  ASSERT_TRUE(aux.Tap("HeroInfo/Backdrop"));
  EXPECT_TRUE(models().empty());
  EXPECT_EQ(closedInfo, 1);
}

TEST_F(Popups, TabSwitchesBringTheListsBackToTheirTops) {
  auto scrolled = [&](std::string_view content) { aux.Node(content)->localPosition = {0, 300, 0}; };
  auto atTop = [&](std::string_view content) { return aux.Node(content)->localPosition.y == 0; };
  Overlay().OnOpenHeroInfo(60010, 2);
  for (const char* list : {"fragment", "hero", "bond"})
    scrolled("HeroInfo/Pages/" + std::string(list) + "/List/Content");
  ASSERT_TRUE(aux.Tap("HeroInfo/Tabs/bond"));
  for (const char* list : {"fragment", "hero", "bond"})
    EXPECT_TRUE(atTop("HeroInfo/Pages/" + std::string(list) + "/List/Content")) << list;
  // The equipment popup scrolls both its pages back; the treasure popup leaves them as they were.
  Overlay().OnOpenEquipFragInfo(10011);
  scrolled("EquipFragInfo/Pages/frag/List/Content");
  ASSERT_TRUE(aux.Tap("EquipFragInfo/Tabs/shen"));
  EXPECT_TRUE(atTop("EquipFragInfo/Pages/frag/List/Content"));
  aux.Node("EquipFragInfo")->SetActive(false);
  Overlay().OnOpenTreasureFragInfo(20011);
  scrolled("TreasureFragInfo/Pages/frag/List/Content");
  ASSERT_TRUE(aux.Tap("TreasureFragInfo/Tabs/shen"));
  EXPECT_TRUE(aux.IsShown("TreasureFragInfo/Pages/shen"));
  EXPECT_FALSE(atTop("TreasureFragInfo/Pages/frag/List/Content"));
}

TEST_F(Popups, ATutorialStepHidesEveryPopupAndKeepsTheModels) {
  Overlay().OnOpenHeroInfo(50210, 2);
  Overlay().OnOpenHeroGet(50210);
  Overlay().OnOpenEquipFragInfo(10011);
  Overlay().OnOpenTreasureFragInfo(20011);
  Overlay().ShowPropPop(11);
  ASSERT_EQ(ShownPopups().size(), 5u);
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_TRUE(ShownPopups().empty());
  EXPECT_EQ(aux.Node("HeroInfo/Pages/hero/ModelHolder")->childCount(), 1u);
  EXPECT_EQ(closedInfo, 0);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
