// The hero bag (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class HeroStorePanel : public PlainScreen {
public:
  explicit HeroStorePanel(Client& c) : PlainScreen(c, "HeroStore") {}
};

}  // namespace client
