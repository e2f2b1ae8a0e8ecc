// The shared form of a screen that opens its panel, behind a lord-level gate when it has one; a screen
// starts from it until its own content is written.
#pragma once

#include <string>
#include <string_view>

#include "client/view/Screen.h"

namespace client {

struct PlainScreenOptions {
  std::string_view gate = {};   // the feature of LevelLimit the lord must have reached; empty: none
  bool hidesBottomBar = false;  // the overlay's bottom tab bar stays hidden while the screen is enabled
};

class PlainScreen : public Screen {
public:
  PlainScreen(Client& c, std::string_view panelName, PlainScreenOptions options = {});

  // Opens the screen; below its gate only the gate's toast shows and nothing opens.
  void Create();

  void OnEnable() override;
  void OnDisable() override;

protected:
  // True when the screen has no gate or the lord has reached it; otherwise the gate has toasted.
  bool PassGate();

private:
  std::string gate_;
  bool hidesBottomBar_;
};

}  // namespace client
