// The line-up screen (for now only its opener and panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class FormationPanel : public PlainScreen {
public:
  explicit FormationPanel(Client& c) : PlainScreen(c, "Formation") {}

  // Opens reset (first page, first battle position, lists scrolled back) rather than as it was left.
  void Create() {
    openReset = true;
    PlainScreen::Create();
  }
  // Set by `Create`; the screen clears it once it has opened reset.
  bool openReset = false;
};

}  // namespace client
