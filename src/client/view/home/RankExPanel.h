// The leaderboards (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class RankExPanel : public PlainScreen {
public:
  explicit RankExPanel(Client& c) : PlainScreen(c, "RankEx") {}
};

}  // namespace client
