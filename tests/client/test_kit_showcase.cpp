// Hero models in a screen's holders: which look shows, how it falls back, how it is placed, and that a
// look shown once is shown again without a second load.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/view/common/ModelShowcase.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "support/TestClient.h"

namespace {

using host::Json;

// Two heroes of the test's own: 50091 wears 50010's plain model but has no alternate one; 50090 has no
// model at all.
testsupport::TestOptions WithHeroes() {
  const auto row = [](int64_t id, int64_t key, const char* asset, const char* asset2) {
    return Json{{"key", key},
                {"name", "試" + std::to_string(id)},
                {"quality", 2},
                {"type", 1},
                {"sect", 1},
                {"wake", 0},
                {"headpic", "頭像_岳山"},
                {"asset", asset},
                {"asset2", asset2},
                {"growfight", {600, 160, 66, 61}},
                {"range", 0},
                {"pokedex", 0}};
  };
  return {.dataFiles = {testsupport::ShippedTableWith(
              "Heroes.json", {{"50091", row(50091, 50010, "hero_50010", "hero_missing_red")},
                              {"50090", row(50090, 50090, "hero_50090", "hero_50090_red")}})}};
}

std::size_t Loads(testsupport::TestClient& tc) {
  std::size_t n = 0;
  for (const auto& call : tc.host->resources.Calls()) n += call.op == "LoadAssetFromBundle";
  return n;
}

TEST(ModelShowcase, ALookFallsBackOnceAndIsPlacedAndShownAgainWithoutALoad) {
  struct Case {
    const char* name;
    int64_t hero;
    std::optional<int64_t> quality;
    const char* shownName;  // the look the model carries
    const char* bundle;     // where its model came from
    const char* line;       // the error line of a look that failed, or none
  };
  const Case cases[] = {
      {"a hero's own look", 50010, std::nullopt, "50010", "hero50010", nullptr},
      {"a quality above its own: the alternate", 50010, 5, "50010_2", "hero50010_2", nullptr},
      {"a red hero at its own quality", 80010, 5, "80010", "hero80010", nullptr},
      {"a missing alternate: the plain look", 50091, 5, "50091_2", "hero50010",
       "GetHeroPrefab error, hero_missing_red doesn't exist, id:50091"},
      {"a missing plain look: hero 60120", 50090, std::nullopt, "50090", "hero60120",
       "GetHeroPrefab error, hero_50090 doesn't exist, id:50090"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testsupport::TestClient tc(WithHeroes());
    tc.Boot();
    host::Node& pool = tc.host->scene.Root().AddChild("Pool");
    host::Node& holder = tc.host->scene.Root().AddChild("Holder");
    client::ModelShowcase showcase(*tc.client, {.scale = 1, .particleScale = 1.875});
    showcase.Bind(host::NodeRef(pool));
    host::Node* model = showcase.Show(k.hero, k.quality, holder);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, k.shownName);
    std::string from;
    for (const auto& call : tc.host->resources.Calls())
      if (call.op == "LoadAssetFromBundle") from = call.bundle;
    EXPECT_EQ(from, k.bundle);
    EXPECT_EQ(tc.Logged(host::LogLevel::Error, "doesn't exist"), k.line != nullptr);
    if (k.line) {
      EXPECT_TRUE(tc.Logged(host::LogLevel::Error, k.line));
    }
    // Placed: layer 5 throughout, "m" mirrored and unrotated, playing its idle in a loop.
    EXPECT_EQ(model->layer, 5);
    host::Node* m = model->FindChild("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->layer, 5);
    auto* skeleton = m->Get<host::SkeletalAnimator>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->flipX);
    EXPECT_EQ(skeleton->clip(), "idle_1");
    EXPECT_TRUE(skeleton->loop());
    EXPECT_EQ(model->localScale.x, 1);

    // Shown again, after another look took the holder: from the pool, with no load and no line.
    showcase.Show(50020, std::nullopt, holder);
    EXPECT_EQ(holder.childCount(), 1u);
    const std::size_t loads = Loads(tc);
    tc.host->log.Clear();
    host::Node* again = showcase.Show(k.hero, k.quality, holder);
    EXPECT_EQ(again, model);
    EXPECT_EQ(holder.childCount(), 1u);
    EXPECT_EQ(Loads(tc), loads);
    EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "doesn't exist"));
    showcase.Hide(holder);
    EXPECT_EQ(holder.childCount(), 0u);
  }
}

// A showcase of other models (the world boss's): its own looks, the stand-in for a missing one named as
// the look asked for, placed unmirrored, and each look shown again from the pool.
TEST(ModelShowcase, AShowcaseOfItsOwnLooksFallsBackToItsStandInAndKeepsEachLook) {
  testsupport::TestClient tc;
  tc.Boot();
  host::Node& pool = tc.host->scene.Root().AddChild("Pool");
  host::Node& holder = tc.host->scene.Root().AddChild("Holder");
  client::ModelShowcase showcase(
      *tc.client, {.scale = 200, .mirror = false},
      {.source = [](const client::ShowcaseKey& k) -> std::optional<client::ModelSource> {
         return client::ModelSource{"bosses", "Boss" + std::to_string(k.hero)};
       },
       .name = [](const client::ShowcaseKey& k) { return "Boss" + std::to_string(k.hero); },
       .fallback = {1, false}});
  showcase.Bind(host::NodeRef(pool));
  host::Node* missing = showcase.ShowLook({7, false}, holder);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->name, "Boss7");
  EXPECT_EQ(missing->localScale.x, 200);
  ASSERT_NE(missing->FindChild("m"), nullptr);
  EXPECT_FALSE(missing->FindChild("m")->Get<host::SkeletalAnimator>()->flipX);
  EXPECT_FALSE(tc.host->resources.IsLoaded("bosses")) << "no bundle kept";
  host::Node* second = showcase.ShowLook({2, false}, holder);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(holder.childCount(), 1u);
  const std::size_t loads = Loads(tc);
  EXPECT_EQ(showcase.ShowLook({7, false}, holder), missing);
  EXPECT_EQ(showcase.ShowLook({2, false}, holder), second);
  EXPECT_EQ(Loads(tc), loads);
}

}  // namespace
