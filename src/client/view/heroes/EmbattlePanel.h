// The position-upgrade screen (for now only its panel, behind its level gate).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class EmbattlePanel : public PlainScreen {
public:
  explicit EmbattlePanel(Client& c) : PlainScreen(c, "Embattle", {.gate = "FormationStrong"}) {}
};

}  // namespace client
