// The home menu, the expedition hub, the level-up popup and the two red-dot folds, played as a player
// would on the mid-game account.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/events/ActivityPanel.h"
#include "client/view/events/ChargeExPanel.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// Fixture holding a client logged in on the mid-game account. It records what the two folds raise,
// and its helpers send dot events and open the two screens the way the tests need them.
struct Home : ::testing::Test {
  TestClient tc;
  // Refers into `tc`, so it must stay declared after it: members are initialised in declaration
  // order.
  client::GameUser& user = tc.Get<client::GameUser>();
  // Key and value of the folds' own events, in the order they were raised.
  std::vector<std::pair<std::string, bool>> raised;
  // Bounds the listener made in SetUp, whose callback writes to `raised`. Being declared last, it
  // is destroyed before `raised` and the client.
  host::Lifetime owner;

  void SetUp() override {
    testsupport::LogInWith(tc);
    user.role.newbie = 1000;  // past the tutorial, so that no segment starts over these screens
    // Registered after the login, so dots raised while logging in are not recorded.
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      // Only the two aggregate keys are kept; the single keys that `Dot` sends in would otherwise
      // fill the list.
      if (e.key == "Main" || e.key == "Expedition") raised.emplace_back(e.key, *e.on);
    });
  }
  // Stands in for a screen turning its dot on or off. Tests read `raised` straight after it
  // without a frame, so they rely on the folds answering inside the broadcast.
  void Dot(std::string key, bool on) { tc.host->hub.Broadcast(client::RedPointTrigger{std::move(key), on}); }
  void OpenMain() {
    tc.Get<client::MainPanel>().Create();
    tc.Frame();
    tc.Frame();
  }
  void OpenHub() {
    tc.Get<client::ExpeditionPanel>().Create();
    tc.Frame();
  }
  // Reads a text by its path below the menu's root.
  std::string M(std::string_view path) { return tc.Text("Main/" + std::string(path)); }
};

// A feature opening exactly at the new level comes first with the open mark, and the cells after
// it show their opening level. Features passed on the way are left out: 14 to 20 starts at 試煉之塔,
// which opens at 21.
TEST_F(Home, TheLevelUpPopupListsTheNextThreeFeatures) {
  struct Case {
    int64_t from, to;
    std::vector<std::string> cells;  // shown, in Syslevel order
    std::string opens;               // the cell with the open mark
  };
  const std::vector<Case> cases = {
      {14, 15, {"競技場", "裝備強化", "試煉之塔"}, "競技場"},
      {14, 20, {"試煉之塔", "寶物掠奪", "戰神雕像"}, ""},
      {100, 101, {}, ""},
      {20, 20, {"試煉之塔", "寶物掠奪", "戰神雕像"}, ""},  // not above the old level: shown as it comes
  };
  auto& popup = tc.Get<client::LordUpExPanel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // The event alone must bring the popup up; the test never creates the panel itself.
    tc.host->hub.Broadcast(client::LordLevelUp{c.from, c.to});
    tc.Frame();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(tc.Text("LordUpEx/bg/level/left"), std::to_string(c.from));
    EXPECT_EQ(tc.Text("LordUpEx/bg/level/right"), std::to_string(c.to));
    std::vector<std::string> shown;
    // Cells not wanted for a level are expected to be inactive, not removed, so the names are
    // collected from the active children only.
    for (const auto& cell : tc.host->panels.Root("LordUpEx")->Find("bg/grid")->children())
      if (cell->activeSelf()) shown.push_back(cell->name);
    EXPECT_EQ(shown, c.cells);
    for (const std::string& name : shown) {
      const std::string cell = "LordUpEx/bg/grid/" + name;
      // Open mark and level text exclude each other. With an empty `opens` no name matches, so the
      // cells listed must all show a level.
      EXPECT_EQ(tc.IsShown(cell + "/open"), name == c.opens);
      EXPECT_EQ(tc.IsShown(cell + "/level"), name != c.opens);
    }
    // A tap on the mask closes the popup, which also lets the next case prove that its own event
    // opens it.
    ASSERT_TRUE(tc.Tap("LordUpEx/meng"));
    EXPECT_FALSE(popup.IsShowing());
  }
  // Read after the popup has closed: the texts are those the last case, 20 to 20, left in the
  // cells.
  EXPECT_EQ(tc.Text("LordUpEx/bg/grid/試煉之塔/level"), "21級開啟");
  EXPECT_EQ(tc.Text("LordUpEx/bg/grid/試煉之塔/title"), "試煉之塔");
}

