// The quick line-up popup.
#include "client/view/aux/AuxBattleFormation.h"

#include <string>

#include "client/Client.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "host/core/Text.h"

namespace client {

void AuxBattleFormation::Bind(host::Binder& b) {
  host::Binder popup = b.Under("BattleFormation");
  popup_ = popup.Self();
  grid_ = popup.Require("Grid");
  adjustBtn_ = popup.Require("AdjustBtn");
  adjustRedPoint_ = popup.Require("AdjustBtn/RedPoint");
  TapBack(popup, "Backdrop", [this](host::Node&) { Close(); });
  popup.Tap("AdjustBtn", [this](host::Node&) { OnAdjustBtn(); });
  for (int i = 1; i <= 6; ++i) {
    host::Binder slot = popup.Under("Grid/Pos" + host::FormatNumber(i) + "/Holder");
    slot.BeginDrag("herohead",
                   [this](host::Node& n, const host::PointerData& d) { OnBeginDragHeroHead(n, d); });
    slot.Drag("herohead", [this](host::Node& n, const host::PointerData& d) { OnDragHeroHead(n, d); });
    slot.EndDrag("herohead", [this](host::Node& n, const host::PointerData& d) { OnEndDragHeroHead(n, d); });
    slot.Tap("AddBtn", [this](host::Node&) { OnBattleFormationAddBtn(); });
  }
}

// Not built yet: filling the six slots from the line-up.
void AuxBattleFormation::OnOpenBattleFormation() {}

// Not built yet: picking up a head.
void AuxBattleFormation::OnBeginDragHeroHead(host::Node&, const host::PointerData&) {}

// Not built yet: a picked-up head following the finger.
void AuxBattleFormation::OnDragHeroHead(host::Node&, const host::PointerData&) {}

// Not built yet: dropping a head onto another slot.
void AuxBattleFormation::OnEndDragHeroHead(host::Node&, const host::PointerData&) {}

// Not built yet: an empty slot's add button.
void AuxBattleFormation::OnBattleFormationAddBtn() {}

// The guided tap is reported first; the position-upgrade screen checks the level again itself.
void AuxBattleFormation::OnAdjustBtn() {
  ctx_.client.Get<NewbieExPanel>().OnClickMaskThrough();
  Close();
  ctx_.client.Get<EmbattlePanel>().Create();
}

}  // namespace client
