// The tower's prestige shop (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class GodlyshopPanel : public PlainScreen {
public:
  explicit GodlyshopPanel(Client& c) : PlainScreen(c, "Godlyshop", {.gate = "Fireraid"}) {}
};

}  // namespace client
