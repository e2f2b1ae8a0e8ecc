// The engine's animation stand-ins: skeletal clips on scaled time, fades, bones, particles, the mover.
#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/scene/Animation.h"
#include "host/scene/Layout.h"

namespace {

// Plays clips, fades and particles on a model built from layout text and checks what happens at
// which moment. The fixture makes a host whose entry does nothing, so a frame moves just the
// engine side, and its listener records each clip event with the scaled time. Advance steps the
// host in frames of a thirtieth of a second. The last test needs no host and gives bad layouts
// straight to the parser.
struct NoEntry final : host::HostEntry {
  void Update(double, double) override {}
  void LateUpdate() override {}
  void FixedUpdate(double) override {}
  void OnApplicationPause(bool) override {}
  void OnGameQuit() override {}
  void OnLevelWasLoaded(int) override {}
  void OnEnd() override {}
};

// An event is a pair of time in seconds and value. The bones hang below "root", which the paths
// given to FindPath leave out: "body/texiao01/Fx" starts at its child.
constexpr const char* kModel = R"({"name": "hero", "children": [
  {"name": "m", "skeleton": {"clips": {
     "attack_1": {"length": 1.0, "events": [[0.5, 1]]},
     "idle_2": {"length": 1.0, "events": [[0.1, 101], [0.5, 1]]},
     "idle_1": {"length": 0.5, "events": [[0.25, 7]]}}},
   "particle": {},
   "children": [{"name": "root", "children": [{"name": "body", "children": [
     {"name": "source_1", "position": [0.1, 0.2, 0]},
     {"name": "texiao01", "children": [{"name": "Fx", "particle": {}}]}]}]}]}]})";

struct AnimationTest : ::testing::Test {
  host::VirtualClock clock;
  std::unique_ptr<host::Host> h;
  NoEntry entry;
  host::Node* model = nullptr;
  host::SkeletalAnimator* m = nullptr;
  std::vector<std::pair<double, int>> events;
  void SetUp() override {
    host::HostOptions o;
    o.shippedData = CARD_SOURCE_DATA;
    h = std::make_unique<host::Host>(clock, o, nullptr);
    h->SetEntry(&entry);
    auto prefab = host::LoadLayout(kModel, "model", h->log);
    ASSERT_TRUE(prefab);
    // The prefab is local to SetUp, so model and m must point into the instance and not into the
    // prefab.
    model = &h->scene.Instantiate(*prefab, &h->scene.Root());
    m = model->Find("m")->Get<host::SkeletalAnimator>();
    ASSERT_TRUE(m);
    m->listener = [this](host::SkeletalAnimator&, int v) { events.emplace_back(h->time.time, v); };
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.1 gives 3 frames and 0.75 gives 23.
  // A bare cast could lose a frame to floating point error.
  void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) h->Frame(1.0 / 30);
  }
};

TEST_F(AnimationTest, AClipOncePassesItsEventsAndEndsOnScaledTime) {
  int ends = 0;
  h->time.timeScale = 1.5;
  m->Play("attack_1", false, [&] { ++ends; });
  Advance(0.3);  // 0.45 scaled
  EXPECT_TRUE(events.empty());
  Advance(0.1);  // 0.6 scaled
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, 1);
  Advance(0.3);  // past 1.0 scaled
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(m->playing());
  Advance(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(events.size(), 1u);
  // A finished clip also leaves the list of running animators, so it costs nothing in later
  // frames.
  EXPECT_EQ(h->scene.Root().Get<host::AnimatorList>()->Running(), 0u);
}

TEST_F(AnimationTest, LoopsRepeatSpeedHoldsHiddenWaitsUndeclaredNeverEnds) {
  // The clip lasts 0.5 with its event at 0.25, so one second of looping passes the event at 0.25
  // and 0.75.
  m->Play("idle_1", true);
  Advance(1.0);
  EXPECT_EQ(events.size(), 2u);
  m->speed = 0;  // petrified
  Advance(1.0);
  EXPECT_EQ(events.size(), 2u);
  m->speed = 1;
  // Time goes on while the model is hidden, but the clip keeps its place; half a second after it
  // is shown again brings one event, not a burst of missed ones.
  model->SetActive(false);
  Advance(1.0);
  EXPECT_EQ(events.size(), 2u);
  model->SetActive(true);
  Advance(0.5);
  EXPECT_EQ(events.size(), 3u);

  int ends = 0;
  // An undeclared clip has no length to reach, so it is warned about, counts as playing and leaves
  // its end callback uncalled.
  m->Play("walk_9", false, [&] { ++ends; });
  EXPECT_TRUE(h->log.Contains(host::LogLevel::Warning, "has no clip 'walk_9'"));
  Advance(5);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(m->playing());
}

