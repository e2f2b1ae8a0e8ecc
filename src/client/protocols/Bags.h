// Selling whole fragment stacks from a bag screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

struct SellItemTag {
  static constexpr std::string_view Name = "RequestSellItem";
};
// The hero bag takes only the empty text.
using SellItemReply = Verdict<SellItemTag, SuccessRule::Kind::EmptyOnly>;

// Mode 3 sells the listed stacks whole.
struct RequestSellItem {
  static constexpr std::string_view Name = "RequestSellItem";
  using Reply = SellItemReply;
  int64_t mode = 3;
  std::vector<int64_t> items;
  void Encode(Payload& out) const { out.Int("mode", mode).Ints("items", items); }
};

}  // namespace client::protocol
