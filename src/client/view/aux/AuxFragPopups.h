// The overlay's fragment popups: equipment fragments and treasure fragments, each with a fragment page
// and a whole-item page.
#pragma once

#include <cstdint>
#include <optional>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxFragPopups {
public:
  explicit AuxFragPopups(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void OnEnable() { SetShown(equip_, false); }
  void CloseAll();

  void OnOpenEquipFragInfo(int64_t id, std::optional<int64_t> tab);
  void OnOpenTreasureFragInfo(int64_t id, std::optional<int64_t> tab);
  void OnEquipFragInfoTabClick(host::Node& tab);
  void OnTreasureFragInfoTabClick(host::Node& tab);
  void OnGetEquipFrag(host::Node& button);
  void OnGetTreasureFrag(host::Node& button);
  void OnGetEquip();
  void OnGetTreasure();
  void OnCloseEquipFragInfo() { SetShown(equip_, false); }
  void OnCloseTreasureFragInfo() { SetShown(treasure_, false); }

private:
  [[maybe_unused]] AuxContext& ctx_;
  host::NodeRef equip_, equipFragList_, equipShenList_;
  host::NodeRef treasure_, treasureFragList_, treasureShenList_;
};

}  // namespace client
