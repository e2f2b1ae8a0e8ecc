// The star platform as a player meets it: open and locked entries, the free dispatches, the dispatch
// dialog with its prices, the speed-up by the started hour, the claim and its awards, the one-second
// step with the dot, the dot's check before the screen is built, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/pve/HoroscopePanel.h"
#include "client/view/pve/Open.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// The log-in's timestamp is set to this moment, so an entry's return written as kT + n comes n
// seconds after the lord logs in.
constexpr int64_t kT = 1801447200;  // 10:00 of a Monday in UTC+8

// A status of 0 is idle, 1 is away until the epoch second `elapse`, and 2 is back with its reward
// unclaimed. The third reward is null on purpose: it stands for a cell that has nothing to show.
Json Entry(int64_t index, int64_t status, int64_t elapse = 0) {
  return {
      {"index", index},
      {"elapse", elapse},
      {"mode", 0},
      {"status", status},
      {"heros", Json::array({{{"hero", 50211}, {"count", 2}}, {{"hero", 50221}, {"count", 1}}, nullptr})}};
}

// The late-game lord logged in at kT; the dot's first check waits for the test.
class Platform {
public:
  // The order matters. The stock star answer goes first, so that the check after the log-in stays
  // open for the test, and the listener is in place before the log-in, so that no dot message is
  // missed. The log is cleared last, which leaves Errors() with what the test itself caused.
  Platform() {
    tc.server->answers.erase("RequestStarInfo");
    tc.host->hub.Listen<client::InitSceneRedPoint>(life, [this](const client::InitSceneRedPoint& e) {
      if (e.key == "Horoscope") dots.push_back(e.on.value_or(false));
    });
    testsupport::LogOn(tc, "lategame", [](Json& r) { r["timestamp"] = kT; });
    testsupport::AnswerFromPeer(tc, "RequestDailyTasks");
    tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
    tc.Frame();
    tc.host->log.Clear();
  }
  // Star lists carry no `result`, so the empty one that means success is added to the other
  // messages only, and a `result` given by the test is kept.
  void Answer(const std::string& name, Json body) {
    if (!body.contains("result") && name != "RequestStarInfo") body["result"] = "";
    testsupport::AnswerLast(tc, name, std::move(body));
  }
  // The reply goes to the last request sent, so the frames that let the new screen ask must run
  // before Answer. The default `scene` of 250 is far enough that stage locks don't matter to most
  // tests; pass a low one to see locked rows.
  void Open(Json stars, int64_t scene = 250) {
    client::HoroscopePanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
    Answer("RequestStarInfo", {{"stars", stars}, {"scene", scene}});
  }
  // Rows count from 1, and Row k belongs to the entry whose index is k.
  static std::string Row(int k, const std::string& part) {
    return "Horoscope/List/Viewport/Content/Row" + std::to_string(k) + "/" + part;
  }
  // Collects the error texts since the last Clear of the log, so a test that counts them has to
  // clear first.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == LogLevel::Error) lines.push_back(e.text);
    return lines;
  }
  client::HoroscopePanel& Screen() { return tc.Get<client::HoroscopePanel>(); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }

  TestClient tc;
  // Members are destroyed in reverse order, so this goes before the client whose hub the listener
  // is on.
  host::Lifetime life;
  std::vector<bool> dots;  // "Init_Scene_Red_Point" of "Horoscope", in order
};

// The mode screens' table: one idle entry; a six-hour dispatch for its 20 energy.
const bool kHoroscopeRow = testsupport::AddModeRow({
    .panel = "Horoscope",
    .account = "lategame",
    .edit = [](Json& login) { login["pack"]["items"]["15"] = 100; },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      // The erase has to follow the eight seconds: the log-in's own request still takes the stock
      // answer, while later ones wait for the replies of this row.
      tc.Advance(8);  // the dot's check of the log-in has asked
      tc.server->answers.erase("RequestStarInfo");
      return nullptr;
    },
    .open = [](TestClient& tc) { client::HoroscopePanelCreate(*tc.client); },
    .stateRequest = "RequestStarInfo",
    .stateReply = {{"stars", Json::array({Entry(1, 0)})}, {"scene", 100}},
    .staleReply = {{"stars", Json::array({Entry(1, 1, kT + 99999)})}, {"scene", 1}},
    .lookPath = "Count",
    .lookText = "3",
    .act = [](TestClient& tc) -> ::testing::AssertionResult {
      // The first tap opens the dialog that holds the second button, so a failed first tap is
      // returned at once instead of trying a button that isn't there.
      if (auto tapped = tc.Tap("Horoscope/List/Viewport/Content/Row1/btn01"); !tapped) return tapped;
      return tc.Tap("Horoscope/dianjiangtai/Option1/Btn");
    },
    .actionRequest = "RequestStarSelect",
    .actionReply = {{"result", ""}, {"sp", 20}, {"stars", Json::array({Entry(1, 0)})}},
    .costItem = 15,
    .costChange = -20,
});

