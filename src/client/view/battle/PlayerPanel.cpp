// The battle player screen.
#include "client/view/battle/PlayerPanel.h"

#include "client/Client.h"
#include "client/logic/Network.h"
#include "host/core/EventHub.h"

namespace client {

PlayerPanel::PlayerPanel(Client& c) : Module(c) {
  host.hub.Listen<NetworkConnect>(life, [this](const NetworkConnect&) {
    if (inBattle_) reconnected_ = true;
  });
}

void PlayerPanel::Create() {
  inBattle_ = true;
  reconnected_ = false;
}

void PlayerPanel::OnDisable() { inBattle_ = false; }

}  // namespace client
