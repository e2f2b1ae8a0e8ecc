// The cross-server ladder (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class DanPanel : public PlainScreen {
public:
  explicit DanPanel(Client& c) : PlainScreen(c, "Dan") {}
};

}  // namespace client
