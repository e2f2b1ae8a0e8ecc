// The item shop's purchase and the bag's use as the battle modes send them: the same messages as the
// item shop's and the warehouse's, whose success the modes also read from a null `result`.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/Shop.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Warehouse.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct ModeStoreBuyReply : StoreBuyReply {
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<ModeStoreBuyReply> Decode(const host::Json& reply) {
    auto d = StoreBuyReply::DecodeWith(reply, Success);
    if (!d) return Decoded<ModeStoreBuyReply>::Fail(d.error());
    ModeStoreBuyReply r;
    static_cast<StoreBuyReply&>(r) = *d;
    return Decoded<ModeStoreBuyReply>::Ok(std::move(r));
  }
};

// `key`: the item shop's goods key; `count`: the purchases.
struct RequestModeStoreBuy {
  static constexpr std::string_view Name = "RequestStoreBuy";
  using Reply = ModeStoreBuyReply;
  int64_t key = 0;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("key", key).Int("count", count); }
};

struct ModeUseItemReply : UseItemReply {
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<ModeUseItemReply> Decode(const host::Json& reply) {
    auto d = UseItemReply::DecodeWith(reply, Success);
    if (!d) return Decoded<ModeUseItemReply>::Fail(d.error());
    ModeUseItemReply r;
    static_cast<UseItemReply&>(r) = *d;
    return Decoded<ModeUseItemReply>::Ok(std::move(r));
  }
};

// `item`: the item id; `count`: how many are used.
struct RequestModeUseItem {
  static constexpr std::string_view Name = "RequestUseItem";
  using Reply = ModeUseItemReply;
  int64_t item = 0;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("item", item).Int("count", count); }
};

}  // namespace client::protocol
