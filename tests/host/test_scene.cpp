// The scene tree: handles, finding, copies, widgets, input with blocking, and virtual lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Utf8Samples.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Layout.h"
#include "host/scene/Scene.h"

namespace host {
namespace {

// Builds small node trees from layout JSON and checks how the scene finds, copies, destroys and
// drives them. Panel parses a layout, has the tree adopt its root under Windows and adds the
// PanelBehaviour through which handlers are bound. Tests then send input by path, as in P/Btn, and
// compare the order of handler calls with the state left on the nodes. The log must be declared
// before the scene that is built on it. ListTest adds a scroll view whose few cells are reused for
// many entries, and records which entries get filled.
class SceneTest : public ::testing::Test {
protected:
  // A panel built from a layout text, placed under Canvas/Windows with a PanelBehaviour.
  Node& Panel(std::string_view json) {
    LayoutResult r = ParseLayout(json, "test.json");
    // This is an EXPECT because gtest's fatal ASSERT macros return without a value and so cannot
    // be used in a function that returns a reference.
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0]);
    Node& root = scene.Windows().Adopt(r.root);
    // Behaviour dereferences this component without a null check, so it may only be given a root
    // made here.
    root.Add<PanelBehaviour>();
    return root;
  }
  PanelBehaviour& Behaviour(Node& panel) { return *panel.Get<PanelBehaviour>(); }

  LogSink log;
  SceneTree scene{log};
};

TEST_F(SceneTest, DestroyMakesEveryHandleReadAsGone) {
  Node& a = scene.Canvas().AddChild("A");
  Node& b = a.AddChild("B");
  b.Add<Text>().text = "x";
  // The references are taken before the destroy, one on the node destroyed and two on its child,
  // to show that the child goes with its parent.
  NodeRef ra(a), rb(b);
  Ref<Text> text(b);
  auto held = b.shared_from_this();  // even a node someone still holds reads as destroyed
  ASSERT_TRUE(ra && rb && text);

  scene.Destroy(a);

  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(text.get(), nullptr);
  EXPECT_EQ(rb.node(), nullptr);
  EXPECT_TRUE(held->destroyed());
  EXPECT_FALSE(held->activeInHierarchy());
  EXPECT_EQ(scene.Find("Canvas/A"), nullptr);
  // The node is already gone, so destroying it again by path reports false and does no harm to the
  // tree.
  EXPECT_FALSE(scene.Destroy("Canvas/A"));
}

