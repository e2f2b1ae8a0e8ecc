// Awakening a worn piece of equipment: "RequestWakeEquip" and its reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// A success gives the piece's new awakening level and its exp toward the next; both whole. Whether the
// level fits the piece is the sender's to judge.
struct WakeEquipReply {
  static constexpr std::string_view Name = "RequestWakeEquip";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;  // empty on success; otherwise the reason to show
  int64_t level = 0, exp = 0;
  static Decoded<WakeEquipReply> Decode(const host::Json& reply);
};

// One material: a fragment by its item id and how many, or one whole piece by its instance id with
// `count` 0.
struct WakeMaterial {
  int64_t eid = 0;
  int64_t count = 0;
  bool operator==(const WakeMaterial&) const = default;
};

// {`hero`, `equip`, `mats`}: the wearer's battle position and the slot, both counted from 0.
struct RequestWakeEquip {
  static constexpr std::string_view Name = "RequestWakeEquip";
  using Reply = WakeEquipReply;
  int64_t hero = 0;
  int64_t equip = 0;
  std::vector<WakeMaterial> mats;

  void Encode(Payload& out) const;
};

}  // namespace client::protocol
