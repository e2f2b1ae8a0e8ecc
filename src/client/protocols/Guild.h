// The guild's messages: the state read ("RequestGroupInfo": the guild record, or none for a player in no
// guild; "" only), the guild list, an application, the searches by name and by id and the founding, and
// the raid, donation and store replies the background re-read reads.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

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
inline constexpr int64_t kRaidStages = 72;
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

// The recommended guilds: `groups` (absent or null: none; each needs its `gid`) and the seconds left of
// the application cooldown `wait` (0 or more).
struct GroupRecommandsReply {
  static constexpr std::string_view Name = "RequestGroupRecommands";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  std::vector<GuildSummary> groups;
  int64_t wait = 0;

  static Decoded<GroupRecommandsReply> Decode(const host::Json& reply);
};

struct RequestGroupRecommands {
  static constexpr std::string_view Name = "RequestGroupRecommands";
  using Reply = GroupRecommandsReply;
  void Encode(Payload&) const {}
};

struct GroupJoinTag {
  static constexpr std::string_view Name = "RequestGroupJoin";
};
using GroupJoinReply = Verdict<GroupJoinTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupJoin {
  static constexpr std::string_view Name = "RequestGroupJoin";
  using Reply = GroupJoinReply;
  int64_t gid = 0;
  void Encode(Payload& out) const { out.Int("gid", gid); }
};

struct GroupCreateTag {
  static constexpr std::string_view Name = "RequestGroupCreate";
};
using GroupCreateReply = Verdict<GroupCreateTag, SuccessRule::Kind::EmptyOrNull>;

// New guilds start with automatic admission (`approval` 0).
struct RequestGroupCreate {
  static constexpr std::string_view Name = "RequestGroupCreate";
  using Reply = GroupCreateReply;
  std::string name;
  int64_t icon = 0;
  int64_t approval = 0;
  void Encode(Payload& out) const {
    out.Text("name", name);
    out.Int("icon", icon);
    out.Int("approval", approval);
  }
};

// A search's find: the guild, or none (absent or null). The `result` is not read.
struct GroupFindReply {
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::optional<GuildSummary> group;
};
struct GroupFindNameReply : GroupFindReply {
  static constexpr std::string_view Name = "RequestGroupFindName";
  static Decoded<GroupFindNameReply> Decode(const host::Json& reply);
};
struct GroupFindIdReply : GroupFindReply {
  static constexpr std::string_view Name = "RequestGroupFindId";
  static Decoded<GroupFindIdReply> Decode(const host::Json& reply);
};

struct RequestGroupFindName {
  static constexpr std::string_view Name = "RequestGroupFindName";
  using Reply = GroupFindNameReply;
  std::string name;
  void Encode(Payload& out) const { out.Text("name", name); }
};

struct RequestGroupFindId {
  static constexpr std::string_view Name = "RequestGroupFindId";
  using Reply = GroupFindIdReply;
  int64_t target = 0;
  void Encode(Payload& out) const { out.Int("target", target); }
};

// The raid's state. `progress` and `fetch` hold four whole numbers each (progress 0 to 100, fetch 0 or
// 1), read into [1] to [4]; the damage list needs its `name`. The `result` is kept for the raid page,
// which toasts a refusal; the background re-read does not read it.
struct GroupSceneInfoReply {
  static constexpr std::string_view Name = "RequestGroupSceneInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  GuildScene scene;

  static Decoded<GroupSceneInfoReply> Decode(const host::Json& reply);
};

struct RequestGroupSceneInfo {
  static constexpr std::string_view Name = "RequestGroupSceneInfo";
  using Reply = GroupSceneInfoReply;
  void Encode(Payload&) const {}
};

// The stages whose clear awards the player has taken. The `result` is not read; a reply without `status`
// (absent or null, as an error reply comes) is `missing`.
struct GroupSceneOverReply {
  static constexpr std::string_view Name = "RequestGroupSceneOver";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::vector<int64_t> status;
  bool missing = false;

  static Decoded<GroupSceneOverReply> Decode(const host::Json& reply);
};

struct RequestGroupSceneOver {
  static constexpr std::string_view Name = "RequestGroupSceneOver";
  using Reply = GroupSceneOverReply;
  void Encode(Payload&) const {}
};

// The donations: `mode` the tier donated today (0 none), the guild `level` that chooses the boxes'
// column, the day's `progress` and `awards`, the four boxes (0 closed, else opened) at [1] to [4].
struct GroupDonateInfoReply {
  static constexpr std::string_view Name = "RequestGroupDonateInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t mode = 0;
  int64_t level = 0;
  int64_t progress = 0;
  std::array<int64_t, 5> awards{};

  static Decoded<GroupDonateInfoReply> Decode(const host::Json& reply);
};

struct RequestGroupDonateInfo {
  static constexpr std::string_view Name = "RequestGroupDonateInfo";
  using Reply = GroupDonateInfoReply;
  void Encode(Payload&) const {}
};

// The store's day: the counts bought of each `Guildstore` key (`first`) and of each discount goods on
// offer (`second`), by the key as text, and the seconds until the discount tab's refresh. The `result`
// is not read.
struct GroupStoreReply {
  static constexpr std::string_view Name = "RequestGroupStore";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::map<int64_t, int64_t> first;
  std::map<int64_t, int64_t> second;
  int64_t time = 0;

  static Decoded<GroupStoreReply> Decode(const host::Json& reply);
};

struct RequestGroupStore {
  static constexpr std::string_view Name = "RequestGroupStore";
  using Reply = GroupStoreReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