TEST_F(SceneTest, FindsByPathRelativePathAndTag) {
  Node& panel = Panel(R"({"name": "Login", "children": [
      {"name": "Page", "children": [{"name": "Btn"}, {"name": "Btn2", "tag": "Marked"}]}]})");
  struct Case {
    const char* path;
    const char* expect;  // the found node's full path; empty for none
  };
  // LoadingPanel is not built by this test: a new SceneTree already holds it. A path fails as a
  // whole when one step is missing, and an empty path finds nothing.
  const Case cases[] = {
      {"Canvas/Windows/LoadingPanel", "Canvas/Windows/LoadingPanel"},
      {"Canvas/Windows/Login/Page/Btn", "Canvas/Windows/Login/Page/Btn"},
      {"Canvas/Windows/Login/Page/Nope", ""},
      {"Canvas/Nope/Login", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    Node* n = scene.Find(c.path);
    EXPECT_EQ(n ? n->Path() : "", c.expect) << c.path;
  }
  EXPECT_EQ(panel.Find("Page/Btn"), scene.Find("Canvas/Windows/Login/Page/Btn"));
  // On a node the empty relative path means the node itself, unlike the empty path given to the
  // scene above.
  EXPECT_EQ(panel.Find(""), &panel);
  EXPECT_EQ(scene.Resolve("Login/Page/Btn"), panel.Find("Page/Btn"));  // input paths start at the panel

  // The tagged camera also comes with a new SceneTree, and GuiCamera must return that same node.
  Node* camera = scene.FindWithTag("GuiCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->Get<Camera>(), nullptr);
  EXPECT_EQ(scene.GuiCamera(), camera);
  EXPECT_EQ(scene.FindWithTag("Marked"), panel.Find("Page/Btn2"));
  EXPECT_EQ(scene.FindWithTag("None"), nullptr);
}

TEST_F(SceneTest, ActivityFollowsAncestorsAndChildrenKeepOrder) {
  Node& a = scene.Canvas().AddChild("A");
  Node& b = a.AddChild("B");
  Node& c = a.AddChild("C");
  EXPECT_EQ(a.GetChild(0), &b);
  EXPECT_EQ(a.GetChild(1), &c);
  EXPECT_EQ(a.GetChild(2), nullptr);
  // The order B, C becomes C, B, which moves B to index 1 without touching either node's parent.
  c.SetAsFirstSibling();
  EXPECT_EQ(a.GetChild(0), &c);
  EXPECT_EQ(b.GetSiblingIndex(), 1u);

  // Only A's own flag changes. B keeps activeSelf, so it comes back by itself once A is active
  // again.
  a.SetActive(false);
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(b.activeInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_FALSE(Node::Create("Detached")->activeInHierarchy());  // outside the scene

  b.AddChild("D");
  // The layer must pass through B to D, two levels down, so checking D proves more than a direct
  // child would.
  a.SetLayerRecursively(5);
  EXPECT_EQ(a.layer, 5);
  EXPECT_EQ(a.Find("B/D")->layer, 5);
}

TEST_F(SceneTest, CopiesAreDeepWithComponentsButWithoutBindings) {
  Node& panel = Panel(R"({"name": "P", "children": [
      {"name": "Row", "scale": [2, 2], "text": {"text": "<color=#20ff2d>Hi</color>", "color": "#102030"},
       "children": [{"name": "Icon", "image": {"sprite": "a", "bundle": "b"}}]}]})");
  // The reference stays valid while a copy is added beside it, since the tree keeps its nodes in
  // place.
  Node& row = *panel.Find("Row");
  int taps = 0;
  Behaviour(panel).BindTap(row, [&](Node&) { ++taps; });

  Node& copy = scene.Instantiate(row, &panel);
  // A name of its own lets P/Copy address the copy in the tap below, while P/Row still means the
  // source.
  copy.name = "Copy";
  ASSERT_NE(copy.Get<Text>(), nullptr);
  EXPECT_EQ(copy.Get<Text>()->text, "<color=#20ff2d>Hi</color>");
  EXPECT_EQ(copy.Get<Text>()->color.Hex(), "#102030");
  // The layout gives two scale numbers, so z keeps its default of 1 and the copy has 2, 2, 1.
  EXPECT_EQ(copy.localScale, (Vec3{2, 2, 1}));
  ASSERT_NE(copy.Find("Icon"), nullptr);
  EXPECT_EQ(copy.Find("Icon")->Get<Image>()->sprite.name(), "a");
  EXPECT_NE(copy.Find("Icon"), row.Find("Icon"));
  // Writing to the copy must leave the source's text alone, which shows that the component was
  // duplicated and not shared.
  copy.Get<Text>()->text = "changed";
  EXPECT_EQ(row.Get<Text>()->text, "<color=#20ff2d>Hi</color>");

  EXPECT_TRUE(scene.Tap("P/Row"));
  EXPECT_FALSE(scene.Tap("P/Copy"));  // bindings are not copied
  EXPECT_EQ(taps, 1);
}

TEST_F(SceneTest, TextKeepsRichTagsAndMeasuresVisibleCodePoints) {
  Text t;
  t.fontSize = 20;
  t.text = "<color=#20ff2d>金幣</color>x1";
  EXPECT_EQ(t.text, "<color=#20ff2d>金幣</color>x1");
  EXPECT_EQ(StripRichText(t.text), "金幣x1");
  // Four visible code points remain once the tags are dropped, each counted as fontSize wide: 4 x
  // 20 = 80, with one line of 20 in height.
  EXPECT_EQ(t.PreferredSize(), (Vec2{80, 20}));
  t.text = "ab\nabcd";
  // The longest line sets the width, 4 x 20 = 80, and the two lines give 2 x 20 = 40. Empty text
  // below has no line at all, hence height 0.
  EXPECT_EQ(t.PreferredSize(), (Vec2{80, 40}));
  t.text = "";
  EXPECT_EQ(t.PreferredSize(), (Vec2{0, 0}));
  // Only tags known as rich text are removed; the unknown <x> is ordinary text and stays visible.
  EXPECT_EQ(StripRichText("a<b>b</b> <x>"), "ab <x>");
  EXPECT_EQ(Color::Parse("#20ff2d")->g, 0xff);
  // Five hex digits form no colour, so the result is empty and must be tested before it is
  // dereferenced.
  EXPECT_FALSE(Color::Parse("#12345"));
}

