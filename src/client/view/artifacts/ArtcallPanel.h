// The artifact summon (for now only its panel; the bottom tab bar hides while it is enabled).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class ArtcallPanel : public PlainScreen {
public:
  explicit ArtcallPanel(Client& c) : PlainScreen(c, "Artcall", {.hidesBottomBar = true}) {}
};

}  // namespace client
