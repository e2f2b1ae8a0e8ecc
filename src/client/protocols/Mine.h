// The mine map's requests and their replies. The entry succeeds on "" only; the others on "" or null,
// a non-empty text being the refusal to toast, and "NEW" the map's refresh (the screen leaves). The
// leave reply is not read. The looks carry only their verdict.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/MinePush.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The map's nodes run from 1 to 4096; a wire value that is not a whole number in that range is none.
inline constexpr int64_t kMineNodes = 4096;
std::optional<int64_t> MineNode(const host::Json* value);

// A flat award list (item id, count, item id, count ...): absent or null is empty; anything else must be
// a list of an even number of whole numbers, ids above 0 and counts from 0.
std::optional<std::string> ReadFlatAwards(const host::Json& body, std::string_view field,
                                          std::vector<std::pair<int64_t, int64_t>>& out);

// `info` absent or null: none; an object with a text `name` (a whole `grade`, 0 when absent).
std::optional<std::string> ReadMineTaker(const host::Json& body, std::optional<MineTaker>& out);

// The entry: what ended while the player was away, the day's counts, the energy, the map's stamp and
// the player's node. `refresh`, `energy` and `count` whole numbers (energy and count from 0), `pos` a
// node, `awards` a flat list, `attack` whole from 0 (absent 0), `occupy` whole (absent or ≤ 0: none).
struct MineEnterReply {
  static constexpr std::string_view Name = "RequestMineEnter";
  std::string result;
  std::vector<std::pair<int64_t, int64_t>> awards;
  int64_t key = 0;
  std::optional<MineTaker> info;
  int64_t count = 0, energy = 0, refresh = 0, pos = 0, attack = 0, occupy = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<MineEnterReply> Decode(const host::Json& reply);
};

struct RequestMineEnter {
  static constexpr std::string_view Name = "RequestMineEnter";
  using Reply = MineEnterReply;
  void Encode(Payload&) const {}
};

// The leave: whatever comes back closes the map, so every reply decodes.
struct MineLeaveReply {
  static constexpr std::string_view Name = "RequestMineLeave";
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<MineLeaveReply> Decode(const host::Json&) { return Decoded<MineLeaveReply>::Ok({}); }
};

struct RequestMineLeave {
  static constexpr std::string_view Name = "RequestMineLeave";
  using Reply = MineLeaveReply;
  void Encode(Payload&) const {}
};

// A step or a jump: the energy after it (none when it is not a whole number from 0: the step still
// counts, the counter keeps its figure).
struct MineMoveReply {
  static constexpr std::string_view Name = "RequestMineMove";
  std::string result;
  std::optional<int64_t> energy;
  std::string energyFault;  // why `energy` is none, for the screen's line

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<MineMoveReply> Decode(const host::Json& reply);
};

// `dir` 1 to 6 one step that way, 7 a jump; `pos` the node asked for.
struct RequestMineMove {
  static constexpr std::string_view Name = "RequestMineMove";
  using Reply = MineMoveReply;
  int64_t dir = 0;
  int64_t pos = 0;
  void Encode(Payload& out) const {
    out.Int("dir", dir);
    out.Int("pos", pos);
  }
};

struct MineLookTag {
  static constexpr std::string_view Name = "RequestMineLook";
};
using MineLookReply = Verdict<MineLookTag, SuccessRule::Kind::EmptyOrNull>;

struct RequestMineLook {
  static constexpr std::string_view Name = "RequestMineLook";
  using Reply = MineLookReply;
  int64_t pos = 0;
  void Encode(Payload& out) const { out.Int("pos", pos); }
};

// A chest, a monster, a merchant or a mine: on success the awards ({hid, id, count}; absent or null:
// none) and, for a fight, the reply whole for the battle player (`win` 1 a won fight).
struct MineActionReply {
  static constexpr std::string_view Name = "RequestMineAction";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  bool won = false;
  host::JsonBox body;

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<MineActionReply> Decode(const host::Json& reply);
};

// `mode` 1 chest, 2 monster, 3 merchant with `dir` the direction to the thing; 4 a mine with `dir` and
// `id` its anchor node and `level` its `Mine` key.
struct RequestMineAction {
  static constexpr std::string_view Name = "RequestMineAction";
  using Reply = MineActionReply;
  int64_t mode = 0;
  int64_t dir = 0;
  std::optional<int64_t> id, level;
  void Encode(Payload& out) const {
    out.Int("mode", mode);
    out.Int("dir", dir);
    if (id) out.Int("id", *id);
    if (level) out.Int("level", *level);
  }
};

// The yield of an ended or taken mine ({hid, id, count}; absent or null: none).
struct MineHarvestReply {
  static constexpr std::string_view Name = "RequestMineHarvest";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<MineHarvestReply> Decode(const host::Json& reply);
};

struct RequestMineHarvest {
  static constexpr std::string_view Name = "RequestMineHarvest";
  using Reply = MineHarvestReply;
  void Encode(Payload&) const {}
};

// What a paid request took: `gem` a whole number from 0 on success; anything else does not decode, so
// nothing is taken and nothing changes.
struct MineGemReply {
  std::string result;
  int64_t gem = 0;
};
Decoded<MineGemReply> DecodeMineGem(const host::Json& reply, SuccessRule rule);

template <const std::string_view& N>
struct MinePaidReply : MineGemReply {
  static constexpr std::string_view Name = N;
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<MinePaidReply> Decode(const host::Json& reply) {
    auto d = DecodeMineGem(reply, Success);
    if (!d) return Decoded<MinePaidReply>::Fail(d.error());
    MinePaidReply r;
    static_cast<MineGemReply&>(r) = std::move(*d);
    return Decoded<MinePaidReply>::Ok(std::move(r));
  }
};

inline constexpr std::string_view kRequestMineAccelerate = "RequestMineAccelerate";
inline constexpr std::string_view kRequestMineEnhance = "RequestMineEnhance";
inline constexpr std::string_view kRequestMineBuyEnergy = "RequestMineBuyEnergy";
using MineAccelerateReply = MinePaidReply<kRequestMineAccelerate>;
using MineEnhanceReply = MinePaidReply<kRequestMineEnhance>;
using MineBuyEnergyReply = MinePaidReply<kRequestMineBuyEnergy>;

// The speed-up of the player's mine: `pos` its anchor, `level` its key.
struct RequestMineAccelerate {
  static constexpr std::string_view Name = kRequestMineAccelerate;
  using Reply = MineAccelerateReply;
  int64_t pos = 0, level = 0;
  void Encode(Payload& out) const {
    out.Int("pos", pos);
    out.Int("level", level);
  }
};

// The extension: `mode` 0 to 2, the row's `add` pair.
struct RequestMineEnhance {
  static constexpr std::string_view Name = kRequestMineEnhance;
  using Reply = MineEnhanceReply;
  int64_t pos = 0, level = 0, mode = 0;
  void Encode(Payload& out) const {
    out.Int("pos", pos);
    out.Int("level", level);
    out.Int("mode", mode);
  }
};

struct RequestMineBuyEnergy {
  static constexpr std::string_view Name = kRequestMineBuyEnergy;
  using Reply = MineBuyEnergyReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
