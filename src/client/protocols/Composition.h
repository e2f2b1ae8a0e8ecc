// Turning fragments into one whole item: hero chips, equipment and rune fragments, wings, treasures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

struct CompositionReply {
  static constexpr std::string_view Name = "RequestComposition";
  std::string result;
  // The whole item made: its id, and the instance id of a new hero, piece or wing.
  std::optional<int64_t> id;
  std::optional<int64_t> hid;
  std::optional<int64_t> count;

  // The bags take only the empty text.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<CompositionReply> Decode(const host::Json& reply);
};

// The wing bag's combine: the same message, whose sender takes the empty text or a null `result`.
struct WingCompositionReply : CompositionReply {
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<WingCompositionReply> Decode(const host::Json& reply);
};

// `item`: the fragment id (a treasure: the whole treasure's id).
struct RequestComposition {
  static constexpr std::string_view Name = "RequestComposition";
  using Reply = CompositionReply;
  int64_t item = 0;
  void Encode(Payload& out) const { out.Int("item", item); }
};

// `item`: the wing chip's id.
struct RequestWingComposition {
  static constexpr std::string_view Name = "RequestComposition";
  using Reply = WingCompositionReply;
  int64_t item = 0;
  void Encode(Payload& out) const { out.Int("item", item); }
};

}  // namespace client::protocol
