// The arena's honour shop (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class HonorshopPanel : public PlainScreen {
public:
  explicit HonorshopPanel(Client& c) : PlainScreen(c, "Honorshop", {.gate = "Arena"}) {}
};

}  // namespace client
