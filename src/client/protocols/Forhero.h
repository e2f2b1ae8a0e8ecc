// The hero welfare offer's messages: its state, its purchase and a row's claim. The state is applied
// whatever its `result`; the purchase and the claim succeed on "" or a null `result`, any other text is
// the refusal to toast.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The offer's state: the login days counted for it, whether it is bought, and, once bought, the status
// of rows by their position in each list (from 1). `day` and `used` are whole numbers; `levels` and
// `logons` are absent, null or objects keyed by a whole position, each status a whole number from 0.
struct ForheroInfoReply {
  static constexpr std::string_view Name = "RequestForheroInfo";
  int64_t day = 0;
  int64_t used = 0;
  std::map<int64_t, int64_t> levels;
  std::map<int64_t, int64_t> logons;

  // `result` is not read: the state counts even beside a text.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<ForheroInfoReply> Decode(const host::Json& reply);
};

struct RequestForheroInfo {
  static constexpr std::string_view Name = "RequestForheroInfo";
  using Reply = ForheroInfoReply;
  void Encode(Payload&) const {}
};

struct ForheroBuyTag {
  static constexpr std::string_view Name = "RequestForheroBuy";
};
using ForheroBuyReply = Verdict<ForheroBuyTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestForheroBuy {
  static constexpr std::string_view Name = "RequestForheroBuy";
  using Reply = ForheroBuyReply;
  void Encode(Payload&) const {}
};

// A row's claim: on success the awards ({id, count, hid}; absent or null: none).
struct ForheroGetReply {
  static constexpr std::string_view Name = "RequestForheroGet";
  std::string result;  // "" on success; otherwise the text to show
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<ForheroGetReply> Decode(const host::Json& reply);
};

// `mode`: 0 the hero-level list, 1 the login-day list; `index`: the row's position in it, from 1.
struct RequestForheroGet {
  static constexpr std::string_view Name = "RequestForheroGet";
  using Reply = ForheroGetReply;
  int64_t mode = 0;
  int64_t index = 0;
  void Encode(Payload& out) const {
    out.Int("mode", mode);
    out.Int("index", index);
  }
};

}  // namespace client::protocol
