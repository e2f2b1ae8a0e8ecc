// The always-present overlay panel: toasts, mask, dialogs, pages and the bottom tab bar.
#pragma once

#include <functional>
#include <string_view>

#include "client/view/Screen.h"

namespace client {

class AuxExPanel : public Screen {
public:
  explicit AuxExPanel(Client& c) : Screen(c, "AuxEx", StackLayer::Overlay) {}

  // Asks for the overlay panel; `ready` runs once when it exists.
  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }
  // One line of text shown briefly; a new toast replaces the running one.
  void Toast(std::string_view text);
  void ShowExitDialog();
  // The blocking mask: mode 0 plain, 1 with the connecting line, 2 with the reconnect box.
  void ToggleFlower(bool show, int mode = 0);
};

}  // namespace client
