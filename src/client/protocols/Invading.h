// The otherworld invasion's messages: the event state and its four parts (the sign-in calendar with the
// fragment stock, the personal monster, the top-up tiers, the kill ranking), the sign-in, a tier's claim,
// the fragment purchase, the attack and the revival. Every payload is an object of whole numbers and every
// reply succeeds on a `result` of "" or null; any other text is the refusal to toast and nothing else of
// the reply is read. An absent `result` is no success.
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

// A list of awards as the invasion's replies carry them: absent or null is none; otherwise a list of
// objects, each with a whole `id` above 0 and a whole `count` from 0 (absent: 1).
using InvadingAwards = host::JsonBox;

// One day of the sign-in calendar.
struct InvadingDay {
  int64_t resign = 0;   // the price of signing a missed day late
  int64_t ddagain = 0;  // the price of taking a signed day's awards once more
  int64_t status = 0;   // -1 missed, 0 today, 1 signed, 2 finished; any other whole number: not to act on
  InvadingAwards awards = host::JsonBox::Array();
};

// The event: its days (one at least), today's place among them (from 1), and the fragment stock; every
// figure a whole number from 0, `lastFlushDebris` an epoch second (0: no regeneration runs).
struct InvadingInfoReply {
  static constexpr std::string_view Name = "RequestInvadingInfo";
  std::string result;
  std::vector<InvadingDay> loginList;
  int64_t currentDay = 0, debris = 0, maxDebris = 0, buyTotal = 0, lastFlushDebris = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingInfoReply> Decode(const host::Json& reply);
};

struct RequestInvadingInfo {
  static constexpr std::string_view Name = "RequestInvadingInfo";
  using Reply = InvadingInfoReply;
  void Encode(Payload&) const {}
};

// The personal monster: HP (never above full HP), kills, the epoch second of its own rebirth, the awards
// the attacks gave so far and the kill-award lists.
struct InvadingDebrisAttackInfoReply {
  static constexpr std::string_view Name = "RequestInvadingDebrisAttackInfo";
  std::string result;
  int64_t blood = 0, maxBlood = 0, kill = 0, resurgence = 0;
  InvadingAwards debrisList = host::JsonBox::Array();
  std::vector<InvadingAwards> killList;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingDebrisAttackInfoReply> Decode(const host::Json& reply);
};

struct RequestInvadingDebrisAttackInfo {
  static constexpr std::string_view Name = "RequestInvadingDebrisAttackInfo";
  using Reply = InvadingDebrisAttackInfoReply;
  void Encode(Payload&) const {}
};

// One top-up tier: its amount as a whole number in the channel's unit, its state (-1 not reached,
// 0 claimable, 1 claimed) and its awards.
struct InvadingTier {
  int64_t cost = 0;
  int64_t status = -1;
  InvadingAwards awards = host::JsonBox::Array();
};

// The tiers in the server's order and the hundredths recharged during the event.
struct InvadingChargeAwardInfoReply {
  static constexpr std::string_view Name = "RequestInvadingChargeAwardInfo";
  std::string result;
  int64_t chargeTotal = 0;
  std::vector<InvadingTier> chargesList;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingChargeAwardInfoReply> Decode(const host::Json& reply);
};

struct RequestInvadingChargeAwardInfo {
  static constexpr std::string_view Name = "RequestInvadingChargeAwardInfo";
  using Reply = InvadingChargeAwardInfoReply;
  void Encode(Payload&) const {}
};

// One place of the kill ranking: the holder's role id and name ("" for a vacant place), the kills (for a
// vacant place the kills it needs), the place and its awards.
struct InvadingRank {
  int64_t uid = 0;
  std::string name;
  int64_t value = 0;
  int64_t rank = 0;
  InvadingAwards awards = host::JsonBox::Array();
};

struct InvadingRanksInfoReply {
  static constexpr std::string_view Name = "RequestInvadingRanksInfo";
  std::string result;
  std::vector<InvadingRank> ranks;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingRanksInfoReply> Decode(const host::Json& reply);
};

struct RequestInvadingRanksInfo {
  static constexpr std::string_view Name = "RequestInvadingRanksInfo";
  using Reply = InvadingRanksInfoReply;
  void Encode(Payload&) const {}
};

// A day signed: the gems it took (absent: none) and its awards.
struct InvadingLoginAwardReply {
  static constexpr std::string_view Name = "RequestInvadingLoginAward";
  std::string result;
  int64_t gem = 0;
  InvadingAwards awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingLoginAwardReply> Decode(const host::Json& reply);
};

// `position`: the day's place in the calendar, from 1.
struct RequestInvadingLoginAward {
  static constexpr std::string_view Name = "RequestInvadingLoginAward";
  using Reply = InvadingLoginAwardReply;
  int64_t position = 0;
  void Encode(Payload& out) const { out.Int("position", position); }
};

// A tier claimed: its awards.
struct InvadingChargeAwardReply {
  static constexpr std::string_view Name = "RequestInvadingChargeAward";
  std::string result;
  InvadingAwards awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingChargeAwardReply> Decode(const host::Json& reply);
};

// `rmb`: the tier's threshold in hundredths.
struct RequestInvadingChargeAward {
  static constexpr std::string_view Name = "RequestInvadingChargeAward";
  using Reply = InvadingChargeAwardReply;
  int64_t rmb = 0;
  void Encode(Payload& out) const { out.Int("rmb", rmb); }
};

// Fragments bought: the gems taken.
struct BuyDebrisReply {
  static constexpr std::string_view Name = "RequestBuyDebris";
  std::string result;
  int64_t gem = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<BuyDebrisReply> Decode(const host::Json& reply);
};

struct RequestBuyDebris {
  static constexpr std::string_view Name = "RequestBuyDebris";
  using Reply = BuyDebrisReply;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("count", count); }
};

// An attack: its awards, and the kill awards when it killed the monster (absent, null or empty otherwise).
struct InvadingDebrisAttackReply {
  static constexpr std::string_view Name = "RequestInvadingDebrisAttack";
  std::string result;
  InvadingAwards awards = host::JsonBox::Array();
  InvadingAwards killAwards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<InvadingDebrisAttackReply> Decode(const host::Json& reply);
};

// `count`: the fragments to spend.
struct RequestInvadingDebrisAttack {
  static constexpr std::string_view Name = "RequestInvadingDebrisAttack";
  using Reply = InvadingDebrisAttackReply;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("count", count); }
};

// A revival: the gems taken and the HP after it (never above full HP).
struct BuyResurgenceReply {
  static constexpr std::string_view Name = "RequestBuyResurgence";
  std::string result;
  int64_t gem = 0, blood = 0, maxBlood = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<BuyResurgenceReply> Decode(const host::Json& reply);
};

struct RequestBuyResurgence {
  static constexpr std::string_view Name = "RequestBuyResurgence";
  using Reply = BuyResurgenceReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
