// The equipment bag: for now its list page is a stand-in (what the sell page hands it, recorded), while
// its growth page is the real one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/common/PlainScreen.h"
#include "client/view/common/SellBag.h"
#include "client/view/gear/EquipGrowth.h"

namespace client {

class EquipStorePanel : public PlainScreen, public RecordingSellBag {
public:
  explicit EquipStorePanel(Client& c);
  // Shows the bag's list and top bar again.
  void HideEquipDetailsEvent() { ++shownAgain; }
  void ShowOwnList() override { HideEquipDetailsEvent(); }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  bool isOpen() const { return growth_.isOpen(); }
  void ShowGrow(const gear::GrowthTarget& target, std::string_view tab) { growth_.ShowGrow(target, tab); }
  void CreateExtend(std::optional<gear::GrowthTarget> target = std::nullopt,
                    std::optional<std::string> tab = std::nullopt) {
    growth_.CreateExtend(target, std::move(tab));
  }
  // The tutorial's strengthening step: the chain of one attempt on the piece the page shows.
  void RequestEquipLevelUp(int64_t attempt, int64_t total) { growth_.RequestEquipLevelUp(attempt, total); }

  EquipGrowth& growth() { return growth_; }

private:
  EquipGrowth growth_;
};

}  // namespace client
