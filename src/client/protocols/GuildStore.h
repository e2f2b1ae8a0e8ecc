// The guild's donations and its store: a donation in a tier ("" or null succeeds), the opening of the
// next donation box and a store purchase, each with the awards it gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct GroupDonateTag {
  static constexpr std::string_view Name = "RequestGroupDonate";
};
using GroupDonateReply = Verdict<GroupDonateTag, SuccessRule::Kind::EmptyOrNull>;

// `mode` the tier 1 to 3.
struct RequestGroupDonate {
  static constexpr std::string_view Name = "RequestGroupDonate";
  using Reply = GroupDonateReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

// The box's contents, {id, count, hid} each (absent or null: none).
struct GroupDonateAwardReply {
  static constexpr std::string_view Name = "RequestGroupDonateAward";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<GroupDonateAwardReply> Decode(const host::Json& reply);
};

// Names no box: the server opens the next one.
struct RequestGroupDonateAward {
  static constexpr std::string_view Name = "RequestGroupDonateAward";
  using Reply = GroupDonateAwardReply;
  void Encode(Payload&) const {}
};

// The goods bought, {id, count, hid} each (absent or null: none).
struct GroupStoreBuyReply {
  static constexpr std::string_view Name = "RequestGroupStoreBuy";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<GroupStoreBuyReply> Decode(const host::Json& reply);
};

// `mode` 0 a contribution tab's goods (`key` a `Guildstore` key), 1 a discount goods (`key` its
// `Guildstore2` key); `count` the units.
struct RequestGroupStoreBuy {
  static constexpr std::string_view Name = "RequestGroupStoreBuy";
  using Reply = GroupStoreBuyReply;
  int64_t mode = 0;
  int64_t key = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("mode", mode).Int("key", key).Int("count", count); }
};

}  // namespace client::protocol
