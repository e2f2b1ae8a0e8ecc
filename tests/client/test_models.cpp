// The overlay's hero and wing model loader against a catalogue with assets missing: the look rule, the
// placement, the cache by bundle name, the fallbacks and what happens when a fallback is missing too.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>

#include "client/data/Parser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxModels.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "support/ViewData.h"

namespace {

using namespace client;
using viewtest::DataEdits;
using viewtest::World;

// The waking gold hero 60140 gets both looks (the base one with a back layer and a particle scaler);
// the iridescent hero 60130 and the wing 25030 have no model at all.
DataEdits ModelData() {
  // Starts from the shared presentation rows and replaces the list of files. The red look has its
  // own bundle, hero60140_2, with the asset hero_60140_red inside. The odd position, scaler and
  // sorting orders of the base look are there so that the placement test can see which of them are
  // overwritten.
  DataEdits e = viewtest::PresentationRows();
  e.files = {
      {"res/hero60140/index.json", "{}"},
      {"res/hero60140/hero_60140.json",
       R"({"name": "hero_60140", "position": [3, 4, 0], "particleScaler": {"scale": 2}, "children": [
            {"name": "m", "skeleton": {"clips": {"idle_1": {"length": 1.0}}, "sortingOrder": 7},
             "particle": {"sortingOrder": 3}},
            {"name": "back", "children": [{"name": "m", "particle": {"sortingOrder": 2}}]}]})"},
      {"res/hero60140_2/index.json", "{}"},
      {"res/hero60140_2/hero_60140_red.json",
       R"({"name": "hero_60140_red", "children": [{"name": "m", "skeleton": {"clips": {"idle_1": {"length": 1.0}}}}]})"},
  };
  return e;
}

// Operation and bundle must both match. The calls add up over the whole test, so an expected 1
// means once since the world was made.
int Calls(const World& w, const char* op, const std::string& bundle) {
  int n = 0;
  for (const auto& c : w.tc.host->resources.Calls()) n += c.op == op && c.bundle == bundle;
  return n;
}

// How many kept bundles carry the name.
std::size_t Kept(AuxExPanel& aux, const std::string& bundle) {
  // Held in a local so that begin and end belong to the same list.
  const auto kept = aux.Models().Heroes().Bundles();
  return static_cast<std::size_t>(std::count(kept.begin(), kept.end(), bundle));
}

class Models : public ::testing::Test {
protected:
  AuxExPanel& aux() { return w.tc.Get<AuxExPanel>(); }
  host::Node& NewShowcase(const char* name) { return w.tc.host->scene.Root().AddChild(name); }
  // Each test gets its own world, so kept bundles, calls and log lines do not carry over.
  World w{ModelData()};
};

TEST_F(Models, TheLookFollowsAwakening) {
  struct Case {
    int64_t id;
    std::optional<int64_t> gift;
    const char* bundle;
  };
  // Gift 26 wakes the gold hero 60140 and 25 does not yet. The last case has no gift at all.
  const Case cases[] = {
      {60140, 26, "hero60140_2"}, {60140, 25, "hero60140"},
      {80010, 26, "hero80010"},  // red, not gold: the base look
      {50010, 30, "hero50010"},   {60140, std::nullopt, "hero60140"},
  };
  host::Node& node = NewShowcase("Showcase");
  for (const Case& k : cases) {
    ModelHero hero{k.id, k.gift};
    // The same node serves all cases, so each call also has to take away the model of the one
    // before.
    aux().ShowHeroPrefab(hero, node, 1500);
    ASSERT_EQ(node.childCount(), 1u) << k.id;
    EXPECT_EQ(node.GetChild(0)->name, k.bundle) << k.id;
    // ShowHeroPrefab writes the gift back into the hero. If it left it empty, the left side would
    // be 0 against an expected 1.
    EXPECT_EQ(hero.gift.value_or(0), k.gift.value_or(1)) << "a hero without gift counts as 1";
  }
}

TEST_F(Models, AnAwardEntryWithoutGiftShowsTheBaseLookAndCarriesGiftOne) {
  host::Node& node = NewShowcase("Showcase");
  host::Json entry = {{"id", 60140}, {"count", 1}};
  aux().ShowHeroPrefab(entry, node, 1800);
  EXPECT_EQ(node.GetChild(0)->name, "hero60140");
  // The default is written into the caller's entry, which is why the entry cannot be const.
  EXPECT_EQ(entry["gift"], 1);
  host::Json awakened = {{"id", 60140}, {"gift", 26}};
  aux().ShowHeroPrefab(awakened, node, 1800);
  EXPECT_EQ(node.GetChild(0)->name, "hero60140_2");
  // With an id that is no number the call logs and returns before it touches the node, so the
  // awakened model stays.
  host::Json bad = {{"id", "x"}};
  aux().ShowHeroPrefab(bad, node, 1800);
  EXPECT_EQ(node.GetChild(0)->name, "hero60140_2");
  EXPECT_TRUE(w.Logged("ShowHeroPrefab error,the hero has no id"));
}

