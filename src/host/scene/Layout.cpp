// The strict layout loader: every key is known, every value has its type, sibling names are unique.
#include "host/scene/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/Widgets.h"

namespace host {

namespace {

// Serves one document. Faults are collected rather than stopping the read, so a single pass
// reports as many as it can find; the tree is handed out if there were none.
class Reader {
public:
  explicit Reader(std::string_view file) : file_(file) {}

  std::shared_ptr<Node> Build(const Json& doc) {
    if (!doc.is_object()) {
      Error("", "the document must be one node object");
      return nullptr;
    }
    auto root = BuildNode(doc, "", 0);
    // The tree may be half filled at this point, with defaults where values were wrong, so a
    // single recorded error discards it whole.
    if (!errors.empty()) return nullptr;
    return root;
  }

  std::vector<std::string> errors;

private:
  using Props = std::function<void(const std::string& key, const Json& value, const std::string& where)>;

  // Produces lines such as "layout shop.json: node Shop/buy: takesTaps: expected a boolean". An
  // empty path, used for faults of the document itself, leaves the node part out.
  void Error(const std::string& path, const std::string& what) {
    std::string line = "layout " + file_ + ": ";
    if (!path.empty()) line += "node " + path + ": ";
    errors.push_back(line + what);
  }

  // Typed reads; each records an error naming `where` (the property) on a wrong type.
  bool Bool(const Json& v, const std::string& path, const std::string& where, bool& out) {
    // On a wrong type `out` is left untouched, here and in the other typed reads, so the caller's
    // default survives and reading can go on.
    if (!v.is_boolean()) return Wrong(path, where, "a boolean");
    out = v.get<bool>();
    return true;
  }
  bool Str(const Json& v, const std::string& path, const std::string& where, std::string& out) {
    if (!v.is_string()) return Wrong(path, where, "a string");
    out = v.get<std::string>();
    return true;
  }
  bool Num(const Json& v, const std::string& path, const std::string& where, double& out) {
    if (!v.is_number()) return Wrong(path, where, "a number");
    out = v.get<double>();
    return true;
  }
  bool Int(const Json& v, const std::string& path, const std::string& where, int& out, int minimum) {
    const auto i = AsInt(&v);
    // The upper bound keeps the cast to int below in range. Callers that accept negative numbers
    // pass -1000000000 as the minimum, which bounds the other side the same way.
    if (!i || *i < minimum || *i > 1000000000) {
      // The wording follows the minimum: a fontSize of 0 gives "text.fontSize: expected a whole
      // number of 1 or more". A value above the upper bound gets the same text.
      return Wrong(path, where,
                   minimum == 0   ? "a whole number of 0 or more"
                   : minimum == 1 ? "a whole number of 1 or more"
                                  : "a whole number");
    }
    out = static_cast<int>(*i);
    return true;
  }
  bool ColorOf(const Json& v, const std::string& path, const std::string& where, Color& out) {
    // A string that does not parse as a colour falls through to the same error as a value that is
    // no string.
    if (v.is_string())
      if (auto c = Color::Parse(v.get<std::string>())) {
        out = *c;
        return true;
      }
    return Wrong(path, where, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  // [x, y] or [x, y, z] of numbers; a missing z is `z`.
  bool Vector(const Json& v, const std::string& path, const std::string& where, Vec3& out, bool allowThree,
              double z) {
    // The size is settled before any element is looked at, so the indexed reads at the end cannot
    // run past a short array.
    const bool sized = v.is_array() && (v.size() == 2 || (allowThree && v.size() == 3));
    bool numbers = sized;
    if (sized)
      for (const auto& e : v) numbers = numbers && e.is_number();
    if (!numbers)
      return Wrong(path, where, allowThree ? "[x, y] or [x, y, z] of numbers" : "[x, y] of numbers");
    // The default z depends on the property: a position [5, 6] becomes (5, 6, 0), while a scale
    // [2, 2] becomes (2, 2, 1).
    out = Vec3{v[0].get<double>(), v[1].get<double>(), v.size() == 3 ? v[2].get<double>() : z};
    return true;
  }
  // Returns false in every case, so a typed read can report and fail in one statement.
  bool Wrong(const std::string& path, const std::string& where, const std::string& expected) {
    Error(path, where + ": expected " + expected);
    return false;
  }

  // Reads a widget object: every key must be one of its properties.
  void Widget(const Json& v, const std::string& path, const std::string& kind,
              const std::set<std::string>& known, const Props& read) {
    // The caller has already added the component by now. A wrong value leaves it with its
    // defaults, and the recorded error discards the tree in the end.
    if (!v.is_object()) {
      Wrong(path, kind, "an object of " + kind + " properties");
      return;
    }
    for (const auto& [key, value] : v.items()) {
      // Unknown keys are reported here and never reach `read`, so the callbacks need no branch for
      // them. The remaining keys are still read.
      if (!known.count(key)) {
        Error(path, kind + ": unknown property '" + key + "'");
        continue;
      }
      // The callback gets the bare key to choose by and a name such as "text.color" for its
      // messages.
      read(key, value, kind + "." + key);
    }
  }

  // {"attack_1": {"length": 1.0, "events": [[0.5, 1]]}}: each clip a length of 0 or more and its events
  // as [time, whole number] pairs from 0 to the length.
  void Clips(const Json& v, const std::string& path, const std::string& at, SkeletalAnimator& w) {
    if (!v.is_object()) {
      Wrong(path, at, "an object of clips");
      return;
    }
    for (const auto& [name, clip] : v.items()) {
      const std::string where = at + "." + name;
      if (!clip.is_object()) {
        Wrong(path, where, "an object {length, events}");
        continue;
      }
      AnimationClip c;
      // Set by a length of the right type. With a wrong type it stays false, so the clip is also
      // reported as lacking its length.
      bool hasLength = false;
      for (const auto& [k, x] : clip.items()) {
        if (k == "length") {
          hasLength = Num(x, path, where + ".length", c.length);
          if (hasLength && c.length < 0) Wrong(path, where + ".length", "a number of 0 or more");
        } else if (k == "events") {
          if (!x.is_array()) {
            Wrong(path, where + ".events", "a list of [time, value]");
            continue;
          }
          for (const auto& e : x) {
            // AsInt looks at the second element once the pair's shape is known. Any other shape
            // gives no value, and the test below then stops before it touches e[0].
            const auto value = e.is_array() && e.size() == 2 ? AsInt(&e[1]) : std::nullopt;
            if (!value || !e[0].is_number()) {
              Wrong(path, where + ".events", "a list of [time, whole number]");
              continue;
            }
            c.events.push_back(AnimationEvent{e[0].get<double>(), static_cast<int>(*value)});
          }
        } else {
          Error(path, where + ": unknown property '" + k + "'");
        }
      }
      if (!hasLength) Error(path, where + ": a clip needs its length");
      // Checked after all keys are read, because the events may come before the length. With a
      // length of 1.0, an event at 1.0 is accepted and one at 1.2 is refused.
      for (const auto& e : c.events)
        if (e.time < 0 || e.time > c.length) Error(path, where + ".events: a time outside 0 to the length");
      // The file may list events in any order; the clip holds them by rising time.
      std::sort(c.events.begin(), c.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
      w.clips[name] = std::move(c);
    }
  }

  // Calls itself for each child object, so its stack depth follows the nesting of the document.
  // `j` must be an object, which both callers check. It returns a node even after errors, so the
  // rest of the tree is still examined.
  std::shared_ptr<Node> BuildNode(const Json& j, const std::string& parentPath, std::size_t position) {
    std::string name;
    const Json* nameValue = Field(j, "name");
    std::string path;
    // A slash separates the parts of a path in Node::Find, so a name containing one could not be
    // looked up.
    if (!nameValue || !nameValue->is_string() || nameValue->get<std::string>().empty() ||
        nameValue->get<std::string>().find('/') != std::string::npos) {
      // Without a usable name the position stands in for it in messages, as in "Shop/<child 2>",
      // counted from 0. The node itself keeps an empty name.
      path = (parentPath.empty() ? "" : parentPath + "/") + "<child " + std::to_string(position) + ">";
      Error(path, "name: expected a non-empty string without \"/\"");
    } else {
      name = nameValue->get<std::string>();
      path = parentPath.empty() ? name : parentPath + "/" + name;
    }
    auto node = Node::Create(name);
    Node& n = *node;

    for (const auto& [key, value] : j.items()) {
      // The name was handled above. A comment must be a string, but its text is dropped.
      if (key == "name" || key == "comment") {
        if (key == "comment" && !value.is_string()) Wrong(path, key, "a string");
      } else if (key == "active") {
        bool b = true;
        // The tree is not attached to a scene yet, so this changes the node's own flag and
        // notifies no component.
        if (Bool(value, path, key, b)) n.SetActive(b);
      } else if (key == "layer") {
        Int(value, path, key, n.layer, -1000000000);
      } else if (key == "tag") {
        Str(value, path, key, n.tag);
      } else if (key == "position") {
        Vector(value, path, key, n.localPosition, true, 0);
      } else if (key == "scale") {
        Vector(value, path, key, n.localScale, true, 1);
      } else if (key == "anchored" || key == "size") {
        Vec3 v;
        // Both are flat pairs: a third number is refused here, unlike in position and scale.
        if (Vector(value, path, key, v, false, 0))
          (key == "anchored" ? n.anchoredPosition : n.sizeDelta) = {v.x, v.y};
      } else if (key == "blocking") {
        Bool(value, path, key, n.blocking);
      } else if (key == "grey") {
        Bool(value, path, key, n.grey);
      } else if (key == "takesTaps") {
        Bool(value, path, key, n.takesTaps);
      } else if (key == "children") {
        // read after the properties, below
        if (!value.is_array()) Wrong(path, key, "an array of nodes");
      } else if (key == "text") {
        // The reference stays valid while further widgets are added, because the node holds its
        // components through unique_ptr.
        auto& w = n.Add<Text>();
        Widget(value, path, key, {"text", "color", "fontSize", "alignment"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "text") Str(v, path, at, w.text);
                 if (k == "color") ColorOf(v, path, at, w.color);
                 if (k == "fontSize") Int(v, path, at, w.fontSize, 1);
                 if (k == "alignment") {
                   std::string s;
                   if (Str(v, path, at, s)) {
                     if (auto a = ParseTextAlignment(s))
                       w.alignment = *a;
                     else
                       Wrong(path, at,
                             "one of upperLeft, upperCenter, upperRight, middleLeft, middleCenter, "
                             "middleRight, lowerLeft, lowerCenter, lowerRight");
                   }
                 }
               });
      } else if (key == "image") {
        auto& w = n.Add<Image>();
        // Gathered first and combined after the loop, since the two keys can come in either order.
        // A bundle without a sprite is accepted and has no effect.
        std::string sprite, bundle;
        Widget(value, path, key, {"sprite", "bundle", "color", "fillAmount"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "sprite") Str(v, path, at, sprite);
                 if (k == "bundle") Str(v, path, at, bundle);
                 if (k == "color") ColorOf(v, path, at, w.color);
                 if (k == "fillAmount") {
                   double f = 1;
                   if (Num(v, path, at, f)) {
                     if (f < 0 || f > 1)
                       Wrong(path, at, "a number from 0 to 1");
                     else
                       w.fillAmount = f;
                   }
                 }
               });
        if (!sprite.empty()) w.sprite = Sprite(bundle, sprite);
      } else if (key == "button") {
        auto& w = n.Add<Button>();
        Widget(value, path, key, {"interactable"},
               [&](const std::string&, const Json& v, const std::string& at) {
                 // With one known key there is nothing to choose between, so the callback ignores
                 // its name.
                 Bool(v, path, at, w.interactable);
               });
      } else if (key == "inputField") {
        auto& w = n.Add<InputField>();
        Widget(value, path, key, {"text", "placeholder", "characterLimit", "contentType", "interactable"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "text") Str(v, path, at, w.text);
                 if (k == "placeholder") Str(v, path, at, w.placeholder);
                 if (k == "characterLimit") Int(v, path, at, w.characterLimit, 0);
                 if (k == "interactable") Bool(v, path, at, w.interactable);
                 if (k == "contentType") {
                   std::string s;
                   if (Str(v, path, at, s)) {
                     if (auto t = ParseContentType(s))
                       w.contentType = *t;
                     else
                       Wrong(path, at, "one of standard, integer, decimal, alphanumeric, password, pin");
                   }
                 }
               });
      } else if (key == "slider") {
        auto& w = n.Add<Slider>();
        // Held back until all keys are read: min, max and wholeNumbers may come after the value,
        // and the range test needs the final limits.
        double val = 0;
        bool hasValue = false;
        Widget(value, path, key, {"value", "min", "max", "wholeNumbers", "interactable"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "value") hasValue = Num(v, path, at, val);
                 if (k == "min") Num(v, path, at, w.minValue);
                 if (k == "max") Num(v, path, at, w.maxValue);
                 if (k == "wholeNumbers") Bool(v, path, at, w.wholeNumbers);
                 if (k == "interactable") Bool(v, path, at, w.interactable);
               });
        if (w.minValue > w.maxValue) Error(path, "slider: min is above max");
        if (hasValue && (val < w.minValue || val > w.maxValue))
          Error(path, "slider.value: outside min to max");
        // With no valid value the slider starts at its minimum: min 1 and max 5 without a value
        // give 1, while a value of 7 is reported above as outside the range.
        w.SetValueWithoutNotify(hasValue ? val : w.minValue);
      } else if (key == "toggle") {
        auto& w = n.Add<Toggle>();
        Widget(value, path, key, {"isOn", "group", "interactable"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 bool b = false;
                 // The && keeps a value of the wrong type from reaching the toggle; it then stays
                 // at its default.
                 if (k == "isOn" && Bool(v, path, at, b)) w.SetIsOnWithoutNotify(b);
                 if (k == "group") Str(v, path, at, w.group);
                 if (k == "interactable") Bool(v, path, at, w.interactable);
               });
      } else if (key == "scrollView") {
        auto& w = n.Add<ScrollView>();
        Widget(value, path, key, {"content", "vertical", "viewCount"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 // Just the path is stored here. Whether it leads to a node can be checked only
                 // after the children are built, at the end of this method.
                 if (k == "content") Str(v, path, at, w.contentPath);
                 if (k == "vertical") Bool(v, path, at, w.vertical);
                 if (k == "viewCount") Int(v, path, at, w.viewCount, 0);
               });
      } else if (key == "skeleton") {
        auto& w = n.Add<SkeletalAnimator>();
        Widget(value, path, key, {"clips", "flipX", "sortingLayer", "sortingOrder"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "flipX") Bool(v, path, at, w.flipX);
                 if (k == "sortingLayer") Str(v, path, at, w.sortingLayer);
                 // The large negative minimum allows orders below 0.
                 if (k == "sortingOrder") Int(v, path, at, w.sortingOrder, -1000000000);
                 if (k == "clips") Clips(v, path, at, w);
               });
      } else if (key == "particle") {
        auto& w = n.Add<ParticlePlayer>();
        Widget(value, path, key, {"sortingLayer", "sortingOrder"},
               [&](const std::string& k, const Json& v, const std::string& at) {
                 if (k == "sortingLayer") Str(v, path, at, w.sortingLayer);
                 if (k == "sortingOrder") Int(v, path, at, w.sortingOrder, -1000000000);
               });
      } else if (key == "particleScaler") {
        auto& w = n.Add<ParticleScaler>();
        Widget(value, path, key, {"scale"},
               [&](const std::string&, const Json& v, const std::string& at) { Num(v, path, at, w.scale); });
      } else if (key == "backgroundMover") {
        n.Add<BackgroundMover>();
        // The empty set of known keys accepts just {}: whatever property it holds is an error, and
        // the callback is never reached.
        Widget(value, path, key, {}, [](const std::string&, const Json&, const std::string&) {});
      } else if (key == "camera") {
        n.Add<Camera>();
        Widget(value, path, key, {}, [](const std::string&, const Json&, const std::string&) {});
      } else if (value.is_object()) {
        // The shape of the value picks the message: "buton": {} is an unknown widget kind,
        // "activ": true an unknown property.
        Error(path, "unknown widget kind '" + key + "'");
      } else {
        Error(path, "unknown property '" + key + "'");
      }
    }

