// The arena's messages: the arena's state with its list of peers, a challenge, a sweep and the ladder's
// best players. A peer comes in the wire shape here; records/ArenaRecords.h builds the screen's records
// (the lord-first order of a line-up) from it.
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

// One gear slot of a peer's unit; no `id` is an empty slot (a JSON null in the list).
struct ArenaEquipWire {
  std::optional<int64_t> id;
  int64_t level = 0;
};

// One line-up position of a peer; no `id` is an empty position (a JSON null in the list).
struct ArenaHeroWire {
  std::optional<int64_t> id;
  int64_t level = 0;
  int64_t grade = 0;
  int64_t skin = 0;
  std::vector<ArenaEquipWire> equips;  // in slot order
};

// A player of the ladder: `rank` is its place counted from 0.
struct ArenaPeerWire {
  int64_t id = 0;
  int64_t rank = 0;
  int64_t icon = 0;
  std::string name;
  int64_t power = 0;
  int64_t level = 0;
  std::vector<ArenaHeroWire> formation;  // at most six, in line-up order
};

// Reads a list of peers: fails, naming the field ("peers[3].rank is below 0"), for a peer that is not an
// object, lacks a whole `id` or `rank`, has a negative `rank`, a `name` that is not text, a fractional
// `power`, `level` or `icon`, more than six `formation` entries or one that is neither an object nor
// null, or `equips` that is not a list.
Decoded<std::vector<ArenaPeerWire>> DecodeArenaPeers(const host::Json* list, std::string_view field);

// The arena's state. Read without a `result` test beyond a refusal's text: a reply that lacks one of its
// four fields does not decode, so the screen keeps the last state.
struct ArenaInfoReply {
  static constexpr std::string_view Name = "RequestArenaInfo";
  std::string result;  // a text other than "" is the refusal to toast; nothing else is read then
  int64_t rank = 0;    // the own place counted from 0
  int64_t honor = 0;
  int64_t spirit = 0;
  std::vector<ArenaPeerWire> peers;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<ArenaInfoReply> Decode(const host::Json& reply);
};

struct RequestArenaInfo {
  static constexpr std::string_view Name = "RequestArenaInfo";
  using Reply = ArenaInfoReply;
  void Encode(Payload&) const {}
};

// A challenge's outcome. On success `win` is a whole number (1 won, -1 the list had changed and nothing
// was fought, anything else lost), `awards` and `rewards` lists (absent or null: empty); the whole reply
// is kept for the battle player, which reads `data`, `rank`, `rankBefore`, `awards` and `rewards`.
struct ArenaFightReply {
  static constexpr std::string_view Name = "RequestArenaFight";
  std::string result;
  int64_t win = 0;
  std::optional<int64_t> rank;  // the new own place counted from 0; below 0 or absent: unchanged
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox rewards = host::JsonBox::Array();
  host::JsonBox reply;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<ArenaFightReply> Decode(const host::Json& reply);
};

// `index`: the peer's position in the list counted from 0.
struct RequestArenaFight {
  static constexpr std::string_view Name = "RequestArenaFight";
  using Reply = ArenaFightReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("mode", 0).Int("index", index); }
};

// A sweep's outcome: the energy after the fights and everything they won. A reply without a whole
// `spirit` still decodes (its awards are the player's); the screen names the field and keeps the energy.
struct ArenaSweepReply {
  static constexpr std::string_view Name = "RequestArenaFight";
  std::string result;
  std::optional<int64_t> spirit;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<ArenaSweepReply> Decode(const host::Json& reply);
};

// The same message with `mode` the number of fights (1 or more).
struct RequestArenaSweep {
  static constexpr std::string_view Name = "RequestArenaFight";
  using Reply = ArenaSweepReply;
  int64_t index = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("index", index).Int("mode", count); }
};

// The ladder's best players, in ladder order (the first is place 1). No `result` test.
struct ArenaRanksReply {
  static constexpr std::string_view Name = "RequestArenaRanks";
  std::vector<ArenaPeerWire> ranks;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails when `ranks` is not a list or holds a peer the list rules refuse.
  static Decoded<ArenaRanksReply> Decode(const host::Json& reply);
};

struct RequestArenaRanks {
  static constexpr std::string_view Name = "RequestArenaRanks";
  using Reply = ArenaRanksReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
