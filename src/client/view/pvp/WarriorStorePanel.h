// The warrior store: goods for warrior coins, the currency of the cross-server arena, opened from the
// arena's store button. The server lists each goods row with its price (a currency and an amount per
// purchase) and its allowance (`limit`, of which `used` are bought); a row sells until it is used up.
//
// A ModeScreen on a ShopModel (policy "WarriorStore"): each showing fills the bar and the store's own
// coin figure and asks "RequestHotArenaStore"; the goods (a virtual list of "WarriorItem" cells) are
// kept for the process and replaced by every reply that lists them. A goods row without an `Items` row
// is not shown, but every row keeps its place in the reply, which a purchase names. A buy button is
// active while the row has purchases left and its amount is within the warrior coins held; it opens
// the buy dialog, whose answer for this store's own opening buys once (Guard("buy")). The awards are
// merged into the bag and float up, the row counts the purchases and the price times the count is
// taken off the bag, whose coin change redraws the cells in view; a reply after a hide still does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/protocols/HotArena.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"

namespace client {

struct BuyPropClick;

// Opens the warrior store (the cross-server arena's store button).
void WarriorStorePanelCreate(Client& c);

class WarriorStorePanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15, kCoin = 5;
  static ShopPolicy Policy();

  explicit WarriorStorePanel(Client& c);

  void Awake(host::Node& root) override;

  // A cell's buy button and picture, by the shown goods' place from 0.
  void OnBuy(std::size_t i);
  void OnLook(std::size_t i);

  // The shown goods (their `key` is the place in the reply's `items`), and every row of the reply.
  const ShopModel& Goods() const { return shop_; }
  const std::vector<protocol::WarriorGoodsWire>& Items() const { return items_; }
  // Whether the shown goods' buy button takes taps.
  bool CanBuy(std::size_t i) const;

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::HotArenaStoreReply& reply);
  void FillCell(host::Node& cell, int index);
  void Refresh();
  void OnBuyPropClick(const BuyPropClick& answer);
  void Bought(std::size_t index, int64_t id, int64_t count, const protocol::HotArenaBuyReply& reply);

  ShopModel shop_;
  std::vector<protocol::WarriorGoodsWire> items_;
  std::vector<std::shared_ptr<ItemView>> views_;  // by shown goods
  bool listStarted_ = false;
  host::Prefab cell_;
  host::NodeRef list_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
