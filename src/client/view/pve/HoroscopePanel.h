// The star platform (for now only its panel, behind its level gate).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class HoroscopePanel : public PlainScreen {
public:
  explicit HoroscopePanel(Client& c) : PlainScreen(c, "Horoscope", {.gate = "Horoscope"}) {}
};

}  // namespace client
