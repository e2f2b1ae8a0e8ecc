// The artifact screen (for now only its panel; the bottom tab bar hides while it is enabled).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class ArtifactPanel : public PlainScreen {
public:
  explicit ArtifactPanel(Client& c) : PlainScreen(c, "Artifact", {.hidesBottomBar = true}) {}
};

}  // namespace client
