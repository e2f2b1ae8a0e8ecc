// The overlay's item information popup. The other detail pages are layer helpers of their own
// (AuxHeroDetails, AuxEquipDetails, AuxReveal, AuxRoleLineup).
#pragma once

#include <cstdint>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxDetails {
public:
  explicit AuxDetails(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void CloseForGuide();

  void ShowItemDetails(int64_t id);
  void ShowPropPop(int64_t id);
  void HideItemDetails() { SetShown(itemDetails_, false); }

private:
  AuxContext& ctx_;
  host::NodeRef itemDetails_;
};

}  // namespace client
