// The world boss's messages: the boss and the player's own record, the shared HP, an attack, an inspire
// and the two damage lists of the day.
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

// The boss of the day and the player's own figures. A non-empty `result` is the refusal to toast and
// nothing else is read. Otherwise `dto` must be an object with a whole `level` of 1 or more and a whole
// `life`; `topharm`, `harm`, `rank` and `grank` are whole when given (0 when absent), `killer` a text or
// null; `courage` a flat list of whole attribute id and value pairs (an odd count does not decode);
// `left` a whole count of 0 or more and `next` a whole epoch second. Any other shape fails the decode
// naming the field, so the records read before stay.
struct BossInfoReply {
  static constexpr std::string_view Name = "RequestBossInfo";
  std::string result;
  int64_t level = 0;
  int64_t life = 0;  // as the server sent it; the boss record clamps it to its full HP
  std::optional<std::string> killer;
  int64_t topharm = 0, harm = 0;
  int64_t rank = 0, grank = 0;  // places from 1; 0 or less: not listed
  std::vector<std::pair<int64_t, int64_t>> courage;
  int64_t left = 0;
  int64_t next = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<BossInfoReply> Decode(const host::Json& reply);
};

struct RequestBossInfo {
  static constexpr std::string_view Name = "RequestBossInfo";
  using Reply = BossInfoReply;
  void Encode(Payload&) const {}
};

// The boss's current HP. Its verdict stands in `res`, not `result`: "", null or absent succeeds; any
// other value makes the reply one to ignore (`ok` false, no toast). A success needs a whole `life`.
struct BossLifeReply {
  static constexpr std::string_view Name = "RequestBossLife";
  bool ok = false;
  int64_t life = 0;

  static constexpr SuccessRule Success = SuccessRule::VerdictIn("res");
  static Decoded<BossLifeReply> Decode(const host::Json& reply);
};

struct RequestBossLife {
  static constexpr std::string_view Name = "RequestBossLife";
  using Reply = BossLifeReply;
  void Encode(Payload&) const {}
};

// An attack computed by the server. On success `harm` is a whole count of 0 or more (a negative one does
// not decode), `awards` a list of award entries (absent or null: none), `kill` 1 when it killed the boss.
struct BossFightReply {
  static constexpr std::string_view Name = "RequestBossFight";
  std::string result;
  int64_t harm = 0;
  bool kill = false;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<BossFightReply> Decode(const host::Json& reply);
};

struct RequestBossFight {
  static constexpr std::string_view Name = "RequestBossFight";
  using Reply = BossFightReply;
  void Encode(Payload&) const {}
};

// One inspire: the attribute the server raised and its value for the next attack, both whole.
struct BossCourageReply {
  static constexpr std::string_view Name = "RequestBossCourage";
  std::string result;
  int64_t key = 0;
  int64_t val = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<BossCourageReply> Decode(const host::Json& reply);
};

struct RequestBossCourage {
  static constexpr std::string_view Name = "RequestBossCourage";
  using Reply = BossCourageReply;
  void Encode(Payload&) const {}
};

// A row of a damage list: `id` is the player's `uid` or the guild's `gid`. A row must be an object with a
// whole `id`, a text `name` and a whole `harm` of 0 or more; `guild` is a text or null; a `rank` given
// with the row must not be below 0.
struct BossRankRow {
  int64_t id = 0;
  std::string name;
  std::string guild;
  int64_t harm = 0;
};

// Today's players by damage, in place order.
struct BossRankReply {
  static constexpr std::string_view Name = "RequestBossRank";
  std::string result;
  std::vector<BossRankRow> roles;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<BossRankReply> Decode(const host::Json& reply);
};

struct RequestBossRank {
  static constexpr std::string_view Name = "RequestBossRank";
  using Reply = BossRankReply;
  void Encode(Payload&) const {}
};

// Today's guilds by damage, in place order.
struct BossGroupRankReply {
  static constexpr std::string_view Name = "RequestBossGroupRank";
  std::string result;
  std::vector<BossRankRow> guilds;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<BossGroupRankReply> Decode(const host::Json& reply);
};

struct RequestBossGroupRank {
  static constexpr std::string_view Name = "RequestBossGroupRank";
  using Reply = BossGroupRankReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