// Runs without the fixture because the changed table has to be in the options before the client is
// constructed.
TEST(HomeBadInput, ASyslevelRowWithoutItsCellIsSkippedWithALine) {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Syslevel.json");
  std::stringstream text;
  text << in.rdbuf();
  Json table = Json::parse(text.str());
  // Key 200 equals the level reached below, so the popup has to look for this row's cell, which
  // the layout lacks.
  table["200"] = Json{{"key", 200}, {"sys", "無此格"}, {"desc", "沒有格子"}};
  testsupport::TestOptions options;
  options.dataFiles.emplace_back("configs/Syslevel.json", table.dump());
  TestClient tc(options);
  tc.Boot();
  tc.host->hub.Broadcast(client::LordLevelUp{199, 200});
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("LordUpEx"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "no cell bg/grid/無此格"));
  // The level texts are still filled in, so the missing cell does not cut the popup short.
  EXPECT_EQ(tc.Text("LordUpEx/bg/level/right"), "200");
}

TEST_F(Home, EveryButtonOfTheMenuOpensItsScreen) {
  user.role.level = 100;
  // The leaderboards open only on their reply (the mail and friends lists are answered by default).
  tc.server->answers["RequestOpenRanks"] = {{"result", ""},
                                            {"powers", Json::array({{{"rank", -1}, {"value", 5}}})}};
  // The guild screen reads the state: no guild, so it shows the list.
  tc.server->answers["RequestGroupInfo"] = {{"result", ""}};
  tc.server->answers["RequestGroupRecommands"] = {{"result", ""}, {"groups", Json::array()}, {"wait", 0}};
  OpenMain();
  struct Case {
    std::string path, panel;
  };
  const std::vector<Case> cases = {
      {"活動", "Activity"},
      {"充值", "ChargeEx"},
      {"Top/領獎中心", "MailsEx"},
      {"Top/開服基金", "Activity"},
      {"Top/英雄福利", "HeroWelfare"},
      {"Top/神秘寶藏", "MysteriousTre"},
      {"Top/排行榜", "RankEx"},
      {"Middle/祭壇/pic", "Recycle"},
      {"Middle/英雄商店/pic", "SoulStoreEx"},
      {"Middle/公會/pic", "Group"},
      {"Middle/戰神像/pic", "Chain"},
      {"Bar/GemAdd", "ChargeEx"},
      {"Bar/GoldAdd", "Activity"},
  };
  // The order of this list matters to the two checks after the loop: 會員 is the last entry to open
  // ChargeEx, and Bar/GoldAdd the last to open Activity.
  std::vector<Case> all = cases;
  for (const char* n :
       {"英雄", "裝備", "寶物", "倉庫", "神器", "符文", "圖鑒", "好友", "會員", "圣物", "神翼"}) {
    // Looked up with `at`, which throws for a name without an entry, so a button added to the list
    // above but not here fails the test.
    static const std::map<std::string, std::string> panels = {
        {"英雄", "HeroStore"}, {"裝備", "EquipStore"}, {"寶物", "TreStore"},   {"倉庫", "PropStore"},
        {"神器", "Artifact"},  {"符文", "RuneStore"},  {"圖鑒", "GuidanceEx"}, {"好友", "Friends"},
        {"會員", "ChargeEx"},  {"圣物", "Legend"},     {"神翼", "WingPack"}};
    all.push_back({"Bottom/Viewport/Content/" + std::string(n), panels.at(n)});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(tc.Tap("Main/" + c.path));
    tc.Frame();
    tc.Frame();
    EXPECT_TRUE(tc.IsShown(c.panel));
    if (c.panel == "Group") {
      // The guild screen asks for its state first and for the list after that, so it gets two
      // frames more than the others.
      tc.Frame();
      tc.Frame();
      EXPECT_TRUE(tc.IsShown("Group/ListPage"));
    }
    // The opened screen is closed and the menu shown again, since the next tap needs the menu's
    // buttons within reach.
    tc.host->panels.ClosePanel(c.panel);
    tc.host->panels.CreatePanel("Main");
    tc.Frame();
  }
  EXPECT_EQ(tc.Get<client::ChargeExPanel>().openPage, 2);  // the VIP page, opened last
  EXPECT_EQ(tc.Get<client::ActivityPanel>().currentPage, "goldTree");
}

