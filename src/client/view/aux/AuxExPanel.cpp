// The overlay panel.
#include "client/view/aux/AuxExPanel.h"

#include "client/Client.h"

namespace client {

void AuxExPanel::Toast(std::string_view text) { host.log.Log("toast: " + std::string(text)); }

void AuxExPanel::ShowExitDialog() { host.log.Log("exit dialog shown"); }

}  // namespace client
