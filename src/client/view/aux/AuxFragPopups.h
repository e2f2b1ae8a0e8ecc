// The overlay's fragment popups: equipment fragments and treasure fragments, each with a fragment page
// and a whole-piece page.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "client/view/aux/AuxHeroPopups.h"
#include "client/view/aux/AuxParts.h"

namespace client {

// One of the two near-twin popups; `equipment` tells the equipment popup from the treasure popup.
class FragPopup {
public:
  FragPopup(AuxContext& ctx, bool equipment) : ctx_(ctx), equipment_(equipment) {}
  void Bind(host::Binder& p, const host::PanelBehaviour::TapFn& onTab,
            const host::PanelBehaviour::TapFn& onGetRow, const host::PanelBehaviour::TapFn& onGet,
            const host::PanelBehaviour::TapFn& onClose);
  void Open(int64_t id, std::optional<int64_t> tab);
  void OnTabClick(host::Node& tab);
  void Hide() { SetShown(root_, false); }
  // The whole piece of the last opening, which its get button passes on.
  int64_t WholeId() const { return wholeId_; }

private:
  // True when the whole piece and, for equipment, its suit have every row they need.
  bool CheckRows(int64_t id, int64_t wholeId) const;
  void FillSuit(int64_t wholeId);

  AuxContext& ctx_;
  bool equipment_;
  int64_t wholeId_ = 0;
  host::NodeRef root_;
  std::array<host::NodeRef, 2> pages_;  // frag, shen
  std::array<host::Ref<host::Image>, 2> tabImages_;
  std::array<host::NodeRef, 2> lists_;
  // The fragment page.
  host::Ref<host::Text> fragName_, fragCount_, fragDescription_;
  host::Ref<host::Image> fragFrame_, fragPicture_;
  GetWayList ways_;
  // The whole-piece page.
  host::Ref<host::Image> shenPicture_;
  std::array<host::NodeRef, 3> effects_;  // qualities 3, 4, 5
  host::Ref<host::Text> shenName_, shenBase_, shenStr_, shenDescription_;
  // The suit, equipment only.
  host::NodeRef suit_;
  host::Ref<host::Text> suitName_;
  std::array<host::Ref<host::Text>, 3> suitDes_;
  struct SuitCell {
    host::Ref<host::Image> frame, picture;
    host::Ref<host::Text> name;
  };
  std::array<SuitCell, 4> suitCells_;
};

class AuxFragPopups {
public:
  explicit AuxFragPopups(AuxContext& ctx) : ctx_(ctx), equip_(ctx, true), treasure_(ctx, false) {}
  void Bind(host::Binder& b);
  void OnEnable() { equip_.Hide(); }
  void CloseAll();

  void OnOpenEquipFragInfo(int64_t id, std::optional<int64_t> tab) { equip_.Open(id, tab); }
  void OnOpenTreasureFragInfo(int64_t id, std::optional<int64_t> tab) { treasure_.Open(id, tab); }
  void OnEquipFragInfoTabClick(host::Node& tab) { equip_.OnTabClick(tab); }
  void OnTreasureFragInfoTabClick(host::Node& tab) { treasure_.OnTabClick(tab); }
  void OnGetEquipFrag(host::Node& button);
  void OnGetTreasureFrag(host::Node& button);
  void OnGetEquip();
  void OnGetTreasure();
  void OnCloseEquipFragInfo() { equip_.Hide(); }
  void OnCloseTreasureFragInfo() { treasure_.Hide(); }

private:
  AuxContext& ctx_;
  FragPopup equip_, treasure_;
};

}  // namespace client
