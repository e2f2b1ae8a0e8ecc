// The artifact summon's and the essence shop's messages: the summon state asked before the screen opens
// and by the summon dot, a single or five purchase, the shop's goods (listed or refreshed) and one
// purchase. Every award list of a success is checked whole before anything is taken from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SoulStore.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// A success's `awards`: a list of objects, each with a whole `id` and a whole `count` of 0 or more.
// Gives what is wrong, or nothing; `absentOk` lets a missing or null list read as no awards.
std::optional<std::string> CheckAwardList(const host::Json& reply, bool absentOk);

struct ArtSummonInfoReply {
  static constexpr std::string_view Name = "RequestArtSummonInfo";
  std::string result;  // "" on success, else the toast
  bool free = false;   // a free single is available (only a `free` of 1 says so)
  int64_t count = 0;   // purchases left today, as sent (a negative one is judged as 0)
  int64_t total = 0;   // purchases counted towards the guarantee
  std::string fault;   // a success's field that was not as it should be, for the error line

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // A success without whole `count` and `total` fails: no screen state could be drawn from it.
  static Decoded<ArtSummonInfoReply> Decode(const host::Json& reply);
};

struct RequestArtSummonInfo {
  static constexpr std::string_view Name = "RequestArtSummonInfo";
  using Reply = ArtSummonInfoReply;
  void Encode(Payload&) const {}
};

struct ArtSummonReply {
  static constexpr std::string_view Name = "RequestArtSummon";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // checked: every entry an object with whole id and count

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<ArtSummonReply> Decode(const host::Json& reply);
};

// `mode` 0: a single; 1: a five purchase.
struct RequestArtSummon {
  static constexpr std::string_view Name = "RequestArtSummon";
  using Reply = ArtSummonReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// One goods of the essence shop. A row whose `price` is no pair of a whole id and a positive amount, or
// whose `limit` is no whole number of 0 or more, keeps its cell but is never sold: `fault` says why.
struct ArtShopGoods {
  int64_t id = 0;
  int64_t count = 1;
  int64_t limit = 0;  // lord level x 10000 + VIP level; 0: never locked
  int64_t used = 0;   // 0: still on sale
  std::optional<PricePair> price;
  std::string fault;
};

struct ArtStoreReply {
  static constexpr std::string_view Name = "RequestArtStore";
  static constexpr std::size_t kMaxGoods = 8;
  std::string result;
  int64_t count = 0;  // refreshes made
  int64_t gem = 0;    // what this call cost
  std::vector<ArtShopGoods> store;
  std::vector<std::string> faults;  // one line per faulty row

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  // A success fails when `store` is not a list of at most eight goods, or `gem` or `count` is not a whole
  // number of 0 or more: neither the goods nor the charge could be trusted.
  static Decoded<ArtStoreReply> Decode(const host::Json& reply);
};

// `mode` 0: the goods as they are; 1: a paid refresh.
struct RequestArtStore {
  static constexpr std::string_view Name = "RequestArtStore";
  using Reply = ArtStoreReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

struct ArtStoreBuyReply {
  static constexpr std::string_view Name = "RequestArtStoreBuy";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::optional<PricePair> price;  // none when `price` is no pair of whole numbers

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<ArtStoreBuyReply> Decode(const host::Json& reply);
};

// `index`: the goods' place in the list, from 0.
struct RequestArtStoreBuy {
  static constexpr std::string_view Name = "RequestArtStoreBuy";
  using Reply = ArtStoreBuyReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

}  // namespace client::protocol
