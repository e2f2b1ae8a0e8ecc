// The strict layout loader: what it builds, and the table of what it rejects.
#include <gtest/gtest.h>

#include <string>

#include "host/core/Log.h"
#include "host/scene/Layout.h"
#include "host/scene/Widgets.h"

namespace host {
namespace {

// One document sets nearly all the node properties and one widget of each kind used here, then the
// tree is read back by name. Find takes a path relative to the node it is called on, so the root's
// own name is left out and a grandchild is reached as "List/Content".
TEST(Layout, BuildsEveryNodePropertyAndWidget) {
  // The "comment" key on the root must pass without an error even though nothing reads it back,
  // since the loader otherwise refuses keys it does not know.
  const char* json = R"({
    "name": "Login", "comment": "the login screen",
    "children": [
      {"name": "Title", "active": false, "layer": 5, "tag": "T", "position": [1, 2, 3], "scale": [2, 3],
       "anchored": [4, 5], "size": [6, 7], "blocking": true, "grey": true, "takesTaps": false,
       "text": {"text": "<color=#ffeb3e>Hi</color>", "color": "#ff000080", "fontSize": 30,
                "alignment": "middleRight"}},
      {"name": "Icon", "image": {"sprite": "底板_00", "bundle": "sharebg", "color": "#00ff00", "fillAmount": 0.5}},
      {"name": "Btn", "button": {"interactable": false}},
      {"name": "Account", "inputField": {"text": "a", "placeholder": "p", "characterLimit": 12,
                                         "contentType": "pin", "interactable": true}},
      {"name": "Volume", "slider": {"value": 3, "min": 1, "max": 5, "wholeNumbers": true}},
      {"name": "Tab", "toggle": {"isOn": true, "group": "g"}},
      {"name": "List", "scrollView": {"content": "Content", "vertical": false, "viewCount": 4},
       "children": [{"name": "Content"}]},
      {"name": "Cam", "camera": {}}
    ]})";
  LayoutResult r = ParseLayout(json, "login/Login.json");
  // The streamed r.errors[0] is evaluated only when the assertion fails, that is when errors has
  // an entry, so indexing it is fine on success. The fatal form is needed because the next line
  // dereferences r.root, which is null for a rejected layout.
  ASSERT_TRUE(r.errors.empty()) << r.errors[0];
  Node& root = *r.root;
  EXPECT_EQ(root.name, "Login");
  Node& title = *root.Find("Title");
  EXPECT_FALSE(title.activeSelf());
  EXPECT_EQ(title.layer, 5);
  EXPECT_EQ(title.tag, "T");
  EXPECT_EQ(title.localPosition, (Vec3{1, 2, 3}));
  // The scale was given as two numbers, [2, 3]; the third must become 1, not 0, which would
  // flatten the node. Position was given all three.
  EXPECT_EQ(title.localScale, (Vec3{2, 3, 1}));
  EXPECT_EQ(title.anchoredPosition, (Vec2{4, 5}));
  EXPECT_EQ(title.sizeDelta, (Vec2{6, 7}));
  EXPECT_TRUE(title.blocking && title.grey && !title.takesTaps);
  EXPECT_EQ(title.Get<Text>()->text, "<color=#ffeb3e>Hi</color>");
  // Eight hex digits carry alpha last: "#ff000080" gives red 0xff = 255 and alpha 0x80 = 128. The
  // colour tag inside the text string stays in the string as written.
  EXPECT_EQ(title.Get<Text>()->color, (Color{255, 0, 0, 128}));
  EXPECT_EQ(title.Get<Text>()->fontSize, 30);
  EXPECT_EQ(title.Get<Text>()->alignment, TextAlignment::MiddleRight);
  const auto* icon = root.Find("Icon")->Get<Image>();
  EXPECT_EQ(icon->sprite.bundle(), "sharebg");
  EXPECT_EQ(icon->sprite.name(), "底板_00");
  EXPECT_DOUBLE_EQ(icon->fillAmount, 0.5);
  EXPECT_FALSE(root.Find("Btn")->Get<Button>()->interactable);
  const auto* field = root.Find("Account")->Get<InputField>();
  EXPECT_EQ(field->characterLimit, 12);
  EXPECT_EQ(field->contentType, ContentType::Pin);
  EXPECT_DOUBLE_EQ(root.Find("Volume")->Get<Slider>()->value(), 3);
  EXPECT_TRUE(root.Find("Tab")->Get<Toggle>()->isOn());
  const auto* list = root.Find("List")->Get<ScrollView>();
  EXPECT_EQ(list->viewCount, 4);
  // "content" names a node under List, so it can only be resolved once the children have been
  // built. Comparing pointers proves that the widget refers to the node in the tree and not to a
  // copy.
  EXPECT_EQ(list->Content(), root.Find("List/Content"));
  EXPECT_NE(root.Find("Cam")->Get<Camera>(), nullptr);
}

