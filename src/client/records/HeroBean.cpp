// One owned hero and its growth operations.
#include "client/records/HeroBean.h"

#include <string>

#include "client/records/RecordRows.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {
std::string Num(int64_t v) { return host::FormatNumber(v); }
std::string HidText(const std::optional<int64_t>& hid) { return hid ? Num(*hid) : "nil"; }
}  // namespace

// Builds a hero from wire data and stops early with an empty record when the object or its `hid`
// is unusable. Null returns without an error line of its own, since an empty position or slot is
// ordinary input, while a value that is not an object writes one.
HeroBean HeroBean::New(const host::Json* wire, host::LogSink& sink) {
  HeroBean h;
  if (host::isNull(wire)) return h;
  if (!wire->is_object()) {
    sink.LogError("HeroBean: not an object, record skipped");
    return h;
  }
  WireFields w(*wire, sink, "HeroBean");
  auto hid = w.Id("hid");
  if (!hid) return h;
  // Set only once the id is known to be there: `IsEmpty` looks at `hid` alone, so a record with a
  // `hid` counts as a real hero whatever its other fields hold.
  h.hid = hid;
  h.id = w.Int("id");
  h.level = w.Int("level", 1);
  h.grade = w.Int("grade", 0);
  h.fate = w.Int("fate", 1);
  h.fateexp = w.Int("fateexp");
  h.gift = w.Int("gift", 1);
  h.fateCost = w.Int("fateCost");
  auto runes = w.IntList("giftrunes", kRunes);
  for (std::size_t i = 0; i < kRunes; ++i) h.giftrunes[i] = runes[i];
  const host::Json* equips = host::AsArray(w.Field("equips"));
  // The missing list is reported once here. The loop below still runs for the six slots and passes
  // null for each, so the hero itself is kept.
  if (!equips) w.Fault("equips", "missing or not a list");
  for (std::size_t i = 0; i < kGear; ++i)
    h.equips[i] = EquipBean::New(equips ? host::Element(*equips, i) : nullptr, sink);
  h.wing = WingBean::New(w.Field("wing"), sink);
  return h;
}

// Copies field by field on purpose: the wing, the final figures, `power` and `attribute` keep the
// defaults of a new record. A growth field added to the struct must be listed here too, or a hero
// loses it when it moves.
HeroBean HeroBean::Copy(const HeroBean& hero) {
  HeroBean h;
  h.hid = hero.hid;
  h.id = hero.id;
  h.level = hero.level;
  h.grade = hero.grade;
  h.fate = hero.fate;
  h.fateexp = hero.fateexp;
  h.fateCost = hero.fateCost;
  h.gift = hero.gift;
  h.giftrunes = hero.giftrunes;
  h.equips = hero.equips;
  return h;
}

// Only the two ids are given; the growth fields keep the struct's defaults, so the result passes
// `IsPristineHero` for the same id.
HeroBean HeroBean::NewBasic(int64_t hid, int64_t id) {
  HeroBean h;
  h.hid = hid;
  h.id = id;
  return h;
}

// The three arguments are not treated alike: `n` is added to the fate level, while `exp` and
// `cost` are new totals that replace the stored ones. With fate 3 and fateexp 40, a call with (1,
// 5, 200) leaves fate 4, fateexp 5 and fateCost 200.
void HeroBean::AddFate(int64_t n, int64_t exp, int64_t cost) {
  fate += n;
  fateexp = exp;
  fateCost = cost;
}

void HeroBean::AddGift(int64_t n) {
  gift += n;
  giftrunes.fill(0);
}

bool HeroBean::InLayFuWen(host::LogSink& sink, int64_t slot, int64_t rune) {
  if (slot < 1 || slot > static_cast<int64_t>(kRunes)) {
    sink.LogError("InLayFuWen error, invalid rune slot:" + Num(slot));
    return false;
  }
  // Zero stands for an empty slot. An occupied one is not overwritten: its rune goes only when
  // `AddGift` clears all four.
  if (giftrunes[slot - 1] != 0) {
    sink.LogError("鑲嵌符文出錯，當前位置存在符文");
    return false;
  }
  giftrunes[slot - 1] = rune;
  return true;
}

// The one check behind the gear operations that name a slot. Out of range and empty both give
// null, so the callers write the same line for either. The pointer leads into this record's own
// array, so changes through it are changes to the hero.
EquipBean* HeroBean::Piece(int64_t slot) {
  if (slot < 1 || slot > static_cast<int64_t>(kGear)) return nullptr;
  EquipBean& e = equips[slot - 1];
  return e.IsEmpty() ? nullptr : &e;
}

bool HeroBean::EquipLevelUp(host::LogSink& sink, int64_t slot, int64_t levels, std::optional<int64_t> fee) {
  EquipBean* e = Piece(slot);
  if (!e) {
    sink.LogError("EquipLevelUp error,equip doesn't exist,hid:" + HidText(hid) + " pos:" + Num(slot));
    return false;
  }
  e->AddLevelUp(levels, fee);
  return true;
}

bool HeroBean::EquipGradeUp(host::LogSink& sink, int64_t slot, int64_t grades) {
  EquipBean* e = Piece(slot);
  if (!e) {
    sink.LogError("EquipGradeUp error,equip doesn't exist,hid:" + HidText(hid) + " pos:" + Num(slot));
    return false;
  }
  e->AddGradeUp(grades);
  return true;
}

bool HeroBean::EquipAwakeUp(host::LogSink& sink, int64_t slot, int64_t levels, int64_t exp) {
  EquipBean* e = Piece(slot);
  if (!e) {
    sink.LogError("EquipAwakeUp error,equip doesn't exist,hid:" + HidText(hid) + " pos:" + Num(slot));
    return false;
  }
  e->AddAwakeUp(levels, exp);
  return true;
}

