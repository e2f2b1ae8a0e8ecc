// Decoding the invasion's replies: each is judged whole, so a reply with one bad field changes nothing.
#include "client/protocols/Invading.h"
#include "host/core/Json.h"

#include <optional>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

using Fault = std::optional<std::string>;

// Builds the quoted path used in fault texts: an empty `where` gives 'gem', while `where`
// "loginList[2]" with field "resign" gives 'loginList[2].resign'.
std::string At(std::string_view where, std::string_view field) {
  return "'" + std::string(where) + (where.empty() ? "" : ".") + std::string(field) + "'";
}

// A whole number from `least` under `field`; absent is the fault unless `fallback` is given.
Fault Whole(const host::Json& obj, std::string_view field, int64_t& out, std::string_view where = {},
            int64_t least = 0, std::optional<int64_t> fallback = std::nullopt) {
  const host::Json* value = host::Field(obj, field);
  // The fallback answers only for a field that is not there. A value that is present but of the
  // wrong kind still goes on to the check below and fails, even where a fallback is given.
  if (!value && fallback) {
    out = *fallback;
    return std::nullopt;
  }
  // An absent field without a fallback arrives here as a null pointer, which is why the fault text
  // tests `value` before it dereferences it.
  const auto n = AsCount(value);
  if (!n || *n < least)
    return At(where, field) + " is " + (value ? host::LogJson(*value) : std::string("absent")) +
           ", not a whole number from " + std::to_string(least);
  // `out` is written only once the number has passed, so on a fault it keeps what the caller had
  // in it.
  out = *n;
  return std::nullopt;
}

// An award list: absent or null is none; else a list of objects of a whole `id` above 0, a whole `count`
// from 0 (absent: 1) and, when present, a whole `hid` from 0.
Fault Awards(const host::Json& obj, std::string_view field, host::Json& out, std::string_view where = {}) {
  const host::Json* list = host::Field(obj, field);
  // Emptied before any check, so an absent or null field, and also a fault further down, leaves
  // `out` an empty array and not its earlier content.
  out = host::Json::array();
  if (host::isNull(list)) return std::nullopt;
  // The path grows as the checks go deeper: `where` "loginList[2]" and field "awards" give
  // "loginList[2].awards", its first entry becomes "loginList[2].awards[0]", and a bad id is
  // reported under 'loginList[2].awards[0].id'.
  const std::string at = where.empty() ? std::string(field) : std::string(where) + "." + std::string(field);
  if (!list->is_array()) return "'" + at + "' is " + host::LogJson(*list) + ", not a list";
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& entry = (*list)[i];
    const std::string place = at + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) return "'" + place + "' is " + host::LogJson(entry) + ", not an award";
    // Scratch only: the three numbers are checked and dropped, because the list is handed on as it
    // came.
    int64_t n = 0;
    if (auto bad = Whole(entry, "id", n, place, 1)) return bad;
    // The fallback of 1 only lets an absent `count` pass. It is not written into the list, so
    // whoever reads the award later has to take a missing `count` as 1 again.
    if (auto bad = Whole(entry, "count", n, place, 0, 1)) return bad;
    // A null `hid` is skipped like an absent one; only a value that is really there must be a
    // whole number from 0.
    if (const host::Json* hid = host::Field(entry, "hid"); !host::isNull(hid))
      if (auto bad = Whole(entry, "hid", n, place, 0)) return bad;
  }
  // Copied only after the last entry has passed, so a list with one bad entry is not taken over in
  // part. Fields that are not checked above are copied along with the rest.
  out = *list;
  return std::nullopt;
}

