// The battle stage: placing a report's sides, what entries show on the simulated clock, reset, unload.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/records/BattleRecord.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

using client::BattleScene;
using client::BattleType;
using testsupport::TestClient;

namespace {

// The client is held by pointer so that a test can replace it: Start boots a new one with other
// options and points bs at its scene. bs belongs to the client and must not be used once tc is
// reset.
struct Stage : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  BattleScene* bs = nullptr;
  std::vector<std::string> events;

  void Start(testsupport::TestOptions options = {}) {
    tc = std::make_unique<TestClient>(std::move(options));
    tc->Boot();
    bs = &tc->Get<BattleScene>();
    tc->host->hub.Listen<client::HeroDeadEvent>(life, [this](const client::HeroDeadEvent& e) {
      events.push_back("Hero_Dead " + std::to_string(e.side) + " " + std::to_string(e.slot));
    });
  }
  void SetUp() override { Start(); }

  // Loads the stage and places the file's report as the battle player does.
  client::BattleRecord* Place(std::string_view file, BattleType type = BattleType::NormalBattle) {
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    if (!reply) return nullptr;
    client::ParserBattleRows rows(tc->Get<client::Parser>());
    auto report = client::BattleRecord::New(*reply, rows, tc->host->log);
    if (!report) return nullptr;
    host::Node* stage = bs->LoadBattleScene();
    if (!stage) return nullptr;
    // The sequence matters: the stage's variables are set up first, then the report is moved into
    // the scene, and last the figures are placed, since the two Init calls get only the battle
    // type and take their units from the held report. From here on the record is read through
    // bs->Report().
    bs->InitVariables(*stage);
    bs->HoldReport(std::move(*report), type);
    bs->InitLeftHerosPos(type);
    bs->InitRightHerosPos(type);
    return bs->Report();
  }
  // Applies every order of action n (from 1) whose actor is present, as the hit handling does.
  void Apply(int n) {
    client::BattleRecord& r = *bs->Report();
    client::ActionRecord& a = r.actions[n - 1];
    for (int k = 1; k <= a.GetTotalOrders(); ++k) {
      // ApplyOrderEntries takes no order number, so the action itself has to carry the current
      // one.
      a.order = k;
      auto who = a.GetAttackerSideAndIndexByOrder(k, tc->host->log);
      auto actor = r.GetAttacker(who->side, who->index, tc->host->log);
      // The actor is looked up again for each order, because entries of an earlier order may have
      // felled it; a fallen unit's order does nothing.
      if (!actor || !actor->Present()) continue;
      // The action's anger belongs to its own actor, the one of order 1; a counter's order has
      // another actor. Relics and artifacts have no hero to set.
      if (k == 1 && actor->hero) actor->hero->anger = a.anger;
      bs->ApplyOrderEntries(a, n, false);
    }
  }
  host::Node* Fig(int side, int slot) {
    auto* f = bs->HeroFigure(side, slot);
    return f ? f->tr.get() : nullptr;
  }
  // False covers a hidden child, a child never created and a null figure alike.
  bool Shown(host::Node* figure, const char* child) {
    host::Node* c = figure ? figure->FindChild(child) : nullptr;
    return c && c->activeSelf();
  }
  // Finds duplicates that FindChild would not reveal: a buff gained twice must have one node, not
  // two of the same name.
  int Named(host::Node* figure, const char* child) {
    int n = 0;
    for (const auto& c : figure->children()) n += c->name == child;
    return n;
  }
  host::Lifetime life;
};

