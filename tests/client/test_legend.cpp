// The relic screen on the relic account, played through taps and the fake server: the gate and the
// "Holy" dot, the strip, activation, stars, election, feeding, infusion and the legendary hero's
// arrival, level-up, arms reveal and awakening, one request per double tap, and the bad replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/Open.h"
#include "host/core/EventHub.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "support/Accounts.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::LegendPanel;
using host::Json;
using testsupport::TestClient;

// The fragment item of a relic has the relic's id plus one: 42011 belongs to relic 42010, 42031 to
// 42030 and 42051 to 42050. Gold, gems and spirit stones are held as items too, so Held and Set
// below work on all of them; the login reply gives the gold as the pack's coin field.
constexpr int64_t kChip10 = 42011, kChip30 = 42031, kChip50 = 42051, kStone = 160, kGem = 10, kGold = 11;

// Each test calls Start for a new logged-in client, then Open to show the panel, and from there
// works with taps and with replies made by Answer. Handlers are called on the panel directly where
// a greyed, hidden or masked button would stop the tap before the handler's own check could run.
// Members are destroyed in reverse order, so the listeners' owner goes before the client that
// holds the hub.
struct RelicScreen : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  // Points into the current client, so it is set again by each Start; a copy taken before a second
  // Start would dangle.
  client::GameUser* user = nullptr;
  host::Lifetime owner;
  // Every "Holy" dot event since Start, in order, so that tests can look at the first announcement
  // as well as the latest state.
  std::vector<std::pair<std::string, std::optional<bool>>> dots;
  std::vector<std::pair<int64_t, int64_t>> progress;

  // May run several times in one test, once per table row. The owner is renewed and both histories
  // are emptied before the old client is replaced, so no row sees another row's events.
  void Start(const std::function<void(Json&)>& edit = {}) {
    owner.Renew();
    dots.clear();
    progress.clear();
    // The listeners are added before the login below, so events raised while logging in are
    // recorded too.
    tc = std::make_unique<TestClient>();
    tc->host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "Holy") dots.emplace_back(e.key, e.on);
    });
    tc->host->hub.Listen<client::UpdateLimitActivityProgress>(
        owner,
        [this](const client::UpdateLimitActivityProgress& e) { progress.emplace_back(e.kind, e.value); });
    testsupport::LogInWith(*tc, "relic", [&](Json& r) {
      // These two awards are zeroed before the test's own edit runs, so the edit has the last word
      // on everything in the reply.
      r["offawards"]["gold"] = 0;
      r["offawards"]["exp"] = 0;
      if (edit) edit(r);
    });
    user = &tc->Get<client::GameUser>();
    // Drops what the login itself sent. Counts such as Count("RequestRelicOn") and the "sends
    // nothing on opening" check therefore start from zero.
    tc->server->sent.clear();
  }
  LegendPanel& Panel() { return tc->Get<LegendPanel>(); }
  // Also used for a second showing after BackBtn, on the same client and the same panel object.
  void Open() {
    client::LegendPanelCreate(*tc->client);
    tc->Advance(0.1);
  }
  ::testing::AssertionResult Tap(const std::string& path) { return tc->Tap("Legend/" + path); }
  std::string Text(const std::string& path) { return tc->Text("Legend/" + path); }
  bool Shown(const std::string& path) { return tc->IsShown("Legend/" + path); }
  // Gives null when no node has that path; the activation test relies on this to see that the ring
  // was removed and not just hidden.
  host::Node* Node(const std::string& path) { return tc->Under("Legend").Node(path); }
  // A missing node reads as not grey, so a false result does not prove that the button exists.
  bool Greyed(const std::string& path) {
    host::Node* n = Node(path);
    return n && n->grey;
  }
  // Answers the last request of that name with `body` (its `seq` added).
  void Answer(const std::string& name, Json body) {
    const auto* last = tc->server->Last(name);
    // A fatal failure here leaves Answer only, and the calling test carries on. The same holds for
    // Cell and for the lambdas that use ASSERT further down.
    ASSERT_NE(last, nullptr) << name;
    // The reply carries the seq of the request it answers. The body is taken by value because it
    // is changed here, which lets the tables of cases pass their replies unaltered.
    body["seq"] = last->body["seq"];
    tc->server->Send(name, body);
    tc->Frame();
  }
  // Strip cells are numbered from 1; in these tests cells 1, 2 and 3 are relics 42010, 42030 and
  // 42050.
  void Cell(int i) { ASSERT_TRUE(Tap("Strip/Viewport/Content/" + std::to_string(i))); }
  int64_t Held(int64_t item) { return user->GetItemNum(item); }
  // Adds the difference instead of writing the count, so the change takes the same AddItem path as
  // any other. With 30 held, Set(item, 5) adds -25.
  void Set(int64_t item, int64_t n) { user->AddItem(item, n - Held(item)); }
};

// Counts the node itself and everything below it, hidden nodes included, so a node that is left
// behind unseen still changes the total.
std::size_t CountNodes(const host::Node& n) {
  std::size_t c = 1;
  for (const auto& child : n.children()) c += CountNodes(*child);
  return c;
}

// The model loads asked of the host since `from` calls ago (the relic and hero bundles).
std::size_t ModelLoads(const host::HostResources& r) {
  std::size_t n = 0;
  // rfind(prefix, 0) == 0 is a starts-with test. The call list only grows here, so the result
  // means something only as the difference between two readings.
  for (const auto& call : r.Calls())
    if (call.op == "LoadAssetFromBundle" &&
        (call.bundle.rfind("holy", 0) == 0 || call.bundle.rfind("legendhero", 0) == 0))
      ++n;
  return n;
}

// With the defaults the relic has no legendary hero, no experience and no infusion points. The
// awakening test uses that to replace an account relic that does have a hero.
Json Relic(int64_t id, int64_t star, int64_t level, int64_t hero = 0, int64_t hlvl = 0, int64_t hwlvl = 0) {
  return {{"id", id},   {"star", star}, {"exp", 0},     {"level", level}, {"attrs", Json::array()},
          {"count", 0}, {"hero", hero}, {"hlvl", hlvl}, {"hwlvl", hwlvl}};
}

