// The tutorial played through its overlay: segments, the three ways a step ends, the blockers, the mask
// and its hole, reports to the server, and the shipped steps as data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/common/GameEntry.h"
#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/mine/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;
using testsupport::TestOptions;

// One authored step; the defaults make a talk step on the home menu that leads to the next step.
struct Row {
  int64_t level = 1;
  std::string panel = "main";
  int64_t onclick = 1, report = 0, nextstep = 1, ismask = 0, isthrough = 0, code = 0;
  Json cutout = Json::array({0, 0, 0, 0});
  std::string tip{};
  std::string chat = "說話";
  int64_t chatpic = 0;
};
Row Through(int64_t level, std::string panel, Json cutout) {
  return {.level = level,
          .panel = std::move(panel),
          .onclick = 0,
          .ismask = 1,
          .isthrough = 1,
          .cutout = std::move(cutout),
          .tip = "點這裡",
          .chat = ""};
}
Row NotThrough(int64_t level, std::string panel, int64_t code, Json cutout) {
  return {.level = level,
          .panel = std::move(panel),
          .onclick = 0,
          .ismask = 1,
          .code = code,
          .cutout = std::move(cutout),
          .tip = "點這裡",
          .chat = ""};
}

std::string Table(const std::vector<Row>& rows) {
  Json t = Json::object();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    t[std::to_string(i + 1)] =
        Json{{"key", i + 1},         {"level", r.level},         {"panel", r.panel},
             {"onclick", r.onclick}, {"report", r.report},       {"nextstep", r.nextstep},
             {"ismask", r.ismask},   {"isthrough", r.isthrough}, {"notthroughclick", r.code},
             {"cutout", r.cutout},   {"isfinger", r.ismask},     {"tipcontent", r.tip},
             {"tippos", {10, 20}},   {"chatcontent", r.chat},    {"chatpos", {0, -200}},
             {"chatpic", r.chatpic}};
  }
  return t.dump();
}

// The 公會 picture of the home menu, the arena entry of the hub, and the hub's bottom tab.
const Json kGuild = Json::array({80, 120, 150, 200});
const Json kRank = Json::array({190, 440, 90, 90});
const Json kArena = Json::array({0, 360, 640, 120});

// Talk, talk on the same screen, through (公會), not-through (arena opener) leading to the hub, through
// (the hub shown), the segment's end reporting +3; then later segments.
std::vector<Row> Fixture() {
  std::vector<Row> rows;
  rows.push_back({.level = 30});                                                     // 1
  rows.push_back({.level = 30, .chatpic = 1});                                       // 2
  rows.push_back(Through(30, "main", kGuild));                                       // 3
  rows.push_back(NotThrough(30, "main", 2, kRank));                                  // 4 → the hub
  rows.push_back(Through(30, "expedition", kArena));                                 // 5
  rows.push_back({.level = 30, .panel = "expedition", .report = 3, .nextstep = 0});  // 6
  rows.push_back({.level = 31, .report = 1, .nextstep = 0});                         // 7
  rows.push_back({.level = 32, .panel = "robarea", .nextstep = 0});                  // 8
  rows.push_back({.level = 35, .nextstep = 0});                                      // 9
  rows.push_back({.level = 40, .report = 1, .nextstep = 0});                         // 10
  return rows;
}

struct Tutorial : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  client::NewbieExPanel* nb = nullptr;
  client::GameUser* user = nullptr;

  void Start(const std::vector<Row>& rows = Fixture(), int64_t level = 30, int64_t step = 1) {
    TestOptions options;
    options.dataFiles.emplace_back("configs/Newbies.json", Table(rows));
    tc = std::make_unique<TestClient>(options);
    testsupport::LogInWith(*tc);
    nb = &tc->Get<client::NewbieExPanel>();
    user = &tc->Get<client::GameUser>();
    user->role.level = level;
    user->role.newbie = step;
    tc->server->sent.clear();
  }
  int64_t Step() const { return user->role.newbie; }
  std::vector<int64_t> Reports() const {
    std::vector<int64_t> out;
    for (const auto& s : tc->server->sent)
      if (s.name == "RequestStepNew") out.push_back(s.body["newbie"].get<int64_t>());
    return out;
  }
  host::CutoutMask& Cut() { return *tc->host->panels.Root("NewbieEx")->Get<host::CutoutMask>(); }
  bool Open() { return nb->IsOpenning() && tc->IsShown("NewbieEx"); }
};

