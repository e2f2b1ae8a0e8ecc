// The shared pools on the shipped assets: which parked node comes back, the cap, the one fallback and
// the wing that comes back as the same node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/common/EffectPool.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/ObjectPool.h"
#include "client/view/common/WingPool.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "support/TestClient.h"

namespace {

using client::ModelPool;
using client::ModelRules;
using client::ModelSource;

// Every test gets a booted client of its own with two empty nodes: pool, where parked nodes go,
// and holder, where models are shown. The log is cleared after the boot so that only lines of the
// test itself are counted.
struct Pools : ::testing::Test {
  testsupport::TestClient tc;
  host::Node* pool = nullptr;
  host::Node* holder = nullptr;
  void SetUp() override {
    tc.Boot();
    pool = &tc.host->scene.Root().AddChild("Pool");
    holder = &tc.host->scene.Root().AddChild("Holder");
    tc.host->log.Clear();
  }
  int Loads(const std::string& bundle) const {
    int n = 0;
    // Each match adds 1. The count covers the client's whole life, so a test that runs several
    // cases has to compare it with the count taken before.
    for (const auto& c : tc.host->resources.Calls()) n += c.op == "LoadAssetFromBundle" && c.bundle == bundle;
    return n;
  }
  // The pool's own line (the host writes its own for a bundle that is not there).
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries())
      n += e.level == host::LogLevel::Error && e.text == "no fallback model";
    return n;
  }
  // Keys name bundles: "hero60120" holds "hero_60120"; any other key is a bundle that is not there.
  ModelRules<std::string> Rules(std::string fallback, std::optional<int> cap = std::nullopt) {
    ModelRules<std::string> r;
    r.source = [](const std::string& key) {
      // The bundle is always named by the key itself, which lets Loads be asked with a key; only
      // the asset name inside it differs.
      return std::optional<ModelSource>(ModelSource{key, key == "hero60120" ? "hero_60120" : "none"});
    };
    r.fallback = std::move(fallback);
    // Errors looks for exactly this text, so the two must be changed together.
    r.fallbackMissing = "no fallback model";
    r.cap = cap;
    return r;
  }
};

TEST_F(Pools, TheLastParkedNodeOfAKeyIsTakenFirst) {
  client::ObjectPool<int64_t> objects;
  objects.Bind(host::NodeRef(*pool));
  // The node's name is its key in the pool: the two named "3" answer Take(3), and "4" is the one
  // left when Take(3) finds no more and gives null instead of making a node.
  host::Node& a = holder->AddChild("3");
  host::Node& b = holder->AddChild("3");
  host::Node& c = holder->AddChild("4");
  objects.Park(a);
  objects.Park(b);
  objects.Park(c);
  EXPECT_FALSE(b.activeSelf()) << "parked hidden";
  EXPECT_EQ(objects.Take(3, *holder), &b);
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(objects.Take(3, *holder), &a);
  EXPECT_EQ(objects.Take(3, *holder), nullptr);
  EXPECT_EQ(objects.Size(), 1u);
  objects.DestroyAll();
  EXPECT_EQ(objects.Size(), 0u);
}

TEST_F(Pools, TheCapReleasesEverythingBeforeOneMoreIsLoaded) {
  ModelPool<std::string> models(tc.client->host, Rules("hero60120", 2));
  models.Bind(host::NodeRef(*pool));
  ASSERT_TRUE(models.Instantiate("hero60120", *holder));
  ASSERT_TRUE(models.Instantiate("a", *holder));  // falls back, and counts
  // Parking does not lower the count, so it stays at the cap of 2, and the coming release has a
  // pooled model to take away.
  models.Park(*holder->GetChild(0));
  EXPECT_EQ(models.Count(), 2);
  const int cleared = tc.host->util.ClearMemoryCount();
  // With the count at 2 the third request first releases everything and clears memory once, then
  // loads, which leaves a count of 1. "b" falls back, so the bundle list names only the fallback's
  // bundle.
  ASSERT_TRUE(models.Instantiate("b", *holder));
  EXPECT_EQ(models.Count(), 1);
  EXPECT_EQ(tc.host->util.ClearMemoryCount(), cleared + 1);
  EXPECT_EQ(pool->childCount(), 0u) << "the pooled models went with the release";
  EXPECT_EQ(models.Bundles(), std::vector<std::string>{"hero60120"});
}

