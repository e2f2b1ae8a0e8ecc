// The tutorial (for now only its panel, drawn above the overlay, and the report of a guided tap).
#pragma once

#include "client/view/Screen.h"

namespace client {

class NewbieExPanel : public Screen {
public:
  explicit NewbieExPanel(Client& c) : Screen(c, "NewbieEx", StackLayer::Tutorial) {}

  // A guided control was tapped; the tutorial moves on when its current step waits for that tap. No
  // step runs yet, so there is nothing to move on.
  void OnClickMaskThrough() {}
  // Resumes the tutorial at the lord's saved step when its rules allow; no step runs yet, so a call is
  // only counted.
  void Create() { ++createCalls; }
  int createCalls = 0;
};

}  // namespace client
