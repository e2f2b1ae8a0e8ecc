// The equipment bag (for now its panel and what the details page calls of it).
#pragma once

#include "client/view/gear/GrowthBag.h"

namespace client {

class EquipStorePanel : public GrowthBag {
public:
  explicit EquipStorePanel(Client& c) : GrowthBag(c, "EquipStore") {}
};

}  // namespace client
