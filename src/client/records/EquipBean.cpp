// One owned piece of equipment or treasure, and one owned wing.
#include "client/records/EquipBean.h"

#include <string>

#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Builds equipment and wing records from wire objects or from bare ids, and applies upgrades and
// gem changes to them. The instance id eid decides whether a record stands for something owned, so
// both wire readers fetch it first and return an empty record without it. Wing operations check it
// through Valid before they change anything, while the equipment ones add to their counters
// directly.
EquipBean EquipBean::New(const host::Json* wire, host::LogSink& sink) {
  EquipBean e;
  if (host::isNull(wire)) return e;
  if (!wire->is_object()) {
    sink.LogError("EquipBean: not an object, record skipped");
    return e;
  }
  WireFields w(*wire, sink, "EquipBean");
  auto eid = w.Id("eid");
  if (!eid) return e;
  e.eid = eid;
  e.id = w.Int("id");
  e.level = w.Int("level");
  e.grade = w.Int("grade");
  e.gradeexp = w.Int("gradeexp");
  e.wake = w.Int("wake");
  e.wexp = w.Int("wexp");
  // The fee figure comes with strengthening only; a piece never strengthened has none.
  e.fee = host::AsInt(w.Field("fee")).value_or(0);
  return e;
}

// Starts at level 1, whereas a new wing starts at level 0.
EquipBean EquipBean::NewBasic(int64_t eid, int64_t id) {
  EquipBean e;
  e.eid = eid;
  e.id = id;
  e.level = 1;
  return e;
}

// The fee is replaced and not added to, and a call without one keeps the old figure.
void EquipBean::AddLevelUp(int64_t levels, std::optional<int64_t> newFee) {
  level += levels;
  if (newFee) fee = *newFee;
}

WingBean WingBean::New(const host::Json* wire, host::LogSink& sink) {
  WingBean w;
  if (host::isNull(wire)) return w;
  if (!wire->is_object()) {
    sink.LogError("WingBean: not an object, record skipped");
    return w;
  }
  WireFields f(*wire, sink, "WingBean");
  auto eid = f.Id("eid");
  // Returning before the other fields are read keeps an empty wing at its defaults, with no level
  // or gems left in it.
  if (!eid) return w;
  w.eid = eid;
  w.id = f.Int("id");
  w.level = f.Int("level");
  w.grade = f.Int("grade");
  w.cast = f.Int("cast");
  w.grow = f.Int("grow");
  auto gems = f.IntList("rubys", kSlots);
  // Copies exactly six gems by index, so the list read above has to hold at least kSlots values.
  for (std::size_t i = 0; i < kSlots; ++i) w.rubies[i] = gems[i];
  return w;
}

WingBean WingBean::NewBasic(int64_t id, int64_t eid) {
  WingBean w;
  w.id = id;
  w.eid = eid;
  return w;
}

// The operation's name goes into the error line, which is how the log tells the refused calls
// apart.
bool WingBean::Valid(host::LogSink& sink, const char* op) const {
  if (eid) return true;
  sink.LogError(std::string("WingBean:") + op + " Exception, invalid WingBean");
  return false;
}

bool WingBean::LevelUp(host::LogSink& sink, int64_t n) {
  if (!Valid(sink, "LevelUp")) return false;
  level += n;
  return true;
}

bool WingBean::GradeUp(host::LogSink& sink, int64_t n) {
  if (!Valid(sink, "GradeUp")) return false;
  grade += n;
  return true;
}

bool WingBean::CastUp(host::LogSink& sink, int64_t n) {
  if (!Valid(sink, "CastUp")) return false;
  cast += n;
  return true;
}

bool WingBean::GrowUp(host::LogSink& sink, int64_t n) {
  if (!Valid(sink, "GrowUp")) return false;
  grow += n;
  return true;
}

// Clears the four growth figures only. The ids and the inlaid gems stay, so gems have to be
// fetched separately if they are to be returned.
bool WingBean::Rebirth(host::LogSink& sink) {
  if (!Valid(sink, "Rebirth")) return false;
  level = grade = cast = grow = 0;
  return true;
}

// Slot 3 is rubies[2]. Putting gem 501 into it while empty gives nothing, and putting 502 there
// next gives back 501. Only the log tells an empty slot from a refused call.
std::optional<int64_t> WingBean::InlayRuby(host::LogSink& sink, int64_t slot, int64_t gem) {
  if (!Valid(sink, "InlayRuby")) return std::nullopt;
  if (slot < 1 || slot > static_cast<int64_t>(kSlots)) {
    sink.LogError("WingBean:InlayRuby Exception, invalid index for rubies");
    return std::nullopt;
  }
  // The old gem is read before it is overwritten, as the caller gets the only remaining note of
  // it.
  const int64_t old = rubies[slot - 1];
  rubies[slot - 1] = gem;
  if (old == 0) return std::nullopt;
  return old;
}

std::optional<int64_t> WingBean::FetchRuby(host::LogSink& sink, int64_t slot) {
  if (!Valid(sink, "FetchRuby")) return std::nullopt;
  if (slot < 1 || slot > static_cast<int64_t>(kSlots)) {
    sink.LogError("WingBean:FetchRuby Exception, invalid index for rubies");
    return std::nullopt;
  }
  const int64_t old = rubies[slot - 1];
  // Fetching from an empty slot is an error and is logged, unlike inlaying into one.
  if (old == 0) {
    sink.LogError("WingBean:FetchRuby Exception, invalid Ruby:" + host::FormatNumber(old));
    return std::nullopt;
  }
  rubies[slot - 1] = 0;
  return old;
}

}  // namespace client
