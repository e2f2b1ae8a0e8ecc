// The overlay panel.
#include "client/view/aux/AuxExPanel.h"

#include "client/Client.h"

namespace client {

void AuxExPanel::Toast(std::string_view text) { host.log.Log("toast: " + std::string(text)); }

void AuxExPanel::ToggleFlower(bool show, int mode) {
  host.log.Log("mask: " + std::string(show ? "shown" : "hidden") + " mode " + std::to_string(show ? mode : 0));
}

void AuxExPanel::ShowExitDialog() { host.log.Log("exit dialog shown"); }

}  // namespace client