TEST_F(Tutorial, TalkStepsAdvanceOnATapAnywhereAndDrawTheirFigure) {
  Start();
  int guides = 0;
  host::Lifetime owner;
  tc->host->hub.Listen<client::InvokeNewbieGuide>(owner, [&](const client::InvokeNewbieGuide&) { ++guides; });
  nb->Create();
  EXPECT_EQ(guides, 1);
  tc->Frame();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(tc->IsShown("Main"));  // the segment's screen opened first
  EXPECT_TRUE(tc->Logged(host::LogLevel::Info, "ShowStepGuide step:1"));
  EXPECT_TRUE(tc->IsShown("NewbieEx/Chat/helper"));
  EXPECT_FALSE(tc->IsShown("NewbieEx/Chat/boy"));
  EXPECT_FALSE(tc->IsShown("NewbieEx/Mask"));
  EXPECT_EQ(tc->Text("NewbieEx/Chat/Frame/Text"), "說話");
  // A tap on any control of the home menu lands on the overlay instead and ends the talk.
  EXPECT_FALSE(tc->Tap("Main/Bar/Head"));
  EXPECT_NE(tc->host->scene.LastInputFailure().find("cut-out mask"), std::string::npos);
  EXPECT_EQ(Step(), 2);
  EXPECT_FALSE(tc->IsShown("Main/Info"));
  // The lord speaks now: boy for sex 0.
  EXPECT_TRUE(tc->IsShown("NewbieEx/Chat/boy"));
  EXPECT_FALSE(tc->IsShown("NewbieEx/Chat/helper"));
  ASSERT_TRUE(tc->TapAt(0, 0));
  EXPECT_EQ(Step(), 3);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(Tutorial, ThroughStepsPassTheTapOnlyThroughTheHoleAndOnlyOncePassThroughIsOn) {
  Start(Fixture(), 30, 3);
  nb->Create();
  tc->Frame();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(tc->IsShown("NewbieEx/Mask"));
  EXPECT_TRUE(tc->IsShown("NewbieEx/Mask/finger"));
  EXPECT_EQ(tc->Text("NewbieEx/Tip/Frame/Text"), "點這裡");
  EXPECT_EQ(tc->host->panels.Root("NewbieEx")->Find("Tip")->anchoredPosition, (host::Vec2{10, 20}));
  // Before 0.2 s the hole does not pass taps yet: refused, nothing opens.
  EXPECT_FALSE(tc->Tap("Main/Middle/公會/pic"));
  EXPECT_FALSE(tc->IsShown("Group"));
  EXPECT_EQ(Step(), 3);
  tc->Advance(0.25);
  EXPECT_EQ(Cut().hole(), (host::Rect{80, 120, 150, 200}));
  EXPECT_TRUE(Cut().passThrough());
  // A control outside the hole stays out of reach; the tap lands on the overlay, a talk-less step.
  EXPECT_FALSE(tc->Tap("Main/Bar/Head"));
  EXPECT_EQ(Step(), 3);
  ASSERT_TRUE(tc->Tap("Main/Middle/公會/pic"));
  EXPECT_TRUE(tc->IsShown("Group"));  // the guild screen opened, then reported the tap
  EXPECT_EQ(Step(), 4);
  EXPECT_FALSE(Cut().passThrough());  // switched off at once for the next step
}

TEST_F(Tutorial, ThroughReportsChangeNothingWhenClosedOrOnTalkAndNotThroughSteps) {
  Start(Fixture(), 30, 3);
  nb->OnClickMaskThrough();  // closed
  EXPECT_EQ(Step(), 3);
  for (int64_t step : {1, 4}) {
    user->role.newbie = step;
    nb->Create();
    tc->Frame();
    ASSERT_TRUE(Open());
    nb->OnClickMaskThrough();
    EXPECT_EQ(Step(), step);
    nb->ClosePanel();
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(Tutorial, NotThroughActsItselfThenWaitsEmptyForTheNextScreenToReport) {
  Start(Fixture(), 30, 4);
  nb->Create();
  tc->Frame();
  tc->Advance(0.25);
  // In the hole with pass-through off: the tutorial opens the arena itself.
  ASSERT_TRUE(tc->TapAt(190, 440));
  EXPECT_TRUE(tc->IsShown("Arena"));
  EXPECT_EQ(Step(), 5);
  EXPECT_TRUE(Open());  // open and empty until the hub reports
  EXPECT_FALSE(tc->IsShown("NewbieEx/Mask"));
  EXPECT_FALSE(tc->IsShown("NewbieEx/Tip"));
  tc->Get<client::ExpeditionPanel>().Create();
  tc->Frame();
  EXPECT_EQ(Step(), 6);  // the hub's showing moved the through step on
  // The segment's end reports step + 3, closes and continues locally at 7, which waits for level 31.
  ASSERT_TRUE(tc->TapAt(0, 0));
  EXPECT_EQ(Reports(), (std::vector<int64_t>{9}));
  EXPECT_EQ(Step(), 7);
  EXPECT_FALSE(Open());
  // Reaching it: the popup first, then the segment once it closes.
  user->AddLordExp(tc->Get<client::Parser>().GetTexp(30)->Int("cost").value_or(0));
  ASSERT_EQ(user->role.level, 31);
  tc->Frame();
  ASSERT_TRUE(tc->Tap("LordUpEx/meng"));
  tc->Frame();
  EXPECT_TRUE(Open());
  EXPECT_EQ(Step(), 7);
}

TEST_F(Tutorial, ActionCodesTable) {
  struct Case {
    int64_t code;
    bool ends;
    std::string shown;        // a screen the action opens
    std::string line;         // or the line a stand-in writes
    int64_t heroUpMode = -1;  // or the growth request it sends for the lord ("RequestHeroUp" mode)
    std::string sent;         // or the request it sends
  };
  const std::vector<Case> cases = {
      {0, false, "", ""},
      {7, true, "", ""},
      {42, true, "", ""},
      {2, true, "Arena", ""},
      {3, true, "Fireraid", ""},
      {8, true, "Runescene", ""},
      {1, true, "Formation/List/Hero", ""},
      {-2, true, "", "", 0},
      {-3, true, "", "", 1},
      {-4, true, "", "", -1, "RequestEquipUp"},
      {4, true, "Treasureraid", ""},
      {5, true, "Battle/Cloud", ""},
  };
  // One not-through step per case, all in one segment on the home menu.
  std::vector<Row> rows;
  for (const Case& c : cases) rows.push_back(NotThrough(80, "main", c.code, kRank));
  rows.push_back({.level = 80, .nextstep = 0});
  Start(rows, 80, 1);
  // The line-up screen is open below the tutorial, so that its action shows the hero list; its lord
  // can take a level and a breakthrough, and the server grants both.
  user->AddItem(client::GameConst::gradeStone, 100);
  tc->server->answers["RequestHeroUp"] = {{"result", ""}, {"heros", Json::array()}};
  tc->Get<client::FormationPanel>().Create();
  tc->Frame();
  // The strengthening action works on the piece the equipment growth page shows: the lord's weapon.
  const client::HeroBean* lord = user->GetLord();
  ASSERT_TRUE(lord && lord->equips[0].eid);
  client::EquipStorePanelCreateExtend(*tc->client, client::gear::PieceAddress::Of(*lord->equips[0].eid),
                                      "強化");
  tc->Frame();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.code);
    const auto step = static_cast<int64_t>(i + 1);
    user->role.newbie = step;
    nb->Create();
    tc->Frame();
    tc->Advance(0.25);
    ASSERT_TRUE(tc->TapAt(190, 440));
    EXPECT_EQ(Step(), c.ends ? step + 1 : step);
    if (!c.shown.empty()) {
      EXPECT_TRUE(tc->IsShown(c.shown));
    }
    if (!c.line.empty()) {
      EXPECT_TRUE(tc->Logged(host::LogLevel::Info, c.line));
    }
    if (c.heroUpMode >= 0) {
      const client::HeroBean before = *user->GetLord();
      ASSERT_TRUE(tc->server->Last("RequestHeroUp"));
      EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["mode"], c.heroUpMode);
      EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["hid"], *before.hid);
      tc->Frame();
      EXPECT_EQ(user->GetLord()->level, before.level + (c.heroUpMode == 0 ? 1 : 0));
      EXPECT_EQ(user->GetLord()->grade, before.grade + (c.heroUpMode == 1 ? 1 : 0));
    }
    if (!c.sent.empty()) {
      ASSERT_EQ(tc->server->Count(c.sent), 1u);
      EXPECT_EQ(tc->server->Last(c.sent)->body["mode"], 0);
      EXPECT_EQ(tc->server->Last(c.sent)->body["item"], 0);
    }
    nb->ClosePanel();
  }
}

