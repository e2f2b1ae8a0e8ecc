// The count picker, the star row and the step animator, each alone: bounds and floors, none and all lit,
// and a timed show paused, resumed with the time left, skipped and cancelled to its end state.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/logic/TimerManager.h"
#include "client/view/common/QuantityPicker.h"
#include "client/view/common/StarRow.h"
#include "client/view/common/StepAnimator.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"
#include "support/TestClient.h"

namespace client {
namespace {

using Strings = std::vector<std::string>;

TEST(QuantityPicker, TheStepStaysWithinTheBoundsAndIsRaisedToItsFloor) {
  struct Case {
    const char* what;
    int64_t value, delta;
    QuantityBounds bounds;
    int64_t expected;
  };
  // Seven gems allow three compositions (half, rounded down), never fewer than one; feeding counts run
  // from 0 to what is held.
  const QuantityBounds seven{1, 3, 1}, one{1, 0, 1}, feed{0, 3, 0};
  const Case cases[] = {
      {"+10 from 1 stops at the top", 1, 10, seven, 3},
      {"-10 from 3 stops at the bottom", 3, -10, seven, 1},
      {"+1 inside", 2, 1, seven, 3},
      {"-1 inside", 2, -1, seven, 1},
      {"one gem held: the top is below the floor", 1, 1, one, 1},
      {"one gem held: down is the floor too", 1, -10, one, 1},
      {"a fourth tap on three held", 3, 1, feed, 3},
      {"minus at nothing fed", 0, -1, feed, 0},
      {"a count above the top is brought down", 9, 0, feed, 3},
      {"no overflow at the edge", INT64_MAX - 2, 10, {0, INT64_MAX, 0}, INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(QuantityStep(c.value, c.delta, c.bounds), c.expected) << c.what;
}

TEST(QuantityPicker, ButtonsStepByTheirNamesWithTheBoundsOfTheMoment) {
  auto root = host::Node::Create("Combine");
  for (const char* name : {"Sub10", "Sub", "Add", "Add10"}) root->AddChild(name);
  int64_t held = 7;
  bool chosen = true;
  Strings seen;
  QuantityPicker picker(
      {.bounds =
           [&] {
             return QuantityBounds{1, held / 2, 1};
           },
       .allowed = [&] { return chosen; },
       .changed = [&](int64_t v,
                      int64_t before) { seen.push_back(std::to_string(before) + ">" + std::to_string(v)); }},
      1);
  host::Binder b(*root);
  picker.Bind(b, QuantityPicker::Standard("Sub10", "Sub", "Add", "Add10"));
  auto tap = [&](const char* name) {
    host::Node& n = *root->FindChild(name);
    n.FindBindings()->tap(n);
  };
  tap("Add10");
  tap("Sub");
  tap("Sub10");
  held = 1;  // the bag changed: the top falls below the floor
  tap("Add");
  chosen = false;  // no gem chosen: the screen toasts, the count stays
  tap("Add10");
  EXPECT_EQ(seen, (Strings{"1>3", "3>2", "2>1", "1>1"}));
  EXPECT_EQ(picker.Value(), 1);
  held = 20;
  chosen = true;
  picker.Reset(50);
  EXPECT_EQ(picker.Value(), 10);
}

TEST(QuantityPicker, ADialogSettlesTheSteppedCountAndStepsByTheButtonNamed) {
  // A buy dialog: at most 12, and of that the largest count the player can pay (3 each, 20 held).
  int64_t gold = 20;
  Strings seen;
  QuantityPicker picker({.bounds =
                             [] {
                               return QuantityBounds{std::numeric_limits<int64_t>::min(), 12, 1};
                             },
                         .allowed = {},
                         .changed = [&](int64_t v, int64_t) { seen.push_back(std::to_string(v)); },
                         .settle =
                             [&](int64_t v) {
                               while (v >= 1 && v * 3 > gold) --v;
                               return v < 1 ? int64_t{0} : v;
                             }});
  const auto steps = QuantityPicker::Standard("SubTenBtn", "SubOneBtn", "AddOneBtn", "AddTenBtn");
  picker.Set(1);
  struct Case {
    const char* button;
    int64_t goldBefore;
    bool stepped;
    int64_t after;
  };
  for (const Case& c : {Case{"AddTenBtn", 20, true, 6},  // 11 asked, 6 paid for
                        Case{"AddOneBtn", 40, true, 7},  // from the settled count, not from the 11
                        Case{"AddTenBtn", 100, true, 12}, Case{"ConfirmBtn", 100, false, 12},
                        Case{"SubOneBtn", 2, true, 0},  // nothing affordable: 0, outside the floor
                        Case{"AddOneBtn", 3, true, 1}}) {
    gold = c.goldBefore;
    EXPECT_EQ(picker.Tap(c.button, steps), c.stepped) << c.button;
    EXPECT_EQ(picker.Value(), c.after) << c.button;
  }
  EXPECT_EQ(seen, (Strings{"6", "7", "12", "0", "1"}));
  // A use dialog opened with nothing held shows 0 as it is.
  picker.Set(0);
  EXPECT_EQ(picker.Value(), 0);
}

TEST(StarRow, MarksPastNHideAndTheFirstKLight) {
  auto root = host::Node::Create("Stars");
  const host::Sprite lit("sharebutton", "圖標_小星星"), dark("sharebutton", "圖標_小星星底");
  for (int i = 1; i <= 6; ++i) {
    host::Node& mark = root->AddChild("star" + std::to_string(i));
    mark.Add<host::Image>();
    mark.AddChild("light");
  }
  StarRow row(host::NodeRef(*root), {lit, dark, "light"});
  ASSERT_EQ(row.Size(), 6u);
  // Each mark: '-' hidden, '*' lit, 'o' dark.
  auto marks = [&] {
    std::string s;
    for (const auto& m : root->children()) {
      const bool on = m->Get<host::Image>()->sprite == lit;
      EXPECT_EQ(m->FindChild("light")->activeSelf(), on) << m->name;
      s += !m->activeSelf() ? '-' : (on ? '*' : 'o');
    }
    return s;
  };
  struct Case {
    int64_t n, k;
    const char* expected;
  };
  const Case cases[] = {
      {6, 0, "oooooo"},   // none lit
      {6, 6, "******"},   // full
      {3, 1, "*oo---"},   // a wing of three stars at grade one
      {6, 2, "**oooo"},   // six stars again after three: all six shown
      {4, 9, "****--"},   // k past n
      {9, -1, "oooooo"},  // n past the marks, k below 0
      {0, 3, "------"},
  };
  for (const Case& c : cases) {
    row.Show(c.n, c.k);
    EXPECT_EQ(marks(), c.expected) << c.n << " " << c.k;
  }
}

TEST(StarRow, WithoutPicturesOnlyTheCountShows) {
  auto root = host::Node::Create("Steps");
  for (int i = 0; i < 8; ++i) root->AddChild("arrow" + std::to_string(i)).Add<host::Image>();
  StarRow arrows(host::NodeRef(*root), {});
  arrows.Show(3, 3);
  int shown = 0;
  for (const auto& m : root->children()) {
    shown += m->activeSelf();
    EXPECT_FALSE(m->Get<host::Image>()->sprite);  // left alone
  }
  EXPECT_EQ(shown, 3);
}

// A show of two steps: "A" at 0.5, 1.0 and 1.5 s, "B" once at 1.2 s; its end state writes "end".
struct Steps : ::testing::Test {
  testsupport::TestClient tc;
  TimerManager& timers = tc.Get<TimerManager>();
  host::Lifetime whileShown;
  bool shown = true;
  Strings log;
  std::unique_ptr<StepAnimator> anim;

  void SetUp() override {
    timers.Initialize();
    anim = std::make_unique<StepAnimator>(*tc.client, whileShown, [this] { return shown; });
  }
  std::vector<AnimStep> Show() {
    auto step = [this](const char* name, double delay, double period, int ticks) {
      return AnimStep{name, delay, period, ticks,
                      [this, name](int tick) { log.push_back(name + std::to_string(tick)); }};
    };
    return {step("A", 0.5, 0.5, 3), step("B", 1.2, 0, 1)};
  }
  void Play() {
    anim->Play(Show(), [this] { log.push_back("end"); });
  }
  void Hide() {
    shown = false;
    whileShown.Renew();
  }
};

TEST_F(Steps, StepsTickInTimeOrderAndTheEndStateComesOnceAtTheLastTick) {
  Play();
  EXPECT_TRUE(timers.InUse("A"));
  EXPECT_TRUE(timers.InUse("B"));
  struct Mark {
    double advance;
    Strings expected;
  };
  const Mark marks[] = {
      {0.55, {"A1"}},
      {0.7, {"A1", "A2", "B1"}},
      {0.35, {"A1", "A2", "B1", "A3", "end"}},
      {3, {"A1", "A2", "B1", "A3", "end"}},
  };
  for (const Mark& m : marks) {
    tc.Advance(m.advance);
    EXPECT_EQ(log, m.expected);
  }
  EXPECT_FALSE(anim->Running());
  // The names are free at once, so the show plays again without waiting for the heartbeat.
  EXPECT_FALSE(timers.InUse("A"));
  log.clear();
  Play();
  tc.Advance(0.55);
  EXPECT_EQ(log, Strings{"A1"});
}

TEST_F(Steps, PausedNothingTicksAndResumedEachStepHasTheTimeItHadLeft) {
  Play();
  tc.Advance(0.7);  // A1 done; A2 due in 0.3, B1 in 0.5
  anim->Pause();
  EXPECT_TRUE(anim->Paused());
  EXPECT_FALSE(timers.InUse("A"));
  tc.Advance(5);
  EXPECT_EQ(log, Strings{"A1"});
  anim->Resume();
  struct Mark {
    double advance;
    Strings expected;
  };
  const Mark marks[] = {
      {0.25, {"A1"}},
      {0.1, {"A1", "A2"}},
      {0.2, {"A1", "A2", "B1"}},
      {0.3, {"A1", "A2", "B1", "A3", "end"}},
  };
  for (const Mark& m : marks) {
    tc.Advance(m.advance);
    EXPECT_EQ(log, m.expected);
  }
}

TEST_F(Steps, AStepThatPausesInItsTickResumesAWholePeriodLater) {
  // The reveal stops at the card that opens a popup; closing it carries on with the ticks left.
  anim->Play({AnimStep{"cardtime", 0.5, 0.5, 3,
                       [this](int tick) {
                         log.push_back("card" + std::to_string(tick));
                         if (tick == 1) anim->Pause();
                       }}},
             [this] { log.push_back("end"); });
  tc.Advance(0.55);
  EXPECT_TRUE(anim->Paused());
  tc.Advance(2);
  anim->Resume();
  tc.Advance(0.45);
  EXPECT_EQ(log, Strings{"card1"});
  tc.Advance(0.1);
  EXPECT_EQ(log, (Strings{"card1", "card2"}));
  tc.Advance(0.5);
  EXPECT_EQ(log, (Strings{"card1", "card2", "card3", "end"}));
}

TEST_F(Steps, SkipCancelAndHideEachEndOnTheEndStateOnce) {
  struct Case {
    const char* what;
    std::function<void(Steps&)> act;  // at 0.7 s: A1 has run
    Strings expected;
  };
  const Case cases[] = {
      {"skip runs what is due in time order",
       [](Steps& s) { s.anim->Skip(); },
       {"A1", "A2", "B1", "A3", "end"}},
      {"skip while paused",
       [](Steps& s) {
         s.anim->Pause();
         s.tc.Advance(3);
         s.anim->Skip();
       },
       {"A1", "A2", "B1", "A3", "end"}},
      {"cancel runs nothing more", [](Steps& s) { s.anim->Cancel(); }, {"A1", "end"}},
      {"a hide without a cancel ends it at the next tick", [](Steps& s) { s.Hide(); }, {"A1", "end"}},
      {"resumed while hidden",
       [](Steps& s) {
         s.anim->Pause();
         s.Hide();
         s.anim->Resume();
       },
       {"A1", "end"}},
      {"a new show cancels the one running",
       [](Steps& s) { s.Play(); },
       {"A1", "end", "A1", "A2", "B1", "A3", "end"}},
  };
  for (const Case& c : cases) {
    shown = true;
    log.clear();
    Play();
    tc.Advance(0.7);
    c.act(*this);
    tc.Advance(3);
    EXPECT_EQ(log, c.expected) << c.what;
    EXPECT_FALSE(anim->Running()) << c.what;
    EXPECT_FALSE(timers.InUse("A")) << c.what;
    EXPECT_FALSE(timers.InUse("B")) << c.what;
  }
}

TEST_F(Steps, HiddenNothingStartsAndATakenNameDropsOnlyItsStep) {
  Hide();
  Play();
  EXPECT_EQ(log, Strings{"end"});
  EXPECT_FALSE(timers.InUse("A"));

  shown = true;
  log.clear();
  auto other = timers.NewTimer("B", 10, 1, [] {});
  other->Start();
  Play();
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the timer name 'B' is in use"));
  tc.Advance(1.6);
  EXPECT_EQ(log, (Strings{"A1", "A2", "A3", "end"}));
  EXPECT_TRUE(timers.InUse("B"));  // the other timer keeps its name

  // The owner going stops the timers without touching its nodes.
  log.clear();
  timers.StopTimer("B");
  Play();
  anim.reset();
  tc.Advance(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(timers.InUse("A"));
}

}  // namespace
}  // namespace client
