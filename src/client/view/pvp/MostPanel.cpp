// The weekly tournament.
#include "client/view/pvp/MostPanel.h"

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"

namespace client {

void MostPanel::Create() {
  if (client.Get<GameUser>().GetLordLevel() < LevelLimit::Most) {
    client.overlay().Toast("等級未到達開啟權限");
    return;
  }
  CreatePanel();
}

}  // namespace client