TEST(RelicRules, SnapPriceAndPreviewArithmetic) {
  // The snap: 60 past a boundary moves by 60 - 104, 50 by +50, on any cell.
  struct Snap {
    double scrolled, shift;
  };
  // Only the offset inside a cell counts, and cells are 114 wide: 114 * 3 + 60 is 60 past a
  // boundary and gives -44, just as 60 does, while 114 * 2 + 50 gives 50. On a boundary there is
  // nothing to move.
  for (const Snap& s :
       {Snap{60, -44}, Snap{50, 50}, Snap{114 * 3 + 60, -44}, Snap{114 * 2 + 50, 50}, Snap{0, 0}})
    EXPECT_DOUBLE_EQ(client::legend::SnapShift(s.scrolled), s.shift) << s.scrolled;
  struct Price {
    int64_t paid, price;
  };
  // The price is 1000 plus 500 for each infusion already paid, held at 10000: 17 paid gives 9500,
  // 18 gives 10000, and 40 still gives 10000.
  for (const Price& p : {Price{0, 1000}, Price{1, 1500}, Price{17, 9500}, Price{18, 10000}, Price{40, 10000}})
    EXPECT_EQ(client::legend::InfusionPrice(p.paid), p.price) << p.paid;
  // The preview ends at a missing row, a row of 0 and the cap.
  client::HolyexpRow r30{5, 30}, r40{6, 40}, zero{7, 0};
  // Leaving level 5 costs 30 and leaving level 6 costs 40. Level 7 has a row of 0, and other
  // levels have no row at all.
  const auto rows = [&](int64_t l) -> const client::HolyexpRow* {
    return l == 5 ? &r30 : l == 6 ? &r40 : l == 7 ? &zero : nullptr;
  };
  // 70 pays 30 and then 40 exactly, so two levels are gained. Level 7 is then reached, whose row
  // of 0 ends the count with nothing more needed.
  auto p = client::legend::CountExp(rows, 5, 70);
  EXPECT_EQ(p.levels, 2);
  EXPECT_EQ(p.need, 0);
  // 60 pays the 30 of level 5, and the 30 left over is short of the 40 that level 6 asks, so one
  // level is gained.
  p = client::legend::CountExp(rows, 5, 60);
  EXPECT_EQ(p.levels, 1);
  EXPECT_EQ(p.rest, 30);
  EXPECT_EQ(p.need, 40);
  // Every level costs 30 here and the amount could pay for millions of them, so only the cap can
  // stop the count: from level 1 to level 100 is 99 levels.
  EXPECT_EQ(client::legend::CountExp([&](int64_t) { return &r30; }, 1, 1e9).levels, 99);
}

// The gate has two sides: below level 90 the screen answers with a toast, and the dot stays off
// however many fragments are held.
TEST_F(RelicScreen, BelowLevel90NothingOpensAndTheDotWaitsForTheNextFragmentChange) {
  Start([](Json& r) {
    r["role"]["level"] = 89;
    r["pack"]["items"]["42051"] = 25;
  });
  tc->host->hub.Broadcast(client::kInitRedPoint);
  ASSERT_FALSE(dots.empty());
  // The first evaluation is announced even when false.
  EXPECT_EQ(dots.front().second, std::optional<bool>(false));
  Open();
  EXPECT_EQ(tc->LastToast(), "戰隊等級達到<color=#01DB2AFF>90</color>級開啟");
  EXPECT_FALSE(tc->IsShown("Legend"));
  // Writing the level straight into the role raises no evaluation of the dot, so the last event is
  // still false. The AddItem below is what makes the dot look at the level again.
  user->role.level = 90;
  EXPECT_EQ(dots.back().second, std::optional<bool>(false));
  // Brings the fragments of relic 42050, which this account does not own, from 25 to 26; the 25 an
  // activation takes are there.
  user->AddItem(kChip50, 1);
  EXPECT_EQ(dots.back().second, std::optional<bool>(true));
  // An owned relic's fragments never light it.
  user->AddItem(kChip50, -26);
  // Relic 42010 is owned on this account, so even 100 more of its fragments have nothing to
  // activate.
  user->AddItem(kChip10, 100);
  EXPECT_EQ(dots.back().second, std::optional<bool>(false));
}

TEST_F(RelicScreen, OpensOnTheElectedRelicInTheRelicViewWhereverItWasLeft) {
  Start();
  Open();
  ASSERT_TRUE(tc->IsShown("Legend"));
  EXPECT_EQ(Panel().state().CurId(), 42030);
  EXPECT_TRUE(Shown("Strip/Viewport/Content/2/Select"));
  EXPECT_TRUE(Shown("Strip/Viewport/Content/2/Elect"));
  // The elected relic is in cell 2, one cell of 114 from the start, so the content stands 114 to
  // the left.
  EXPECT_EQ(Node("Strip/Viewport/Content")->anchoredPosition.x, -114);
  EXPECT_EQ(Text("BattleBtn/Text"), "已上陣");
  EXPECT_EQ(Text("HolyInfo/SkillLevel"), "圣物技能LV2");
  // Cells 7 to 11 are grey and deaf.
  EXPECT_FALSE(Tap("Strip/Viewport/Content/8"));
  ASSERT_TRUE(Tap("Head"));
  EXPECT_TRUE(Shown("HeroView"));
  ASSERT_TRUE(Tap("HeroView/Tabs/覺醒"));
  EXPECT_TRUE(Shown("HeroView/Awaken"));
  EXPECT_EQ(Text("HeroView/Tabs/覺醒/Text"), "<color=#FBECC3FF>覺醒</color>");
  // Leaves from the hero view with the awakening tab open, which is the state the next showing
  // must not keep.
  ASSERT_TRUE(Tap("BackBtn"));
  // The showing after: the relic view, the level-up tab marked, no model kept.
  EXPECT_EQ(Panel().PooledModels(), 0u);
  Open();
  EXPECT_FALSE(Shown("HeroView"));
  EXPECT_TRUE(Shown("HolyInfo"));
  // Tab 0 is the level-up tab; the colour around its label below is how a chosen tab is marked.
  EXPECT_EQ(Panel().state().curTab, 0);
  EXPECT_EQ(Text("HeroView/Tabs/升級/Text"), "<color=#FBECC3FF>升級</color>");
  // Covers both openings, as well as the view and tab changes between them.
  EXPECT_EQ(tc->server->sent.size(), 0u) << "the screen sends nothing on opening";
}