    // The children wait until this node's own keys are done, so their place in the object does not
    // matter. A value that is no array was reported above and is skipped here.
    if (const Json* children = GetArray(j, "children")) {
      std::set<std::string> seen;
      std::size_t i = 0;
      for (const auto& c : *children) {
        if (!c.is_object()) {
          Error(path, "children[" + std::to_string(i) + "]: expected a node object");
        } else if (auto child = BuildNode(c, path, i)) {
          // Sibling names must differ because FindChild returns the first match, which would leave
          // the second out of reach by path. Children without a valid name are exempt: they have
          // their own error and would all collide on "".
          if (!child->name.empty() && !seen.insert(child->name).second)
            Error(path + "/" + child->name, "two children of " + path + " are named '" + child->name + "'");
          n.Adopt(std::move(child));
        }
        // Counts entries that are no objects too, so the number in a message is the entry's index
        // in the array.
        ++i;
      }
    }

    // Runs after the children are adopted, since the path is searched below this node. An absent
    // or empty path is allowed.
    if (auto* sv = n.Get<ScrollView>(); sv && !sv->contentPath.empty() && !n.Find(sv->contentPath))
      Error(path, "scrollView.content: no node '" + sv->contentPath + "' below this node");
    return node;
  }

  // An own copy, so messages do not depend on how long the caller's text lives.
  std::string file_;
};

}  // namespace

