// The treasure bag on the mid-game account with small tables put in: the list and its menu, feeding
// through the slots and the select page, refining with its costs and bonuses, and the replies it
// refuses to trust.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/Open.h"
#include "client/view/gear/TreStorePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/Accounts.h"
#include "support/BattleMode.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

using client::TreCandidate;
using client::TrePreview;
using client::TreSlots;
using client::gear::PieceAddress;
using host::Json;
using testsupport::TestClient;

// Both prefixes end in a slash so that a child name can be appended directly; the visibility
// checks on the list itself pass the prefix with the slash still on.
const std::string kList = "TreStore/ListPage/";
const std::string kPage = "TreStore/GrowPage/";

// Level 10 needs 1000, 11 needs 1200, 149 needs 5000, every other level 1000.
std::optional<int64_t> Need(int64_t level) {
  if (level == 11) return 1200;
  if (level == 149) return 5000;
  return 1000;
}

// Builds feed slots straight from exp amounts. A zero leaves its slot empty, so {2500, 0, 2500}
// fills slots 0 and 2 and keeps the gap. Each filled slot gets its own negative eid, -1 for the
// first. The index is not checked against the slot count, so a case must not list more amounts
// than there are slots.
TreSlots Feed(std::vector<int64_t> exps) {
  TreSlots slots{};
  for (std::size_t i = 0; i < exps.size(); ++i)
    if (exps[i] > 0) slots[i] = TreCandidate{22, -static_cast<int64_t>(i + 1), 3, -2, exps[i]};
  return slots;
}

