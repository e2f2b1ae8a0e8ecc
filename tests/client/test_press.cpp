// Pressing and releasing a control as a finger does, for the buttons that repeat while held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/aux/AuxExPanel.h"
#include "host/scene/PanelBehaviour.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

// The home tab of the overlay's bottom bar, made a hold-to-repeat button: a step at the press and one
// at each frame while it is held.
struct PressTest : ::testing::Test {
  TestClient tc;
  client::AuxExPanel* aux = nullptr;
  std::vector<std::string> ran;
  bool holding = false;
  int steps = 0;

  void SetUp() override {
    tc.Boot();
    aux = &tc.Get<client::AuxExPanel>();
    aux->ShowBottomBtn();
    host::Node* button = tc.host->scene.Resolve("AuxEx/BottomBar/ZhuYe");
    ASSERT_NE(button, nullptr);
    auto* panel = tc.host->scene.Resolve("AuxEx")->Get<host::PanelBehaviour>();
    ASSERT_NE(panel, nullptr);
    panel->BindPointerDown(*button, [this](host::Node&, const host::PointerData&) {
      ran.push_back("down");
      holding = true;
      ++steps;
    });
    panel->BindPointerUp(*button, [this](host::Node&, const host::PointerData&) {
      ran.push_back("up");
      holding = false;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      tc.Frame();
      if (holding) ++steps;
    }
  }
};

TEST_F(PressTest, AHeldButtonRepeatsUntilTheFingerLifts) {
  ASSERT_TRUE(tc.Press("AuxEx/BottomBar/ZhuYe"));
  Frames(5);
  ASSERT_TRUE(tc.Under("AuxEx/BottomBar").Release("ZhuYe"));
  Frames(5);
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(steps, 6);
  // Released once, it is not held any more.
  const auto again = tc.Release("AuxEx/BottomBar/ZhuYe");
  EXPECT_FALSE(again);
  EXPECT_NE(std::string(again.message()).find("AuxEx/BottomBar/ZhuYe: not pressed"), std::string::npos)
      << again.message();
}

TEST_F(PressTest, APressThatCannotLandSaysWhyAndRunsNothing) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* path;
    const char* why;
  } cases[] = {
      {"covered by the connecting mask", [this] { aux->ToggleFlower(true); }, "AuxEx/BottomBar/ZhuYe",
       "covered by the blocking node Canvas/Windows/AuxEx/Mask"},
      {"hidden", [this] { aux->HideBottomBtn(); }, "AuxEx/BottomBar/ZhuYe", "inactive"},
      {"missing", [] {}, "AuxEx/BottomBar/NoSuchTab", "no such node"},
      {"binds no pointer down", [] {}, "AuxEx/BottomBar/ZhengRong", "nothing bound"},
      {"held already", [this] { ASSERT_TRUE(tc.Press("AuxEx/BottomBar/ZhuYe")); }, "AuxEx/BottomBar/ZhuYe",
       "pressed already"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    aux->ToggleFlower(false);
    aux->ShowBottomBtn();
    c.setup();
    ran.clear();
    const auto press = tc.Press(c.path);
    EXPECT_FALSE(press);
    EXPECT_NE(std::string(press.message()).find(std::string(c.path) + ": "), std::string::npos)
        << press.message();
    EXPECT_NE(std::string(press.message()).find(c.why), std::string::npos) << press.message();
    EXPECT_TRUE(ran.empty());
    if (holding) {
      ASSERT_TRUE(tc.Release(c.path));
    }
  }
}

TEST_F(PressTest, TheFingerLiftsFromAButtonCoveredWhileHeldButNotFromOneHidden) {
  ASSERT_TRUE(tc.Press("AuxEx/BottomBar/ZhuYe"));
  aux->ToggleFlower(true);  // a mask comes over the held button: the finger still lifts from it
  EXPECT_TRUE(tc.Release("AuxEx/BottomBar/ZhuYe"));
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "up"}));

  aux->ToggleFlower(false);
  ASSERT_TRUE(tc.Press("AuxEx/BottomBar/ZhuYe"));
  aux->HideBottomBtn();
  const auto release = tc.Release("AuxEx/BottomBar/ZhuYe");
  EXPECT_FALSE(release);
  EXPECT_NE(std::string(release.message()).find("no such node shown"), std::string::npos)
      << release.message();
  EXPECT_EQ(ran.back(), "down");
  // A release that did not land still lifts the finger: the button can be pressed again.
  aux->ShowBottomBtn();
  EXPECT_TRUE(tc.Press("AuxEx/BottomBar/ZhuYe"));
}

}  // namespace
