// Summoning: the summon state the summon screen loads, and the one draw request of every tier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The eight whole numbers of the summon state; times are server epoch seconds.
struct SummonInfo {
  int64_t lastSmallFree = 0;
  int64_t smallFreeCount = 0;
  int64_t lastMiddleFree = 0;
  int64_t middleCount = 0;
  int64_t middleTotal = 0;
  int64_t advanceFreeCount = 0;
  int64_t advanceIndex = 0;
  int64_t lucky = 0;
};

struct SummonInfoReply {
  static constexpr std::string_view Name = "RequestSummonInfo";
  // A refusal's text: the state is then not in the reply and nothing changes.
  std::optional<std::string> refusal;
  SummonInfo info;

  // The state has no success test of its own; a text `result` is a refusal, and a reply that lacks one
  // of the eight numbers does not decode (every rule of the screen needs all of them).
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<SummonInfoReply> Decode(const host::Json& reply);
};

struct RequestSummonInfo {
  static constexpr std::string_view Name = "RequestSummonInfo";
  using Reply = SummonInfoReply;
  void Encode(Payload&) const {}
};

// One drawn award: a hero with its instance id, or an item with its count.
struct SummonAward {
  int64_t hid = 0;
  int64_t id = 0;
  int64_t count = 1;
};

struct SummonReply {
  static constexpr std::string_view Name = "RequestSummon";
  std::string result;  // empty on success, else the toast
  // 0: the draw was the free one; anything else: it was paid. Nothing when a success lacks a whole
  // `fee`: every draw but the lucky pick needs it (the draw's screen knows the mode and refuses it).
  std::optional<int64_t> fee;
  std::vector<SummonAward> awards;
  // The lucky points after an advanced draw; none when missing or negative.
  std::optional<int64_t> lucky;
  // The entries of `awards` that were skipped, each a line for the log.
  std::vector<std::string> faults;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<SummonReply> Decode(const host::Json& reply);
};

// Modes: 0/1 primary single/ten, 2/3 middle single/ten, 4/5 advanced single/ten, 6 the lucky pick.
struct RequestSummon {
  static constexpr std::string_view Name = "RequestSummon";
  using Reply = SummonReply;
  int64_t mode = 0;
  std::optional<int64_t> hero;  // the lucky pick's choice
  void Encode(Payload& out) const {
    out.Int("mode", mode);
    if (hero) out.Int("hero", *hero);
  }
};

}  // namespace client::protocol
