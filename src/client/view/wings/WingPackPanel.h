// The wing bag: the wings that lie in the bag (never the worn ones), the wing chips with their way to a
// whole wing and its combine, and a fixed page of wing skill texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/EquipBean.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/FragmentBag.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class WingPackPanel : public Screen {
public:
  explicit WingPackPanel(Client& c);

  // One bag wing as the wings tab shows it.
  struct PackWingRow {
    int64_t id = 0;
    int64_t eid = 0;
    int64_t level = 0, grade = 0, grow = 0, cast = 0;
    std::array<int64_t, WingBean::kSlots> rubies{};
    int64_t weight = 0;
  };

  // The wing bag's opener keeps its shipped name.
  void Creat() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void Start() override { FlushWingDesList(); }
  void OnEnable() override;
  void OnDisable() override;

  // Shows a tab and fills its list; without a name the wings tab, filled even when it is shown.
  void InitList(std::optional<std::string_view> name = std::nullopt);
  // The shown tab takes the unselected look.
  void ResetListTab();
  void FlushWingList();
  void FlushWingChipsList();
  void FlushWingDesList();
  void SetWingItem(host::Node& cell, int index);
  void SetwingChip(host::Node& cell, int index);
  int64_t GetWingWeight(const WingBean& wing) const;
  int64_t GetingChipsWeight(int64_t id, int64_t num) const;
  void RequestCombineChips(std::optional<int64_t> chipId, int64_t needed);
  void ClosePanel() { Screen::ClosePanel(); }

  // The chips that make one wing, by the chip's quality; 0 for a quality without a count. Not a band
  // dot as the other bags have: wing chips share their band with the wholes and need by quality.
  static int64_t ChipsNeeded(int64_t quality);

  const std::vector<PackWingRow>& packWingRows() const { return packWingRows_; }
  const std::vector<SellInfo>& wingChips() const { return chips_.Rows(); }
  const std::optional<std::string>& listTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  bool isCombine() const { return chips_.Combining(); }

private:
  void OnCombined(const protocol::CompositionReply& reply, const FragmentBag::Combined& sent);
  void DrawChips();
  void ShowSkillPage(bool shown);
  bool WingHeld(int64_t eid) const;

  inline static const std::optional<std::string> kNoTab;

  CurrencyBar bar_;
  PageRedraw chipsPage_;
  FragmentBag chips_;
  std::vector<PackWingRow> packWingRows_;
  std::optional<TabStrip> tabs_;
  bool visible_ = false;
  bool listStarted_ = false;

  host::NodeRef list_, skills_;
  host::Prefab item_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
