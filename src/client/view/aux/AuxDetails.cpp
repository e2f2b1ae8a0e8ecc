// The item information popup.
#include "client/view/aux/AuxDetails.h"

namespace client {

void AuxDetails::Bind(host::Binder& b) {
  host::Binder item = b.Under("ItemDetails");
  itemDetails_ = item.Self();
  TapBack(item, "Backdrop", [this](host::Node&) { HideItemDetails(); });
}

void AuxDetails::CloseForGuide() { HideItemDetails(); }

// Not built yet: the item information popup for an item.
void AuxDetails::ShowItemDetails(int64_t) {}

// Not built yet: the item information popup of a prop.
void AuxDetails::ShowPropPop(int64_t) {}

}  // namespace client
