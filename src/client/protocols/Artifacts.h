// The artifact screen's requests: activating an artifact or a part, growing a part (strengthening and
// star tries), advancing an artifact and breaking spare parts down into essence.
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
#include "host/core/JsonBox.h"

namespace client::protocol {

// The verdict only; the sender applies the change itself.
struct ArtEquipTag {
  static constexpr std::string_view Name = "RequestArtEquip";
};
using ArtEquipReply = Verdict<ArtEquipTag, SuccessRule::Kind::EmptyOnly>;

// The artifact form carries `mode` 1; the part form names the part and carries no mode.
struct RequestArtEquip {
  static constexpr std::string_view Name = "RequestArtEquip";
  using Reply = ArtEquipReply;
  int64_t artid = 0;
  std::optional<int64_t> comid;  // the part form

  void Encode(Payload& out) const {
    if (comid)
      out.Int("artid", artid).Int("comid", *comid);
    else
      out.Int("mode", 1).Int("artid", artid);
  }
};

// A part's growth: strengthening (mode 0) reads only the verdict; the star tries read the part's total
// star points after them and, for ten tries, the points each try gained. The decoder keeps what came;
// whether it fits the part (a gain the tries could make) is the screen's to judge.
struct ArtcomUpReply {
  static constexpr std::string_view Name = "RequestArtcomUp";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  std::optional<int64_t> star;                // whole numbers only
  std::optional<std::vector<int64_t>> stars;  // a list of whole numbers, or nothing
  bool starsMalformed = false;                // `stars` came but is not a list of whole numbers
  static Decoded<ArtcomUpReply> Decode(const host::Json& reply);
};

struct RequestArtcomUp {
  static constexpr std::string_view Name = "RequestArtcomUp";
  using Reply = ArtcomUpReply;
  static constexpr int64_t kStrengthen = 0, kOneTry = 1, kTenTries = 2;
  int64_t mode = kStrengthen;
  int64_t artid = 0;
  int64_t comid = 0;

  void Encode(Payload& out) const { out.Int("mode", mode).Int("artid", artid).Int("comid", comid); }
};

struct ArtUpTag {
  static constexpr std::string_view Name = "RequestArtUp";
};
using ArtUpReply = Verdict<ArtUpTag, SuccessRule::Kind::EmptyOnly>;

struct RequestArtUp {
  static constexpr std::string_view Name = "RequestArtUp";
  using Reply = ArtUpReply;
  int64_t artid = 0;

  void Encode(Payload& out) const { out.Int("artid", artid); }
};

// What the break-down credited. `awards` is kept only when it is a list of {hid, id, count} with whole,
// non-negative counts; otherwise `awardsFault` names what was wrong and nothing is credited.
struct ArtcomDownReply {
  static constexpr std::string_view Name = "RequestArtcomDown";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::string awardsFault;
  static Decoded<ArtcomDownReply> Decode(const host::Json& reply);
};

struct RequestArtcomDown {
  static constexpr std::string_view Name = "RequestArtcomDown";
  using Reply = ArtcomDownReply;
  std::vector<std::pair<int64_t, int64_t>> coms;  // part id, copies chosen

  void Encode(Payload& out) const;
};

}  // namespace client::protocol
