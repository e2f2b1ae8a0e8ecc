// The expedition hub (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class ExpeditionPanel : public PlainScreen {
public:
  explicit ExpeditionPanel(Client& c) : PlainScreen(c, "Expedition") {}
};

}  // namespace client
