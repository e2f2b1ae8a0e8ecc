// The rune dungeon's discount shop (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class RunediscountshopPanel : public PlainScreen {
public:
  explicit RunediscountshopPanel(Client& c) : PlainScreen(c, "Runediscountshop") {}
};

}  // namespace client
