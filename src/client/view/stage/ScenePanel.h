// The idle stage screen (for now only its panel; its start after login shows the bottom tab bar).
#pragma once

#include "client/view/aux/PlainScreen.h"

namespace client {

class ScenePanel : public PlainScreen {
public:
  explicit ScenePanel(Client& c) : PlainScreen(c, "Scene") {}

  // The overlay's bottom tab bar stays hidden until the idle stage screen first starts.
  void Start() override;
};

}  // namespace client
