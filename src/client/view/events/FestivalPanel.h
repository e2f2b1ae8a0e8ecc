// The festival event (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class FestivalPanel : public PlainScreen {
public:
  explicit FestivalPanel(Client& c) : PlainScreen(c, "Festival") {}
};

}  // namespace client
