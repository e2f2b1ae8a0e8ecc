// The guild's messages. "RequestGroupInfo" gives the guild record of the player's guild, or none when
// he belongs to no guild; it succeeds only on a `result` of "".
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
#include "host/core/Json.h"

namespace client::protocol {

// A member of the guild. `gm` 9 is the leader, 8 a vice leader, anything else an ordinary member.
struct GuildMember {
  int64_t id = 0;  // the role id; its server is the id modulo 1000
  std::string name;
  int64_t gm = 0;
  int64_t level = 0;
  int64_t power = 0;
  int64_t vip = 0;  // absent reads as 0
  int64_t icon = 0;
  std::vector<int64_t> heros;  // up to six; the lord (an id above 90000) is among them
  int64_t cb = 0;              // contribution today
  int64_t cbs = 0;             // contribution in total
  int64_t last = 0;            // server epoch seconds of the last login
};

// An application waiting for the leader or a vice leader (`icon` 0: none).
struct GuildApplicant {
  int64_t id = 0;
  std::string name;
  int64_t level = 0;
  int64_t power = 0;
  int64_t vip = 0;
  int64_t icon = 0;
  std::vector<int64_t> heros;
};

// The guild record. `approval` 0 admits applicants at once, 1 waits for a decision.
struct GuildInfo {
  int64_t gid = 0;
  std::string name;
  int64_t level = 0;
  int64_t exp = 0;
  int64_t icon = 0;  // emblem 0 to 3
  std::string notify;
  std::string desc;
  int64_t approval = 0;
  std::vector<GuildMember> roles;
  std::vector<GuildApplicant> pres;
};

// A guild as the list and the searches give it; one without a `lord` is not listed.
struct GuildSummary {
  int64_t gid = 0;
  std::string name;
  int64_t level = 0;
  int64_t count = 0;
  std::optional<std::string> lord;
  int64_t icon = 0;  // emblem 0 to 3
  int64_t zone = 0;
  std::string desc;
};

// A row of a guild ranking, in the server's order from place 1. `value` is, on the raid ranking, the
// stage reached (a `Guildraid` key).
struct GuildRankRow {
  int64_t gid = 0;
  std::string name;
  std::string leader;
  int64_t level = 0;
  int64_t count = 0;
  int64_t limit = 0;
  int64_t value = 0;
  int64_t icon = 0;
};

// The guild raid's state: the current stage, the progress against its camps 1 to 4 (at [1] to [4], 100
// beaten), the player's challenges, the next refresh (server epoch seconds), the boxes taken from the
// camps' pools (at [1] to [4]) and the damage list.
struct GuildDamage {
  std::string name;
  int64_t count = 0;
  int64_t harm = 0;
  int64_t icon = 0;
};
struct GuildScene {
  int64_t scene = 0;
  std::array<int64_t, 5> progress{};
  int64_t count = 0;
  int64_t time = 0;
  int64_t buyCount = 0;
  std::array<int64_t, 5> fetch{};
  std::vector<GuildDamage> roles;
};

// The state read: a guild record, or none (absent or null) for a player in no guild. Every member and
// applicant needs its `id`; lists may be absent (empty), never of another kind.
struct GroupInfoReply {
  static constexpr std::string_view Name = "RequestGroupInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  std::optional<GuildInfo> info;

  static Decoded<GroupInfoReply> Decode(const host::Json& reply);
};

struct RequestGroupInfo {
  static constexpr std::string_view Name = "RequestGroupInfo";
  using Reply = GroupInfoReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
