// The treasure-hunt event (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class DesposerPanel : public PlainScreen {
public:
  explicit DesposerPanel(Client& c) : PlainScreen(c, "Desposer") {}
};

}  // namespace client
