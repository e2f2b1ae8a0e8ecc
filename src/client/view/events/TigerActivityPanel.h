// The limited-time event hub (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class TigerActivityPanel : public PlainScreen {
public:
  explicit TigerActivityPanel(Client& c) : PlainScreen(c, "TigerActivity") {}
};

}  // namespace client