// Pure arithmetic without a client: the judge gets its costs through `Need`, so these cases depend
// on no table. The expected value holds the levels gained, an exp figure and the zero-based slots
// to empty.
TEST(TreasureFeeding, ThePreviewWalksTheLevelsAndDropsWhatLiesPastTheCap) {
  struct Case {
    const char* name;
    int64_t level, gradeexp;
    std::vector<int64_t> feed;
    TrePreview want;
  };
  // First case: 2500 pays 1000 for level 10 and 1200 for level 11, leaving 300. Second: 400 stored
  // plus 600 fed just meets 1000, which gains nothing, and the figure is the 600 fed without the
  // stored 400. Third: 10000 passes the 5000 of level 149 and reaches the cap, so the figure stays
  // the kept slot's whole 10000. The names count slots from one, the expected indices from zero.
  // In the fourth, the empty middle slot is not reported.
  const Case cases[] = {
      {"two levels with 300 left", 10, 0, {2500}, {2, 300, {}}},
      {"exactly the need: no level", 10, 400, {600}, {0, 600, {}}},
      {"past the cap: slots 2 and 3 emptied", 149, 0, {10000, 2500, 2500}, {1, 10000, {1, 2}}},
      {"at the cap every slot empties", 150, 0, {2500, 0, 2500}, {0, 0, {0, 2}}},
      {"nothing fed", 10, 0, {}, {0, 0, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(client::JudgeTotalExp(c.level, c.gradeexp, Feed(c.feed), Need), c.want);
  }
}

// The worn treasure of the account (20010 at position 1, slot 5) as a purple one with three bonuses; a
// bag copy of it and a red bag treasure; the cost tables small.
std::vector<std::pair<std::string, std::string>> Tables(bool holes = false) {
  // `str` holds the strengthening costs by level and `re` the refining costs by grade.
  Json str = Json::object(), re = Json::object();
  // The rows end at 149 and, for grades, at 19: a cost is paid to leave a level, so the caps 150
  // and 20 have no row.
  for (int64_t k = 1; k <= 149; ++k) {
    // All four columns get the same need, so the treasure's quality cannot change an expected
    // number.
    const auto need = Need(k).value_or(0);
    str[std::to_string(k)] = {{"key", k}, {"bl", need}, {"pu", need}, {"or", need}, {"re", need}};
  }
  // A grade asks for 10 stones and 1000 gold; copies vary: one at grade 0, two at grade 4, none
  // elsewhere. The refining tests rely on grade 4 needing copies and grade 5 not.
  for (int64_t g = 0; g <= 19; ++g)
    re[std::to_string(g)] = {{"key", g},
                             {"cost1", 10},
                             {"cost2", 1000},
                             {"cost3", g == 4   ? 2
                                       : g == 0 ? 1
                                                : 0}};
  // Level 10's and grade 0's rows missing below the caps.
  if (holes) {
    str.erase("10");
    re.erase("0");
  }
  // The attribute lists are pairs of attribute and amount; refining adds 30 of attribute 40 per
  // grade, hence +120 at grade 4. Each bonus is unlocking grade, attribute, value: 25 for
  // attribute 43 shows as 2.5%, and 15030 for attribute 21 as a 15% chance of 30%.
  const auto treasure = [](int64_t id, int64_t position) {
    return Json{{"key", id},
                {"position", position},
                {"name", "寶珠"},
                {"base", {40, 60, 41, 20}},
                {"str", {40, 8, 41, 2}},
                {"refine", {40, 30, 41, 10}},
                {"bonus", {{3, 40, 300}, {6, 43, 25}, {10, 21, 15030}}},
                {"exp", 1500}};
  };
  // Quality 3 is the purple treasure and 5 the red one.
  const auto item = [](int64_t id, int64_t quality) {
    return Json{{"key", id},     {"good", "寶珠"}, {"quality", quality},
                {"pic", "寶珠"}, {"pis", 0},       {"where", Json::array()}};
  };
  return {
      // The cost tables whole, so that a hole stays one.
      {"configs/Trestrcost.json", str.dump()},
      {"configs/Trerecost.json", re.dump()},
      testsupport::ShippedTableWith("Equipment.json",
                                    {{"20010", treasure(20010, 5)}, {"20050", treasure(20050, 5)}}),
      testsupport::ShippedTableWith("Items.json", {{"20010", item(20010, 3)}, {"20050", item(20050, 5)}})};
}

// Each test calls `Start` for a logged-in client, taps through the scene, and plays the server's
// part with `Answer`.
struct TreStore : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  // Points into the current client, so it goes stale at the next `Start`, which sets it again.
  client::GameUser* user = nullptr;
  // Daily task progress in the order it was announced, as key and count.
  std::vector<std::pair<int64_t, int64_t>> quests;
  host::Lifetime owner;

  // `bag`: extra bag pieces {eid: {id, level, grade, gradeexp}}; `items`: counts.
  void Start(int64_t lord = 45, const std::function<void(Json&)>& edit = {}, bool holes = false) {
    // `Start` may run several times within one test, so the listener's lifetime and the collected
    // quests are reset before anything new is built.
    owner.Renew();
    quests.clear();
    // Destroys the old client first; assigning the new one directly would construct it while the
    // old one still lived.
    tc.reset();
    testsupport::TestOptions options;
    options.dataFiles = Tables(holes);
    tc = std::make_unique<TestClient>(options);
    // Edits the login reply before the client reads it, so the pieces and counts below arrive as
    // ordinary server data.
    testsupport::LogInWith(*tc, "midgame", [&](Json& r) {
      r["role"]["level"] = lord;
      r["pack"]["items"]["22"] = 3;
      r["pack"]["items"]["23"] = 1;
      r["pack"]["items"]["71"] = 3;
      const auto piece = [](int64_t id, int64_t eid, int64_t level) {
        return Json{{"id", id},      {"eid", eid}, {"level", level}, {"grade", 0},
                    {"gradeexp", 0}, {"wake", 0},  {"wexp", 0},      {"fee", 0}};
      };
      // Two level-1 bag pieces: 40 is the red treasure, 41 a copy of the worn purple one. Tests
      // refer to them by these eids.
      r["pack"]["equips"]["40"] = piece(20050, 40, 1);
      r["pack"]["equips"]["41"] = piece(20010, 41, 1);
      // Runs last so that a test can override or erase what was set above.
      if (edit) edit(r);
    });
    user = &tc->Get<client::GameUser>();
    // Removes the fake server's ready answer, so a request stays pending until the test replies;
    // without this the in-flight flag could not be observed.
    tc->server->answers.erase("RequestTreasureUp");
    // Drops the login traffic, so request counts in the tests start at zero.
    tc->server->sent.clear();
    // An event without a key is recorded as 0 and one without a count as 1.
    tc->host->hub.Listen<client::UpdateDailyTaskProgress>(
        owner, [this](const client::UpdateDailyTaskProgress& e) {
          quests.emplace_back(e.key.value_or(0), e.count.value_or(1));
        });
  }
  client::TreStorePanel& panel() { return tc->Get<client::TreStorePanel>(); }
  // Slots are numbered from one, the array from zero: index 4 is the slot 5 that
  // `PieceAddress::Of(5)` names.
  const client::EquipBean& Worn() { return user->GetBattleHeroByPos(1)->equips[4]; }
  // Goes straight to the growth page, so its back button closes the screen instead of returning to
  // the list. The frame lets the opening take effect before the first check.
  void Open(const std::string& tab) {
    client::TreStorePanelCreateExtend(*tc->client, PieceAddress::Of(5), tab);
    tc->Frame();
  }
  // Replies to the latest request, copying its sequence number so that the two match. As in any
  // gtest helper, a failed ASSERT here leaves the helper but not the calling test.
  void Answer(Json body) {
    const auto* last = tc->server->Last("RequestTreasureUp");
    ASSERT_NE(last, nullptr);
    body["seq"] = last->body["seq"];
    tc->server->Send("RequestTreasureUp", body);
    tc->Frame();
  }
  // Rows count from zero in display order, so with the default bag 0 is the worn treasure and 6
  // the last item-22 unit.
  std::string Cell(int i) { return kList + "List/Viewport/Content/" + std::to_string(i); }
  // `rows` index the select page's candidates, not the treasure list; there the item-22 units come
  // first, so {0, 1, 2} picks the three of them.
  void FeedThroughSelectPage(std::vector<int> rows) {
    ASSERT_TRUE(tc->Tap(kPage + "StrongPage/Slots/1/Add"));
    for (int r : rows) ASSERT_TRUE(tc->Tap("TreStore/SelectPage/List/Viewport/Content/" + std::to_string(r)));
    ASSERT_TRUE(tc->Tap("TreStore/SelectPage/OkBtn"));
  }
};

TEST_F(TreStore, WornRowsComeFirstThenTheExpUnitsAndTheMenuFollowsTheLordLevel) {
  // One below the gate of 19, so both menu entries are locked.
  Start(18);
  client::TreStorePanelCreate(*tc->client);
  tc->Frame();
  std::vector<std::pair<int64_t, int64_t>> rows;
  for (std::size_t i = 0; i < panel().RowCount(); ++i)
    rows.emplace_back(panel().RowAt(i)->id, panel().RowAt(i)->eid.value_or(0));
  // The worn purple before the red bag treasure, then the item-23 unit and the three item-22 units.
  const std::vector<std::pair<int64_t, int64_t>> want{{20010, 5}, {20050, 40}, {20010, 41}, {23, -100001},
                                                      {22, -1},   {22, -2},    {22, -3}};
  // Each exp item is spread into one row per unit with a negative eid, which keeps units apart
  // from real pieces. The worn piece's eid here is its slot number, 5.
  EXPECT_EQ(rows, want);
  EXPECT_FALSE(tc->IsShown(kList + "Guide"));

  ASSERT_TRUE(tc->Tap(Cell(0)));
  EXPECT_EQ(tc->Text(kList + "FloatMenu/強化/Tip"), "戰隊等級達到19開啟");
  EXPECT_EQ(tc->Text(kList + "FloatMenu/精煉/Tip"), "戰隊等級達到19開啟");
  EXPECT_FALSE(tc->IsShown(kList + "FloatMenu/去挑戰"));
  ASSERT_TRUE(tc->Tap(kList + "FloatMenu/強化"));
  EXPECT_FALSE(tc->IsShown(kPage)) << "below the gate nothing opens";

  // Changed in place with no event: the menu has to read the level when it is opened. Row 6 is an
  // exp unit, so from here the refusals come from the kind of row and no longer from the gate.
  user->role.level = 25;
  ASSERT_TRUE(tc->Tap(Cell(6)));
  EXPECT_TRUE(tc->IsShown(kList + "FloatMenu/去挑戰"));
  struct Entry {
    const char* entry;
    const char* toast;
  };
  for (const Entry& e : {Entry{"強化", "寶物經驗不可強化"}, Entry{"精煉", "寶物經驗不可精煉"}}) {
    ASSERT_TRUE(tc->Tap(Cell(6)));
    ASSERT_TRUE(tc->Tap(kList + "FloatMenu/" + e.entry));
    EXPECT_EQ(tc->LastToast(), e.toast);
  }
}

// Level 150 and grade 20 are the caps. A cap differs from the level gate: the entry shows a tip
// yet still opens the page, where the buttons are greyed.
TEST_F(TreStore, CappedTreasuresShowBothTipsAndStillOpenTheirPage) {
  Start(45, [](Json& r) {
    r["heros"]["heros"][0]["equips"][4]["level"] = 150;
    r["heros"]["heros"][0]["equips"][4]["grade"] = 20;
  });
  client::TreStorePanelCreate(*tc->client);
  tc->Frame();
  ASSERT_TRUE(tc->Tap(Cell(0)));
  EXPECT_EQ(tc->Text(kList + "FloatMenu/強化/Tip"), "強化等級已達上限");
  EXPECT_EQ(tc->Text(kList + "FloatMenu/精煉/Tip"), "精練等級已達上限");
  ASSERT_TRUE(tc->Tap(kList + "FloatMenu/強化"));
  EXPECT_TRUE(tc->IsShown(kPage + "StrongPage"));
  EXPECT_EQ(tc->Text(kPage + "StrongPage/Bar/Text"), "MAX");
  // The add button still takes the tap at the cap, but answers with a toast instead of the select
  // page.
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/Slots/1/Add"));
  EXPECT_EQ(tc->LastToast(), "寶物強化等級已達到最大");
  // `Tap` returns false when the target cannot be pressed, which is how these tests check a greyed
  // button.
  EXPECT_FALSE(tc->Tap(kPage + "StrongPage/StrongBtn")) << "greyed at the cap";
  ASSERT_TRUE(tc->Tap(kPage + "Tabs/精煉"));
  EXPECT_TRUE(tc->IsShown(kPage + "RefinePage/Tip"));
  EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Stone"));
  EXPECT_FALSE(tc->Tap(kPage + "RefinePage/RefineBtn"));
  // Opened by `Create`, the growth page's back button returns to the list.
  ASSERT_TRUE(tc->Tap(kPage + "BackBtn"));
  EXPECT_TRUE(tc->IsShown(kList));
  EXPECT_TRUE(panel().isOpen());
}

TEST_F(TreStore, FeedingSendsTheUnitsTakesThemOnceAndHoldsTheFlagTwoSeconds) {
  Start();
  Open("強化");
  EXPECT_EQ(tc->Text(kPage + "Tabs/強化/Text"), "<color=#FBECC3FF>強化</color>");
  // With empty slots the button is live, but the check happens on the client: a toast and no
  // request.
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  EXPECT_EQ(tc->LastToast(), "請添加寶物經驗");
  EXPECT_EQ(tc->server->Count("RequestTreasureUp"), 0u);

  // The candidates: the three item-22 units, the item-23 unit, then the clean bag copy of the grown
  // treasure's kind (the grown one and the worn pieces never; the red one at level 1 is clean too).
  std::vector<int64_t> eids;
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/Slots/1/Add"));
  for (const auto& c : panel().expTre()) eids.push_back(c.eid);
  // Three item-22 units, one item-23 unit and the two bag treasures.
  ASSERT_EQ(eids.size(), 6u);
  // Item 22 comes before item 23 here, the reverse of the treasure list.
  EXPECT_EQ(std::vector<int64_t>(eids.begin(), eids.begin() + 4),
            (std::vector<int64_t>{-1, -2, -3, -100001}));
  // Equal weights have no order among themselves.
  EXPECT_EQ(std::set<int64_t>(eids.begin() + 4, eids.end()), (std::set<int64_t>{40, 41}));
  ASSERT_TRUE(tc->Tap("TreStore/SelectPage/BackBtn"));
  EXPECT_TRUE(tc->IsShown(kPage + "StrongPage/Slots/1/Add")) << "back keeps the slots as they were";

  FeedThroughSelectPage({0, 1, 2});
  // From level 10 with no stored exp, seven levels cost 1000 + 1200 + 5 x 1000 = 7200. The three
  // units must together exceed that without passing 8200, where an eighth level would begin.
  EXPECT_EQ(tc->Text(kPage + "StrongPage/LevelGain"), "+7");
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  ASSERT_EQ(tc->server->Count("RequestTreasureUp"), 1u);
  const Json body = tc->server->Last("RequestTreasureUp")->body;
  EXPECT_EQ(body["mode"], 0);
  EXPECT_EQ(body["index"], 1);
  EXPECT_EQ(body["equip"], 5);
  // Units are sent as the negated item id, one entry per unit, not by the eids -1 to -3 that tell
  // them apart on the client.
  EXPECT_EQ(body["strongs"], Json({-22, -22, -22}));
  // The request mask takes a second tap; the flag holds a call that gets past it.
  panel().RequestTreStrong();
  EXPECT_EQ(tc->server->Count("RequestTreasureUp"), 1u) << "a double tap sends one request";

  // Level 12 deliberately differs from the 17 that the preview promised, so the checks below prove
  // that the reply's numbers are applied and not the client's own.
  Answer({{"result", ""}, {"exp", 300}, {"level", 12}});
  EXPECT_EQ(user->GetItem(22), 0);
  EXPECT_EQ(Worn().level, 12);
  EXPECT_EQ(Worn().gradeexp, 300);
  EXPECT_EQ(quests, (std::vector<std::pair<int64_t, int64_t>>{{6, 1}}));
  EXPECT_TRUE(panel().isTreUp()) << "the after-effect holds the flag";
  // The item-22 units are spent by now, so an auto-add that went through would put the item-23
  // unit, -100001, in the first slot.
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/AutoBtn"));
  EXPECT_FALSE(panel().selectExpTre()[0]->eid == -100001) << "auto-add waits for the after-effect";
  // Each fed slot's icon fades out over the 2 s with its picture hidden, then both are back at once.
  const std::string item = kPage + "StrongPage/Slots/1/Item";
  // Resolves the node anew on each call, so every reading is of the current scene.
  const auto alpha = [&] { return tc->host->scene.Resolve(item)->Get<host::Image>()->color.a; };
  tc->Advance(1.0);
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 255);
  EXPECT_FALSE(tc->host->scene.Resolve(item + "/Image")->activeSelf());
  // Brings the total to 2.1 s, just past the end of the effect.
  tc->Advance(1.1);
  EXPECT_EQ(alpha(), 255);
  EXPECT_TRUE(tc->host->scene.Resolve(item + "/Image")->activeSelf());
  EXPECT_FALSE(tc->Logged(host::LogLevel::Error, "FadeTo"));
  EXPECT_FALSE(panel().isTreUp());
  EXPECT_FALSE(panel().selectExpTre()[0]) << "the slots empty at the end";
  // Level 12 needs 1000, and the 300 is the exp from the reply.
  EXPECT_EQ(tc->Text(kPage + "StrongPage/Bar/Text"), "300 / 1000");
}

