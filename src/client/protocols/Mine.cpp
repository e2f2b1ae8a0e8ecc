// Decoding the mine map's replies.
#include "client/protocols/Mine.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

std::string Quoted(std::string_view field) { return "'" + std::string(field) + "'"; }

std::string Shown(const host::Json* value) { return value ? host::LogJson(*value) : std::string("absent"); }

// A whole number from 0 under `field`; the fault otherwise.
std::optional<std::string> WholeFromZero(const host::Json& body, std::string_view field, int64_t& out) {
  const host::Json* value = host::Field(body, field);
  const auto n = AsCount(value);
  if (!n || *n < 0) return Quoted(field) + " is " + Shown(value) + ", not a whole number from 0";
  out = *n;
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> MineNode(const host::Json* value) {
  const auto n = AsCount(value);
  if (!n || *n < 1 || *n > kMineNodes) return std::nullopt;
  return n;
}

std::optional<std::string> ReadFlatAwards(const host::Json& body, std::string_view field,
                                          std::vector<std::pair<int64_t, int64_t>>& out) {
  const host::Json* list = host::Field(body, field);
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return Quoted(field) + " is " + host::LogJson(*list) + ", not a list";
  if (list->size() % 2 != 0)
    return Quoted(field) + " has " + std::to_string(list->size()) + " numbers, not pairs of id and count";
  std::vector<std::pair<int64_t, int64_t>> pairs;
  for (std::size_t i = 0; i < list->size(); i += 2) {
    const auto id = AsCount(&(*list)[i]);
    const auto count = AsCount(&(*list)[i + 1]);
    if (!id || *id <= 0 || !count || *count < 0)
      return Quoted(field) + " has the pair " + host::LogJson((*list)[i]) + ", " +
             host::LogJson((*list)[i + 1]) + ", not an id above 0 and a count from 0";
    pairs.emplace_back(*id, *count);
  }
  out = std::move(pairs);
  return std::nullopt;
}

std::optional<std::string> ReadMineTaker(const host::Json& body, std::optional<MineTaker>& out) {
  const host::Json* info = host::Field(body, "info");
  if (host::isNull(info)) return std::nullopt;
  if (!info->is_object()) return "'info' is " + host::LogJson(*info) + ", not an object";
  const auto name = host::GetString(*info, "name");
  if (!name) return "'info.name' is not a text";
  MineTaker taker{.name = *name};
  if (const host::Json* grade = host::Field(*info, "grade"); !host::isNull(grade)) {
    const auto g = AsCount(grade);
    if (!g) return "'info.grade' is " + host::LogJson(*grade) + ", not a whole number";
    taker.grade = *g;
  }
  out = std::move(taker);
  return std::nullopt;
}

Decoded<MineEnterReply> MineEnterReply::Decode(const host::Json& reply) {
  using D = Decoded<MineEnterReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  MineEnterReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  for (auto [field, into] : {std::pair<std::string_view, int64_t*>{"count", &r.count},
                             {"energy", &r.energy},
                             {"refresh", &r.refresh}})
    if (auto bad = WholeFromZero(reply, field, *into)) return D::Fail(*bad);
  const host::Json* pos = host::Field(reply, "pos");
  const auto node = MineNode(pos);
  if (!node) return D::Fail("'pos' is " + Shown(pos) + ", not a node");
  r.pos = *node;
  if (const host::Json* attack = host::Field(reply, "attack"); !host::isNull(attack))
    if (auto bad = WholeFromZero(reply, "attack", r.attack)) return D::Fail(*bad);
  if (const host::Json* occupy = host::Field(reply, "occupy"); !host::isNull(occupy)) {
    const auto n = AsCount(occupy);
    if (!n) return D::Fail("'occupy' is " + host::LogJson(*occupy) + ", not a whole number");
    r.occupy = *n > 0 ? *n : 0;
  }
  if (auto bad = ReadFlatAwards(reply, "awards", r.awards)) return D::Fail(*bad);
  if (const host::Json* key = host::Field(reply, "key"); !host::isNull(key)) {
    const auto k = AsCount(key);
    if (!k || *k < 0) return D::Fail("'key' is " + host::LogJson(*key) + ", not a whole number from 0");
    r.key = *k;
  }
  if (auto bad = ReadMineTaker(reply, r.info)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<MineMoveReply> MineMoveReply::Decode(const host::Json& reply) {
  using D = Decoded<MineMoveReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  MineMoveReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  int64_t energy = 0;
  if (auto bad = WholeFromZero(reply, "energy", energy))
    r.energyFault = *bad;
  else
    r.energy = energy;
  return D::Ok(std::move(r));
}

Decoded<MineActionReply> MineActionReply::Decode(const host::Json& reply) {
  using D = Decoded<MineActionReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  MineActionReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  if (const host::Json* win = host::Field(reply, "win"); !host::isNull(win)) {
    const auto w = host::AsNumber(win);
    if (!w) return D::Fail("'win' is " + host::LogJson(*win) + ", not a number");
    r.won = *w == 1;
  }
  r.body = reply;
  return D::Ok(std::move(r));
}

Decoded<MineHarvestReply> MineHarvestReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<MineHarvestReply>(reply);
}

Decoded<MineGemReply> DecodeMineGem(const host::Json& reply, SuccessRule rule) {
  using D = Decoded<MineGemReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  MineGemReply r;
  auto result = ResultText(reply, rule);
  if (!result) return D::Fail("'result' is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = WholeFromZero(reply, "gem", r.gem)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