// The tap conformance table: what stops a tap, and what does not.
TEST_F(SceneTest, TapIsRefusedWhenInactiveNotTakingTapsOrCovered) {
  struct Case {
    const char* name;
    // Runs after both panels are built and their taps bound, so it can change the nodes by path
    // just before the tap.
    std::function<void(SceneTree&)> setup;
    const char* path;
    bool reaches;
    const char* why;  // a fragment of LastInputFailure when refused
  };
  // Each row changes one thing from the plain case, in which both blockers of Screen and the mask
  // of Overlay are inactive. Rows that reach their node leave the reason empty because it is not
  // compared.
  const Case cases[] = {
      {"plain", [](SceneTree&) {}, "Screen/Page/Btn", true, ""},
      {"missing", [](SceneTree&) {}, "Screen/Page/Nope", false, "no such node"},
      {"inactive self", [](SceneTree& s) { s.Resolve("Screen/Page/Btn")->SetActive(false); },
       "Screen/Page/Btn", false, "inactive"},
      {"inactive parent", [](SceneTree& s) { s.Resolve("Screen/Page")->SetActive(false); }, "Screen/Page/Btn",
       false, "inactive"},
      {"scaled to 0",
       [](SceneTree& s) {
         // The scale is set on the parent: a zero anywhere above the button has to refuse the tap,
         // though the button's own scale is untouched.
         s.Resolve("Screen/Page")->localScale = {0, 0, 0};
       },
       "Screen/Page/Btn", false, "scaled to 0"},
      {"button not interactable",
       [](SceneTree& s) { s.Resolve("Screen/Page/Btn")->Get<Button>()->interactable = false; },
       "Screen/Page/Btn", false, "not interactable"},
      {"greyed, taps cancelled",
       [](SceneTree& s) { s.GrayAndCancelClick(*s.Resolve("Screen/Page"), true, false); }, "Screen/Page/Btn",
       false, "takes no taps"},
      {"greyed, taps kept", [](SceneTree& s) { s.GrayAndCancelClick(*s.Resolve("Screen/Page"), true, true); },
       "Screen/Page/Btn", true, ""},
      {"covered by a later panel's mask", [](SceneTree& s) { s.Resolve("Overlay/Mask")->SetActive(true); },
       "Screen/Page/Btn", false, "covered by the blocking node Canvas/Windows/Overlay/Mask"},
      {"inside the mask's own subtree", [](SceneTree& s) { s.Resolve("Overlay/Mask")->SetActive(true); },
       "Overlay/Mask/Box/Ok", true, ""},
      {"mask above a later sibling", [](SceneTree& s) { s.Resolve("Overlay/Mask")->SetActive(true); },
       "Overlay/Toast", true, ""},
      {"mask scaled to 0 blocks nothing",
       [](SceneTree& s) {
         // The mask is switched on first; otherwise its inactivity, and not its scale, would
         // explain why the tap gets through.
         s.Resolve("Overlay/Mask")->SetActive(true);
         s.Resolve("Overlay/Mask")->localScale = {0, 0, 1};
       },
       "Screen/Page/Btn", true, ""},
      {"mask that lets taps through",
       [](SceneTree& s) {
         s.Resolve("Overlay/Mask")->SetActive(true);
         // The arguments after the node are grey, takes taps and deep. With taps off the mask no
         // longer blocks, and the last false limits the change to the mask itself.
         s.GrayAndCancelClick(*s.Resolve("Overlay/Mask"), false, false, false);
       },
       "Screen/Page/Btn", true, ""},
      {"covered by a later sibling's backdrop",
       [](SceneTree& s) { s.Resolve("Screen/Dialog")->SetActive(true); }, "Screen/Page/Btn", false,
       "Screen/Dialog"},
      {"an earlier blocker draws below", [](SceneTree& s) { s.Resolve("Screen/Back")->SetActive(true); },
       "Screen/Page/Btn", true, ""},
  };
  for (const auto& c : cases) {
    // Each row gets its own tree and log, since setup changes nodes for good and would otherwise
    // leak into the rows after it.
    LogSink caseLog;
    SceneTree s(caseLog);
    auto add = [&](std::string_view json) -> Node& {
      Node& root = s.Windows().Adopt(ParseLayout(json, "t.json").root);
      root.Add<PanelBehaviour>();
      return root;
    };
    // Later siblings draw above earlier ones. Back comes before Page and so can never cover Btn,
    // while Dialog comes after it and does once active.
    Node& screen = add(R"({"name": "Screen", "children": [
        {"name": "Back", "blocking": true, "active": false},
        {"name": "Page", "children": [{"name": "Btn", "button": {}}]},
        {"name": "Dialog", "blocking": true, "active": false}]})");
    // Adopted second, this panel draws above all of Screen. Within it, Ok lies inside Mask and
    // Toast comes after Mask, so neither is covered when the mask is on.
    Node& overlay = add(R"({"name": "Overlay", "children": [
        {"name": "Mask", "blocking": true, "active": false, "children": [
          {"name": "Box", "children": [{"name": "Ok", "button": {}}]}]},
        {"name": "Toast", "button": {}}]})");
    int taps = 0;
    for (const char* p : {"Page/Btn"})
      screen.Get<PanelBehaviour>()->BindTap(*screen.Find(p), [&](Node&) { ++taps; });
    for (const char* p : {"Mask/Box/Ok", "Toast"})
      overlay.Get<PanelBehaviour>()->BindTap(*overlay.Find(p), [&](Node&) { ++taps; });

    c.setup(s);
    EXPECT_EQ(s.Tap(c.path), c.reaches) << c.name << ": " << s.LastInputFailure();
    // The counter is shared by the three bound buttons. Comparing it with exactly 1 or 0 catches a
    // handler that runs twice, or one that runs although Tap reported a refusal.
    EXPECT_EQ(taps, c.reaches ? 1 : 0) << c.name;
    if (!c.reaches) {
      EXPECT_NE(s.LastInputFailure().find(c.why), std::string::npos)
          << c.name << ": " << s.LastInputFailure();
    }
  }
}