// Losing the connection ends the effect early. The feed was already taken by the reply, so leaving
// it in the slots would offer spent units again.
TEST_F(TreStore, ADisconnectDuringTheAfterEffectFreesTheFlagAndStillEmptiesTheSlots) {
  Start();
  Open("強化");
  FeedThroughSelectPage({0, 1});
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  Answer({{"result", ""}, {"exp", 300}, {"level", 12}});
  ASSERT_TRUE(panel().isTreUp());
  // A quarter of the way in, so the effect's normal end is still 1.5 s off when the connection
  // drops.
  tc->Advance(0.5);
  tc->server->Drop();
  tc->Frame();
  EXPECT_FALSE(panel().isTreUp());
  for (const auto& slot : panel().selectExpTre()) EXPECT_FALSE(slot) << "the spent feed leaves the slots";
  EXPECT_TRUE(tc->IsShown(kPage + "StrongPage/Slots/1/Add"));
  EXPECT_FALSE(tc->IsShown(kPage + "StrongPage/Slots/1/Item"));
  // What is fed next is not emptied by the effect's old end (the reconnecting mask covers the button).
  panel().OnAutoAddExpClick();
  ASSERT_TRUE(panel().selectExpTre()[0]);
  // Runs past the moment at which the first effect would have ended, to catch a timer that
  // outlived the disconnect.
  tc->Advance(2.0);
  EXPECT_TRUE(panel().selectExpTre()[0]);
}

