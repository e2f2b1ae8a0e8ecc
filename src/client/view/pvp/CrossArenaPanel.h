// The cross-server arena (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class CrossArenaPanel : public PlainScreen {
public:
  explicit CrossArenaPanel(Client& c) : PlainScreen(c, "CrossArena") {}
};

}  // namespace client
