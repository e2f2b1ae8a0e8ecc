// The gear screens' entries for other screens.
#include "client/view/gear/Open.h"

#include <utility>

#include "client/Client.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/PropStorePanel.h"
#include "client/view/gear/RecyclePanel.h"
#include "client/view/gear/RuneStorePanel.h"
#include "client/view/gear/SoulStoreExPanel.h"
#include "client/view/gear/TreStorePanel.h"

namespace client {

// Forwards calls from other screens to the gear panels, so that a caller needs only the Client and
// not the panel classes. Each function fetches its panel from the Client and passes the arguments
// on, keeping no state of its own. For a growth page the caller has two routes: ShowGrow acts on
// the panel directly, while CreateExtend also opens it, and the IsOpen functions tell which one
// fits.
void EquipStorePanelCreate(Client& c) { c.Get<EquipStorePanel>().Create(); }
bool EquipStorePanelIsOpen(Client& c) { return c.Get<EquipStorePanel>().isOpen(); }
void EquipStorePanelShowGrow(Client& c, const gear::PieceAddress& target, std::string_view tab) {
  c.Get<EquipStorePanel>().ShowGrow(target, tab);
}
// The tab is copied into a string of its own, so the request can outlast the caller's view.
void EquipStorePanelCreateExtend(Client& c, const gear::PieceAddress& target, std::string_view tab) {
  c.Get<EquipStorePanel>().CreateExtend(target, std::string(tab));
}
void EquipStorePanelRequestEquipLevelUp(Client& c, int64_t attempt, int64_t total) {
  c.Get<EquipStorePanel>().RequestEquipLevelUp(attempt, total);
}
// Returns the panel itself through its SellBag interface; the caller gets a reference and owns
// nothing.
SellBag& EquipStorePanelSellBag(Client& c) { return c.Get<EquipStorePanel>(); }

void TreStorePanelCreate(Client& c) { c.Get<TreStorePanel>().Create(); }
bool TreStorePanelIsOpen(Client& c) { return c.Get<TreStorePanel>().isOpen(); }
void TreStorePanelShowGrow(Client& c, const gear::PieceAddress& target, std::string_view tab) {
  c.Get<TreStorePanel>().ShowGrow(target, tab);
}
void TreStorePanelCreateExtend(Client& c, const gear::PieceAddress& target, std::string_view tab) {
  c.Get<TreStorePanel>().CreateExtend(target, std::string(tab));
}

void PropStorePanelCreate(Client& c) { c.Get<PropStorePanel>().Create(); }
void RuneStorePanelCreate(Client& c) { c.Get<RuneStorePanel>().Create(); }
SellBag& RuneStorePanelSellBag(Client& c) { return c.Get<RuneStorePanel>(); }
void RecyclePanelCreate(Client& c, std::optional<std::string> tab) {
  c.Get<RecyclePanel>().Create(std::move(tab));
}
void SoulStoreExPanelCreate(Client& c) { c.Get<SoulStoreExPanel>().Create(); }

}  // namespace client