// Seven units for five slots, so the filling order and the limit both show; the two bag treasures
// are also candidates, yet auto-add leaves them alone.
TEST_F(TreStore, AutoAddTakesTheExpUnitsOnlyAndTheSelectPageTakesFive) {
  Start(45, [](Json& r) {
    r["pack"]["items"]["22"] = 4;
    r["pack"]["items"]["23"] = 3;
  });
  Open("強化");
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/AutoBtn"));
  std::vector<int64_t> ids;
  for (const auto& s : panel().selectExpTre()) ids.push_back(s ? s->id : 0);
  EXPECT_EQ(ids, (std::vector<int64_t>{22, 22, 22, 22, 23}));
  // Slot names count from one, so this empties index 1.
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/Slots/2/Item/Remove"));
  EXPECT_FALSE(panel().selectExpTre()[1]);
  // The select page starts from the slots' four and refuses a sixth.
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/Slots/2/Add"));
  EXPECT_EQ(panel().sendWillSel().size(), 4u);
  // Rows 0 to 3 are item 22 and 4 to 6 item 23. Four are already chosen, so row 5 makes the fifth
  // and row 6 is refused.
  ASSERT_TRUE(tc->Tap("TreStore/SelectPage/List/Viewport/Content/5"));
  ASSERT_TRUE(tc->Tap("TreStore/SelectPage/List/Viewport/Content/6"));
  EXPECT_EQ(tc->LastToast(), "選擇寶物不能超過5個");
  EXPECT_EQ(panel().sendWillSel().size(), 5u);
}

