// The treasure bag (for now its panel and what the details page calls of it).
#pragma once

#include "client/view/gear/GrowthBag.h"

namespace client {

class TreStorePanel : public GrowthBag {
public:
  explicit TreStorePanel(Client& c) : GrowthBag(c, "TreStore") {}
};

}  // namespace client
