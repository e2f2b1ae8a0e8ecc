// The altar (for now only its panel).
#pragma once

#include <cstdint>
#include <optional>

#include "client/view/common/PlainScreen.h"

namespace client {

class RecyclePanel : public PlainScreen {
public:
  explicit RecyclePanel(Client& c) : PlainScreen(c, "Recycle") {}

  // Opens the altar on `tab`; without one on its default tab.
  void Create(std::optional<int64_t> tab = std::nullopt) {
    openTab = tab;
    PlainScreen::Create();
  }

  std::optional<int64_t> openTab;
};

}  // namespace client
