// The activity screen (for now only its panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class ActivityPanel : public PlainScreen {
public:
  explicit ActivityPanel(Client& c) : PlainScreen(c, "Activity") {}
};

}  // namespace client
