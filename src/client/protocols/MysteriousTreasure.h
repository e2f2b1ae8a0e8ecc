// The mysterious treasure's messages: the day's state, opening the box found, digging on for another,
// the second copy of an opening's awards and the week's ranking. All five go with an empty payload. The
// state is applied whatever its `result`; the other four succeed on "" or a null `result`, any other
// text is the refusal to toast.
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

// The box kinds: 1 copper, 2 silver, 3 gold.
inline constexpr int64_t kTreasureBoxFirst = 1, kTreasureBoxLast = 3;

// The day's state: the box found (1 to 3), the openings and digs made today and the week's score (whole
// numbers from 0), the week's rank from 0 (any negative: not ranked, kept as -1). All five are required.
struct TreasureInfoReply {
  static constexpr std::string_view Name = "RequestTreasureInfo";
  int64_t box = 1;
  int64_t digCount = 0;
  int64_t flushCount = 0;
  int64_t score = 0;
  int64_t rank = -1;

  // `result` is not read.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<TreasureInfoReply> Decode(const host::Json& reply);
};

struct RequestTreasureInfo {
  static constexpr std::string_view Name = "RequestTreasureInfo";
  using Reply = TreasureInfoReply;
  void Encode(Payload&) const {}
};

// An opening: the gems charged (absent or null: 0) and the awards ({id, count, hid}; absent or null: none).
struct TreasureDigReply {
  static constexpr std::string_view Name = "RequestTreasureDig";
  std::string result;  // "" on success; otherwise the text to show
  int64_t gem = 0;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<TreasureDigReply> Decode(const host::Json& reply);
};

struct RequestTreasureDig {
  static constexpr std::string_view Name = "RequestTreasureDig";
  using Reply = TreasureDigReply;
  void Encode(Payload&) const {}
};

// A dig: the gems charged (absent or null: 0) and the kind of the box found now (required, 1 to 3).
struct TreasureFlushReply {
  static constexpr std::string_view Name = "RequestTreasureFlush";
  std::string result;
  int64_t gem = 0;
  int64_t box = 1;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<TreasureFlushReply> Decode(const host::Json& reply);
};

struct RequestTreasureFlush {
  static constexpr std::string_view Name = "RequestTreasureFlush";
  using Reply = TreasureFlushReply;
  void Encode(Payload&) const {}
};

// The double claim: the second copy of the last opening's awards.
struct TreasureDoubleReply {
  static constexpr std::string_view Name = "RequestTreasureDouble";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<TreasureDoubleReply> Decode(const host::Json& reply);
};

struct RequestTreasureDouble {
  static constexpr std::string_view Name = "RequestTreasureDouble";
  using Reply = TreasureDoubleReply;
  void Encode(Payload&) const {}
};

// One entry of the week's ranking, its rank as the server counts it (from 0).
struct TreasureRankEntry {
  int64_t id = 0;
  std::string name;
  int64_t rank = 0;
  int64_t score = 0;
};

// The ranking: the ranked players, and the player's own entry, which the server sends last. Every entry
// is an object with a whole `rank`; `id` and `score` are whole numbers from 0 (absent: 0), `name` a text
// (absent:
// ""). A list without its own entry does not decode.
struct TreasureRankReply {
  static constexpr std::string_view Name = "RequestTreasureRank";
  std::string result;
  std::vector<TreasureRankEntry> ranks;  // the own entry still last
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<TreasureRankReply> Decode(const host::Json& reply);
};

struct RequestTreasureRank {
  static constexpr std::string_view Name = "RequestTreasureRank";
  using Reply = TreasureRankReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
