// The activity screen (for now only its panel and the page it was asked to open on).
#pragma once

#include <string>
#include <string_view>

#include "client/view/common/PlainScreen.h"

namespace client {

class ActivityPanel : public PlainScreen {
public:
  explicit ActivityPanel(Client& c) : PlainScreen(c, "Activity") {}

  // Opens on a named page ("goldTree", "fund", "firstCharge", "carnival").
  void CreateExtend(std::string_view page) {
    currentPage = std::string(page);
    Create();
  }
  std::string currentPage;
};

}  // namespace client