TEST_F(TreStore, RefiningShowsItsCostsSendsTheFirstCopiesAndRaisesTheGradeAfterItsPause) {
  Start(45, [](Json& r) {
    r["heros"]["heros"][0]["equips"][4]["grade"] = 4;
    r["pack"]["items"]["71"] = 30;
    // With the default piece 41 these make four copies of the worn treasure, two more than grade 4
    // costs.
    for (int64_t eid : {50, 51, 52}) {
      r["pack"]["equips"][std::to_string(eid)] = {{"id", 20010},   {"eid", eid}, {"level", 1}, {"grade", 0},
                                                  {"gradeexp", 0}, {"wake", 0},  {"wexp", 0},  {"fee", 0}};
    }
  });
  Open("精煉");
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Stone/Count"), "30 / 10");
  // Seven characters at the count's size are 168 wide: the long form keeps to the right.
  EXPECT_EQ(tc->host->scene.Resolve(kPage + "RefinePage/Stone/Count")->Get<host::Text>()->alignment,
            host::TextAlignment::MiddleRight);
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Copies/Count"), "4 / 2");
  // Refining gives 30 of the first attribute per grade: 4 x 30 now, 5 x 30 after the next step.
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Cur/Attr1/Value"), "+120");
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Next/Attr1/Value"), "+150");
  // Read before the request so that the cost can be checked as a difference, whatever the account
  // holds.
  const int64_t gold = user->GetGold();
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/RefineBtn"));
  const Json body = tc->server->Last("RequestTreasureUp")->body;
  EXPECT_EQ(body["mode"], 1);
  const Json sent = body["strongs"];
  ASSERT_EQ(sent.size(), 2u);
  // The reply carries no new values: the client takes the 10 stones, 1000 gold and two sent copies
  // itself and raises the grade by one.
  Answer({{"result", ""}});
  EXPECT_EQ(user->GetItem(71), 20);
  EXPECT_EQ(user->GetGold(), gold - 1000);
  EXPECT_EQ(Worn().grade, 5);
  for (const auto& eid : sent) EXPECT_FALSE(user->GetPackEquip(eid.get<int64_t>()));
  EXPECT_EQ(user->GetPackEquipsById(20010).size(), 2u) << "only the two sent leave";
  // The data is already at grade 5 here; the label alone lags behind until the pause ends.
  EXPECT_EQ(tc->Text(kPage + "Showcase/Name").find("+5"), std::string::npos) << "the name waits";
  tc->Advance(1.9);
  EXPECT_NE(tc->Text(kPage + "Showcase/Name").find("+5"), std::string::npos);
  // Grade 5 needs no copies: none shown, none sent.
  EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Copies"));
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/RefineBtn"));
  // The key is left out altogether, rather than sent as an empty list.
  EXPECT_FALSE(tc->server->Last("RequestTreasureUp")->body.contains("strongs"));
}

