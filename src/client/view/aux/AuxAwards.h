// The overlay's award pages: the floating award strip and the show-awards page.
#pragma once

#include "client/view/aux/AuxParts.h"
#include "host/core/Json.h"

namespace client {

class AuxAwards {
public:
  explicit AuxAwards(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  void OnOpenFloatAwards(const host::Json& awards);
  void StartFloatAward();
  void HidePropPage() { SetShown(showAwards_, false); }

private:
  AuxContext& ctx_;
  host::NodeRef floatAwards_, showAwards_;
};

}  // namespace client
