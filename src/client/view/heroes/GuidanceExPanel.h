// The hero handbook (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class GuidanceExPanel : public PlainScreen {
public:
  explicit GuidanceExPanel(Client& c) : PlainScreen(c, "GuidanceEx") {}
};

}  // namespace client
