// The line-up screen's red dots: each growth test by lord level and materials, the gear slots and the
// clean copies, and the "Formation" flag announced only on a change, fed whatever the screen does.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/EventHub.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace {

using host::Json;

// Growth costs the shipped tables leave empty: a level step of 500 gold for a purple hero, breakthrough
// from grade 2 at level 30 for 1000 gold, 10 stones, 5 jade and one clean copy, a treasure refine step
// asking for two clean copies.
std::vector<std::pair<std::string, std::string>> GrowthTables() {
  return {
      testsupport::ShippedTableWith("Heroup.json", {{"1",
                                                     {{"key", 1},
                                                      {"green", 100},
                                                      {"blue", 200},
                                                      {"purple", 500},
                                                      {"orange", 800},
                                                      {"red", 1000},
                                                      {"colourful", 2000}}},
                                                    {"40",
                                                     {{"key", 40},
                                                      {"green", 100},
                                                      {"blue", 200},
                                                      {"purple", 500},
                                                      {"orange", 800},
                                                      {"red", 1000},
                                                      {"colourful", 2000}}}}),
      testsupport::ShippedTableWith("Herobreak.json", {{"2",
                                                        {{"key", 2},
                                                         {"level", 30},
                                                         {"cost1", 1000},
                                                         {"cost2", 10},
                                                         {"cost3", 1},
                                                         {"cost4", 1000},
                                                         {"cost5", 10},
                                                         {"cost6", 5},
                                                         {"cost7", 5}}}}),
      testsupport::ShippedTableWith("Trerecost.json",
                                    {{"0", {{"key", 0}, {"cost1", 1}, {"cost2", 100}, {"cost3", 2}}}}),
  };
}

