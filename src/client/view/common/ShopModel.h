// The goods of one shop: each row with its status (on sale, bought out, locked behind a lord, VIP or
// guild level or the shop's own rule) and the cell that shows it, what is left to buy, a purchase, fresh
// goods, the rows put down behind the others, the buy confirmation's answer, and the price a reply may take.
// A price is one or more (currency, amount) pairs, each paid in full. What differs between shops is its
// policy, never a copy of this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"

namespace client {

class GameUser;

using GoodsPrice = std::pair<int64_t, int64_t>;  // (currency item id, amount)
// The price of one purchase: every pair is paid. Empty: the row has no price and is never sold.
using GoodsPrices = std::vector<GoodsPrice>;

struct Goods {
  int64_t key = 0;  // the row's key in the server's table
  int64_t id = 0;   // the item sold
  int64_t count = 1;
  GoodsPrices price;
  std::optional<int64_t> left;  // purchases left; none: no limit
  int64_t lordLevel = 0;        // the lord level, or the VIP level, a purchase needs (0: none)
  int64_t vipLevel = 0;
  int64_t guildLevel = 0;  // the level of the shop's guild a purchase needs (0: none)
  bool locked = false;     // held back by the shop's own rule (a place not reached, a star count)
  bool sound = true;       // a row the reply spelled wrongly is shown but never sold
};

enum class GoodsStatus { OnSale, Bought, LockedByLord, LockedByVip, LockedByGuild, Locked };

// Which levels open a row: both that it names (short of either, it is locked) or either one (locked only
// while short of both; a level of 0 is never short).
enum class GoodsUnlock { Both, Either };

struct ShopPolicy {
  // Any item the bag holds may be a price's currency: the server chooses it, so no policy lists them.
  std::string name;            // the shop, in error lines
  std::size_t cells = 0;       // the screen's cells; 0: one per row
  bool hideEmptyCells = true;  // a cell without a row hides (else it shows empty)
  GoodsUnlock unlock = GoodsUnlock::Both;
  std::string
      confirmTag;  // the buy confirmation's tag before the cell number from 1 ("shopbuy_"); empty: none
  // A shop of a guild: the guild's level now, asked at every status. A row whose `guildLevel` is above it
  // is locked (after a bought-out row, before the lord and VIP levels). None: rows carry no guild lock.
  std::function<int64_t()> guildLevel;
};

// A row's allowance of the day: `limit` purchases (0: no limit) of which `bought` are made. What is left
// is below 0 when the server has counted past the limit (or its limit is negative: never sold); such a
// row is bought out.
struct GoodsAllowance {
  int64_t limit = 0;
  int64_t bought = 0;
  bool Limited() const { return limit != 0; }
  // limit − bought (within the 64-bit range); only for a limited row.
  int64_t Left() const;
  // Whether n more purchases fit (n > 0).
  bool Allows(int64_t n) const;
};

// Prices that grow with each purchase of the day: entry k is the (k+1)-th purchase's, and a purchase past
// the list's end pays its last entry. One entry is a fixed price.
int64_t GrowingPrice(const std::vector<int64_t>& prices, int64_t bought);
// The whole price of n purchases after `bought`; nothing for an empty list, n ≤ 0 or a sum that leaves
// the range of counts.
std::optional<int64_t> GrowingTotal(const std::vector<int64_t>& prices, int64_t bought, int64_t n);

// A flat list of (currency, amount) pairs as a price; nothing for a list of odd length.
std::optional<GoodsPrices> PricePairs(const std::vector<int64_t>& flat);
// n purchases of `unit`: every amount times n; nothing for n ≤ 0 or an amount that leaves the range of
// counts.
std::optional<GoodsPrices> PriceTimes(const GoodsPrices& unit, int64_t n);
// The currencies of `price` of which the player holds less than n purchases need, in the price's order,
// each once (a currency named twice is summed).
std::vector<int64_t> ShortCurrencies(const GoodsPrices& price, const GameUser& user, int64_t n = 1);
// The buy-count dialog's price function over a unit price: n purchases as a flat list; no price (an
// empty list) for n ≤ 0, past `maximum` when it is not 0 (the day's allowance), or past the range.
BuyPropCost PerCountCost(GoodsPrices unit, int64_t maximum);

class ShopModel {
public:
  explicit ShopModel(ShopPolicy policy) : policy_(std::move(policy)) {}

  // Fresh goods (a load or a refresh): a confirmation still open for the old goods is dropped.
  void Load(std::vector<Goods> rows);
  const std::vector<Goods>& Rows() const { return rows_; }
  const Goods* Row(std::size_t i) const { return i < rows_.size() ? &rows_[i] : nullptr; }
  const ShopPolicy& Policy() const { return policy_; }

  // A row's status for a lord of `lord` and `vip`; a row the reply spelled wrongly shows bought out.
  GoodsStatus Status(std::size_t i, int64_t lord, int64_t vip) const;
  bool CanBuy(std::size_t i, int64_t lord, int64_t vip) const {
    return Row(i) && Status(i, lord, vip) == GoodsStatus::OnSale;
  }
  // How many cells the screen fills, and whether cell `cell` shows (a row, or an empty cell the policy
  // keeps).
  std::size_t Cells() const { return policy_.cells ? policy_.cells : rows_.size(); }
  bool CellShown(std::size_t cell) const { return cell < rows_.size() || !policy_.hideEmptyCells; }

  // A purchase of `times` went through: the row has that many fewer left.
  void Bought(std::size_t i, int64_t times = 1);
  // Row i goes behind the others (false, with nothing moved, for a row the shop does not have).
  bool PutDown(std::size_t i);
  // Going from the last row to the first, each row `down` names goes behind the others: the rest keep
  // their order in front, and the rows put down follow in the reverse of their order before.
  void PutDownWhere(const std::function<bool(const Goods&)>& down);

  // The price a reply says was paid: any item (an id above 0) and an amount above 0 within the range of
  // counts and not above what the player holds of that item. Otherwise nothing, and `why` says so.
  std::optional<GoodsPrice> TakenPrice(const std::optional<GoodsPrice>& price, const GameUser& user,
                                       std::string& why) const;
  // The same for a price of several pairs paid `times` over: each pair judged so, and each currency's
  // whole amount against what the player holds. One pair refused refuses the whole price, so a payment
  // is never taken in part; the answer is every pair with its amount times `times`.
  static std::optional<GoodsPrices> TakenPrice(const GoodsPrices& price, int64_t times, const GameUser& user,
                                               std::string& why);

  // The buy confirmation: its opening number for row `i`, and the answer that carries a number. Only the
  // shop's own opening counts, once, and only while the row still holds the goods it was opened for.
  void AwaitConfirmation(DialogOpening opening, std::size_t i);
  std::optional<std::size_t> Confirmed(DialogOpening answer);
  bool Awaiting() const { return pending_.has_value(); }
  // The confirmation's tag of row `i` (the policy's tag and the cell number from 1), and the row a tag
  // names: only the policy's tag followed by the number of a cell the shop has.
  std::string ConfirmTag(std::size_t i) const;
  std::optional<std::size_t> RowOfTag(std::string_view tag) const;

private:
  struct Pending {
    DialogOpening opening = 0;
    std::size_t index = 0;
    int64_t key = 0, id = 0;
  };
  ShopPolicy policy_;
  std::vector<Goods> rows_;
  std::optional<Pending> pending_;
};

}  // namespace client
