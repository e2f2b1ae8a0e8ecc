// The home menu (for now only its panel and the settings button).
#pragma once

#include "client/Client.h"
#include "client/view/aux/PlainScreen.h"
#include "client/view/home/SettingExPanel.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

class MainPanel : public PlainScreen {
public:
  explicit MainPanel(Client& c) : PlainScreen(c, "Main") {}

  void Awake(host::Node& root) override {
    host::Binder b(root, &life);
    b.Tap("SettingEx", [this](host::Node&) { client.Get<SettingExPanel>().Create(); });
  }
};

}  // namespace client
