// Decoding the attribute engine's configuration rows into typed rows.
#include "client/records/AttrRows.h"

#include <string>

#include "client/records/ConfigShapes.h"

namespace client {
namespace {

using host::Json;

std::optional<double> Num(const Json* v) { return host::AsNumber(v); }
std::optional<int64_t> Id(const Json* v) {
  auto n = host::AsNumber(v);
  if (!n) return std::nullopt;
  return static_cast<int64_t>(*n);
}
double NumOr0(const Json& row, std::string_view field) { return Num(host::Field(row, field)).value_or(0); }

std::vector<double> Numbers(const Json* v) {
  std::vector<double> out;
  if (!v || !v->is_array()) return out;
  out.reserve(v->size());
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
      b.extra = Num(host::Element(e, 2));
    }
    out.push_back(b);
  }
  return out;
}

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

ResonanceField ReadResonanceField(const Json* v) {
  ResonanceField f;
  if (!v || !v->is_array() || v->empty()) return f;
  f.present = true;
  const Json* gate = host::Element(*v, 0);
  f.threshold = Num(gate ? host::Element(*gate, 0) : nullptr).value_or(0);
  f.pairs = ReadPairList(host::Element(*v, 1));
  return f;
}

std::optional<AttrPair> ReadEntry(const Json* v) {
  if (!v) return std::nullopt;
  auto id = Id(host::Element(*v, 0));
  auto value = Num(host::Element(*v, 1));
  if (!id || !value) return std::nullopt;
  return AttrPair{*id, *value};
}

}  // namespace

HeroAttrRow DecodeHeroAttrRow(const Json& row) {
  HeroAttrRow r;
  r.id = Id(host::Field(row, "key")).value_or(0);
  r.name = host::GetString(row, "name").value_or("");
  r.type = Id(host::Field(row, "type")).value_or(0);
  r.sect = Id(host::Field(row, "sect")).value_or(0);
  r.wake = Id(host::Field(row, "wake")).value_or(0);
  auto gf = Numbers(host::Field(row, "growfight"));
  for (std::size_t i = 0; i < 4 && i < gf.size(); ++i) r.growfight[i] = gf[i];
  if (const Json* up = host::GetArray(row, "attup")) {
    for (const auto& q : *up) {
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
  return {ReadPairList(host::Field(row, "basic")), Id(host::Field(row, "quality")).value_or(0),
          ReadEntryList(host::Field(row, "stareff"))};
}

WingcastRow DecodeWingcastRow(const Json& row) {
  return {NumOr0(row, "att1"), NumOr0(row, "att2"), NumOr0(row, "att3"), NumOr0(row, "att4")};
}

WingsattRow DecodeWingsattRow(const Json& row) {
  WingsattRow r;
  for (int q = 0; q < 3; ++q)
    for (int i = 0; i < 3; ++i)
      r.byQuality[q][i] = Num(host::Field(row, "att" + std::to_string(q) + std::to_string(i + 1)));
  return r;
}

WinggrowRow DecodeWinggrowRow(const Json& row) { return {ReadPairList(host::Field(row, "skyatt"))}; }

GemattRow DecodeGemattRow(const Json& row) {
  return {ReadEntry(host::Field(row, "add1")), ReadEntry(host::Field(row, "add2"))};
}

ChainRow DecodeChainRow(const Json& row) {
  ChainRow r;
  if (const Json* reward = host::GetArray(row, "reward"))
    for (const auto& e : *reward) r.reward.push_back(ReadEntry(&e));
  return r;
}

WinginsRow DecodeWinginsRow(const Json& row) { return {ReadPairList(host::Field(row, "insatt"))}; }

}  // namespace client
