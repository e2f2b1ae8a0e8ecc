// HostTween: values at their times, completions once, kill, destroyed nodes, owners, clocks and eases.
#include <gtest/gtest.h>

#include <vector>

#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostTween.h"

namespace host {
namespace {

// Time moves only through Tick, whose first argument is scaled time and second real time, so the
// values asserted after a tick can be worked out by hand. GoogleTest builds a new fixture for each
// test, so no tween or log line carries over. The tree and the tweener are constructed from the
// log, so it must stay declared first.
class TweenTest : public ::testing::Test {
protected:
  LogSink log;
  SceneTree scene{log};
  HostTween tween{log, scene};
  Node& node = scene.Canvas().AddChild("Toast");
};

TEST_F(TweenTest, ScaleReachesItsTargetAfterItsDelayAndCompletesOnce) {
  node.localScale = {0, 0, 0};
  int done = 0;
  tween.ScaleTo(node, {1, 1, 1}, 1.0, {.delay = 0.5, .ease = 1, .onComplete = [&] { ++done; }});
  tween.Tick(0.25, 0.25);
  // Half of the delay is used up. The next quarter second ends it, so the tick of 0.5 after that
  // is the first to move the scale: 0.5 of 1.0 seconds gives 0.5.
  EXPECT_EQ(node.localScale.x, 0);  // still waiting
  tween.Tick(0.25, 0.25);
  tween.Tick(0.5, 0.5);
  EXPECT_DOUBLE_EQ(node.localScale.x, 0.5);  // linear: halfway at half time
  // This brings the tween to 1.1 of its 1.0 seconds: the value has to stop at the target, not run
  // on to 1.1.
  tween.Tick(0.6, 0.6);
  EXPECT_EQ(node.localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(done, 1);
  tween.Tick(1, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tween.Count(), 0u);
}

TEST_F(TweenTest, KillStopsTheNodesTweensDropsTheirCompletionsAndLeavesTheValues) {
  node.anchoredPosition = {0, 0};
  int done = 0;
  tween.MoveAnchoredTo(node, {100, 0}, 1.0, {.onComplete = [&] { ++done; }});
  tween.ScaleTo(node, {2, 2, 2}, 1.0, {.onComplete = [&] { ++done; }});
  // The link makes this call count as one of the node's tweens, so Kill drops it. The call below
  // has no link and must survive.
  tween.DelayedCall(0.8, [&] { ++done; }, {.link = &node});
  int untouched = 0;
  tween.DelayedCall(0.8, [&] { ++untouched; });
  tween.Tick(0.4, 0.4);
  EXPECT_TRUE(tween.IsTweening(node));
  tween.Kill(node);
  EXPECT_FALSE(tween.IsTweening(node));
  // Time now stands at 1.4, past the end of all four. The values stay where 0.4 seconds left them:
  // 0 to 100 gives 40, and 1 to 2 gives 1.4.
  tween.Tick(1, 1);
  EXPECT_DOUBLE_EQ(node.anchoredPosition.x, 40);
  EXPECT_DOUBLE_EQ(node.localScale.x, 1.4);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(untouched, 1);
}

TEST_F(TweenTest, TweensOfDestroyedNodesAndGoneOwnersStopSilently) {
  Node& other = scene.Canvas().AddChild("Other");
  int done = 0;
  tween.MoveTo(other, {5, 5, 5}, 1.0, {.onComplete = [&] { ++done; }});
  // Held by pointer so that the test can end the owner while the number is still running.
  auto owner = std::make_unique<Lifetime>();
  tween.Number(0, 10, 1.0, [&](double) { ++done; }, {.owner = owner.get()});
  tween.Tick(0.1, 0.1);
  EXPECT_EQ(done, 1);  // the number's setter ran once
  other.Destroy();
  owner.reset();
  // Both tweens share the counter, so one more setter call or a completion of the move would show
  // as 2 or more.
  tween.Tick(1, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tween.Count(), 0u);
}

TEST_F(TweenTest, NumbersSlidersAndDelayedCallsOnScaledOrRealTime) {
  std::vector<double> seen;
  tween.Number(100, 200, 1.0, [&](double v) { seen.push_back(v); }, {.unscaled = true});
  Node& bar = scene.Canvas().AddChild("Bar");
  bar.Add<Slider>().maxValue = 10;
  // Starts at a value the slider never reports here, so a missing callback can't pass for a report
  // of 0.
  double reported = -1;
  bar.Get<Slider>()->onValueChanged.Set([&](double v) { reported = v; });
  tween.SliderTo(bar, 10, 1.0);
  int calls = 0;
  tween.DelayedCall(0.5, [&] { ++calls; });

  tween.Tick(0, 0.5);  // time scale 0: only the real-time number moves
  EXPECT_EQ(seen, (std::vector<double>{150}));
  EXPECT_EQ(bar.Get<Slider>()->value(), 0);
  EXPECT_EQ(calls, 0);
  // The number has had its full real second, while the slider and the delayed call see their first
  // half second of scaled time: 5 of 10, and a call due at exactly 0.5.
  tween.Tick(0.5, 0.5);
  EXPECT_EQ(seen.back(), 200);
  EXPECT_DOUBLE_EQ(bar.Get<Slider>()->value(), 5);
  EXPECT_DOUBLE_EQ(reported, 5);
  EXPECT_EQ(calls, 1);
  tween.Tick(0.5, 0.5);
  EXPECT_EQ(bar.Get<Slider>()->value(), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tween.SliderTo(node, 1, 1), 0u);  // no slider there
}

TEST_F(TweenTest, AFadeMovesAPicturesAlphaAndCompletesWhereThereIsNothingToFadeItRefuses) {
  Image& image = node.Add<Image>();
  image.color = Color{10, 20, 30, 255};
  int done = 0;
  ASSERT_NE(tween.FadeTo(node, 0, 2.0, {.onComplete = [&] { ++done; }}), 0u);
  tween.Tick(1, 1);
  // The fade's target is an opacity from 0 to 1, the picture's alpha a byte from 0 to 255. Halfway
  // is 127.5, so the tolerance accepts rounding either way.
  EXPECT_NEAR(image.color.a, 128, 1) << "linear: half the opacity at half time";
  EXPECT_EQ(image.color.r, 10) << "only the alpha moves";
  tween.Tick(1, 1);
  EXPECT_EQ(image.color.a, 0);
  EXPECT_EQ(done, 1);
  // Back up from where it stands.
  tween.FadeTo(node, 1, 1.0);
  tween.Tick(1, 1);
  EXPECT_EQ(image.color.a, 255);

  Node& bare = scene.Canvas().AddChild("Bare");
  EXPECT_EQ(tween.FadeTo(bare, 0, 1.0, {.onComplete = [&] { ++done; }}), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FadeTo: " + bare.Path() + " has neither"));
  // The refused fade must not complete later either: the counter keeps the 1 from the first fade.
  tween.Tick(1, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int code = 0; code <= 31; ++code) {
    EXPECT_DOUBLE_EQ(HostTween::Ease(code, 0), 0) << code;
    EXPECT_DOUBLE_EQ(HostTween::Ease(code, 1), 1) << code;
    // Checking only time 1 would miss a curve that is forced to 1 there but jumps just before it.
    EXPECT_NEAR(HostTween::Ease(code, 0.999999), 1, 1e-2) << code;  // continuous at the end
  }
  EXPECT_DOUBLE_EQ(HostTween::Ease(1, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(HostTween::Ease(5, 0.5), 0.25);  // in-quad
  EXPECT_DOUBLE_EQ(HostTween::Ease(6, 0.5), 0.75);  // out-quad
  EXPECT_GT(HostTween::Ease(27, 0.8), 1.0);         // out-back overshoots
  tween.ScaleTo(node, {2, 2, 2}, 1.0, {.ease = 99});
  // No tick has run, so the warning has to come from starting the tween.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown ease code 99"));
}

TEST_F(TweenTest, ACompletionMayStartAndKillTweens) {
  int second = 0;
  // The callback changes the set of tweens while Tick is still working through it. Kill has to
  // come before the new ScaleTo, or it would drop that one too.
  tween.ScaleTo(node, {2, 2, 2}, 0.1, {.onComplete = [&] {
                  tween.Kill(node);  // kills nothing live: the finished tween is already gone
                  tween.ScaleTo(node, {3, 3, 3}, 0.1, {.onComplete = [&] { ++second; }});
                }});
  tween.Tick(0.2, 0.2);
  // The tick was 0.1 longer than the first tween. That remainder is not passed on to the new
  // tween, or the scale would already have left 2.
  EXPECT_EQ(node.localScale.x, 2);
  EXPECT_TRUE(tween.IsTweening(node));  // started now, moves from the next tick
  tween.Tick(0.2, 0.2);
  EXPECT_EQ(node.localScale.x, 3);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace host
