// The ladder's messages: its state with the holders of every slot, the choice of a camp, a challenge of a
// holder, the honour grant, the claim of a glory tier and the records of the challenges made against the
// player. Every reply succeeds on a `result` of "" or null.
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
#include "host/core/JsonBox.h"

namespace client::protocol {

// One holder of a slot as the wire gives it. Counts are whole numbers of 0 or more; `time` 0 is a slot
// never taken.
struct LadderHolderWire {
  int64_t uid = 0;
  std::string name;
  int64_t icon = 0;
  int64_t grade = 0;
  int64_t fashion = 0;
  std::optional<int64_t> power;
  int64_t time = 0;
};

// The ladder's state. `slot` -1 is a player without a camp, whose reply carries nothing else that is
// read; otherwise every field of `info`, `honors` and `used` must be present (the reply does not
// decode and names the field when one lacks).
struct LadderInfoReply {
  static constexpr std::string_view Name = "RequestLadderInfo";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t slot = -1;   // the camp, -1 for none; the screen judges other values
  int64_t group = 0;   // the player's dan - 1
  int64_t gindex = 0;  // the player's slot within the dan, from 0
  int64_t next = 0;    // the server time of the next honour grant; 0 none due
  int64_t honor = 0;
  int64_t rank = 0;  // counted from 0
  std::vector<LadderHolderWire> roles;
  std::vector<int64_t> honors;  // claimed glory tiers (keys as numbers or as their decimal text)
  int64_t used = 0;

  static Decoded<LadderInfoReply> Decode(const host::Json& reply);
};

struct RequestLadderInfo {
  static constexpr std::string_view Name = "RequestLadderInfo";
  using Reply = LadderInfoReply;
  void Encode(Payload&) const {}
};

struct LadderChooseTag {
  static constexpr std::string_view Name = "RequestLadderChoose";
};
using LadderChooseReply = Verdict<LadderChooseTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestLadderChoose {
  static constexpr std::string_view Name = "RequestLadderChoose";
  using Reply = LadderChooseReply;
  int64_t slot = 0;
  void Encode(Payload& out) const { out.Int("slot", slot); }
};

// A challenge's outcome: `win` a whole number (-1 the board had changed), `data` the battle text ("" or
// absent: nothing to play back), `awards` a list (absent or null: empty). The whole reply is kept for the
// battle player.
struct LadderFightReply {
  static constexpr std::string_view Name = "RequestLadderFight";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t win = 0;
  std::string data;
  host::JsonBox awards = host::JsonBox::Array();
  host::JsonBox reply;

  static Decoded<LadderFightReply> Decode(const host::Json& reply);
};

// `pid` the holder's role id, `group` its dan - 1, `index` its position in the dan from 0.
struct RequestLadderFight {
  static constexpr std::string_view Name = "RequestLadderFight";
  using Reply = LadderFightReply;
  int64_t pid = 0;
  int64_t group = 0;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("pid", pid).Int("group", group).Int("index", index); }
};

// The honour after a grant and the time of the next one (both whole numbers of 0 or more).
struct LadderHonorReply {
  static constexpr std::string_view Name = "RequestLadderHonor";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  int64_t honor = 0;
  int64_t next = 0;

  static Decoded<LadderHonorReply> Decode(const host::Json& reply);
};

struct RequestLadderHonor {
  static constexpr std::string_view Name = "RequestLadderHonor";
  using Reply = LadderHonorReply;
  void Encode(Payload&) const {}
};

// A claimed glory tier's awards (absent or null: none).
struct HonorAwardReply {
  static constexpr std::string_view Name = "RequestHonorAward";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static Decoded<HonorAwardReply> Decode(const host::Json& reply);
};

struct RequestHonorAward {
  static constexpr std::string_view Name = "RequestHonorAward";
  using Reply = HonorAwardReply;
  int64_t key = 1;
  void Encode(Payload& out) const { out.Int("key", key); }
};

// One challenge made against the player: the challenger's `name`, `grade` (1 to 6, the name's colour),
// `zone` (the role id that names its server), `time` (epoch seconds, 0 or more), `win` (1: the challenger
// won) and the battle text.
struct LadderRecordWire {
  std::string name;
  int64_t grade = 0;
  int64_t zone = 0;
  int64_t time = 0;
  int64_t win = 0;
  std::string data;
};

// The records in the order the server lists them. A record with a `grade` outside 1 to 6, a `time` below
// 0 or a field of the wrong kind fails the reply, naming the field.
struct LadderVideosReply {
  static constexpr std::string_view Name = "RequestLadderVideos";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  std::vector<LadderRecordWire> videos;

  static Decoded<LadderVideosReply> Decode(const host::Json& reply);
};

struct RequestLadderVideos {
  static constexpr std::string_view Name = "RequestLadderVideos";
  using Reply = LadderVideosReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
