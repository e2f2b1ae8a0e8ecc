// The home screens' requests: the tutorial's step report and the lord's rename.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The reply to a step report is not read: any reply is accepted.
struct StepNewReply {
  static constexpr std::string_view Name = "RequestStepNew";
  static Decoded<StepNewReply> Decode(const host::Json&) { return Decoded<StepNewReply>::Ok({}); }
};

struct RequestStepNew {
  static constexpr std::string_view Name = "RequestStepNew";
  using Reply = StepNewReply;
  int64_t newbie = 0;

  void Encode(Payload& out) const { out.Int("newbie", newbie); }
};

struct ChangeNameTag {
  static constexpr std::string_view Name = "RequestChangeName";
};
// Only the empty text is success: anything else leaves the name as it was.
using ChangeNameReply = Verdict<ChangeNameTag, SuccessRule::Kind::EmptyOnly>;

struct RequestChangeName {
  static constexpr std::string_view Name = "RequestChangeName";
  using Reply = ChangeNameReply;
  std::string name;

  void Encode(Payload& out) const { out.Text("name", name); }
};

}  // namespace client::protocol