// A step waits while the player walks the mine map, and starts once the map is left.
TEST_F(Tutorial, AStepWaitsWhileThePlayerIsInsideTheMineMap) {
  Start(Fixture(), 40, 9);
  tc->server->answers["RequestMineEnter"] = {{"result", ""}, {"awards", Json::array()}, {"count", 0},
                                             {"energy", 50}, {"refresh", 1767196800},   {"pos", 2081}};
  tc->server->answers["RequestMineLeave"] = Json::object();
  client::BattlePanelCreate(*tc->client, true);
  tc->Frame();
  tc->Frame();
  ASSERT_TRUE(client::BattlePanelIsInMine(*tc->client));
  nb->Create();
  tc->Frame();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Step(), 9);
  ASSERT_TRUE(tc->Tap("Battle/BackBtn"));
  tc->Frame();
  tc->Frame();
  ASSERT_FALSE(client::BattlePanelIsInMine(*tc->client));
  nb->Create();
  tc->Frame();
  EXPECT_TRUE(Open());
}

// The first summon of the tutorial: the middle single draw goes out, and its free hero is revealed.
TEST_F(Tutorial, TheFirstSummonActionDrawsAndRevealsTheHero) {
  Start({NotThrough(80, "main", 9, kRank), {.level = 80, .nextstep = 0}}, 80, 1);
  tc->server->answers.erase("RequestSummon");
  nb->Create();
  tc->Frame();
  tc->Advance(0.25);
  ASSERT_TRUE(tc->TapAt(190, 440));
  ASSERT_EQ(tc->server->Count("RequestSummon"), 1u);
  EXPECT_EQ(tc->server->Last("RequestSummon")->body["mode"], 2);
  nb->ClosePanel();
  const int64_t gems = user->GetGem();
  const auto seq = tc->server->Last("RequestSummon")->body["seq"];
  tc->server->Send("RequestSummon", {{"seq", seq},
                                     {"result", ""},
                                     {"fee", 0},
                                     {"awards", {{{"hid", 777001}, {"id", 60010}, {"count", 1}}}}});
  tc->Frame();
  EXPECT_TRUE(user->GetPackHero(777001));
  EXPECT_EQ(user->GetGem(), gems);
  EXPECT_TRUE(tc->IsShown("AuxEx/GetNewHero"));
}

