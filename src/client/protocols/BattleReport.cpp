// Decoding the battle of a fight reply: one pass over simdjson's DOM, each object's fields read once.
#include "client/protocols/BattleReport.h"
#include "host/core/Json.h"

#include <simdjson.h>

#include <cmath>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Reads a whole number from whichever numeric form the parser chose: 3 and 3.0 both give 3, while
// 3.5, a text or a null gives nothing. Values too large for the type are pinned to its ends, not
// dropped.
std::optional<int64_t> Int(element e) {
  if (e.type() == element_type::INT64) return int64_t(e);
  uint64_t u = 0;
  if (e.get_uint64().get(u) == simdjson::SUCCESS)
    return u > uint64_t(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
  double d = 0;
  if (e.get_double().get(d) == simdjson::SUCCESS) {
    // Fractions are refused, not rounded, so IntOr gives its fallback for them.
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    // Kept at the end of the range, so that the check of the counts refuses it.
    if (std::fabs(d) > 9.2e18) return d > 0 ? INT64_MAX : INT64_MIN;
    // Converting a double beyond the int64 range is undefined in C++, so the pinning above has to
    // come first.
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// The same as a plain number with a fallback: returning an optional here cost a store-forwarding stall
// per field, which made up a fifth of the decode.
inline int64_t IntOr(element e, int64_t fallback) {
  if (e.type() == element_type::INT64) return int64_t(e);
  const auto v = Int(e);
  return v ? *v : fallback;
}

// A key against a short literal, inlined (the reports repeat a handful of short keys many times).
template <std::size_t N>
bool Is(std::string_view k, const char (&lit)[N]) {
  // N counts the literal's closing zero: "id" has N of 3 and matches only keys of length 2.
  if (k.size() != N - 1) return false;
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (k[i] != lit[i]) return false;
  return true;
}

// Unlike Int this keeps fractions, which the `win` field, a double, can hold.
std::optional<double> Number(element e) {
  switch (e.type()) {
    case element_type::INT64:
      return static_cast<double>(int64_t(e));
    case element_type::UINT64:
      return static_cast<double>(uint64_t(e));
    case element_type::DOUBLE:
      return double(e);
    default:
      return std::nullopt;
  }
}

// A number or a text, as the names are written by the screens.
std::string Text(element e) {
  if (e.type() == element_type::STRING) return std::string(std::string_view(e));
  // A whole number is written without a decimal point, so 12.0 becomes "12"; a fraction or another
  // kind gives an empty text.
  if (auto n = Int(e)) return std::to_string(*n);
  return "";
}

// Limits the value before narrowing it to int, so that a huge number can't wrap into a valid one:
// 4294967297 would commonly narrow to 1, but becomes 1000000000 and still fails a later range
// check.
int Small(int64_t v) {
  if (v > 1000000000) return 1000000000;
  if (v < -1000000000) return -1000000000;
  return static_cast<int>(v);
}

// Fields may come in any order. Unknown keys are skipped, missing ones keep the struct's defaults,
// and a repeated key takes its last value.
BattleUnit Unit(simdjson::dom::object o) {
  BattleUnit u;
  for (auto field : o) {
    const std::string_view k = field.key;
    const element v = field.value;
    if (Is(k, "id")) {
      u.id = IntOr(v, 0);
    } else if (Is(k, "maxlife")) {
      u.maxlife = IntOr(v, 0);
    } else if (Is(k, "life")) {
      // Kept optional because 0 and absent differ: a unit sent with 0 life must not start at
      // `maxlife`.
      u.life = Int(v);
    } else if (Is(k, "anger")) {
      u.anger = IntOr(v, 0);
    } else if (Is(k, "skin")) {
      u.skin = IntOr(v, 0);
    } else if (Is(k, "grade")) {
      u.grade = IntOr(v, 0);
    } else if (Is(k, "wuz")) {
      u.wuz = IntOr(v, 0);
    } else if (Is(k, "wing")) {
      u.wing = IntOr(v, 0);
    } else if (Is(k, "name")) {
      u.name = Text(v);
    }
  }
  return u;
}

// A unit's place in the list is its slot, so the order of the list matters.
void Side(simdjson::dom::array list, std::array<std::optional<BattleUnit>, BattleData::kSlots>& out,
          const char* name, std::vector<std::string>& notes) {
  std::size_t i = 0;
  for (element e : list) {
    // Tested before the write below, which would otherwise run past the end of the array at the
    // seventh element.
    if (i == BattleData::kSlots) {
      notes.push_back(std::string("BattleData error, ") + name + " holds more than 6 units, the rest is cut");
      break;
    }
    simdjson::dom::object o;
    // `get` returns an error code, so the negation means success. An element that is no object
    // leaves its slot empty but still uses it up: [unit, null, unit] fills slots 0 and 2.
    if (!e.get(o)) out[i] = Unit(o);
    ++i;
  }
}

// The first count of the report outside the range, named by where it stands. The counts are checked
// once decoded, not as each is read: the decode is the hot path of a playback.
std::optional<std::string> CountOutsideRange(const BattleData& d) {
  using std::to_string;
  // Goes through the left side, the right side, then the actions, and stops at the first bad
  // count. Slots and actions are named from 1, so left[0] is reported as "left 1".
  for (const auto* side : {&d.left, &d.right})
    for (std::size_t i = 0; i < BattleData::kSlots; ++i) {
      const auto& u = (*side)[i];
      if (!u) continue;
      const std::string where = (side == &d.left ? "left " : "right ") + to_string(i + 1) + ": ";
      if (!InCountRange(u->maxlife)) return where + "maxlife";
      if (u->life && !InCountRange(*u->life)) return where + "life";
      if (!InCountRange(u->anger)) return where + "anger";
    }
  for (std::size_t n = 0; n < d.actions.size(); ++n) {
    const BattleAction& a = d.actions[n];
    if (!InCountRange(a.round)) return "action " + to_string(n + 1) + ": round";
    if (!InCountRange(a.anger)) return "action " + to_string(n + 1) + ": anger";
    for (const BattleEntry& e : a.effs)
      if (!InCountRange(e.val)) return "action " + to_string(n + 1) + ": val";
  }
  return std::nullopt;
}

// One action of the report, its `n`th: its fields, then its entries (an entry that is no object, or
// that names no unit, is dropped with a note). False, with `why`, for an action without its entries.
bool ReadAction(simdjson::dom::object o, std::size_t n, BattleAction& act, std::string& why,
                std::vector<std::string>& notes) {
  // Only remembered here and walked after the loop, since `effs` may come before the action's
  // other fields. An `effs` that is no list leaves this empty and so counts as lacking.
  std::optional<simdjson::dom::array> effs;
  for (auto field : o) {
    const std::string_view k = field.key;
    const element v = field.value;
    simdjson::dom::array a;
    if (Is(k, "side")) {
      act.side = Small(IntOr(v, 0));
    } else if (Is(k, "index")) {
      // An index that is present but not a whole number becomes -100, which is none of the known
      // places from -2 to 6; a missing key leaves the default 0.
      act.index = Small(IntOr(v, -100));
    } else if (Is(k, "round")) {
      act.round = IntOr(v, 0);
    } else if (Is(k, "anger")) {
      act.anger = IntOr(v, 0);
    } else if (Is(k, "attackMode")) {
      act.attackMode = Small(IntOr(v, 0));
    } else if (Is(k, "skillMode")) {
      act.skillMode = Small(IntOr(v, 0));
    } else if (Is(k, "effs") && !v.get(a)) {
      effs = a;
    }
  }
  if (!effs) {
    why = "action " + std::to_string(n) + " lacks effs";
    return false;
  }
  // Done after the loop, when the last value of the field is known. A missing mode is 0 and
  // passes.
  if (act.attackMode < 0 || act.attackMode > 4) {
    notes.push_back("BattleData error, action " + std::to_string(n) +
                    " attackMode:" + std::to_string(act.attackMode) + " read as 1");
    act.attackMode = 1;
  }
  act.effs.reserve(effs->size());
  for (element x : *effs) {
    simdjson::dom::object eo;
    if (x.get(eo)) {
      notes.push_back("BattleData error, action " + std::to_string(n) + " holds an entry that is no object");
      continue;
    }
    BattleEntry en;
    // Both defaults lie outside the accepted ranges, so an entry that lacks its side or its index
    // is dropped by the check below. They stay 64 bits wide until then, so no large number is cut
    // into range.
    int64_t side = 0, index = -1;
    for (auto field : eo) {
      const std::string_view k = field.key;
      const element v = field.value;
      if (Is(k, "side")) {
        side = IntOr(v, 0);
      } else if (Is(k, "index")) {
        index = IntOr(v, -1);
      } else if (Is(k, "eff")) {
        en.eff = Small(IntOr(v, 0));
      } else if (Is(k, "val")) {
        en.val = IntOr(v, 0);
      } else if (Is(k, "crit")) {
        bool b = false;
        // Only a JSON boolean counts; a `crit` of 1 leaves it false.
        if (!v.get(b)) en.crit = b;
      }
    }
    if (side < 1 || side > 2 || index < 0 || index > 5) {
      notes.push_back("BattleData error, action " + std::to_string(n) +
                      " entry dropped, side:" + std::to_string(side) + " index:" + std::to_string(index) +
                      " eff:" + std::to_string(en.eff));
      continue;
    }
    // The range check has passed, so narrowing loses nothing and `index` fits the six slots of a
    // side.
    en.side = static_cast<int>(side);
    en.index = static_cast<int>(index);
    act.effs.push_back(en);
  }
  return true;
}

}  // namespace

// Defined here so that the header needn't include simdjson.
struct BattleDecoder::Impl {
  simdjson::dom::parser parser;
};
BattleDecoder::BattleDecoder() : impl_(std::make_unique<Impl>()) {}
// Has to stand after the definition of Impl, because the unique_ptr can delete only a complete
// type.
BattleDecoder::~BattleDecoder() = default;

std::optional<BattleData> BattleData::Decode(std::string_view text, std::string& why,
                                             std::vector<std::string>& notes, BattleDecoder* decoder) {
  std::optional<simdjson::dom::parser> own;
  // The parser owns the memory that every element, key and list view below points into, so it must
  // outlive them all. With a shared decoder the next parse overwrites that memory; the result
  // stays valid because its texts and numbers are copied out.
  simdjson::dom::parser& parser = decoder ? decoder->impl().parser : own.emplace();
  element root;
  if (auto err = parser.parse(text.data(), text.size()).get(root)) {
    why = std::string("not JSON: ") + simdjson::error_message(err);
    return std::nullopt;
  }
  simdjson::dom::object top;
  if (root.get(top)) {
    why = "not an object";
    return std::nullopt;
  }
  BattleData d;
  // The four lists are collected first and read later, so the report doesn't depend on the order
  // of its keys.
  std::optional<simdjson::dom::array> left, right, relics, actions;
  for (auto field : top) {
    const std::string_view k = field.key;
    const element v = field.value;
    simdjson::dom::array a;
    if (Is(k, "win")) {
      d.win = Number(v).value_or(0);
    } else if (Is(k, "yours")) {
      d.yours = IntOr(v, 0);
    } else if (Is(k, "attacker")) {
      d.attacker = Text(v);
    } else if (Is(k, "defenser")) {
      d.defenser = Text(v);
    } else if (Is(k, "left") && !v.get(a)) {
      left = a;
    } else if (Is(k, "right") && !v.get(a)) {
      right = a;
    } else if (Is(k, "relics") && !v.get(a)) {
      relics = a;
    } else if (Is(k, "actions") && !v.get(a)) {
      actions = a;
    }
  }
  // A list of the wrong kind was never stored above, so it is reported as lacking too. With
  // several absent, the first in this order is named.
  if (!left || !right || !relics || !actions) {
    why = std::string("lacks the list ") + (!left     ? "left"
                                            : !right  ? "right"
                                            : !relics ? "relics"
                                                      : "actions");
    return std::nullopt;
  }
  Side(*left, d.left, "left", notes);
  Side(*right, d.right, "right", notes);
  std::size_t r = 0;
  for (element e : *relics) {
    // Further relics are ignored without a note, and missing ones stay 0. An element that is no
    // whole number reads as 0 but still takes its place.
    if (r == 2) break;
    d.relics[r++] = IntOr(e, 0);
  }

  d.actions.reserve(actions->size());
  std::size_t n = 0;
  for (element e : *actions) {
    ++n;
    simdjson::dom::object o;
    // Stricter than for entries: a bad entry is dropped with a note, but a bad action refuses the
    // whole report.
    if (e.get(o)) {
      why = "action " + std::to_string(n) + " is not an object";
      return std::nullopt;
    }
    if (!ReadAction(o, n, d.actions.emplace_back(), why, notes)) return std::nullopt;
  }
  // Runs last, over the finished data. A `val` of 1e19 was pinned to INT64_MAX by Int, lies beyond
  // 2^53−1 and so refuses the report here.
  if (auto bad = CountOutsideRange(d)) {
    why = *bad + " lies outside " + std::string(kCountRange);
    return std::nullopt;
  }
  return d;
}

}  // namespace client::protocol
