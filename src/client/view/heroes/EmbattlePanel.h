// The position-upgrade screen (for now its panel behind its level gate, and the test behind its red dot).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class EmbattlePanel : public PlainScreen {
public:
  explicit EmbattlePanel(Client& c) : PlainScreen(c, "Embattle", {.gate = "FormationStrong"}) {}

  // From the position-upgrade level on: whether some battle position below the top upgrade level can pay
  // its next level (the material of its row, and more gold than the row's unit times the next level).
  bool JudgeAdjustRedPoint();
};

}  // namespace client