TEST_F(SceneTest, BindingAgainReplacesTheHandlerAndBindingsEndWithTheirOwner) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "Btn"}]})");
  Node& btn = *panel.Find("Btn");
  std::vector<std::string> ran;
  // There is one tap slot per node: this handler is dropped by the next BindTap, along with its
  // click kind.
  Behaviour(panel).BindTap(btn, [&](Node&) { ran.push_back("first"); });
  Behaviour(panel).BindTap(
      btn, [&](Node&) { ran.push_back("second"); }, ClickKind::Back);
  EXPECT_TRUE(scene.Tap("P/Btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
  EXPECT_EQ(btn.FindBindings()->tap.kind, ClickKind::Back);

  {
    // The binding made with this owner replaces "second" and ends at the closing brace. The
    // earlier handler is not restored, so the tap after the block finds nothing bound.
    Lifetime owner;
    Behaviour(panel).BindTap(
        btn, [&](Node&) { ran.push_back("owned"); }, ClickKind::Default, &owner);
    EXPECT_TRUE(scene.Tap("P/Btn"));
  }
  EXPECT_FALSE(scene.Tap("P/Btn"));  // the owner is gone: nothing takes the tap any more
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "owned"}));
}

TEST_F(SceneTest, TapRunsPressThenReleaseThenTheHandlerAndSurvivesItsOwnDestruction) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "Btn"}]})");
  std::vector<std::string> ran;
  auto& pb = Behaviour(panel);
  Node& btn = *panel.Find("Btn");
  pb.BindPointerDown(btn, [&](Node&, const PointerData&) { ran.push_back("down"); });
  pb.BindPointerUp(btn, [&](Node&, const PointerData&) { ran.push_back("up"); });
  // The parent is P itself, so its button is destroyed while the button's handler is still
  // running. Tap must keep what it needs alive until the handler returns, and still report true.
  pb.BindTap(btn, [&](Node& n) {
    ran.push_back("tap");
    n.parent()->Destroy();  // a handler may close and destroy its own panel
  });
  EXPECT_TRUE(scene.Tap("P/Btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "up", "tap"}));
  EXPECT_EQ(scene.Resolve("P"), nullptr);
}

TEST_F(SceneTest, TogglesFlipAndKeepOneOnPerGroup) {
  Node& panel = Panel(R"({"name": "P", "children": [
      {"name": "Tabs", "children": [
        {"name": "A", "toggle": {"isOn": true, "group": "tabs"}},
        {"name": "B", "toggle": {"group": "tabs"}}]},
      {"name": "Sound", "toggle": {}}]})");
  std::vector<std::string> changes;
  panel.Find("Tabs/A")->Get<Toggle>()->onValueChanged.Set(
      [&](bool on) { changes.push_back(on ? "A on" : "A off"); });
  panel.Find("Tabs/B")->Get<Toggle>()->onValueChanged.Set(
      [&](bool on) { changes.push_back(on ? "B on" : "B off"); });
  EXPECT_TRUE(scene.Tap("P/Tabs/B"));
  // The toggle that loses its place reports first, so a handler for B already sees A switched off.
  EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"}));
  EXPECT_TRUE(scene.Tap("P/Tabs/B"));  // an on toggle of a group stays on
  EXPECT_TRUE(panel.Find("Tabs/B")->Get<Toggle>()->isOn());
  EXPECT_EQ(changes.size(), 2u);
  // Sound belongs to no group, so unlike the tabs it can be switched off: two taps take it on and
  // back off.
  EXPECT_TRUE(scene.Tap("P/Sound"));
  EXPECT_TRUE(scene.Tap("P/Sound"));
  EXPECT_FALSE(panel.Find("Sound")->Get<Toggle>()->isOn());
}

