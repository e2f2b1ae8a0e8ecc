// The weekly tournament on the late-game account through the fake server: its level check, phases and
// tabs, enrolment, the preliminaries' pages and server suffixes, the bracket's buttons, empty slots,
// winners and zones, the match record, the bets with their figures and the points shop; and the
// replies it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/pvp/MostPanel.h"
#include "client/view/pvp/Open.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::MostPanel;
using host::Json;
using testsupport::TestClient;

constexpr int64_t kOwnId = 1003001;  // the late-game account's role
// The gem balance is kept as an ordinary item under this id, so the tests set and read it through
// `SaveItem` and `GetItem`.
constexpr int64_t kGem = 10;

// Match i of a round: players 2i+1 and 2i+2 of server 2 and 3, undecided unless `win` says.
Json Match(int i, int64_t win = 0, Json score = Json::array(), int64_t betSide = 0) {
  // The ids end in 002 and 003, which is where the suffixes " S2" and " S3" come from. For i = 2
  // the names are "甲5" and "乙6", the ids 2020002 and 3020003, and the right player's power is
  // 140002.
  return {{"names", {"甲" + std::to_string(2 * i + 1), "乙" + std::to_string(2 * i + 2)}},
          {"uids", {2000000 + i * 10000 + 2, 3000000 + i * 10000 + 3}},
          {"levels", {100, 101}},
          {"powers", {150000 + i, 140000 + i}},
          {"fasions", {0, 50010}},
          {"win", win},
          {"score", std::move(score)},
          {"betSide", betSide}};
}

// Holds matches 0 to n-1 with no winner, score or bet; eight of them fill the sixteen first-round
// slots.
Json Round(int n) {
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back(Match(i));
  return list;
}

// A complete reply to the week's state request, also reused as the reply for a single zone's
// bracket. `progress` carries the phase, and the own zone is group 7. The later rounds stay empty,
// so a test that needs one sets `top8` on the returned object.
Json State(int64_t progress, bool enrolled = true, int64_t mode = 0, Json top16 = Round(8)) {
  return {
      {"result", ""},          {"progress", progress}, {"enrolled", enrolled},      {"group", 7},
      {"first", true},         {"mode", mode},         {"top16", std::move(top16)}, {"top8", Json::array()},
      {"top4", Json::array()}, {"top2", Json::array()}};
}

