// The widgets: colours, picture handles, text measures and the behaviour of value widgets.
#include "host/scene/Widgets.h"

#include <algorithm>
#include <cmath>

#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"

namespace host {

namespace {
// Parses and prints colours, strips and measures text, filters typed input, and moves sliders,
// toggles and plain scroll views. Measuring, input limits and masking all go through CodePoints,
// so they count code points and not bytes. Slider and Toggle store a new state before they call
// their handlers and stay silent when nothing changed, while InputField::Enter notifies every
// time. A Clone here carries over settings and the current value but no handlers, so a copy has to
// be wired again.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The byte length of the UTF-8 sequence that starts with `c` (1 for anything invalid).
std::size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  // Stray continuation bytes (80 to BF), the overlong leads C0 and C1, and everything from F5 up
  // give 1, so a scan always moves forward.
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

// Splits a text into its code points (each as its bytes).
std::vector<std::string_view> CodePoints(std::string_view text) {
  // The views point into `text`, so the buffer behind it must outlive the result.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text is taken byte by byte: a final E4 B8 gives two
    // entries, not one.
    if (i + n > text.size()) n = 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Matched exactly, case included; a bracketed word that is not listed stays in the visible text.
constexpr std::string_view kRichTags[] = {"color", "b", "i", "size", "material", "quad"};
}  // namespace

std::optional<Color> Color::Parse(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha is preset, so six digits mean opaque: "#ff8000" gives 255, 128, 0, 255.
  uint8_t parts[4] = {255, 255, 255, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    parts[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::Hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  auto put = [&](uint8_t v) {
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  };
  put(r);
  put(g);
  put(b);
  // Parse fills a missing alpha with 255, so leaving it out here still reads back as the same
  // colour.
  if (a != 255) put(a);
  return out;
}

// Copies of a handle share this one immutable record, which lives as long as the last copy.
Sprite::Sprite(std::string bundle, std::string name)
    : asset_(std::make_shared<const Asset>(Asset{std::move(bundle), std::move(name)})) {}

const std::string& Sprite::bundle() const {
  // An empty handle must still return a reference, so it gets a static string that outlives the
  // call.
  static const std::string kNone;
  return asset_ ? asset_->bundle : kNone;
}

const std::string& Sprite::name() const {
  static const std::string kNone;
  return asset_ ? asset_->name : kNone;
}

std::size_t CodePointCount(std::string_view text) { return CodePoints(text).size(); }

// A "<" that opens no known tag is ordinary text: "<b>Hi</b> 1<2" becomes "Hi 1<2".
std::string StripRichText(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
        // The name ends at "=" or a space, so "color=red" gives "color"; with neither, the whole
        // inner text is the name.
        const std::string_view tagName = inner.substr(0, inner.find_first_of("= "));
        if (std::find(std::begin(kRichTags), std::end(kRichTags), tagName) != std::end(kRichTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is consumed, so a real tag right after a stray "<" is still found: "<<b>"
    // leaves "<".
    out += text[i++];
  }
  return out;
}

// Tags are removed first so they add no width: "<b>Hi</b>\nyou" at size 24 has a widest line of 3
// and 2 lines, giving 72 by 48.
Vec2 Text::PreferredSize() const {
  const std::string visible = StripRichText(text);
  std::size_t widest = 0, lines = 0;
  std::string_view rest = visible;
  while (true) {
    const std::size_t nl = rest.find('\n');
    widest = std::max(widest, CodePointCount(rest.substr(0, nl)));
    ++lines;
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  // The loop counts one line even for nothing; text that is empty, or holds only tags, has to
  // measure 0 high.
  if (visible.empty()) lines = 0;
  return Vec2{static_cast<double>(widest) * fontSize, static_cast<double>(lines) * fontSize};
}

std::optional<TextAlignment> TextAlignmentOfCode(int64_t code) {
  // LowerRight serves as the upper bound, so it must stay the last enumerator.
  if (code < 0 || code > static_cast<int64_t>(TextAlignment::LowerRight)) return std::nullopt;
  return static_cast<TextAlignment>(code);
}

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
  // The position in this table is cast to the enum, so both must keep the same order:
  // "middleCenter" is at index 4, which is MiddleCenter.
  static constexpr std::string_view kNames[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft",  "lowerCenter",  "lowerRight"};
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<TextAlignment>(i);
  return std::nullopt;
}

std::optional<ContentType> ParseContentType(std::string_view name) {
  static constexpr std::pair<std::string_view, ContentType> kNames[] = {
      {"standard", ContentType::Standard},     {"integer", ContentType::IntegerNumber},
      {"decimal", ContentType::DecimalNumber}, {"alphanumeric", ContentType::Alphanumeric},
      {"password", ContentType::Password},     {"pin", ContentType::Pin}};
  for (const auto& [n, t] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

// The names must match the table in ParseContentType, or a type written out would not read back.
const char* ContentTypeName(ContentType type) {
  switch (type) {
    case ContentType::Standard:
      return "standard";
    case ContentType::IntegerNumber:
      return "integer";
    case ContentType::DecimalNumber:
      return "decimal";
    case ContentType::Alphanumeric:
      return "alphanumeric";
    case ContentType::Password:
      return "password";
    case ContentType::Pin:
      return "pin";
  }
  return "standard";
}

const std::string& InputField::Enter(std::string_view typed) {
  // A keyboard or a paste can hand over bytes that are no text; repaired here, every later reader
  // (a name check, a request, a saved file) gets UTF-8.
  const std::string repaired = RepairUtf8(typed);
  std::string kept;
  std::size_t points = 0;
  bool seenDot = false;
  for (std::string_view cp : CodePoints(repaired)) {
    // Checked against the characters kept, so refused ones use up no room: with a limit of 3, an
    // integer field turns "1a234" into "123".
    if (characterLimit > 0 && points >= static_cast<std::size_t>(characterLimit)) break;
    const char c = cp[0];
    bool ok = true;
    switch (contentType) {
      case ContentType::IntegerNumber:
        // The minus must be the first character kept, not the first typed: "a-5" gives "-5".
        ok = IsDigit(c) || (c == '-' && kept.empty());
        break;
      case ContentType::DecimalNumber:
        ok = IsDigit(c) || (c == '-' && kept.empty()) || (c == '.' && !seenDot);
        if (c == '.') seenDot = true;
        break;
      case ContentType::Alphanumeric:
        ok = IsAsciiAlnum(c);
        break;
      case ContentType::Pin:
        ok = IsDigit(c);
        break;
      case ContentType::Standard:
      case ContentType::Password:
        ok = true;
        break;
    }
    // The cases above look only at the first byte; a restricted type takes no code point longer
    // than one byte.
    if (cp.size() > 1 && contentType != ContentType::Standard && contentType != ContentType::Password)
      ok = false;
    if (!ok) continue;
    kept += cp;
    ++points;
  }
  text = std::move(kept);
  // A handler may assign `text`. The copy gives both handlers the same string, while the returned
  // reference shows what they left in the field.
  const std::string copy = text;
  onValueChanged(copy);
  onEndEdit(copy);
  return text;
}

std::string InputField::DisplayText() const {
  // Tested before masking, so an empty password field shows its placeholder in clear.
  if (text.empty()) return placeholder;
  if (contentType == ContentType::Password || contentType == ContentType::Pin)
    return std::string(CodePointCount(text), '*');
  return text;
}

std::unique_ptr<Component> InputField::Clone() const {
  auto c = std::make_unique<InputField>();
  c->text = text;
  c->placeholder = placeholder;
  c->characterLimit = characterLimit;
  c->contentType = contentType;
  c->interactable = interactable;
  return c;
}

double Slider::Clamp(double v) const {
  // The bounds may be given in reverse, but std::clamp needs the lower one first.
  const double lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through std::clamp unchanged. Infinities land here too, so even positive
  // infinity gives the lower bound.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(double v) {
  v = Clamp(v);
  // Compared after clamping: a slider already at its maximum of 1 stays silent when asked for 5.
  if (v == value_) return;
  value_ = v;
  onValueChanged(value_);
}

double Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed ones still work: from 10 to 0, a value of 2 gives
  // 0.8.
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

std::unique_ptr<Component> Slider::Clone() const {
  auto c = std::make_unique<Slider>();
  c->minValue = minValue;
  c->maxValue = maxValue;
  c->wholeNumbers = wholeNumbers;
  c->interactable = interactable;
  c->value_ = value_;
  return c;
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  if (on && !group.empty()) {
    // The group's scope is the panel: the nearest ancestor with a PanelBehaviour, else the top.
    Node* scope = &node();
    while (scope->parent() && !scope->Get<PanelBehaviour>()) scope = scope->parent();
    // Collected before any handler runs, because a handler may change the tree during the walk;
    // each reference is then asked again, in case its toggle is gone.
    std::vector<Ref<Toggle>> others;
    scope->Visit([&](Node& n) {
      if (Toggle* t = n.Get<Toggle>(); t && t != this && t->group == group && t->isOn_)
        others.emplace_back(n);
    });
    for (auto& t : others)
      if (Toggle* o = t.get()) {
        o->isOn_ = false;
        o->onValueChanged(false);
      }
  }
  // Runs last, so this toggle's handler sees the rest of its group already off.
  onValueChanged(isOn_);
}

void Toggle::Tapped() {
  // Only taps are held back; SetIsOn(false) can still leave a group with none on.
  if (isOn_ && !group.empty()) return;
  SetIsOn(!isOn_);
}

std::unique_ptr<Component> Toggle::Clone() const {
  auto c = std::make_unique<Toggle>();
  c->group = group;
  c->interactable = interactable;
  c->isOn_ = isOn_;
  return c;
}

Node* ScrollView::Content() const { return contentPath.empty() ? &node() : node().Find(contentPath); }

Node* ScrollView::CellFor(int index) const {
  // Hidden cells carry index -1, so without this check asking for -1 would return one of them.
  if (index < 0) return nullptr;
  for (const auto& c : cells_)
    if (c.index == index) return c.node.get();
  return nullptr;
}

std::unique_ptr<Component> ScrollView::Clone() const {
  auto c = std::make_unique<ScrollView>();
  c->contentPath = contentPath;
  c->vertical = vertical;
  c->viewCount = viewCount;
  // The list state, started_ included, stays behind, so the copy of a running list accepts
  // SetNormalizedPosition.
  c->position_ = position_;
  return c;
}

void ScrollView::SetNormalizedPosition(double position) {
  if (started_) return;  // a virtual list moves by JumpToDataIndex, which also refills its cells
  // Out-of-range values stop at the nearer end (1.7 becomes 1), but NaN and infinities go to the
  // start.
  position_ = std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : 0.0;
}

}  // namespace host
