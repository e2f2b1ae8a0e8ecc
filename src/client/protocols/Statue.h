// Lighting the next node of the war-god statue: "RequestLordUp" and its reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct LordUpReply {
  static constexpr std::string_view Name = "RequestLordUp";
  // Only the empty text is a lighting; null or absent is not (the statue's own rule, not the usual one).
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  // Empty on success; otherwise the reason to show (empty too for a `result` of the wrong kind).
  std::string result;
  host::JsonBox award = host::JsonBox::Array();  // entries {id, count, hid}; absent or null: none
  int64_t newid = 0;                             // the lord's id after a promotion, else 0
  // What was wrong with a successful reply's fields, one text each; what they name is read as nothing.
  std::vector<std::string> faults;

  static Decoded<LordUpReply> Decode(const host::Json& reply);
};

// The server lights the next node; the payload is empty.
struct RequestLordUp {
  static constexpr std::string_view Name = "RequestLordUp";
  using Reply = LordUpReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
