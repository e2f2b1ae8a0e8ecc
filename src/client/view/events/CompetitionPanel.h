// The server-opening race (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class CompetitionPanel : public PlainScreen {
public:
  explicit CompetitionPanel(Client& c) : PlainScreen(c, "Competition") {}
};

}  // namespace client
