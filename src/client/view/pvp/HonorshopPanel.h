// The arena's honour shop: honour (and the other currencies its goods name) for the ordinary goods, some
// with a daily allowance and bought in a chosen count through the overlay's buy dialog, and for the
// seventeen rank goods (keys 16 to 32), each offered once the player has reached its arena place and
// bought one at a time. It opens behind the arena's level gate.
//
// A ModeScreen: each showing fills the bar (gems and gold short, floating their changes; the honour in
// every digit, in the short form after a change; the red-hero essence on the ordinary tab) and asks
// "RequestArenaStore"; the reply builds two ShopModel lists (a policy each, below), fills both tabs and
// selects "shop". Hiding forgets both lists and the buy dialog's row.
//
// The ordinary goods: a row's `left` is its `limit` when its Arenastore row limits it (0 in the table: no
// allowance, and a `limit` of -1 counts none either); sold out when nothing is left. The rank goods: the
// entry at the place of the key, or, where `advanced` has none (null, or past its end), the Arenastore
// row's goods locked (greyed "購買" with its place). In each list the goods on sale keep their order in
// front and the others follow in the reverse of theirs (ShopModel::PutDownWhere).
//
// Buying checks the Arenastore price first (the names of every currency short, joined by "、", then
// "不足"). An ordinary good opens the buy dialog (its allowance as the tip and the largest count); only
// the answer to this shop's own opening, for the item it was opened for, buys, once. A rank good is
// bought one at once. The reply's `price` times the count is taken whole or not at all (with the awards,
// nothing changes when it is more than is held), after a hide too; while shown, a good bought out goes
// behind the others with its cell. One purchase at a time (Guard("buy"), freed by a hide and a disconnect).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/ArenaStore.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct BuyPropClick;

class HonorshopPanel : public ModeScreen {
public:
  static constexpr int64_t kHonor = 17, kEssence = 61;
  static constexpr std::size_t kCostCells = 3;

  // The goods' configuration: the Arenastore row of a key, as the shop reads it.
  struct Store {
    int64_t id = 0, count = 1;
    int64_t limit = 0;  // 0: no limit
    GoodsPrices price;
    int64_t rank = 0;  // for a rank good, the place that unlocks it
  };
  // The lists' two policies; `tab` is "shop" or "award".
  static ShopPolicy Policy(std::string_view tab);

  explicit HonorshopPanel(Client& c);

  void Awake(host::Node& root) override;

  // The goods as the last reply built them, in display order.
  const ShopModel& Ordinary() const { return normal_; }
  const ShopModel& Rank() const { return rank_; }
  bool Loaded() const { return loaded_; }
  // Selects a tab by name ("shop", "award").
  void OnSelectTab(std::string_view name);
  // A buy button or a picture, by tab and cell place.
  void OnBuyOrdinary(std::size_t i);
  void OnBuyRank(std::size_t i);
  void OnLook(bool rank, std::size_t i);

  // The Arenastore row of a key; nothing for a key without one or with a row the shop cannot read.
  std::optional<Store> StoreOf(int64_t key) const;

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  // The reply's goods as the two lists; false, with one line, when a good names a key the table lacks.
  bool Load(const protocol::ArenaStoreReply& r);
  void FillTabs();
  // One cell from its good; `keepLabel` leaves the buy button's label as it was.
  void FillCell(bool rank, std::size_t i, bool keepLabel = false);
  // The Arenastore row of a good of the current lists.
  const Store* StoreFor(int64_t key) const;
  // The price check on a good's configured price: true when every currency is held; else the toast.
  bool PriceHeld(const Store& store);
  void OnBuyPropClick(const BuyPropClick& answer);
  void Buy(bool rank, std::size_t i, int64_t count);
  void Bought(bool rank, int64_t key, int64_t count, const protocol::ArenaBuyReply& r, bool shown);
  // The good and its cell go behind the others of their tab.
  void PutDown(bool rank, std::size_t i);

  ShopModel normal_, rank_;
  std::map<int64_t, Store> stores_;  // by key, for the goods of both lists
  bool loaded_ = false;
  std::optional<TabStrip> tabs_;  // made when the panel is built
  CellPool normalCells_, rankCells_;
  host::NodeRef normalList_, rankList_, normalContent_, rankContent_;
  host::Ref<host::Text> name_, vip_;
};

}  // namespace client
