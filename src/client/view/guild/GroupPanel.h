// The guild screen (for now only its panel, behind its level gate).
#pragma once

#include <cstdint>

#include "client/view/common/PlainScreen.h"
#include "client/view/guild/Open.h"

namespace client {

class GroupPanel : public PlainScreen {
public:
  explicit GroupPanel(Client& c) : PlainScreen(c, "Group", {.gate = "Guild"}) {}

  static constexpr int64_t kHall = kGroupHallPage;
  static constexpr int64_t kStore = kGroupStorePage;

  // Opens the guild screen on its hall (1) or its store page (2); anything else is an error line.
  void CreateExtend(int64_t page);

  int64_t openPage = kHall;
};

}  // namespace client
