// The overlay's quick line-up popup: six slots, each head draggable onto another.
#pragma once

#include <array>
#include <cstdint>

#include "client/logic/RequestGuard.h"
#include "client/view/aux/AuxParts.h"
#include "host/core/Lifetime.h"

namespace client {

struct HeroBean;

class AuxBattleFormation {
public:
  explicit AuxBattleFormation(AuxContext& ctx);
  void Bind(host::Binder& b);
  void Close() { SetShown(popup_, false); }

  void OnOpenBattleFormation();
  void OnBeginDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnEndDragHeroHead(host::Node& head, const host::PointerData& data);
  void OnBattleFormationAddBtn();
  // A hero's portrait from "headpic"; nothing, with its line, when the picture is missing.
  host::Sprite GetHeroHead(int64_t heroId);

  // A swap is waiting for the server's answer: further drags send nothing.
  bool Busy() const { return swap_.Busy(); }

private:
  struct Slot {
    host::NodeRef holder, lock, head, addBtn;
    host::Ref<host::Image> picture, frame;
    host::Ref<host::Text> name, lockText;
  };
  void OnAdjustBtn();
  // Shows the hero in the slot's holder: portrait, name and frame of its quality (red once awakened).
  void PaintHero(Slot& slot, const HeroBean& hero);
  // The position (1 to 6) whose head this is; 0 for none.
  int64_t PositionOf(const host::Node& head) const;
  void Swap(int64_t src, int64_t dst);

  AuxContext& ctx_;
  host::NodeRef popup_, grid_, adjustBtn_, adjustRedPoint_;
  std::array<Slot, 6> slots_;
  // During a drag: the holder the head was taken from, and where it sat there.
  host::NodeRef dragHolder_;
  std::size_t dragIndex_ = 0;
  host::Vec3 dragHome_{};
  RequestGuard swap_;
};

}  // namespace client
