// The item warehouse (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class PropStorePanel : public PlainScreen {
public:
  explicit PropStorePanel(Client& c) : PlainScreen(c, "PropStore") {}
};

}  // namespace client
