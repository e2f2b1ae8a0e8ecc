// A count picked with step buttons (−10, −1, +1, +10 or the screen's own): each tap moves the count by its
// step within the bounds the screen gives at that moment, raised to their floor (`QuantityStep`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/Quantity.h"
#include "host/Forward.h"

namespace client {

class QuantityPicker {
public:
  struct Button {
    std::string path;  // under the screen's binder
    int64_t delta = 0;
  };
  // The usual four, under the names the screen gives them.
  static std::vector<Button> Standard(std::string_view sub10, std::string_view sub1, std::string_view add1,
                                      std::string_view add10);

  struct Rules {
    std::function<QuantityBounds()> bounds;  // asked at every tap: the held counts may have changed
    std::function<bool()> allowed;  // when given and false, a tap changes nothing (the screen toasts)
    std::function<void(int64_t value, int64_t before)> changed;  // after every tap that was allowed
    // When given: the count the screen takes of the one stepped to (the largest it can pay, say); it may
    // lie outside the bounds, and the next tap steps from it.
    std::function<int64_t(int64_t stepped)> settle;
  };

  explicit QuantityPicker(Rules rules, int64_t start = 0) : rules_(std::move(rules)), value_(start) {}

  // Binds each button's tap to its step.
  void Bind(host::Binder& b, const std::vector<Button>& buttons);
  // A tap of `delta`; false when not allowed.
  bool Step(int64_t delta);
  // A tap of the button named `button` among `buttons` (a dialog whose buttons share one handler); false
  // when it is none of them or the tap is not allowed.
  bool Tap(std::string_view button, const std::vector<Button>& buttons);
  // Sets the count (within the bounds, raised to the floor) without a `changed` call.
  void Reset(int64_t value);
  // Sets the count as the screen shows it, the bounds not applied (an opening with nothing held shows 0).
  void Set(int64_t value) { value_ = value; }
  int64_t Value() const { return value_; }

private:
  QuantityBounds Bounds() const;

  Rules rules_;
  int64_t value_ = 0;
};

}  // namespace client