// The verdict first: a refusal is decoded with its text and nothing else; a `result` of the wrong kind,
// or none, is the fault.
template <class Reply>
std::optional<Decoded<Reply>> Verdict(const host::Json& reply, Reply& r) {
  // A filled optional means decoding is over, by fault or by refusal, and the caller must return
  // it. An empty one means success so far, and the caller goes on to the reply's own fields.
  if (!reply.is_object()) return Decoded<Reply>::Fail("the reply is not an object");
  // Tested ahead of ReadResultInto so that a reply without a verdict gets its own fault and is not
  // taken for a success.
  if (!host::Field(reply, "result")) return Decoded<Reply>::Fail("'result' is absent");
  if (auto bad = ReadResultInto(reply, r)) return Decoded<Reply>::Fail(*bad);
  // A refusal is a decoded reply, not a failure: it carries the text, and the other fields stay at
  // their defaults. This moves the caller's `r` away, so the caller may not use it afterwards.
  if (!r.result.empty()) return Decoded<Reply>::Ok(std::move(r));
  return std::nullopt;
}

// Fetches a list that must be there: absent or null is a fault here, where Awards takes both as no
// awards. An empty list passes. The entries are left to the caller to check.
const host::Json* List(const host::Json& reply, std::string_view field, Fault& fault) {
  const host::Json* list = host::Field(reply, field);
  if (!list || !list->is_array())
    fault = "'" + std::string(field) + "' is " + (list ? host::LogJson(*list) : std::string("absent")) +
            ", not a list";
  // The result hangs on `fault` as a whole, so one already set on entry would also give a null
  // pointer. Callers pass a fresh one and test it before they touch the list.
  return fault ? nullptr : list;
}

}  // namespace

Decoded<InvadingInfoReply> InvadingInfoReply::Decode(const host::Json& reply) {
  InvadingInfoReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  const host::Json* days = List(reply, "loginList", bad);
  if (bad) return Decoded<InvadingInfoReply>::Fail(*bad);
  for (std::size_t i = 0; i < days->size(); ++i) {
    const host::Json& entry = (*days)[i];
    const std::string at = "loginList[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Decoded<InvadingInfoReply>::Fail("'" + at + "' is not an object");
    InvadingDay day;
    // Each assignment yields the fault and counts as true when there is one, so the chain stops at
    // the first bad field and `bad` names that one. The lower bound of -kMaxCount lets `status` be
    // negative, which the default bound of 0 would refuse.
    if ((bad = Whole(entry, "resign", day.resign, at)) || (bad = Whole(entry, "ddagain", day.ddagain, at)) ||
        (bad = Whole(entry, "status", day.status, at, -kMaxCount)) ||
        (bad = Awards(entry, "awards", day.awards.edit(), at)))
      return Decoded<InvadingInfoReply>::Fail(*bad);
    r.loginList.push_back(std::move(day));
  }
  if ((bad = Whole(reply, "currentDay", r.currentDay, {}, 1)) || (bad = Whole(reply, "debris", r.debris)) ||
      (bad = Whole(reply, "maxDebris", r.maxDebris)) || (bad = Whole(reply, "buyTotal", r.buyTotal)) ||
      (bad = Whole(reply, "lastFlushDebris", r.lastFlushDebris)))
    return Decoded<InvadingInfoReply>::Fail(*bad);
  // Checked last because it needs both the day count and `currentDay`. With 7 days, 7 passes and 8
  // fails. As `currentDay` is at least 1, an empty `loginList` fails here too, so after a success
  // `loginList[currentDay - 1]` exists.
  if (r.currentDay > static_cast<int64_t>(r.loginList.size()))
    return Decoded<InvadingInfoReply>::Fail("'currentDay' " + std::to_string(r.currentDay) +
                                            " lies beyond the " + std::to_string(r.loginList.size()) +
                                            " days of 'loginList'");
  return Decoded<InvadingInfoReply>::Ok(std::move(r));
}

