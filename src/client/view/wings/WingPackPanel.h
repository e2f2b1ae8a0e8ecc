// The wing bag (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class WingPackPanel : public PlainScreen {
public:
  explicit WingPackPanel(Client& c) : PlainScreen(c, "WingPack") {}
  // The wing bag's opener keeps its shipped name.
  void Creat() { Create(); }
};

}  // namespace client
