// The line-up screen (for now only its opener and panel).
#pragma once

#include <cstdint>
#include <string>

#include "client/view/aux/PlainScreen.h"
#include "host/core/Log.h"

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

  // The tutorial's actions on the line-up screen; not built yet, so each only writes its line.
  void NewbieClick() { host.log.Log("FormationPanel.NewbieClick"); }
  void OnLevelUpClick(int64_t levels) {
    host.log.Log("FormationPanel.OnLevelUpClick " + std::to_string(levels));
  }
  void OnGradeUpClick() { host.log.Log("FormationPanel.OnGradeUpClick"); }
};

}  // namespace client
