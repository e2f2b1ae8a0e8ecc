// Decoding the donations' and the store's replies.
#include "client/protocols/GuildStore.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

template <class Reply>
Decoded<Reply> DecodeAwards(const host::Json& reply) {
  using D = Decoded<Reply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  Reply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace

Decoded<GroupDonateAwardReply> GroupDonateAwardReply::Decode(const host::Json& reply) {
  return DecodeAwards<GroupDonateAwardReply>(reply);
}

Decoded<GroupStoreBuyReply> GroupStoreBuyReply::Decode(const host::Json& reply) {
  return DecodeAwards<GroupStoreBuyReply>(reply);
}

}  // namespace client::protocol
