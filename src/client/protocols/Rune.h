// The rune dungeon's messages: its state, the hammer packs, a hit on a box, the guardian's fight, the next
// floor, the resets, last week's faction award, and its discount shop's goods and purchase.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/ShopGoods.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

inline constexpr int64_t kRuneFloors = 10;
inline constexpr int64_t kRuneFactions = 4;
inline constexpr std::size_t kRuneBest = 2;

// A box state of `objects` (0 closed, 1 to 6 opened with their outcome, 9 cracked).
constexpr bool IsRuneBoxState(int64_t s) { return (s >= 0 && s <= 6) || s == 9; }

// The state of the run. Read without testing `result`; a text there is still shown to the player and
// the reply then carries nothing else. Otherwise every field must be there: `hammer` (negative: no pack
// bought yet), `isFree`, `count`, `revert` (whole, 0 or more), `level` (1 to 11), `best` (a list of at
// most two awards), `group` (1 to 4), `rank` (last week's unclaimed place, 0 to 4), `objects` (box
// states 0 to 6 or 9) and `scores` (four whole numbers, factions 1 to 4); the error line names the field.
struct RuneInfoReply {
  static constexpr std::string_view Name = "RequestRuneInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  int64_t hammer = 0, isFree = 0, count = 0, revert = 0, level = 1, group = 1, rank = 0;
  host::JsonBox best = host::JsonBox::Array();
  std::vector<int64_t> objects;
  std::array<int64_t, kRuneFactions> scores{};
  static Decoded<RuneInfoReply> Decode(const host::Json& reply);
};

struct RequestRuneInfo {
  static constexpr std::string_view Name = "RequestRuneInfo";
  using Reply = RuneInfoReply;
  void Encode(Payload&) const {}
};

// A hammer pack: `gem`, the gems the pack cost (absent or null: none; otherwise whole, 0 or more).
struct RuneHammerReply {
  static constexpr std::string_view Name = "RequestRuneHammer";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t gem = 0;
  static Decoded<RuneHammerReply> Decode(const host::Json& reply);
};

struct RequestRuneHammer {
  static constexpr std::string_view Name = "RequestRuneHammer";
  using Reply = RuneHammerReply;
  int64_t mode = 1;  // the pack, 1 to 3
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// A hit: `effect`, the box's new state (a whole number; the screen judges its value), `awards` (a list,
// absent or null: none).
struct RuneDigReply {
  static constexpr std::string_view Name = "RequestRuneDig";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t effect = 0;
  host::JsonBox awards = host::JsonBox::Array();
  static Decoded<RuneDigReply> Decode(const host::Json& reply);
};

struct RequestRuneDig {
  static constexpr std::string_view Name = "RequestRuneDig";
  using Reply = RuneDigReply;
  int64_t index = 0;  // the box's place in the grid, from 1
  void Encode(Payload& out) const { out.Int("index", index); }
};

// The guardian's fight: on success the whole reply goes to the battle player. `win` must be a whole
// number and `awards` a list (absent or null: none).
struct RuneFightReply {
  static constexpr std::string_view Name = "RequestRuneFight";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t win = 0;
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox reply;
  static Decoded<RuneFightReply> Decode(const host::Json& reply);
};

struct RequestRuneFight {
  static constexpr std::string_view Name = "RequestRuneFight";
  using Reply = RuneFightReply;
  void Encode(Payload&) const {}
};

// The floor's clearance: `awards` (a list), `score` and `groupScore` (whole numbers; absent: 0).
struct RuneStepReply {
  static constexpr std::string_view Name = "RequestRuneStep";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  int64_t score = 0, groupScore = 0;
  static Decoded<RuneStepReply> Decode(const host::Json& reply);
};

struct RequestRuneStep {
  static constexpr std::string_view Name = "RequestRuneStep";
  using Reply = RuneStepReply;
  void Encode(Payload&) const {}
};

// A reset (mode 0) or a change of destiny (mode 1): `gem`, the gems a reset cost (absent or null: none).
struct RuneResetReply {
  static constexpr std::string_view Name = "RequestRuneReset";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t gem = 0;
  static Decoded<RuneResetReply> Decode(const host::Json& reply);
};

struct RequestRuneReset {
  static constexpr std::string_view Name = "RequestRuneReset";
  using Reply = RuneResetReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// Last week's faction award: `awards` (a list).
struct GetRuneAwardsReply {
  static constexpr std::string_view Name = "RequestGetRuneAwards";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  static Decoded<GetRuneAwardsReply> Decode(const host::Json& reply);
};

struct RequestGetRuneAwards {
  static constexpr std::string_view Name = "RequestGetRuneAwards";
  using Reply = GetRuneAwardsReply;
  void Encode(Payload&) const {}
};

// The discount shop's goods: `items`, rows with `disable`, whose `price` carries the gem price second.
// Read without testing `result`.
struct RuneStoreReply {
  static constexpr std::string_view Name = "RequestRuneStore";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  std::vector<ShopGoodsRow> items;
  static Decoded<RuneStoreReply> Decode(const host::Json& reply);
};

struct RequestRuneStore {
  static constexpr std::string_view Name = "RequestRuneStore";
  using Reply = RuneStoreReply;
  void Encode(Payload&) const {}
};

// A purchase: `awards`, the goods bought (a list).
struct RuneStoreBuyReply {
  static constexpr std::string_view Name = "RequestRuneStoreBuy";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  static Decoded<RuneStoreBuyReply> Decode(const host::Json& reply);
};

struct RequestRuneStoreBuy {
  static constexpr std::string_view Name = "RequestRuneStoreBuy";
  using Reply = RuneStoreBuyReply;
  int64_t index = 0;  // the row's place in the list, from 1
  void Encode(Payload& out) const { out.Int("index", index); }
};

}  // namespace client::protocol