TEST_F(Models, APlacedModelIsScaledSortedAndOnTheInterfaceLayer) {
  host::Node& node = NewShowcase("Showcase");
  ModelHero hero{60140, 1};
  // The fourth argument asks for a wing; the calls without it show the hero alone.
  aux().ShowHeroPrefab(hero, node, 1600, 25010);
  ASSERT_EQ(node.childCount(), 1u);
  host::Node& model = *node.GetChild(0);
  EXPECT_EQ(model.localScale, (host::Vec3{1600, 1600, 1600}));
  // The prefab's own position of 3, 4, 0 is not kept.
  EXPECT_EQ(model.localPosition, (host::Vec3{}));
  // The scaler's own 2 is multiplied, not replaced, so effects authored at different sizes keep
  // their proportions.
  EXPECT_DOUBLE_EQ(model.Get<host::ParticleScaler>()->scale, 2 * 1.875);
  auto* skeleton = model.Find("m")->Get<host::SkeletalAnimator>();
  EXPECT_EQ(skeleton->clip(), "idle_1");
  EXPECT_TRUE(skeleton->loop());
  EXPECT_TRUE(skeleton->playing());
  // The skeleton's own order of 7 is gone. From front to back the model now has 405, 403, 402 and
  // then the wing at 401.
  EXPECT_EQ(skeleton->sortingOrder, 405);
  EXPECT_EQ(model.Find("m")->Get<host::ParticlePlayer>()->sortingOrder, 403);
  EXPECT_EQ(model.Find("back/m")->Get<host::ParticlePlayer>()->sortingOrder, 402);
  // The wing hangs on the hero, behind it; its bundle is not kept.
  // Named by its wing id, as the wing pools find it.
  host::Node* wing = model.FindChild("25010");
  ASSERT_TRUE(wing);
  // The wing is a child of the hero and takes on its 1600, so its own scale has to stay 1.
  EXPECT_EQ(wing->localScale, (host::Vec3{1, 1, 1}));
  EXPECT_EQ(wing->Find("m")->Get<host::SkeletalAnimator>()->sortingOrder, 401);
  EXPECT_EQ(Calls(w, "UnloadAssetBundle", "wing25010"), 1);
  int offLayer = 0;
  // Visits the whole tree, the wing included; one node on another layer makes the count differ
  // from 0.
  model.Visit([&](host::Node& n) { offLayer += n.layer != 5; });
  EXPECT_EQ(offLayer, 0);
}

TEST_F(Models, OneModelPerNodeAndOneLoadPerBundleUntilUnloaded) {
  host::Node& a = NewShowcase("A");
  host::Node& b = NewShowcase("B");
  ModelHero hero{60140, 1};
  // The second call replaces the model on A and the third fills B. All three use the one prefab
  // loaded first.
  aux().ShowHeroPrefab(hero, a, 1500);
  aux().ShowHeroPrefab(hero, a, 1500);
  aux().ShowHeroPrefab(hero, b, 1500);
  EXPECT_EQ(a.childCount(), 1u);
  EXPECT_EQ(b.childCount(), 1u);
  EXPECT_EQ(Calls(w, "LoadAssetFromBundle", "hero60140"), 1);
  EXPECT_EQ(Kept(aux(), "hero60140"), 1u);

  // Taken first because just the one extra clearing matters, not how many there were before.
  const int cleared = w.tc.host->util.ClearMemoryCount();
  aux().UnloadUnusedAssets();
  EXPECT_TRUE(aux().Models().Heroes().Bundles().empty());
  EXPECT_EQ(Calls(w, "UnloadAssetBundle", "hero60140"), 1);
  EXPECT_EQ(w.tc.host->util.ClearMemoryCount(), cleared + 1);
  // The instances belong to their nodes and stay; the next show loads from the bundle again.
  EXPECT_EQ(a.childCount(), 1u);
  aux().ShowHeroPrefab(hero, a, 1500);
  // The count goes on from the 1 above, so 2 means exactly one new load after the unloading.
  EXPECT_EQ(Calls(w, "LoadAssetFromBundle", "hero60140"), 2);
}

