// The weekly tournament's messages: its state with the knockout of the own group, enrolment, the
// preliminaries, the zones and a zone's knockout, a match's replay, a bet, and the points shop.
#pragma once

#include <array>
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

// One knockout match: left is side 1, right side 2. An absent player has no name (the wire's null).
struct WeekMatch {
  std::array<std::optional<std::string>, 2> names;
  std::array<int64_t, 2> uids{}, levels{}, powers{}, fasions{};
  bool hasLevels = false;      // `levels` was given (absent or null: both 0)
  int64_t win = 0;             // 3, 2, 1: the left won 3:0, 3:1, 3:2; -1, -2, -3 the right; 0 not decided
  std::vector<int64_t> score;  // the side (1 or 2) that won each fight, in the order fought
  int64_t betSide = 0;         // 0: no bet of the player; else the side bet on
};

// The four rounds of a knockout, first round first (8, 4, 2 and 1 matches at most).
struct WeekBracket {
  std::array<std::vector<WeekMatch>, 4> rounds;
};

// Fails, naming the field, for a round that is absent or no list, longer than its round allows, or a
// match that is no object, whose `names` is not a pair of texts or nulls, whose `uids` is not a pair of
// whole numbers (nor `levels`, `powers` or `fasions` where given), whose `win` lies outside -3 to 3, whose
// `score` holds fewer than 3 or more than 5 sides or a side other than 1 and 2, or whose `betSide` lies
// outside 0 to 2.
std::optional<std::string> ReadWeekBracket(const host::Json& reply, WeekBracket& out);

// The phases the server runs: 1000 enrolment, 999 closed, 16 to 0 the knockout's rounds.
bool IsWeekPhase(int64_t progress);

struct WeekInfoReply {
  static constexpr std::string_view Name = "RequestWeekInfo";
  std::string result;
  int64_t progress = 0;
  bool enrolled = false;
  int64_t group = 0;
  bool first = false;
  int64_t mode = 0;
  WeekBracket bracket;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails, naming the field, for a `progress` that is no phase, `enrolled` or `first` not a boolean,
  // `group` not whole, `mode` other than 0 and 1, or a round as ReadWeekBracket refuses it.
  static Decoded<WeekInfoReply> Decode(const host::Json& reply);
};

struct RequestWeekInfo {
  static constexpr std::string_view Name = "RequestWeekInfo";
  using Reply = WeekInfoReply;
  void Encode(Payload&) const {}
};

struct WeekEnrollTag {
  static constexpr std::string_view Name = "RequestWeekEnroll";
};
using WeekEnrollReply = Verdict<WeekEnrollTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestWeekEnroll {
  static constexpr std::string_view Name = "RequestWeekEnroll";
  using Reply = WeekEnrollReply;
  void Encode(Payload&) const {}
};

// A preliminaries pool: its score table in rank order, and the player's own fights.
struct WeekMember {
  int64_t uid = 0;
  std::string name;
  int64_t score = 0;
};
struct WeekPeer {
  int64_t uid = 0;
  std::string name;
  int64_t vs = 0;  // 0 to 3: the player won; anything else a loss
};

struct WeekHaiXuanReply {
  static constexpr std::string_view Name = "RequestWeekHaiXuan";
  std::string result;
  std::vector<WeekMember> members;
  std::vector<WeekPeer> peers;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails, naming the field, for a `haixuan` that is not an object, `members` or `peers` not a list, or
  // an entry without a whole `uid`, a text `name` and a whole `score` (`vs`).
  static Decoded<WeekHaiXuanReply> Decode(const host::Json& reply);
};

