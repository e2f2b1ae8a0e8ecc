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

  // A screen that binds nothing of its own keeps this, and so stays a stand-in: its panel opens empty.
  void Awake(host::Node&) override { standIn_ = true; }
  void OnEnable() override;
  void OnDisable() override;

  // True once the panel was built by a screen with no content of its own (the stand-in list's test).
  bool IsStandIn() const { return standIn_; }

protected:
  // True when the screen has no gate or the lord has reached it; otherwise the gate has toasted.
  bool PassGate();

private:
  std::string gate_;
  bool hidesBottomBar_;
  bool standIn_ = false;
};

}  // namespace client
