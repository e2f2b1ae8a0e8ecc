// The festival requests, which carry two events told apart by the information reply's `flag`: the
// festival (0: daily logins, single recharges, gems spent and an exchange of its coins) and the artifact
// recharge event (1: cumulative recharge tiers). Every reply succeeds on a `result` of "" or null.
#pragma once

#include <array>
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
// more). Every count below is a whole number of 0 or more.
struct FestLogonWire {
  int64_t used = 0;  // 0 or 1
  std::vector<int64_t> rewards;
};
struct FestSingleWire {
  int64_t cost = 0;  // the channel amount of one recharge
  int64_t count = 0, limit = 0, used = 0;
  std::vector<int64_t> reward;
};
struct FestSpendWire {
  int64_t spend = 0;
  int64_t used = 0;  // 0 or 1
  std::vector<int64_t> reward;
};
struct FestSaleWire {
  std::vector<int64_t> price;  // (item id, count) pairs paid per unit, at least one
  std::array<int64_t, 2> goods{};
  int64_t limit = 0, used = 0;
};
struct FestCumWire {
  int64_t cost = 0;  // the channel amount to reach
  int64_t used = 0;  // 0 or 1
  std::array<int64_t, 2> reward{};
};

// The running event. `flag` absent or null: none runs, and nothing else is read. With 0 the festival's
// `coins` (exactly four whole numbers), `start` and `end` (eight digits, as a number or a text) are
// required, its lists may be absent; with 1 `cum` and `end` are required and `festCums` may be absent or
// empty (the screen judges that). A `flag` of another value, a row of another shape or a date of another
// form fails the reply, naming the field.
struct FestivalInfoReply {
  static constexpr std::string_view Name = "RequestFestivalInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static constexpr int64_t kFestival = 0, kArtifact = 1;
  std::string result;
  std::optional<int64_t> flag;
  std::string name, desc;
  std::array<int64_t, 4> coins{};
  int64_t spend = 0;
  int64_t islog = 0;
  std::string start, end;  // eight digits
  std::vector<FestLogonWire> festLogons;
  std::vector<FestSingleWire> festSingles;
  std::vector<FestSpendWire> festSpends;
  std::vector<FestSaleWire> festSales;
  int64_t cum = 0;
  std::vector<FestCumWire> festCums;

  static Decoded<FestivalInfoReply> Decode(const host::Json& reply);
};

struct RequestFestivalInfo {
  static constexpr std::string_view Name = "RequestFestivalInfo";
  using Reply = FestivalInfoReply;
  void Encode(Payload&) const {}
};

// A claim's or a purchase's awards, {id, count, hid} each (absent or null: none).
struct FestivalGetReply {
  static constexpr std::string_view Name = "RequestFestivalGet";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<FestivalGetReply> Decode(const host::Json& reply);
};

// `mode` 0 the next login day (no `index`), 1 a single-recharge row, 2 a gem-spend row, 3 an artifact
// tier, `index` the row from 0.
struct RequestFestivalGet {
  static constexpr std::string_view Name = "RequestFestivalGet";
  using Reply = FestivalGetReply;
  int64_t mode = 0;
  int64_t index = 0;
  void Encode(Payload& out) const {
    out.Int("mode", mode);
    if (mode != 0) out.Int("index", index);
  }
};

struct FestivalBuyReply {
  static constexpr std::string_view Name = "RequestFestivalBuy";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<FestivalBuyReply> Decode(const host::Json& reply);
};

// `index` the exchange row from 0, `count` the units bought.
struct RequestFestivalBuy {
  static constexpr std::string_view Name = "RequestFestivalBuy";
  using Reply = FestivalBuyReply;
  int64_t index = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("index", index).Int("count", count); }
};

}  // namespace client::protocol
