// Decoding the guild raid's replies.
#include "client/protocols/GuildRaid.h"
#include "host/core/Json.h"

#include <charconv>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

// Each decoder turns a JSON reply into its struct and fails with a message naming the fault. The
// fight and purchase decoders read the result first and stop at a refusal, so its other fields
// keep their defaults. The pool decoder never reads a result, and the award template hands its
// work to a shared helper. TextId and GemsAmong serve later counting of gems in an award list.
Decoded<GroupSceneFightReply> GroupSceneFightReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupSceneFightReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupSceneFightReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  // A refusal still decodes as Ok, so the caller must test `result` before using the rest.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  r.reply = reply;
  return D::Ok(std::move(r));
}

Decoded<GroupSceneBuyCountReply> GroupSceneBuyCountReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupSceneBuyCountReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupSceneBuyCountReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* gem = host::Field(reply, "gem");
  if (!host::isNull(gem)) {
    const auto n = AsCount(gem);
    if (!n || *n < 0) return D::Fail("'gem' is not a whole number of 0 or more");
    r.gem = *n;
  }
  return D::Ok(std::move(r));
}

Decoded<GroupSceneAwardsReply> GroupSceneAwardsReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupSceneAwardsReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupSceneAwardsReply r;
  const host::Json* list = host::Field(reply, "awards");
  // An absent list sets `missing`; an empty one decodes with no boxes and `missing` false.
  if (host::isNull(list)) {
    r.missing = true;
    return D::Ok(std::move(r));
  }
  if (!list->is_array()) return D::Fail("'awards' is not a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& entry = (*list)[i];
    // The opening quote sits here and the closing one in each message, giving "'awards[2].id' is
    // not...".
    const std::string at = "'awards[" + std::to_string(i) + "]";
    if (!entry.is_object()) return D::Fail(at + "' is not an object");
    const auto id = GetCount(entry, "id");
    const auto count = GetCount(entry, "count");
    if (!id || *id < 0) return D::Fail(at + ".id' is not a whole number of 0 or more");
    if (!count || *count < 0) return D::Fail(at + ".count' is not a whole number of 0 or more");
    r.boxes.push_back({*id, *count});
  }
  return D::Ok(std::move(r));
}

template <class Tag>
Decoded<GroupRaidAwardReply<Tag>> GroupRaidAwardReply<Tag>::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<GroupRaidAwardReply<Tag>>(reply);
}

// The template's body is in this source file, so a new tag needs its own instantiation here or its
// users won't link.
template struct GroupRaidAwardReply<GroupGetSceneAwardsTag>;
template struct GroupRaidAwardReply<GroupSceneOverAwardsTag>;

// The whole text must be consumed: "10" gives 10, while "10x", " 10" and "" give nothing.
std::optional<int64_t> TextId(std::string_view text) {
  int64_t parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || !InCountRange(parsed)) return std::nullopt;
  return parsed;
}

int64_t GemsAmong(const host::Json& awards, int64_t gemId) {
  if (!awards.is_array()) return 0;
  int64_t sum = 0;
  for (const host::Json& entry : awards) {
    if (!entry.is_object()) continue;
    const host::Json* id = host::Field(entry, "id");
    std::optional<int64_t> n = AsCount(id);
    if (!n && id && id->is_string()) n = TextId(id->get_ref<const std::string&>());
    // Entries with unreadable or other ids are skipped, not treated as errors.
    if (!n || *n != gemId) continue;
    const auto count = GetCount(entry, "count");
    if (count && *count > 0) AddCountTo(sum, *count);
  }
  return sum;
}

}  // namespace client::protocol
