// The rune bag (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class RuneStorePanel : public PlainScreen {
public:
  explicit RuneStorePanel(Client& c) : PlainScreen(c, "RuneStore") {}
};

}  // namespace client
