// The artifact recharge event: the money recharged during the event against up to five tiers along one
// bar, each paying its reward once reached, and the artifact that crowns it, previewed in battle. The
// server announces it through the festival's information request (`flag` 1) and pays a tier through its
// claim (mode 3). Opened from the idle stage screen's "shenqibtn".
//
// The module keeps the event for the whole run: from load on it reads it at "Init_Red_Point" and
// "next_day", shows "shenqibtn" while the event runs and hides it (and turns the "Artifact" dot off,
// once) when a refresh no longer reports it; it feeds the "Artifact" key of the stage screen's dots
// (FirstAlways on "Init_Scene_Red_Point") and adds each credited recharge ("Change_VipExp") to the
// amount. `cum` and the tiers' `cost` are channel amounts (yuan, or hundredths on "overseas"), kept in
// hundredths and shown as they come, or with two decimals on "overseas". Tiers of one cost fill their
// segment whole. The screen has a back button of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/common/Money.h"
#include "client/logic/RequestGuard.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/RechargeTracker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct FestivalInfoReply;
}

struct ArtTier {
  Money cost;
  bool used = false;
  Reward reward;
};

class ArtChargePanel : public Screen {
public:
  static constexpr std::size_t kDrawn = 5;

  explicit ArtChargePanel(Client& c);
  ~ArtChargePanel() override;

  void Create();
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tier's reward picture (from 0): a claim when reached and open, else the item's popup.
  void OnTier(std::size_t i);
  void OnPreview();
  void Refresh();

  bool HasEvent() const { return has_; }
  Money Spend() const { return spend_; }
  const std::vector<ArtTier>& Awards() const { return awards_; }
  int64_t Target() const { return target_; }
  const std::string& Time() const { return time_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // The bar's fill for `spend` against the drawn tiers' costs (ascending): the reached segments and the
  // fraction of the current one; tiers of one cost fill their segment whole.
  static double BarFill(const std::vector<Money>& costs, Money spend);

private:
  bool TakeIn(const protocol::FestivalInfoReply& r);
  bool ComputeDot() const;
  void Draw();
  void ShowPrize();
  // An amount as it came, or with two decimals on "overseas" builds.
  std::string Amount(Money m) const;

  bool has_ = false;
  Money spend_;
  std::vector<ArtTier> awards_;
  std::string time_;
  int64_t target_ = 13;

  RequestGuard opening_, refresh_;
  RequestGuard claiming_{whileEnabled()};
  RedPointFeeder dot_;
  RechargeTracker recharges_;
  host::Lifetime listening_;
  EffectPool glows_;
  RewardSlots slots_;

  struct Cell {
    host::NodeRef root, claimed;
  };
  std::optional<CurrencyBar> bar_;
  std::vector<Cell> cells_;
  std::vector<host::Ref<host::Text>> labels_;
  host::Ref<host::Text> status_, recharged_, gap_, end_, final_, prizeName_;
  host::NodeRef gapTip_, prizeModels_, battleModels_;
  host::Ref<host::Image> bar_image_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
