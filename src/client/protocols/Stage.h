// The idle stage's requests: the stage record, the boss challenge and sweep, the speed-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// Every reply here decodes when it is an object: a field that is missing or of the wrong kind is left
// empty, so the screen can name it in its error line and still clear its busy flag.
struct SceneInfoReply {
  static constexpr std::string_view Name = "RequestSceneInfo";
  std::string result;  // empty on success (absent and null read as success)
  std::optional<int64_t> scene, energy, speedCount;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<SceneInfoReply> Decode(const host::Json& reply);
};

struct RequestSceneInfo {
  static constexpr std::string_view Name = "RequestSceneInfo";
  using Reply = SceneInfoReply;
  void Encode(Payload&) const {}
};

struct SceneFightReply {
  static constexpr std::string_view Name = "RequestSceneFight";
  std::string result;
  host::JsonBox reply;  // the whole reply, handed to the battle player
  bool hasData = false;
  std::optional<int64_t> win;
  host::JsonBox awards;         // a list, or null when absent
  host::JsonBox finalawards;    // a list, or null when absent
  bool finalawardsBad = false;  // present, yet not a list

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<SceneFightReply> Decode(const host::Json& reply);
};

// mode 0: the boss challenge; 1: the sweep.
struct RequestSceneFight {
  static constexpr std::string_view Name = "RequestSceneFight";
  using Reply = SceneFightReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

struct SceneFastReply {
  static constexpr std::string_view Name = "RequestSceneFast";
  std::string result;
  std::optional<int64_t> energy, gem, event, special;
  host::JsonBox awards;  // a list, or null

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<SceneFastReply> Decode(const host::Json& reply);
};

struct RequestSceneFast {
  static constexpr std::string_view Name = "RequestSceneFast";
  using Reply = SceneFastReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
