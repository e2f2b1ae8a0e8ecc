// Decoding the champions and the admiration.
#include "client/protocols/Admire.h"
#include "host/core/Json.h"

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Turns the champions reply and the admiration reply into typed records. Both decoders first
// require an object, then apply the `result` rule, and hand back a refusal as a decoded value with
// `ok` false before looking at other fields. A wrong shape in a success fails the whole decode
// with a message naming the field.
std::string ResultText(const host::Json& reply) {
  const host::Json* r = host::Field(reply, "result");
  if (!r) return "nil";
  return r->is_string() ? r->get<std::string>() : host::DumpJson(*r);
}

}  // namespace

Decoded<AdmireInfoReply> AdmireInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<AdmireInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  AdmireInfoReply r;
  const ResultCheck check = ResultOk(reply, Success);
  r.ok = check.ok;
  r.toast = check.toast;
  // A refusal leaves `champions` empty and `used` at its default of 1.
  if (!r.ok) return D::Ok(std::move(r));
  const host::Json* champions = host::Field(reply, "champions");
  if (!champions || !champions->is_array()) return D::Fail("champions is not a list");
  auto used = host::GetInt(reply, "used");
  if (!used) return D::Fail("used is not a whole number");
  r.used = *used;
  for (std::size_t t = 0; t < champions->size(); ++t) {
    const host::Json& term = (*champions)[t];
    const host::Json* roles = term.is_object() ? host::Field(term, "roles") : nullptr;
    if (!roles || !roles->is_array())
      return D::Fail("champions[" + std::to_string(t) + "].roles is not a list");
    // A term with an empty `roles` list still gets its own empty entry, so positions in
    // `champions` match the terms sent.
    std::vector<Champion>& out = r.champions.emplace_back();
    for (std::size_t k = 0; k < roles->size(); ++k) {
      const host::Json& role = (*roles)[k];
      if (!role.is_object())
        return D::Fail("champions[" + std::to_string(t) + "].roles[" + std::to_string(k) +
                       "] is not an object");
      // Unreadable fields fall back to 0 or "" instead of failing the reply; a skin of 0 then
      // means the default lord figure.
      out.push_back(Champion{host::GetInt(role, "skin").value_or(0), host::GetInt(role, "power").value_or(0),
                             host::GetString(role, "name").value_or(""),
                             host::GetInt(role, "zone").value_or(0)});
    }
  }
  return D::Ok(std::move(r));
}

Decoded<AdmireReply> AdmireReply::Decode(const host::Json& reply) {
  using D = Decoded<AdmireReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  AdmireReply r;
  const ResultCheck check = ResultOk(reply, Success);
  r.ok = check.ok;
  r.toast = check.toast;
  // Taken before the `ok` test so that a refusal carries it too: an absent `result` reads "nil", a
  // number 3 reads "3".
  r.result = ResultText(reply);
  if (!r.ok) return D::Ok(std::move(r));
  if (auto bad = AwardListFault(reply, "awards")) return D::Fail(*bad);
  const host::Json* awards = host::Field(reply, "awards");
  // An absent or null list is a success with nothing awarded.
  if (host::isNull(awards)) {
    r.awards = host::Json::array();
  } else if (!awards->is_array()) {
    return D::Fail("awards is not a list");
  } else {
    r.awards = *awards;
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