TEST_F(Models, MissingModelsFallBackToTheDefaultHeroAndWing) {
  host::Node& node = NewShowcase("Showcase");
  ModelHero hero{60130, 1};
  aux().ShowHeroPrefab(hero, node, 1500, 25030);
  ASSERT_EQ(node.childCount(), 1u);
  host::Node& model = *node.GetChild(0);
  EXPECT_EQ(model.name, "hero60120");
  // The cache is keyed by the bundle that was really loaded; keeping it under 60130 would hide
  // that the fallback is in use.
  EXPECT_EQ(Kept(aux(), "hero60120"), 1u);
  EXPECT_EQ(Kept(aux(), "hero60130"), 0u);
  EXPECT_TRUE(model.FindChild("25030")) << "the default wing, under the name of the wing asked for";
  // The bundle that turned out to lack the model is unloaded as well, not left open.
  EXPECT_EQ(Calls(w, "UnloadAssetBundle", "wing25030"), 1);
  // The error line is for a fallback that fails too, so a fallback that works stays quiet.
  EXPECT_FALSE(w.Logged("GetPrefab error"));
}

TEST_F(Models, GetHeroPrefabChoosesByQualityAndFallsBackStepByStep) {
  // The second argument is the quality: 5 picks the awakened look, while 4 or none picks the base
  // one.
  auto awakened = aux().GetHeroPrefab(60140, 5);
  ASSERT_TRUE(awakened);
  EXPECT_EQ(awakened->ab, "hero60140_2");
  EXPECT_EQ(aux().GetHeroPrefab(60140)->ab, "hero60140");
  EXPECT_EQ(aux().GetHeroPrefab(60140, 4)->ab, "hero60140");
  // Unlike ShowHeroPrefab, this call keeps no bundle in the cache.
  EXPECT_TRUE(aux().Models().Heroes().Bundles().empty());

  // Quality 7 tries the red look, then the base look, then the default hero. Each miss logs its
  // own line, so both must be there.
  auto missing = aux().GetHeroPrefab(60130, 7);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->ab, "hero60120");
  EXPECT_TRUE(w.Logged("GetHeroPrefab error,hero_60130_red資源不存在,id:60130"));
  EXPECT_TRUE(w.Logged("GetHeroPrefab error,hero_60130資源不存在,id:60130"));
  EXPECT_EQ(Calls(w, "UnloadAssetBundle", "hero60130_2"), 1);
}

// The default wing is a wing whose model the catalogue holds.
TEST_F(Models, TheFallbackWingIsInTheCatalogue) {
  // Passes for 25010: 25010 / 1000 is 25 and 25010 % 10 is 0.
  EXPECT_EQ(kFallbackWing / 1000, 25);
  EXPECT_EQ(kFallbackWing % 10, 0);
  auto row = w.tc.Get<Parser>().Items().Find(kFallbackWing);
  ASSERT_TRUE(row);
  // The asset name inside the wing's bundle comes from the item row's good column. A row without
  // it gives an empty name.
  EXPECT_TRUE(w.tc.host->resources.LoadAssetFromBundle("wing" + std::to_string(kFallbackWing),
                                                       row->String("good").value_or("")));
  EXPECT_TRUE(w.tc.host->resources.LoadAssetFromBundle("hero" + std::to_string(kFallbackHero), "hero_60120"));
}

TEST(ModelsWithoutFallbacks, AMissingFallbackGivesNothingAndAnErrorLine) {
  DataEdits edits = ModelData();
  // Must be set before the world is made from the edits, so this test builds its own world instead
  // of using the fixture's.
  edits.leftOut = {"res/hero60120", "res/wing25010"};
  World w(edits);
  AuxExPanel& aux = w.tc.Get<AuxExPanel>();
  host::Node& node = w.tc.host->scene.Root().AddChild("Showcase");
  ModelHero hero{60130, 1};
  aux.ShowHeroPrefab(hero, node, 1500);
  // With the fallback missing too, the node stays empty and nothing is kept in the cache.
  EXPECT_EQ(node.childCount(), 0u);
  EXPECT_TRUE(w.Logged("GetPrefab error,the fallback hero 60120 has no model either"));
  EXPECT_TRUE(aux.Models().Heroes().Bundles().empty());

  // This hero has a model, so only the wing can fail here. A missing wing must not cost the hero
  // its place.
  ModelHero plain{50010, 1};
  aux.ShowHeroPrefab(plain, node, 1500, 25030);
  ASSERT_EQ(node.childCount(), 1u);
  EXPECT_EQ(node.GetChild(0)->childCount(), 1u) << "only the hero's own child: no wing";
  EXPECT_TRUE(w.Logged("LoadWingPrefab error,the fallback wing 25010 has no model either"));

  // All three steps fail, so the result is empty and callers have to test it before reading ab.
  // The last line names 60120, the fallback, and not the hero asked for.
  EXPECT_FALSE(aux.GetHeroPrefab(60130, 7));
  EXPECT_TRUE(w.Logged("GetHeroPrefab error,hero_60120資源不存在,id:60120"));
}

}  // namespace
