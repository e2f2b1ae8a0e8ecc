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
  };

  explicit QuantityPicker(Rules rules, int64_t start = 0) : rules_(std::move(rules)), value_(start) {}

  // Binds each button's tap to its step.
  void Bind(host::Binder& b, const std::vector<Button>& buttons);
  // A tap of `delta`; false when not allowed.
  bool Step(int64_t delta);
  // Sets the count (within the bounds, raised to the floor) without a `changed` call.
  void Reset(int64_t value);
  int64_t Value() const { return value_; }

private:
  QuantityBounds Bounds() const;

  Rules rules_;
  int64_t value_ = 0;
};

}  // namespace client
