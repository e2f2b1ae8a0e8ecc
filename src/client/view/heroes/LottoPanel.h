// The summon screen (for now only its opener and panel).
#pragma once

#include <optional>
#include <string>

#include "client/view/common/PlainScreen.h"
#include "host/core/Log.h"

namespace client {

class LottoPanel : public PlainScreen {
public:
  explicit LottoPanel(Client& c) : PlainScreen(c, "Lotto") {}

  // Opens on the tab chosen before, or on the summon tab "招募" when none has been.
  void Create() {
    if (!currentTab) currentTab = "招募";
    PlainScreen::Create();
  }
  // Opens on the item tab "道具" (2) when no tab is current yet.
  void CreateExtend(int tab) {
    if (!currentTab && tab == 2) currentTab = "道具";
    Create();
  }
  std::optional<std::string> currentTab;

  // The first hero's summon of the tutorial; not built yet, so it only writes its line.
  void RequestGetFirstHero() { host.log.Log("LottoPanel.RequestGetFirstHero"); }
};

}  // namespace client
