// The artifact summon (for now only its opener and panel; the bottom tab bar hides while it is enabled).
#pragma once

#include "client/view/common/InfoOpener.h"

namespace client {

class ArtcallPanel : public InfoOpener {
public:
  explicit ArtcallPanel(Client& c)
      : InfoOpener(c, "Artcall", protocols::RequestArtSummonInfo::Name, {.hidesBottomBar = true}) {}
};

}  // namespace client
