// The hero store (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class SoulStoreExPanel : public PlainScreen {
public:
  explicit SoulStoreExPanel(Client& c) : PlainScreen(c, "SoulStoreEx") {}
};

}  // namespace client
