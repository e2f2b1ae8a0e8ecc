// The expedition tower's messages: its state, a fight at one difficulty, the sweep of a section's scenes
// left, a buff choice, the reset and the ranking by stars.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The highest `scene` a state may name: the rows of the tower's table (three difficulties a scene).
inline constexpr int64_t kFireRaidSceneLimit = 252;

// One buff offer: the attribute id and the value the choice would add.
struct FireRaidChoice {
  int64_t key = 0;
  int64_t value = 0;
};

// The tower's state as the server sends it. Every count is a whole number of 0 or more; `scene` lies
// from 1 to the scene limit; `starlist` holds at least the three scenes of the section.
struct FireRaidInfoReply {
  static constexpr std::string_view Name = "RequestFireRaidInfo";
  // The state is read without testing `result`; a text there is still shown to the player.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  int64_t scene = 0, stars = 0, peek = 0, peekScene = 0, leftStar = 0, left = 0, reset = 0;
  // Attribute id (as the wire spells the key) and value, in the order the reply gives them.
  std::vector<std::pair<std::string, int64_t>> buffs;
  std::vector<int64_t> starlist;
  std::vector<FireRaidChoice> choise;

  // Fails for a reply that is not an object, and for a state that lacks a field or holds one of the
  // wrong kind or out of range (the field named); a reply with a non-empty `result` decodes with only
  // that text.
  static Decoded<FireRaidInfoReply> Decode(const host::Json& reply);
};

struct RequestFireRaidInfo {
  static constexpr std::string_view Name = "RequestFireRaidInfo";
  using Reply = FireRaidInfoReply;
  void Encode(Payload&) const {}
};

// A fight at one difficulty. On success `win` is a whole number (1: won) and `awards` and `rewards` are
// lists (absent or null: empty); otherwise the reply does not decode.
struct FireRaidFightReply {
  static constexpr std::string_view Name = "RequestFireRaidFight";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t win = 0;
  host::JsonBox awards = host::JsonBox::Array();   // added by the battle player as it closes
  host::JsonBox rewards = host::JsonBox::Array();  // the chest, added by the screen
  host::JsonBox reply;                             // the whole reply, handed to the battle player

  static Decoded<FireRaidFightReply> Decode(const host::Json& reply);
};

// mode 0; `hard`: the difficulty, 1 to 3.
struct RequestFireRaidFight {
  static constexpr std::string_view Name = "RequestFireRaidFight";
  using Reply = FireRaidFightReply;
  int64_t hard = 1;
  void Encode(Payload& out) const { out.Int("mode", 0).Int("hard", hard); }
};

// The sweep of the section's scenes left: `awards` two entries a scene swept (its gold and its second
// award, in either order), `rewards` the section's chest. On success both are lists (absent or null:
// empty) of awards with a whole id and count, and `awards` holds pairs for at most the three scenes of a
// section; otherwise the reply does not decode.
struct FireRaidSweepReply {
  static constexpr std::string_view Name = "RequestFireRaidFight";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox rewards = host::JsonBox::Array();

  static Decoded<FireRaidSweepReply> Decode(const host::Json& reply);
};

// mode 1.
struct RequestFireRaidSweep {
  static constexpr std::string_view Name = "RequestFireRaidFight";
  using Reply = FireRaidSweepReply;
  void Encode(Payload& out) const { out.Int("mode", 1); }
};

struct FireRaidChoiceTag {
  static constexpr std::string_view Name = "RequestFireRaidChoice";
};
using FireRaidChoiceReply = Verdict<FireRaidChoiceTag, SuccessRule::Kind::EmptyOnly>;

// `index`: the offer's place, 0 to 2.
struct RequestFireRaidChoice {
  static constexpr std::string_view Name = "RequestFireRaidChoice";
  using Reply = FireRaidChoiceReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

// The reset: `gem`, the gems charged (absent or null: none). A `gem` that is not a whole number of 0 or
// more does not decode.
struct FireRaidResetReply {
  static constexpr std::string_view Name = "RequestFireRaidReset";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t gem = 0;

  static Decoded<FireRaidResetReply> Decode(const host::Json& reply);
};

struct RequestFireRaidReset {
  static constexpr std::string_view Name = "RequestFireRaidReset";
  using Reply = FireRaidResetReply;
  void Encode(Payload&) const {}
};

// One place of the ranking by stars; `rank` counts from 0.
struct FireRaidRankRow {
  int64_t id = 0;
  int64_t rank = 0;
  std::string name;
  int64_t star = 0;
};

// The ranking, the player's own place last. Read without testing `result`; `ranks` must be a list of
// entries whose `id`, `rank` and `star` are whole numbers of 0 or more (a missing name reads as "").
struct FireRaidRankReply {
  static constexpr std::string_view Name = "RequestFireRaidRank";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  std::vector<FireRaidRankRow> ranks;

  static Decoded<FireRaidRankReply> Decode(const host::Json& reply);
};

struct RequestFireRaidRank {
  static constexpr std::string_view Name = "RequestFireRaidRank";
  using Reply = FireRaidRankReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
