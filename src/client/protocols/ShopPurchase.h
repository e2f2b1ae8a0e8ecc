// The one type of a mode shop's purchase reply: the verdict, the price the server took for one purchase
// and the awards it credits. The tag gives the message's name, the rule the shop's success rule.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "client/protocols/Decoded.h"
#include "client/protocols/ShopGoods.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// Reads `result` by `rule`, and on success `price` and `awards` as ReadPurchase does. The fault naming
// the field (nothing taken or credited then), or nothing when the reply reads.
std::optional<std::string> ReadPurchaseReply(const host::Json& reply, SuccessRule rule, std::string& result,
                                             PricePairs& price, host::Json& awards);

template <class Tag, SuccessRule::Kind Rule = SuccessRule::Kind::EmptyOnly>
struct ShopPurchase {
  static_assert(Rule != SuccessRule::Kind::Field, "a purchase is judged by its result");
  static constexpr std::string_view Name = Tag::Name;
  static constexpr SuccessRule Success{Rule, {}};
  std::string result;
  PricePairs price;  // one purchase's price, as the server took it
  host::JsonBox awards = host::JsonBox::Array();

  // Fails for a reply that is not an object or a `result` that is not text, and on success for a
  // `price` that is no list of pairs or `awards` that are present and not a list of awards within the
  // range of counts: nothing is taken and nothing is credited.
  static Decoded<ShopPurchase> Decode(const host::Json& reply) {
    ShopPurchase r;
    if (auto bad = ReadPurchaseReply(reply, Success, r.result, r.price, r.awards.edit()))
      return Decoded<ShopPurchase>::Fail(std::move(*bad));
    return Decoded<ShopPurchase>::Ok(std::move(r));
  }
};

}  // namespace client::protocol