TEST_F(Stage, ShortPlacesItsSidesAtTheirMarkers) {
  ASSERT_TRUE(Place("short.json"));
  host::Node* left = bs->Node("left");
  host::Node* right = bs->Node("right");
  host::Node* markers = bs->Node("playerPos");
  ASSERT_TRUE(left && right && markers);
  // Three and four because slots without a living unit get no figure: on the right, slot 4 is
  // empty and slot 6 is dead from the start.
  EXPECT_EQ(left->childCount(), 3u);
  EXPECT_EQ(right->childCount(), 4u);
  const std::pair<int, int> placed[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 5}};
  for (const auto& [side, slot] : placed) {
    SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(slot));
    host::Node* f = Fig(side, slot);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parent(), side == 1 ? left : right);
    // The markers are in one list, six for the left and then six for the right: 2/5 stands at
    // child 5 - 1 + 6 = 10.
    EXPECT_EQ(f->localPosition, markers->GetChild(slot - 1 + (side == 2 ? 6 : 0))->localPosition);
    auto* m = f->Find("m")->Get<host::SkeletalAnimator>();
    EXPECT_EQ(m->flipX, side == 2);
    EXPECT_EQ(m->sortingLayer, "Default");
    EXPECT_EQ(m->sortingOrder, 5);
    EXPECT_EQ(m->clip(), "idle_1");
  }
  EXPECT_FALSE(Fig(2, 6));  // dead from the start
  EXPECT_FALSE(Fig(2, 4));  // empty
  EXPECT_EQ(Fig(1, 2)->name, "hero_50210");
  EXPECT_EQ(bs->GetLeftBlood(), 27500);  // slot 3 starts at 6500
  EXPECT_EQ(bs->GetRightBlood(), 28200);
  EXPECT_EQ(bs->GetValDes(std::nullopt), "");
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "BattleScene.GetValDes error, val is nil"));
  EXPECT_EQ(bs->GetValDes(100000), "+10萬");
}

TEST_F(Stage, LongShowsLooksRelicsLegendsWingsAndCompanions) {
  ASSERT_TRUE(Place("long.json", BattleType::ArenaBattle));
  EXPECT_EQ(Fig(2, 2)->name, "hero_50210_red");  // awakened: the upgraded look
  EXPECT_EQ(Fig(2, 1)->name, "hero_60010");      // a lord in an outfit
  EXPECT_EQ(Fig(1, 1)->name, "lord_90010");
  host::Node* extra = Fig(1, 1)->FindChild("ExtraNode");
  ASSERT_TRUE(extra);
  ASSERT_EQ(extra->childCount(), 1u);
  // The lord's companion is the first relic that lists the lord among its heroes.
  EXPECT_EQ(extra->GetChild(0)->name, "holy42030");
  EXPECT_EQ(extra->GetChild(0)->layer, 8);
  EXPECT_EQ(extra->localPosition, (host::Vec3{-0.075, 0.125, 0}));
  ASSERT_TRUE(Fig(1, 1)->FindChild("WingNode"));
  EXPECT_EQ(Fig(1, 1)->FindChild("WingNode")->GetChild(0)->name, "wing25010");
  EXPECT_EQ(Fig(2, 1)->FindChild("WingNode")->GetChild(0)->name, "wing25020");
  EXPECT_EQ(bs->Node("leftbottom")->GetChild(0)->name, "holy42010");
  EXPECT_EQ(bs->Node("rightbottom")->GetChild(0)->name, "holy42030");
  EXPECT_EQ(bs->Node("leftup")->GetChild(0)->name, "legendhero43010");
  EXPECT_EQ(bs->Node("rightup")->childCount(), 0u);
  EXPECT_TRUE(bs->Node("rightbottom")->GetChild(0)->Find("m")->Get<host::SkeletalAnimator>()->flipX);

  auto drag = bs->GetAttackDrag(2);
  ASSERT_TRUE(drag);
  EXPECT_TRUE(drag->fx);
  EXPECT_EQ(drag->object->localPosition.x, 0.5390625);
  EXPECT_TRUE(drag->anim->flipX);
  EXPECT_EQ(bs->GetAttackSword(1)->object->localPosition.x, 0.3);
  EXPECT_FALSE(bs->GetAttackAngel(3));
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "GetAttackAngel error, side:3"));
}

TEST_F(Stage, AHeroWithoutARowStandsAsTheFallbackHero) {
  ASSERT_TRUE(Place("unknown_unit.json"));
  ASSERT_TRUE(Fig(2, 3));
  // The record keeps a unit whose hero row is missing, so the scene has to put some figure in slot
  // 3 for the entries aimed there.
  EXPECT_EQ(Fig(2, 3)->name, "hero_60120");
}

