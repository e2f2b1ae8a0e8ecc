// The expedition hub (for now only its opener and panel).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class ExpeditionPanel : public PlainScreen {
public:
  explicit ExpeditionPanel(Client& c) : PlainScreen(c, "Expedition") {}

  // The next opening shows the mode list scrolled to the top; openings without `Create` keep the last
  // position.
  void Create() {
    scrollToTop = true;
    PlainScreen::Create();
  }
  // Set by `Create`; the hub clears it once it has scrolled.
  bool scrollToTop = false;
};

}  // namespace client