// Everything is short at grade 4: 3 stones of 10, one copy of 2, and 999 gold of 1000. A short
// count turns red, and its text is laid out differently from a sufficient one.
TEST_F(TreStore, ShortCostsAreRedAndAGoldGainRedrawsThem) {
  Start(45, [](Json& r) {
    r["heros"]["heros"][0]["equips"][4]["grade"] = 4;
    r["pack"]["coin"] = 999;
  });
  Open("精煉");
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Stone/Count"), "<color=#FF4343FF>3 </color>/10");
  EXPECT_EQ(tc->host->scene.Resolve(kPage + "RefinePage/Stone/Count")->Get<host::Text>()->alignment,
            host::TextAlignment::MiddleCenter)
      << "\"3 /10\" is 120 wide: centred";
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Copies/Count"), "<color=#FF4343FF>1 </color>/ 2");
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Gold/Text"), "<color=#FF4343FF>1000</color>");
  EXPECT_FALSE(tc->Tap(kPage + "RefinePage/RefineBtn"));
  // Exactly the missing coin. The text is checked without a frame in between, so the redraw must
  // follow from the gain itself; having exactly the cost counts as enough.
  user->AddGold(1);
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Gold/Text"), "1000");
  // Bonuses at grades 3, 6 and 10 on a grade-4 treasure: the first unlocked.
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/SkillBtn"));
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Pop/Grade"), "當前精煉階數:4階");
  const std::string list = kPage + "RefinePage/Pop/List/Viewport/Content/";
  // Green marks an unlocked bonus and orange a locked one; the number in brackets is the grade
  // that unlocks it.
  EXPECT_EQ(tc->Text(list + "0/Text"), "<color=#00FF95FF>[技能1]\u3000生命+300(精煉至3開啟)</color>");
  EXPECT_EQ(tc->Text(list + "1/Text"), "<color=#FF945FFF>[技能2]\u3000暴擊+2.5%(精煉至6開啟)</color>");
  EXPECT_EQ(tc->Text(list + "2/Text"),
            "<color=#FF945FFF>[技能3]\u300015%機率反彈物理百分比傷害+30%(精煉至10開啟)</color>");
  // At grade 6 the second unlocks too, the third stays locked.
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/Pop/Bg"));
  // Hero position 1, slot 5, two grades: 4 becomes 6, which is exactly the second bonus's
  // threshold.
  user->BattleHeroEquipGradeUp(1, 5, 2);
  ASSERT_TRUE(tc->Tap(kPage + "RefinePage/SkillBtn"));
  EXPECT_EQ(tc->Text(list + "1/Text"), "<color=#00FF95FF>[技能2]\u3000暴擊+2.5%(精煉至6開啟)</color>");
  // `rfind` from position 0 is a prefix test: it compares the colour and label and ignores the
  // rest of the line.
  EXPECT_EQ(tc->Text(list + "2/Text").rfind("<color=#FF945FFF>[技能3]", 0), 0u);
  // Leaving the tab hides the popup with its section; it shows again when the section returns.
  ASSERT_TRUE(tc->Tap(kPage + "Tabs/強化"));
  EXPECT_FALSE(tc->IsShown(kPage + "RefinePage/Pop"));
  ASSERT_TRUE(tc->Tap(kPage + "Tabs/精煉"));
  EXPECT_TRUE(tc->IsShown(kPage + "RefinePage/Pop"));
  // `ShowGrow` on the tab shown does nothing; opened by `CreateExtend`, back closes the screen.
  client::TreStorePanelShowGrow(*tc->client, PieceAddress::Of(5), "精煉");
  EXPECT_TRUE(tc->IsShown(kPage + "RefinePage/Pop"));
  ASSERT_TRUE(tc->Tap(kPage + "BackBtn"));
  tc->Frame();
  EXPECT_FALSE(panel().isOpen());
}

