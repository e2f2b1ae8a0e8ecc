// The equipment bag: every worn and bag piece of slots 1 to 4 with its float menu toward the growth
// page (`EquipGrowth`), the capacity line, and the equipment fragments, combined into pieces or sold for
// prestige; it feeds the home menu's "EquipStore" dot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/EquipBean.h"
#include "client/records/HeroBean.h"
#include "client/view/Screen.h"
#include "client/view/common/BandDot.h"
#include "client/view/common/CapacityButton.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/FragmentBag.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SellBag.h"
#include "client/view/common/TabStrip.h"
#include "client/view/gear/EquipGrowth.h"
#include "client/view/gear/FloatMenu.h"
#include "client/view/gear/PieceAddress.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ConfigTable;

class EquipStorePanel : public Screen, public SellBag {
public:
  explicit EquipStorePanel(Client& c);

  // One listed piece. A worn piece names its wearer and battle position; `equipPos` is its slot.
  struct EquipRow {
    int64_t id = 0;
    std::optional<int64_t> eid;
    int64_t level = 0, grade = 0, gradeexp = 0, wake = 0;
    int64_t quality = 0;
    int64_t weight = 0;
    int64_t equipPos = 0;
    std::optional<HeroBean> hero;  // the wearer, for a worn piece
    int64_t heroPos = 0;           // its battle position 1 to 6
    bool Worn() const { return hero.has_value(); }
  };
  void Create() { CreateExtend(std::nullopt, std::nullopt); }
  // With both a piece and a growth tab, the screen opens on the growth page for them, and its back
  // button then closes the screen (the growth page keeps what was asked for until the screen hides).
  void CreateExtend(std::optional<gear::PieceAddress> target, std::optional<std::string> tab) {
    growth_.CreateExtend(target, std::move(tab));
  }
  bool isOpen() const { return growth_.isOpen(); }
  // The growth page for a piece on "強化", "精煉" or "覺醒"; the list page hides.
  void ShowGrow(const gear::PieceAddress& target, std::string_view tab) { growth_.ShowGrow(target, tab); }
  // The tutorial's strengthening step: the chain of one attempt on the piece the page shows.
  void RequestEquipLevelUp(int64_t attempt, int64_t total) { growth_.RequestEquipLevelUp(attempt, total); }
  EquipGrowth& growth() { return growth_; }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowList();
  void InitList(std::optional<std::string_view> tab = std::nullopt);
  void FlushTop();

  void FlushEquipList();
  void CollectEquips();
  int64_t GetEquipWeight(const EquipRow& row) const;
  void SetEquipItem(host::Node& cell, int index);
  // The float menu for a row (by index) at a vertical place in the equipment page; `show` false hides.
  void ShowFloatTips(bool show, std::optional<int> index = std::nullopt, double y = 0);
  void FlushEquipLimit();
  void ShowExtensionPage() { capacity_.OnTap(); }

  void FlushEquipChipsList(bool refresh);
  void SetEquipChipItem(host::Node& cell, int index);
  void RequestCombineChips(int64_t chipId, int64_t limit);
  void ShowSellPage();
  void RequestSell(const SellSelection& selection) override;
  void ShowOwnList() override { HideEquipDetailsEvent(); }
  void HideEquipDetailsEvent();
  void ClosePanel() { Screen::ClosePanel(); }

  // Whether some fragment stack of the four bands can be combined now.
  bool FlushRedPoint() const;
  void JudgeEquipChipsRedPoint(int64_t itemId);
  // The panel's build is the dot's first trigger.
  void InitRedPoint() {
    redPoint_.Mark();
    JudgeEquipChipsRedPoint(kFirstPurpleChip);
  }

  const std::vector<EquipRow>& equips() const { return equips_; }
  const std::vector<SellInfo>& equipChips() const { return chips_.Rows(); }
  const std::vector<SellInfo>& sellEquipChips() const { return chips_.SellList(); }
  const std::optional<std::string>& listTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  bool isFloating() const { return menu_.isFloating(); }
  bool isCombine() const { return chips_.Combining(); }
  bool isSell() const { return chips_.Selling(); }
  bool isFxPlay() const { return isFxPlay_; }

  static constexpr int64_t kFirstPurpleChip = 12011;
  static constexpr double kFxThrottle = 1.0;  // seconds between two promotion effects

private:
  void OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent);
  void DrawChips();
  void ShowBarAndList(bool shown);
  void PlayPromoteFx();
  void OpenEntry(std::string_view entry);
  // The growth page's side of the list: hidden under it, or shown again by its back button.
  void ShowListForGrowth(bool shown);
  void ShowGuide(bool shown, std::string_view text);
  EquipBean PieceOf(const EquipRow& row) const;

  inline static const std::optional<std::string> kNoTab;

  // The fragments changed since the list was last drawn: a refill updates only their rows.
  std::vector<int64_t> changedChips_;
  // The chips' red point, by their bands.
  BandDot dot_;

  CurrencyBar bar_;
  CapacityButton capacity_;
  PageRedraw chipsPage_;
  FragmentBag chips_;
  FloatMenu menu_;
  std::vector<EquipRow> equips_;
  std::optional<TabStrip> tabs_;
  std::optional<int> menuRow_;  // the row the menu shows for
  bool isFxPlay_ = false;
  // The growth page owns the piece's address, what an opener asked for, the back rule and the redraw on
  // gold and stones; the bag plays its promotion effect.
  EquipGrowth growth_;

  host::NodeRef top_, listPage_, list_, sellBtn_, guide_, chipsDot_;
  host::Ref<host::Text> guideText_;
  host::Prefab equipItem_;

  // The dot lives with the module: a destroyed panel does not freeze it.
  RedPointFeeder redPoint_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
