// The hero bag: every owned hero with its place (line-up, assist, bag) and the capacity, and the hero
// chips, combined into heroes or sold for soul chips; it feeds the home menu's "HeroStore" dot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/HeroBean.h"
#include "client/view/Screen.h"
#include "client/view/common/BandDot.h"
#include "client/view/common/CapacityButton.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/FragmentBag.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SellBag.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class HeroStorePanel : public Screen, public SellBag {
public:
  explicit HeroStorePanel(Client& c);

  // One hero as the list shows it: 3 in the line-up (the lord too), 2 an assist, 1 in the bag.
  struct HeroEntry {
    int64_t battleStatus = 1;
    HeroBean info;
    int64_t weight = 0;
  };

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowList();
  void FlushTabs(std::optional<std::string_view> name = std::nullopt);
  void FlushTop();

  void FlushHeroList();
  void CollectAllHeroes();
  int64_t GetHeroWeight(const HeroBean& hero, int64_t status) const;
  std::string GetHeroType(int64_t type) const;
  void SetHeroItem(host::Node& cell, int index);

  void FlushHeroChipsList(bool refresh);
  void CollectAllHeroChips() { chips_.Collect(); }
  void SetHeroChipsItem(host::Node& cell, int index);

  void FlushHeroLimit();
  void ShowExtensionPage() { capacity_.OnTap(); }

  void RequestCombineChips(int64_t chipId, int64_t limit);
  void ShowSellPage();
  void RequestSell(const SellSelection& selection) override;
  void ShowOwnList() override { HideHeroDetailsEvent(); }
  void HideHeroDetailsEvent();

  // Whether some chip stack of the five bands can be combined now.
  bool FlushRedPoint() const;
  void JudgeHeroChipsRedPoint(int64_t itemId);
  // The panel's build is the dot's first trigger.
  void InitRedPoint() {
    redPoint_.Mark();
    JudgeHeroChipsRedPoint(kFirstBlueChip);
  }

  const std::vector<HeroEntry>& heroes() const { return heroes_; }
  const std::vector<SellInfo>& heroChips() const { return chips_.Rows(); }
  const std::vector<SellInfo>& sellHeroChips() const { return chips_.SellList(); }
  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  bool isCombine() const { return chips_.Combining(); }
  bool isSell() const { return chips_.Selling(); }

  static constexpr int64_t kFirstBlueChip = 50211;

private:
  void ClosePanel() { Screen::ClosePanel(); }
  void OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent);
  void DrawChips();
  void ShowBarAndList(bool shown);

  inline static const std::optional<std::string> kNoTab;

  // The chips' red point, by their bands.
  BandDot dot_;

  CurrencyBar bar_;
  CapacityButton capacity_;
  PageRedraw chipsPage_;
  FragmentBag chips_;
  std::vector<HeroEntry> heroes_;
  std::optional<TabStrip> tabs_;
  bool visible_ = false;

  host::NodeRef top_, list_, sellBtn_, guide_, chipsDot_;
  host::Prefab heroItem_;
  host::Sprite inLineUp_, assist_;

  // The dot lives with the module: a destroyed panel does not freeze it.
  RedPointFeeder redPoint_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
