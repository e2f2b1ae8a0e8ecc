// The weekly tournament (for now only its panel, behind its own level check).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class MostPanel : public PlainScreen {
public:
  explicit MostPanel(Client& c) : PlainScreen(c, "Most") {}

  // Below the tournament's level only its own toast shows.
  void Create();
};

}  // namespace client
