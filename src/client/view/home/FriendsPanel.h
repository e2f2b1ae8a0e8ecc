// The friends screen (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class FriendsPanel : public PlainScreen {
public:
  explicit FriendsPanel(Client& c) : PlainScreen(c, "Friends") {}
};

}  // namespace client