TEST_F(RelicScreen, ActivationTakesExactlyTwentyFiveAndTheFirstRelicIsElected) {
  // Without relics, the first activation elects; the second leaves the election alone.
  Start([](Json& r) {
    // No relics and an elected id of 0 give an account that has elected nothing. 24 fragments are
    // one short of an activation, and 30 leave a visible rest of 5.
    r["heros"]["relics"] = Json::object();
    r["heros"]["relicid"] = 0;
    r["pack"]["items"]["42011"] = 24;
    r["pack"]["items"]["42031"] = 30;
  });
  Open();
  // With nothing elected the screen falls back to the first relic of the strip.
  EXPECT_EQ(Panel().state().CurId(), 42010);
  EXPECT_EQ(Text("UpStar/UpStarBtn/Text"), "激活");
  EXPECT_EQ(Text("UpStar/Num"), "<color=#ff0000>24</color>/25");
  EXPECT_TRUE(Greyed("UpStar/UpStarBtn"));
  EXPECT_TRUE(Shown("Strip/Viewport/Content/1/Fx") == false);
  // Makes 25 while the screen is open. The ring must light from the item change alone, without a
  // new showing.
  user->AddItem(kChip10, 1);
  EXPECT_TRUE(Shown("Strip/Viewport/Content/1/Fx"));
  ASSERT_TRUE(Tap("UpStar/UpStarBtn"));
  // While it is pending the request layer's mask covers the screen; the step refuses a second send too.
  EXPECT_FALSE(Tap("UpStar/UpStarBtn"));
  Panel().LegUpStar();
  EXPECT_EQ(tc->server->Count("RequestRelicOn"), 1u);
  EXPECT_EQ(tc->server->Last("RequestRelicOn")->body["relic"], 42010);
  // An empty result means success, and a null one does too, as the second activation below shows.
  // A result with text is a refusal, and that text is toasted as it stands.
  Answer("RequestRelicOn", {{"result", ""}});
  EXPECT_EQ(Held(kChip10), 0);
  ASSERT_NE(user->GetHoly(42010), nullptr);
  EXPECT_EQ(user->GetElectHoly(), 42010);
  // The first relic is elected by the client itself when the activation succeeds; no separate
  // request for the change of election goes out.
  EXPECT_EQ(tc->server->Count("RequestRelicChange"), 0u);
  EXPECT_EQ(Text("BattleBtn/Text"), "已上陣");
  EXPECT_TRUE(Shown("Strip/Viewport/Content/1/Elect"));
  EXPECT_EQ(Node("Strip/Viewport/Content/1/Fx"), nullptr) << "the ring is gone for good";
  EXPECT_TRUE(Shown("ExHero"));
  EXPECT_EQ(Text("ExHero/SkillName"), "圣物技能");
  EXPECT_EQ(Text("ExHero/Skill"), tc->Get<client::Parser>().GetHoly(42010)->String("des"));
  // Gives the model time to load into the box before it is counted. Closing the box must take it
  // out again.
  tc->Advance(0.2);
  EXPECT_EQ(Node("ExHero/Model")->childCount(), 1u);
  ASSERT_TRUE(Tap("ExHero/CloseBtn"));
  EXPECT_EQ(Node("ExHero/Model")->childCount(), 0u);
  Cell(2);
  ASSERT_TRUE(Tap("UpStar/UpStarBtn"));
  Answer("RequestRelicOn", {{"result", nullptr}});
  // 30 held less the 25 of the activation.
  EXPECT_EQ(Held(kChip30), 5);
  EXPECT_EQ(user->GetElectHoly(), 42010);
  EXPECT_EQ(Text("BattleBtn/Text"), "上陣");
  ASSERT_TRUE(Tap("ExHero/CloseBtn"));
  // A refusal toasts and changes nothing.
  Cell(3);
  // Exactly enough for the button to take the tap. The 25 must still be there after the refusal,
  // which shows that the cost is taken on a good reply and not on sending.
  Set(kChip50, 25);
  ASSERT_TRUE(Tap("UpStar/UpStarBtn"));
  Answer("RequestRelicOn", {{"result", "圣物不可激活"}});
  EXPECT_EQ(tc->LastToast(), "圣物不可激活");
  EXPECT_EQ(Held(kChip50), 25);
  EXPECT_EQ(user->GetHoly(42050), nullptr);
}

