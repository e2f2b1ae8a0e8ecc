// Decoding the line-up move reply.
#include "client/protocols/HeroAdjust.h"

#include "host/core/Json.h"

namespace client::protocol {

// Decodes a line-up move: the result check comes first, then the optional `eids`, which are read
// whatever the result says. The ids are gathered in a local array and stored only once all four
// pass.
Decoded<HeroAdjustReply> HeroAdjustReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<HeroAdjustReply>::Fail("the reply is not an object");
  HeroAdjustReply r;
  const ResultCheck check = ResultOk(reply, Success);
  // A failed check with a toast is a refusal to show; without one the result is malformed.
  if (!check && !check.toast) return Decoded<HeroAdjustReply>::Fail("result is neither text nor null");
  r.result = check.toast.value_or("");
  if (const host::Json* eids = host::Field(reply, "eids"); !host::isNull(eids)) {
    const host::Json* list = host::AsArray(eids);
    if (!list || list->size() != 4) return Decoded<HeroAdjustReply>::Fail("eids are not four whole numbers");
    std::array<int64_t, 4> ids{};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::optional<int64_t> id = host::AsInt(host::Element(*list, i));
      if (!id) return Decoded<HeroAdjustReply>::Fail("eids are not four whole numbers");
      // Compares with earlier ids only: 7, 3, 7, 9 fails at the third.
      for (std::size_t j = 0; j < i; ++j)
        if (ids[j] == *id) return Decoded<HeroAdjustReply>::Fail("eids are not four distinct numbers");
      ids[i] = *id;
    }
    r.eids = ids;
  }
  return Decoded<HeroAdjustReply>::Ok(std::move(r));
}

}  // namespace client::protocol
