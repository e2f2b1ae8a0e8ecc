// The altar's messages: decomposing heroes and equipment, rebirths of a hero or a treasure, breaking down
// a wing, and the conversion of an untouched hero (its offer, a paid new offer and the conversion).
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

// A success that carries award entries ({`id`, `count`, `hid`}) under `field`. A list that is absent or
// null is an empty list; one of another kind keeps `awards` empty and names itself in `fault`, so the
// bag change of the success still happens and nothing is credited.
struct AltarAwards {
  host::JsonBox awards = host::JsonBox::Array();
  std::string fault;
};
AltarAwards ReadAltarAwards(const host::Json& reply, std::string_view field);

struct HeroDownReply {
  static constexpr std::string_view Name = "RequestHeroDown";
  std::string result;
  host::JsonBox returns = host::JsonBox::Array();
  std::string fault;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<HeroDownReply> Decode(const host::Json& reply);
};

// `mode` 1: decompose the heroes `hids`; `mode` 0: rebirth the one hero `hids` holds.
struct RequestHeroDown {
  static constexpr std::string_view Name = "RequestHeroDown";
  using Reply = HeroDownReply;
  int64_t mode = 1;
  std::vector<int64_t> hids;
  void Encode(Payload& out) const { out.Int("mode", mode).Ints("hids", hids); }
};

// The reply of the equipment decompose and of the treasure rebirth: the returns under `awards`.
struct GearDownReply {
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::string fault;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<GearDownReply> Decode(const host::Json& reply);
};

struct EquipDownReply : GearDownReply {
  static constexpr std::string_view Name = "RequestEquipDown";
  static Decoded<EquipDownReply> Decode(const host::Json& reply);
};

struct RequestEquipDown {
  static constexpr std::string_view Name = "RequestEquipDown";
  using Reply = EquipDownReply;
  std::vector<int64_t> eids;
  void Encode(Payload& out) const { out.Ints("eids", eids); }
};

struct TreasureDownReply : GearDownReply {
  static constexpr std::string_view Name = "RequestTreasureDown";
  static Decoded<TreasureDownReply> Decode(const host::Json& reply);
};

struct RequestTreasureDown {
  static constexpr std::string_view Name = "RequestTreasureDown";
  using Reply = TreasureDownReply;
  int64_t eid = 0;
  void Encode(Payload& out) const { out.Int("eid", eid); }
};

// The wing's returns are the ones the client showed; the reply carries none it reads.
struct WingResetTag {
  static constexpr std::string_view Name = "RequestWingReset";
};
using WingResetReply = Verdict<WingResetTag, SuccessRule::Kind::EmptyOrNull>;

// `index`: the bag wing's instance id.
struct RequestWingReset {
  static constexpr std::string_view Name = "RequestWingReset";
  using Reply = WingResetReply;
  int64_t index = 0;
  void Encode(Payload& out) const { out.Int("index", index); }
};

struct HeroTransferReply {
  static constexpr std::string_view Name = "RequestHeroTransfer";
  static constexpr std::size_t kCandidates = 4;
  std::string result;
  // Modes 0 and 1: the four candidates by place; 0 where the reply names no hero id there.
  std::array<int64_t, kCandidates> choise{};
  bool hasChoise = false;  // the reply carried `choise` as a list
  // Mode 2: the new hero, when `transfee` holds both whole numbers.
  std::optional<int64_t> newHid, newId;
  std::string fault;  // what was wrong with a successful reply's `choise` or `transfee`

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<HeroTransferReply> Decode(const host::Json& reply);
};

// `mode` 0: the offer for the hero `hid`; 1: a paid new offer; 2: the conversion into candidate place
// `transfee` (1 to 4).
struct RequestHeroTransfer {
  static constexpr std::string_view Name = "RequestHeroTransfer";
  using Reply = HeroTransferReply;
  int64_t mode = 0;
  int64_t hid = 0;
  std::optional<int64_t> transfee;
  void Encode(Payload& out) const {
    out.Int("mode", mode).Int("hid", hid);
    if (transfee) out.Int("transfee", *transfee);
  }
};

}  // namespace client::protocol
