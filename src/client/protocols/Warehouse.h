// The item warehouse's two messages: re-reading gold, gems and every item count, and using an item
// (a chest, the energy drug, a token).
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

class ReplyDocument;

// One entry of the bag's count map, in the order the reply names them.
struct PackageEntry {
  int64_t id = 0;
  int64_t count = 0;
};

struct PackageReply {
  static constexpr std::string_view Name = "RequestPackage";
  // The warehouse reads no `result`; a non-empty text still means the counts cannot be trusted.
  std::string result;
  std::optional<int64_t> gold, gem;
  std::vector<PackageEntry> items;
  // Keys that are not item ids, as the reply spells them: neither stored nor listed.
  std::vector<std::string> invalidKeys;
  // What else was left out ("items[5005]: the count is not a whole number of 0 or more").
  std::vector<std::string> skipped;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Read in place from the parsed text, a bag of hundreds of kinds being the common case. Fails for a
  // reply that is not an object or whose `items` is not an object: nothing is stored.
  static Decoded<PackageReply> DecodeDocument(ReplyDocument& reply);
};

struct RequestPackage {
  static constexpr std::string_view Name = "RequestPackage";
  using Reply = PackageReply;
  void Encode(Payload&) const {}
};

struct UseItemReply {
  static constexpr std::string_view Name = "RequestUseItem";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // award entries {id, count, hid}
  std::string fault;                              // a successful reply's `awards` that is not a list

  // The warehouse takes only the empty text; the other senders (the mode screens, the treasure hunt)
  // decode with their own rule.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<UseItemReply> Decode(const host::Json& reply) { return DecodeWith(reply, Success); }
  static Decoded<UseItemReply> DecodeWith(const host::Json& reply, SuccessRule rule);
};

// `param`: the award chosen on a pick-one chest's page; absent in every other use.
struct RequestUseItem {
  static constexpr std::string_view Name = "RequestUseItem";
  using Reply = UseItemReply;
  int64_t item = 0;
  int64_t count = 0;
  std::optional<int64_t> param;
  void Encode(Payload& out) const {
    out.Int("item", item).Int("count", count);
    if (param) out.Int("param", *param);
  }
};

}  // namespace client::protocol
