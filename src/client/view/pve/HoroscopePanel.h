// The star platform (for now only its panel, behind its level gate).
#pragma once

#include <cstdint>

#include "client/view/common/PlainScreen.h"

namespace client {

class HoroscopePanel : public PlainScreen {
public:
  explicit HoroscopePanel(Client& c) : PlainScreen(c, "Horoscope", {.gate = "Horoscope"}) {}

  // Not built yet: a stage that unlocks an entry of the star platform re-checks its dot.
  void TriggerNewItem(int64_t stage) { (void)stage; }
};

}  // namespace client
