// HostPanels: build, show, hide, destroy, the screens' lifecycle, preload, stacking and layout faults.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"

namespace host {
namespace {

// A screen that records its lifecycle and declares its nodes as a real screen does.
class Screen : public PanelScript {
public:
  // The journal belongs to the test and is shared by all screens. The name in front of each entry
  // tells them apart and shows the order of calls across panels.
  explicit Screen(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  // Finds its nodes through the Binder. A path that is not in the layout makes the whole build
  // fail, which the layout fault test brings about through required.
  void Awake(Node& root) override {
    Note("Awake");
    Binder b(root);
    title = b.Require<Text>("Top/Title");
    for (const auto& p : required) b.Require(p);
    b.Tap("Top/Close", [this](Node&) { Note("Close tapped"); });
  }
  void Start() override { Note("Start"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Reads as false once its node is destroyed, so a screen can outlive its panel.
  Ref<Text> title;
  // Extra paths that Awake asks for; a test has to set them before the panel is built.
  std::vector<std::string> required;

private:
  void Note(const std::string& what) { journal_->push_back(name_ + " " + what); }
  std::vector<std::string>* journal_;
  std::string name_;
};

// The percent sign stands for the panel name. Mask comes after Top and so lies above it, but it
// starts inactive and blocks no taps until a test switches it on.
constexpr const char* kLayout = R"({"name": "%", "children": [
    {"name": "Top", "children": [{"name": "Title", "text": {"text": "title"}}, {"name": "Close", "button": {}}]},
    {"name": "Mask", "blocking": true, "active": false}]})";

std::string LayoutFor(std::string name) {
  std::string s = kLayout;
  // Replaces the first percent sign, and the template has just one.
  s.replace(s.find('%'), 1, name);
  return s;
}

// Six screens share one journal and one scene. Two are meant to fail: "Bad" has a layout with an
// unknown widget kind, and "NoLayout" is bound but has no layout at all.
class PanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    res.Bundle("ui");
    for (const char* n : {"Login", "Main", "AuxEx", "Guide"}) res.Layout("ui", n, LayoutFor(n));
    res.Layout("ui", "Bad", R"({"name": "Bad", "spinner": {}})");
    // This order fixes the indexes used below and in the tests: 0 is Login, 1 is Main, and so on
    // to 5 for NoLayout.
    for (const char* n : {"Login", "Main", "AuxEx", "Guide", "Bad", "NoLayout"})
      screens.push_back(std::make_unique<Screen>(&journal, n));
    panels.Bind("Login", "ui", screens[0].get());
    panels.Bind("Main", "ui", screens[1].get());
    panels.Bind("AuxEx", "ui", screens[2].get(), HostPanels::kOverlayLayer);
    panels.Bind("Guide", "ui", screens[3].get(), HostPanels::kTutorialLayer);
    panels.Bind("Bad", "ui", screens[4].get());
    panels.Bind("NoLayout", "ui", screens[5].get());
  }
  // Empties the journal as it returns it, so each check sees only the calls made since the one
  // before.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> WindowOrder() const {
    std::vector<std::string> out;
    // Children are kept from bottom to top. Hidden panels are left out, although they hold a place
    // among the children.
    for (const auto& c : scene.Windows().children())
      if (c->activeSelf()) out.push_back(c->name);
    return out;
  }

  scenetest::TempRes res;
  LogSink log;
  SceneTree scene{log};
  HostResources resources{log, res.Root()};
  HostPanels panels{log, scene, resources};
  std::vector<std::string> journal;
  // Declared last and so destroyed first, while the panels they are bound to and the journal they
  // write to still exist.
  std::vector<std::unique_ptr<Screen>> screens;
};

TEST_F(PanelsTest, CreateBuildsShowsAndRunsTheContinuationOnALaterPoll) {
  Node* got = nullptr;
  panels.CreatePanel("Login", [&](Node& root) {
    got = &root;
    journal.push_back("continuation");
  });
  EXPECT_EQ(got, nullptr);  // never inside CreatePanel
  // Awake and OnEnable run inside CreatePanel; the continuation and Start are left for Poll.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login Awake", "Login OnEnable"}));
  EXPECT_TRUE(panels.IsShown("Login"));
  EXPECT_EQ(panels.Root("Login"), scene.Find("Canvas/Windows/Login"));
  EXPECT_EQ(screens[0]->title->text, "title");

  panels.Poll();
  EXPECT_EQ(got, panels.Root("Login"));
  // The continuation comes before Start, so it can hand data to the screen ahead of its first
  // frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"continuation", "Login Start"}));
  panels.Poll();
  EXPECT_TRUE(Take().empty());

  EXPECT_TRUE(scene.Tap("Login/Top/Close"));  // bound in Awake through the Binder
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login Close tapped"}));
}

