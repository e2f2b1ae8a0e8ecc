// The lord's outfits (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class FashionPanel : public PlainScreen {
public:
  explicit FashionPanel(Client& c) : PlainScreen(c, "Fashion", {.gate = "Fashion"}) {}
};

}  // namespace client