Decoded<InvadingDebrisAttackInfoReply> InvadingDebrisAttackInfoReply::Decode(const host::Json& reply) {
  InvadingDebrisAttackInfoReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  // Only `resurgence` may be absent and then reads as 0. `maxBlood` starts at 1, so a decoded
  // state can be divided by it.
  if ((bad = Whole(reply, "blood", r.blood)) || (bad = Whole(reply, "maxBlood", r.maxBlood, {}, 1)) ||
      (bad = Whole(reply, "kill", r.kill)) || (bad = Whole(reply, "resurgence", r.resurgence, {}, 0, 0)) ||
      (bad = Awards(reply, "debrisList", r.debrisList.edit())))
    return Decoded<InvadingDebrisAttackInfoReply>::Fail(*bad);
  // Full HP is allowed: 500 of 500 passes, 501 of 500 fails.
  if (r.blood > r.maxBlood)
    return Decoded<InvadingDebrisAttackInfoReply>::Fail(
        "'blood' " + std::to_string(r.blood) + " lies above 'maxBlood' " + std::to_string(r.maxBlood));
  if (const host::Json* kills = host::Field(reply, "killList"); !host::isNull(kills)) {
    if (!kills->is_array()) return Decoded<InvadingDebrisAttackInfoReply>::Fail("'killList' is not a list");
    for (std::size_t i = 0; i < kills->size(); ++i) {
      // Awards looks its list up by field name, so each bare entry is wrapped in an object under
      // "list". Its faults then speak of 'list[0].id', and the text added below tells which
      // `killList` entry that was.
      const host::Json holder = {{"list", (*kills)[i]}};
      host::Json list;
      if ((bad = Awards(holder, "list", list)))
        return Decoded<InvadingDebrisAttackInfoReply>::Fail("in 'killList[" + std::to_string(i) +
                                                            "]': " + *bad);
      // A null entry ends up as an empty list and still takes its place, so the indexes match
      // those of the reply.
      r.killList.push_back(std::move(list));
    }
  }
  return Decoded<InvadingDebrisAttackInfoReply>::Ok(std::move(r));
}

Decoded<InvadingChargeAwardInfoReply> InvadingChargeAwardInfoReply::Decode(const host::Json& reply) {
  InvadingChargeAwardInfoReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  if ((bad = Whole(reply, "chargeTotal", r.chargeTotal)))
    return Decoded<InvadingChargeAwardInfoReply>::Fail(*bad);
  const host::Json* tiers = List(reply, "chargesList", bad);
  if (bad) return Decoded<InvadingChargeAwardInfoReply>::Fail(*bad);
  for (std::size_t i = 0; i < tiers->size(); ++i) {
    const host::Json& entry = (*tiers)[i];
    const std::string at = "chargesList[" + std::to_string(i) + "]";
    if (!entry.is_object())
      return Decoded<InvadingChargeAwardInfoReply>::Fail("'" + at + "' is not an object");
    InvadingTier tier;
    // Whole has only a lower bound, here -1 for `status`; the upper bound of 1 is checked
    // separately below, so a 2 gets through this chain and fails there.
    if ((bad = Whole(entry, "cost", tier.cost, at)) || (bad = Whole(entry, "status", tier.status, at, -1)) ||
        (bad = Awards(entry, "awards", tier.awards.edit(), at)))
      return Decoded<InvadingChargeAwardInfoReply>::Fail(*bad);
    if (tier.status > 1)
      return Decoded<InvadingChargeAwardInfoReply>::Fail("'" + at + ".status' is " +
                                                         std::to_string(tier.status) + ", not -1, 0 or 1");
    r.chargesList.push_back(std::move(tier));
  }
  return Decoded<InvadingChargeAwardInfoReply>::Ok(std::move(r));
}

