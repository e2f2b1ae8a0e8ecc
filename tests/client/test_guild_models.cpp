// The guild screen's hero models: loaded a frame after they are asked for, shown again from the pool,
// a missing model stood in by hero 60120 under the asked id, the pool purged at the fifteenth load and
// emptied on hide, and of two loads for one showcase the later kept.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client/view/guild/GuildModels.h"
#include "host/core/Lifetime.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "support/TestClient.h"

namespace {

// Counts the load entries in the host's call log, adding the bool of each comparison as 0 or 1.
// The log runs on from boot and is not cleared here, so a test keeps an earlier count and compares
// against it, not against a fixed number.
std::size_t Loads(testsupport::TestClient& tc) {
  std::size_t n = 0;
  for (const auto& call : tc.host->resources.Calls()) n += call.op == "LoadAssetFromBundle";
  return n;
}

// Gives the name of the only child, or the child count in parentheses, so a failed comparison
// tells an empty showcase "(0)" from one holding two models "(2)".
std::string Shown(const host::Node& showcase) {
  return showcase.childCount() == 1 ? showcase.GetChild(0)->name
                                    : "(" + std::to_string(showcase.childCount()) + ")";
}

struct GuildModelsTest : ::testing::Test {
  testsupport::TestClient tc;
  host::Lifetime life;
  host::Node* pool = nullptr;
  host::Node* showcase = nullptr;
  int loads = 0;
  std::unique_ptr<client::GuildModels> models;
  void SetUp() override {
    tc.Boot();
    pool = &tc.host->scene.Root().AddChild("Pool");
    showcase = &tc.host->scene.Root().AddChild("Showcase");
    // Comes after Boot and the two nodes, because it dereferences the booted client and Bind needs
    // the pool node to exist.
    models = std::make_unique<client::GuildModels>(*tc.client, loads);
    models->Bind(host::NodeRef(*pool));
  }
  // Shows with the fixture's own lifetime, which lasts the whole test. The test that ends a
  // lifetime halfway calls models->Show itself with another one.
  void Show(int64_t hero, host::Node& where) { models->Show(hero, where, 1500, life); }
};

TEST_F(GuildModelsTest, AModelComesAFrameLaterPlacedAndIsShownAgainFromThePoolWithoutALoad) {
  Show(50010, *showcase);
  EXPECT_EQ(showcase->childCount(), 0u) << "loaded on the next frame";
  tc.Frame();
  ASSERT_EQ(Shown(*showcase), "50010");
  host::Node* model = showcase->GetChild(0);
  EXPECT_EQ(model->localScale.x, 1500);
  EXPECT_EQ(model->layer, 5);
  host::Node* m = model->FindChild("m");
  ASSERT_NE(m, nullptr);
  auto* skeleton = m->Get<host::SkeletalAnimator>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_EQ(skeleton->clip(), "idle_1");
  EXPECT_TRUE(skeleton->loop());
  EXPECT_FALSE(skeleton->flipX);
  EXPECT_EQ(skeleton->sortingOrder, 14);
  if (auto* scaler = model->Get<host::ParticleScaler>()) {
    EXPECT_EQ(scaler->scale, 1.875);
  }
  EXPECT_EQ(models->Loads(), 1);

  // The same hero again: nothing; another and back: from the pool.
  const std::size_t loads = Loads(tc);
  // The local `loads` hides the fixture's counter of that name and is taken before these calls.
  // Only 50020 may add to it, hence `loads + 1` below.
  Show(50010, *showcase);
  tc.Frame();
  EXPECT_EQ(showcase->GetChild(0), model);
  Show(50020, *showcase);
  tc.Frame();
  EXPECT_EQ(Shown(*showcase), "50020");
  EXPECT_EQ(models->Get(50010), model);
  // No Frame follows this Show: a pooled model has to be in place before the call returns, while a
  // loaded one needs the next frame.
  Show(50010, *showcase);
  EXPECT_EQ(showcase->GetChild(0), model) << "from the pool at once";
  EXPECT_EQ(Loads(tc), loads + 1);
  EXPECT_EQ(models->Loads(), 2);
}

TEST_F(GuildModelsTest, AHeroWithoutAModelShowsHero60120UnderItsOwnIdAndFindsItInThePoolNextTime) {
  Show(40001, *showcase);  // no row at all
  tc.Frame();
  ASSERT_EQ(Shown(*showcase), "40001");
  std::string from;
  // Each load overwrites `from`, so it ends as the bundle of the last load.
  for (const auto& call : tc.host->resources.Calls())
    if (call.op == "LoadAssetFromBundle") from = call.bundle;
  EXPECT_EQ(from, "hero60120");
  models->HideAll(*showcase);
  ASSERT_NE(models->Get(40001), nullptr);
  const std::size_t loads = Loads(tc);
  // The pool is searched by the asked id 40001, not by 60120, so this finds the model that HideAll
  // put back and loads nothing.
  Show(40001, *showcase);
  EXPECT_EQ(Shown(*showcase), "40001");
  EXPECT_EQ(Loads(tc), loads);
}

TEST_F(GuildModelsTest, TheFifteenthLoadPurgesThePoolButNotTheShowcasesAndHidingEmptiesIt) {
  // Fifteen different heroes, so no Show can be met from the pool and each one counts as a load.
  const std::vector<int64_t> heroes = {50010, 50020, 50030, 50040, 50210, 50220, 50230, 60010,
                                       60020, 60030, 70010, 80010, 70020, 70190, 80020};
  host::Node& other = tc.host->scene.Root().AddChild("Other");
  for (std::size_t k = 0; k + 1 < heroes.size(); ++k) {
    Show(heroes[k], *showcase);
    tc.Frame();
  }
  // Fourteen models were loaded into one showcase. The last is still on show, so thirteen are
  // pooled.
  EXPECT_EQ(pool->childCount(), 13u);
  const int clears = tc.host->util.ClearMemoryCount();
  // The fifteenth goes to a second showcase, so 70190 stays on show in the first and both can be
  // checked after the purge.
  Show(heroes.back(), other);
  tc.Frame();
  EXPECT_EQ(models->Loads(), 15);
  // The load count reaches 15 in the frame before; the purge itself takes one more frame.
  tc.Frame();
  EXPECT_EQ(pool->childCount(), 0u);
  EXPECT_EQ(models->Loads(), 0);
  EXPECT_EQ(tc.host->util.ClearMemoryCount(), clears + 1);
  EXPECT_EQ(Shown(*showcase), "70190");
  EXPECT_EQ(Shown(other), "80020");

  // 50010 went with the purge and is loaded again. It pushes 70190 out of the showcase, which
  // gives the one pooled child.
  Show(50010, *showcase);
  tc.Frame();
  EXPECT_EQ(pool->childCount(), 1u);
  models->Clear();
  EXPECT_EQ(pool->childCount(), 0u);
  EXPECT_EQ(models->Loads(), 0);
  EXPECT_EQ(Shown(*showcase), "50010") << "a model on show stays";
}

TEST_F(GuildModelsTest, AHideBetweenTheFifteenthLoadAndItsPurgeLeavesTheNextPurgeToCome) {
  const std::vector<int64_t> heroes = {50010, 50020, 50030, 50040, 50210, 50220, 50230, 60010,
                                       60020, 60030, 70010, 80010, 70020, 70190, 80020};
  // A lifetime of its own, so that the test can end it while the purge is still waiting for its
  // frame.
  auto owner = std::make_unique<host::Lifetime>();
  for (int64_t hero : heroes) {
    models->Show(hero, *showcase, 1500, *owner);
    tc.Frame();
  }
  // The screen hides before the purge's frame: its coroutines end and it empties the pool itself.
  owner = std::make_unique<host::Lifetime>();
  models->HideAll(*showcase);
  while (pool->childCount() > 0) pool->GetChild(0)->Destroy();
  loads = 0;
  // The pool was emptied by hand, so all fifteen load again. If the broken-off purge still counted
  // as pending, no new one would start and the pool would stay full.
  for (int64_t hero : heroes) {
    models->Show(hero, *showcase, 1500, *owner);
    tc.Frame();
  }
  tc.Frame();
  EXPECT_EQ(pool->childCount(), 0u);
  EXPECT_EQ(models->Loads(), 0);
}

// Both loads are asked for in one frame and finish in the next. The order of asking decides which
// one stays, and the other model is pooled, not lost.
TEST_F(GuildModelsTest, OfTwoLoadsForOneShowcaseTheLaterIsKeptAndTheEarlierPooled) {
  Show(50010, *showcase);
  Show(50020, *showcase);
  tc.Frame();
  EXPECT_EQ(Shown(*showcase), "50020");
  EXPECT_NE(models->Get(50010), nullptr);
  // A pooled model shown at once while a load for the same showcase is still on its way.
  Show(50030, *showcase);
  // 50010 is placed at once, while the load of 50030 ends a frame later. That late model has to go
  // to the pool and must not push out the newer choice.
  Show(50010, *showcase);
  EXPECT_EQ(Shown(*showcase), "50010");
  tc.Frame();
  EXPECT_EQ(Shown(*showcase), "50010");
  EXPECT_NE(models->Get(50030), nullptr);
}

}  // namespace
