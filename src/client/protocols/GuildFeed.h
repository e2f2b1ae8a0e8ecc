// The guild hall's small messages: the activity feed, the two notices, leaving the guild and the two
// guild rankings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Guild.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The feed's lines as the server wrote them, oldest first. Its `result` is not read. `msgs` absent or
// null is `missing` (an empty list to the screen, with its own error line); a `msgs` that is not a list,
// or holds anything but texts, does not decode.
struct GroupMessageReply {
  static constexpr std::string_view Name = "RequestGroupMessage";
  std::vector<std::string> msgs;
  bool missing = false;
  static Decoded<GroupMessageReply> Decode(const host::Json& reply);
};

struct RequestGroupMessage {
  static constexpr std::string_view Name = "RequestGroupMessage";
  using Reply = GroupMessageReply;
  void Encode(Payload&) const {}
};

// The internal notice and the declaration: "" or null is success.
struct GroupNotifyTag {
  static constexpr std::string_view Name = "RequestGroupNotify";
};
using GroupNotifyReply = Verdict<GroupNotifyTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupNotify {
  static constexpr std::string_view Name = "RequestGroupNotify";
  using Reply = GroupNotifyReply;
  std::string desc;
  void Encode(Payload& out) const { out.Text("desc", desc); }
};

struct GroupDescTag {
  static constexpr std::string_view Name = "RequestGroupDesc";
};
using GroupDescReply = Verdict<GroupDescTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupDesc {
  static constexpr std::string_view Name = "RequestGroupDesc";
  using Reply = GroupDescReply;
  std::string desc;
  void Encode(Payload& out) const { out.Text("desc", desc); }
};

// Leaving the guild: "" or null is success.
struct GroupLeaveTag {
  static constexpr std::string_view Name = "RequestGroupLeave";
};
using GroupLeaveReply = Verdict<GroupLeaveTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupLeave {
  static constexpr std::string_view Name = "RequestGroupLeave";
  using Reply = GroupLeaveReply;
  void Encode(Payload&) const {}
};

// A ranking. Its `result` is not read. `ranks` must be a list of objects each with a whole `gid`; the
// other fields, when absent or null, read as empty text and 0; a field of another kind, or a negative
// number, does not decode.
struct GroupRanksReply {
  static constexpr std::string_view Name = "RequestGroupRanks";
  std::vector<GuildRankRow> ranks;
  static Decoded<GroupRanksReply> Decode(const host::Json& reply);
};

struct RequestGroupRanks {
  static constexpr std::string_view Name = "RequestGroupRanks";
  using Reply = GroupRanksReply;
  int64_t mode = 0;  // 0 the first ranking, 1 the raid ranking
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

}  // namespace client::protocol
