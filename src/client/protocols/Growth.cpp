// The growth replies.
#include "client/protocols/Growth.h"

#include "client/protocols/Counts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "host/core/Json.h"

namespace client::protocol {

namespace {

// The verdict of a reply: its `result` as the rule reads it; false with `why` when it is of the wrong kind.
template <class R>
bool ReadVerdict(const host::Json& reply, SuccessRule rule, R& out, std::string& why) {
  // A reply that is not an object never reaches ResultOk and is judged by a default ResultCheck.
  const ResultCheck check = reply.is_object() ? ResultOk(reply, rule) : ResultCheck{};
  // Three outcomes are told apart: success, a refusal that carries a text in `toast`, and neither
  // of the two, which alone fails the decoding.
  if (!check && !check.toast) {
    why = "result is not text";
    return false;
  }
  // Success without a text becomes "", and DecodeWith relies on that emptiness to decide whether
  // the fields are read.
  out.result = check.toast.value_or("");
  return true;
}

// A whole number at least `least`, or nothing with `why` naming the field.
std::optional<int64_t> Whole(const host::Json& reply, std::string_view field, int64_t least,
                             std::string& why) {
  // Tested first so that a number beyond the range is reported as such and not as something other
  // than a whole number.
  if (BeyondCountRange(host::Field(reply, field))) {
    why = std::string(field) + " lies outside " + std::string(kCountRange);
    return std::nullopt;
  }
  const auto v = host::GetInt(reply, field);
  // `least` itself passes: with 0 a value of -1 fails, with 1 a value of 0 does. The message
  // states the bound only for 0, so a caller with another bound sets its own text.
  if (!v || *v < least) {
    why = std::string(field) + " is not a whole number" + (least == 0 ? " of 0 or more" : "");
    return std::nullopt;
  }
  return v;
}

// The shared path of the decoders below: verdict first, then `fill` for the fields. `fill` returns
// false to fail the reply and must set `why` before it does, as that text is all the caller
// learns.
template <class R, class Fill>
Decoded<R> DecodeWith(const host::Json& reply, Fill fill) {
  R r;
  std::string why;
  if (!ReadVerdict(reply, R::Success, r, why)) return Decoded<R>::Fail(why);
  // The emptiness test guards the call: a refusal skips `fill` and decodes with its text and
  // default fields.
  if (r.result.empty() && !fill(r, why)) return Decoded<R>::Fail(why);
  return Decoded<R>::Ok(std::move(r));
}

}  // namespace

Decoded<HeroBreakReply> HeroBreakReply::Decode(const host::Json& reply) {
  // Capturing by reference is sound because DecodeWith runs the lambda before it returns and does
  // not keep it.
  return DecodeWith<HeroBreakReply>(reply, [&](HeroBreakReply& r, std::string& why) {
    const host::Json* heros = host::GetArray(reply, "heros");
    // An empty list passes and leaves no heroes.
    if (!heros) {
      why = "heros is not a list";
      return false;
    }
    for (const host::Json& h : *heros) {
      const auto hid = host::AsInt(&h);
      if (!hid) {
        why = "heros holds something that is not a whole number";
        return false;
      }
      r.heros.push_back(*hid);
    }
    return true;
  });
}

Decoded<HeroFateReply> HeroFateReply::Decode(const host::Json& reply) {
  return DecodeWith<HeroFateReply>(reply, [&](HeroFateReply& r, std::string& why) {
    // The one field this reply must carry; without it the page would have no new value to apply.
    const auto fate = Whole(reply, "fate", 0, why);
    if (!fate) return false;
    r.fate = *fate;
    // The fill and the next price are shown only: a missing one reads 0.
    r.fateexp = std::max<int64_t>(host::GetInt(reply, "fateexp").value_or(0), 0);
    // `value_or` covers a number that cannot be read and `max` a negative one, so -5 becomes 0.
    r.fateCost = std::max<int64_t>(host::GetInt(reply, "fateCost").value_or(0), 0);
    return true;
  });
}

Decoded<HeroSureFateReply> HeroSureFateReply::Decode(const host::Json& reply) {
  return DecodeWith<HeroSureFateReply>(reply, [&](HeroSureFateReply& r, std::string& why) {
    // Here `fateexp` is required, while HeroFateReply lets it default to 0. Both required numbers
    // are read before either is stored.
    const auto exp = Whole(reply, "fateexp", 0, why);
    if (!exp) return false;
    const auto stones = Whole(reply, "stones", 0, why);
    if (!stones) return false;
    r.fateexp = *exp;
    r.stones = *stones;
    r.fateCost = std::max<int64_t>(host::GetInt(reply, "fateCost").value_or(0), 0);
    return true;
  });
}

Decoded<EquipStrongReply> EquipStrongReply::Decode(const host::Json& reply) {
  return DecodeWith<EquipStrongReply>(reply, [&](EquipStrongReply& r, std::string& why) {
    // An attempt gains at least one level; more than ten is no answer the page can trust.
    const auto ratio = Whole(reply, "ratio", 1, why);
    // The text from Whole is replaced, so a missing ratio, 0 and 11 all report the full range; 1
    // and 10 pass.
    if (!ratio || *ratio > 10) {
      why = "ratio is not a whole number from 1 to 10";
      return false;
    }
    const auto fee = Whole(reply, "fee", 0, why);
    if (!fee) return false;
    r.ratio = *ratio;
    r.fee = *fee;
    return true;
  });
}

Decoded<EquipRefineReply> EquipRefineReply::Decode(const host::Json& reply) {
  return DecodeWith<EquipRefineReply>(reply, [&](EquipRefineReply& r, std::string& why) {
    // The fields are read in this order and the first bad one ends the loop with its name in
    // `why`. Those already stored are dropped with `r`.
    for (auto [field, out] : {std::pair{"pricetype", &r.pricetype}, std::pair{"price", &r.price},
                              std::pair{"gradeexp", &r.gradeexp}, std::pair{"grade", &r.grade}}) {
      const auto v = Whole(reply, field, 0, why);
      if (!v) return false;
      *out = *v;
    }
    // Only the four refining stones are spent here.
    if (r.pricetype < 30 || r.pricetype > 33) {
      why = "pricetype is not a refining stone (30 to 33)";
      return false;
    }
    return true;
  });
}

Decoded<EquipOnceStrongReply> EquipOnceStrongReply::Decode(const host::Json& reply) {
  return DecodeWith<EquipOnceStrongReply>(reply, [&](EquipOnceStrongReply& r, std::string& why) {
    // All three fields are required, but 0 is a valid value for each, so a `count` of 0 still
    // decodes.
    for (auto [field, out] :
         {std::pair{"count", &r.count}, std::pair{"price", &r.price}, std::pair{"grade", &r.grade}}) {
      const auto v = Whole(reply, field, 0, why);
      if (!v) return false;
      *out = *v;
    }
    return true;
  });
}

}  // namespace client::protocol