TEST_F(RelicScreen, StarsAndTheSkillLinesTheyReach) {
  struct Case {
    int64_t star, held;
    std::string toast;  // empty: the star-up is sent and succeeds
    int64_t starAfter;
    std::string skillLevel, skillField;
  };
  // A star-up costs 20 fragments from star 1, 30 from star 2 and 60 from star 4; star 5 is the
  // last. The skill line changes at stars 3 and 5 only: stars 1 and 2 show LV1, 3 and 4 show LV2,
  // and 5 shows LV3.
  const std::vector<Case> cases = {
      {4, 59, "圣物碎片不足無法升星", 4, "圣物技能LV2", "des3"},
      {4, 60, "", 5, "圣物技能LV3", "des5"},
      {1, 20, "", 2, "圣物技能LV1", "des"},
      {2, 30, "", 3, "圣物技能LV2", "des3"},
      {5, 500, "圣物已達最高星級", 5, "圣物技能LV3", "des5"},
  };
  for (const Case& c : cases) {
    // Names the case by one number, for example 4059 for star 4 with 59 fragments held.
    SCOPED_TRACE(c.star * 1000 + c.held);
    Start([&](Json& r) {
      r["heros"]["relics"]["42010"] = Relic(42010, c.star, 20);
      r["heros"]["relicid"] = 42010;
      r["pack"]["items"]["42011"] = c.held;
    });
    Open();
    // Short of fragments the button is greyed, and at star 5 the box is gone: the handler answers alone.
    if (c.toast.empty())
      ASSERT_TRUE(Tap("UpStar/UpStarBtn"));
    else
      Panel().LegUpStar();
    if (!c.toast.empty()) {
      EXPECT_EQ(tc->LastToast(), c.toast);
      EXPECT_EQ(tc->server->Count("RequestRelicUp"), 0u);
    } else {
      // Star-up and feeding share one request and differ in mode: 0 here, 1 for feeding.
      EXPECT_EQ(tc->server->Last("RequestRelicUp")->body["mode"], 0);
      Answer("RequestRelicUp", Json::object({{"result", ""}}));
      // The successful cases hold exactly the price, so any other charge would leave a number
      // other than zero.
      EXPECT_EQ(Held(kChip10), 0);
      // Lets the star-up effect run before the skill line and the star clips are read.
      tc->Advance(0.6);
    }
    EXPECT_EQ(user->GetHoly(42010)->star, c.starAfter);
    EXPECT_EQ(Text("HolyInfo/SkillLevel"), c.skillLevel);
    EXPECT_EQ(Text("HolyInfo/Skill"), tc->Get<client::Parser>().GetHoly(42010)->String(c.skillField));
    if (c.starAfter == 5) {
      // At the last star there is nothing left to buy, so the box goes and all five stars settle
      // in the same idle clip.
      EXPECT_FALSE(Shown("UpStar"));
      for (int i = 1; i <= 5; ++i) {
        auto* a = Node("Plate/Stars/" + std::to_string(i))->Get<host::SkeletalAnimator>();
        EXPECT_EQ(a->clip(), "idle_2") << i;
      }
    }
  }
}

TEST_F(RelicScreen, FeedingChecksPreviewsAndTakesWhatWasFed) {
  struct Case {
    int64_t star, level;
    std::vector<int> taps;  // feeding cells tapped in order
    int64_t gold;
    std::string toast;  // empty: sent
  };
  // Each fed fragment costs 500000 gold, so three need 1500000, and the last two cases sit one
  // coin either side of that. The star sets the highest level: star 0 is full at level 1, star 3
  // at 60, and star 5 at 100, where the toast names the final limit instead of asking for a star.
  const std::vector<Case> cases = {
      {1, 18, {}, 10000000, "請添加圣物碎片"},
      {0, 1, {1}, 10000000, "圣物等級大于當前等級上限，請升星"},
      {5, 100, {1}, 10000000, "圣物等級已達上限"},
      {3, 60, {1}, 10000000, "圣物等級大于當前等級上限，請升星"},
      {1, 18, {1, 1, 3}, 1499999, "金幣不足無法升級"},
      {1, 18, {1, 1, 3}, 1500000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star * 1000 + c.level);
    Start([&](Json& r) {
      r["heros"]["relics"]["42010"] = Relic(42010, c.star, c.level);
      r["heros"]["relicid"] = 42010;
      r["pack"]["coin"] = c.gold;
    });
    Open();
    // The tap is tried first in every case; only at level 100, where the button is hidden, may it
    // fail.
    ASSERT_TRUE(Tap("HolyInfo/AddExpBtn") || c.level == 100);
    if (c.level == 100) {
      EXPECT_FALSE(Shown("HolyInfo/AddExpBtn"));
      EXPECT_TRUE(Shown("HolyInfo/Max"));
      // The handler still opens the popup at level 100, and the cell taps below depend on that.
      Panel().AddHolyExp();
      tc->Frame();
    }
    for (int cell : c.taps) ASSERT_TRUE(Tap("ExpPanel/Cells/" + std::to_string(cell)));
    const bool shortGold = c.gold < 500000 * static_cast<int64_t>(c.taps.size());
    if (!c.taps.empty()) {
      EXPECT_EQ(Greyed("ExpPanel/GradeBtn"), shortGold);
    }
    // Called directly, since a greyed button would not let the shortage of gold reach the check.
    Panel().HolyUpLV();
    tc->Frame();
    if (!c.toast.empty()) {
      EXPECT_EQ(tc->LastToast(), c.toast);
      EXPECT_EQ(tc->server->Count("RequestRelicUp"), 0u);
      continue;
    }
    const auto* sent = tc->server->Last("RequestRelicUp");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->body["mode"], 1);
    // The taps 1, 1, 3 become counts by fragment item: two from cell 1 and one from cell 3. Cells
    // that were not tapped are not listed.
    EXPECT_EQ(sent->body["mats"], (Json{{"42011", 2}, {"42051", 1}}));
    // The level goes from 18 to 6 on purpose: the client takes the level and the experience from
    // the reply and does not work them out from what was fed.
    Answer("RequestRelicUp", {{"result", ""}, {"level", 6}, {"exp", 12}});
    // The gold held was exactly three times 500000. The fragments below drop by two and by one,
    // which are the amounts sent.
    EXPECT_EQ(Held(kGold), 0);
    EXPECT_EQ(Held(kChip10), 118);
    EXPECT_EQ(Held(kChip50), 24);
    EXPECT_EQ(user->GetHoly(42010)->level, 6);
    EXPECT_EQ(user->GetHoly(42010)->exp, 12);
    // The popup stays open for another feeding, but its counts are back to zero, so the button
    // that takes one away is hidden.
    EXPECT_TRUE(Shown("ExpPanel"));
    EXPECT_FALSE(Shown("ExpPanel/Cells/1/SubBtn"));
  }
}

