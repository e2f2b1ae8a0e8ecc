// The tab row: looks, the current tab's tap, locks with their toast or fallback, unknown names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/view/common/TabStrip.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "support/TestClient.h"

namespace client {
namespace {

// Three tabs cover the three lock states: 升級 has no lock, 突破 has one that a test can open through
// `breakLocked`, and 覺醒 is locked for good and names 升級 as its fallback.
struct Tabs : ::testing::Test {
  std::shared_ptr<host::Node> root = host::Node::Create("Tabs");
  host::LogSink log;
  std::vector<std::string> calls;
  bool breakLocked = true;
  // Built after `log`, which it is given. The first look is for the current tab, the second for
  // the others, and the last text opens the error line for an unknown name.
  TabStrip strip{log,
                 {host::Sprite("sharebutton", "按鈕_07"), "#FBECC3FF"},
                 {host::Sprite("sharebutton", "按鈕_08"), "#683319FF"},
                 "FlushTabs error,name:"};

  host::Node& AddTab(const std::string& name) {
    host::Node& button = root->AddChild(name);
    button.Add<host::Image>();
    // The label starts without text, so the name found in it later comes from the strip and not
    // from the layout.
    button.AddChild("Text").Add<host::Text>();
    host::Node& page = root->AddChild("Case" + name);
    page.SetActive(false);
    return button;
  }
  void SetUp() override {
    for (const char* name : {"升級", "突破", "覺醒"}) AddTab(name);
    // The show callback runs long after SetUp has returned, so it holds `this` and its own copy of
    // the name and no reference to a local.
    auto tab = [&](const std::string& name) {
      return TabStrip::Tab{name, host::NodeRef(*root->FindChild(name)),
                           host::NodeRef(*root->FindChild("Case" + name)),
                           [this, name] { calls.push_back("show " + name); }, std::nullopt};
    };
    strip.Add(tab("升級"));
    TabStrip::Tab gated = tab("突破");
    // The first function is asked at the time of the tap, so flipping `breakLocked` later takes
    // effect without adding the tab again. The second runs when the tap is refused.
    gated.lock = TabStrip::Lock{[this] { return breakLocked; }, [this] { calls.push_back("toast"); }, {}};
    strip.Add(gated);
    TabStrip::Tab fallback = tab("覺醒");
    // No toast function here: with a fallback named, the strip selects that tab and says nothing.
    fallback.lock = TabStrip::Lock{[] { return true; }, nullptr, std::string("升級")};
    strip.Add(fallback);
  }
  std::string Label(const std::string& name) const {
    return root->FindChild(name)->FindChild("Text")->Get<host::Text>()->text;
  }
  std::string Picture(const std::string& name) const {
    return root->FindChild(name)->Get<host::Image>()->sprite.name();
  }
  bool PageShown(const std::string& name) const { return root->FindChild("Case" + name)->activeSelf(); }
};

TEST_F(Tabs, ATapSwitchesLooksAndPagesAndTheCurrentTabsTapDoesNothing) {
  EXPECT_EQ(strip.Select("升級"), TabStrip::Outcome::Switched);
  EXPECT_EQ(Picture("升級"), "按鈕_07");
  EXPECT_EQ(Label("升級"), "<color=#FBECC3FF>升級</color>");
  EXPECT_TRUE(PageShown("升級"));
  // Opens the gate, or the next Select would be refused with a toast.
  breakLocked = false;
  EXPECT_EQ(strip.Select("突破"), TabStrip::Outcome::Switched);
  EXPECT_EQ(Picture("升級"), "按鈕_08");
  // The old tab is painted from its bare name again, so the colour tags don't nest.
  EXPECT_EQ(Label("升級"), "<color=#683319FF>升級</color>");
  EXPECT_FALSE(PageShown("升級"));
  EXPECT_TRUE(PageShown("突破"));
  calls.clear();
  EXPECT_EQ(strip.Select("突破"), TabStrip::Outcome::AlreadyCurrent);
  EXPECT_TRUE(calls.empty());
  // Refresh is the way to run the current tab's callback once more, which a second tap on it does
  // not do.
  strip.Refresh();
  EXPECT_EQ(calls, std::vector<std::string>{"show 突破"});
}

TEST_F(Tabs, LocksToastOrFallBackAndUnknownNamesWriteTheirLine) {
  struct Case {
    const char* name;
    TabStrip::Outcome outcome;
    const char* current;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {"突破", TabStrip::Outcome::Refused, "升級", {"toast"}},
      {"覺醒", TabStrip::Outcome::AlreadyCurrent, "升級", {}},
      {"戰魂", TabStrip::Outcome::Unknown, "升級", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, 升級 would still be current from the case before and the Select below would
    // return AlreadyCurrent.
    strip.Reset();
    ASSERT_EQ(strip.Select("升級"), TabStrip::Outcome::Switched);
    calls.clear();
    const auto outcome = strip.Select(c.name);
    // The fallback of a locked tab is the current tab here: nothing to do, as for a tap on it.
    EXPECT_EQ(outcome == TabStrip::Outcome::Switched ? TabStrip::Outcome::AlreadyCurrent : outcome,
              c.outcome);
    // No current tab reads as an empty name, which fails against 升級.
    EXPECT_EQ(strip.current().value_or(""), c.current);
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(PageShown(c.current));
  }
  // The log is not cleared between the cases, so the line of the third one can be looked for after
  // the loop.
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "FlushTabs error,name:戰魂"));
  // From another tab, the locked tab falls back silently.
  breakLocked = false;
  ASSERT_EQ(strip.Select("突破"), TabStrip::Outcome::Switched);
  calls.clear();
  // The result speaks of the tab that was reached: 覺醒 was asked for, 升級 opened, and the one
  // recorded call is that of 升級.
  EXPECT_EQ(strip.Select("覺醒"), TabStrip::Outcome::Switched);
  EXPECT_EQ(strip.current().value_or(""), "升級");
  EXPECT_EQ(calls, std::vector<std::string>{"show 升級"});
  EXPECT_FALSE(PageShown("覺醒"));
}

TEST_F(Tabs, ResetLeavesNoTabCurrent) {
  breakLocked = false;
  strip.Select("突破");
  strip.Reset();
  EXPECT_FALSE(strip.current());
  // Reset also takes the look and the page away from the tab that was current.
  EXPECT_EQ(Picture("突破"), "按鈕_08");
  EXPECT_FALSE(PageShown("突破"));
  calls.clear();
  // With no tab current there is no callback to run, so this does nothing.
  strip.Refresh();
  EXPECT_TRUE(calls.empty());
}

// The shared looks: each names its two pictures of the shared bundle, and paints the names only when
// the strip asks for it.
TEST(TabStripLooks, EachSharedLookWearsItsPicturesAndPaintsNamesOnlyWhenAsked) {
  testsupport::TestClient tc;
  struct Case {
    TabStrip::Shared shared;
    TabStrip::Names names;
    const char *current, *other, *currentLabel, *otherLabel;
  };
  for (const Case& c : {
           Case{TabStrip::Shared::Row, TabStrip::Names::Painted, "按鈕_07", "按鈕_08",
                "<color=#FBECC3FF>甲</color>", "<color=#683319FF>乙</color>"},
           Case{TabStrip::Shared::Inner, TabStrip::Names::Painted, "按鈕_12", "按鈕_11",
                "<color=#FBECC3FF>甲</color>", "<color=#683319FF>乙</color>"},
           Case{TabStrip::Shared::Scrolled, TabStrip::Names::Painted, "按鈕_09", "按鈕_04",
                "<color=#FBECC3FF>甲</color>", "<color=#683319FF>乙</color>"},
           Case{TabStrip::Shared::Row, TabStrip::Names::AsLaidOut, "按鈕_07", "按鈕_08", "laid", "laid"},
       }) {
    // The Row look comes twice with the same picture, so the label is added to tell the two cases
    // apart.
    SCOPED_TRACE(c.current + std::string(c.currentLabel));
    std::shared_ptr<host::Node> root = host::Node::Create("Tabs");
    TabStrip strip(tc.host->log, tc.host->resources, "no tab ", c.shared, c.names);
    for (const char* name : {"甲", "乙"}) {
      host::Node& button = root->AddChild(name);
      button.Add<host::Image>();
      // A text unlike the tab's name shows whether the strip painted the label or left it as laid
      // out.
      button.AddChild("Text").Add<host::Text>().text = "laid";
      // These tabs have neither a page nor a show callback, and the strip has to switch between
      // them all the same.
      strip.Add({name, host::NodeRef(button), {}, {}, std::nullopt});
    }
    strip.Reset();
    ASSERT_EQ(strip.Select("甲"), TabStrip::Outcome::Switched);
    const auto at = [&](const char* name) { return root->FindChild(name); };
    EXPECT_EQ(at("甲")->Get<host::Image>()->sprite.name(), c.current);
    EXPECT_EQ(at("乙")->Get<host::Image>()->sprite.name(), c.other);
    EXPECT_EQ(at("甲")->FindChild("Text")->Get<host::Text>()->text, c.currentLabel);
    EXPECT_EQ(at("乙")->FindChild("Text")->Get<host::Text>()->text, c.otherLabel);
  }
}

}  // namespace
}  // namespace client
