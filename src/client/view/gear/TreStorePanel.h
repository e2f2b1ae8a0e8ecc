// The treasure bag (for now its panel, and the piece and tab the details page asks its growth page for).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/view/common/PlainScreen.h"
#include "client/view/gear/GrowthPage.h"

namespace client {

class TreStorePanel : public PlainScreen {
public:
  explicit TreStorePanel(Client& c) : PlainScreen(c, "TreStore") {}

  // True while the bag is enabled.
  bool isOpen() const { return IsShown(); }
  // Not built yet: the growth page of a treasure on a tab ("強化", "精煉"); the address and tab asked
  // for are kept, and CreateExtend opens the bag.
  void ShowGrow(const gear::GrowthTarget& target, std::string_view tab) {
    growTarget = target;
    growTab = std::string(tab);
  }
  void CreateExtend(const gear::GrowthTarget& target, std::string_view tab) {
    ShowGrow(target, tab);
    Create();
  }
  std::optional<gear::GrowthTarget> growTarget;
  std::string growTab;
};

}  // namespace client