TEST_F(PanelsTest, CloseRunsOnDisableBeforeReturningAndReshowDoesNotAwakeAgain) {
  panels.CreatePanel("Login");
  panels.Poll();
  Take();
  panels.ClosePanel("Login");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login OnDisable"}));
  EXPECT_FALSE(panels.IsShown("Login"));
  // A hidden panel takes no taps, although its nodes still exist.
  EXPECT_FALSE(scene.Tap("Login/Top/Close"));

  panels.CreatePanel("Login");
  panels.Poll();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login OnEnable"}));  // no second Awake, no second Start

  panels.DestroyPanel("Login");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login OnDisable", "Login OnDestroy"}));
  EXPECT_FALSE(panels.IsBuilt("Login"));
  EXPECT_FALSE(screens[0]->title);  // the screen's handles read as gone

  panels.CreatePanel("Login");  // a new build: Awake and Start again
  panels.Poll();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login Awake", "Login OnEnable", "Login Start"}));
  // Lists builds, not showings: three calls to CreatePanel gave two entries, as the second call
  // only showed the panel again.
  EXPECT_EQ(panels.CreationOrder(), (std::vector<std::string>{"Login", "Login"}));
}

TEST_F(PanelsTest, StartWaitsForAShowingThatLastsToTheNextFrame) {
  panels.CreatePanel("Login");
  // Hidden before a Poll could run Start. Start is not lost; it stays owed until a showing lasts
  // to a Poll.
  panels.ClosePanel("Login");
  panels.Poll();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login Awake", "Login OnEnable", "Login OnDisable"}));
  panels.CreatePanel("Login");
  panels.Poll();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login OnEnable", "Login Start"}));
}

TEST_F(PanelsTest, DestroyingTheRootNodeIsADestroyOfThePanel) {
  panels.CreatePanel("Login");
  bool ran = false;
  // The panel is already shown, so this call leaves just its continuation waiting, which the
  // destruction below must cancel.
  panels.CreatePanel("Login", [&](Node&) { ran = true; });
  Take();
  // Goes through the scene and not through HostPanels, yet the screen has to hear the same two
  // calls as from DestroyPanel.
  scene.Destroy("Canvas/Windows/Login");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login OnDisable", "Login OnDestroy"}));
  panels.Poll();
  EXPECT_FALSE(ran);  // the panel is gone: its continuation is dropped
  EXPECT_FALSE(panels.IsShown("Login"));
}

