// The mail screen (for now only its panel).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class MailsExPanel : public PlainScreen {
public:
  explicit MailsExPanel(Client& c) : PlainScreen(c, "MailsEx") {}
};

}  // namespace client