TEST(Horoscope, OpenEntriesThenLockedOnesAndTheDispatchesLeftDecideWhatTheButtonsDo) {
  Platform p;
  auto& tc = p.tc;
  p.Open(Json::array({Entry(1, 0), Entry(2, 1, kT + 3601), Entry(3, 1, kT + 3600), Entry(4, 2), Entry(5, 0)}),
         75);
  // Entries 2 and 3 are away and 4 is back but unclaimed. All three hold a dispatch, so 3 - 3
  // leaves none.
  EXPECT_EQ(tc.Text("Horoscope/Count"), "0");
  EXPECT_EQ(tc.Text(Platform::Row(1, "btn01/Text")), "點將");
  EXPECT_FALSE(tc.IsShown(Platform::Row(1, "btn02")));
  EXPECT_TRUE(tc.IsShown(Platform::Row(1, "Cells/02")));
  EXPECT_FALSE(tc.IsShown(Platform::Row(1, "Cells/03"))) << "an empty reward hides its cell";
  EXPECT_EQ(tc.Text(Platform::Row(2, "btn01/Text")), "加速");
  // The countdown is `elapse` minus the clock: 3601 s is one hour and one second.
  EXPECT_EQ(tc.Text(Platform::Row(2, "Time")), "01:00:01");
  EXPECT_FALSE(tc.IsShown(Platform::Row(4, "btn01")));
  EXPECT_TRUE(tc.IsShown(Platform::Row(4, "btn02")));
  // The last cleared stage is 74: the entry of stage 75 stays locked, with the stage that opens it.
  EXPECT_EQ(tc.Text(Platform::Row(6, "Tip")), "通關75領取");
  const host::Node* locked = tc.host->scene.Resolve(Platform::Row(6, "btn01"));
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->grey && !locked->takesTaps);
  EXPECT_TRUE(tc.IsShown(Platform::Row(13, "Tip")));
  // The list ends at 13 rows whatever the reply holds. Five entries came, and the remaining rows
  // are filled with locked ones.
  EXPECT_FALSE(tc.IsShown("Horoscope/List/Viewport/Content/Row14"));

  // Three away or back: no dispatch.
  ASSERT_TRUE(tc.Tap(Platform::Row(1, "btn01")));
  EXPECT_EQ(tc.LastToast(), "可點將個數不足！");
  EXPECT_FALSE(tc.IsShown("Horoscope/dianjiangtai"));

  // A claim frees one and shows its awards.
  auto& user = tc.Get<client::GameUser>();
  // The bag may already hold this item, so the claim is measured as a difference.
  const int64_t chips = user.GetItem(50211);
  ASSERT_TRUE(tc.Tap(Platform::Row(4, "btn02")));
  EXPECT_EQ(tc.server->Last("RequestStarAward")->body["mode"], 0);
  // Mode 0 is the claim of an entry that came back by itself; finishing early sends the same
  // message with mode 1.
  EXPECT_EQ(tc.server->Last("RequestStarAward")->body["index"], 4);
  p.Answer("RequestStarAward", {{"awards", Json::array({{{"id", 50211}, {"count", 3}, {"hid", 0}}})}});
  EXPECT_EQ(user.GetItem(50211), chips + 3);
  EXPECT_TRUE(tc.IsShown("Horoscope/Awards/Cells/1"));
  EXPECT_FALSE(tc.IsShown("Horoscope/Awards/Cells/2"));
  // The reply has no entry list. The screen turns entry 4 idle by itself, so two of three
  // dispatches remain taken and the row offers its dispatch button again.
  EXPECT_EQ(tc.Text("Horoscope/Count"), "1");
  EXPECT_TRUE(tc.IsShown(Platform::Row(4, "btn01")));
  EXPECT_FALSE(tc.IsShown(Platform::Row(4, "btn02")));
  ASSERT_TRUE(tc.Tap("Horoscope/Awards/CloseBtn"));

  // The dialog: a price above the energy in red, refused with its toast; a price within it dispatches.
  user.SaveItem(15, 25);
  ASSERT_TRUE(tc.Tap(Platform::Row(1, "btn01")));
  ASSERT_TRUE(tc.IsShown("Horoscope/dianjiangtai"));
  EXPECT_EQ(tc.Text("Horoscope/dianjiangtai/Option1/Price"), "20");
  EXPECT_EQ(tc.Text("Horoscope/dianjiangtai/Option2/Price"), "<color=red>30</color>");
  EXPECT_EQ(tc.Text("Horoscope/dianjiangtai/Option2/Hours"), "掛機8小時");
  EXPECT_EQ(tc.Text("Horoscope/dianjiangtai/Option1/Tip"), "（至少獲得2個）");
  ASSERT_TRUE(tc.Tap("Horoscope/dianjiangtai/Option2/Btn"));
  EXPECT_EQ(tc.LastToast(), "活力不足");
  // The refusal happens before anything is sent. The zero also proves that the request read below
  // comes from the first option.
  EXPECT_EQ(p.Sent("RequestStarSelect"), 0u);
  ASSERT_TRUE(tc.Tap("Horoscope/dianjiangtai/Option1/Btn"));
  EXPECT_EQ(tc.server->Last("RequestStarSelect")->body["index"], 1);
  EXPECT_EQ(tc.server->Last("RequestStarSelect")->body["mode"], 0);
  // `sp` is the energy spent, not what is left: 25 - 20 gives the 5 checked below. Entry 1 returns
  // after 21600 s, six hours, and is the third one away again.
  p.Answer("RequestStarSelect", {{"sp", 20},
                                 {"stars", Json::array({Entry(1, 1, kT + 21600), Entry(2, 1, kT + 3601),
                                                        Entry(3, 1, kT + 3600), Entry(4, 0), Entry(5, 0)})}});
  EXPECT_EQ(user.GetEnergy(), 5);
  EXPECT_FALSE(tc.IsShown("Horoscope/dianjiangtai"));
  EXPECT_EQ(tc.Text("Horoscope/Count"), "0");
}

