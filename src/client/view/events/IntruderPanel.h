// The otherworld invasion (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class IntruderPanel : public PlainScreen {
public:
  explicit IntruderPanel(Client& c) : PlainScreen(c, "Intruder") {}
};

}  // namespace client