// A missing model falls back once; when the fallback is missing too, one error line and no new try
// until the next release.
TEST_F(Pools, AMissingModelFallsBackOnce) {
  struct Case {
    const char* name;
    std::string key, fallback;
    bool shows;
    int ownLoads, fallbackLoads;
    std::size_t errors;
  };
  // The load and error figures cover three requests in a row. For "missing" with a fallback that
  // exists, all three show a model, yet each bundle is tried once: the failure is remembered.
  const Case cases[] = {
      {"its own model", "hero60120", "gone", true, 1, 0, 0},
      {"the fallback's", "missing", "hero60120", true, 1, 1, 0},
      {"no fallback either", "missing", "gone", false, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int own = Loads(k.key), fallback = Loads(k.fallback);
    tc.host->log.Clear();
    ModelPool<std::string> models(tc.client->host, Rules(k.fallback));
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(models.Instantiate(k.key, *holder) != nullptr, k.shows);
    EXPECT_EQ(Loads(k.key) - own, k.ownLoads);
    EXPECT_EQ(Loads(k.fallback) - fallback, k.fallbackLoads);
    EXPECT_EQ(Errors(), k.errors);
    // The release also forgets failed tries, so one more request loads the key's own bundle again:
    // 1 before and 1 after make twice ownLoads.
    models.Release(true);
    models.Instantiate(k.key, *holder);
    EXPECT_EQ(Loads(k.key) - own, 2 * k.ownLoads) << "tried again after the release";
  }
}

TEST_F(Pools, AWingRecycledAndTakenAgainIsTheSameNode) {
  client::WingPool wings(*tc.client);
  wings.Bind(host::NodeRef(*pool), {host::NodeRef(*holder)});
  host::Node* wing = wings.CreateHeroWing(25010, *holder, 700, 2);
  ASSERT_TRUE(wing);
  EXPECT_EQ(wing->name, "25010");
  EXPECT_EQ(wing->localScale, (host::Vec3{700, 700, 700}));
  EXPECT_EQ(wing->layer, client::kWingLayer);
  wings.RecycleWing();
  EXPECT_EQ(wings.FindWing(25010), wing);
  EXPECT_FALSE(wing->activeSelf());
  // The same pointer comes back with the new scale, so the scale is applied at each request and
  // not only when the wing is first made.
  EXPECT_EQ(wings.CreateHeroWing(25010, *holder, 1500, 3), wing);
  EXPECT_EQ(wing->localScale, (host::Vec3{1500, 1500, 1500}));
  // A wing without a model shows the default one, under its own id.
  host::Node* stand = wings.CreateHeroWing(25030, *holder, 1, 3);
  ASSERT_TRUE(stand);
  EXPECT_EQ(stand->name, "25030");
  // Its own bundle was tried once before the default model took its place; the node is still named
  // by the id asked for.
  EXPECT_EQ(Loads("wing25030"), 1);
}

TEST_F(Pools, ParticlesAreTakenByQualityInPoolOrder) {
  host::Lifetime life;
  client::EffectPool fx(*tc.client, life, {"KitFxDestroy", 10, 1.2});
  fx.Bind(host::NodeRef(*pool));
  host::Node& a = holder->AddChild("A");
  host::Node& b = holder->AddChild("B");
  host::Node* first = fx.GetParticle(3, a);
  host::Node* second = fx.GetParticle(3, b);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(fx.GetParticle(2, a), nullptr);
  EXPECT_TRUE(fx.Park({host::NodeRef(a), host::NodeRef(b)}));
  // Parked from a and then from b, the first particle comes back first, the opposite of
  // ObjectPool, which hands out the last one parked.
  EXPECT_EQ(fx.GetParticle(3, b), first);
  // The third particle came from the pool, so the count of particles made stays at 2.
  EXPECT_EQ(fx.Made(), 2);
  fx.ScheduleCleanUp(5);
  // One particle is still parked at this point; advancing 6 passes the 5 that the clean-up was
  // scheduled for.
  tc.Advance(6);
  EXPECT_EQ(fx.Pooled(), 0u);
}

}  // namespace