// Once the result is empty the server has accepted the feed, so the units leave the bag even if
// the other fields are unusable. Level and exp must both hold before either is applied.
TEST_F(TreStore, AStrengthenReplyItCannotTrustTakesTheFeedAndAppliesNothing) {
  struct Case {
    const char* name;
    Json reply;
    const char* line;
  };
  // The worn treasure is level 10, so 9 would be a step back. A level above 150 is logged with the
  // same message as a value of the wrong type, and a number given as a string is rejected, not
  // converted.
  const Case cases[] = {
      {"level below the treasure's",
       {{"result", ""}, {"exp", 0}, {"level", 9}},
       "level is below the treasure's"},
      {"level past the cap", {{"result", ""}, {"exp", 0}, {"level", 151}}, "level is not a whole number"},
      {"negative exp", {{"result", ""}, {"exp", -1}, {"level", 12}}, "exp is not a whole number"},
      {"exp not a number", {{"result", ""}, {"exp", "300"}, {"level", 12}}, "exp is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh account for each case, since the one before has already spent a unit.
    Start();
    Open("強化");
    FeedThroughSelectPage({0});
    ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
    Answer(c.reply);
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "RequestTreasureUp: " + std::string(c.line)));
    EXPECT_EQ(user->GetItem(22), 2) << "the server took the feed";
    EXPECT_EQ(Worn().level, 10);
    EXPECT_EQ(Worn().gradeexp, 0);
  }
  // A refusal toasts and changes nothing; a disconnect frees the flag.
  Start();
  Open("強化");
  FeedThroughSelectPage({0});
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  // A non-empty result is the refusal and doubles as the toast text. The slots keep their feed,
  // which is why the next tap can send again without refilling.
  Answer({{"result", "寶物不存在"}});
  EXPECT_EQ(tc->LastToast(), "寶物不存在");
  EXPECT_EQ(user->GetItem(22), 3);
  EXPECT_FALSE(panel().isTreUp());
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  EXPECT_TRUE(panel().isTreUp());
  tc->server->Drop();
  tc->Frame();
  EXPECT_FALSE(panel().isTreUp());
}

// 700 stays below the 1000 that level 10 needs, so the level is unchanged; the exp, the spent unit
// and the daily task must still come through.
TEST_F(TreStore, TheReplysLevelAndExpAreAppliedEvenWithoutALevelGained) {
  Start();
  Open("強化");
  FeedThroughSelectPage({0});
  ASSERT_TRUE(tc->Tap(kPage + "StrongPage/StrongBtn"));
  Answer({{"result", ""}, {"exp", 700}, {"level", 10}});
  EXPECT_EQ(user->GetItem(22), 2);
  EXPECT_EQ(Worn().level, 10);
  EXPECT_EQ(Worn().gradeexp, 700);
  EXPECT_EQ(quests, (std::vector<std::pair<int64_t, int64_t>>{{6, 1}}));
  // The flag is the module's: a hide does not free it, the end of the after-effect does.
  ASSERT_TRUE(panel().isTreUp());
  panel().ClosePanel();
  tc->Frame();
  EXPECT_TRUE(panel().isTreUp());
  // The effect has to run to its end with the panel closed, otherwise the flag would block feeding
  // after reopening.
  tc->Advance(2.1);
  EXPECT_FALSE(panel().isTreUp());
}