TEST_F(AnimationTest, AListenerMayReplayOrDestroyAndFadesReachTheirAlpha) {
  int ends = 0;
  m->listener = [&](host::SkeletalAnimator& a, int v) {
    events.emplace_back(h->time.time, v);
    // Play is called from inside the animator's own event. It replaces idle_2 at 0.1, and the end
    // callback of the replaced clip is dropped, so ends stays 0.
    if (v == 101) a.Play("idle_1", true);
  };
  m->Play("idle_2", false, [&] { ++ends; });
  Advance(0.5);
  EXPECT_EQ(events.front().second, 101);
  EXPECT_EQ(m->clip(), "idle_1");
  EXPECT_EQ(ends, 0);

  h->tween.FadeTo(*model->Find("m"), 0, 1.5);
  Advance(0.75);
  EXPECT_GT(m->alpha, 0);
  EXPECT_LT(m->alpha, 1);
  // The two steps make 23 + 24 = 47 frames, about 1.57 seconds, which is past the fade's 1.5; the
  // end value must be exactly 0.
  Advance(0.8);
  EXPECT_EQ(m->alpha, 0);

  m->listener = [&](host::SkeletalAnimator&, int) { model->Destroy(); };
  m->Play("attack_1", false, [&] { ++ends; });
  Advance(1.5);  // the model went at the event; nothing touches it afterwards
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimationTest, BonesPathsCopiesParticlesAndTheMover) {
  ASSERT_TRUE(m->FindBone("source_1"));
  EXPECT_EQ(m->FindBone("source_1")->localPosition.y, 0.2);
  ASSERT_TRUE(m->FindPath("body/texiao01/Fx"));
  EXPECT_TRUE(m->FindPath("body/texiao01/Fx")->Get<host::ParticlePlayer>());
  EXPECT_FALSE(m->FindBone("source_2"));

  m->flipX = true;
  m->Play("idle_1", true);
  // A copy takes the set-up state, such as flipX and the clips, but not the running state: it is
  // not playing and has no listener, though the source has both.
  host::Node& copy = h->scene.Instantiate(*model, &h->scene.Root());
  auto* c = copy.Find("m")->Get<host::SkeletalAnimator>();
  EXPECT_TRUE(c->flipX);
  EXPECT_FALSE(c->playing());
  EXPECT_FALSE(c->listener);
  EXPECT_EQ(c->clips.size(), 3u);

  auto* p = model->Find("m")->Get<host::ParticlePlayer>();
  p->Play();
  EXPECT_TRUE(p->playing());
  p->Stop();
  EXPECT_FALSE(p->playing());

  host::Node& bg = h->scene.Root().AddChild("bg");
  auto& mover = bg.Add<host::BackgroundMover>();
  host::Node& t1 = bg.AddChild("top01");
  host::Node& b1 = bg.AddChild("bottom01");
  host::Node& t3 = bg.AddChild("top03");
  host::Node& b3 = bg.AddChild("bottom03");
  mover.Swap(t1, b1);
  // Swapping in a second pair hides the first one, and top() then gives the newer node.
  mover.Swap(t3, b3);
  EXPECT_FALSE(t1.activeSelf());
  EXPECT_FALSE(b1.activeSelf());
  EXPECT_EQ(mover.top(), &t3);
  mover.Start(1.792, 1.792, 0.13);
  EXPECT_TRUE(mover.running());
  EXPECT_EQ(mover.values[2], 0.13);
  mover.Stop();
  EXPECT_FALSE(mover.running());
}

TEST(AnimationLayout, BadClipsAreRejectedWithTheirPath) {
  host::LogSink log;
  // One fault a case: no length, an event at 1.5 in a clip of length 1, a text as event value, and
  // keys the skeleton and the particle do not take.
  const char* cases[] = {
      R"({"name": "x", "skeleton": {"clips": {"a": {"events": [[0.1, 1]]}}}})",
      R"({"name": "x", "skeleton": {"clips": {"a": {"length": 1, "events": [[1.5, 1]]}}}})",
      R"({"name": "x", "skeleton": {"clips": {"a": {"length": 1, "events": [[0.5, "hit"]]}}}})",
      R"({"name": "x", "skeleton": {"speed": 2}})",
      R"({"name": "x", "particle": {"loop": true}})",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    auto r = host::ParseLayout(c, "model");
    EXPECT_FALSE(r.root);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find("node x: "), std::string::npos) << r.errors[0];
  }
}

}  // namespace
