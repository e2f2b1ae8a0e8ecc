// The daily dungeons (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class DailyscenePanel : public PlainScreen {
public:
  explicit DailyscenePanel(Client& c) : PlainScreen(c, "Dailyscene", {.gate = "Dailyscene"}) {}
};

}  // namespace client
