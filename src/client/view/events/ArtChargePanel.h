// The artifact-recharge event (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class ArtChargePanel : public PlainScreen {
public:
  explicit ArtChargePanel(Client& c) : PlainScreen(c, "ArtCharge") {}
};

}  // namespace client