TEST_F(Tutorial, SegmentsWaitForTheirLevelAndTheLordOutgrowingThemJumpsUnreported) {
  Start(Fixture(), 34, 8);
  // At 34 on a step of the 32 segment: on to the first step of 35, unreported, nothing shown.
  nb->Create();
  EXPECT_EQ(Step(), 9);
  EXPECT_FALSE(nb->IsOpenning());
  EXPECT_TRUE(Reports().empty());
  // Reaching 35 shows the level-up popup; closing it starts the segment.
  tc->Get<client::LordUpExPanel>().Create(34, 35);
  user->role.level = 35;
  tc->Frame();
  ASSERT_TRUE(tc->IsShown("LordUpEx"));
  nb->Create();
  EXPECT_FALSE(nb->IsOpenning());  // the popup blocks
  ASSERT_TRUE(tc->Tap("LordUpEx/meng"));
  tc->Frame();
  EXPECT_TRUE(Open());
  EXPECT_EQ(Step(), 9);
}

TEST_F(Tutorial, PastTheLastLevelTheTutorialEndsForGoodWithOneReport) {
  Start(Fixture(), 41, 3);
  nb->Create();
  EXPECT_EQ(Step(), 11);
  EXPECT_EQ(Reports(), (std::vector<int64_t>{11}));
  nb->Create();
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_FALSE(tc->host->panels.IsBuilt("NewbieEx"));
}

