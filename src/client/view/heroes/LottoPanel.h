// The summon screen (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class LottoPanel : public PlainScreen {
public:
  explicit LottoPanel(Client& c) : PlainScreen(c, "Lotto") {}
};

}  // namespace client
