// The idle stage screen.
#include "client/view/stage/ScenePanel.h"

#include "client/Client.h"
#include "client/view/aux/AuxExPanel.h"

namespace client {

void ScenePanel::Start() {
  client.Get<AuxExPanel>().ShowBottomBtn();
}

}  // namespace client
