// The hero-welfare event (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class HeroWelfarePanel : public PlainScreen {
public:
  explicit HeroWelfarePanel(Client& c) : PlainScreen(c, "HeroWelfare") {}
};

}  // namespace client
