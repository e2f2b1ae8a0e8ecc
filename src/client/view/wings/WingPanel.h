// The wing screen (for now only its panel, behind its level gate, and the strip index it is opened on).
#pragma once

#include <cstdint>
#include <string>

#include "client/view/common/PlainScreen.h"
#include "host/core/Log.h"

namespace client {

class WingPanel : public PlainScreen {
public:
  explicit WingPanel(Client& c) : PlainScreen(c, "Wing", {.gate = "Wing"}) {}
  // The line-up strip index the screen opens on (1 the lord).
  void setInitIndex(int64_t index) {
    initIndex = index;
    host.log.Log("WingPanel.setInitIndex " + std::to_string(index));
  }
  int64_t initIndex = 1;
};

}  // namespace client