TEST_F(RelicScreen, AFeedingCellNeverTakesMoreThanIsHeldAndThePreviewFollows) {
  Start([](Json& r) {
    r["heros"]["relics"]["42010"] = Relic(42010, 1, 5);
    r["heros"]["relicid"] = 42010;
    r["pack"]["items"]["42051"] = 3;
  });
  Open();
  ASSERT_TRUE(Tap("HolyInfo/AddExpBtn"));
  EXPECT_FALSE(Tap("HolyInfo/AddExpBtn")) << "the popup covers the page";
  // Four taps with three held. The fourth still lands on the cell, and only the count refuses to
  // go on.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("ExpPanel/Cells/3"));
  EXPECT_EQ(Text("ExpPanel/Cells/3/Num"), "3/3");
  // The counts are indexed from 0, so cell 3 is entry 2.
  EXPECT_EQ(Panel().state().feedCounts[2], 3);
  // Three fragments at 500000 make 1500000, shown in units of ten thousand as 150萬.
  EXPECT_EQ(Text("ExpPanel/Gold"), "<color=#ffffff>150萬</color>");
  ASSERT_TRUE(Tap("ExpPanel/Cells/3/SubBtn"));
  EXPECT_EQ(Text("ExpPanel/Cells/3/Num"), "2/3");
  // A tap on the background closes the popup. Reopening it starts from zero again, and nothing was
  // spent.
  ASSERT_TRUE(Tap("ExpPanel/Bg"));
  ASSERT_TRUE(Tap("HolyInfo/AddExpBtn"));
  EXPECT_EQ(Panel().state().feedCounts[2], 0);
  EXPECT_EQ(Text("ExpPanel/Gold"), "0");
  // Fed to an unowned relic: the toast first.
  ASSERT_TRUE(Tap("ExpPanel/Bg"));
  Cell(3);
  ASSERT_TRUE(Tap("HolyInfo/AddExpBtn"));
  EXPECT_EQ(tc->LastToast(), "請先激活圣物");
}

TEST_F(RelicScreen, GemInfusionsPriceLimitAndCount) {
  Start([](Json& r) {
    r["role"]["vip"] = 3;
    r["relicCount"] = 5;
  });
  client::Parser& parser = tc->Get<client::Parser>();
  // Guards the case itself: relicCount 5 stands for "used up" only while the table gives VIP 3
  // five infusions a day.
  ASSERT_EQ(parser.GetVip(3)->Int("dailyglory"), 5);
  Open();
  // Five infusions already made today: 1000 + 5 * 500 = 3500. The 3499 gems set below are one
  // short.
  EXPECT_EQ(Text("HolyInfo/Refine/CommonRefineBtn/Cost"), "3500");
  // Short of gems comes first, then the daily limit.
  Set(kGem, 3499);
  // Either outcome is fine, a tap that lands or a greyed button. The direct call that follows
  // makes sure the handler has run.
  ASSERT_TRUE(Tap("HolyInfo/Refine/CommonRefineBtn") || Greyed("HolyInfo/Refine/CommonRefineBtn"));
  Panel().CommonRefine();
  EXPECT_EQ(tc->LastToast(), "鉆石不足無法注靈");
  // With enough gems the first check passes, so the same call now reaches the daily limit.
  Set(kGem, 100000);
  Panel().CommonRefine();
  EXPECT_EQ(tc->LastToast(), "今日鉆石注靈已達上限");
  EXPECT_EQ(tc->server->Count("RequestRelicActivate"), 0u);
  // After the day change the price and the count start again, the screen open.
  tc->host->hub.Broadcast(client::kNextDay);
  EXPECT_EQ(user->relicCount, 0);
  EXPECT_EQ(Text("HolyInfo/Refine/CommonRefineBtn/Cost"), "1000");
  // The day change sends the daily screens' requests: the request layer's mask covers the screen.
  Panel().CommonRefine();
  // The second call comes while the first is unanswered and must not send.
  Panel().CommonRefine();
  EXPECT_EQ(tc->server->Count("RequestRelicActivate"), 1u);
  const int64_t gold = Held(kGold);
  // The reply names the point that rises, counted from 1, and the hero that arrives, where 0 means
  // none.
  Answer("RequestRelicActivate", {{"result", ""}, {"up", 5}, {"hero", 0}});
  // The first infusion of the new day costs 1000 gems, and 1500000 gold with it.
  EXPECT_EQ(Held(kGem), 99000);
  EXPECT_EQ(Held(kGold), gold - 1500000);
  EXPECT_EQ(user->relicCount, 1);
  EXPECT_EQ(progress, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}}));
  // Points count from 1 and attrs from 0, so point 5 is attrs[4].
  EXPECT_EQ(user->GetHoly(42030)->attrs[4], 1);
  // Within the flight the buttons do nothing.
  ASSERT_TRUE(Tap("HolyInfo/Refine/CommonRefineBtn"));
  ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
  EXPECT_EQ(tc->server->Count("RequestRelicActivate"), 1u);
  // Once the flight has ended, the price for the second infusion of the day is shown: 1000 + 500.
  tc->Advance(0.4);
  EXPECT_EQ(Text("HolyInfo/Refine/CommonRefineBtn/Cost"), "1500");
  // Point 5 is hero 2's second bar.
  EXPECT_EQ(Text("HolyInfo/Refine/Heroes/2/Bar2/Text"), "25/250");
  // A spirit-stone infusion is not counted.
  ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
  // With up at 0 the reply is accepted and no point rises. The stone is taken all the same, from
  // 30 to 29, while the daily count and the progress events stay as they were.
  Answer("RequestRelicActivate", {{"result", ""}, {"up", 0}, {"hero", 0}});
  EXPECT_EQ(Held(kStone), 29);
  EXPECT_EQ(progress.size(), 1u);
  EXPECT_EQ(user->relicCount, 1);
}

