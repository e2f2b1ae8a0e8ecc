// The award pages.
#include "client/view/aux/AuxAwards.h"

#include "host/services/HostResources.h"

namespace client {

void AuxAwards::Bind(host::Binder& b) {
  floatAwards_ = b.Require("FloatAwards");
  host::Binder show = b.Under("ShowAwards");
  showAwards_ = show.Self();
  ctx_.shared.awardsItem = ctx_.host.resources.LoadAssetFromBundle(kAuxBundle, "AuxAwardsItem");
  TapBack(show, "Backdrop", [this](host::Node&) { HidePropPage(); });
}

// Not built yet: the floating strip of the awards a reply carries.
void AuxAwards::OnOpenFloatAwards(const host::Json&) {}

// Not built yet: playing the next award of the floating strip.
void AuxAwards::StartFloatAward() {}

}  // namespace client
