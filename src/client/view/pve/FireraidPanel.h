// The expedition tower (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class FireraidPanel : public PlainScreen {
public:
  explicit FireraidPanel(Client& c) : PlainScreen(c, "Fireraid", {.gate = "Fireraid"}) {}
};

}  // namespace client