// `mode`: 0 the cross-server tournament, 1 the "first under heaven".
struct RequestWeekHaiXuan {
  static constexpr std::string_view Name = "RequestWeekHaiXuan";
  using Reply = WeekHaiXuanReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

struct WeekGroupsReply {
  static constexpr std::string_view Name = "RequestWeekGroups";
  std::string result;
  std::vector<int64_t> groups;  // as the reply lists them

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails for `groups` absent, not a list, empty, or holding a value that is not whole.
  static Decoded<WeekGroupsReply> Decode(const host::Json& reply);
};

struct RequestWeekGroups {
  static constexpr std::string_view Name = "RequestWeekGroups";
  using Reply = WeekGroupsReply;
  void Encode(Payload&) const {}
};

struct WeekViewGroupReply {
  static constexpr std::string_view Name = "RequestWeekViewGroup";
  std::string result;
  WeekBracket bracket;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails as ReadWeekBracket does.
  static Decoded<WeekViewGroupReply> Decode(const host::Json& reply);
};

struct RequestWeekViewGroup {
  static constexpr std::string_view Name = "RequestWeekViewGroup";
  using Reply = WeekViewGroupReply;
  int64_t groupid = 0;
  void Encode(Payload& out) const { out.Int("groupid", groupid); }
};

struct WeekVideoReply {
  static constexpr std::string_view Name = "RequestWeekVideo";
  std::string result;
  std::string data;  // the battle; "" when absent or null

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails for a `data` that is present and not text.
  static Decoded<WeekVideoReply> Decode(const host::Json& reply);
};

// `progress` the round's value (16, 8, 4 or 2), `index` the match from 0, `x` the fight from 0.
struct RequestWeekVideo {
  static constexpr std::string_view Name = "RequestWeekVideo";
  using Reply = WeekVideoReply;
  int64_t progress = 16, index = 0, x = 0, groupid = 0;
  void Encode(Payload& out) const {
    out.Int("progress", progress).Int("index", index).Int("x", x).Int("groupid", groupid);
  }
};

struct WeekBetTag {
  static constexpr std::string_view Name = "RequestWeekBet";
};
using WeekBetReply = Verdict<WeekBetTag, SuccessRule::Kind::EmptyOrNull>;

// `index` the match from 0 in the open round, `side` 1 or 2, `level` the stake 0 to 2.
struct RequestWeekBet {
  static constexpr std::string_view Name = "RequestWeekBet";
  using Reply = WeekBetReply;
  int64_t index = 0, side = 1, level = 0, groupid = 0;
  void Encode(Payload& out) const {
    out.Int("index", index).Int("side", side).Int("level", level).Int("groupid", groupid);
  }
};

// One good of the points shop: `good` is what a purchase gives, `cost` its price in points.
struct WeekGoodsWire {
  int64_t key = 0;
  int64_t id = 0, count = 0;
  int64_t cost = 0;
};

struct WeekStoreReply {
  static constexpr std::string_view Name = "RequestWeekStore";
  std::string result;
  std::vector<WeekGoodsWire> items;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails, naming the field, for `items` absent or not a list, or a good that is no object, lacks a whole
  // `key`, a `good` pair of whole numbers of 0 or more, or a whole `cost` of 0 or more.
  static Decoded<WeekStoreReply> Decode(const host::Json& reply);
};

struct RequestWeekStore {
  static constexpr std::string_view Name = "RequestWeekStore";
  using Reply = WeekStoreReply;
  void Encode(Payload&) const {}
};

struct WeekStoreBuyReply {
  static constexpr std::string_view Name = "RequestWeekStoreBuy";
  std::string result;
  host::JsonBox goods = host::JsonBox::Array();  // the award list
  int64_t cost = 0;                              // the points spent

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  // Fails for `goods` that is no award list, or a `cost` absent or not a whole number of 0 or more.
  static Decoded<WeekStoreBuyReply> Decode(const host::Json& reply);
};

struct RequestWeekStoreBuy {
  static constexpr std::string_view Name = "RequestWeekStoreBuy";
  using Reply = WeekStoreBuyReply;
  int64_t key = 0;
  void Encode(Payload& out) const { out.Int("key", key); }
};

}  // namespace client::protocol
