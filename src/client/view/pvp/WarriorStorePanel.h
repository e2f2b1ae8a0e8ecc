// The cross-server arena's warrior store (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class WarriorStorePanel : public PlainScreen {
public:
  explicit WarriorStorePanel(Client& c) : PlainScreen(c, "WarriorStore") {}
};

}  // namespace client
