// The rune bag: the whole runes the bag holds and the rune fragments, combined into runes or sold for
// gift stones; it feeds the home menu's "RuneStore" dot from the first "Init_Red_Point" on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/Screen.h"
#include "client/view/common/BandDot.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/FragmentBag.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SellBag.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ConfigTable;

class RuneStorePanel : public Screen, public SellBag {
public:
  explicit RuneStorePanel(Client& c);

  struct RuneRow {
    int64_t id = 0;
    int64_t num = 0;
    int64_t quality = 0;
    std::string pic;
  };

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void FlushTabs(std::optional<std::string_view> tab = std::nullopt);
  void CollectRunes();
  void SetRuneItem(host::Node& cell, int index);
  void FlushRuneChipsList(bool refresh);
  void SetRuneChipsItem(host::Node& cell, int index);
  void RequestCombineChips(int64_t chipId, int64_t limit) { chips_.Combine(chipId, limit); }
  void ShowSellPage();
  void RequestSell(const SellSelection& selection) override { chips_.Sell(selection); }
  void ShowOwnList() override { HideSellPage(); }
  void HideSellPage();
  void ClosePanel() { Screen::ClosePanel(); }

  bool FlushRedPoint() const;
  void JudgeRuneChipsRedPoint(int64_t itemId);
  void InitRedPoint() { JudgeRuneChipsRedPoint(kFirstBlueChip); }

  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  const std::vector<RuneRow>& runes() const { return runes_; }
  const std::vector<SellInfo>& runeChips() const { return chips_.Rows(); }
  const std::vector<SellInfo>& sellRuneChips() const { return chips_.SellList(); }
  bool isCombine() const { return chips_.Combining(); }
  bool isSell() const { return chips_.Selling(); }

  static constexpr int64_t kFirstBlueChip = 21011;

private:
  void OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent);
  void FlushRuneList();
  void DrawChips();
  void ShowBarAndList(bool shown);
  void ShowGuide(bool shown, std::string_view text);

  inline static const std::optional<std::string> kNoTab;

  // The fragments changed since the list was last drawn: a refill updates only their rows.
  std::vector<int64_t> changedChips_;
  // The chips' red point, by their bands.
  BandDot dot_;

  CurrencyBar bar_;
  PageRedraw chipsPage_;
  FragmentBag chips_;
  std::vector<RuneRow> runes_;
  std::optional<TabStrip> tabs_;
  bool open_ = false;

  host::NodeRef top_, list_, sellBtn_, guide_, chipsDot_;
  host::Ref<host::Text> guideText_;
  host::Prefab runeItem_;

  RedPointFeeder redPoint_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
