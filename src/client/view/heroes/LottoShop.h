// The summon screen's item shop: the day's goods rows from "RequestStore", their prices and allowances,
// the buy dialog and the purchase, and the energy drug's row for the mode screens. The rows live with
// the module; the summon screen hosts the list (its "Content/Prop" subtree) and calls the tab's entries.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/Module.h"
#include "client/common/ItemShop.h"
#include "client/common/ScreenEvents.h"
#include "client/protocols/Shop.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/GrowthStep.h"
#include "host/scene/Node.h"

namespace client {

class LottoShop : public Module {
public:
  static constexpr int64_t kEnergyDrug = 6001;

  explicit LottoShop(Client& c);

  // The goods list under the summon screen's binder (b.Under("Content/Prop")): "Goods" holds the rows
  // made of the "PropItem" prefab (bundle "lotto"), "Pool" keeps the spare ones.
  void Bind(host::Binder b);
  // While the summon screen shows: the buy dialog's answers to this shop's own opening.
  void OnEnable(const host::Lifetime& whileEnabled);
  // The screen hid: the row last tapped is forgotten.
  void OnDisable() { curInfo_.reset(); }

  // Sends "RequestStore"; `done` runs once its reply was handled (or failed to decode).
  bool RequestStore(std::function<void()> done);
  void OnStore(const protocol::StoreReply& reply);
  const std::vector<ItemShopRow>& normal() const { return normal_; }
  bool Loaded() const { return loaded_; }

  // The first row selling the item, by its key; nothing before the first reply or for an item not sold.
  std::optional<ItemShopHandle> GetPropById(int64_t id);
  // The cost pairs {10, total} of n purchases of the row last tapped; nothing past its allowance.
  std::vector<int64_t> GetPropPrice(int64_t n) const;
  // The gems of n purchases of a row at its `cur`; nothing past its allowance.
  std::optional<int64_t> PriceOf(const ItemShopRow& row, int64_t n) const;

  void FlushProp();
  void SetPropItem(host::Node& cell, int index);
  void BuyPropEvent(const BuyPropClick& answer);
  bool RequestBuyProp(int64_t key, int64_t count);
  // "Vip_Level_Up": rows whose allowance follows the VIP level take it again; `cur` and `price` stay.
  void JudgeVipLevelUp(int64_t oldLevel, int64_t newLevel);

  bool isBuy() const { return buy_.Busy(); }
  // The VIP bags share the purchase's busy flag.
  std::function<bool()> otherBusy;

private:
  struct Bought {
    int64_t key = 0;
    int64_t count = 0;
    int64_t total = 0;
  };
  ItemShopRow* RowByKey(int64_t key);
  std::optional<int64_t> ResolveLimit(int64_t id, int64_t tableLimit, int64_t vip) const;
  void OpenBuy(int64_t key);

  std::vector<ItemShopRow> normal_;
  bool loaded_ = false;
  std::optional<int64_t> curInfo_;  // the key of the row last tapped
  DialogOpening opening_ = 0;
  PageRedraw page_;
  GrowthStep<protocol::RequestStoreBuy, Bought> buy_;
  CellPool cells_;
  host::NodeRef goods_;
  host::PanelBehaviour* behaviour_ = nullptr;
  RequestGuard load_;
};

}  // namespace client
