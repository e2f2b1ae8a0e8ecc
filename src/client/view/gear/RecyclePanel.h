// The altar (for now only its panel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/view/common/PlainScreen.h"

namespace client {

class RecyclePanel : public PlainScreen {
public:
  explicit RecyclePanel(Client& c) : PlainScreen(c, "Recycle") {}

  // Opens the altar on `tab`; without one on its default tab.
  void Create(std::optional<std::string> tab = std::nullopt) {
    openTab = tab;
    PlainScreen::Create();
  }

  std::optional<std::string> openTab;  // the tab by its name ("英雄轉換")
};

}  // namespace client