TEST_F(RelicScreen, TheLegendaryHeroArrivesOnItsClockAndAHidingKeepsIt) {
  for (const bool hideEarly : {false, true}) {
    SCOPED_TRACE(hideEarly);
    // Elects a relic that has no legendary hero yet, so the infusion below can bring one.
    Start([](Json& r) { r["heros"]["relicid"] = 42010; });
    Open();
    ASSERT_EQ(Panel().state().CurId(), 42010);
    EXPECT_EQ(Text("Head/Summon"), "未召喚");
    ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
    Answer("RequestRelicActivate", {{"result", ""}, {"up", 11}, {"hero", 43010}});
    // The hero is in the player's data as soon as the reply is handled. Everything after this is
    // display on timers, so hiding the screen cannot lose it.
    ASSERT_NE(user->GetLegendHero(42010), nullptr);
    EXPECT_EQ(user->GetLegendHero(42010)->level, 1);
    if (hideEarly) {
      // Hides the screen in the middle of the arrival. Its timer must go and both flags must
      // return to rest, or the next showing would open the hero box late or keep ignoring taps.
      tc->Advance(1.0);
      ASSERT_TRUE(Tap("BackBtn"));
      tc->Advance(3);
      EXPECT_FALSE(tc->Get<client::TimerManager>().InUse("legendActHeroHead2"));
      EXPECT_FALSE(Panel().state().isGetLegHero);
      Open();
      EXPECT_FALSE(Shown("ExHero"));
      EXPECT_TRUE(Panel().state().isUpFXOver);
      continue;
    }
    tc->Advance(0.5);
    ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
    EXPECT_EQ(tc->server->Count("RequestRelicActivate"), 1u) << "taps wait for the arrival";
    // Some 1.85 seconds after the reply the head has its new label, but the box is still closed.
    // It opens within the next 1.1 seconds.
    tc->Advance(1.35);
    EXPECT_EQ(Text("Head/Summon"), "已召喚");
    EXPECT_FALSE(Shown("ExHero"));
    tc->Advance(1.1);
    ASSERT_TRUE(Shown("ExHero"));
    const auto* row = tc->Get<client::Parser>().Records().Rows().Legendhero(43010);
    EXPECT_EQ(Text("ExHero/SkillName"), row->skiname);
    EXPECT_EQ(Text("ExHero/Name"), row->name);
    EXPECT_EQ(Text("ExHero/Skill"), row->batdes);
  }
}

TEST_F(RelicScreen, LevelUpChecksInOrderAndTheRevealAtTen) {
  struct Check {
    int64_t gold, stones, chips, gems;
    bool gemButton;
    std::string toast;
  };
  // Row 9: gold 380000, fragments 45, stones 6, gems 900.
  const std::vector<Check> checks = {
      {0, 0, 0, 0, false, "金幣不足無法升級"},
      {380000, 5, 0, 0, false, "圣靈石不足無法升級"},
      {380000, 6, 44, 0, false, "圣物碎片不足無法升級"},
      {380000, 6, 45, 899, true, "鉆石不足無法升級"},
  };
  // Each row fills the previous shortage exactly and leaves the next one, so the toasts prove the
  // order: gold, stones, fragments, then gems. Gems are asked for by the gem button alone.
  for (const Check& c : checks) {
    SCOPED_TRACE(c.toast);
    Start();
    Set(kGold, c.gold), Set(kStone, c.stones), Set(kChip30, c.chips), Set(kGem, c.gems);
    Open();
    ASSERT_TRUE(Tap("Head"));
    if (c.gemButton)
      Panel().LegHerodiamondUp();
    else
      Panel().LegHeroCommonUp();
    EXPECT_EQ(tc->LastToast(), c.toast);
    EXPECT_EQ(tc->server->Count("RequestRelicHeroUp"), 0u);
  }
  Start();
  Open();
  ASSERT_TRUE(Tap("Head"));
  EXPECT_EQ(Text("HeroView/Cast/CommonRate"), "成功率64%");
  // A failed roll takes gold, fragments and stones, no gems, and keeps the level.
  const int64_t gold = Held(kGold), gems = Held(kGem);
  // One tap and two direct calls, one of them for the other button, must give a single request:
  // both kinds of level-up wait on the same pending reply.
  ASSERT_TRUE(Tap("HeroView/Cast/CommonBtn"));
  Panel().LegHeroCommonUp();
  Panel().LegHerodiamondUp();
  EXPECT_EQ(tc->server->Count("RequestRelicHeroUp"), 1u);
  Answer("RequestRelicHeroUp", {{"result", ""}, {"success", 0}});
  EXPECT_EQ(tc->LastToast(), "傳奇英雄升級失敗");
  EXPECT_EQ(Held(kGold), gold - 380000);
  // Row 9 is charged even though the roll failed: 45 of 200 fragments and 6 of 30 stones, which
  // leaves 24.
  EXPECT_EQ(Held(kChip30), 200 - 45);
  EXPECT_EQ(Held(kStone), 24);
  EXPECT_EQ(Held(kGem), gems);
  EXPECT_EQ(user->GetLegendHero(42030)->level, 9);
  EXPECT_FALSE(Shown("ExArms"));
  // The gem level-up always adds a level: 9 to 10 opens the reveal.
  Set(kChip30, 80);
  ASSERT_TRUE(Tap("HeroView/Cast/DiamondBtn"));
  // The gem reply has no success field and needs none. The same reply to the ordinary level-up
  // counts as a bad one.
  Answer("RequestRelicHeroUp", {{"result", ""}});
  EXPECT_EQ(user->GetLegendHero(42030)->level, 10);
  EXPECT_EQ(Held(kGem), gems - 900);
  EXPECT_EQ(Held(kChip30), 80 - 45);
  ASSERT_TRUE(Shown("ExArms"));
  // The four places fill one after another, so the second is still empty now and the fourth is
  // filled after 3.2 seconds.
  EXPECT_FALSE(Shown("ExArms/Places/2/Hero"));
  ASSERT_TRUE(Tap("ExArms/Bg"));
  EXPECT_TRUE(Shown("ExArms")) << "taps wait for the reveal";
  tc->Advance(3.2);
  EXPECT_TRUE(Shown("ExArms/Places/4/Hero"));
  ASSERT_TRUE(Tap("ExArms/Bg"));
  EXPECT_FALSE(Shown("ExArms"));
  // 10 to 11 opens nothing; the arms page shows a relic copy beside each hero.
  Set(kGold, 10000000), Set(kChip30, 100), Set(kStone, 30);
  ASSERT_TRUE(Tap("HeroView/Cast/CommonBtn"));
  Answer("RequestRelicHeroUp", {{"result", ""}, {"success", 1}});
  EXPECT_EQ(user->GetLegendHero(42030)->level, 11);
  EXPECT_FALSE(Shown("ExArms"));
  ASSERT_TRUE(Tap("HeroView/Tabs/武裝"));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Node("HeroView/Arms/Slots/" + std::to_string(k) + "/Hero")->childCount(), 1u) << k;
    EXPECT_TRUE(Shown("HeroView/Arms/Slots/" + std::to_string(k) + "/Holy")) << k;
  }
}

