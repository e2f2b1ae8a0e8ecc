// The recharge screen (for now only its panel).
#pragma once

#include <cstdint>

#include "client/view/common/PlainScreen.h"

namespace client {

class ChargeExPanel : public PlainScreen {
public:
  explicit ChargeExPanel(Client& c) : PlainScreen(c, "ChargeEx") {}

  static constexpr int64_t kRechargePage = 1;

  // Opens the recharge screen on its recharge page.
  void Create() { CreateExtend(kRechargePage); }
  void CreateExtend(int64_t page) {
    openPage = page;
    PlainScreen::Create();
  }

  int64_t openPage = kRechargePage;
};

}  // namespace client