TEST_F(TreStore, ABagTreasureIsNeverItsOwnFeedNorItsOwnCopyAndGrownPiecesAreNoCandidates) {
  // Piece 42 is the red treasure at level 2, a single level above what still counts as clean.
  Start(45, [](Json& r) {
    r["pack"]["equips"]["42"] = {{"id", 20050},   {"eid", 42}, {"level", 2}, {"grade", 0},
                                 {"gradeexp", 0}, {"wake", 0}, {"wexp", 0},  {"fee", 0}};
  });
  client::TreStorePanelCreateExtend(*tc->client, PieceAddress::Of(41), "強化");
  tc->Frame();
  ASSERT_TRUE(panel().page().target());
  // The same call that takes a worn slot number also takes a bag eid; the page resolves 41 to a
  // bag address.
  EXPECT_EQ(*panel().page().target(), PieceAddress::InBag(41));
  std::set<int64_t> pieces;
  for (const auto& c : panel().CollectExpTre())
    if (c.eid > 0) pieces.insert(c.eid);
  EXPECT_EQ(pieces, (std::set<int64_t>{40})) << "not itself, not the worn one, not the level-2 one";
  ASSERT_TRUE(tc->Tap(kPage + "Tabs/精煉"));
  // Grade 0 costs one copy. The bag's one piece of this kind is the target itself, and the worn
  // one does not count either, so there are none.
  EXPECT_EQ(tc->Text(kPage + "RefinePage/Copies/Count"), "<color=#FF4343FF>0 </color>/ 1");
  EXPECT_FALSE(tc->Tap(kPage + "RefinePage/RefineBtn"));
}

TEST_F(TreStore, ATreasureThatCannotBeFoundOrAMissingCostRowGreysTheButtons) {
  struct Case {
    const char* name;
    PieceAddress asked;
    bool holes;
    std::vector<std::string> lines;
  };
  // The last case opens the worn treasure, level 10 and grade 0, against tables without exactly
  // those rows. Each case also names the log lines it must leave.
  const Case cases[] = {
      {"no such piece", PieceAddress::Of(777), false, {"裝備強化請求參數異常equip:nil isPack:nil"}},
      {"a piece of equipment", PieceAddress::Of(1), false, {"寶物錯誤的position 10010"}},
      {"no row for its level or grade",
       PieceAddress::Of(5),
       true,
       {"GetTrestrCost error,id:10", "獲取寶物強化費用錯誤 10", "GetTrereCost error,id:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(45, {}, c.holes);
    client::TreStorePanelCreateExtend(*tc->client, c.asked, "強化");
    tc->Frame();
    EXPECT_FALSE(tc->Tap(kPage + "StrongPage/StrongBtn"));
    EXPECT_FALSE(tc->Tap(kPage + "StrongPage/AutoBtn"));
    // Called directly to get past the greyed buttons: the requests themselves must also refuse, as
    // the zero count at the end confirms.
    panel().RequestTreStrong();
    panel().RequestTreGrade();
    // With no target the tab may not respond, so a failed tap is accepted in that case but not
    // when a treasure was found.
    ASSERT_TRUE(tc->Tap(kPage + "Tabs/精煉") || !panel().page().target());
    EXPECT_FALSE(tc->Tap(kPage + "RefinePage/RefineBtn"));
    for (const std::string& line : c.lines) EXPECT_TRUE(tc->Logged(host::LogLevel::Error, line)) << line;
    EXPECT_EQ(tc->server->Count("RequestTreasureUp"), 0u);
  }
}

TEST_F(TreStore, WithNoTreasureAtAllTheGuideShows) {
  // Every source of rows has to go: the worn piece, both bag treasures and both exp items, since a
  // single exp unit would already make a row and keep the guide hidden.
  Start(45, [](Json& r) {
    r["heros"]["heros"][0]["equips"][4] = nullptr;
    r["pack"]["equips"].erase("40");
    r["pack"]["equips"].erase("41");
    r["pack"]["items"]["22"] = 0;
    r["pack"]["items"]["23"] = 0;
  });
  client::TreStorePanelCreate(*tc->client);
  tc->Frame();
  EXPECT_EQ(panel().RowCount(), 0u);
  EXPECT_TRUE(tc->IsShown(kList + "Guide"));
}

}  // namespace
