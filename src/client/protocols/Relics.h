// The relic screen's requests: activation, star-up and feeding, election, infusion, and the legendary
// hero's level-up and awakening. Each reply succeeds on a `result` of "" or null; an absent one fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The replies that carry nothing but their verdict ("RequestRelicOn", "RequestRelicChange", a star-up).
struct RelicOnTag {
  static constexpr std::string_view Name = "RequestRelicOn";
};
struct RelicChangeTag {
  static constexpr std::string_view Name = "RequestRelicChange";
};
struct RelicUpTag {
  static constexpr std::string_view Name = "RequestRelicUp";
};
using RelicOnReply = Verdict<RelicOnTag, SuccessRule::Kind::EmptyOrNull>;
using RelicChangeReply = Verdict<RelicChangeTag, SuccessRule::Kind::EmptyOrNull>;
using RelicStarReply = Verdict<RelicUpTag, SuccessRule::Kind::EmptyOrNull>;

// Activates the relic from its fragments.
struct RequestRelicOn {
  static constexpr std::string_view Name = "RequestRelicOn";
  using Reply = RelicOnReply;
  int64_t relic = 0;
  void Encode(Payload& out) const { out.Int("relic", relic); }
};

// Elects the relic that goes into battle.
struct RequestRelicChange {
  static constexpr std::string_view Name = "RequestRelicChange";
  using Reply = RelicChangeReply;
  int64_t relic = 0;
  void Encode(Payload& out) const { out.Int("relic", relic); }
};

// "RequestRelicUp" mode 0: one star.
struct RequestRelicStar {
  static constexpr std::string_view Name = "RequestRelicUp";
  using Reply = RelicStarReply;
  int64_t relic = 0;
  void Encode(Payload& out) const { out.Int("relic", relic).Int("mode", 0); }
};

// Mode 1: fragments fed as experience. The new `level` (1 to 100) and `exp` (0 or more) are taken as they
// come; a field out of that shape is left out and named in `fault`, so the success still pays.
struct RelicLevelReply {
  static constexpr std::string_view Name = "RequestRelicUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  std::optional<int64_t> level, exp;
  std::string fault;  // the field that could not be trusted, for the applier's error line
  static Decoded<RelicLevelReply> Decode(const host::Json& reply);
};

struct RequestRelicLevel {
  static constexpr std::string_view Name = "RequestRelicUp";
  using Reply = RelicLevelReply;
  int64_t relic = 0;
  std::vector<std::pair<int64_t, int64_t>> mats;  // fragment id, count fed (above 0)
  void Encode(Payload& out) const { out.Int("relic", relic).Int("mode", 1).Counts("mats", mats); }
};

// "RequestRelicActivate": one infusion. `up` 0 is ten experience, 1 to 12 a refine point (none when it
// is not a whole number: the costs go, nothing else changes); `hero` not 0 names the legendary hero it
// summons, which the screen accepts only as the relic's own.
struct RelicActivateReply {
  static constexpr std::string_view Name = "RequestRelicActivate";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  std::optional<int64_t> up;
  int64_t hero = 0;
  std::string fault;
  static Decoded<RelicActivateReply> Decode(const host::Json& reply);
};

struct RequestRelicActivate {
  static constexpr std::string_view Name = "RequestRelicActivate";
  using Reply = RelicActivateReply;
  static constexpr int64_t kStone = 0, kGem = 1;
  int64_t relic = 0;
  int64_t mode = kStone;
  void Encode(Payload& out) const { out.Int("relic", relic).Int("mode", mode); }
};

// "RequestRelicHeroUp": mode 0 a chance level-up (`success` 1 or 0; anything else is none), 1 a sure
// level-up with gems, 2 one awakening.
struct RelicHeroUpReply {
  static constexpr std::string_view Name = "RequestRelicHeroUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  std::string result;
  std::optional<int64_t> success;
  std::string fault;
  static Decoded<RelicHeroUpReply> Decode(const host::Json& reply);
};

struct RequestRelicHeroUp {
  static constexpr std::string_view Name = "RequestRelicHeroUp";
  using Reply = RelicHeroUpReply;
  static constexpr int64_t kCommon = 0, kGem = 1, kAwaken = 2;
  int64_t relic = 0;
  int64_t mode = kCommon;
  void Encode(Payload& out) const { out.Int("relic", relic).Int("mode", mode); }
};

}  // namespace client::protocol