TEST_F(PanelsTest, PreloadBuildsWithoutShowing) {
  Node* got = nullptr;
  panels.PreloadPanel(
      "Main", [&](Node& root) { got = &root; }, 0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Main Awake"}));
  EXPECT_FALSE(panels.IsShown("Main"));
  panels.Poll();
  ASSERT_NE(got, nullptr);
  // The continuation receives a root that is built but still inactive.
  EXPECT_FALSE(got->activeSelf());
  EXPECT_TRUE(Take().empty());  // no Start during preload

  // In this mode CreatePanel builds without showing. Main was built above, so Login is the only
  // one to run Awake.
  panels.SetPreload(true);
  panels.CreatePanel("Login");
  panels.CreatePanel("Main");
  EXPECT_EQ(Take(), (std::vector<std::string>{"Login Awake"}));
  EXPECT_FALSE(panels.IsShown("Login"));
  panels.SetPreload(false);

  panels.CreatePanel("Main");
  panels.Poll();
  // No second Awake: this is Main's first showing, so Start follows on the Poll.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Main OnEnable", "Main Start"}));
}

TEST_F(PanelsTest, LayoutFaultsFailLoudlyAndBuildNothing) {
  struct Case {
    const char* panel;
    std::vector<std::string> required;
    std::vector<std::string> lineFragments;
  };
  const Case cases[] = {
      {"NoLayout", {}, {"panel 'NoLayout' not built", "no usable layout 'NoLayout'"}},
      {"Bad", {}, {"Bad.json: node Bad: unknown widget kind 'spinner'", "panel 'Bad' not built"}},
      {"Main",
       {"Top/Gone", "Body/List"},
       {"panel 'Main' not built", "[Main/Top/Gone: missing]", "[Main/Body/List: missing]"}},
      {"Unbound", {}, {"no panel is bound to the name 'Unbound'"}},
  };
  for (const auto& c : cases) {
    // Cleared so that a fragment can only match a line of this case.
    log.Clear();
    // The comparison goes through std::string because comparing two char pointers would compare
    // addresses.
    if (c.panel == std::string("Main")) screens[1]->required = c.required;
    bool ran = false;
    panels.CreatePanel(c.panel, [&](Node&) { ran = true; });
    // Gives a continuation left over from the failed build its chance to run, so that the check
    // below means something.
    panels.Poll();
    EXPECT_FALSE(ran) << c.panel;
    EXPECT_FALSE(panels.IsShown(c.panel)) << c.panel;
    EXPECT_EQ(panels.Root(c.panel), nullptr) << c.panel;
    EXPECT_EQ(scene.Windows().FindChild(c.panel), nullptr) << c.panel;
    for (const auto& f : c.lineFragments)
      EXPECT_TRUE(log.Contains(LogLevel::Error, f)) << c.panel << ": " << f;
  }
  // A screen whose Awake misses a node hears nothing more of the failed build.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Main OnEnable"), 0);
  // Awake did run for Main, but the panel was not enabled, so there is nothing to disable or
  // destroy on the screen's side.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Main OnDestroy"), 0);
}

TEST_F(PanelsTest, PanelsStackByLayerThenByShowingOrder) {
  panels.CreatePanel("AuxEx");
  panels.CreatePanel("Guide");
  panels.CreatePanel("Login");
  panels.CreatePanel("Main");
  // The overlay and the tutorial were created first and still lie above both screens: the layer
  // decides, and showing order counts only within a layer.
  EXPECT_EQ(WindowOrder(), (std::vector<std::string>{"LoadingPanel", "Login", "Main", "AuxEx", "Guide"}));
  panels.CreatePanel("Login");  // asked for again: on top of its layer
  EXPECT_EQ(WindowOrder(), (std::vector<std::string>{"LoadingPanel", "Main", "Login", "AuxEx", "Guide"}));

  // The overlay's mask covers every screen, not the tutorial above it.
  EXPECT_TRUE(scene.Tap("Main/Top/Close"));
  panels.Root("AuxEx")->Find("Mask")->SetActive(true);
  EXPECT_FALSE(scene.Tap("Main/Top/Close"));
  EXPECT_FALSE(scene.Tap("Login/Top/Close"));
  // Top is a child before Mask in the same layout, so the mask covers its own panel's button too.
  EXPECT_FALSE(scene.Tap("AuxEx/Top/Close"));  // drawn before the mask
  EXPECT_TRUE(scene.Tap("Guide/Top/Close"));
  // A screen's own mask covers the screens below it only.
  panels.Root("AuxEx")->Find("Mask")->SetActive(false);
  panels.Root("Login")->Find("Mask")->SetActive(true);
  EXPECT_FALSE(scene.Tap("Main/Top/Close"));
  EXPECT_TRUE(scene.Tap("AuxEx/Top/Close"));
}

TEST_F(PanelsTest, APanelPreloadedAboveTheOverlayDoesNotLiftTheNextShownScreenOverIt) {
  panels.CreatePanel("AuxEx");
  // Main is built while hidden and after the overlay, so it may take a place among the children
  // above it. Showing Login must go by layer and not by whichever child is last.
  panels.PreloadPanel(
      "Main", [](Node&) {}, 0);
  panels.Poll();
  panels.CreatePanel("Login");
  panels.Poll();
  const auto order = WindowOrder();
  // Position among the shown panels, counted from the bottom. A name that is not shown gives the
  // size of the list.
  const auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  EXPECT_LT(at("Login"), at("AuxEx"));
}

TEST_F(PanelsTest, EnumeratesBindingsAndForgetsADestroyedScript) {
  std::vector<std::string> names;
  for (const auto& b : panels.Bound()) names.push_back(b.name);
  // The names come in the order of the Bind calls, including panels that have not been built.
  EXPECT_EQ(names, (std::vector<std::string>{"Login", "Main", "AuxEx", "Guide", "Bad", "NoLayout"}));
  EXPECT_EQ(panels.FindBinding("AuxEx")->stackLayer, HostPanels::kOverlayLayer);
  EXPECT_EQ(panels.FindBinding("AuxEx")->bundle, "ui");

  panels.CreatePanel("Login");
  Take();
  // Destroying the screen removes both its panel and its binding. It runs neither OnDisable nor
  // OnDestroy, as the object they would be called on is going away.
  screens[0].reset();  // a module that goes away takes its panel with it, silently
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(scene.Windows().FindChild("Login"), nullptr);
  EXPECT_EQ(panels.FindBinding("Login"), nullptr);
}

}  // namespace
}  // namespace host
