// The treasure growth request: feeding a treasure toward its next strengthen levels, or refining it one
// grade.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// Mode 0: the treasure's strengthen level and exp after the feeding. A success whose figures cannot be
// trusted still decodes (the server took the feed): `fault` names the field, and neither is set.
struct TreasureStrongReply {
  static constexpr std::string_view Name = "RequestTreasureUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;  // empty on success; otherwise the reason to show
  std::optional<int64_t> exp, level;
  std::string fault;
  static Decoded<TreasureStrongReply> Decode(const host::Json& reply);
};

// Mode 1: the verdict only; the sender takes the costs and raises the grade itself.
struct TreasureUpTag {
  static constexpr std::string_view Name = "RequestTreasureUp";
};
using TreasureGradeReply = Verdict<TreasureUpTag, SuccessRule::Kind::EmptyOnly>;

// "RequestTreasureUp" {`mode`, `index`, `equip`, `strongs`}: a bag treasure is addressed by 0 and its
// instance id, a worn one by battle position 1 to 6 and slot 5 or 6. `strongs` is the feed (a bag
// piece's instance id, or minus the exp item's id for each unit) or the copies a refine consumes; none
// leaves the field out.
template <class R, int64_t Mode>
struct TreasureUpRequest {
  static constexpr std::string_view Name = "RequestTreasureUp";
  using Reply = R;
  int64_t index = 0;
  int64_t equip = 0;
  std::optional<std::vector<int64_t>> strongs;

  void Encode(Payload& out) const {
    out.Int("mode", Mode).Int("index", index).Int("equip", equip);
    if (strongs) out.Ints("strongs", *strongs);
  }
};
using RequestTreasureStrong = TreasureUpRequest<TreasureStrongReply, 0>;
using RequestTreasureGrade = TreasureUpRequest<TreasureGradeReply, 1>;

}  // namespace client::protocol
