// The base of every screen module: its panel's name and bundle, and create, close and shown.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/Module.h"
#include "host/core/Lifetime.h"
#include "host/services/PanelScript.h"

namespace client {

// Where a panel draws: screens in the order they were opened, then the overlay, then the tutorial.
using host::StackLayer;

class Screen : public Module, public host::PanelScript {
public:
  // The bundle defaults to the panel name in lower case ("Login" is in "login").
  Screen(Client& c, std::string_view panelName, StackLayer layer = StackLayer::Screen,
         std::string bundle = {});
  ~Screen() override;

  const std::string& PanelName() const { return panelName_; }
  // Builds the panel on first use or shows it again; `ready` runs once it exists, on a later frame.
  void CreatePanel(std::function<void()> ready = {});
  // Hides the panel; OnDisable has run when this returns.
  void ClosePanel();
  bool IsShown() const;
  host::Node* Root() const;

protected:
  // What lives only while the panel is shown (listeners, timers, tweens) is tied to this; it ends when
  // the panel hides, after OnDisable has run.
  const host::Lifetime& whileEnabled() const { return enabled_; }

private:
  void OnHidden() final { enabled_.Renew(); }

  std::string panelName_;
  host::Lifetime enabled_;
};

}  // namespace client
