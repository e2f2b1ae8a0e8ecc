// The star platform's messages: the open entries, a dispatch and a claim (or a claim at once for gems).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The entries of the `Stars` table.
inline constexpr int64_t kStarEntries = 13;

// A fragment reward of an entry: `hero` is a hero fragment's item id (0 for a JSON null in the list).
struct StarRewardWire {
  int64_t hero = 0;
  int64_t count = 0;
};

// An open entry. `status`: 0 idle, 1 under way until `elapse`, 2 back.
struct StarEntryWire {
  int64_t index = 0;  // 1 to 13
  int64_t elapse = 0;
  int64_t mode = 0;
  int64_t status = 0;
  std::vector<StarRewardWire> heros;  // at most three
};

// Reads a list of entries: fails, naming the field ("stars[2].index is 14, not an entry from 1 to 13"),
// for an entry that is not an object, an `index` outside 1 to 13, an absent or fractional `elapse`, a
// `status` other than 0, 1 or 2, or `heros` that is no list (absent or null: none) or holds more than
// three rewards or one that is neither an object nor null.
Decoded<std::vector<StarEntryWire>> DecodeStarEntries(const host::Json* list, std::string_view field);

// The open entries and the current idle stage. Read without a `result` test: a reply without its
// `stars` list or a whole `scene` does not decode, so the last list stays.
struct StarInfoReply {
  static constexpr std::string_view Name = "RequestStarInfo";
  std::vector<StarEntryWire> stars;
  int64_t scene = 0;

  static Decoded<StarInfoReply> Decode(const host::Json& reply);
};

struct RequestStarInfo {
  static constexpr std::string_view Name = "RequestStarInfo";
  using Reply = StarInfoReply;
  void Encode(Payload&) const {}
};

// A dispatch: on success the energy spent and the whole new list.
struct StarSelectReply {
  static constexpr std::string_view Name = "RequestStarSelect";
  std::string result;  // "" on success; otherwise the text to show
  int64_t sp = 0;
  std::vector<StarEntryWire> stars;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<StarSelectReply> Decode(const host::Json& reply);
};

// `index`: the entry's place in the list (from 1); `mode`: 0, 1 or 2 for 6, 8 or 10 hours.
struct RequestStarSelect {
  static constexpr std::string_view Name = "RequestStarSelect";
  using Reply = StarSelectReply;
  int64_t index = 0;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("index", index).Int("mode", mode); }
};

// A claim: the awards and, for a claim at once, the gems spent.
struct StarAwardReply {
  static constexpr std::string_view Name = "RequestStarAward";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  int64_t gem = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<StarAwardReply> Decode(const host::Json& reply);
};

// `mode`: 0 a claim, 1 a claim at once for gems; `index`: the entry's place.
struct RequestStarAward {
  static constexpr std::string_view Name = "RequestStarAward";
  using Reply = StarAwardReply;
  int64_t mode = 0;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("mode", mode).Int("index", index); }
};

}  // namespace client::protocol
