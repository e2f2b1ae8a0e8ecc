// Treasure robbing (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class TreasureraidPanel : public PlainScreen {
public:
  explicit TreasureraidPanel(Client& c) : PlainScreen(c, "Treasureraid", {.gate = "Treasureraid"}) {}
};

}  // namespace client
