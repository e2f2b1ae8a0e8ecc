// The overlay's dialogs that answer by event: the confirm box, the buy-count and use-count dialogs and
// the select-award page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/view/aux/AuxParts.h"
#include "host/core/Lifetime.h"

namespace client {

class View;

class AuxDialogs {
public:
  explicit AuxDialogs(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void OnEnable();
  // Closed without an answer: the asking screen hears nothing.
  void CloseForGuide();

  // Each opening gives the number its answer will carry; 0 when the opening was refused.
  DialogOpening OnOpenTip01Panel(const OpenTip01Panel& ask);
  void OnClickTip01Btn(host::Node& button);
  DialogOpening OnOpenBuyPropPanel(const OpenBuyPropPanel& ask);
  void OnBuyPropBtn(host::Node& button);
  DialogOpening OnOpenBatchUsePanel(std::optional<int64_t> itemId);
  void OnBatchUseBtn(host::Node& button);
  // The select-award page over views or a raw award list (not merged); with a count item the player
  // also picks how many, at most as many as that item owned.
  DialogOpening ShowSelectPage(const std::vector<std::shared_ptr<View>>& awards,
                               std::optional<int64_t> countItemId = std::nullopt);
  DialogOpening ShowSelectPage(const host::Json& awards, std::optional<int64_t> countItemId = std::nullopt);
  void SetSelect(std::size_t cell);
  void SelectSetNum(host::Node& button);
  void SelectScrChanged(host::Node& list, double position);
  void OnSelectAwardConfirm();
  void HideSelectPage();

  // The buy-count dialog has this many cost cells; a price of more pairs is refused.
  static constexpr std::size_t kCostCells = 3;

private:
  using CostPairs = std::vector<std::pair<int64_t, int64_t>>;
  // The cost function's answer for a count as (currency, amount) pairs; nothing when it is no list of
  // pairs or has more pairs than there are cost cells.
  std::optional<CostPairs> Costs(int64_t count) const;
  bool Affordable(int64_t count) const;
  struct ItemIcon;
  void FillIcon(const ItemIcon& icon, int64_t id);
  void ShowBuyCount(int64_t count);
  // The one answer of an opening: the opening is spent, whoever answers first.
  DialogOpening Spend(DialogOpening& opening) { return std::exchange(opening, 0); }

  AuxContext& ctx_;
  DialogOpening nextOpening_ = 1;

  host::NodeRef tip01_;
  host::Ref<host::Text> tipTitle_, tipContent_;
  DialogUserdata tipUserdata_;
  DialogOpening tipOpening_ = 0;

  struct CostCell {
    host::NodeRef cell;
    host::Ref<host::Image> icon;
    host::Ref<host::Text> amount;
  };
  struct ItemIcon {
    host::Ref<host::Image> frame, mask, picture;
  };
  host::NodeRef buyProp_;
  host::Ref<host::Text> buyTip_, buyName_, buyOwned_, buyCountText_;
  ItemIcon buyIcon_;
  std::vector<CostCell> costCells_;
  int64_t buyItem_ = 0;
  BuyPropCost buyCost_;
  int64_t buyMaximum_ = 0;
  int64_t buyCount_ = 1;
  DialogOpening buyOpening_ = 0;

  host::NodeRef batchUse_;
  host::Ref<host::Text> useName_, useOwned_, useCountText_;
  ItemIcon useIcon_;
  int64_t useItem_ = 0;
  int64_t useCount_ = 0;
  DialogOpening useOpening_ = 0;

  host::NodeRef selectAwards_, selectContent_, selectCounter_, leftArrow_, rightArrow_, selectList_;
  host::Ref<host::Text> selectTitle_, selectCountText_;
  host::PanelBehaviour* behaviour_ = nullptr;
  std::vector<std::shared_ptr<View>> selectAwardViews_;
  std::optional<int64_t> selectCountItem_;
  struct Selection {
    int64_t awardId = 0;
    int64_t count = 1;
    std::size_t cell = 0;
    int64_t position = 0;  // in the list, from 1
    std::optional<int64_t> countItemId;
  };
  std::optional<Selection> selection_;
  host::Lifetime selectListening_;  // "Go_Get_Hero" while the page is open
  DialogOpening selectOpening_ = 0;
};

}  // namespace client
