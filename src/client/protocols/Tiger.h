// The limited-time event hub's requests: the whole state of the event period ("RequestTigerInfo") and
// the four actions on it (a claim, a purchase, a wheel spin, a dice roll or milestone claim). Every reply
// succeeds on a `result` of "" or null; only the information reply's failure is silent (the screen shows
// no toast for it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// Reward lists are flat: item id, count, item id, count ... (an even number of whole numbers of 0 or
// more). Every count below is a whole number of 0 or more; recharge amounts are hundredths (cents).
struct TigerLogonRow {
  int64_t used = 0;  // 0 or 1
  std::vector<int64_t> rewards;
};
struct TigerLogons {
  int64_t islog = 0;  // 0 or 1
  std::vector<TigerLogonRow> items;
};
struct TigerSingleRow {
  int64_t cost = 0;  // hundredths
  int64_t count = 0, limit = 0, used = 0;
  std::vector<int64_t> reward;
};
struct TigerSaleRow {
  std::vector<int64_t> price;  // one or two (item id, amount) pairs per purchase
  int64_t goodsId = 0, goodsCount = 0;
  int64_t limit = 0, used = 0;
};
// A wheel: twelve slots (id, count, taken 0 or 1) and twelve thresholds.
struct TigerWheel {
  static constexpr std::size_t kSlots = 12;
  int64_t no = 0, count = 0;
  std::vector<int64_t> goods;  // 36 numbers
  std::vector<int64_t> cost;   // 12 numbers
};
struct TigerPack {
  int64_t k = 0;           // the rolls that reach the pack
  std::vector<int64_t> v;  // claimed flag (0 open), then one or two (id, count) pairs
};
struct TigerRider {
  static constexpr int64_t kCells = 30;
  int64_t index = 0;  // the marker's cell as sent, 0 to 29
  int64_t total = 0, count = 0;
  std::vector<int64_t> goods;     // 60 numbers: (id, count) per cell, cell 1 first
  std::vector<TigerPack> awards;  // ascending `k`
};
// A day row of the consecutive recharge or consumption.
struct TigerDayRow {
  int64_t day = 1;     // 1, 2 ...
  int64_t status = 0;  // 0 not met, 1 claimable, 2 claimed
  std::vector<int64_t> reward;
};
struct TigerDays {
  int64_t need = 0;  // `charge` (hundredths) or `fee` (gems) needed each day
  int64_t days = 0;  // `chargeDays` or `feeDays`
  std::vector<TigerDayRow> items;
};
// A cumulative row: `cost` (hundredths) of `cums`, `spend` (gems) of `spends`. `used` is kept as sent:
// the screen drops a row whose `used` is neither 0 nor 1.
struct TigerCumRow {
  int64_t need = 0;
  int64_t used = 0;
  std::vector<int64_t> reward;
};

// The event period. `start` and `end` (eight digits naming a calendar day, as a number or a text; `end`
// not before `start`) are required on success; the ten blocks are each an object, or absent (missing,
// null or ""): that sub-event does not run. A block of another kind, a row of another shape, a wheel
// without its 36 and 12 numbers, a dice board without its 60, a marker outside 0 to 29 or a milestone
// key that is no number fails the reply, naming the field.
struct TigerInfoReply {
  static constexpr std::string_view Name = "RequestTigerInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t start = 0, end = 0;  // YYYYMMDD
  int64_t spend = 0, cum = 0, charge = 0, fee = 0;
  std::optional<TigerLogons> logons;
  std::optional<std::vector<TigerSingleRow>> singles;
  std::optional<std::vector<TigerSaleRow>> sales;
  std::optional<TigerWheel> lottory, conlottory;
  std::optional<TigerRider> rider;
  std::optional<TigerDays> charges, fees;
  std::optional<std::vector<TigerCumRow>> cums, spends;

  static Decoded<TigerInfoReply> Decode(const host::Json& reply);
};

struct RequestTigerInfo {
  static constexpr std::string_view Name = "RequestTigerInfo";
  using Reply = TigerInfoReply;
  void Encode(Payload&) const {}
};

// A claim's or a purchase's awards, {id, count, hid} each (absent or null: none).
struct TigerGetReply {
  static constexpr std::string_view Name = "RequestTigerGet";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<TigerGetReply> Decode(const host::Json& reply);
};

// `mode` 1 the next login day (no `index`), 4 a single-recharge row, 7 and 9 a consecutive day (`day`
// − 1), 8 and 10 a cumulative row (its place in the received list, from 0).
struct RequestTigerGet {
  static constexpr std::string_view Name = "RequestTigerGet";
  using Reply = TigerGetReply;
  int64_t mode = 1;
  int64_t index = 0;
  void Encode(Payload& out) const {
    out.Int("mode", mode);
    if (mode != 1) out.Int("index", index);
  }
};

struct TigerBuyReply {
  static constexpr std::string_view Name = "RequestTigerBuy";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<TigerBuyReply> Decode(const host::Json& reply);
};

// `index` the sale row from 0, `count` the units bought.
struct RequestTigerBuy {
  static constexpr std::string_view Name = "RequestTigerBuy";
  using Reply = TigerBuyReply;
  int64_t index = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("index", index).Int("count", count); }
};

// A spin's prize and the won slot `number`, 0 to 11 (required on success).
struct TigerSpinReply {
  static constexpr std::string_view Name = "RequestTigerSpin";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  int64_t number = 0;

  static Decoded<TigerSpinReply> Decode(const host::Json& reply);
};

// `mode` 3 the recharge wheel, 5 the consumption wheel.
struct RequestTigerSpin {
  static constexpr std::string_view Name = "RequestTigerSpin";
  using Reply = TigerSpinReply;
  int64_t mode = 3;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// A roll's or a milestone's awards and `number`: the die's face for one roll, the marker's final cell
// (0 to 29) for ten; a milestone claim does not read it. When present it is a whole number; the screen
// judges its range by the request it answers.
struct TigerRiderReply {
  static constexpr std::string_view Name = "RequestTigerRider";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::optional<int64_t> number;

  static Decoded<TigerRiderReply> Decode(const host::Json& reply);
};

// {0, 1} one roll, {0, 10} ten rolls, {k, 0} the milestone pack of k rolls.
struct RequestTigerRider {
  static constexpr std::string_view Name = "RequestTigerRider";
  using Reply = TigerRiderReply;
  int64_t total = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("total", total).Int("count", count); }
};

}  // namespace client::protocol
