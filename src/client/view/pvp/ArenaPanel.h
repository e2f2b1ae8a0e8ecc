// The arena (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class ArenaPanel : public PlainScreen {
public:
  explicit ArenaPanel(Client& c) : PlainScreen(c, "Arena", {.gate = "Arena"}) {}
};

}  // namespace client
