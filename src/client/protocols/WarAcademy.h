// The war academy's messages: the mission lists, a mission's start, its cancel and its claim. Every
// reply succeeds only on an empty `result`; a null, absent or other `result` is a refusal to toast
// (its JSON text when it is no text, "nil" when absent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// One mission as the server lists it. `mode` below 3 is a daily mission; 3 and 4 are emergency
// missions, which carry `expire`.
struct WarTaskWire {
  int64_t tid = 0;
  int64_t task = 0;
  int64_t complete = 0;  // 0: not started
  int64_t mode = 0;
  int64_t expire = 0;
};

// Reads one entry: fails, naming the field (`at` is its place, "tasks[2]"), for an entry that is not an
// object, a `tid`, `task` or `mode` that is no whole number, a `complete` that is present and no whole
// number (absent or null: 0), or an emergency mission without a whole `expire`.
Decoded<WarTaskWire> DecodeWarTask(const host::Json* entry, const std::string& at);

// The mission lists. On success `tasks` must be a list whose ids are all different.
struct WarTasksReply {
  static constexpr std::string_view Name = "RequestWarTasks";
  std::string result;  // "" on success; otherwise the text to show
  std::vector<WarTaskWire> tasks;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<WarTasksReply> Decode(const host::Json& reply);
};

struct RequestWarTasks {
  static constexpr std::string_view Name = "RequestWarTasks";
  using Reply = WarTasksReply;
  void Encode(Payload&) const {}
};

// A start: on success the moment the mission completes.
struct WarStartReply {
  static constexpr std::string_view Name = "RequestWarStart";
  std::string result;
  int64_t complete = 0;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<WarStartReply> Decode(const host::Json& reply);
};

struct RequestWarStart {
  static constexpr std::string_view Name = "RequestWarStart";
  using Reply = WarStartReply;
  int64_t tid = 0;
  void Encode(Payload& out) const { out.Int("tid", tid); }
};

struct WarCancelReply {
  static constexpr std::string_view Name = "RequestWarCancel";
  std::string result;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<WarCancelReply> Decode(const host::Json& reply);
};

struct RequestWarCancel {
  static constexpr std::string_view Name = "RequestWarCancel";
  using Reply = WarCancelReply;
  int64_t tid = 0;
  void Encode(Payload& out) const { out.Int("tid", tid); }
};

// A claim: the awards and, for a daily mission, the mission that takes its place (absent or null for an
// emergency one).
struct WarCompleteReply {
  static constexpr std::string_view Name = "RequestWarComplete";
  std::string result;
  std::optional<WarTaskWire> task;
  host::JsonBox awards = host::JsonBox::Array();

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<WarCompleteReply> Decode(const host::Json& reply);
};

struct RequestWarComplete {
  static constexpr std::string_view Name = "RequestWarComplete";
  using Reply = WarCompleteReply;
  int64_t tid = 0;
  void Encode(Payload& out) const { out.Int("tid", tid); }
};

}  // namespace client::protocol