// A started hour counts in full at 10 gems each. With 3601 s left two hours have started, so the
// price is 20; one second later exactly 3600 s are left and it is 10.
TEST(Horoscope, FinishingAtOnceCostsTheStartedHoursTimesTheEntrysSpeedUp) {
  Platform p;
  auto& tc = p.tc;
  p.Open(Json::array({Entry(1, 1, kT + 3601)}));
  for (const char* asked : {"是否花費20鉆石進行加速???", "是否花費10鉆石進行加速???"}) {
    ASSERT_TRUE(tc.Tap(Platform::Row(1, "btn01")));
    EXPECT_EQ(tc.Under("AuxEx").Text("Tip01/Content"), asked);
    ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/cancel"));
    tc.Advance(1);  // exactly one hour left
  }
  // Both questions were cancelled, and neither may have sent a request.
  EXPECT_EQ(p.Sent("RequestStarAward"), 0u);
  ASSERT_TRUE(tc.Tap(Platform::Row(1, "btn01")));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  EXPECT_EQ(tc.server->Last("RequestStarAward")->body["mode"], 1);
  auto& user = tc.Get<client::GameUser>();
  const int64_t gems = user.GetGem();
  // One reply both finishes the entry and claims it. The row goes straight to idle with an empty
  // time, never passing through the claim button, and the count is back at 3.
  p.Answer("RequestStarAward",
           {{"gem", 10}, {"awards", Json::array({{{"id", 50211}, {"count", 2}, {"hid", 0}}})}});
  EXPECT_EQ(user.GetGem(), gems - 10);
  EXPECT_EQ(tc.Text(Platform::Row(1, "btn01/Text")), "點將");
  EXPECT_EQ(tc.Text(Platform::Row(1, "Time")), "");
  EXPECT_EQ(tc.Text("Horoscope/Count"), "3");
}

TEST(Horoscope, TheStepMakesAReturnedEntryClaimableAndRaisesTheDotOnceWhileItIsOff) {
  Platform p;
  auto& tc = p.tc;
  // The clock stands near kT + 7.5 after this, which the return times below are built on: entry 1
  // comes back at 10 and entry 2 at 12. Three more seconds reach 10.5, and another three reach
  // 13.5.
  tc.Advance(7.5);  // the check of the log-in: three away, none idle: off
  p.Answer("RequestStarInfo",
           {{"stars", Json::array({Entry(1, 1, kT + 10), Entry(2, 1, kT + 12), Entry(3, 1, kT + 900)})},
            {"scene", 250}});
  EXPECT_EQ(p.dots, std::vector<bool>{false});
  tc.Advance(3);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(p.dots, (std::vector<bool>{false, true})) << "the first to come back raises it";
  tc.Advance(3);
  EXPECT_EQ(p.dots, (std::vector<bool>{false, true})) << "the second raises nothing";
  // The status proves that the second entry did come back, so the missing dot message isn't just a
  // missing step.
  EXPECT_EQ(p.Screen().Entries()->at(1).status, 2);

  // Shown, the row turns with the step; hiding looks at the dot again.
  p.Open(Json::array({Entry(1, 2), Entry(2, 1, kT + 20)}));
  EXPECT_FALSE(tc.IsShown(Platform::Row(2, "btn02")));
  // From about kT + 13.5 seven seconds lead past kT + 20, so entry 2 turns claimable while its row
  // is on screen.
  tc.Advance(7);
  EXPECT_TRUE(tc.IsShown(Platform::Row(2, "btn02")));
  EXPECT_EQ(tc.Text(Platform::Row(2, "Time")), "");
  p.Screen().ClosePanel();
  EXPECT_EQ(p.dots.back(), true) << "some entry can be claimed";
}

