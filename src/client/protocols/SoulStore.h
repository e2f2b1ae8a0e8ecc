// The hero store's three messages: the six goods with the next timed refresh and the early refreshes
// left, a purchase, and a paid early refresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// A (currency item id, amount) pair as the wire spells it: a list of two whole numbers.
using PricePair = std::pair<int64_t, int64_t>;
std::optional<PricePair> ReadPricePair(const host::Json* value);

// One goods row. A row whose `price` is no pair or whose `limit` is no whole number of 0 or more keeps
// its place (cell i shows row i) but is not for sale: `fault` says why.
struct SoulStoreRow {
  int64_t key = 0;
  int64_t id = 0;
  int64_t count = 1;
  std::optional<PricePair> price;
  int64_t limit = 0;  // purchases left; 0: sold out
  std::string fault;
};

// The rows of `normal`; false when it is not a list. `faults` gets one line per faulty row.
bool ReadSoulStoreRows(const host::Json& reply, std::vector<SoulStoreRow>& rows,
                       std::vector<std::string>& faults);

struct HeroStoreReply {
  static constexpr std::string_view Name = "RequestHeroStore";
  std::string result;
  std::vector<SoulStoreRow> normal;
  std::optional<int64_t> flushtime, flushcount;
  std::vector<std::string> faults;

  // The store reads no `result`; a non-empty text still means the goods cannot be trusted.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails for a reply that is not an object or whose `normal` is not a list.
  static Decoded<HeroStoreReply> Decode(const host::Json& reply);
};

struct RequestHeroStore {
  static constexpr std::string_view Name = "RequestHeroStore";
  using Reply = HeroStoreReply;
  void Encode(Payload&) const {}
};

struct HeroStoreBuyReply {
  static constexpr std::string_view Name = "RequestHeroStoreBuy";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::optional<PricePair> price;  // none when the reply's `price` is no pair of two whole numbers
  std::string fault;               // what was wrong with a successful reply's `awards` or `price`

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<HeroStoreBuyReply> Decode(const host::Json& reply);
};

// `key`: the row's place among the goods, from 0; `count`: the row's `count`.
struct RequestHeroStoreBuy {
  static constexpr std::string_view Name = "RequestHeroStoreBuy";
  using Reply = HeroStoreBuyReply;
  int64_t key = 0;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("key", key).Int("count", count); }
};

struct FlushHeroStoreReply {
  static constexpr std::string_view Name = "RequestFlushHeroStore";
  std::string result;
  std::vector<SoulStoreRow> normal;
  std::optional<int64_t> flushcount;
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  // A success whose `normal` is not a list fails: the goods stay and nothing is paid.
  static Decoded<FlushHeroStoreReply> Decode(const host::Json& reply);
};

struct RequestFlushHeroStore {
  static constexpr std::string_view Name = "RequestFlushHeroStore";
  using Reply = FlushHeroStoreReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