// The mid-game account (the lord, 50210, 60010, 50010; lord level 45) as the test edits it.
struct Dots {
  explicit Dots(const std::function<void(Json&)>& edit = {}) : tc(Options()) {
    tc.Boot();
    Json reply = testsupport::ReadAccount("midgame.json");
    // No offline gains to take back: the figures stay as the test sets them.
    reply["offawards"]["gold"] = 0;
    reply["offawards"]["exp"] = 0;
    if (edit) edit(reply);
    user().Initialize(reply);
    tc.host->log.Clear();
  }
  static testsupport::TestOptions Options() {
    testsupport::TestOptions o;
    o.dataFiles = GrowthTables();
    return o;
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  client::FormationPanel& panel() { return tc.Get<client::FormationPanel>(); }
  const client::HeroBean& at(int pos) { return *user().GetBattleHeroByPos(pos); }
  testsupport::TestClient tc;
};

void LordLevel(Json& r, int64_t level) { r["role"]["level"] = level; }
void Items(Json& r, const Json& items) {
  for (const auto& [id, n] : items.items()) r["pack"]["items"][id] = n;
}
// A bag copy of hero `id`, untouched unless `change` grows it.
void BagHero(Json& r, int64_t hid, int64_t id, const std::function<void(Json&)>& change = {}) {
  Json h = {{"hid", hid},
            {"id", id},
            {"level", 1},
            {"grade", 0},
            {"fate", 1},
            {"fateexp", 0},
            {"gift", 1},
            {"fateCost", 0},
            {"giftrunes", Json::array({0, 0, 0, 0})},
            {"equips", Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
            {"wing", nullptr}};
  if (change) change(h);
  r["pack"]["heros"][std::to_string(hid)] = h;
}

TEST(FormationDots, EachHeroTestByLordLevelAndMaterials) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    std::function<bool(Dots&)> test;
    bool expected;
  };
  auto level = [](Dots& d) {
    return d.panel().RedPoints().JudgeLevelUpRedPoint(d.at(4));
  };  // 50010 at level 38
  auto grade = [](Dots& d) {
    return d.panel().RedPoints().JudgeGradeUpRedPoint(d.at(3));
  };  // 60010, grade 2, level 40
  auto equip = [](Dots& d) { return d.panel().RedPoints().JudgeEquipRedPoint(d.at(4), false); };
  auto breakable = [](Json& r) {
    Items(r, {{"11", 5000}, {"50", 10}, {"150", 5}});
    BagHero(r, 90, 60010);
  };
  const Case cases[] = {
      {"level: lord level 2 shows no dot", [](Json& r) { LordLevel(r, 2); },
       [](Dots& d) {
         client::HeroBean h = d.at(4);
         h.level = 1;
         return d.panel().RedPoints().JudgeLevelUpRedPoint(h);
       },
       false},
      {"level: from lord level 3, below the lord and the gold there", [](Json& r) { LordLevel(r, 3); },
       [](Dots& d) {
         client::HeroBean h = d.at(4);
         h.level = 1;
         return d.panel().RedPoints().JudgeLevelUpRedPoint(h);
       },
       true},
      {"level: gold short of the step",
       [](Json& r) {
         r["pack"]["coin"] = 10;
         Items(r, {{"11", 10}});
       },
       level, false},
      {"level: at the lord's level", [](Json& r) { LordLevel(r, 38); }, level, false},
      {"breakthrough: everything held", breakable, grade, true},
      {"breakthrough: the jade short",
       [&](Json& r) {
         breakable(r);
         Items(r, {{"150", 4}});
       },
       grade, false},
      {"breakthrough: the copy was levelled",
       [&](Json& r) {
         breakable(r);
         BagHero(r, 90, 60010, [](Json& h) { h["level"] = 2; });
       },
       grade, false},
      {"breakthrough: the copy holds a rune",
       [&](Json& r) {
         breakable(r);
         BagHero(r, 90, 60010, [](Json& h) { h["giftrunes"][2] = 21010; });
       },
       grade, false},
      {"breakthrough: below lord level 7",
       [&](Json& r) {
         breakable(r);
         LordLevel(r, 6);
       },
       grade, false},
      {"equipment: an empty slot with a piece for it from lord 19",
       [](Json& r) {
         LordLevel(r, 19);
         r["pack"]["equips"]["500"] = {{"eid", 500}, {"id", 10010}, {"level", 1}, {"grade", 0}};
       },
       equip, true},
      {"equipment: not below lord 19",
       [](Json& r) {
         LordLevel(r, 18);
         r["pack"]["equips"]["500"] = {{"eid", 500}, {"id", 10010}, {"level", 1}, {"grade", 0}};
       },
       equip, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dots d(c.edit);
    EXPECT_EQ(c.test(d), c.expected);
  }
}

// A treasure whose refine step asks for two clean copies lights with two and not with one.
TEST(FormationDots, ATreasureRefineNeedingTwoCleanCopies) {
  for (int copies : {1, 2}) {
    SCOPED_TRACE(copies);
    Dots d([copies](Json& r) {
      Items(r, {{"71", 5}, {"11", 5000}});
      for (int i = 0; i < copies; ++i)
        r["pack"]["equips"][std::to_string(600 + i)] = {
            {"eid", 600 + i}, {"id", 20010}, {"level", 1}, {"grade", 0}};
      r["pack"]["equips"]["700"] = {{"eid", 700}, {"id", 20010}, {"level", 3}, {"grade", 0}};  // grown
    });
    client::EquipBean treasure = client::EquipBean::NewBasic(999, 20010);
    EXPECT_EQ(d.panel().GetTreGrade(treasure), copies == 2);
  }
}

// What each event recomputes, told by the flag it announces: only changes are heard.
TEST(FormationDots, TheFlagIsAnnouncedOnChangeByTheEventTable) {
  // The strip lights (a bag hero for an open empty position); the adjust test stays off (no materials).
  Dots d([](Json& r) { BagHero(r, 90, 80010); });
  // From a known flag: the adjust test alone, off.
  d.tc.host->hub.Broadcast(client::ChangeItem{62, 1});
  ASSERT_EQ(d.panel().RedPoints().FormationFlag(), false);
  std::vector<std::string> heard;
  host::Lifetime owner;
  d.tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
    if (e.key == "Formation") heard.push_back(e.on && *e.on ? "on" : "off");
  });
  auto item = [&](int64_t id) { d.tc.host->hub.Broadcast(client::ChangeItem{id, 1}); };
  item(11);  // gold: the whole screen
  EXPECT_EQ(heard, std::vector<std::string>({"on"}));
  item(11);  // the same value: nothing
  EXPECT_EQ(heard.size(), 1u);
  item(62);  // a position-upgrade material: the adjust test alone, which is off
  EXPECT_EQ(heard, std::vector<std::string>({"on", "off"}));
  item(999);  // not in the table: nothing computed
  d.tc.host->hub.Broadcast(client::PromoteBattleHero{static_cast<int64_t>(client::PromoteHero::level)});
  EXPECT_EQ(heard.size(), 2u);
  item(70);  // fate stones: the strip
  EXPECT_EQ(heard, std::vector<std::string>({"on", "off", "on"}));
  EXPECT_EQ(d.panel().RedPoints().FormationFlag(), true);
}

