// The guild raid's messages beyond its state read: a camp's challenge, an extra challenge bought, a camp's
// prize pool read and a box taken from it, and a stage-clear award claimed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// A challenge of camp `index` (1 to 4). "" or null is success; the whole reply then goes to the battle
// player. A success whose `awards` is not a list, or holds an entry outside the count range, does not
// decode; `data` is passed on as it came (the player refuses what holds no battle).
struct GroupSceneFightReply {
  static constexpr std::string_view Name = "RequestGroupSceneFight";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox reply;  // the whole reply

  static Decoded<GroupSceneFightReply> Decode(const host::Json& reply);
};

struct RequestGroupSceneFight {
  static constexpr std::string_view Name = "RequestGroupSceneFight";
  using Reply = GroupSceneFightReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

// An extra challenge bought: "" or null is success, with the gems charged in `gem`, a whole number of 0
// or more (absent: 0).
struct GroupSceneBuyCountReply {
  static constexpr std::string_view Name = "RequestGroupSceneBuyCount";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t gem = 0;

  static Decoded<GroupSceneBuyCountReply> Decode(const host::Json& reply);
};

struct RequestGroupSceneBuyCount {
  static constexpr std::string_view Name = "RequestGroupSceneBuyCount";
  using Reply = GroupSceneBuyCountReply;
  void Encode(Payload&) const {}
};

// The boxes left in camp `index`'s pool, one {id, count} entry per box. The `result` is not read; a reply
// without `awards` (absent or null) is `missing`; `awards` of another kind, or an entry that is not an
// object with whole `id` and `count`, does not decode.
struct GroupSceneAwardsReply {
  static constexpr std::string_view Name = "RequestGroupSceneAwards";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  struct Box {
    int64_t id = 0;
    int64_t count = 0;
  };
  std::vector<Box> boxes;
  bool missing = false;

  static Decoded<GroupSceneAwardsReply> Decode(const host::Json& reply);
};

struct RequestGroupSceneAwards {
  static constexpr std::string_view Name = "RequestGroupSceneAwards";
  using Reply = GroupSceneAwardsReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

// A box taken from camp `index`'s pool, or a stage's clear award: "" or null is success, with the award
// list in `awards` (absent: none).
template <class Tag>
struct GroupRaidAwardReply {
  static constexpr std::string_view Name = Tag::Name;
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<GroupRaidAwardReply> Decode(const host::Json& reply);
};

struct GroupGetSceneAwardsTag {
  static constexpr std::string_view Name = "RequestGroupGetSceneAwards";
};
using GroupGetSceneAwardsReply = GroupRaidAwardReply<GroupGetSceneAwardsTag>;

struct RequestGroupGetSceneAwards {
  static constexpr std::string_view Name = "RequestGroupGetSceneAwards";
  using Reply = GroupGetSceneAwardsReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

struct GroupSceneOverAwardsTag {
  static constexpr std::string_view Name = "RequestGroupSceneOverAwards";
};
using GroupSceneOverAwardsReply = GroupRaidAwardReply<GroupSceneOverAwardsTag>;

struct RequestGroupSceneOverAwards {
  static constexpr std::string_view Name = "RequestGroupSceneOverAwards";
  using Reply = GroupSceneOverAwardsReply;
  int64_t scene = 0;
  void Encode(Payload& out) const { out.Int("scene", scene); }
};

// An id the server wrote as its decimal text ("10"); nothing for any other text or one beyond the range.
std::optional<int64_t> TextId(std::string_view text);

// The gems among a fight's awards: the counts of the entries whose `id` is the gem id, read as a number
// whether it came as one or as its decimal text.
int64_t GemsAmong(const host::Json& awards, int64_t gemId);

}  // namespace client::protocol
