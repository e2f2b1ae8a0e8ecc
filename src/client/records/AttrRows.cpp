// Decoding the attribute engine's configuration rows into typed rows.
#include "client/records/AttrRows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "client/records/ConfigShapes.h"
#include "host/core/Json.h"

namespace client {
namespace {

using host::Json;

// Decodes JSON configuration rows into typed rows, one Decode function per kind of row. The small
// readers at the top are lenient: a missing or misshapen value becomes a zero, an empty list or an
// empty optional, and decoding goes on. Rows shown on screens are also read through ScreenFields,
// which applies stricter shape checks and writes the names of failing fields to the row's lacks
// list. Some fields are therefore read twice, once for the value and once for the check.
std::optional<double> Num(const Json* v) { return host::AsNumber(v); }
std::optional<int64_t> Id(const Json* v) {
  auto n = host::AsNumber(v);
  if (!n) return std::nullopt;
  // The cast drops the fraction, so 3.7 becomes 3.
  return static_cast<int64_t>(*n);
}
double NumOr0(const Json& row, std::string_view field) { return Num(host::Field(row, field)).value_or(0); }

std::vector<double> Numbers(const Json* v) {
  std::vector<double> out;
  if (!v || !v->is_array()) return out;
  out.reserve(v->size());
  // An unreadable element becomes 0 instead of being skipped, so the later numbers keep their
  // positions.
  for (const auto& e : *v) out.push_back(Num(&e).value_or(0));
  return out;
}

std::vector<BreakAttr> ReadBreakList(const Json* v) {
  std::vector<BreakAttr> out;
  if (!v || !v->is_array()) return out;
  for (const auto& e : *v) {
    auto id = Id(host::Element(e, 0));
    auto value = Num(host::Element(e, 1));
    // An entry that cannot be read keeps its place (entry i belongs to grade i) and adds nothing.
    BreakAttr b;
    if (id && value) {
      b.id = *id;
      b.value = *value;
      // The third element is optional; an entry with just an id and a value still counts.
      b.extra = Num(host::Element(e, 2));
    }
    out.push_back(b);
  }
  return out;
}

// Numbers and lists are kept as ids, a single number as a list of one. For other shapes only the
// name of the type is recorded, with "nil" standing for absent or null.
BondCost ReadBondCost(const Json* v) {
  BondCost c;
  if (host::isNull(v)) {
    c.kindName = "nil";
  } else if (v->is_number()) {
    c.kind = BondCost::Kind::Number;
    c.ids.push_back(v->get<double>());
  } else if (v->is_array()) {
    c.kind = BondCost::Kind::List;
    c.ids = Numbers(v);
  } else if (v->is_string()) {
    c.kindName = "string";
  } else if (v->is_boolean()) {
    c.kindName = "boolean";
  } else {
    c.kindName = "table";
  }
  return c;
}

// The expected shape is [[threshold], pairs]. An absent or empty list leaves present false; a
// non-empty one sets it even when the threshold cannot be read and falls back to 0.
ResonanceField ReadResonanceField(const Json* v) {
  ResonanceField f;
  if (!v || !v->is_array() || v->empty()) return f;
  f.present = true;
  const Json* gate = host::Element(*v, 0);
  f.threshold = Num(gate ? host::Element(*gate, 0) : nullptr).value_or(0);
  f.pairs = ReadPairList(host::Element(*v, 1));
  return f;
}

// Both id and value must be readable, otherwise there is no entry at all, so a half-read pair
// never appears with a made-up 0.
std::optional<AttrPair> ReadEntry(const Json* v) {
  if (!v) return std::nullopt;
  auto id = Id(host::Element(*v, 0));
  auto value = Num(host::Element(*v, 1));
  if (!id || !value) return std::nullopt;
  return AttrPair{*id, *value};
}

// A list of numbers, or nothing when the value is no list or holds something else.
std::optional<std::vector<double>> NumberList(const Json* v) {
  if (!v || !v->is_array()) return std::nullopt;
  std::vector<double> out;
  out.reserve(v->size());
  for (const auto& e : *v) {
    auto n = Num(&e);
    // One bad element rejects the whole list, where Numbers would put a 0 in its place. This lets
    // ScreenFields tell a faulty list from one that really holds zeros.
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}
std::vector<int64_t> Whole(const std::vector<double>& v) {
  std::vector<int64_t> out;
  out.reserve(v.size());
  for (double d : v) out.push_back(static_cast<int64_t>(d));
  return out;
}

// What the screens read of a row: each read notes the field when it is absent or of another shape.
class ScreenFields {
public:
  // Keeps references to the row and to the lacks list, so both must outlive this reader.
  ScreenFields(const Json& row, std::vector<std::string>& lacks) : row_(row), lacks_(lacks) {}
  int64_t Int(std::string_view field) { return static_cast<int64_t>(Number(field)); }
  double Number(std::string_view field) {
    auto n = Num(host::Field(row_, field));
    Note(n.has_value(), field);
    return n.value_or(0);
  }
  std::string Text(std::string_view field) {
    auto t = host::GetString(row_, field);
    Note(t.has_value(), field);
    return t.value_or("");
  }
  // A list of numbers at least `least` long.
  std::vector<double> Numbers(std::string_view field, std::size_t least = 0) {
    auto list = NumberList(host::Field(row_, field));
    // A list that is too short is noted but still returned, so callers must check the size before
    // indexing. For example, [5] with a least of 2 is noted and comes back with one element.
    Note(list && list->size() >= least, field);
    return list.value_or(std::vector<double>{});
  }
  void Note(bool ok, std::string_view field) {
    if (!ok) lacks_.emplace_back(field);
  }

private:
  const Json& row_;
  std::vector<std::string>& lacks_;
};

}  // namespace

HeroAttrRow DecodeHeroAttrRow(const Json& row) {
  HeroAttrRow r;
  r.id = Id(host::Field(row, "key")).value_or(0);
  r.name = host::GetString(row, "name").value_or("");
  r.type = Id(host::Field(row, "type")).value_or(0);
  r.sect = Id(host::Field(row, "sect")).value_or(0);
  r.wake = Id(host::Field(row, "wake")).value_or(0);
  auto gf = Numbers(host::Field(row, "growfight"));
  // Reads at most four numbers. Extra ones are ignored, and missing ones leave the record's
  // defaults.
  for (std::size_t i = 0; i < 4 && i < gf.size(); ++i) r.growfight[i] = gf[i];
  if (const Json* up = host::GetArray(row, "attup")) {
    for (const auto& q : *up) {
      // Starts at zeros, and is added even when its source is short or no list, so the position in
      // attup matches the row's.
      Quad quad{};
      auto n = Numbers(&q);
      for (std::size_t i = 0; i < 4 && i < n.size(); ++i) quad[i] = n[i];
      r.attup.push_back(quad);
    }
  }
  return r;
}

HeroSkillAttrRow DecodeHeroSkillAttrRow(const Json& row) {
  HeroSkillAttrRow r;
  r.breakeff = ReadBreakList(host::Field(row, "breakeff"));
  r.breakeff2 = ReadBreakList(host::Field(row, "breakeff2"));
  // Fields are numbered from 1 and the array from 0: gk1cost, gk1eff and gk1name fill bonds[0],
  // and gk8 fills bonds[7].
  for (int n = 1; n <= 8; ++n) {
    const std::string gk = "gk" + std::to_string(n);
    BondRow& b = r.bonds[n - 1];
    b.cost = ReadBondCost(host::Field(row, gk + "cost"));
    b.eff = ReadPairList(host::Field(row, gk + "eff"));
    b.name = host::GetString(row, gk + "name").value_or("");
  }
  return r;
}

GiftRow DecodeGiftRow(const Json& row) {
  GiftRow r;
  for (int c = 0; c < 2; ++c) {
    // Columns 1 and 2 of the row go to index 0 and 1. Each fwcost column is a pair of lists, runes
    // first and gains second.
    const std::string col = std::to_string(c + 1);
    r.levelup[c] = Numbers(host::Field(row, "levelup" + col));
    if (const Json* fw = host::GetArray(row, "fwcost" + col)) {
      r.fwcost[c].runes = Numbers(host::Element(*fw, 0));
      r.fwcost[c].gains = Numbers(host::Element(*fw, 1));
    }
  }
  return r;
}

StateUpRow DecodeStateUpRow(const Json& row) { return {ReadPairList(host::Field(row, "bonusatt"))}; }

ResonanceRow DecodeResonanceRow(const Json& row) {
  ResonanceRow r;
  // The order fixes the meaning of each index in fields: 0 is equstr and 3 is treref.
  static constexpr std::array<std::string_view, 4> kFields{"equstr", "equref", "trestr", "treref"};
  for (std::size_t i = 0; i < 4; ++i) r.fields[i] = ReadResonanceField(host::Field(row, kFields[i]));
  return r;
}

MaskAttrRow DecodeMaskAttrRow(const Json& row) {
  return {ReadPairList(host::Field(row, "basic")), Numbers(host::Field(row, "stratt")),
          ReadGatedList(host::Field(row, "bonus"))};
}

LineUpRow DecodeLineUpRow(const Json& row) { return {ReadEntry(host::Field(row, "lineatt"))}; }

WingsRow DecodeWingsRow(const Json& row) {
  WingsRow r;
  r.basic = ReadPairList(host::Field(row, "basic"));
  r.quality = Id(host::Field(row, "quality")).value_or(0);
  r.stareff = ReadEntryList(host::Field(row, "stareff"));
  ScreenFields f(row, r.lacks);
  // The result is dropped on purpose: basic was already read above, and this call only notes a
  // list that is not plain numbers or is shorter than six.
  f.Numbers("basic", 6);  // the level page reads positions 2, 4 and 6
  f.Int("quality");
  r.name = f.Text("name");
  r.limit = Whole(f.Numbers("limit"));
  // A cost list shorter than limit is noted as well, but only if cost is not in lacks yet, so the
  // name is not entered twice. Five limits with three costs add one "cost".
  r.cost = Whole(f.Numbers("cost"));
  // A star reads its entry of both lists.
  if (r.cost.size() < r.limit.size() && std::find(r.lacks.begin(), r.lacks.end(), "cost") == r.lacks.end())
    f.Note(false, "cost");
  for (std::size_t i = 0; i < r.des.size(); ++i)
    r.des[i] = host::GetString(row, "des" + std::to_string(i + 1)).value_or("");
  r.slot = f.Int("slot");
  return r;
}

WingcastRow DecodeWingcastRow(const Json& row) {
  // The four values are read leniently here, with 0 for a missing one. The loop below reads them
  // again only to note which were absent.
  WingcastRow r{NumOr0(row, "att1"), NumOr0(row, "att2"), NumOr0(row, "att3"), NumOr0(row, "att4")};
  ScreenFields f(row, r.lacks);
  for (const char* att : {"att1", "att2", "att3", "att4"}) f.Number(att);
  r.cost = f.Int("cost");
  r.level = f.Text("level");
  r.limit = f.Int("limit");
  return r;
}

WingsattRow DecodeWingsattRow(const Json& row) {
  WingsattRow r;
  static constexpr std::array<char, 3> kCost{'a', 'b', 'c'};
  // The names are built from the quality and a position counted from 1: quality 1 reads att11 to
  // att13, and its costs from costb1 and costb2.
  for (int q = 0; q < 3; ++q) {
    for (int i = 0; i < 3; ++i)
      r.byQuality[q][i] = Num(host::Field(row, "att" + std::to_string(q) + std::to_string(i + 1)));
    for (int i = 0; i < 2; ++i)
      r.cost[q][i] = Num(host::Field(row, std::string("cost") + kCost[q] + std::to_string(i + 1)));
  }
  return r;
}

WinggrowRow DecodeWinggrowRow(const Json& row) {
  WinggrowRow r;
  r.skyatt = ReadPairList(host::Field(row, "skyatt"));
  ScreenFields f(row, r.lacks);
  // Only a check: skyatt must be a plain list of at least two numbers, or its name goes into
  // lacks.
  f.Numbers("skyatt", 2);
  r.cost = f.Numbers("cost", 4);
  r.winglimit = f.Int("winglimit");
  return r;
}

GemattRow DecodeGemattRow(const Json& row) {
  GemattRow r{ReadEntry(host::Field(row, "add1")), ReadEntry(host::Field(row, "add2")), {}};
  ScreenFields f(row, r.lacks);
  // ReadEntry reports nothing itself, so an entry that could not be read is noted by hand.
  f.Note(r.add1.has_value(), "add1");
  f.Note(r.add2.has_value(), "add2");
  return r;
}

ChainRow DecodeChainRow(const Json& row) {
  ChainRow r;
  if (const Json* reward = host::GetArray(row, "reward"))
    for (const auto& e : *reward) r.reward.push_back(ReadEntry(&e));
  ScreenFields f(row, r.lacks);
  r.name = f.Text("name");
  r.quality = f.Int("quality");
  r.cost = Whole(f.Numbers("cost", 5));
  const Json* add = host::GetArray(row, "rewardadd");
  // Index 4 is the fifth entry, counted from 0. A missing list or an unreadable entry leaves fifth
  // empty.
  r.fifth = add ? ReadEntry(host::Element(*add, 4)) : std::nullopt;
  // An empty fifth is noted only at quality 0. A quality that could not be read also comes back as
  // 0, so such a row can have both names in lacks.
  if (r.quality == 0) f.Note(r.fifth.has_value(), "rewardadd");
  return r;
}

WinginsRow DecodeWinginsRow(const Json& row) {
  WinginsRow r;
  r.insatt = ReadPairList(host::Field(row, "insatt"));
  ScreenFields f(row, r.lacks);
  // The pairs are already stored; this call only notes a list with fewer than two numbers or with
  // other content.
  f.Numbers("insatt", 2);
  r.cost1 = f.Int("cost1");
  r.cost2 = f.Int("cost2");
  r.limit = f.Int("limit");
  return r;
}

GemupRow DecodeGemupRow(const Json& row) {
  GemupRow r;
  ScreenFields f(row, r.lacks);
  const std::vector<double> cost = f.Numbers("cost", 2);
  // Needed because a short list is returned as it is. Item and count are set together or keep
  // their defaults.
  if (cost.size() >= 2) {
    r.item = static_cast<int64_t>(cost[0]);
    r.count = static_cast<int64_t>(cost[1]);
  }
  return r;
}

WinddesRow DecodeWinddesRow(const Json& row) {
  WinddesRow r;
  ScreenFields f(row, r.lacks);
  // The wing is taken from the row's key field; a missing key is noted and reads as 0.
  r.wing = f.Int("key");
  r.des = f.Text("des");
  return r;
}

}  // namespace client