TEST_F(RelicScreen, AwakeningChecksInOrderTakesRowTenAndRaisesPower) {
  struct Check {
    bool legend;
    int64_t gold, stones, scrolls, chips;
    std::string toast;
  };
  // Row 10: fragments 30, stones 4, scrolls 2, gold 500000.
  const std::vector<Check> checks = {
      {false, 10000000, 30, 5, 80, "請先激活傳奇英雄"}, {true, 499999, 0, 0, 0, "金幣不足無法覺醒"},
      {true, 500000, 3, 0, 0, "圣靈石不足無法覺醒"},    {true, 500000, 4, 1, 0, "對應卷軸不足無法覺醒"},
      {true, 500000, 4, 2, 29, "圣物碎片不足無法覺醒"},
  };
  // As with the level-up, each row meets the earlier conditions exactly: a legendary hero, gold,
  // stones, scrolls and last the fragments.
  for (const Check& c : checks) {
    SCOPED_TRACE(c.toast);
    Start([&](Json& r) {
      // Puts in the same relic without its hero, so the first check is met however rich the
      // account is.
      if (!c.legend) r["heros"]["relics"]["42030"] = Relic(42030, 3, 40);
    });
    Set(kGold, c.gold), Set(kStone, c.stones), Set(43190, c.scrolls), Set(kChip30, c.chips);
    Open();
    ASSERT_TRUE(Tap("Head"));
    ASSERT_TRUE(Tap("HeroView/Tabs/覺醒"));
    Panel().LegHeroAwaken();
    EXPECT_EQ(tc->LastToast(), c.toast);
    EXPECT_EQ(tc->server->Count("RequestRelicHeroUp"), 0u);
  }
  Start();
  Open();
  ASSERT_TRUE(Tap("Head"));
  ASSERT_TRUE(Tap("HeroView/Tabs/覺醒"));
  EXPECT_EQ(Text("HeroView/Awaken/Stages/2/Bar/Text"), "0/10");
  EXPECT_TRUE(Shown("HeroView/Awaken/Stages/1/Fx"));
  int64_t powerChanges = 0;
  // Added only now, so events from the login and from opening the screen are not counted.
  tc->host->hub.Listen<client::TotalPowerChange>(owner,
                                                 [&](const client::TotalPowerChange&) { ++powerChanges; });
  const int64_t before = user->GetTotalBattlePower();
  const int64_t gold = Held(kGold);
  ASSERT_TRUE(Tap("HeroView/Awaken/AwakenBtn"));
  Panel().LegHeroAwaken();
  EXPECT_EQ(tc->server->Count("RequestRelicHeroUp"), 1u);
  // Awakening uses the request of the level-ups and tells itself apart by mode 2.
  EXPECT_EQ(tc->server->Last("RequestRelicHeroUp")->body["mode"], 2);
  Answer("RequestRelicHeroUp", {{"result", ""}});
  // Awakening level 10 fills the first stage. Level 11 is the first step of the second, so its bar
  // goes from 0/10 to 1/10 and that stage flashes once.
  EXPECT_EQ(user->GetLegendHero(42030)->wakeLevel, 11);
  EXPECT_EQ(Held(kChip30), 200 - 30);
  EXPECT_EQ(Held(kStone), 26);
  EXPECT_EQ(Held(43190), 3);
  EXPECT_EQ(Held(kGold), gold - 500000);
  EXPECT_GT(user->GetTotalBattlePower(), before);
  EXPECT_GE(powerChanges, 1);
  EXPECT_EQ(Text("HeroView/Awaken/Stages/2/Bar/Text"), "1/10");
  EXPECT_EQ(Node("HeroView/Awaken/Stages/2/Flash")->Get<host::ParticlePlayer>()->plays(), 1);
}

// The cost is taken only when a good reply arrives, so a dropped connection ends the wait and
// leaves all 30 stones.
TEST_F(RelicScreen, ADisconnectWhilePendingFreesTheButton) {
  Start();
  Open();
  ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
  EXPECT_TRUE(Panel().Busy());
  tc->server->Drop();
  tc->Advance(0.1);
  EXPECT_FALSE(Panel().Busy());
  EXPECT_EQ(Held(kStone), 30);
}

