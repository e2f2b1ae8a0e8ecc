// The cross-server champions of the idle stage and the day's admiration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct Champion {
  int64_t skin = 0;  // a hero id; 0 is the default lord figure
  int64_t power = 0;
  std::string name;
  int64_t zone = 0;
};

// A reply whose `result` fails the rule decodes with `ok` false and its toast; a success whose
// `champions` or `used` is of the wrong shape does not decode.
struct AdmireInfoReply {
  static constexpr std::string_view Name = "RequestAdmireInfo";
  bool ok = false;
  std::optional<std::string> toast;
  std::vector<std::vector<Champion>> champions;  // terms, the latest first
  int64_t used = 1;

  // Only "" is success; a null `result` fails.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<AdmireInfoReply> Decode(const host::Json& reply);
};

struct RequestAdmireInfo {
  static constexpr std::string_view Name = "RequestAdmireInfo";
  using Reply = AdmireInfoReply;
  void Encode(Payload&) const {}
};

struct AdmireReply {
  static constexpr std::string_view Name = "RequestAdmire";
  bool ok = false;
  std::optional<std::string> toast;
  std::string result;    // the `result` as sent, for the error line
  host::JsonBox awards;  // award entries, a list

  // Only "" is success; a null `result` fails.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<AdmireReply> Decode(const host::Json& reply);
};

struct RequestAdmire {
  static constexpr std::string_view Name = "RequestAdmire";
  using Reply = AdmireReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
