// Role creation: the sex and name of a new lord, and the lord's hero record in reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct ChooseSexReply {
  static constexpr std::string_view Name = "RequestChooseSex";
  // Empty on success (absent and null read as success); otherwise the reason to show.
  std::string result;
  // The lord's hero record in the wire shape of a hero; null when the reply carried none.
  host::JsonBox hb;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<ChooseSexReply> Decode(const host::Json& reply);
};

struct RequestChooseSex {
  static constexpr std::string_view Name = "RequestChooseSex";
  using Reply = ChooseSexReply;
  int64_t sex = 0;
  std::string name;

  void Encode(Payload& out) const { out.Int("sex", sex).Text("name", name); }
};

}  // namespace client::protocol
