// The outfit screen's three requests: wearing a look, strengthening an outfit one level and recasting it
// back to level 1, with the gold and essence the server returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The verdict only: the screen stores the worn look itself.
struct ChangeSkinTag {
  static constexpr std::string_view Name = "RequestChangeSkin";
};
// Only an empty text is a success here; a null or absent `result` is not.
using ChangeSkinReply = Verdict<ChangeSkinTag, SuccessRule::Kind::EmptyOnly>;

// `skin`: the outfit id, 0 for the lord's own look.
struct RequestChangeSkin {
  static constexpr std::string_view Name = "RequestChangeSkin";
  using Reply = ChangeSkinReply;
  int64_t skin = 0;
  void Encode(Payload& out) const { out.Int("skin", skin); }
};

// The verdict only: the screen takes the price it showed and raises the level itself.
struct SkinUpTag {
  static constexpr std::string_view Name = "RequestSkinUp";
};
using SkinUpReply = Verdict<SkinUpTag, SuccessRule::Kind::EmptyOnly>;

struct RequestSkinUp {
  static constexpr std::string_view Name = "RequestSkinUp";
  using Reply = SkinUpReply;
  int64_t skin = 0;
  void Encode(Payload& out) const { out.Int("skin", skin); }
};

// The recast's returns. A `gold` or `cost` that is absent, negative or not whole is kept as nothing
// (and named in `faults`), so that credit is skipped while the recast itself still applies.
struct SkinDownReply {
  static constexpr std::string_view Name = "RequestSkinDown";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  std::optional<int64_t> gold;  // gold returned
  std::optional<int64_t> cost;  // essence returned
  std::string faults;           // "gold", "cost" or "gold, cost": the fields that were unusable
  static Decoded<SkinDownReply> Decode(const host::Json& reply);
};

struct RequestSkinDown {
  static constexpr std::string_view Name = "RequestSkinDown";
  using Reply = SkinDownReply;
  int64_t skin = 0;
  void Encode(Payload& out) const { out.Int("skin", skin); }
};

}  // namespace client::protocol
