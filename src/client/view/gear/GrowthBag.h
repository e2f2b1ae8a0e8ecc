// What the equipment and treasure bags offer the overlay's details page, while the bags are stand-ins.
#pragma once

#include <string>
#include <string_view>

#include "client/records/EquipBean.h"
#include "client/view/common/PlainScreen.h"

namespace client {

class GrowthBag : public PlainScreen {
public:
  using PlainScreen::PlainScreen;

  // True while the bag is enabled.
  bool isOpen() const { return IsShown(); }
  // Not built yet: the growth page of a piece on a tab ("強化", "精煉", "覺醒"); the piece and tab asked
  // for are kept, and CreateExtend opens the bag.
  void ShowGrow(const EquipBean& piece, std::string_view tab) {
    growPiece = piece;
    growTab = std::string(tab);
  }
  void CreateExtend(const EquipBean& piece, std::string_view tab) {
    ShowGrow(piece, tab);
    Create();
  }
  EquipBean growPiece;
  std::string growTab;
};

}  // namespace client