TEST_F(Tutorial, AStepWithoutAScreenStopsAtItAgainAndAgain) {
  Start(Fixture(), 32, 8);
  for (int i = 0; i < 2; ++i) {
    nb->Create();
    EXPECT_FALSE(nb->IsOpenning());
    EXPECT_EQ(Step(), 8);
  }
  EXPECT_TRUE(
      tc->Logged(host::LogLevel::Error, "NewbieExPanel.Create is error, p is nil, panel:robarea step:8"));
}

TEST_F(Tutorial, SavedStepsBelowOneStartAtOneAndAReconnectPutsTheServersStepBack) {
  Start(Fixture(), 30, -5);
  nb->Create();
  tc->Frame();
  EXPECT_EQ(Step(), 1);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tc->TapAt(0, 0));
  EXPECT_EQ(Step(), 2);
  nb->ClosePanel();
  // The login reply of a reconnect carries the server's step.
  Json reply = testsupport::AccountLoginReply("midgame");
  reply["role"]["level"] = 30;
  reply["role"]["newbie"] = 1;
  user->Initialize(reply);
  EXPECT_EQ(Step(), 1);
  nb->Create();
  tc->Frame();
  EXPECT_TRUE(tc->Logged(host::LogLevel::Info, "ShowStepGuide step:1"));
}

TEST_F(Tutorial, NeverLocksThePlayer) {
  // A hole over nothing: the tutorial looks again until the stall limit, then gives up, keeping the step.
  Start({Through(1, "main", Json::array({-300, -600, 10, 10})), {}}, 1, 1);
  nb->Create();
  tc->Frame();
  ASSERT_TRUE(Open());
  tc->Advance(9.5);
  EXPECT_TRUE(Open());
  tc->Advance(1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "covered no control to tap for 10 s"));
  // Waiting empty for a screen that never reports: closed after 10 s.
  Start(Fixture(), 30, 4);
  nb->Create();
  tc->Frame();
  tc->Advance(0.25);
  ASSERT_TRUE(tc->TapAt(190, 440));
  ASSERT_TRUE(Open());
  tc->Advance(9);
  EXPECT_TRUE(Open());
  tc->Advance(1.5);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Step(), 5);
  // A bad hole leaves it closed, with a line naming the step and field.
  Start({Through(1, "main", Json::array({1, 2, "x", 4})), {}}, 1, 1);
  nb->Create();
  tc->Frame();
  EXPECT_EQ(Cut().hole(), host::Rect{});
}

