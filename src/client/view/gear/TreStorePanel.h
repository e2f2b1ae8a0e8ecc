// The treasure bag (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class TreStorePanel : public PlainScreen {
public:
  explicit TreStorePanel(Client& c) : PlainScreen(c, "TreStore") {}
};

}  // namespace client
