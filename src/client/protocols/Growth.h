// The growth requests of the hero screens: a hero's level, breakthrough and fate ("RequestHeroUp" by
// mode), a piece of equipment's strengthening and refining ("RequestEquipUp" by mode), and the battle
// positions' upgrade.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

struct LineupTag {
  static constexpr std::string_view Name = "RequestLineup";
};
using LineupReply = Verdict<LineupTag, SuccessRule::Kind::EmptyOnly>;

// "RequestHeroUp" mode 0: one level. A success reads nothing else.
struct HeroUpTag {
  static constexpr std::string_view Name = "RequestHeroUp";
};
using HeroUpReply = Verdict<HeroUpTag, SuccessRule::Kind::EmptyOnly>;
// Mode 1: a breakthrough; `heros` the instance ids of the copies it consumed (a list of whole numbers).
struct HeroBreakReply {
  static constexpr std::string_view Name = "RequestHeroUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  std::vector<int64_t> heros;
  static Decoded<HeroBreakReply> Decode(const host::Json& reply);
};
// Mode 2: one fate attempt; the fate level reached (whole) and the fill and price of the next.
struct HeroFateReply {
  static constexpr std::string_view Name = "RequestHeroUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t fate = 0, fateexp = 0, fateCost = 0;
  static Decoded<HeroFateReply> Decode(const host::Json& reply);
};
// Mode 3: a sure fate; the stones it took (whole, not negative) and the fill left (the same).
struct HeroSureFateReply {
  static constexpr std::string_view Name = "RequestHeroUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t fateexp = 0, fateCost = 0, stones = 0;
  static Decoded<HeroSureFateReply> Decode(const host::Json& reply);
};

// "RequestHeroUp" {`mode`, `hid`}: the mode picks the reply's form.
template <class R, int64_t Mode>
struct HeroUpRequest {
  static constexpr std::string_view Name = "RequestHeroUp";
  using Reply = R;
  int64_t hid = 0;

  void Encode(Payload& out) const { out.Int("mode", Mode).Int("hid", hid); }
};
using RequestHeroUp = HeroUpRequest<HeroUpReply, 0>;
using RequestHeroBreak = HeroUpRequest<HeroBreakReply, 1>;
using RequestHeroFate = HeroUpRequest<HeroFateReply, 2>;
using RequestHeroSureFate = HeroUpRequest<HeroSureFateReply, 3>;

// "RequestEquipUp" mode 0: one strengthening attempt; `ratio` the levels it gained (more than 1 is a
// critical result), `fee` the piece's new fee figure. Both whole, not negative.
struct EquipStrongReply {
  static constexpr std::string_view Name = "RequestEquipUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t ratio = 0, fee = 0;
  static Decoded<EquipStrongReply> Decode(const host::Json& reply);
};
// Mode 1: refining with one kind of stone; the stone spent (`pricetype`), how many (`price`), and the
// piece's new refine progress and grade. All whole, not negative.
struct EquipRefineReply {
  static constexpr std::string_view Name = "RequestEquipUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t pricetype = 0, price = 0, gradeexp = 0, grade = 0;
  static Decoded<EquipRefineReply> Decode(const host::Json& reply);
};
// Mode 2: the one-tap strengthening of one worn slot; the steps made, the gold spent and the piece's new
// strengthen level. All whole, not negative; whether `grade` fits the piece is the sender's to judge.
struct EquipOnceStrongReply {
  static constexpr std::string_view Name = "RequestEquipUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  int64_t count = 0, price = 0, grade = 0;
  static Decoded<EquipOnceStrongReply> Decode(const host::Json& reply);
};

// "RequestEquipUp" {`item`, `mode`, `index`, `equip`}: a worn piece is addressed by battle position 1 to
// 6 and slot, a bag piece by 0 and its instance id; `item` is the refining stone (mode 1), else 0.
template <class R, int64_t Mode>
struct EquipUpRequest {
  static constexpr std::string_view Name = "RequestEquipUp";
  using Reply = R;
  int64_t item = 0;
  int64_t index = 0;
  int64_t equip = 0;

  void Encode(Payload& out) const {
    out.Int("item", item).Int("mode", Mode).Int("index", index).Int("equip", equip);
  }
};
using RequestEquipStrong = EquipUpRequest<EquipStrongReply, 0>;
using RequestEquipRefine = EquipUpRequest<EquipRefineReply, 1>;
using RequestEquipOnceStrong = EquipUpRequest<EquipOnceStrongReply, 2>;

// One level more for a battle position; `index` is the position minus 1.
struct RequestLineup {
  static constexpr std::string_view Name = "RequestLineup";
  using Reply = LineupReply;
  int64_t index = 0;

  void Encode(Payload& out) const { out.Int("index", index); }
};

}  // namespace client::protocol