TEST_F(Home, TheDiscountButtonShowsOnlyInThePublishersBuildOutsideReview) {
  struct Case {
    std::string flag;
    bool review, shown;
  };
  for (const Case& c :
       std::vector<Case>{{"marovel", false, true}, {"marovel", true, false}, {"account", false, false}}) {
    SCOPED_TRACE(c.flag + (c.review ? " review" : ""));
    // Removes the menu of the previous case, so that OpenMain builds a new one under the flag and
    // review state set below.
    tc.host->panels.DestroyPanel("Main");
    auto& version = tc.Get<client::GameVersion>();
    version.loginFlag = c.flag;
    version.check = c.review;
    OpenMain();
    EXPECT_EQ(tc.IsShown("Main/充值優惠"), c.shown);
    if (c.shown) {
      ASSERT_TRUE(tc.Tap("Main/充值優惠"));
      EXPECT_EQ(tc.host->util.LastOpenedUrl(), "https://example.com/discount");
    }
  }
}

TEST_F(Home, TheBarFollowsTheCurrenciesWithFloatingNumbers) {
  OpenMain();
  EXPECT_EQ(M("Bar/Name"), user.role.name);
  EXPECT_EQ(M("Bar/Level"), "45級");
  // The floating number shown at a place, among the overlay's pooled texts.
  // (The stage screen below floats its own.)
  auto floated = [&](const std::string& text, host::Vec3 at = {}) -> const host::Node* {
    // The texts are pooled, so inactive ones may still hold an old number and are skipped. The
    // default `at` of all zeros means any place, so the origin itself cannot be asked for.
    for (const auto& n : tc.host->scene.Resolve("AuxEx/FloatNums")->children())
      if (n->activeSelf() && tc.Text(n->Path()) == text && (at == host::Vec3{} || n->localPosition == at))
        return n.get();
    return nullptr;
  };
  user.AddGold(100);
  EXPECT_EQ(M("Bar/Gold"), client::ConvertNum(static_cast<double>(user.GetGold())));
  EXPECT_TRUE(floated("<color=#00FE30FF>+100</color>", {60, 580, 0}));
  user.AddGem(-5);
  EXPECT_TRUE(floated("<color=#FF2C2CFF>-5</color>"));
  // Item 15 is the energy, the same id the information page test saves; its gain floats like the
  // currencies' do.
  user.AddItem(15, 3);
  EXPECT_TRUE(floated("<color=#00FE30FF>+3</color>"));
  // The test leaves `role.level` alone; the bar has to change on the event.
  tc.host->hub.Broadcast(client::LordLevelUp{45, 46});
  EXPECT_EQ(M("Bar/Level"), "46級");
}

