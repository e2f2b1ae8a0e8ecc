// The tower's prestige shop: four tabs of goods the server lists ("shop", "purple", "orange", "award"),
// each sold for a price in items (prestige and others), with purchases that count per day or for good,
// and goods locked until a star count. It opens behind the tower's level gate.
//
// A ModeScreen: each showing fills the bar (power, gold and gems short, gold and gems floating their
// changes, the prestige in every digit) with the lord's level and level bar, and asks "RequestRaidStore";
// the reply becomes the ShopData (one ShopModel a tab, a policy each), which is sorted, filled into the
// four pages (cells named "%d_%d" of the tab and the item id) and opens on "shop". Hiding drops it and
// the buy dialog's row.
//
// A good's `limit` is what is left, -1 for no limit (`left` none), 0 for none left; `disable` other than
// 0 holds it back (ShopModel's lock) until the star count of its Firestore row. Three prices: the row's
// `price` shows on the cell and is checked before the dialog opens ("材料不足"), the Firestore `price`
// makes the dialog's cost (no price past what is left), and the reply's `price` times the count is what
// is taken, whole or not at all (with the awards, nothing changes when it is more than is held), after a
// hide too. Only the answer to this shop's own last opening, for its item, buys, once; one purchase at a
// time (Guard("buy"), freed by a hide and a disconnect). While shown, a good bought out greys, and on the
// first and the last tab it goes behind the others with its cell.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/RaidStore.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Parser;
struct BuyPropClick;

// A good's Firestore row, as the shop reads it.
struct FireStoreRow {
  int64_t limit = 0;  // 0: no purchase limit
  int64_t clear = 0;  // 1: the limit counts per day
  int64_t star = 0;   // the star count that unlocks a locked good
  GoodsPrices price;  // one purchase's price, which the buy dialog multiplies
  int64_t tab = 0;
};

// The goods of the four tabs in the reply's order, each tab a ShopModel, with their Firestore rows.
class ShopData {
public:
  static constexpr std::size_t kTabs = protocol::RaidStoreReply::kTabs;
  static ShopPolicy Policy(std::size_t tab);

  // The reply's goods; nothing, with one line naming the message and field, when a good's key has no
  // Firestore row the shop can read.
  static std::optional<ShopData> New(const protocol::RaidStoreReply& r, const Parser& parser,
                                     host::LogSink& log);

  // Tab t from 1 to 4.
  ShopModel& Tab(std::size_t t) { return tabs_[t - 1]; }
  const ShopModel& Tab(std::size_t t) const { return tabs_[t - 1]; }
  const FireStoreRow* Store(int64_t key) const;

  // The first and the last tab, from the last row to the first: each unlocked good of a limited row with
  // nothing left goes behind the others (the others keep their order; those put down follow in the
  // reverse of theirs). The middle tabs keep the reply's order.
  void Sort();
  // Row `index` (from 1) of the first tab, or of the last, to the end of its list: false, with the
  // error line, for a missing index, one below 1 or one past the end.
  bool PutDownShopItem(std::optional<int64_t> index, host::LogSink& log);
  bool PutDownAwardItem(std::optional<int64_t> index, host::LogSink& log);

private:
  bool PutDown(std::size_t t, std::string_view what, std::optional<int64_t> index, host::LogSink& log);
  std::array<ShopModel, kTabs> tabs_{ShopModel(Policy(1)), ShopModel(Policy(2)), ShopModel(Policy(3)),
                                     ShopModel(Policy(4))};
  std::map<int64_t, FireStoreRow> stores_;
};

class GodlyshopPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kPrestige = 18;
  static constexpr std::size_t kPriceMarks = 3;
  // The tabs' names, from the first to the fourth.
  static constexpr std::array<std::string_view, ShopData::kTabs> kTabNames{"shop", "purple", "orange",
                                                                           "award"};

  // The frame picture of a good (bundle "sharebg"): the fragment frames for fragments, else the whole
  // item's, by quality 1 green, 2 blue, 3 purple, 4 gold, 6 iridescent, any other red.
  static std::string GetKuang(const Parser& parser, int64_t id);
  // The fragments that make a whole piece: 0 for goods that are not fragments and for the qualities the
  // combine table has no count for (1 and 6).
  static int64_t GetComposeNeed(const Parser& parser, int64_t id);

  explicit GodlyshopPanel(Client& c);

  void Awake(host::Node& root) override;

  const std::optional<ShopData>& Data() const { return data_; }
  void OnSelectTab(std::string_view name);
  // A cell's buy button and picture: tab t from 1, place p from 1.
  void OnShopItemBtnClick(std::size_t t, std::size_t p);
  void OnLook(std::size_t t, std::size_t p);

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void FillTop();
  void FillTabsContent();
  // Tab t's cell at place p from 1; null when the page has no such cell.
  host::Node* GetItem(std::size_t t, std::size_t p) const;
  void FillCell(std::size_t t, std::size_t p);
  // The cell's tip and buy button from its good.
  void FillBuy(host::Node& cell, const Goods& g, const FireStoreRow& store, bool afterPurchase);
  void OnBuyPropClick(const BuyPropClick& answer);
  void Bought(std::size_t t, int64_t key, int64_t count, const protocol::RaidStoreBuyReply& r, bool shown);

  std::optional<ShopData> data_;
  std::optional<TabStrip> tabs_;  // made when the panel is built
  std::array<CellPool, ShopData::kTabs> cells_;
  std::array<host::NodeRef, ShopData::kTabs> lists_, contents_;
  host::Ref<host::Text> level_;
  host::Ref<host::Slider> levelBar_;
};

}  // namespace client
