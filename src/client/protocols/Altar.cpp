// Decoding the altar's replies.
#include "client/protocols/Altar.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {
// Decodes the altar's replies in two stages. ReadResult does the shared start: it gives back a
// finished value for a malformed reply or a refusal, and nothing when the caller should read on.
// Past that point a bad list is noted in `fault` and the decode still succeeds, so the caller
// learns that the action took place. The equipment and treasure replies go through the gear
// decoder.
template <class R>
std::optional<Decoded<R>> ReadResult(const host::Json& reply, R& r) {
  if (!reply.is_object()) return Decoded<R>::Fail("the reply is not an object");
  auto result = ResultText(reply, R::Success);
  if (!result) return Decoded<R>::Fail("result is not text");
  r.result = std::move(*result);
  // This moves `r` away, so a caller that gets a value must return it at once and not touch its
  // own `r` again.
  if (!r.result.empty()) return Decoded<R>::Ok(std::move(r));
  return std::nullopt;
}
}  // namespace

AltarAwards ReadAltarAwards(const host::Json& reply, std::string_view field) {
  AltarAwards out;
  const host::Json* list = host::Field(reply, field);
  if (host::isNull(list)) return out;
  if (list->is_array())
    out.awards = *list;
  else
    out.fault = "'" + std::string(field) + "' is not a list; nothing credited";
  return out;
}

Decoded<HeroDownReply> HeroDownReply::Decode(const host::Json& reply) {
  HeroDownReply r;
  if (auto early = ReadResult(reply, r)) return std::move(*early);
  // One bad entry drops the whole list: `returns` stays an empty array, and no part of it is
  // credited.
  if (auto bad = AwardListFault(reply, "returns")) {
    r.fault = *bad + "; nothing credited";
    return Decoded<HeroDownReply>::Ok(std::move(r));
  }
  AltarAwards a = ReadAltarAwards(reply, "returns");
  r.returns = std::move(a.awards);
  r.fault = std::move(a.fault);
  return Decoded<HeroDownReply>::Ok(std::move(r));
}

Decoded<GearDownReply> GearDownReply::Decode(const host::Json& reply) {
  GearDownReply r;
  if (auto early = ReadResult(reply, r)) return std::move(*early);
  if (auto bad = AwardListFault(reply, "awards")) {
    r.fault = *bad + "; nothing credited";
    return Decoded<GearDownReply>::Ok(std::move(r));
  }
  AltarAwards a = ReadAltarAwards(reply, "awards");
  r.awards = std::move(a.awards);
  r.fault = std::move(a.fault);
  return Decoded<GearDownReply>::Ok(std::move(r));
}

namespace {
// Decodes as the base reply, then copies the base part into an `R`. Fields that `R` adds itself
// would keep their defaults.
template <class R>
Decoded<R> AsGear(const host::Json& reply) {
  Decoded<GearDownReply> base = GearDownReply::Decode(reply);
  if (!base) return Decoded<R>::Fail(base.error());
  R r;
  static_cast<GearDownReply&>(r) = *base;
  return Decoded<R>::Ok(std::move(r));
}
}  // namespace

Decoded<EquipDownReply> EquipDownReply::Decode(const host::Json& reply) {
  return AsGear<EquipDownReply>(reply);
}
Decoded<TreasureDownReply> TreasureDownReply::Decode(const host::Json& reply) {
  return AsGear<TreasureDownReply>(reply);
}

Decoded<HeroTransferReply> HeroTransferReply::Decode(const host::Json& reply) {
  HeroTransferReply r;
  if (auto early = ReadResult(reply, r)) return std::move(*early);
  if (const host::Json* choise = host::GetArray(reply, "choise")) {
    // Set for a list of whatever content, so a caller can tell a bad offer from no offer.
    r.hasChoise = true;
    std::size_t ids = 0;
    for (std::size_t i = 0; i < kCandidates && i < choise->size(); ++i) {
      const auto id = host::AsInt(&(*choise)[i]);
      // Accepts multiples of 10 from 50010 to 99990: 50010 passes, while 50000 and 50011 leave
      // their place at 0.
      if (id && *id > 50000 && *id < 100000 && *id % 10 == 0) {
        r.choise[i] = *id;
        ++ids;
      }
    }
    // The size is tested as well because the loop stops after four: five entries starting with
    // four good ids give `ids` 4 and still a fault.
    if (ids != kCandidates || choise->size() != kCandidates)
      r.fault = "'choise' is not four hero ids; the missing places stay empty";
  }
  // An absent `transfee`, or one that is not an object, leaves both numbers unset without a fault.
  if (const host::Json* transfee = host::Field(reply, "transfee"); transfee && transfee->is_object()) {
    r.newHid = host::GetInt(*transfee, "hid");
    r.newId = host::GetInt(*transfee, "id");
  }
  return Decoded<HeroTransferReply>::Ok(std::move(r));
}

}  // namespace client::protocol
