// The weekly cross-server tournament (for now only its panel, behind its level gate).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class MostPanel : public PlainScreen {
public:
  explicit MostPanel(Client& c) : PlainScreen(c, "Most", {.gate = "Most"}) {}
};

}  // namespace client