TEST_F(Home, TheInformationPageCountsTheHoursToFullEnergyAndTheTopLevelsExp) {
  OpenMain();
  // Half an hour for each point missing from 30: at 28 two are missing, giving 1 hour, and at 0
  // the full 30 give 15. Whole hours are written without a decimal.
  for (auto [energy, text] : std::vector<std::pair<int64_t, std::string>>{
           {29, "0.5小時"}, {28, "1小時"}, {0, "15小時"}, {30, "0小時"}}) {
    // Saved before the page is opened, since the text is read right after the tap.
    user.SaveItem(15, energy);
    ASSERT_TRUE(tc.Tap("Main/Bar/Head"));
    EXPECT_EQ(M("Info/EnergyTime"), text);
    EXPECT_EQ(M("Info/EnergyRecover"), "");
    ASSERT_TRUE(tc.Tap("Main/Info/CloseBtn"));
  }
  ASSERT_TRUE(tc.Tap("Main/Bar/Head"));
  // Below the top level the text has two parts split by a slash; at the top the second part
  // becomes "Max".
  EXPECT_NE(M("Info/ExpText").find("/"), std::string::npos);
  EXPECT_EQ(M("Info/Vip"), "會員: 3");
  ASSERT_TRUE(tc.Tap("Main/Info/CloseBtn"));
  user.role.level = 200;  // no Texp row: the top
  user.role.exp = 77;
  ASSERT_TRUE(tc.Tap("Main/Bar/Head"));
  EXPECT_EQ(M("Info/ExpText"), "77/Max");
  // With no next level to measure against, the bar stays at 0 although 77 exp are held.
  EXPECT_EQ(tc.host->panels.Root("Main")->Find("Info/ExpBar")->Get<host::Slider>()->value(), 0);
}

TEST_F(Home, RenameChecksLocallyThenPaysOnlyForTheSecond) {
  // A known current name, so that typing the same one below hits the duplicate check.
  user.role.name = "qv_1234";
  // False means the free rename is still unused; the first successful reply turns it true.
  user.role.modifyname = false;
  OpenMain();
  ASSERT_TRUE(tc.Tap("Main/Bar/Head"));
  ASSERT_TRUE(tc.Tap("Main/Info/NameBtn"));
  EXPECT_EQ(M("Rename/Tip"), "首次改名免費");
  for (auto [name, toast] :
       std::vector<std::pair<std::string, std::string>>{{"", "請輸入具體昵稱"}, {"qv_1234", "重復的昵稱"}}) {
    ASSERT_TRUE(tc.Type("Main/Rename/Input", name));
    ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
    EXPECT_EQ(tc.LastToast(), toast);
  }
  // A banned word is refused before any request too (the word list loads in the background).
  tc.Advance(2);
  // The banned word sits inside a longer name, so the check has to find it as a part; the toast
  // names only that part, 公安.
  ASSERT_TRUE(tc.Type("Main/Rename/Input", "大公安"));
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  EXPECT_EQ(tc.LastToast(), "聊天內容包含敏感詞 <color=red>公安</color>");
  EXPECT_EQ(tc.server->Count("RequestChangeName"), 0u);
  const int64_t gems = user.GetGem();
  // A double confirm sends one request.
  ASSERT_TRUE(tc.Type("Main/Rename/Input", "白鶴"));
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  // The pending request's mask covers the button; lifted, the second tap still sends nothing.
  tc.Get<client::AuxExPanel>().ToggleFlower(false);
  // This tap reaches the button, so only the panel's own busy flag can hold the second request
  // back.
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  ASSERT_EQ(tc.server->Count("RequestChangeName"), 1u);
  // Drops earlier SDK calls, so that the last call read below is the one the rename makes.
  tc.host->sdk.ClearCalls();
  // The reply carries the `seq` of the request it answers, taken from the last one sent.
  Json ok{{"result", ""}, {"seq", tc.server->Last("RequestChangeName")->body["seq"]}};
  tc.server->Send("RequestChangeName", ok);
  tc.Frame();
  EXPECT_EQ(user.role.name, "白鶴");
  EXPECT_EQ(M("Bar/Name"), "白鶴");
  EXPECT_TRUE(user.role.modifyname);
  EXPECT_EQ(user.GetGem(), gems);
  EXPECT_FALSE(tc.IsShown("Main/Rename"));
  ASSERT_FALSE(tc.host->sdk.Calls().empty());
  const Json& args = tc.host->sdk.Calls().back().args;
  // Everything but the last element is a string, and JSON holds "3" and 3 to be different. The gem
  // balance is the unchanged one, the first rename being free.
  EXPECT_EQ(args, Json::array({std::to_string(user.role.id), "白鶴", "45", "4", "雲夢澤",
                               std::to_string(gems), "", "3", std::to_string(user.role.createDays), 3}));
  // The second costs 500 gems; a refusal first changes nothing.
  EXPECT_TRUE(tc.Tap("Main/Info/NameBtn"));
  // The tip depends on `modifyname`, which the first success has set.
  EXPECT_EQ(M("Rename/Tip"), "花費500鉆石");
  ASSERT_TRUE(tc.Type("Main/Rename/Input", "蒼狼"));
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  tc.server->Send("RequestChangeName", Json{{"result", "該昵稱已被使用"},
                                            {"seq", tc.server->Last("RequestChangeName")->body["seq"]}});
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "該昵稱已被使用");
  EXPECT_EQ(user.role.name, "白鶴");
  // The dialog stays open with the typed name, so the confirms below need no new input.
  EXPECT_TRUE(tc.IsShown("Main/Rename"));
  // A reply without a text result is a failure too.
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  tc.server->Send("RequestChangeName", Json{{"seq", tc.server->Last("RequestChangeName")->body["seq"]}});
  tc.Frame();
  EXPECT_EQ(user.role.name, "白鶴");
  ASSERT_TRUE(tc.Tap("Main/Rename/ConfirmBtn"));
  // The four are the free rename, the refused one, the one without a result, and this one.
  EXPECT_EQ(tc.server->Count("RequestChangeName"), 4u);  // the failed reply cleared the busy flag
  tc.server->Send("RequestChangeName",
                  Json{{"result", ""}, {"seq", tc.server->Last("RequestChangeName")->body["seq"]}});
  tc.Frame();
  EXPECT_EQ(user.role.name, "蒼狼");
  // Three paid attempts were sent, but only the successful one takes the 500.
  EXPECT_EQ(user.GetGem(), gems - 500);
  bool floated = false;
  for (const auto& n : tc.host->scene.Resolve("AuxEx/FloatNums")->children())
    floated = floated || (n->activeSelf() && tc.Text(n->Path()) == "<color=#FF2C2CFF>-500</color>");
  EXPECT_TRUE(floated);
}