TEST_F(RelicScreen, BadRepliesWriteOneLineAndChangeOnlyWhatCanBeTrusted) {
  struct Case {
    std::string name;
    std::function<void(RelicScreen&)> tap;
    Json reply;
    std::string line;
    std::function<void(RelicScreen&)> check;
  };
  // Feeds one fragment to relic 42010, which this test elects so that the screen opens on it.
  const auto feed = [](RelicScreen& t) {
    ASSERT_TRUE(t.Tap("HolyInfo/AddExpBtn"));
    ASSERT_TRUE(t.Tap("ExpPanel/Cells/1"));
    t.Panel().HolyUpLV();
  };
  // A success with unusable numbers still means that the server took the fragment: 120 become 119,
  // while the old level stays.
  const auto levelKept = [](RelicScreen& t) {
    EXPECT_EQ(t.user->GetHoly(42010)->level, 18);
    EXPECT_EQ(t.Held(kChip10), 119) << "the fed fragment leaves";
  };
  const auto stone = [](RelicScreen& t) { ASSERT_TRUE(t.Tap("HolyInfo/Refine/DiamondRefineBtn")); };
  // Works the same way for an infusion: the stone is spent, 30 to 29, but no point rises and no
  // hero comes.
  const auto pointsKept = [](RelicScreen& t) {
    EXPECT_EQ(t.Held(kStone), 29);
    EXPECT_EQ(t.user->GetHoly(42010)->exp, 30);
    EXPECT_EQ(t.user->GetLegendHero(42010), nullptr);
  };
  // The hero belongs to relic 42030, so the screen is first moved from cell 1 to cell 2.
  const auto common = [](RelicScreen& t) {
    t.Panel().CutLegend(2);
    ASSERT_TRUE(t.Tap("Head"));
    ASSERT_TRUE(t.Tap("HeroView/Cast/CommonBtn"));
  };
  // Without a readable success value the outcome of the roll is unknown, so neither the level nor
  // the cost is touched.
  const auto nothing = [](RelicScreen& t) {
    EXPECT_EQ(t.user->GetLegendHero(42030)->level, 9);
    EXPECT_EQ(t.Held(kStone), 30);
  };
  // A level must be a whole number from 1 to 100 and not text; experience must be neither negative
  // nor as large as 9007199254740992, which is 2 to the power 53. The point must be present and
  // whole, and 13 is out of range. The success value must be the number 0 or 1.
  const std::vector<Case> cases = {
      {"RequestRelicUp", feed, {{"result", ""}, {"level", 0}, {"exp", 1}}, "level", levelKept},
      {"RequestRelicUp", feed, {{"result", ""}, {"level", 101}, {"exp", 1}}, "level", levelKept},
      {"RequestRelicUp", feed, {{"result", ""}, {"level", 5.5}, {"exp", 1}}, "level", levelKept},
      {"RequestRelicUp", feed, {{"result", ""}, {"level", "6"}, {"exp", 1}}, "level", levelKept},
      {"RequestRelicUp", feed, {{"result", ""}, {"level", 6}, {"exp", -1}}, "exp", levelKept},
      {"RequestRelicUp", feed, {{"result", ""}, {"level", 6}, {"exp", 9007199254740992}}, "exp", levelKept},
      {"RequestRelicUp",
       feed,
       {{"result", ""}, {"level", 6}, {"exp", 18446744073709551615u}},
       "exp",
       levelKept},
      {"RequestRelicActivate", stone, {{"result", ""}, {"hero", 0}}, "up", pointsKept},
      {"RequestRelicActivate", stone, {{"result", ""}, {"up", 1.5}, {"hero", 0}}, "up", pointsKept},
      {"RequestRelicActivate", stone, {{"result", ""}, {"up", 13}, {"hero", 0}}, "up", pointsKept},
      {"RequestRelicHeroUp", common, {{"result", ""}, {"success", "1"}}, "success", nothing},
      {"RequestRelicHeroUp", common, {{"result", ""}}, "success", nothing},
      {"RequestRelicHeroUp", common, {{"result", ""}, {"success", 2}}, "success", nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.reply.dump());
    Start([](Json& r) { r["heros"]["relicid"] = 42010; });
    Open();
    // Cleared after opening, so the single error line counted below can only come from the action
    // and its reply.
    tc->host->log.Clear();
    c.tap(*this);
    tc->Frame();
    Answer(c.name, c.reply);
    tc->Advance(0.5);
    // One line of the screen's (the outfit dot's own line on every bag change is not the screen's).
    std::size_t lines = 0;
    for (const auto& e : tc->host->log.Entries())
      if (e.level == host::LogLevel::Error && e.text.find("GetMaskCost") == std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, c.line));
    c.check(*this);
    // A bad reply must also end the wait, or the buttons would stay dead for the rest of the
    // showing.
    EXPECT_FALSE(Panel().Busy());
  }
  // A hero that is no id, or not this relic's own legendary hero (43010), reads as 0: the point is taken,
  // no hero comes.
  for (const Json& hero : {Json("x"), Json(-1), Json(987654321), Json(43030), Json(9007199254740993u)}) {
    SCOPED_TRACE(hero.dump());
    Start([](Json& r) { r["heros"]["relicid"] = 42010; });
    Open();
    tc->host->log.Clear();
    ASSERT_TRUE(Tap("HolyInfo/Refine/DiamondRefineBtn"));
    Answer("RequestRelicActivate", {{"result", ""}, {"up", 2}, {"hero", hero}});
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "RequestRelicActivate: "));
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "hero"));
    // Point 2 is attrs[1]. It rises even though the hero is refused, because the two fields are
    // judged apart.
    EXPECT_EQ(user->GetHoly(42010)->attrs[1], 1);
    EXPECT_EQ(user->GetLegendHero(42010), nullptr);
    EXPECT_FALSE(Panel().Busy());
  }
}

TEST_F(RelicScreen, ShowingsLeaveNothingBehindAndAShownRelicComesFromItsPool) {
  Start();
  // Odd and even runs differ in the cell and the tab they visit, so both heavy tabs and three
  // relics take part.
  const auto showing = [this](int i) {
    Open();
    Cell(i % 2 ? 3 : 1);
    ASSERT_TRUE(Tap("Head"));
    ASSERT_TRUE(Tap(i % 2 ? "HeroView/Tabs/武裝" : "HeroView/Tabs/覺醒"));
    Cell(2);
    ASSERT_TRUE(Tap("BackBtn"));
  };
  // One run of each kind comes before the counts are taken, so whatever is built once on first use
  // is already there and does not look like growth.
  showing(0);
  showing(1);
  // Lets timers that are still running finish. The same wait follows the 200 runs, so both counts
  // are taken at rest.
  tc->Advance(1);
  auto& timers = tc->Get<client::TimerManager>();
  const std::size_t nodes = CountNodes(*tc->host->panels.Root("Legend")), liveTimers = timers.Count(),
                    listeners = tc->host->hub.TotalListeners();
  for (int i = 0; i < 200; ++i) showing(i);
  tc->Advance(1);
  EXPECT_EQ(CountNodes(*tc->host->panels.Root("Legend")), nodes);
  EXPECT_EQ(timers.Count(), liveTimers);
  EXPECT_EQ(tc->host->hub.TotalListeners(), listeners);
  EXPECT_EQ(Panel().PooledModels(), 0u);
  // Within one showing a relic shown again loads no bundle.
  Open();
  // Opening showed cell 2 and this shows cell 1, so both models are loaded before the count is
  // taken. Going back and forth after that must use the pool.
  Cell(1);
  tc->host->log.Clear();
  const std::size_t loads = ModelLoads(tc->host->resources);
  Cell(2);
  Cell(1);
  EXPECT_EQ(ModelLoads(tc->host->resources), loads);
}

}  // namespace
