// The awakening request and reply.
#include "client/protocols/WakeEquip.h"

#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

Decoded<WakeEquipReply> WakeEquipReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<WakeEquipReply>::Fail("the reply is not an object");
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<WakeEquipReply>::Fail("result is neither text nor null");
  WakeEquipReply r;
  r.result = check.toast.value_or("");
  if (r.result.empty()) {
    if (auto bad = CountBeyondRange(reply, {"level", "exp"})) return Decoded<WakeEquipReply>::Fail(*bad);
    const auto level = host::GetInt(reply, "level");
    if (!level) return Decoded<WakeEquipReply>::Fail("level is not a whole number");
    // A level or exp below zero decodes: the server took the materials, and the screen refuses to
    // apply a figure it cannot trust with its own line.
    const auto exp = host::GetInt(reply, "exp");
    if (!exp) return Decoded<WakeEquipReply>::Fail("exp is not a whole number");
    r.level = *level;
    r.exp = *exp;
  }
  return Decoded<WakeEquipReply>::Ok(std::move(r));
}

void RequestWakeEquip::Encode(Payload& out) const {
  std::vector<std::vector<std::pair<std::string_view, int64_t>>> rows;
  rows.reserve(mats.size());
  for (const WakeMaterial& m : mats) rows.push_back({{"eid", m.eid}, {"count", m.count}});
  out.Int("hero", hero).Int("equip", equip).Objects("mats", rows);
}

}  // namespace client::protocol
