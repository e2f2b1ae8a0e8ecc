// The activity screen (for now only its panel).
#pragma once

#include <string_view>

#include "client/view/aux/PlainScreen.h"

namespace client {

class ActivityPanel : public PlainScreen {
public:
  explicit ActivityPanel(Client& c) : PlainScreen(c, "Activity") {}

  // Opens the screen on a page; not built yet: the pages, so the screen opens as it stands.
  void CreateExtend(std::string_view page) {
    (void)page;
    Create();
  }
};

}  // namespace client
