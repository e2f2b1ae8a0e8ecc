// The war-god statue (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class ChainPanel : public PlainScreen {
public:
  explicit ChainPanel(Client& c) : PlainScreen(c, "Chain", {.gate = "Chain"}) {}
};

}  // namespace client
