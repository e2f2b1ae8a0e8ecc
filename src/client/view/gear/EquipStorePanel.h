// The equipment bag (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class EquipStorePanel : public PlainScreen {
public:
  explicit EquipStorePanel(Client& c) : PlainScreen(c, "EquipStore") {}
};

}  // namespace client