// The answer is a copy taken before the slot is reset, because the pointer from `Piece` refers to
// the slot itself.
std::optional<EquipBean> HeroBean::UnLoadEquip(host::LogSink& sink, int64_t slot) {
  EquipBean* e = Piece(slot);
  if (!e) {
    sink.LogError("HeroBean.UnLoadEquip error,equip doesn't exist,pos:" + Num(slot));
    return std::nullopt;
  }
  EquipBean out = *e;
  *e = EquipBean{};
  return out;
}

std::optional<EquipBean> HeroBean::WearEquip(host::LogSink& sink, const RecordRows& rows,
                                             const EquipBean& piece, bool* refused) {
  // Cleared at the start so that a caller may reuse its flag. It is needed to tell two empty
  // answers apart: a piece put into a free slot and a piece that was refused.
  if (refused) *refused = false;
  const EquipmentRow* row = rows.Equipment(piece.id);
  // No row gives position 0, which lies outside 1 to 6, so a missing row and a bad position take
  // the same refusal below.
  const int64_t slot = row ? row->position : 0;
  if (slot < 1 || slot > static_cast<int64_t>(kGear)) {
    sink.LogError("HeroBean.WearEquip error,no gear slot for id:" + Num(piece.id));
    if (refused) *refused = true;
    return std::nullopt;
  }
  EquipBean& target = equips[slot - 1];
  std::optional<EquipBean> old;
  // The old piece must be copied before the assignment below overwrites it.
  if (!target.IsEmpty()) old = target;
  target = piece;
  return old;
}

// Both the hero and the new wing are checked before anything is changed, so a refused call leaves
// the worn wing in place. An empty answer alone does not tell a refusal from a first wing.
std::optional<WingBean> HeroBean::InstallWing(host::LogSink& sink, const WingBean& newWing) {
  if (!hid) {
    sink.LogError("HeroBean:InstallWing Exception, invalid HeroBean");
    return std::nullopt;
  }
  if (newWing.IsEmpty()) {
    sink.LogError("HeroBean:InstallWing Exception, invalid WingBean");
    return std::nullopt;
  }
  std::optional<WingBean> old;
  if (!wing.IsEmpty()) old = wing;
  wing = newWing;
  return old;
}

std::optional<WingBean> HeroBean::UninstallWing(host::LogSink& sink) {
  if (!hid) {
    sink.LogError("HeroBean:UninstallWing Exception, invalid HeroBean");
    return std::nullopt;
  }
  if (wing.IsEmpty()) {
    sink.LogError("HeroBean:UninstallWing Exception, invalid WingBean");
    return std::nullopt;
  }
  WingBean old = wing;
  wing = WingBean{};
  return old;
}

// The shared gate of the wing operations, with `op` as the name shown in the error line. The hero
// is checked first, so an empty record is reported as a missing hero rather than as a missing
// wing.
bool HeroBean::WingReady(host::LogSink& sink, const char* op) const {
  if (!hid) {
    sink.LogError(std::string("HeroBean:") + op + " Exception, invalid HeroBean");
    return false;
  }
  if (wing.IsEmpty()) {
    sink.LogError(std::string("HeroBean:") + op + " Exception, invalid wing");
    return false;
  }
  return true;
}

// The answer comes from `WingReady` alone: true says that the hero and its wing were there and the
// call was passed on, not how far the wing rose. The other wing operations that answer a plain
// bool work the same way.
bool HeroBean::WingLevelUp(host::LogSink& sink, int64_t n) {
  if (!WingReady(sink, "WingLevelUp")) return false;
  wing.LevelUp(sink, n);
  return true;
}

bool HeroBean::WingStarUp(host::LogSink& sink, int64_t n) {
  if (!WingReady(sink, "WingStarUp")) return false;
  wing.GradeUp(sink, n);
  return true;
}

bool HeroBean::WingCastUp(host::LogSink& sink, int64_t n) {
  if (!WingReady(sink, "WingCastUp")) return false;
  wing.CastUp(sink, n);
  return true;
}

bool HeroBean::WingGrowUp(host::LogSink& sink, int64_t n) {
  if (!WingReady(sink, "GrowUp")) return false;
  wing.GrowUp(sink, n);
  return true;
}

bool HeroBean::WingRebirth(host::LogSink& sink) {
  if (!WingReady(sink, "Rebirth")) return false;
  wing.Rebirth(sink);
  return true;
}

// The two parts answer different questions: the first says whether hero and wing were present, the
// second is whatever the wing's own inlay gives back. An empty second part with a true first part
// is therefore not the missing-wing case.
std::pair<bool, std::optional<int64_t>> HeroBean::WingInlayRuby(host::LogSink& sink, int64_t slot,
                                                                int64_t gem) {
  if (!WingReady(sink, "InlayRuby")) return {false, std::nullopt};
  return {true, wing.InlayRuby(sink, slot, gem)};
}

std::pair<bool, std::optional<int64_t>> HeroBean::WingFetchRuby(host::LogSink& sink, int64_t slot) {
  if (!WingReady(sink, "FetchRuby")) return {false, std::nullopt};
  return {true, wing.FetchRuby(sink, slot)};
}

// An empty record is refused before its id is compared, since it still carries a default id and
// default growth values. Gear, wing and `fateCost` are not looked at; one level gained or one rune
// set is enough for false.
bool IsPristineHero(const HeroBean& hero, int64_t id) {
  if (hero.IsEmpty() || hero.id != id) return false;
  if (hero.level != 1 || hero.grade != 0 || hero.fate != 1 || hero.fateexp != 0 || hero.gift != 1)
    return false;
  for (int64_t rune : hero.giftrunes)
    if (rune != 0) return false;
  return true;
}

}  // namespace client