LayoutResult ParseLayoutJson(const Json& document, std::string_view file) {
  Reader r(file);
  LayoutResult out;
  out.root = r.Build(document);
  // Taken after Build has filled them. The root is null exactly when this list has entries.
  out.errors = std::move(r.errors);
  return out;
}

LayoutResult ParseLayout(std::string_view text, std::string_view file) {
  Json doc;
  // Done on the raw text, before parsing, because BuildNode recurses once per nested node.
  // ParseLayoutJson makes no such check: its callers hand over a document whose depth is already
  // acceptable.
  if (!JsonDepthWithin(text))
    return LayoutResult{nullptr,
                        {"layout " + std::string(file) + ": nested deeper than " +
                         std::to_string(kMaxJsonDepth) + " levels"}};
  try {
    // The try covers the parse alone. Later reads test a value's type before converting it and
    // report through the error list instead of throwing.
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return LayoutResult{nullptr, {"layout " + std::string(file) + ": not valid JSON: " + e.what()}};
  }
  return ParseLayoutJson(doc, file);
}

// The caller sees only a null root on failure; the reasons go to the log, one line per error.
std::shared_ptr<Node> LoadLayout(std::string_view text, std::string_view file, LogSink& log) {
  LayoutResult r = ParseLayout(text, file);
  for (const auto& e : r.errors) log.LogError(e);
  return r.root;
}

}  // namespace host
