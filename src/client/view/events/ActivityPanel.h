// The activity screen (for now only its panel, and the page an opener asks for).
#pragma once

#include <string>
#include <string_view>

#include "client/view/aux/PlainScreen.h"

namespace client {

class ActivityPanel : public PlainScreen {
public:
  explicit ActivityPanel(Client& c) : PlainScreen(c, "Activity") {}

  // Opens the screen on a named page ("goldTree", "fund"); the pages are not built yet, so the name is
  // only kept.
  void CreateExtend(std::string_view page) {
    openPage = std::string(page);
    PlainScreen::Create();
  }
  std::string openPage;
};

}  // namespace client