TEST_F(SceneTest, TypingFiltersByContentTypeAndLimitAndShowsWhatAPlayerSees) {
  Node& panel = Panel(R"({"name": "P", "children": [
      {"name": "Account", "inputField": {"placeholder": "帳號", "characterLimit": 4}},
      {"name": "Password", "inputField": {"contentType": "password"}},
      {"name": "Count", "inputField": {"contentType": "integer"}},
      {"name": "Label", "children": [{"name": "Text", "text": {"text": "登錄"}}]}]})");
  std::vector<std::string> events;
  auto* account = panel.Find("Account")->Get<InputField>();
  account->onValueChanged.Set([&](const std::string& s) { events.push_back("changed " + s); });
  account->onEndEdit.Set([&](const std::string& s) { events.push_back("end " + s); });

  // With no text entered the placeholder is what a player sees, so ReadText returns that.
  EXPECT_EQ(scene.ReadText("P/Account"), "帳號");
  EXPECT_TRUE(scene.Type("P/Account", "玩家abcdef"));
  // The limit of 4 counts code points and not bytes: two Chinese characters and two letters are
  // kept, 8 bytes in UTF-8.
  EXPECT_EQ(account->text, "玩家ab");
  // One Type call reports one change with the filtered text, then one end of editing, and not one
  // event per character.
  EXPECT_EQ(events, (std::vector<std::string>{"changed 玩家ab", "end 玩家ab"}));
  EXPECT_TRUE(scene.Type("P/Password", "secret"));
  // ReadText shows one star per character, six for "secret", while the field keeps the real text
  // for the code that submits it.
  EXPECT_EQ(scene.ReadText("P/Password"), "******");
  EXPECT_EQ(panel.Find("Password")->Get<InputField>()->text, "secret");
  // The integer filter drops the letter and keeps the leading minus, so "-12a3" becomes "-123".
  EXPECT_TRUE(scene.Type("P/Count", "-12a3"));
  EXPECT_EQ(panel.Find("Count")->Get<InputField>()->text, "-123");
  EXPECT_EQ(scene.ReadText("P/Label"), "登錄");  // a control's label is read through it
  EXPECT_FALSE(scene.Type("P/Label", "x"));
  // A missing node gives no value at all, which callers can tell apart from a node with empty
  // text.
  EXPECT_EQ(scene.ReadText("P/Nope"), std::nullopt);
}

// A name typed or pasted with bytes that are no text reaches every later reader (the name check, the
// request, the snapshot's strict JSON) as UTF-8.
TEST_F(SceneTest, TypedTextThatIsNotUtf8IsRepairedWhereItEnters) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "Name", "inputField": {}}]})");
  auto* field = panel.Find("Name")->Get<InputField>();
  std::string seen;
  field->onEndEdit.Set([&](const std::string& s) { seen = s; });
  // Each sample starts with a and ends with b around its bad bytes, and each Type replaces the
  // text of the one before. The checks on front and back show that the repair leaves the good
  // neighbours alone.
  for (const std::string& typed : utf8test::MalformedSamples()) {
    SCOPED_TRACE(host::LogText(typed));
    ASSERT_TRUE(scene.Type("P/Name", typed));
    EXPECT_TRUE(host::IsValidUtf8(field->text));
    // These three bytes are U+FFFD, the Unicode replacement character, put where the malformed
    // bytes were.
    EXPECT_NE(field->text.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(field->text.front(), 'a');
    EXPECT_EQ(field->text.back(), 'b');
    EXPECT_EQ(seen, field->text);
    EXPECT_NO_THROW((void)host::Json(field->text).dump());
  }
  ASSERT_TRUE(scene.Type("P/Name", "玩家\xf0\x9f\x90\x89"));  // well-formed text is kept as typed
  EXPECT_EQ(field->text, "玩家\xf0\x9f\x90\x89");
}