TEST_F(Tutorial, DrawingANewStepCancelsThePendingSwitchAndTheHoleMovesOverAFifthOfASecond) {
  // Through then not-through on the same screen: the through switch must not land on the second step.
  std::vector<Row> rows = {Through(1, "main", kGuild), NotThrough(1, "main", 7, kRank), {.nextstep = 0}};
  Start(rows, 1, 1);
  nb->Create();
  tc->Frame();
  tc->Frame();
  const host::Rect early = Cut().hole();
  EXPECT_GT(early.width, 0);
  EXPECT_LT(early.width, 150);  // on its way
  nb->OnClickMaskThrough();     // the screen reports before the switch
  EXPECT_EQ(Step(), 2);
  tc->Advance(0.25);
  EXPECT_FALSE(Cut().passThrough());
  EXPECT_EQ(Cut().hole(), (host::Rect{190, 440, 90, 90}));
}

TEST(TutorialBadInput, BrokenRowsReadAsZeroAndNothingPastTheLastContiguousStepIsRead) {
  TestOptions options;
  Json t = Json::parse(Table({{.level = 5}, {.level = 3}, {.level = 3}}));
  t["2"]["panel"] = 7;      // wrong type
  t["3"].erase("onclick");  // missing
  t["5"] = t["1"];          // after a gap: never read
  t["5"]["key"] = 5;
  options.dataFiles.emplace_back("configs/Newbies.json", t.dump());
  t["1"]["ismask"] = 1;
  t["1"]["cutout"] = Json::array({1, "x", 2, 3});
  options.dataFiles.back().second = t.dump();
  TestClient tc(options);
  tc.Boot();  // the rows are read once, on the first use
  auto& nb = tc.Get<client::NewbieExPanel>();
  EXPECT_EQ(nb.MaxStep(), 3);
  EXPECT_EQ(nb.Step(2)->panel, "");
  EXPECT_EQ(nb.Step(3)->onclick, 0);
  EXPECT_EQ(nb.Step(5), nullptr);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "step 2 lacks or mistypes: panel"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "step 3 lacks or mistypes: onclick"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "step 2 level 3 is below the level 5"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "step 1 field cutout is not 4 finite numbers"));
  EXPECT_FALSE(nb.Step(1)->cutout);
  // Saved steps from a login reply: below 1 start at 1; far past the end is over.
  auto& user = tc.Get<client::GameUser>();
  for (auto [saved, after, open] : std::vector<std::tuple<int64_t, int64_t, bool>>{
           {-5, 1, false}, {0, 1, false}, {int64_t{1} << 40, int64_t{1} << 40, false}}) {
    SCOPED_TRACE(saved);
    Json reply = testsupport::AccountLoginReply("midgame");
    reply["role"]["level"] = 3;  // below step 1's level 5: it waits
    reply["role"]["newbie"] = saved;
    user.isLogin = true;
    user.Initialize(reply);
    nb.Create();
    EXPECT_EQ(user.role.newbie, after);
    EXPECT_EQ(nb.IsOpenning(), open);
    nb.ClosePanel();
  }
}

TEST(TutorialBlockers, EachBlockerStopsCreateAndItsEndResumes) {
  TestOptions options;
  options.dataFiles.emplace_back("configs/Newbies.json", Table(Fixture()));
  TestClient tc(options);
  testsupport::LogInWith(tc);
  auto& nb = tc.Get<client::NewbieExPanel>();
  auto& user = tc.Get<client::GameUser>();
  user.role.level = 30;
  user.role.newbie = 1;
  tc.Get<client::LordUpExPanel>().Create(29, 30);
  tc.Frame();
  nb.Create();
  EXPECT_FALSE(nb.IsOpenning());
  ASSERT_TRUE(tc.Tap("LordUpEx/meng"));
  EXPECT_TRUE(nb.IsOpenning());
  // While the tutorial is open a level-up shows no popup.
  tc.Get<client::LordUpExPanel>().Create(2, 3);
  EXPECT_FALSE(tc.Get<client::LordUpExPanel>().IsShowing());
}

