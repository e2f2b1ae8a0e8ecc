// The rune dungeon (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class RunescenePanel : public PlainScreen {
public:
  explicit RunescenePanel(Client& c) : PlainScreen(c, "Runescene", {.gate = "Runescene"}) {}
};

}  // namespace client
