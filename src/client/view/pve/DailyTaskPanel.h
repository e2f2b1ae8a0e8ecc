// The war academy (for now only its panel, behind its level gate).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class DailyTaskPanel : public PlainScreen {
public:
  explicit DailyTaskPanel(Client& c) : PlainScreen(c, "DailyTask", {.gate = "DailyTask"}) {}
};

}  // namespace client