// Each rejection names the file and the node path; a rejected layout builds nothing.
TEST(Layout, RejectsWhatBreaksTheFormat) {
  struct Case {
    const char* name;
    const char* json;
    const char* expect;  // a fragment of the error line, after the file name
  };
  // An unknown key holding an object is reported as a widget kind ("spinner": {}), one holding a
  // plain value as a property ("colour": "#fff"). Faults inside a widget add its kind to the
  // message, as in text.fontSize. A child without a name is shown by its zero-based index, <child
  // 0>. Two siblings may not share a name, because paths such as P/Page/Btn would then be
  // ambiguous. The slider case gives no min or max, so 2 is measured against the default range.
  const Case cases[] = {
      {"unknown widget kind", R"({"name": "P", "children": [{"name": "A", "spinner": {}}]})",
       "node P/A: unknown widget kind 'spinner'"},
      {"unknown node property", R"({"name": "P", "children": [{"name": "A", "colour": "#fff"}]})",
       "node P/A: unknown property 'colour'"},
      {"unknown widget property", R"({"name": "P", "children": [{"name": "A", "text": {"bold": true}}]})",
       "node P/A: text: unknown property 'bold'"},
      {"wrong type: active", R"({"name": "P", "children": [{"name": "A", "active": "yes"}]})",
       "node P/A: active: expected a boolean"},
      {"wrong type: widget property",
       R"({"name": "P", "children": [{"name": "B", "children": [{"name": "A", "text": {"fontSize": "big"}}]}]})",
       "node P/B/A: text.fontSize: expected a whole number of 1 or more"},
      {"wrong type: widget", R"({"name": "P", "children": [{"name": "A", "button": true}]})",
       "node P/A: button: expected an object"},
      {"wrong type: position", R"({"name": "P", "position": [1]})", "node P: position: expected [x, y]"},
      {"wrong type: colour", R"({"name": "P", "image": {"color": "red"}})",
       "node P: image.color: expected a colour"},
      {"wrong value: content type", R"({"name": "P", "inputField": {"contentType": "secret"}})",
       "node P: inputField.contentType: expected one of"},
      {"wrong value: text alignment", R"({"name": "P", "text": {"alignment": "centre"}})",
       "node P: text.alignment: expected one of upperLeft"},
      {"two siblings with one name",
       R"({"name": "P", "children": [{"name": "Page", "children": [{"name": "Btn"}, {"name": "Btn"}]}]})",
       "node P/Page/Btn: two children of P/Page are named 'Btn'"},
      {"missing name", R"({"name": "P", "children": [{"layer": 1}]})", "node P/<child 0>: name: expected"},
      {"scroll content missing", R"({"name": "P", "scrollView": {"content": "Nope"}})",
       "node P: scrollView.content: no node 'Nope'"},
      {"slider value out of range", R"({"name": "P", "slider": {"value": 2}})",
       "node P: slider.value: outside"},
      {"children not an array", R"({"name": "P", "children": {}})", "node P: children: expected an array"},
      {"not an object", R"([1, 2])", "the document must be one node object"},
      {"not JSON", R"({"name": )", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // A fresh sink for each case makes the first entry below belong to this case and not to an
    // earlier one.
    LogSink log;
    auto root = LoadLayout(c.json, "ui_login/Login.json", log);
    EXPECT_EQ(root, nullptr) << c.name;
    // This guards front() against an empty log. Being fatal, it ends the whole test, so the cases
    // after it do not run.
    ASSERT_GE(log.Count(LogLevel::Error), 1u) << c.name;
    const std::string& line = log.Entries().front().text;
    // rfind with position 0 can match only at the start, so this is a "starts with" check; the
    // fragment below may stand anywhere in the line.
    EXPECT_EQ(line.rfind("layout ui_login/Login.json: ", 0), 0u) << c.name << ": " << line;
    EXPECT_NE(line.find(c.expect), std::string::npos) << c.name << ": " << line;
  }
}

// The two faults lie on different nodes, "x" on P and "y" on its child A, so the parser must carry
// on into the children after the first fault. The exact count of 2 also fails if either one is
// reported twice.
TEST(Layout, ReportsEveryFaultOnce) {
  LayoutResult r = ParseLayout(R"({"name": "P", "x": 1, "children": [{"name": "A", "y": {}}]})", "f.json");
  EXPECT_EQ(r.root, nullptr);
  EXPECT_EQ(r.errors.size(), 2u);
}

}  // namespace
}  // namespace host
