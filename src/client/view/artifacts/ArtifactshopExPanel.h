// The artifact essence shop (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class ArtifactshopExPanel : public PlainScreen {
public:
  explicit ArtifactshopExPanel(Client& c) : PlainScreen(c, "ArtifactshopEx") {}
};

}  // namespace client