TEST(TutorialData, TheShippedStepsHoldTogether) {
  TestClient tc;
  tc.Boot();
  auto& nb = tc.Get<client::NewbieExPanel>();
  const int64_t max = nb.MaxStep();
  ASSERT_GE(max, 30);
  EXPECT_FALSE(tc.Get<client::Parser>().IsExistNewbie(max + 1));
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
  int64_t previous = 0;
  const host::Rect overlay{0, 0, 720, 1280};
  for (int64_t i = 1; i <= max; ++i) {
    SCOPED_TRACE(i);
    const client::NewbieStep& s = *nb.Step(i);
    EXPECT_EQ(s.key, i);
    EXPECT_GE(s.level, previous);
    previous = s.level;
    EXPECT_NE(std::string("robarea crossserver player").find(s.panel), 0u);
    if (s.onclick != 0 && s.nextstep != 0 && i < max) {
      EXPECT_EQ(nb.Step(i + 1)->panel, s.panel);
    }
    if (s.ismask != 1) continue;
    ASSERT_TRUE(s.cutout);
    EXPECT_TRUE(overlay.Contains({s.cutout->x - s.cutout->width / 2, s.cutout->y - s.cutout->height / 2}));
    EXPECT_TRUE(overlay.Contains({s.cutout->x + s.cutout->width / 2, s.cutout->y + s.cutout->height / 2}));
  }
  // On the screens built so far, each hole that waits for a tap lies over one of the screen's controls.
  auto& user = tc.Get<client::GameUser>();
  for (int64_t i = 1; i <= max; ++i) {
    const client::NewbieStep& s = *nb.Step(i);
    if (s.ismask != 1 || s.onclick != 0) continue;
    const std::string panel = s.panel == "main"         ? "Main"
                              : s.panel == "expedition" ? "Expedition"
                              : s.panel == "scene"      ? "Scene"
                                                        : "";
    if (panel.empty()) continue;  // screens that only stand in yet
    SCOPED_TRACE(i);
    tc.host->panels.CreatePanel(panel);
    tc.Frame();
    host::Node* content = tc.host->panels.Root(panel);
    ASSERT_TRUE(content);
    bool over = false;
    content->Visit([&](host::Node& n) {
      const host::Vec2 c = host::CanvasCentre(n);
      if (n.FindBindings() && s.cutout->Contains(c)) over = true;
    });
    EXPECT_TRUE(over);
    tc.host->panels.ClosePanel(panel);
    (void)user;
  }
}

}  // namespace