TEST_F(SceneTest, DragEndsWithTheNodeUnderThePointer) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "B", "image": {}, "children": [
      {"name": "Slot", "anchored": [50, 10], "image": {}},
      {"name": "Hidden", "active": false, "image": {}},
      {"name": "Card", "image": {}, "children": [
        {"name": "Bare", "children": [{"name": "Gone", "active": false, "image": {}}]},
        {"name": "Deaf", "image": {}, "takesTaps": false},
        {"name": "Label", "text": {"text": "x"}}]},
      {"name": "Plain"},
      {"name": "Cover", "active": false, "blocking": true},
      {"name": "Head", "anchored": [10, 10], "image": {}, "children": [{"name": "Face", "image": {}}]}]}]})");
  std::vector<std::string> ran;
  auto& pb = Behaviour(panel);
  Node& head = *panel.Find("B/Head");
  // The begin handler captures this by reference, so setting it later changes what the already
  // bound handler does.
  bool deafenSlot = false;
  pb.BindBeginDrag(head, [&](Node&, const PointerData&) {
    ran.push_back("begin");
    if (deafenSlot) panel.Find("B/Slot")->takesTaps = false;
  });
  // Head is anchored at x 10 and Slot at x 50 under the same parent, so the drag reports a delta
  // of 40.
  pb.BindDrag(head,
              [&](Node&, const PointerData& d) { ran.push_back("drag " + std::to_string(int(d.delta.x))); });
  // The node under the pointer may be null, so it is tested before its name is read.
  pb.BindEndDrag(head, [&](Node&, const PointerData& d) { ran.push_back(d.over ? d.over->name : "none"); });

  EXPECT_TRUE(scene.Drag("P/B/Head", "P/B/Slot"));
  EXPECT_EQ(ran, (std::vector<std::string>{"begin", "drag 40", "Slot"}));
  struct Case {
    const char* to;
    // Card is expected for Deaf, which draws but takes no taps, and for Bare, which draws nothing.
    // B stands behind Hidden, Plain and the dragged Head in the same way.
    const char* over;
  };
  // The finger lands on what draws at the point and takes taps, else on what lies behind it; the dragged
  // node and what it carries move with the finger and are never under it.
  for (const Case& c :
       {Case{"P/B/Card/Label", "Label"}, Case{"P/B/Card/Deaf", "Card"}, Case{"P/B/Card/Bare/Gone", "Card"},
        Case{"P/B/Card/Bare", "Card"}, Case{"P/B/Hidden", "B"}, Case{"P/B/Plain", "B"}, Case{"P/B/Head", "B"},
        Case{"P/B/Head/Face", "B"}, Case{"P", "none"}, Case{"P/Missing", "none"}, Case{"", "none"}}) {
    SCOPED_TRACE(c.to);
    ran.clear();
    // A drag counts as done once the source takes it, so even a missing or empty target gives true
    // and ends over nothing.
    EXPECT_TRUE(scene.Drag("P/B/Head", c.to));
    EXPECT_EQ(ran.back(), c.over);
  }
  // A blocker drawn above the point (and below the dragged head) is what the finger lands on.
  panel.Find("B/Cover")->SetActive(true);
  EXPECT_TRUE(scene.Drag("P/B/Head", "P/B/Slot"));
  EXPECT_EQ(ran.back(), "Cover");
  panel.Find("B/Cover")->SetActive(false);
  // The hit test runs at release, after what the drag's handlers changed.
  deafenSlot = true;
  // The begin handler turns off taps on Slot during this drag. The target was tappable when the
  // drag began, yet the release falls through to B.
  EXPECT_TRUE(scene.Drag("P/B/Head", "P/B/Slot"));
  EXPECT_EQ(ran.back(), "B");
  EXPECT_FALSE(scene.Drag("P/B/Slot", "P/B/Head"));  // nothing on it drags
}

