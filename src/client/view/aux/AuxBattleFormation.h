// The overlay's quick line-up popup: six slots, each head draggable onto another.
#pragma once

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxBattleFormation {
public:
  explicit AuxBattleFormation(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void Close() { SetShown(popup_, false); }

  void OnOpenBattleFormation();
  void OnBeginDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnEndDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnBattleFormationAddBtn();

private:
  void OnAdjustBtn();

  AuxContext& ctx_;
  host::NodeRef popup_, grid_, adjustBtn_, adjustRedPoint_;
};

}  // namespace client
