// Decoding the donations' and the store's replies.
#include "client/protocols/GuildStore.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

// Both replies share one shape, a result and an award list, so each decoder only names its type to
// the shared helper that does the reading.
Decoded<GroupDonateAwardReply> GroupDonateAwardReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<GroupDonateAwardReply>(reply);
}

Decoded<GroupStoreBuyReply> GroupStoreBuyReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<GroupStoreBuyReply>(reply);
}

}  // namespace client::protocol