TEST_F(SceneTest, BinderRecordsEveryMissingNodeAndWidgetByPath) {
  Node& panel = Panel(R"({"name": "P", "children": [
      {"name": "Top", "children": [{"name": "Title", "text": {}}, {"name": "Icon"}]}]})");
  // Binder returns empty references and notes the fault instead of stopping, so one pass over a
  // panel reports all its gaps.
  Binder b(panel);
  Ref<Text> title = b.Require<Text>("Top/Title");
  Ref<Image> icon = b.Require<Image>("Top/Icon");  // present, but without the widget
  NodeRef gone = b.Require("Top/Gone");
  Ref<Text> optional = b.Optional<Text>("Top/Nope");  // not declared as needed: no fault
  // The returned binder writes to the same fault list and puts its section before each path, which
  // gives "Body/Name".
  Binder body = b.Under("Body");                      // a missing section: its nodes fail too
  Ref<Text> name = body.Require<Text>("Name");
  EXPECT_TRUE(title);
  EXPECT_FALSE(icon || gone || optional || name);
  EXPECT_FALSE(b.ok());
  // Faults stand in the order of the requests. Five lookups come back empty or lead nowhere, but
  // the optional one adds no entry, which leaves four.
  EXPECT_EQ(b.faults(), (std::vector<std::string>{"Top/Icon: no image widget", "Top/Gone: missing",
                                                  "Body: missing", "Body/Name: missing"}));
  EXPECT_EQ(Behaviour(panel).faults(), b.faults());  // a panel root's faults fail its build

  Binder top = b.Under("Top");
  // A lookup that succeeds through a section adds nothing, so the count below stays at 4.
  EXPECT_TRUE(top.Require<Text>("Title"));
  EXPECT_EQ(b.faults().size(), 4u);
}

TEST_F(SceneTest, PressAndReleaseServeALongPress) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "Btn"}]})");
  std::vector<std::string> ran;
  Binder b(panel);
  b.PointerDown("Btn", [&](Node&, const PointerData&) { ran.push_back("down"); });
  b.PointerUp("Btn", [&](Node&, const PointerData&) { ran.push_back("up"); });
  EXPECT_TRUE(scene.PointerDown("P/Btn"));
  panel.Find("Btn")->SetActive(false);
  // The refused release runs no handler, so "up" is still missing from the list until the node is
  // active again.
  EXPECT_FALSE(scene.PointerUp("P/Btn"));  // nothing to lift from: hidden meanwhile
  panel.Find("Btn")->SetActive(true);
  EXPECT_TRUE(scene.PointerUp("P/Btn"));
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "up"}));
  // No tap handler is bound here. The press and release handlers are enough for Tap to succeed,
  // and they raise the count from 2 to 4.
  EXPECT_TRUE(scene.Tap("P/Btn"));  // a tap is a press and a release
  EXPECT_EQ(ran.size(), 4u);
}

// Adds a list showing four entries at a time and a hidden Row as the template for its cells. The
// node pointers are borrowed from the scene and stay valid while the panel lives.
class ListTest : public SceneTest {
protected:
  void SetUp() override {
    panel = &Panel(R"({"name": "Bag", "children": [
        {"name": "List", "scrollView": {"content": "Viewport/Content", "viewCount": 4},
         "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
        {"name": "Row", "active": false, "children": [{"name": "Label", "text": {}}]}]})");
    list = panel->Find("List");
    sv = list->Get<ScrollView>();
  }
  // Clears the record first, so filled holds only what this start caused. A failed ASSERT leaves
  // just this helper, and the calling test carries on.
  void Start(int count) {
    filled.clear();
    ASSERT_TRUE(scene.StartScrollView(
        *list, *panel->Find("Row"),
        [this](Node& cell, int i) {
          filled.push_back(i);
          cell.Find("Label")->Get<Text>()->text = "item " + std::to_string(i);
        },
        count));
  }
  // Gives the cells' addresses, so that a test can tell a reused cell from a new one with the same
  // content.
  std::vector<Node*> CellNodes() const {
    std::vector<Node*> out;
    for (const auto& c : sv->cells()) out.push_back(c.node.get());
    return out;
  }
  Node* panel = nullptr;
  Node* list = nullptr;
  ScrollView* sv = nullptr;
  std::vector<int> filled;
};

TEST_F(ListTest, FillsOnlyTheCellsInView) {
  Start(100);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(sv->cells().size(), 5u);  // viewCount + 1
  EXPECT_EQ(panel->Find("List/Viewport/Content")->childCount(), 5u);
  EXPECT_EQ(scene.ReadText("Bag/List/Viewport/Content/3/Label"), "item 3");  // cells are named by entry
  EXPECT_TRUE(scene.IsShown("Bag/List/Viewport/Content/0"));

  // Starting again on the same list drops the surplus cells: five become two, one for each entry.
  Start(2);  // fewer entries than the view holds
  EXPECT_EQ(filled, (std::vector<int>{0, 1}));
  EXPECT_EQ(panel->Find("List/Viewport/Content")->childCount(), 2u);
}