TEST(Horoscope, TheDotIsCheckedAfterAWonStageThatOpensAnEntryOnlyUntilTheScreenIsBuilt) {
  Platform p;
  auto& tc = p.tc;
  tc.Advance(7.5);
  p.Answer("RequestStarInfo", {{"stars", Json::array({Entry(1, 0)})}, {"scene", 250}});
  EXPECT_EQ(p.dots, std::vector<bool>{true}) << "idle, fewer than three away, never built";
  struct Case {
    int64_t stage;
    bool asks;
  } cases[] = {{76, false}, {75, true}};
  for (const Case& c : cases) {
    // The count is taken anew for each case, because earlier checks have already raised the total.
    const std::size_t before = p.Sent("RequestStarInfo");
    // Stage 75 is the one that opens entry 6, while no entry opens at 76. The check comes with a
    // delay, hence the 7.5 seconds before counting.
    client::HoroscopePanelTriggerNewItem(*tc.client, c.stage);
    tc.Advance(7.5);
    EXPECT_EQ(p.Sent("RequestStarInfo"), before + (c.asks ? 1 : 0)) << c.stage;
  }
  p.Answer("RequestStarInfo", {{"stars", Json::array({Entry(1, 0)})}, {"scene", 250}});
  // The level-up that opens the feature (its Syslevel row names the star platform) checks as well.
  for (int64_t level : {41, 40}) {
    const std::size_t before = p.Sent("RequestStarInfo");
    // The first number is the old level and the second the new one, so 39 to 40 asks and 40 to 41
    // doesn't.
    tc.host->hub.Broadcast(client::LordLevelUp{level - 1, level});
    tc.Advance(7.5);
    EXPECT_EQ(p.Sent("RequestStarInfo"), before + (level == 40 ? 1 : 0)) << level;
  }
  p.Answer("RequestStarInfo", {{"stars", Json::array({Entry(1, 0)})}, {"scene", 250}});
  // The same idle entry that lit the dot before the screen was built leaves it off once the screen
  // has been opened and closed.
  p.Open(Json::array({Entry(1, 0)}));
  p.Screen().ClosePanel();
  EXPECT_EQ(p.dots.back(), false) << "built and closed: on only while one can be claimed";
  const std::size_t before = p.Sent("RequestStarInfo");
  // Stage 75 asked for the list earlier in this test. With the screen built, the same call must
  // send nothing.
  client::HoroscopePanelTriggerNewItem(*tc.client, 75);
  tc.Advance(7.5);
  EXPECT_EQ(p.Sent("RequestStarInfo"), before);
}

TEST(Horoscope, AnUntrustedEntryListKeepsTheLastOneAndNamesTheField) {
  Platform p;
  p.Open(Json::array({Entry(1, 0)}));
  Json noElapse = Entry(2, 0);
  noElapse.erase("elapse");
  struct Case {
    Json reply;
    std::string field;
  } cases[] = {
      {{{"stars", Json::array({Entry(1, 0), nullptr})}, {"scene", 250}}, "stars[1]"},
      {{{"stars", Json::array({Entry(14, 0)})}, {"scene", 250}}, "index"},
      {{{"stars", Json::array({noElapse})}, {"scene", 250}}, "elapse"},
      {{{"scene", 250}}, "stars"},
  };
  // Closing and creating the screen again makes it ask anew, and clearing the log in between lets
  // one error per reply be counted exactly. The single entry from the first opening must outlive
  // all four replies, including the list whose first element is valid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    p.Screen().ClosePanel();
    p.tc.host->log.Clear();
    client::HoroscopePanelCreate(*p.tc.client);
    p.tc.Frame();
    p.Answer("RequestStarInfo", c.reply);
    const auto errors = p.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RequestStarInfo"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    ASSERT_EQ(p.Screen().Entries()->size(), 1u);
    EXPECT_EQ(p.Screen().Entries()->front().index, 1);
  }
}

}  // namespace