// The dots keep what each hero's tests asked and read again only what changed: after every kind of
// change (counts with and without their event, more silent changes than the bag keeps ids of, the bag's
// heroes and pieces, the lord level, a record edited in place) the kept answers are those read afresh.
TEST(FormationDotsKept, TheKeptAnswersAreThoseReadAfreshAfterEachChange) {
  Dots d([](Json& r) { Items(r, {{"11", 5000}, {"50", 10}}); });
  client::GameUser& user = d.user();
  client::FormationPanel& panel = d.panel();
  struct Reading {
    std::vector<bool> heroes;
    std::optional<int64_t> strip;
    bool adjust = false;
    bool operator==(const Reading&) const = default;
  };
  auto read = [&] {
    Reading r;
    for (const client::HeroBean& h : *user.GetBattleHeros())
      if (!h.IsEmpty()) r.heroes.push_back(panel.FlushTabsRedPoint(h));
    r.strip = panel.FlushScrRedPoint(true);
    r.adjust = panel.RedPoints().FlushAdjustRedPoint();
    return r;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"jade with its event", [&] { user.AddItem(client::GameConst::gradeJade, 5); }},
      {"a clean copy into the bag", [&] { user.AddNewHero(client::RecordId(90), client::RecordId(60010)); }},
      {"the gold taken without an event", [&] { user.SaveItem(11, 0); }},
      {"the gold back with its event", [&] { user.AddItem(11, 100000); }},
      {"the stones taken without an event", [&] { user.SaveItem(client::GameConst::gradeStone, 0); }},
      {"more silent changes than the bag keeps ids of",
       [&] {
         for (int64_t id = 100; id < 112; ++id) user.SaveItem(id, 1);
         user.SaveItem(client::GameConst::gradeStone, 10);
       }},
      {"fate stones and a rune",
       [&] {
         user.AddItem(client::GameConst::fateStone, 1000);
         user.AddItem(21010, 5);
       }},
      {"the copy leaves the bag", [&] { user.RemovePackHero(client::RecordId(90)); }},
      {"a better hero into the bag", [&] { user.AddNewHero(client::RecordId(91), client::RecordId(80010)); }},
      {"a piece for an empty slot",
       [&] { user.AddNewEquip(client::RecordId(500), client::RecordId(10010)); }},
      {"the piece leaves", [&] { user.RemovePackEquip(client::RecordId(500)); }},
      {"a record edited in place", [&] { user.heros->heros[2].level = 20; }},
      {"the lord level down", [&] { user.role.level = 5; }},
      {"the lord level up", [&] { user.role.level = 80; }},
  };
  std::vector<Reading> seen;
  read();  // the first reading fills what is kept
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Reading kept = read();
    panel.RedPoints().cache = client::FormationDotCache{};
    const Reading fresh = read();
    EXPECT_EQ(kept, fresh);
    seen.push_back(fresh);
  }
  // The steps move the dots (else the comparison shows nothing).
  EXPECT_NE(std::find_if(seen.begin(), seen.end(), [&](const Reading& r) { return !(r == seen.front()); }),
            seen.end());
}

}  // namespace
