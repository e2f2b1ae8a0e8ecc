// The guild hall's management messages: an applicant admitted or refused, the automatic admission
// switched, a member promoted or demoted, a member kicked, the leader impeached. Each reply carries only
// its verdict, and each succeeds on a `result` of "" or null.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"

namespace client::protocol {

struct GroupApproveTag {
  static constexpr std::string_view Name = "RequestGroupApprove";
};
using GroupApproveReply = Verdict<GroupApproveTag, SuccessRule::Kind::EmptyOrNull>;

// `mode` 1 admits the applicant, 2 refuses him.
struct RequestGroupApprove {
  static constexpr std::string_view Name = "RequestGroupApprove";
  using Reply = GroupApproveReply;
  int64_t target = 0;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("target", target).Int("mode", mode); }
};

struct GroupApproveModeTag {
  static constexpr std::string_view Name = "RequestGroupApproveMode";
};
using GroupApproveModeReply = Verdict<GroupApproveModeTag, SuccessRule::Kind::EmptyOrNull>;

// `mode` 0 admits applicants at once, 1 leaves them to the leader and vice leaders.
struct RequestGroupApproveMode {
  static constexpr std::string_view Name = "RequestGroupApproveMode";
  using Reply = GroupApproveModeReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

struct GroupModifyTag {
  static constexpr std::string_view Name = "RequestGroupModify";
};
using GroupModifyReply = Verdict<GroupModifyTag, SuccessRule::Kind::EmptyOrNull>;

// `mode` 1 makes the member a vice leader, 2 an ordinary member again.
struct RequestGroupModify {
  static constexpr std::string_view Name = "RequestGroupModify";
  using Reply = GroupModifyReply;
  int64_t target = 0;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("target", target).Int("mode", mode); }
};

struct GroupKickTag {
  static constexpr std::string_view Name = "RequestGroupKick";
};
using GroupKickReply = Verdict<GroupKickTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupKick {
  static constexpr std::string_view Name = "RequestGroupKick";
  using Reply = GroupKickReply;
  int64_t target = 0;
  void Encode(Payload& out) const { out.Int("target", target); }
};

struct GroupImpeachTag {
  static constexpr std::string_view Name = "RequestGroupImpeach";
};
using GroupImpeachReply = Verdict<GroupImpeachTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestGroupImpeach {
  static constexpr std::string_view Name = "RequestGroupImpeach";
  using Reply = GroupImpeachReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
