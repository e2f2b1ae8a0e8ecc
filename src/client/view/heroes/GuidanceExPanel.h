// The hero handbook: every hero the game lists, camp by camp and quality by quality, which of them the
// player owns, and the counts. It reads the player state and sends nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/Screen.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class GuidanceExPanel : public Screen {
public:
  static constexpr int kCamps = 4, kQualities = 6, kRows = 6;

  explicit GuidanceExPanel(Client& c) : Screen(c, "GuidanceEx") {}

  void Create() { CreatePanel(); }
  void ClosePanel() { Screen::ClosePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void CollectAllHeroes();
  void FlushOwnHeroes();
  void FlushPanel(int camp);
  void FlushTabs(std::optional<std::string_view> name = std::nullopt);

  // Hero id → owned, by camp (1 to 4) and quality (1 to 6).
  using Listed = std::map<int64_t, bool>;
  const Listed& heroes(int camp, int quality) const { return heroes_[Index(camp)][Index(quality)]; }
  int ListedCount(int camp, int quality) const { return listed_[Index(camp)][Index(quality)]; }
  int OwnedCount(int camp, int quality) const { return owned_[Index(camp)][Index(quality)]; }
  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }

private:
  static std::size_t Index(int n) { return static_cast<std::size_t>(n > 0 ? n - 1 : 0); }
  void List(int64_t id, int camp, int quality);
  void FillCell(host::Node& cell, int64_t id, bool owned, int quality);
  void OpenHeroAt(const host::Node& cell);

  inline static const std::optional<std::string> kNoTab;

  std::array<std::array<Listed, kQualities>, kCamps> heroes_{};
  std::array<std::array<int, kQualities>, kCamps> listed_{}, owned_{};
  std::optional<TabStrip> tabs_;
  CellPool cells_;
  std::array<host::NodeRef, kRows> rowCells_;
  std::array<host::Ref<host::Text>, kRows> rowTitles_;
  host::Ref<host::Slider> progress_;
  host::Ref<host::Text> progressText_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
