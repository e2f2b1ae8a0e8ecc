// The relics and the legendary hero (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class LegendPanel : public PlainScreen {
public:
  explicit LegendPanel(Client& c) : PlainScreen(c, "Legend", {.gate = "Holys"}) {}
};

}  // namespace client
