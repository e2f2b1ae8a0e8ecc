// The overlay's equipment and treasure details page: strengthen, refine, awakening, divine skills and
// the suit, the growth jumps, and take-off and change for a worn piece.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/EquipBean.h"
#include "client/view/aux/AuxParts.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/StarRow.h"
#include "host/core/Lifetime.h"
#include "host/scene/Widgets.h"

namespace client {

class ConfigRow;

class AuxEquipDetails {
public:
  explicit AuxEquipDetails(AuxContext& ctx)
      : ctx_(ctx), effects_(ctx.client, ctx.life, {"EquipDetailsFxDestroy", 400}) {}
  void Bind(host::Binder& b);
  void CloseForGuide();

  // `withButtons` only from a worn slot of the line-up screen; `position` is the wearer's battle
  // position and `slot` the gear slot on it.
  void ShowEquipDetails(const EquipBean& piece, bool withButtons = false,
                        std::optional<int64_t> position = std::nullopt,
                        std::optional<int64_t> slot = std::nullopt);
  void HideEquipDetails();
  bool IsShown() const { return Shown(page_); }

  // Where the page found the piece worn, after correcting the given place.
  std::optional<int64_t> Position() const { return position_; }
  std::optional<int64_t> Slot() const { return slot_; }
  const EffectPool& Effects() const { return effects_; }

private:
  struct Line {
    host::Ref<host::Text> name, value;
  };
  struct SuitCell {
    host::NodeRef cell;
    host::Ref<host::Image> frame, picture;
    host::Ref<host::Text> name;
  };
  bool FillPage();
  void FillStrengthen(const EquipBean& piece, const ConfigRow& row, bool treasure);
  void FillRefine(const EquipBean& piece, const ConfigRow& row, bool treasure);
  void FillAwakening(const EquipBean& piece, const ConfigRow& row, bool treasure);
  void FillDivine(const EquipBean& piece, const ConfigRow& row);
  void FillSuit(const EquipBean& piece, const ConfigRow& row, bool showSuit);
  void Grow(std::string_view gate, std::string_view tab);
  void OnStoreBtn();

  AuxContext& ctx_;
  EffectPool effects_;
  host::NodeRef page_, buttonBar_, list_, strengthen_, refine_, awake_, divine_, suit_;
  host::Ref<host::Image> picture_;
  std::array<host::NodeRef, 3> topEffects_;
  host::Ref<host::Text> name_, strTitle_, strLevel_, refineLevel_, suitTitle_;
  std::array<Line, 2> strLines_;
  std::array<Line, 4> refineLines_;
  std::array<Line, 2> awakeLines_;
  StarRow stars_;
  std::array<host::Ref<host::Text>, 10> divineLines_;
  std::array<SuitCell, 4> suitCells_;
  std::array<host::Ref<host::Text>, 3> suitDes_;
  host::NodeRef strDot_, refineDot_, changeDot_;
  std::array<int64_t, 4> suitIds_{};

  EquipBean piece_;
  bool withButtons_ = false;
  std::optional<int64_t> position_, slot_;
  host::Lifetime showLife_;
};

}  // namespace client