TEST_F(ListTest, JumpingReusesTheCellsAndFillsOnlyTheNewEntries) {
  Start(100);
  const auto before = CellNodes();
  int changed = 0;
  // Bound after Start, so the five cells filled at the beginning are not counted.
  Behaviour(*panel).BindCellChanged(*list, [&](Node&) { ++changed; });
  double scrolled = -1;
  Behaviour(*panel).BindScrollChanged(*list, [&](Node&, double p) { scrolled = p; });

  filled.clear();
  // The view moves from entries 0 to 4 to entries 2 to 6. The cells of 0 and 1 are taken over by 5
  // and 6, and only those two are filled.
  ASSERT_TRUE(scene.JumpToDataIndex(*list, 2));
  EXPECT_EQ(filled, (std::vector<int>{5, 6}));  // 2, 3, 4 stayed in view
  EXPECT_EQ(changed, 2);
  auto after = CellNodes();
  std::vector<Node*> sortedBefore = before, sortedAfter = after;
  // Reuse may change the order of the cells, so both lists are sorted and compared as sets of
  // addresses.
  std::sort(sortedBefore.begin(), sortedBefore.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  EXPECT_EQ(sortedBefore, sortedAfter);  // the same five cells, no new ones
  EXPECT_EQ(panel->Find("List/Viewport/Content")->GetChild(0)->name, "2");
  // The position is the first index over the largest possible one, 100 entries less 4 in view: 2 /
  // 96.
  EXPECT_DOUBLE_EQ(scrolled, 2.0 / 96);

  filled.clear();
  // The index is clamped to 96, where the last four entries fill the view. The fifth cell then has
  // no entry, so nothing is filled for 100.
  ASSERT_TRUE(scene.JumpToDataIndex(*list, 1000));  // as far as the list goes
  EXPECT_EQ(sv->firstIndex(), 96);
  EXPECT_EQ(filled, (std::vector<int>{96, 97, 98, 99}));
  EXPECT_FALSE(scene.IsShown("Bag/List/Viewport/Content/" + std::to_string(100)));
  EXPECT_EQ(scene.ReadText("Bag/List/Viewport/Content/99/Label"), "item 99");

  filled.clear();
  EXPECT_TRUE(scene.Scroll("Bag/List", 0.0));
  // No entry from 96 to 99 is still in view at the top, so all five cells are filled again.
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(scrolled, 0.0);
  EXPECT_TRUE(scene.ScrollToIndex("Bag/List", 1));
  EXPECT_EQ(sv->firstIndex(), 1);
}

TEST_F(ListTest, FreshRefillsTheVisibleCellsWithANewCount) {
  Start(100);
  scene.JumpToDataIndex(*list, 10);
  filled.clear();
  // Without a count the list keeps its length and position, and refills every visible cell
  // although no entry has moved.
  ASSERT_TRUE(scene.FreshScrollView(*list));
  EXPECT_EQ(filled, (std::vector<int>{10, 11, 12, 13, 14}));
  filled.clear();
  // Three entries fit into a view of four, so the first index falls from 10 to 0 and two of the
  // five cells go.
  ASSERT_TRUE(scene.FreshScrollView(*list, 3));
  EXPECT_EQ(sv->firstIndex(), 0);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(panel->Find("List/Viewport/Content")->childCount(), 3u);

  EXPECT_FALSE(scene.FreshScrollView(*panel->Find("Row")));  // not a list: an error line
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no scrollView"));
}

TEST_F(SceneTest, GreyingAndTakingTapsAreSeparateFlags) {
  Node& panel = Panel(R"({"name": "P", "children": [{"name": "Cell", "children": [{"name": "Icon"}]}]})");
  Node& cell = *panel.Find("Cell");
  // The handler does nothing but has to be there: a node with nothing bound refuses a tap whatever
  // its flags are.
  Behaviour(panel).BindTap(cell, [](Node&) {});
  scene.GrayAndCancelClick(cell, true, true);  // greyed but still tappable, deep
  EXPECT_TRUE(cell.grey);
  EXPECT_TRUE(cell.Find("Icon")->grey);
  EXPECT_TRUE(cell.takesTaps);
  EXPECT_TRUE(scene.Tap("P/Cell"));
  // The final false keeps the change to this node, so Icon stays grey from the deep call before.
  scene.GrayAndCancelClick(cell, false, false, false);  // not grey, takes no taps, this node only
  EXPECT_FALSE(cell.grey);
  EXPECT_TRUE(cell.Find("Icon")->grey);
  EXPECT_FALSE(cell.takesTaps);
  EXPECT_FALSE(scene.Tap("P/Cell"));
}

}  // namespace
}  // namespace host