TEST_F(Home, TheRandomNameJoinsTwoRowsOfTheNameTable) {
  OpenMain();
  ASSERT_TRUE(tc.Tap("Main/Bar/Head"));
  ASSERT_TRUE(tc.Tap("Main/Info/NameBtn"));
  // The same seed before both taps must give the same name, which shows that the rows are drawn
  // from the host's generator.
  tc.host->random.Seed(7);
  ASSERT_TRUE(tc.Tap("Main/Rename/RandomBtn"));
  const std::string name = M("Rename/Input");
  EXPECT_NE(name.find("的"), std::string::npos);
  tc.host->random.Seed(7);
  ASSERT_TRUE(tc.Tap("Main/Rename/RandomBtn"));
  EXPECT_EQ(M("Rename/Input"), name);
}

TEST_F(Home, TheHomeFoldRaisesMainOnlyWhenTheAggregateTurns) {
  // The account's bag holds green heroes, and its day's daily dungeons are all open: the altar's dot and
  // the dungeons' start the fold on.
  Dot("Recycle", false);
  Dot("Dailyscene", false);
  // Forgets what switching those two dots off raised, so the list below starts from a fold that is
  // off.
  raised.clear();
  Dot("Friends", true);
  Dot("MailsEx", true);
  Dot("Friends", false);
  Dot("MailsEx", false);
  Dot("Dan", true);
  // Friends turns the fold on. MailsEx joining and Friends leaving change nothing, as one dot is
  // still on. MailsEx leaving turns it off. Dan belongs to neither fold and adds no entry.
  EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"Main", true}, {"Main", false}}));
  // The expedition fold: a repeated value raises nothing.
  raised.clear();
  Dot("Arena", true);
  Dot("Arena", true);
  Dot("Arena", false);
  EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"Expedition", true}, {"Expedition", false}}));
  // Keys raised before the menu was ever opened show at its first start; the bottom tab follows "Main".
  Dot("Wing", true);
  OpenMain();
  EXPECT_TRUE(tc.IsShown("Main/Bottom/Viewport/Content/神翼/red"));
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar/ZhuYe/RedPoint"));
  // Destroying the panel keeps the fold's flags and listener.
  tc.host->panels.DestroyPanel("Main");
  // With the menu gone, the tab's dot can only go out if the fold still hears the key and still
  // knows its flags.
  Dot("Wing", false);
  EXPECT_FALSE(tc.IsShown("AuxEx/BottomBar/ZhuYe/RedPoint"));
}

