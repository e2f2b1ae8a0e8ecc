// A count picked with step buttons.
#include "client/view/common/QuantityPicker.h"

#include <limits>
#include <utility>

#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

std::vector<QuantityPicker::Button> QuantityPicker::Standard(std::string_view sub10, std::string_view sub1,
                                                             std::string_view add1, std::string_view add10) {
  return {
      {std::string(sub10), -10}, {std::string(sub1), -1}, {std::string(add1), 1}, {std::string(add10), 10}};
}

// Each handler keeps its own copy of the step, so `buttons` may be a temporary; it also keeps
// `this`, so the picker must stay in place while the taps are bound.
void QuantityPicker::Bind(host::Binder& b, const std::vector<Button>& buttons) {
  for (const Button& button : buttons)
    b.Tap(button.path, [this, delta = button.delta](host::Node&) { Step(delta); });
}

QuantityBounds QuantityPicker::Bounds() const {
  if (rules_.bounds) return rules_.bounds();
  return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
          std::numeric_limits<int64_t>::min()};
}

bool QuantityPicker::Step(int64_t delta) {
  if (rules_.allowed && !rules_.allowed()) return false;
  const int64_t before = value_;
  value_ = QuantityStep(value_, delta, Bounds());
  // The result is stored without a second look at the bounds. From 8, a tap of +10 gives 18 where
  // the bounds allow it; a rule that settles on 15 then leads to `changed(15, 8)`.
  if (rules_.settle) value_ = rules_.settle(value_);
  if (rules_.changed) rules_.changed(value_, before);
  return true;
}

bool QuantityPicker::Tap(std::string_view button, const std::vector<Button>& buttons) {
  for (const Button& b : buttons)
    if (b.path == button) return Step(b.delta);
  return false;
}

// A step of 0 applies the bounds alone; `allowed` and `settle` are not asked.
void QuantityPicker::Reset(int64_t value) { value_ = QuantityStep(value, 0, Bounds()); }

}  // namespace client
