// The guild store page of the guild screen: three tabs of goods for contribution (item 12), some with a
// second price, and a fourth of discounted goods for gems that the server renews when `storeTime` runs
// out. Each tab's goods are a `ShopModel` under the guild's policy: a goods row above the guild's level is
// locked by the shop's guild lock, a row bought out says so first. A contribution row of `limit` above 1
// is bought by count through `PurchaseFlow` (the count dialog's "BuyProp_Click" for its own opening only);
// any other row buys one a tap. A purchase raises the bought count of the goods with its key, never by its
// place in a list, since a re-read between the tap and the reply rebuilds the lists.
//
// `AddExp` and `AddContribute` live here too: the donations and the store both change the guild's
// experience and the player's contribution through them.
//
// The page binds its own subtree ("StorePage") and the hall's store button; the panel's state it reads
// (`storeGoods`, `storeTime`, `discountSeen`, `guildDots`, `groupInfo`, `mine`) stays the panel's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "client/logic/RequestGuard.h"
#include "client/protocols/GuildStore.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
}

namespace client {

class GroupPanel;
struct GuildGoods;

class GroupStore {
public:
  static constexpr int64_t kTabs = 4;
  static constexpr int64_t kDiscountTab = 4;

  explicit GroupStore(GroupPanel& panel);
  ~GroupStore();
  void Bind(host::Binder& b);

  void ShowStorePage();
  // Without a tab (or 0): the current tab again, tab 1 when none.
  void FlushStoreTab(std::optional<int64_t> tab = std::nullopt);
  void SetStore1Item(host::Node& cell, std::size_t index);
  void SetStore2Item(host::Node& cell, std::size_t index);
  // Buys `count` of the goods in `buyInfo`: mode 0 a contribution tab's, 1 the discount tab's.
  void RequestGroupStoreBuy(int64_t mode, int64_t count);
  void ResetStoreTab();
  void HideStorePage();
  void FlushStoreRedPoint();
  // The guild's experience with its level-ups; the player's contribution (negative to spend).
  void AddExp(int64_t n);
  void AddContribute(int64_t n);

  // For the panel: the goods list redrawn in place after a re-read or a gem gain, the discount tab's
  // countdown of the tick, the item changes heard while shown.
  void RefreshList();
  void TickLine();
  void ChangeItemEvent(int64_t itemId, int64_t delta);

  // The goods of tab 1 to 4 as the page shows them.
  const ShopModel& Tab(int64_t tab) const;

  struct BuyInfo {
    int64_t key = 0;
    std::size_t index = 0;
  };
  int64_t storeTabIndex = 0;  // 0 while the page is closed
  BuyInfo buyInfo;
  RequestGuard isStoreReq, isStoreBuy;

private:
  using CountBuy = PurchaseFlow<protocol::RequestGroupStoreBuy>;
  ShopModel& ShopOf(int64_t tab);
  // `storeGoods` into the four shops.
  void LoadGoods();
  GuildGoods* GoodsOfKey(int64_t mode, int64_t key);
  void ShowContribute();
  void ShowList();
  // The goods bought: their bought count by key, the shown rows, the dots.
  void Counted(int64_t mode, int64_t key, int64_t count);
  // The analytics of a purchase's awards, then the awards into the bag and floating.
  void TakeAwards(const host::Json& awards, int64_t key);
  // A contribution purchase's price taken whole or not at all (its contribution and its second price).
  void PayContribution(const GoodsPrices& price, int64_t count, int64_t key);
  bool AnyBuying() const;

  GroupPanel& p_;
  std::array<ShopModel, kTabs + 1> shops_;
  std::array<std::unique_ptr<CountBuy>, 4> counted_;  // tabs 1 to 3
  std::optional<TabStrip> tabs_;
  host::NodeRef list_;
  std::array<host::NodeRef, kTabs + 1> tabDots_;
  host::Ref<host::Text> contribute_;
};

}  // namespace client