TEST_F(Stage, BuffsDeathsAndPetrificationOnTheSimulatedClock) {
  ASSERT_TRUE(Place("short.json"));
  host::Node* lord = Fig(1, 1);
  // No time passes between these calls, so the delay of the buff is counted from here. The lord's
  // gain is the 103 in the counter of action 3.
  for (int n = 1; n <= 3; ++n) Apply(n);
  tc->Advance(0.75);
  EXPECT_FALSE(Shown(lord, "jianggongbuff"));
  tc->Advance(0.1);
  EXPECT_TRUE(Shown(lord, "jianggongbuff"));
  Apply(4);
  tc->Advance(1);
  EXPECT_EQ(Named(lord, "jianggongbuff"), 1);
  EXPECT_EQ(bs->Report()->left[0].buffs.at("jianggongbuff"), 2);
  Apply(5);
  EXPECT_FALSE(Shown(lord, "jianggongbuff"));

  host::Node* victim = Fig(2, 3);
  Apply(6);
  EXPECT_EQ(events.back(), "Hero_Dead 2 3");
  auto* m = victim->Find("m")->Get<host::SkeletalAnimator>();
  tc->Advance(0.75);
  EXPECT_GT(m->alpha, 0);
  EXPECT_LT(m->alpha, 1);
  tc->Advance(0.8);
  EXPECT_EQ(m->alpha, 0);
  for (const auto& c : victim->children()) {
    if (c->name != "m" && c->name != "back" && c->name != "ExtraNode" && c->name != "WingNode") {
      EXPECT_FALSE(c->activeSelf()) << c->name;
    }
  }

  // Petrification: on after 0.8 s with its intro, off again at once.
  client::BattleRecord& r = *bs->Report();
  client::protocol::BattleAction on{1, 0, 3, 0, 1, 0, {{2, 1, 303, 1, false}}};
  client::protocol::BattleAction off{1, 0, 3, 0, 1, 0, {{2, 1, 303, -1, false}}};
  // r refers to the record, not to an element, so it stays valid when push_back reallocates the
  // actions; Apply fetches its action anew.
  r.actions.push_back(client::ActionRecord::New(on, tc->host->log));
  r.actions.push_back(client::ActionRecord::New(off, tc->host->log));
  host::Node* stone = Fig(2, 2);
  // Two actions were appended and Apply counts from 1, so size - 1 is `on` and size is `off`.
  // Entry index 1 is slot 2.
  Apply(static_cast<int>(r.actions.size()) - 1);
  tc->Advance(0.85);
  ASSERT_TRUE(Shown(stone, "shihuabuff"));
  auto* effect = stone->Find("shihuabuff/m")->Get<host::SkeletalAnimator>();
  EXPECT_EQ(effect->clip(), "idle_2");
  // Petrification freezes the unit by speed 0 while the effect's own animator goes on from its
  // intro to a loop, so lifting it must set the speed back to 1.
  EXPECT_EQ(stone->Find("m")->Get<host::SkeletalAnimator>()->speed, 0);
  tc->Advance(0.5);
  EXPECT_EQ(effect->clip(), "idle_1");
  EXPECT_TRUE(effect->loop());
  Apply(static_cast<int>(r.actions.size()));
  EXPECT_EQ(stone->Find("m")->Get<host::SkeletalAnimator>()->speed, 1);
  EXPECT_FALSE(Shown(stone, "shihuabuff"));
}

TEST_F(Stage, ResetDropsEverythingOfTheEarlierRun) {
  ASSERT_TRUE(Place("short.json"));
  for (int n = 1; n <= 9; ++n) Apply(n);
  tc->Advance(0.1);  // buffs, fades and punches are on their way
  bs->Reset();
  client::BattleRecord& r = *bs->Report();
  // Run right after Reset and again a second later: a delayed buff or fade that Reset failed to
  // cancel might not be visible until the clock moves.
  auto check = [&] {
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 6; ++slot) {
        auto* f = bs->HeroFigure(side, slot);
        if (!f->tr) continue;
        SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(slot));
        EXPECT_TRUE(f->tr->activeSelf());
        EXPECT_EQ(f->tr->localPosition, f->originPos);
        EXPECT_EQ(f->m->alpha, 1);
        for (const auto& c : f->tr->children()) {
          if (c->name != "m" && c->name != "back" && c->name != "ExtraNode" && c->name != "WingNode") {
            EXPECT_FALSE(c->activeSelf()) << c->name;
          }
        }
      }
  };
  check();
  EXPECT_EQ(r.left[0].life, 12000);
  EXPECT_EQ(r.left[0].anger, 2);
  EXPECT_TRUE(r.left[0].buffs.empty());
  EXPECT_EQ(r.right[0].id, 60010);
  tc->Advance(1);
  check();
}

