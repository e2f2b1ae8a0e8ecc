// The mysterious treasure (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class MysteriousTrePanel : public PlainScreen {
public:
  explicit MysteriousTrePanel(Client& c) : PlainScreen(c, "MysteriousTre", {.gate = "MysteriousTre"}) {}
};

}  // namespace client
