// Decoding the hero welfare offer's replies.
#include "client/protocols/Forhero.h"
#include "host/core/Json.h"

#include <charconv>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// A status map: absent or null is empty; otherwise an object of whole positions from 1 to whole statuses
// from 0. Nothing on success, else the fault.
std::optional<std::string> ReadStatuses(const host::Json& reply, std::string_view field,
                                        std::map<int64_t, int64_t>& out) {
  const host::Json* map = host::Field(reply, field);
  // `out` is left untouched, so the caller's map stays empty.
  if (host::isNull(map)) return std::nullopt;
  const std::string name(field);
  if (!map->is_object()) return "'" + name + "' is " + host::LogJson(*map) + ", not an object";
  for (const auto& [key, value] : map->items()) {
    int64_t position = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), position);
    // The whole key must be consumed: "12" gives 12, but "1a" stops at the "a" and fails. An empty
    // key or one too large for 64 bits sets `ec`, and "0" or "-3" falls to the last test.
    if (ec != std::errc() || end != key.data() + key.size() || position < 1)
      return "'" + name + "' has the key \"" + key + "\", not a position from 1";
    const auto status = AsCount(&value);
    if (!status || *status < 0)
      return "'" + name + "." + key + "' is " + host::LogJson(value) + ", not a whole number from 0";
    // Keys such as "1" and "01" name the same position, and the one visited later wins.
    out[position] = *status;
  }
  return std::nullopt;
}

}  // namespace

Decoded<ForheroInfoReply> ForheroInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<ForheroInfoReply>::Fail("the reply is not an object");
  ForheroInfoReply r;
  // The first pair spells out its type so that the braced second one can be converted to it.
  for (auto [field, into] : {std::pair<std::string_view, int64_t*>{"day", &r.day}, {"used", &r.used}}) {
    const auto n = GetCount(reply, field);
    if (!n || *n < 0)
      return Decoded<ForheroInfoReply>::Fail("'" + std::string(field) +
                                             "' missing or not a whole number from 0");
    *into = *n;
  }
  // Entries stored before a fault go no further, because `r` is dropped when the decoding fails.
  if (auto bad = ReadStatuses(reply, "levels", r.levels)) return Decoded<ForheroInfoReply>::Fail(*bad);
  if (auto bad = ReadStatuses(reply, "logons", r.logons)) return Decoded<ForheroInfoReply>::Fail(*bad);
  return Decoded<ForheroInfoReply>::Ok(std::move(r));
}

Decoded<ForheroGetReply> ForheroGetReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<ForheroGetReply>::Fail("the reply is not an object");
  const auto text = ResultText(reply, Success);
  if (!text) return Decoded<ForheroGetReply>::Fail("'result' is neither text nor null");
  ForheroGetReply r;
  r.result = *text;
  // A refusal returns with its text and an empty award list; `awards` is not looked at.
  if (!r.result.empty()) return Decoded<ForheroGetReply>::Ok(std::move(r));
  const host::Json* awards = host::Field(reply, "awards");
  // The kind is tested here so that a non-list gets its own message, ahead of the check of the
  // entries.
  if (!host::isNull(awards) && !awards->is_array())
    return Decoded<ForheroGetReply>::Fail("'awards' is not a list");
  if (auto bad = AwardListFault(reply, "awards")) return Decoded<ForheroGetReply>::Fail(*bad);
  // `awards` may be a null pointer or a JSON null by now. Both keep the default empty array, so
  // the box holds a list in every decoded reply.
  if (awards && awards->is_array()) r.awards = *awards;
  return Decoded<ForheroGetReply>::Ok(std::move(r));
}

}  // namespace client::protocol
