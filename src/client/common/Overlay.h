// The always-present overlay's fire-and-forget operations, as the core modules and the shared screen code
// (view/common) may call them.
#pragma once

#include <string_view>

namespace client {

// The core reaches the overlay only through this: it never names the overlay's screen type.
class Overlay {
public:
  // One line of text shown briefly; a new toast replaces the running one.
  virtual void Toast(std::string_view text) = 0;
  // The blocking mask: mode 0 plain, 1 with the connecting line, 2 with the reconnect box.
  virtual void ToggleFlower(bool show, int mode = 0) = 0;
  virtual void ShowExitDialog() = 0;
  // The bottom tab bar, which a full-screen page hides while it is shown.
  virtual void ShowBottomBtn() = 0;
  virtual void HideBottomBtn() = 0;

protected:
  ~Overlay() = default;
};

}  // namespace client
