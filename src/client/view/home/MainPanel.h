// The home menu (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class MainPanel : public PlainScreen {
public:
  explicit MainPanel(Client& c) : PlainScreen(c, "Main") {}
};

}  // namespace client
