// The cross-server arena's messages: its state with the opponents of other servers and the robots, a
// challenge or a sweep, and the warrior store's goods and a purchase.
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

// The cross-server arena's state. `peers` is kept in its wire shape, each entry checked: the screen
// builds its player views from it (RanksView). A null or empty `info.peers` decodes as an empty list.
struct HotArenaInfoReply {
  static constexpr std::string_view Name = "RequestHotArenaInfo";
  static constexpr std::size_t kSlots = 6;
  std::string result;  // a text other than "" is the refusal; nothing else is read then
  host::JsonBox peers = host::JsonBox::Array();
  bool noPeers = false;  // `info.peers` was null or empty
  int64_t rank = 0;      // the own server rank, from 0
  // The server's warrior coins; none when absent or not a whole number (`yscoinFault` says why).
  std::optional<int64_t> yscoin;
  std::string yscoinFault;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails, naming the field, for a reply without `info` or a whole `info.rank`, a `peers` that is not a
  // list, an entry that is not an object, lacks a whole `uid` or has a `rank` that is not whole, more
  // than six `formation` slots, a slot that is neither an object nor null, or `equipStructs` that is
  // neither a list nor null.
  static Decoded<HotArenaInfoReply> Decode(const host::Json& reply);
};

struct RequestHotArenaInfo {
  static constexpr std::string_view Name = "RequestHotArenaInfo";
  using Reply = HotArenaInfoReply;
  void Encode(Payload&) const {}
};

// A challenge's or a sweep's outcome; the whole reply is kept for the battle player.
struct HotArenaFightReply {
  static constexpr std::string_view Name = "RequestHotArenaFight";
  std::string result;
  int64_t win = 0;                // -1: the ranking changed and nothing was fought; 0: lost; else won
  std::string data;               // the battle, or "" (absent or null) when there is nothing to play back
  std::optional<int64_t> spirit;  // the energy after the fights; none when absent
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox reply;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails for a `win` that is absent or not whole, a `data` that is not text, a `spirit` or `rank` that
  // is not whole, or `awards` that is no award list.
  static Decoded<HotArenaFightReply> Decode(const host::Json& reply);
};

// `rank`: the target's server rank; `mode`: 0 a challenge, n >= 1 a sweep of n fights.
struct RequestHotArenaFight {
  static constexpr std::string_view Name = "RequestHotArenaFight";
  using Reply = HotArenaFightReply;
  int64_t rank = 0;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("rank", rank).Int("mode", mode); }
};

// One goods row of the warrior store.
struct WarriorGoodsWire {
  int64_t id = 0;
  int64_t count = 0;  // items per purchase
  int64_t used = 0;
  int64_t limit = 0;
  int64_t currency = 0, amount = 0;  // `price`: the currency and the amount per purchase
};

struct HotArenaStoreReply {
  static constexpr std::string_view Name = "RequestHotArenaStore";
  // None: `items` was absent or null.
  std::optional<std::vector<WarriorGoodsWire>> items;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails, naming the field, for `items` that is not a list or a good that is not an object, lacks a
  // whole `id`, `count`, `used` or `limit` of 0 or more, or whose `price` is not a pair of whole numbers
  // of 0 or more.
  static Decoded<HotArenaStoreReply> Decode(const host::Json& reply);
};

struct RequestHotArenaStore {
  static constexpr std::string_view Name = "RequestHotArenaStore";
  using Reply = HotArenaStoreReply;
  void Encode(Payload&) const {}
};

struct HotArenaBuyReply {
  static constexpr std::string_view Name = "RequestHotArenaBuy";
  std::string result;
  std::optional<host::JsonBox> awards;  // none: absent or null

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails for `awards` that is present and no award list within the range of counts.
  static Decoded<HotArenaBuyReply> Decode(const host::Json& reply);
};

// `index`: the goods' position in the store's `items`, from 0; `count`: purchases.
struct RequestHotArenaBuy {
  static constexpr std::string_view Name = "RequestHotArenaBuy";
  using Reply = HotArenaBuyReply;
  int64_t index = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("index", index).Int("count", count); }
};

}  // namespace client::protocol
