// The line-up screen (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class FormationPanel : public PlainScreen {
public:
  explicit FormationPanel(Client& c) : PlainScreen(c, "Formation") {}
};

}  // namespace client