TEST_F(Stage, UnloadParksTheLeftDestroysTheRightAndTheNextLoadReuses) {
  ASSERT_TRUE(Place("short.json"));
  host::Node* stage = bs->Stage();
  bs->SetBackground(3);
  EXPECT_TRUE(stage->Find("bg/cache/top03")->activeSelf());
  bs->Node("bg")->Get<host::BackgroundMover>()->Start(1.792, 1.792, 0.13);
  // A NodeRef turns false once its node is destroyed; a plain pointer would give no way to ask.
  host::NodeRef rightFigure(*Fig(2, 1));
  const int before = bs->instantiated();
  bs->UnloadBattleScene();
  EXPECT_FALSE(bs->active());
  EXPECT_FALSE(stage->activeSelf());
  host::Node* pool = stage->FindChild("pool");
  // The pool may hold other nodes as well, so figures are counted by name prefix; rfind with
  // position 0 matches at the start and nowhere else.
  int parked = 0;
  for (const auto& c : pool->children())
    parked += c->name.rfind("hero_", 0) == 0 || c->name.rfind("lord_", 0) == 0;
  EXPECT_EQ(parked, 3);
  for (const auto& c : pool->children()) EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(rightFigure);
  EXPECT_EQ(stage->FindChild("right")->childCount(), 0u);
  EXPECT_FALSE(stage->Find("bg")->Get<host::BackgroundMover>()->running());
  // Loads of the shared bundle have to be balanced by as many unloads, or the bundle would stay
  // held after the stage is gone.
  int loads = 0, unloads = 0;
  for (const auto& c : tc->host->resources.Calls()) {
    loads += c.op == "LoadAssetFromBundle" && c.bundle == "sharebattle";
    unloads += c.op == "UnloadAssetBundle" && c.bundle == "sharebattle";
  }
  EXPECT_EQ(unloads, loads);
  EXPECT_EQ(tc->host->util.ClearMemoryCount(), 1);

  ASSERT_TRUE(Place("short.json"));
  EXPECT_EQ(bs->Stage(), stage);
  // The three left figures come back from the pool, so the new instances are the four of the right
  // side, which unloading destroyed.
  EXPECT_EQ(bs->instantiated() - before, 4);
  EXPECT_EQ(bs->Node("left")->childCount(), 3u);
}

TEST_F(Stage, AModelLeftOutOfItsBundleShowsTheFallbackHero) {
  // A copy of the shipped data without one model, in a folder of this test's own.
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("battle-stage-data-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path data = fs::canonical(dir) / "data";
  fs::copy(CARD_SOURCE_DATA, data, fs::copy_options::recursive);
  // Just the model goes; the hero's row stays, so this reaches the fallback by another way than a
  // unit without a row.
  fs::remove(data / "res" / "hero50210" / "hero_50210.json");
  testsupport::TestOptions o;
  o.shippedData = data.string();
  // SetUp has already booted a client with default options; this replaces it.
  Start(o);
  EXPECT_TRUE(Place("short.json"));
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "GetHeroPrefab error, hero_50210 doesn't exist, id:50210"));
  ASSERT_TRUE(Fig(1, 2));
  EXPECT_EQ(Fig(1, 2)->Find("m")->Get<host::SkeletalAnimator>()->clips.count("attack_1"), 1u);
  bool fallback = false;
  for (const auto& c : tc->host->resources.Calls())
    fallback =
        fallback || (c.op == "LoadAssetFromBundle" && c.bundle == "hero60120" && c.asset == "hero_60120");
  EXPECT_TRUE(fallback);
  // The client goes before the folder it reads from is deleted. From here on bs dangles.
  tc.reset();
  // Only the folder made above, checked to lie under the temp folder, is removed.
  const fs::path resolved = fs::canonical(dir);
  if (resolved.parent_path() == fs::canonical(fs::temp_directory_path()) &&
      resolved.filename().string().rfind("battle-stage-data-", 0) == 0)
    fs::remove_all(resolved);
}

}  // namespace
