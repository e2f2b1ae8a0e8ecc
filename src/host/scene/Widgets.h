// The widgets a layout puts on nodes: texts, images, buttons, input fields, sliders, toggles, scroll views.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Handler.h"
#include "host/scene/Node.h"

namespace host {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  // "#rrggbb" or "#rrggbbaa" (the "#" may be left out); nothing for anything else.
  static std::optional<Color> Parse(std::string_view hex);
  // "#rrggbb", or "#rrggbbaa" when not opaque; lower-case digits.
  std::string Hex() const;
  friend bool operator==(const Color&, const Color&) = default;
};

// A picture handle: a named asset of a bundle. Empty (false) when a load found nothing. Handles stay
// usable after their bundle is unloaded.
class Sprite {
public:
  Sprite() = default;
  Sprite(std::string bundle, std::string name);
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& bundle() const;
  const std::string& name() const;
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.asset_ == b.asset_ || (a && b && a.bundle() == b.bundle() && a.name() == b.name());
  }

private:
  struct Asset {
    std::string bundle, name;
  };
  std::shared_ptr<const Asset> asset_;
};

// Code points of a UTF-8 text (invalid bytes count one each).
std::size_t CodePointCount(std::string_view text);
// The text without its rich-text tags (<color=...>, </color>, <b>, <i>, <size=...>): what a player reads.
std::string StripRichText(std::string_view text);

// Where a text sits in its rectangle. The host's alignment codes are the numbers: rows top, middle and
// bottom, each left, centre and right (4 is centred, 5 middle right).
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The alignment of a code 0 to 8, or of its layout name ("middleCenter"); nothing for anything else.
std::optional<TextAlignment> TextAlignmentOfCode(int64_t code);
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);

class Text : public ComponentOf<Text> {
public:
  static constexpr const char* kKind = "text";
  std::string text;  // kept exactly as given, rich-text tags included
  Color color;
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::UpperLeft;

  // The laid-out size, deterministic: every visible code point is one font size wide, every line one
  // font size high; the widest line gives the width.
  Vec2 PreferredSize() const;
  double preferredWidth() const { return PreferredSize().x; }
  double preferredHeight() const { return PreferredSize().y; }
};

class Image : public ComponentOf<Image> {
public:
  static constexpr const char* kKind = "image";
  Sprite sprite;
  Color color;
  double fillAmount = 1;
  bool enabled = true;   // false: the image is not drawn; its node and children stay
  std::string material;  // the shader material drawn with; empty: the default
};

class Button : public ComponentOf<Button> {
public:
  static constexpr const char* kKind = "button";
  bool interactable = true;  // false: the button takes no taps
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password, Pin };
std::optional<ContentType> ParseContentType(std::string_view name);
const char* ContentTypeName(ContentType type);

class InputField : public Component {
public:
  static constexpr const char* kKind = "inputField";
  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // in code points; 0 is no limit
  ContentType contentType = ContentType::Standard;
  bool interactable = true;
  // Hooks, called by typing (not by setting `text`). Not copied with the node.
  Handler<const std::string&> onValueChanged;
  Handler<const std::string&> onEndEdit;

  // What the player types: bytes that are not UTF-8 become U+FFFD, characters the content type refuses
  // are dropped, the limit cuts the rest; the text is replaced, then onValueChanged and onEndEdit run.
  // Gives the text kept.
  const std::string& Enter(std::string_view typed);
  // What a player sees: the placeholder when empty, one "*" per code point for passwords and pins.
  std::string DisplayText() const;

protected:
  std::unique_ptr<Component> Clone() const override;
};

class Slider : public Component {
public:
  static constexpr const char* kKind = "slider";
  double minValue = 0;
  double maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Handler<double> onValueChanged;  // not copied with the node

  double value() const { return value_; }
  // Clamps (and rounds for whole numbers); onValueChanged runs when the value changed.
  void SetValue(double v);
  void SetValueWithoutNotify(double v) { value_ = Clamp(v); }
  double normalizedValue() const;

protected:
  std::unique_ptr<Component> Clone() const override;

private:
  double Clamp(double v) const;
  double value_ = 0;
};

class Toggle : public Component {
public:
  static constexpr const char* kKind = "toggle";
  std::string group;  // toggles of one group within one panel: at most one is on, and a tap keeps it on
  bool interactable = true;
  Handler<bool> onValueChanged;  // not copied with the node

  bool isOn() const { return isOn_; }
  // Turning one on turns the others of its group off (each one's onValueChanged runs when it changes).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A player's tap: flips the toggle, except that an on toggle of a group stays on.
  void Tapped();

protected:
  std::unique_ptr<Component> Clone() const override;

private:
  bool isOn_ = false;
};

// A scrolling area. With `viewCount` > 0 it is a virtual list (SceneTree::StartScrollView): only the
// cells in view exist and are reused as the list scrolls.
class ScrollView : public Component {
public:
  static constexpr const char* kKind = "scrollView";
  std::string contentPath;  // the node the cells go under, relative to this one; "" is this node
  bool vertical = true;
  int viewCount = 0;  // cells that fit in the view; the list keeps viewCount + 1 cells

  // 0 is the start (top or left), 1 the end. Moved by SceneTree's Scroll and JumpToDataIndex.
  double normalizedPosition() const { return position_; }
  // Moves a plain scroll view (not a virtual list) as the screen's own code does: no scroll event.
  void SetNormalizedPosition(double position);
  Node* Content() const;

  // The virtual list's state, for tests and the driver.
  int count() const { return count_; }
  int firstIndex() const { return first_; }
  // The cells that exist, with the data index each shows (-1: out of range, hidden).
  struct Cell {
    NodeRef node;
    int index = -1;
  };
  const std::vector<Cell>& cells() const { return cells_; }
  // The cell that shows data index `index`, when it is in view.
  Node* CellFor(int index) const;
  int fillCalls() const { return fillCalls_; }

protected:
  std::unique_ptr<Component> Clone() const override;

private:
  friend class SceneTree;
  double position_ = 0;
  std::shared_ptr<Node> template_;
  std::function<void(Node&, int)> fill_;
  int count_ = 0;
  int first_ = 0;
  bool started_ = false;
  bool filling_ = false;
  int fillCalls_ = 0;
  std::vector<Cell> cells_;
};

// The interface camera. Headless: screen and world coordinates are the same.
class Camera : public ComponentOf<Camera> {
public:
  static constexpr const char* kKind = "camera";
  Vec3 ScreenToWorldPoint(Vec3 p) const { return p; }
  Vec3 WorldToScreenPoint(Vec3 p) const { return p; }
};

// Marks a node that stands for a model or effect asset loaded from a bundle.
class AssetSource : public ComponentOf<AssetSource> {
public:
  static constexpr const char* kKind = "asset";
  enum class Kind { Model, Effect };
  Kind kind = Kind::Model;
  std::string bundle;
  std::string name;
};

}  // namespace host