// Logs the late-game account in and leaves the state request for the test to answer, so a test
// picks the week it wants by passing a `State` to `Open`. The helpers take paths relative to the
// "Most" window, except `tc.Text`, `tc.IsShown` and `tc.Tap`, which need the full path.
class Most : public ::testing::Test {
protected:
  void SetUp() override {
    testsupport::LogInWith(tc, "lategame");
    // Without this the login's own answer, if it has one, would be used before `Open` could
    // deliver the test's state.
    tc.server->answers.erase("RequestWeekInfo");
    // What the state reply asks next is answered by itself unless a test answers it: empty
    // preliminaries, three zones and a phase-16 bracket.
    tc.server->answers["RequestWeekHaiXuan"] = {{"result", ""}, {"haixuan", {{"members", Json::array()}}}};
    tc.server->answers["RequestWeekGroups"] = {{"result", ""}, {"groups", {7, 3, 12}}};
    tc.server->answers["RequestWeekViewGroup"] = State(16);
    User().SaveItem(kGem, 1000);
    // Item 1 is the points balance the shop spends; 300 is exactly the cost of the first article
    // in the shop test.
    User().SaveItem(1, 300);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  MostPanel& Panel() { return tc.Get<MostPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Creating the window sends the state request, which must be out before `Answer` can reply to
  // it, hence the frame in between. The second frame lets the screen settle after the reply. A
  // failed `ASSERT_TRUE` leaves this helper but not the calling test.
  void Open(Json state) {
    client::MostPanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Most"));
    Answer("RequestWeekInfo", std::move(state));
    tc.Frame();
  }
  // Gives null for a path that does not resolve, which `Greyed` and `Taps` check before they read
  // the node.
  host::Node* Node(const std::string& path) { return tc.host->scene.Resolve("Most/" + path); }
  // A node that is absent also counts as not greyed, so an expectation of false says nothing about
  // whether the node exists.
  bool Greyed(const std::string& path) {
    host::Node* n = Node(path);
    return n && n->grey;
  }
  // Kept apart from `Greyed` because the two differ: a bet button on a match already bet on is
  // greyed but still takes taps.
  bool Taps(const std::string& path) {
    host::Node* n = Node(path);
    return n && n->takesTaps;
  }
  // Slots count from 1 across the round: match index i owns slots 2i+1 and 2i+2, so the right
  // player of `top16[7]` is in slot 16.
  std::string Slot(int k) { return tc.Text("Most/Bracket/Slots/" + std::to_string(k) + "/Name"); }

  TestClient tc;
};

TEST(MostSuffix, RoleIdsBelowTenThousandHaveNoServerAndOthersTheirLastThreeDigits) {
  // The cases sit on both sides of the limit of 10000. From there on the suffix is the id modulo
  // 1000 without leading zeros: 10012 gives 12, 1003001 gives 1, and 10000 still gets a suffix,
  // for server 0.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {9999, ""}, {10000, " S0"}, {10012, " S12"}, {1003001, " S1"}, {2099999, " S999"}};
  for (const auto& [uid, suffix] : cases) EXPECT_EQ(MostPanel::GetServerByUid(uid), suffix) << uid;
}

// The refusal comes before anything is sent, so the count of state requests has to stay at zero as
// well as the window staying hidden.
TEST(MostGate, BelowLevelEightyOnlyTheToastShows) {
  TestClient low;
  testsupport::LogInWith(low, "midgame");
  client::MostPanelCreate(*low.client);
  low.Frame();
  EXPECT_EQ(low.LastToast(), "等級未到達開啟權限");
  EXPECT_FALSE(low.IsShown("Most"));
  EXPECT_EQ(low.server->Count("RequestWeekInfo"), 0u);
}

TEST_F(Most, EnrolmentIsGreyedWhenClosedAndADoubleTapEnrolsOnce) {
  // Phase 999 shows the enrolment page with its button closed; phase 1000, used further down, is
  // the same page with the button open.
  Open(State(999, false));
  EXPECT_TRUE(tc.IsShown("Most/Enrol"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket"));
  EXPECT_EQ(tc.Text("Most/Enrol/ApplyBtn/Text"), "報名");
  EXPECT_TRUE(Greyed("Enrol/ApplyBtn"));
  // `Tap` reports failure for a button that takes no taps, so this checks that the greyed button
  // cannot be pressed.
  EXPECT_FALSE(tc.Tap("Most/Enrol/ApplyBtn"));
  EXPECT_EQ(Panel().Enrolled(), false);

  // The window has to be closed and created anew to make it ask for the state again, since `Open`
  // answers the latest such request.
  tc.Get<MostPanel>().ClosePanel();
  tc.Frame();
  Open(State(1000, false));
  EXPECT_FALSE(Greyed("Enrol/ApplyBtn"));
  ASSERT_TRUE(tc.Tap("Most/Enrol/ApplyBtn"));
  // Calls the handler directly while the first enrolment is unanswered. Going through the handler
  // tests the guard on the pending request itself, whatever the button looks like by then.
  Panel().OnClickApplyBtn();
  EXPECT_EQ(tc.server->Count("RequestWeekEnroll"), 1u);
  // A null `result` is accepted as success in the same way as the empty string used in the other
  // replies.
  Answer("RequestWeekEnroll", {{"result", nullptr}});
  EXPECT_EQ(tc.Text("Most/Enrol/ApplyBtn/Text"), "已報名");
  EXPECT_TRUE(Greyed("Enrol/ApplyBtn"));
  EXPECT_FALSE(Taps("Enrol/ApplyBtn"));
  EXPECT_EQ(Panel().Enrolled(), true);
  // No preliminaries are asked for while enrolment runs.
  EXPECT_EQ(tc.server->Count("RequestWeekHaiXuan"), 0u);
}

TEST_F(Most, TheWeeksModeChoosesTheOpeningTabAndTheOtherTabShowsWhatItsPhaseAllows) {
  // `mode` 0: the cross-server tab with its bracket; the other tab holds only the explanation box.
  Open(State(16, true, 0));
  // The tab is compared as a string because the tab constants double as the tab's name in the node
  // path and as its visible title.
  EXPECT_EQ(Panel().CurrentTab(), std::string(MostPanel::kCross));
  EXPECT_EQ(tc.Text("Most/Title"), "跨服爭霸");
  EXPECT_TRUE(tc.IsShown("Most/Bracket"));
  EXPECT_EQ(tc.server->Count("RequestWeekViewGroup"), 0u) << "the state holds the opening bracket";
  // Phase 16: the eight first-round bets and no record.
  for (int j = 1; j <= 8; ++j) {
    // Phase 16 means the first round is still to be played, so bets are open and there are no
    // fights to look at yet.
    EXPECT_TRUE(tc.IsShown("Most/Bracket/R1/" + std::to_string(j) + "/BetBtn")) << j;
    EXPECT_FALSE(tc.IsShown("Most/Bracket/R1/" + std::to_string(j) + "/LookBtn")) << j;
  }
  ASSERT_TRUE(tc.Tap("Most/Tabs/天下第一"));
  EXPECT_TRUE(tc.IsShown("Most/Explain"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket"));
  EXPECT_FALSE(tc.IsShown("Most/Zones"));
  tc.Get<MostPanel>().ClosePanel();
  tc.Frame();
  // The server's counters run on across a reopening, so the second half of the test compares
  // against these values instead of absolute numbers.
  const std::size_t groups = tc.server->Count("RequestWeekGroups");
  const std::size_t auditions = tc.server->Count("RequestWeekHaiXuan");

  // `mode` 1: the opening lands on "天下第一" with the own zone's bracket asked for; the cross-server tab
  // then asks for group 0 and draws it finished.
  Open(State(16, true, 1));
  EXPECT_EQ(Panel().CurrentTab(), std::string(MostPanel::kFirst));
  EXPECT_EQ(tc.Text("Most/Title"), "天下第一");
  EXPECT_EQ(tc.Text("Most/Tabs/天下第一/Text"), "<color=#FBECC3FF>天下第一</color>");
  // The 7 is the `group` field of the state reply: with mode 1 that reply does not stand in for
  // the own zone's bracket, which is requested separately.
  EXPECT_EQ(tc.server->Last("RequestWeekViewGroup")->body["groupid"], 7);
  EXPECT_EQ(tc.server->Count("RequestWeekGroups"), groups + 1);
  // Opening in mode 1 asks for preliminaries twice, against the count taken after the mode 0
  // opening.
  EXPECT_EQ(tc.server->Count("RequestWeekHaiXuan"), auditions + 2);
  ASSERT_TRUE(tc.Tap("Most/Tabs/跨服爭霸"));
  EXPECT_EQ(tc.server->Last("RequestWeekViewGroup")->body["groupid"], 0);
  // The fixture answers this request with progress 16, yet the shown phase has to be 0: in a mode
  // 1 week the cross-server bracket is drawn as over, whatever phase the week itself is in.
  EXPECT_EQ(Panel().ShownPhase(), 0);
}

TEST_F(Most, TwentyFiveMembersMakeThreePagesTheLastWithFiveRows) {
  // Removes the fixture's empty preliminaries so that the request stays open until the test sends
  // its own list.
  tc.server->answers.erase("RequestWeekHaiXuan");
  Open(State(16, true, 0));
  Json members = Json::array();
  // The own player is put at k = 12, which yields rank 13 and score 3000 - 12 = 2988. The other
  // ids rise by 1000, so they stay distinct while their last three digits, and with them the
  // suffix " S12", stay the same.
  for (int k = 0; k < 25; ++k)
    members.push_back({{"uid", k == 12 ? kOwnId : 10012 + k * 1000},
                       {"name", "選手" + std::to_string(k + 1)},
                       {"score", 3000 - k}});
  // Three fights with `vs` values 0, -1 and 4. The marks expected below are a win for 0 and a loss
  // for the other two. The id 9999 is under the suffix limit, so that opponent's name stands
  // alone.
  Json peers = Json::array({{{"uid", 10012}, {"name", "<b>選手</b>"}, {"vs", 0}},
                            {{"uid", 9999}, {"name", "木人"}, {"vs", -1}},
                            {{"uid", 10012}, {"name", "選手"}, {"vs", 4}}});
  Answer("RequestWeekHaiXuan", {{"result", ""}, {"haixuan", {{"members", members}, {"peers", peers}}}});
  // Index 0 is the cross-server list, matching the group id 0 used in the requests. The check must
  // be an assertion because the next line dereferences the result.
  ASSERT_TRUE(Panel().AuditionOf(0));
  // Ten members go on a page, so 25 make two full pages and a third with five.
  EXPECT_EQ(Panel().AuditionOf(0)->pages, 3u);

  ASSERT_TRUE(tc.Tap("Most/CutBtn"));
  EXPECT_TRUE(tc.IsShown("Most/Audition"));
  // The button names the page it leads to, not the one on show: "爭霸" while the preliminaries are
  // visible and "海選" once the bracket is back.
  EXPECT_EQ(tc.Text("Most/CutBtn/Text"), "爭霸");
  EXPECT_EQ(tc.Text("Most/Audition/Members/1/Name"), "選手1 S12");
  EXPECT_EQ(tc.Text("Most/Audition/Rank"), "13");
  EXPECT_EQ(tc.Text("Most/Audition/Score"), "2988");
  // Other players' names are escaped before the suffix; the own side is the lord in its colour.
  EXPECT_EQ(tc.Text("Most/Audition/Fights/2/Right"), "木人");
  EXPECT_NE(tc.Text("Most/Audition/Fights/1/Right").find(" S12"), std::string::npos);
  EXPECT_EQ(tc.Text("Most/Audition/Fights/1/Right").find("<b>"), std::string::npos);
  EXPECT_TRUE(tc.IsShown("Most/Audition/Fights/3"));
  EXPECT_FALSE(tc.IsShown("Most/Audition/Fights/4"));
  // Reads the win or loss picture of a fight row, counted from 1. Call it for rows that are on
  // show, since the node is used directly.
  auto mark = [this](int row) {
    return Node("Audition/Fights/" + std::to_string(row) + "/Mark")->Get<host::Image>()->sprite.name();
  };
  EXPECT_EQ(mark(1), "勝");
  EXPECT_EQ(mark(2), "負");
  EXPECT_EQ(mark(3), "負");

  // The button still accepts the tap on the first page; it is the page number that stops at 0. The
  // same holds for the next button on the last page, further down.
  ASSERT_TRUE(tc.Tap("Most/Audition/PrevBtn"));
  EXPECT_EQ(Panel().Page(), 0u) << "the first page has no page before";
  ASSERT_TRUE(tc.Tap("Most/Audition/NextBtn"));
  ASSERT_TRUE(tc.Tap("Most/Audition/NextBtn"));
  EXPECT_EQ(Panel().Page(), 2u);
  // Rows are reused from page to page, so row 1 of page index 2 holds rank 2 * 10 + 1 = 21.
  EXPECT_EQ(tc.Text("Most/Audition/Members/1/Rank"), "21");
  EXPECT_TRUE(tc.IsShown("Most/Audition/Members/5"));
  EXPECT_FALSE(tc.IsShown("Most/Audition/Members/6"));
  ASSERT_TRUE(tc.Tap("Most/Audition/NextBtn"));
  EXPECT_EQ(Panel().Page(), 2u) << "the last page has no page after";
  ASSERT_TRUE(tc.Tap("Most/CutBtn"));
  EXPECT_TRUE(tc.IsShown("Most/Bracket"));
  EXPECT_EQ(tc.Text("Most/CutBtn/Text"), "海選");
}

TEST_F(Most, PhaseSixteenOffersEightBetsNoRecordsAndAnEmptySlotReadsVacant) {
  Json top16 = Round(8);
  // A null name is a valid reply meaning that nobody holds the slot, unlike a `names` array of the
  // wrong length, which is refused.
  top16[7]["names"][1] = nullptr;
  // Giving match 1's left player the own id also changes the suffix from " S2" to " S1", because
  // the suffix is computed from the id.
  top16[0]["uids"][0] = kOwnId;
  Open(State(16, true, 0, top16));
  // Stops at 7 because match 8 has the empty slot and is checked separately below.
  for (int j = 1; j <= 7; ++j) {
    const std::string m = "Most/Bracket/R1/" + std::to_string(j);
    EXPECT_TRUE(tc.IsShown(m + "/BetBtn")) << j;
    EXPECT_FALSE(tc.IsShown(m + "/LookBtn")) << j;
  }
  EXPECT_FALSE(tc.IsShown("Most/Bracket/R2/1/BetBtn"));
  EXPECT_EQ(tc.Text("Most/Bracket/Label"), "16進8");
  EXPECT_EQ(tc.Text("Most/Bracket/Time"), "周二 21:00");
  EXPECT_EQ(tc.Text("Most/Bracket/Group"), "精銳組");
  // The null second name of match 8: "空缺", greyed, and the match has neither button.
  EXPECT_EQ(Slot(16), "<color=#1ad2ff>空缺</color>");
  EXPECT_TRUE(Greyed("Bracket/Slots/16"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket/R1/8/BetBtn"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket/R1/8/LookBtn"));
  // The opponent of the empty slot keeps name, suffix and normal colour; the vacancy affects one
  // slot and the match's buttons.
  EXPECT_EQ(Slot(15), "甲15 S2");
  EXPECT_EQ(Slot(1), "<color=#1ad2ff>甲1 S1</color>") << "the own slot in its colour";
  EXPECT_FALSE(Greyed("Bracket/R1/1/BetBtn"));
}

TEST_F(Most, FinishedRoundsGreyTheLosersCarryTheWinnersAndTheRecordReadsTheScore) {
  Json top16 = Json::array();
  // In `score` an entry of 1 is a fight won by the left player and 2 one won by the right. `win`
  // fits left wins minus right wins: match 1 has {2, 1, 2, 2}, so 1 - 3 = -2 and the right player
  // goes on, while the others end 3 - 0 = 3.
  for (int i = 0; i < 8; ++i)
    top16.push_back(Match(i, i == 0 ? -2 : 3, i == 0 ? Json{2, 1, 2, 2} : Json{1, 1, 1}));
  Json top8 = Json::array();
  for (int j = 0; j < 4; ++j) {
    // The names are the same in all four matches, but the ids are replaced so that they lead back
    // to the first round. For j = 0 they are 3000003, the right player of match 1, and 2010002,
    // the left of match 2; the latter loses here and sits in slot 3.
    Json m = Match(0, 3, {1, 1, 1});
    // The winners of matches 2j+1 and 2j+2 meet: the left won match 1 only when its right won.
    m["uids"] = {top16[2 * j]["uids"][j == 0 ? 1 : 0], top16[2 * j + 1]["uids"][0]};
    top8.push_back(m);
  }
  // Phase 0 stands for a finished tournament, in which results can be looked up and no bets are
  // taken.
  Json state = State(0, true, 0, top16);
  state["top8"] = top8;
  Open(state);
  // Match 1 went to its right player 1:3: the left slot greyed, the right on the winner's picture.
  EXPECT_TRUE(Greyed("Bracket/Slots/1"));
  EXPECT_EQ(Node("Bracket/Slots/2")->Get<host::Image>()->sprite.name(), "底條_綠色");
  EXPECT_TRUE(tc.IsShown("Most/Bracket/R1/1/LineR"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket/R1/1/LineL"));
  // Round 2 is decided too at phase 0: its loser (the right of its match 1, slot 3) is greyed.
  EXPECT_TRUE(Greyed("Bracket/Slots/3"));
  EXPECT_FALSE(tc.IsShown("Most/Bracket/Label"));
  for (int j = 1; j <= 8; ++j)
    EXPECT_TRUE(tc.IsShown("Most/Bracket/R1/" + std::to_string(j) + "/LookBtn")) << j;
  EXPECT_FALSE(tc.IsShown("Most/Bracket/R1/1/BetBtn"));

  ASSERT_TRUE(tc.Tap("Most/Bracket/R1/1/LookBtn"));
  EXPECT_TRUE(tc.IsShown("Most/Look"));
  EXPECT_EQ(tc.Text("Most/Look/Window/Score"), "1:3");
  // One row appears per entry of `score`, so the four fights of match 1 give rows 1 to 4 and no
  // fifth.
  EXPECT_TRUE(tc.IsShown("Most/Look/Window/Fights/4"));
  EXPECT_FALSE(tc.IsShown("Most/Look/Window/Fights/5"));
  // A row names the winner of its fight: the score starts 2, 1, so first the right player and then
  // the left.
  EXPECT_EQ(tc.Text("Most/Look/Window/Fights/1/Name"), "乙2 S3");
  EXPECT_EQ(tc.Text("Most/Look/Window/Fights/2/Name"), "甲1 S2");
  // A replay: one request for a double tap, with the round's value and the fight's number.
  ASSERT_TRUE(tc.Tap("Most/Look/Window/Fights/2/PlayBtn"));
  // Repeats the request by direct call while the first is unanswered, and it has to be dropped.
  Panel().PlayVideo(2);
  EXPECT_EQ(tc.server->Count("RequestWeekVideo"), 1u);
  const Json& sent = tc.server->Last("RequestWeekVideo")->body;
  // The value 16 names the round the match belongs to, not the current phase, which is 0 here.
  // `index` and `x` count from 0, so match 1 is sent as 0 and fight 2 as 1.
  EXPECT_EQ(sent["progress"], 16);
  EXPECT_EQ(sent["index"], 0);
  EXPECT_EQ(sent["x"], 1);
  EXPECT_EQ(sent["groupid"], 0);
}

TEST_F(Most, ZonesAreTheSortedGroupIdsAndARowShowsThatZonesBracket) {
  // Both default answers are removed so that the test can deliver the bracket and the zone list
  // itself, and later answer the chosen zone with a different bracket.
  tc.server->answers.erase("RequestWeekGroups");
  tc.server->answers.erase("RequestWeekViewGroup");
  Open(State(16, true, 1));
  Answer("RequestWeekViewGroup", State(16));
  Answer("RequestWeekGroups", {{"result", ""}, {"groups", {7, 3, 12}}});
  // The reply gives 7, 3, 12. Sorting matters because a zone's visible number is its position in
  // this list: 3 is zone 1, 7 is zone 2 and 12 is zone 3.
  EXPECT_EQ(Panel().Zones(), (std::vector<int64_t>{3, 7, 12}));
  EXPECT_EQ(tc.Text("Most/Zones/Selector/Text"), "天下第一 2區") << "the own group 7";
  ASSERT_TRUE(tc.Tap("Most/Zones/Selector"));
  EXPECT_TRUE(tc.IsShown("Most/Zones/Bg"));
  // Row nodes are named from 0 while the zone numbers in their text start at 1.
  EXPECT_EQ(tc.Text("Most/Zones/List/Viewport/Content/0/Name"), "天下第一 1區");
  EXPECT_EQ(tc.Text("Most/Zones/List/Viewport/Content/2/Name"), "天下第一 3區");
  ASSERT_TRUE(tc.Tap("Most/Zones/List/Viewport/Content/2"));
  EXPECT_FALSE(tc.IsShown("Most/Zones/List"));
  EXPECT_FALSE(tc.IsShown("Most/Zones/Bg"));
  EXPECT_EQ(tc.Text("Most/Zones/Selector/Text"), "天下第一 3區");
  EXPECT_EQ(tc.server->Last("RequestWeekViewGroup")->body["groupid"], 12);
  Json zone = State(16);
  // A name that differs from the first bracket proves that the redraw used the new reply. The id
  // is untouched, so the suffix remains " S2".
  zone["top16"][0]["names"][0] = "遠方";
  Answer("RequestWeekViewGroup", zone);
  EXPECT_EQ(Panel().BatIndexId(), 12);
  EXPECT_EQ(Slot(1), "遠方 S2");
  // A bet on that zone names its group.
  ASSERT_TRUE(tc.Tap("Most/Bracket/R1/1/BetBtn"));
  ASSERT_TRUE(tc.Tap("Most/Bet/Window/Low/Btn"));
  ASSERT_TRUE(tc.Tap("Most/Bet/Ack/Window/YesBtn"));
  // The own group is 7, so a 12 here shows that the bet follows the zone on display.
  EXPECT_EQ(tc.server->Last("RequestWeekBet")->body["groupid"], 12);
}

TEST_F(Most, ABetShortOfItsStakeIsRefusedAndOneThatGoesThroughTakesItOnce) {
  Open(State(16, true, 0));
  // Button 3 belongs to `top16[2]`, which explains the name "甲5" and the right power 140000 + 2.
  ASSERT_TRUE(tc.Tap("Most/Bracket/R1/3/BetBtn"));
  EXPECT_TRUE(tc.IsShown("Most/Bet"));
  EXPECT_EQ(tc.Text("Most/Bet/Window/Left/Name"), "甲5 S2");
  EXPECT_EQ(tc.Text("Most/Bet/Window/Right/Power"), "140002");
  EXPECT_EQ(tc.Text("Most/Bet/Window/High/Cost"), "500");
  EXPECT_FALSE(tc.IsShown("Most/Bet/Window/Done"));
  // Picks the right player as the side to back; the bet sent later carries this as side 2.
  ASSERT_TRUE(tc.Tap("Most/Bet/Window/Right"));
  EXPECT_EQ(Node("Bet/Window/Right")->Get<host::Image>()->sprite.name(), "底板_11");

  // 499 gems against the high stake of 500: refused, the confirmation stays and nothing is sent.
  User().SaveItem(kGem, 499);
  ASSERT_TRUE(tc.Tap("Most/Bet/Window/High/Btn"));
  EXPECT_EQ(tc.Text("Most/Bet/Ack/Window/Text"), "是否進行高級押注");
  ASSERT_TRUE(tc.Tap("Most/Bet/Ack/Window/YesBtn"));
  EXPECT_EQ(tc.LastToast(), "鉆石不足");
  EXPECT_TRUE(tc.IsShown("Most/Bet/Ack"));
  EXPECT_EQ(tc.server->Count("RequestWeekBet"), 0u);

  // The low stake of 50, confirmed twice: one bet, the stake taken once, the state read again.
  ASSERT_TRUE(tc.Tap("Most/Bet/Ack/Window/NoBtn"));
  ASSERT_TRUE(tc.Tap("Most/Bet/Window/Low/Btn"));
  ASSERT_TRUE(tc.Tap("Most/Bet/Ack/Window/YesBtn"));
  // A second confirmation while the bet is unanswered, made past the button; it may neither send
  // another request nor cost another stake.
  Panel().ConfirmBet();
  ASSERT_EQ(tc.server->Count("RequestWeekBet"), 1u);
  const Json& bet = tc.server->Last("RequestWeekBet")->body;
  // `index` counts from 0, so match 3 is 2. `side` counts from 1 with 2 for the right player, and
  // `level` 0 is the low stake.
  EXPECT_EQ(bet["index"], 2);
  EXPECT_EQ(bet["side"], 2);
  EXPECT_EQ(bet["level"], 0);
  EXPECT_EQ(bet["groupid"], 0);
  // Taken before the bet is answered, because the successful reply itself triggers the new read of
  // the state.
  const std::size_t reads = tc.server->Count("RequestWeekInfo");
  Answer("RequestWeekBet", {{"result", ""}});
  // 499 - 50 = 449. The stake is taken when the reply arrives, and the state read that follows
  // must leave the balance alone.
  EXPECT_EQ(User().GetItem(kGem), 449);
  EXPECT_TRUE(tc.IsShown("Most/Bet/Window/Done"));
  EXPECT_FALSE(tc.IsShown("Most/Bet/Window/Low/Btn"));
  EXPECT_FALSE(tc.IsShown("Most/Bet/Ack"));
  EXPECT_TRUE(Panel().BetNo());
  EXPECT_EQ(tc.server->Count("RequestWeekInfo"), reads + 1);
  Json after = State(16, true, 0);
  // The server's record of the bet: `top16[2]` with side 2 is the right player of match 3, so the
  // bet marker belongs on slot 6.
  after["top16"][2]["betSide"] = 2;
  Answer("RequestWeekInfo", after);
  EXPECT_TRUE(Greyed("Bracket/R1/1/BetBtn"));
  EXPECT_TRUE(Taps("Bracket/R1/1/BetBtn")) << "a greyed bet button still opens the popup";
  EXPECT_TRUE(tc.IsShown("Most/Bracket/Slots/6/Bet"));
  EXPECT_EQ(User().GetItem(kGem), 449);
}

TEST_F(Most, OpeningTheBetPopupTwiceForOneMatchLoadsNoModel) {
  Open(State(16, true, 0));
  // Counts the asset loads recorded since the client started; the comparison adds 1 for each
  // matching call. Only the difference between two readings is meaningful.
  auto loads = [this] {
    std::size_t n = 0;
    for (const auto& call : tc.host->resources.Calls()) n += call.op == "LoadAssetFromBundle";
    return n;
  };
  ASSERT_TRUE(tc.Tap("Most/Bracket/R1/1/BetBtn"));
  // Figure 0 stands for the default lord; the right side is mirrored.
  host::Node* left = Node("Bet/Window/Left/Figure");
  ASSERT_EQ(left->childCount(), 1u);
  EXPECT_EQ(left->GetChild(0)->name, "90010");
  // Tapping the backdrop closes the popup, so the next tap on the bet button is a real second
  // opening.
  ASSERT_TRUE(tc.Tap("Most/Bet/Bg"));
  const std::size_t before = loads();
  ASSERT_TRUE(tc.Tap("Most/Bracket/R1/1/BetBtn"));
  EXPECT_EQ(loads(), before);
  // One child after two openings: the figure already there was kept and no second one was stacked
  // on it.
  EXPECT_EQ(Node("Bet/Window/Right/Figure")->childCount(), 1u);
}

TEST_F(Most, ThePointsShopSellsAtExactlyItsCostAndABuyTakesThePointsOnce) {
  // The shop is reached from the enrolment page here, so it does not depend on a bracket being
  // shown.
  Open(State(1000, false));
  ASSERT_TRUE(tc.Tap("Most/ShopBtn"));
  EXPECT_TRUE(tc.IsShown("Most/Store"));
  Answer("RequestWeekStore", {{"result", ""},
                              {"items",
                               {{{"key", 11}, {"good", {6001, 2}}, {"cost", 300}},
                                {{"key", 12}, {"good", {10, 50}}, {"cost", 301}}}}});
  EXPECT_EQ(tc.Text("Most/Store/Points"), "300");
  // Cells are named after the article's `key`, not its position, hence 11 and 12 below.
  const std::string cell = "Most/Store/List/Viewport/Content/";
  EXPECT_TRUE(tc.IsShown(cell + "11"));
  EXPECT_FALSE(Greyed("Store/List/Viewport/Content/11/BuyBtn")) << "points equal to the cost";
  // The second article costs 301 against 300 points, one too many.
  EXPECT_TRUE(Greyed("Store/List/Viewport/Content/12/BuyBtn"));
  EXPECT_FALSE(tc.Tap(cell + "12/BuyBtn"));

  const int64_t drugs = User().GetItem(6001);
  ASSERT_TRUE(tc.Tap(cell + "11/BuyBtn"));
  // A direct second purchase while the first is unanswered. The argument is the row's position, 0,
  // whereas the request carries the article's key, 11.
  Panel().Buyitem(0);
  ASSERT_EQ(tc.server->Count("RequestWeekStoreBuy"), 1u);
  EXPECT_EQ(tc.server->Last("RequestWeekStoreBuy")->body["key"], 11);
  Answer("RequestWeekStoreBuy",
         {{"result", ""}, {"goods", {{{"id", 6001}, {"count", 2}, {"hid", 0}}}}, {"cost", 300}});
  // 300 - 300 = 0. The reply's `cost` is paid out of item 1, and the goods are added to what the
  // account already held.
  EXPECT_EQ(User().GetItem(1), 0);
  EXPECT_EQ(User().GetItem(6001), drugs + 2);
  EXPECT_EQ(tc.Text("Most/Store/Points"), "0");
  EXPECT_TRUE(tc.IsShown("AuxEx/ShowAwards"));
  EXPECT_EQ(tc.Text("AuxEx/ShowAwards/Title"), "購買成功");
}

// The tournament's row of the table over every mode screen: a phase-16 week not enrolled in, a low bet.
const bool kMostRow = testsupport::AddModeRow(
    {.panel = "Most",
     .account = "lategame",
     .attach = [](TestClient& tc) -> std::shared_ptr<void> {
       // Leaves the state request open, so that the table can deliver its fresh and stale replies
       // when it chooses.
       tc.server->answers.erase("RequestWeekInfo");
       return nullptr;
     },
     .open = [](TestClient& tc) { client::MostPanelCreate(*tc.client); },
     .stateRequest = "RequestWeekInfo",
     .stateReply = State(16, false),
     .staleReply = State(8, false),
     .lookPath = "Bracket/Label",
     .lookText = "16進8",
     .act =
         [](TestClient& tc) {
           // The taps build on one another, so the first failure ends the sequence and is returned
           // as the result for the table to report.
           for (const char* path :
                {"Most/Bracket/R1/1/BetBtn", "Most/Bet/Window/Low/Btn", "Most/Bet/Ack/Window/YesBtn"})
             if (auto tapped = tc.Tap(path); !tapped) return tapped;
           return ::testing::AssertionSuccess();
         },
     .actionRequest = "RequestWeekBet",
     .actionReply = {{"result", ""}},
     .costItem = kGem,
     .costChange = -50});

// Replies the screen refuses: one error line naming the message and the field, nothing changed.
TEST(MostReplies, BadRepliesChangeNothing) {
  // One reply to spoil. `edit` receives a valid body and breaks a single field, so a refusal can
  // be traced to that field.
  struct Case {
    std::string name;  // the message answered
    std::function<void(Json&)> edit;
    std::string fragment;  // the field the error line names
  };
  // Replaces one field in the first match of `top16`. The cases capture this helper by reference,
  // so it has to stay alive as long as they do.
  auto match = [](Json& r, const char* key, Json value) { r["top16"][0][key] = std::move(value); };
  const std::vector<Case> cases = {
      {"RequestWeekInfo", [](Json& r) { r["progress"] = 12; }, "'progress'"},
      {"RequestWeekInfo", [&](Json& r) { match(r, "win", 4); }, "'top16[0].win'"},
      {"RequestWeekInfo",
       [&](Json& r) {
         // A `win` of 3 needs three fights won by the left player, and this score lists two.
         match(r, "win", 3);
         match(r, "score", {1, 1});
       },
       "'top16[0].score'"},
      {"RequestWeekInfo",
       [&](Json& r) {
         // Three wins on both sides give a difference of 0, which contradicts the 3, and the list
         // runs to six fights.
         match(r, "win", 3);
         match(r, "score", {1, 1, 1, 2, 2, 2});
       },
       "'top16[0].score'"},
      {"RequestWeekInfo", [&](Json& r) { match(r, "names", {"甲"}); }, "'top16[0].names'"},
      {"RequestWeekInfo", [&](Json& r) { match(r, "betSide", 3); }, "'top16[0].betSide'"},
      {"RequestWeekInfo", [](Json& r) { r.erase("enrolled"); }, "'enrolled'"},
      {"RequestWeekGroups",
       [](Json& r) {
         r = {{"result", ""}, {"groups", Json::array()}};
       },
       "'groups'"},
      {"RequestWeekViewGroup", [&](Json& r) { match(r, "win", 4); }, "'top16[0].win'"},
      {"RequestWeekStore",
       [](Json& r) {
         r = {{"result", ""}, {"items", {{{"key", 1}, {"cost", 10}}}}};
       },
       "'items[0].good'"},
  };
  // A new client per case keeps log lines and state from one refusal out of the next. The fixture
  // is not used, so its prepared answers for zones and brackets do not apply.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.fragment);
    TestClient tc;
    testsupport::LogInWith(tc, "lategame");
    tc.server->answers.erase("RequestWeekInfo");
    auto answer = [&tc](const std::string& name, Json body) {
      testsupport::AnswerLast(tc, name, std::move(body));
    };
    client::MostPanelCreate(*tc.client);
    tc.Frame();
    MostPanel& panel = tc.Get<MostPanel>();
    // Mode 1 is needed because opening on that tab is what sends the zone list and bracket
    // requests that some cases answer.
    Json state = State(16, true, 1);
    Json body = c.name == "RequestWeekInfo" ? state : State(16);
    // For the other messages a good state must arrive first, since it leads to the request under
    // test. The store is also opened by hand, because nothing else asks for its articles.
    if (c.name != "RequestWeekInfo") answer("RequestWeekInfo", state);
    if (c.name == "RequestWeekStore") panel.OpenStoreEx();
    // Phase and first slot are noted just before the bad reply. In the state cases that is the
    // screen as it stands before any state has been accepted.
    const int64_t phase = panel.Phase();
    const std::string slot = tc.Text("Most/Bracket/Slots/1/Name");
    c.edit(body);
    answer(c.name, body);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.name));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.fragment));
    EXPECT_EQ(panel.Phase(), phase);
    EXPECT_EQ(tc.Text("Most/Bracket/Slots/1/Name"), slot);
    // Empty in every case: the bad store and zone replies must leave nothing behind, and in the
    // other cases these lists were not answered.
    EXPECT_TRUE(panel.Store().Rows().empty());
    EXPECT_TRUE(panel.Zones().empty());
  }
}

}  // namespace
