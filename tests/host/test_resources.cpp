// HostResources: bundles on disk, missing assets, the asynchronous load, caching and unloading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "host/core/Log.h"
#include "host/core/Recorder.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace host {
namespace {

// Writes small bundles into a temporary root and checks how HostResources finds, caches, queues
// and drops what they hold. SetUp fills the disk before each test, and each test gets its own
// fixture, so parse counts, recorded calls and log lines start afresh. Direct loads answer at once
// with a handle that is empty on failure, while awaited and asynchronous loads only queue work
// that a later Poll finishes. The tests read the outcome from handles, counters and the shared
// log.
class ResourcesTest : public ::testing::Test {
protected:
  void SetUp() override {
    res.Bundle("sharebg", R"({"pictures": ["物品框_金色", "底板_00"]})");
    res.Bundle("Par_Shared", R"({"effects": ["SharedPurpleIcon"], "models": ["Hero50210"]})");
    res.Bundle("auxex");
    res.Layout("auxex", "AuxSellItem",
               R"({"name": "AuxSellItem", "children": [{"name": "Name", "text": {}}]})");
    res.Layout("auxex", "Broken", R"({"name": "Broken", "nope": 1})");
  }
  // The order counts: resources is built from log and the root of res, so both must be declared
  // before it and outlive it.
  scenetest::TempRes res;
  LogSink log;
  HostResources resources{log, res.Root()};
};

TEST_F(ResourcesTest, MissingAssetsAndBundlesGiveEmptyHandles) {
  struct Case {
    const char* bundle;
    const char* asset;
    bool found;
  };
  // Letter case in the bundle name does not matter, so SHAREBG finds sharebg; an unknown or empty
  // bundle name gives an empty sprite.
  const Case cases[] = {
      {"sharebg", "物品框_金色", true},
      {"SHAREBG", "底板_00", true},
      {"sharebg", "nope", false},
      {"nobundle", "物品框_金色", false},
      {"", "x", false},
  };
  for (const auto& c : cases) {
    Sprite s = resources.LoadSpriteFromBundle(c.bundle, c.asset);
    EXPECT_EQ(static_cast<bool>(s), c.found) << c.bundle << "/" << c.asset;
    if (c.found) {
      EXPECT_EQ(s.name(), c.asset);
    }
  }
  // The severity depends on what is missing: a picture absent from an existing bundle is a
  // warning, an absent bundle is an error.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no picture 'nope' in bundle 'sharebg'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no bundle 'nobundle'"));
  EXPECT_FALSE(resources.LoadAssetFromBundle("auxex", "Missing"));
  EXPECT_FALSE(resources.LoadAssetFromBundle("auxex", "Broken"));  // rejected by the loader
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.json: node Broken: unknown property 'nope'"));
}

TEST_F(ResourcesTest, LoadAssetsAwaitCompletesOnALaterPollEvenWithAMissingBundle) {
  int done = 0;
  resources.LoadAssetsAwait({"sharebg", "missing", "par_shared"}, [&] { ++done; });
  EXPECT_EQ(done, 0);  // never inside the call
  EXPECT_FALSE(resources.IsLoaded("sharebg"));
  resources.Poll();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(resources.IsLoaded("sharebg"));
  EXPECT_TRUE(resources.IsLoaded("PAR_SHARED"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no bundle 'missing'"));
  resources.Poll();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(resources.RequestedBundles(), (std::vector<std::string>{"sharebg", "missing", "par_shared"}));

  // A load asked for inside a completion waits for the next frame.
  resources.LoadAssetsAwait({"auxex"}, [&] { resources.LoadAssetsAwait({"sharebg"}, [&] { done += 10; }); });
  // This poll runs the outer completion, which queues sharebg; the next poll runs the inner one,
  // taking done from 1 to 11.
  resources.Poll();
  EXPECT_EQ(done, 1);
  resources.Poll();
  EXPECT_EQ(done, 11);
}

TEST_F(ResourcesTest, PrefabsAreParsedOnceAndStayUsableAfterUnload) {
  // Both calls and both spellings of the bundle name reach one cached prefab, so the handles are
  // equal and the layout is parsed once.
  Prefab a = resources.LoadAssetFromBundle("auxex", "AuxSellItem");
  Prefab b = resources.LoadLayout("AUXEX", "AuxSellItem");
  Sprite frame = resources.LoadSpriteFromBundle("sharebg", "物品框_金色");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(resources.ParseCount(), 1);

  resources.UnloadAssetBundle("auxex");
  resources.UnloadBundle("sharebg");
  EXPECT_FALSE(resources.IsLoaded("auxex"));
  SceneTree scene(log);
  Node* row = scene.Instantiate(a, &scene.Windows());
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->Find("Name")->Get<Text>(), nullptr);
  EXPECT_TRUE(frame);
  EXPECT_EQ(frame.name(), "物品框_金色");

  EXPECT_TRUE(resources.LoadAssetFromBundle("auxex", "AuxSellItem"));  // read again after the unload
  EXPECT_EQ(resources.ParseCount(), 2);
}

TEST_F(ResourcesTest, ResidentBundlesStayLoaded) {
  EXPECT_TRUE(HostResources::HasMethod("InitResidentBundles"));
  EXPECT_TRUE(HostResources::HasMethod("LoadAssetsAwait"));
  EXPECT_FALSE(HostResources::HasMethod("DownloadEverything"));
  // The parser keeps the key before each colon, in order, and drops the quoted value.
  const auto list = HostResources::ParseBundleList(
      "\theadpic:\"默認\",\n\tsharebg:\"底板_00\",\n\tpar_shared:\"PurpleEquip\"\n");
  EXPECT_EQ(list, (std::vector<std::string>{"headpic", "sharebg", "par_shared"}));
  // Residency is set before the unload below, which therefore leaves sharebg loaded. Poll also has
  // to accept the empty completion passed to LoadAssetsAwait.
  resources.InitResidentBundles(list);
  resources.LoadAssetsAwait(list, {});
  resources.Poll();
  resources.UnloadAssetBundle("sharebg");
  EXPECT_TRUE(resources.IsLoaded("sharebg"));
  EXPECT_TRUE(resources.IsResident("SHAREBG"));
}

TEST_F(ResourcesTest, ModelsEffectsAndAsyncLoads) {
  // Effects and models have no layout text; their prefab carries an AssetSource whose kind follows
  // the list that names the asset.
  Prefab fx = resources.LoadAssetFromBundle("par_shared", "SharedPurpleIcon");
  ASSERT_TRUE(fx);
  ASSERT_NE(fx->Get<AssetSource>(), nullptr);
  EXPECT_EQ(fx->Get<AssetSource>()->kind, AssetSource::Kind::Effect);
  EXPECT_EQ(resources.LoadAssetFromBundle("par_shared", "Hero50210")->Get<AssetSource>()->kind,
            AssetSource::Kind::Model);

  Prefab got;
  bool called = false;
  resources.LoadAssetAsync("auxex", "AuxSellItem", [&](Prefab p) {
    called = true;
    got = p;
  });
  EXPECT_FALSE(called);
  resources.Poll();
  EXPECT_TRUE(called);
  EXPECT_TRUE(got);
  ASSERT_GE(resources.Calls().size(), 3u);
  EXPECT_EQ(resources.Calls()[0].op, "LoadAssetFromBundle");
  EXPECT_EQ(resources.Calls()[0].asset, "SharedPurpleIcon");
}

TEST_F(ResourcesTest, KeepsOnlyTheNewestCallsOverALongRun) {
  // The 2000 rounds make 4000 calls, of which at most kKeepCalls stay recorded. The oldest go
  // first, so the last two records are the final load and unload.
  for (int i = 0; i < 2000; ++i) {
    resources.LoadAssetFromBundle("par_shared", "SharedPurpleIcon");
    resources.UnloadAssetBundle("par_shared");
  }
  EXPECT_LE(resources.Calls().size(), kKeepCalls);
  EXPECT_EQ(resources.Calls().back().op, "UnloadAssetBundle");
  EXPECT_EQ(resources.Calls()[resources.Calls().size() - 2].op, "LoadAssetFromBundle");
}

}  // namespace
}  // namespace host