TEST_F(Home, TheArrowDotsFollowTheKeysScrolledOutOfView) {
  Dot("Friends", true);
  OpenMain();
  EXPECT_TRUE(tc.IsShown("Main/RightArrow/red"));
  EXPECT_FALSE(tc.IsShown("Main/LeftArrow/red"));
  // Seven steps of a cell: 好友 (ninth) is in view from four cells hidden.
  ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", 4.0 / 7));
  EXPECT_FALSE(tc.IsShown("Main/RightArrow/red"));
  Dot("Friends", false);
  Dot("HeroStore", true);
  // Half a cell scrolled away does not count as hidden; the arrow lights once the whole first cell
  // has gone.
  ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", 0.5 / 7));
  EXPECT_FALSE(tc.IsShown("Main/LeftArrow/red"));
  ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", 1.0 / 7));
  EXPECT_TRUE(tc.IsShown("Main/LeftArrow/red"));
  Dot("HeroStore", false);
  // Holy lights neither arrow at the start, the middle or the end of the list.
  Dot("Holy", true);
  for (double p : {0.0, 0.5, 1.0}) {
    ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", p));
    EXPECT_FALSE(tc.IsShown("Main/LeftArrow/red"));
    EXPECT_FALSE(tc.IsShown("Main/RightArrow/red"));
  }
}

TEST_F(Home, ReleasingTheListSnapsToAWholeCell) {
  OpenMain();
  auto position = [&] {
    return tc.host->panels.Root("Main")->Find("Bottom")->Get<host::ScrollView>()->normalizedPosition();
  };
  struct Case {
    double cells, rests;
  };
  // 2.5 must rest at 2, so rounding halves away from zero, as std::round does, would fail here.
  for (const Case& c : std::vector<Case>{{2.3, 2}, {2.7, 3}, {2.5, 2}}) {
    SCOPED_TRACE(c.cells);
    ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", c.cells / 7));
    ASSERT_TRUE(tc.Drag("Main/Bottom", ""));
    tc.Advance(0.45);
    // Nothing has moved 0.45 seconds after the release; by 0.65 seconds the list must be at rest
    // on the cell.
    EXPECT_DOUBLE_EQ(position(), c.cells / 7);
    tc.Advance(0.2);
    EXPECT_NEAR(position(), c.rests / 7, 1e-9);
  }
  // A drag before the snap cancels it.
  ASSERT_TRUE(tc.host->scene.Scroll("Main/Bottom", 2.3 / 7));
  ASSERT_TRUE(tc.Drag("Main/Bottom", ""));
  tc.Advance(0.3);
  // The finger goes down again: a new drag begins before the snap.
  host::Node* list = tc.host->scene.Resolve("Main/Bottom");
  // The handler is called directly to begin a drag without the release that would schedule another
  // snap.
  list->bindings().beginDrag(*list, host::PointerData{});
  // Brings the time since the release to 0.8 seconds, past the 0.65 by which an uncancelled snap
  // has finished.
  tc.Advance(0.5);
  EXPECT_DOUBLE_EQ(position(), 2.3 / 7);
}