Decoded<InvadingRanksInfoReply> InvadingRanksInfoReply::Decode(const host::Json& reply) {
  InvadingRanksInfoReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  const host::Json* ranks = List(reply, "ranks", bad);
  if (bad) return Decoded<InvadingRanksInfoReply>::Fail(*bad);
  for (std::size_t i = 0; i < ranks->size(); ++i) {
    const host::Json& entry = (*ranks)[i];
    const std::string at = "ranks[" + std::to_string(i) + "]";
    if (!entry.is_object()) return Decoded<InvadingRanksInfoReply>::Fail("'" + at + "' is not an object");
    InvadingRank place;
    const host::Json* name = host::Field(entry, "name");
    // The name must be a text even for a vacant place: "" passes, while an absent or null name
    // fails the whole ranking.
    if (!name || !name->is_string())
      return Decoded<InvadingRanksInfoReply>::Fail("'" + at + ".name' is not a text");
    place.name = name->get<std::string>();
    // Places count from 1. Neither their order nor a place that occurs twice is checked; the
    // entries are kept as the reply lists them.
    if ((bad = Whole(entry, "uid", place.uid, at)) || (bad = Whole(entry, "value", place.value, at)) ||
        (bad = Whole(entry, "rank", place.rank, at, 1)) ||
        (bad = Awards(entry, "awards", place.awards.edit(), at)))
      return Decoded<InvadingRanksInfoReply>::Fail(*bad);
    r.ranks.push_back(std::move(place));
  }
  return Decoded<InvadingRanksInfoReply>::Ok(std::move(r));
}

Decoded<InvadingLoginAwardReply> InvadingLoginAwardReply::Decode(const host::Json& reply) {
  InvadingLoginAwardReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  // An absent `gem` reads as 0, while one that is present must be a whole number from 0.
  if ((bad = Whole(reply, "gem", r.gem, {}, 0, 0)) || (bad = Awards(reply, "awards", r.awards.edit())))
    return Decoded<InvadingLoginAwardReply>::Fail(*bad);
  return Decoded<InvadingLoginAwardReply>::Ok(std::move(r));
}

Decoded<InvadingChargeAwardReply> InvadingChargeAwardReply::Decode(const host::Json& reply) {
  InvadingChargeAwardReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  if (auto bad = Awards(reply, "awards", r.awards.edit()))
    return Decoded<InvadingChargeAwardReply>::Fail(*bad);
  return Decoded<InvadingChargeAwardReply>::Ok(std::move(r));
}

Decoded<BuyDebrisReply> BuyDebrisReply::Decode(const host::Json& reply) {
  BuyDebrisReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  // No fallback here: a purchase reply without its price is a fault, not a price of 0.
  if (auto bad = Whole(reply, "gem", r.gem)) return Decoded<BuyDebrisReply>::Fail(*bad);
  return Decoded<BuyDebrisReply>::Ok(std::move(r));
}

Decoded<InvadingDebrisAttackReply> InvadingDebrisAttackReply::Decode(const host::Json& reply) {
  InvadingDebrisAttackReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  // Absent, null and empty `killAwards` all end as an empty array, so the decoded reply does not
  // tell them apart.
  if ((bad = Awards(reply, "awards", r.awards.edit())) ||
      (bad = Awards(reply, "killAwards", r.killAwards.edit())))
    return Decoded<InvadingDebrisAttackReply>::Fail(*bad);
  return Decoded<InvadingDebrisAttackReply>::Ok(std::move(r));
}

Decoded<BuyResurgenceReply> BuyResurgenceReply::Decode(const host::Json& reply) {
  BuyResurgenceReply r;
  if (auto done = Verdict(reply, r)) return std::move(*done);
  Fault bad;
  if ((bad = Whole(reply, "gem", r.gem)) || (bad = Whole(reply, "blood", r.blood)) ||
      (bad = Whole(reply, "maxBlood", r.maxBlood, {}, 1)))
    return Decoded<BuyResurgenceReply>::Fail(*bad);
  // The same rule as for the monster's state, so HP from either reply can be shown against its
  // maximum without a clamp.
  if (r.blood > r.maxBlood) return Decoded<BuyResurgenceReply>::Fail("'blood' lies above 'maxBlood'");
  return Decoded<BuyResurgenceReply>::Ok(std::move(r));
}

}  // namespace client::protocol