namespace {

TEST(TutorialAccounts, TheClimberJumpsToTheNextSegmentAndTheVeteranEndsTheTutorial) {
  struct Case {
    std::string account;
    int64_t step;
    std::vector<int64_t> reports;
  };
  for (const Case& c : std::vector<Case>{{"climber", 14, {}}, {"veteran", 38, {38}}}) {
    SCOPED_TRACE(c.account);
    TestClient tc;
    testsupport::LogInWith(tc, c.account);  // the landing already runs the tutorial's start
    auto& nb = tc.Get<client::NewbieExPanel>();
    ASSERT_EQ(nb.MaxStep(), 37);
    nb.Create();
    EXPECT_EQ(tc.Get<client::GameUser>().role.newbie, c.step);
    EXPECT_FALSE(nb.IsOpenning());
    std::vector<int64_t> reports;
    for (const auto& s : tc.server->sent)
      if (s.name == "RequestStepNew") reports.push_back(s.body["newbie"].get<int64_t>());
    EXPECT_EQ(reports, c.reports);
  }
}

// The shipped first segment on the stage screen of a new lord, through the fake server: its talk step,
// then the hole over the challenge button, whose tap needs the stage record.
struct FirstBossGuide : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  client::NewbieExPanel* nb = nullptr;
  int64_t Step() { return tc->Get<client::GameUser>().role.newbie; }
  bool Open() { return nb->IsOpenning() && tc->IsShown("NewbieEx"); }
  // A new lord logged on with the stage record held back, the talk step tapped away.
  void ToTheChallengeStep() {
    tc = std::make_unique<TestClient>();
    nb = &tc->Get<client::NewbieExPanel>();
    tc->server->answers.erase("RequestSceneInfo");
    // A lord with a look goes straight to the stage screen (the role creation is not under test here).
    testsupport::LogOn(*tc, "newbie", [](Json& r) { r["role"]["icon"] = 90010; });
    for (int i = 0; i < 90 && !Open(); ++i) tc->Frame();  // the loading bar's last steps
    ASSERT_TRUE(Open());
    ASSERT_EQ(Step(), 1);
    ASSERT_TRUE(tc->Tap("NewbieEx"));
    ASSERT_EQ(Step(), 2);
  }
  void AnswerSceneInfo(Json body) { testsupport::AnswerLast(*tc, "RequestSceneInfo", std::move(body)); }
  const Json kRecord = Json{{"result", ""}, {"scene", 1}, {"energy", 120}, {"speedCount", 0}};
  const Json kRefused = Json{{"result", "系統繁忙"}};
};

TEST_F(FirstBossGuide, TheHoleCheckWaitsForTheRequestMaskToLift) {
  ToTheChallengeStep();
  // The stage record and the day's quests are still out: the request mask covers the button.
  tc->Advance(3);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(tc->Logged(host::LogLevel::Error, "covered no control"));
  AnswerSceneInfo(kRecord);
  ASSERT_TRUE(testsupport::AnswerFromPeer(*tc, "RequestDailyTasks"));
  tc->Advance(0.5);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(tc->Tap("Scene/ui/challengebtn"));
  EXPECT_TRUE(tc->IsShown("Scene/ui/through"));
  EXPECT_EQ(Step(), 3);
}

TEST_F(FirstBossGuide, ATapWithoutTheStageRecordAsksForItAgainAndTheStepGivesUpAtTheStallLimit) {
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second ? "the second asking brings the record" : "refused again");
    ToTheChallengeStep();
    AnswerSceneInfo(kRefused);
    ASSERT_TRUE(testsupport::AnswerFromPeer(*tc, "RequestDailyTasks"));
    tc->Advance(0.5);
    ASSERT_TRUE(Open());
    EXPECT_EQ(tc->server->Count("RequestSceneInfo"), 1u);
    ASSERT_TRUE(tc->Tap("Scene/ui/challengebtn"));
    EXPECT_FALSE(tc->IsShown("Scene/ui/through"));
    EXPECT_EQ(tc->server->Count("RequestSceneInfo"), 2u);
    AnswerSceneInfo(second ? kRecord : kRefused);
    if (second) {
      // The tap acts once the record is in: the popup opens and the guide moves on.
      EXPECT_TRUE(tc->IsShown("Scene/ui/through"));
      EXPECT_EQ(Step(), 3);
      tc->Advance(11);
      EXPECT_TRUE(Open());
      continue;
    }
    EXPECT_EQ(tc->LastToast(), "系統繁忙");
    tc->Advance(9.5);
    EXPECT_TRUE(Open());
    tc->Advance(1);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "the tap step 2 waits for could not act within 10 s"));
    // Nothing is left over the screen: the next tap asks for the record again.
    EXPECT_TRUE(tc->Tap("Scene/ui/challengebtn"));
    EXPECT_EQ(tc->server->Count("RequestSceneInfo"), 3u);
  }
}

}  // namespace