TEST_F(Home, TheHubUnlocksByLevelAndAnswersALockedTap) {
  user.role.level = 32;
  OpenHub();
  auto open = [&](const std::string& key) {
    return tc.IsShown("Expedition/grid/Viewport/Content/" + key + "/m");
  };
  for (const char* k : {"Arena", "Fireraid", "Treasureraid", "Battle"}) EXPECT_TRUE(open(k)) << k;
  for (const char* k : {"Dailyscene", "Runescene", "CrossArena", "Most"}) EXPECT_FALSE(open(k)) << k;
  EXPECT_FALSE(tc.IsShown("Expedition/grid/Viewport/Des/Dailyscene"));
  // A locked tap: the gate's toast and one play of idle_2, then idle_1 again.
  ASSERT_TRUE(tc.Tap("Expedition/grid/Viewport/Content/Dailyscene"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>35</color>級開啟");
  // The pointer is good only while the entry is locked: unlocking removes the Unopened node, as
  // checked below, so it must not be used after the level-up.
  auto* anim = tc.host->scene.Resolve("Expedition/grid/Viewport/Content/Dailyscene/Unopened")
                   ->Get<host::SkeletalAnimator>();
  EXPECT_EQ(anim->clip(), "idle_2");
  tc.Advance(1);
  EXPECT_EQ(anim->clip(), "idle_1");
  EXPECT_TRUE(anim->loop());
  // Reaching 35 while shown opens it at once; 60 → 70 opens two.
  user.role.level = 35;
  tc.host->hub.Broadcast(client::LordLevelUp{32, 35});
  EXPECT_TRUE(open("Dailyscene"));
  EXPECT_FALSE(tc.host->scene.Resolve("Expedition/grid/Viewport/Content/Dailyscene/Unopened"));
  // The test keeps `role.level` at 35, so these two must open from the levels in the event. Most
  // stays locked even at 70.
  tc.host->hub.Broadcast(client::LordLevelUp{60, 70});
  EXPECT_TRUE(open("CrossArena"));
  EXPECT_TRUE(open("Runescene"));
  EXPECT_FALSE(open("Most"));
  // Reaching 35 also asked for the day's daily dungeons (their dot): its answer lifts the mask.
  tc.Frame();
  tc.Frame();
  // The level-ups also opened their popup, which has to be closed before the hub can be tapped.
  ASSERT_TRUE(tc.Tap("LordUpEx/meng"));
  ASSERT_TRUE(tc.Tap("Expedition/grid/Viewport/Content/Arena"));
  EXPECT_TRUE(tc.IsShown("Arena"));
}

TEST_F(Home, TheHubOpensAtTheTopOrWhereTheTutorialsNextStepPoints) {
  auto& hub = tc.Get<client::ExpeditionPanel>();
  // At step 1 the tutorial's next step does not point into the hub, so it opens at the top,
  // position 1.
  user.role.newbie = 1;
  OpenHub();
  EXPECT_DOUBLE_EQ(hub.VerticalPosition(), 1);
  tc.host->panels.Root("Expedition")->Find("grid")->Get<host::ScrollView>()->SetNormalizedPosition(0.6);
  tc.host->panels.ClosePanel("Expedition");
  tc.host->panels.CreatePanel("Expedition");  // shown again without Create: the place is kept
  // The two positions run in opposite directions: 0.6 on the scroll view reads as 1 - 0.6 = 0.4
  // here.
  EXPECT_NEAR(hub.VerticalPosition(), 0.4, 1e-9);
  tc.host->panels.ClosePanel("Expedition");
  // The shipped steps: code 5 follows step 25, 6 step 31, 8 step 37.
  for (auto [saved, place] :
       std::vector<std::pair<int64_t, double>>{{24, 0.3}, {30, 0.3}, {36, 0.0}, {1, 1.0}}) {
    SCOPED_TRACE(saved);
    // The saved value is the last step done, so 24 makes 25 the next one and the hub opens at 0.3.
    // The closing case, 1, follows a hub left at the bottom and shows that Create goes back to the
    // top.
    user.role.newbie = saved;
    OpenHub();
    EXPECT_NEAR(hub.VerticalPosition(), place, 1e-9);
    tc.host->panels.ClosePanel("Expedition");
  }
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
