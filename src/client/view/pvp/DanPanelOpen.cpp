// The ladder's opener while the ladder is a bare panel: it opens the panel "Dan".
#include "client/Client.h"
#include "client/view/pvp/DanPanel.h"

namespace client {

void DanPanelCreate(Client& c) { c.Get<DanPanel>().Create(); }

}  // namespace client
