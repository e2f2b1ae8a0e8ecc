// The world boss (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class BossPanel : public PlainScreen {
public:
  explicit BossPanel(Client& c) : PlainScreen(c, "Boss", {.gate = "BossBattle"}) {}
};

}  // namespace client
