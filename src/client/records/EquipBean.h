// One owned piece of equipment or treasure, and one owned wing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

struct EquipBean {
  int64_t id = 0;
  std::optional<int64_t> eid;  // none: an empty gear slot
  int64_t level = 0;
  int64_t grade = 0;
  int64_t gradeexp = 0;
  int64_t wake = 0;
  int64_t wexp = 0;
  int64_t fee = 0;

  bool IsEmpty() const { return !eid.has_value(); }
  // From a wire object; absent, null or without `eid`: an empty slot.
  static EquipBean New(const host::Json* wire, host::LogSink& sink);
  // A new piece: instance id first, item id second.
  static EquipBean NewBasic(int64_t eid, int64_t id);
  void AddLevelUp(int64_t levels = 1, std::optional<int64_t> newFee = std::nullopt);
  void AddGradeUp(int64_t grades = 1) { grade += grades; }
  void AddAwakeUp(int64_t levels, int64_t exp) {
    wake += levels;
    wexp = exp;
  }
};

struct WingBean {
  static constexpr std::size_t kSlots = 6;
  int64_t id = 0;
  std::optional<int64_t> eid;  // none: no wing
  int64_t level = 0;
  int64_t grade = 0;
  int64_t cast = 0;
  int64_t grow = 0;
  std::array<int64_t, kSlots> rubies{};  // gem item ids, 0 for an empty slot ("rubys" on the wire)

  bool IsEmpty() const { return !eid.has_value(); }
  static WingBean New(const host::Json* wire, host::LogSink& sink);
  // A new wing: item id first, instance id second (the reverse of `EquipBean::NewBasic`).
  static WingBean NewBasic(int64_t id, int64_t eid);

  // Each operation refuses a record without `eid` with its error line and changes nothing; true when it
  // changed the wing.
  bool LevelUp(host::LogSink& sink, int64_t n = 1);
  bool GradeUp(host::LogSink& sink, int64_t n = 1);
  bool CastUp(host::LogSink& sink, int64_t n = 1);
  bool GrowUp(host::LogSink& sink, int64_t n = 1);
  bool Rebirth(host::LogSink& sink);
  // Slots 1 to 6. Gives the displaced gem, nothing when the slot was empty or the call was refused.
  std::optional<int64_t> InlayRuby(host::LogSink& sink, int64_t slot, int64_t gem);
  // Gives the fetched gem; nothing for an empty slot or a refused call.
  std::optional<int64_t> FetchRuby(host::LogSink& sink, int64_t slot);

private:
  bool Valid(host::LogSink& sink, const char* op) const;
};

}  // namespace client
