// The summon screen's VIP gift bags: the bags of the levels reached and not bought, then the next
// level's as a preview; one purchase each; the contents popup; the gift tab's dot. The list lives with
// the module; the summon screen hosts it (its "Content/Prop" and "Content/Pop" subtrees).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/Module.h"
#include "client/protocols/Shop.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/GrowthStep.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Node.h"

namespace client {

struct VipBagRow {
  int64_t cost = 0;             // gems
  std::vector<int64_t> awards;  // the level's `vipbag`, flat pairs of id and count
  int64_t lv = 0;
};

class LottoVip : public Module {
public:
  static constexpr int64_t kMaxVip = 15;

  explicit LottoVip(Client& c);

  // "Bags" under b.Under("Content/Prop") holds the rows of the "VipItem" prefab (bundle "lotto"),
  // "Pool" the spare ones; `pop` is b.Under("Content/Pop"), the contents popup with its "Slots".
  void Bind(host::Binder prop, host::Binder pop);

  bool RequestVipBundles(std::function<void()> done);
  void OnVipBundles(const protocol::VipBundlesReply& reply);
  const std::vector<VipBagRow>& advanced() const { return advanced_; }

  void FlushProp();
  void SetAwardsItem(host::Node& cell, int index);
  bool RequestVipBagGet(int64_t position, int64_t lv);
  void ShowVipBagPop(const std::vector<int64_t>& awards);
  void HideVipBagPop();
  // "Vip_Level_Up": the rows of the levels newly reached, and the new preview, are appended.
  void RebuildProp(int64_t oldLevel, int64_t newLevel);
  // The gift tab's dot: a bag of a reached level is still to buy.
  bool JudgeRedPoint() const;

  bool isBuy() const { return get_.Busy(); }
  // The item shop shares the purchase's busy flag.
  std::function<bool()> otherBusy;
  // The summon screen's red points, recomputed after a claim.
  std::function<void()> flushRedPoint;

private:
  struct Claimed {
    int64_t lv = 0;
    int64_t cost = 0;
  };
  std::optional<VipBagRow> RowOf(int64_t lv) const;

  std::vector<VipBagRow> advanced_;
  PageRedraw page_;
  GrowthStep<protocol::RequestVipBagGet, Claimed> get_;
  CellPool cells_;
  host::NodeRef bags_, pop_, slots_;
  host::PanelBehaviour* behaviour_ = nullptr;
  RequestGuard load_;
};

}  // namespace client
