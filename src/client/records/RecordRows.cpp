// Decoding the configuration rows the records read.
#include "client/records/RecordRows.h"

#include <charconv>
#include <string>
#include <string_view>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {

// Reads the fields of one row and says which of them were malformed.
class RowReader {
public:
  RowReader(const host::Json& row, host::LogSink& sink, std::string_view table)
      : row_(row), sink_(sink), table_(table) {}

  std::optional<int64_t> Key() {
    auto key = host::AsInt(host::Field(row_, "key"));
    if (key)
      key_ = host::FormatNumber(*key);
    else
      sink_.LogError(table_ + " row without a whole-number 'key': row skipped");
    return key;
  }
  template <class Reader>
  auto Shape(std::string_view field, Reader read) {
    std::size_t bad = 0;
    auto out = read(host::Field(row_, field), &bad);
    if (bad) Fault(field);
    return out;
  }
  double Number(std::string_view field) {
    const host::Json* v = host::Field(row_, field);
    if (host::isNull(v)) return 0;
    auto n = host::AsNumber(v);
    if (!n) Fault(field);
    return n.value_or(0);
  }
  int64_t Int(std::string_view field) {
    const host::Json* v = host::Field(row_, field);
    if (host::isNull(v)) return 0;
    auto n = host::AsInt(v);
    if (!n) Fault(field);
    return n.value_or(0);
  }
  // Absent reads as "".
  std::string Text(std::string_view field) {
    const host::Json* v = host::Field(row_, field);
    if (host::isNull(v)) return {};
    auto t = host::GetString(row_, field);
    if (!t) Fault(field);
    return t.value_or("");
  }
  // A list of three amounts; absent reads as zeros.
  std::array<double, 3> Three(std::string_view field) {
    std::array<double, 3> out{};
    const host::Json* v = host::Field(row_, field);
    if (host::isNull(v)) return out;
    bool ok = v->is_array();
    for (std::size_t i = 0; ok && i < 3; ++i) {
      auto n = host::AsNumber(host::Element(*v, i));
      if (n)
        out[i] = *n;
      else
        ok = false;
    }
    if (!ok) Fault(field);
    return out;
  }
  void Fault(std::string_view field) {
    sink_.LogError(table_ + " " + key_ + ": field '" + std::string(field) + "' is malformed");
  }

private:
  const host::Json& row_;
  host::LogSink& sink_;
  std::string table_;
  std::string key_ = "nil";
};

// Numbers by position: an element that is no number reads as 0 and is counted.
std::vector<double> Numbers(const host::Json* v, std::size_t* bad) {
  std::vector<double> out;
  if (host::isNull(v)) return out;
  if (!v->is_array()) {
    ++*bad;
    return out;
  }
  out.reserve(v->size());
  for (const auto& e : *v) {
    auto n = host::AsNumber(&e);
    if (!n) ++*bad;
    out.push_back(n.value_or(0));
  }
  return out;
}

std::string CostField(int64_t quality, std::string_view suffix = {}) {
  return "cost" + host::FormatNumber(quality) + std::string(suffix);
}

}  // namespace

std::optional<ArtifactRow> DecodeArtifactRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Artifact");
  auto key = r.Key();
  if (!key) return std::nullopt;
  ArtifactRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.pic = r.Text("pic");
  out.skillname = r.Text("skillname");
  out.parts = r.Shape("parts", ReadIdList);
  out.quality = r.Int("quality");
  out.batt = r.Shape("batt", ReadPairList);
  out.attstr = r.Shape("attstr", ReadPairList);
  out.satt = r.Shape("satt", ReadGatedList);
  return out;
}

std::optional<ArtpartRow> DecodeArtpartRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Artpart");
  auto key = r.Key();
  if (!key) return std::nullopt;
  ArtpartRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.quality = r.Int("quality");
  out.basicatt = r.Shape("basicatt", ReadEntryList);
  out.stratt = r.Shape("stratt", ReadEntryList);
  out.advatt = r.Shape("advatt", ReadGatedList);
  out.advtag = r.Shape("advtag", ReadIdList);
  const std::vector<double> reget = r.Shape("reget", Numbers);
  out.reget = reget.size() >= 2 ? reget[1] : 0;
  return out;
}

std::optional<ArtpartstupRow> DecodeArtpartstupRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Artpartstup");
  auto key = r.Key();
  if (!key) return std::nullopt;
  ArtpartstupRow out;
  out.key = *key;
  out.attupall = r.Number("attupall");
  out.attup = r.Number("attup");
  for (int64_t q = 1; q <= kMaxQuality; ++q) {
    out.cost[q] = r.Number(CostField(q));
    out.rate[q] = r.Number("rate" + host::FormatNumber(q));
  }
  return out;
}

std::optional<ArtpartstrRow> DecodeArtpartstrRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Artpartstr");
  auto key = r.Key();
  if (!key) return std::nullopt;
  ArtpartstrRow out;
  out.key = *key;
  for (int64_t q = 1; q <= kMaxQuality; ++q) out.cost[q] = r.Three(CostField(q));
  return out;
}

std::optional<ArtadvancedRow> DecodeArtadvancedRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Artadvanced");
  auto key = r.Key();
  if (!key) return std::nullopt;
  ArtadvancedRow out;
  out.key = *key;
  for (int64_t q = 1; q <= kMaxQuality; ++q)
    out.cost[q] = {r.Number(CostField(q, "a")), r.Number(CostField(q, "b")), r.Number(CostField(q, "c"))};
  return out;
}

std::optional<HolyRow> DecodeHolyRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Holy");
  auto key = r.Key();
  if (!key) return std::nullopt;
  HolyRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.basatt = r.Shape("basatt", ReadPairList);
  out.stratt = r.Shape("stratt", ReadPairList);
  out.addhero = r.Shape("addhero", ReadIdList);
  out.addatt = r.Shape("addatt", ReadPairLists);
  out.addlimit = r.Number("addlimit");
  out.hero = r.Int("hero");
  out.des = r.Text("des");
  out.des3 = r.Text("des3");
  out.des5 = r.Text("des5");
  out.starup = r.Shape("starup", ReadIdList);
  return out;
}

std::optional<HolyexpRow> DecodeHolyexpRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Holyexp");
  auto key = r.Key();
  if (!key) return std::nullopt;
  HolyexpRow out;
  out.key = *key;
  out.cost1 = r.Number("cost1");
  return out;
}

std::optional<LegendheroRow> DecodeLegendheroRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Legendhero");
  auto key = r.Key();
  if (!key) return std::nullopt;
  LegendheroRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.skiname = r.Text("skiname");
  out.batdes = r.Text("batdes");
  out.headpic = r.Text("headpic");
  out.mode = r.Int("mode");
  out.basatt = r.Shape("basatt", Numbers);
  out.basattup = r.Shape("basattup", Numbers);
  out.wakatt = r.Shape("wakatt", ReadIdList);
  out.wakeff = r.Shape("wakeff", ReadPairList);
  out.bomeff = r.Text("bomeff");
  return out;
}

std::optional<LeheupRow> DecodeLeheupRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Leheup");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return LeheupRow{
      *key, r.Number("cost1"), r.Number("cost2"), r.Number("cost3"), r.Number("cost4"), r.Number("rate")};
}

std::optional<LhwcostRow> DecodeLhwcostRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Lhwcost");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return LhwcostRow{*key, r.Number("cost1"), r.Number("cost2"), r.Number("cost3"), r.Number("cost4")};
}

std::optional<MaskSuitRow> DecodeMaskSuitRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Masksuit");
  auto key = r.Key();
  if (!key) return std::nullopt;
  MaskSuitRow out;
  out.key = *key;
  out.cost = r.Shape("cost", ReadIdList);
  out.basic = r.Shape("basic", ReadPairList);
  out.stratt = r.Shape("stratt", ReadPairList);
  return out;
}

// The attribute engine reads `base`, `str` and `suit` by position (the gain of base pair i is `str`
// element i + 1, the suit's entry j is gear slot j), so an unreadable element keeps its place there.
std::optional<EquipmentRow> DecodeEquipmentRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Equipment");
  auto key = r.Key();
  if (!key) return std::nullopt;
  EquipmentRow out;
  out.key = *key;
  out.position = r.Int("position");
  const std::vector<double> str = r.Shape("str", Numbers);
  r.Shape("base", [&](const host::Json* base, std::size_t* bad) {
    if (!base || !base->is_array()) {
      if (!host::isNull(base)) ++*bad;
      return 0;
    }
    for (std::size_t i = 0; i + 1 < base->size(); i += 2) {
      auto id = host::AsNumber(&(*base)[i]);
      auto value = host::AsNumber(&(*base)[i + 1]);
      if (!id || !value) {
        ++*bad;
        continue;
      }
      out.base.push_back({static_cast<int64_t>(*id), *value, i + 1 < str.size() ? str[i + 1] : 0});
    }
    return 0;
  });
  out.refine = r.Shape("refine", ReadPairList);
  out.bonus = r.Shape("bonus", ReadGatedList);
  // Each awakening level holds one or two attributes; a level of another shape is taken as none, so
  // no attribute of an entry that cannot be read is put in force.
  out.wakenadd = r.Shape("wakenadd", [](const host::Json* value, std::size_t* bad) {
    std::vector<PairList> levels = ReadPairLists(value, bad);
    if (!value || !value->is_array()) return levels;
    for (std::size_t i = 0; i < levels.size() && i < value->size(); ++i) {
      const host::Json& entry = (*value)[i];
      if (entry.is_array() && (entry.size() == 2 || entry.size() == 4) &&
          levels[i].size() == entry.size() / 2)
        continue;
      levels[i].clear();
      ++*bad;
    }
    return levels;
  });
  for (double id : r.Shape("suit", Numbers)) out.suit.push_back(static_cast<int64_t>(id));
  out.suitadd = r.Shape("suitadd", ReadPairList);
  return out;
}

}  // namespace client

namespace client {

namespace {

// A list of id lists (the raid's prize pools); an element that is no list reads as empty and is counted.
std::vector<std::vector<int64_t>> IdLists(const host::Json* v, std::size_t* bad) {
  std::vector<std::vector<int64_t>> out;
  if (host::isNull(v)) return out;
  if (!v->is_array()) {
    ++*bad;
    return out;
  }
  for (const auto& e : *v) {
    if (!e.is_array()) ++*bad;
    out.push_back(ReadIdList(&e, bad));
  }
  return out;
}

}  // namespace

std::optional<GuildRow> DecodeGuildRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Guild");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return GuildRow{*key, r.Int("num"), r.Int("exp")};
}

std::optional<GuildraidRow> DecodeGuildraidRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Guildraid");
  auto key = r.Key();
  if (!key) return std::nullopt;
  GuildraidRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.des = r.Text("des");
  out.secthero = r.Shape("secthero", ReadIdList);
  out.hp = r.Number("hp");
  out.reward1 = r.Shape("reward1", ReadIdList);
  out.reward2 = r.Int("reward2");
  out.reward3 = r.Shape("reward3", ReadIdList);
  out.reward4 = r.Shape("reward4", IdLists);
  out.reward5 = r.Int("reward5");
  return out;
}

std::optional<DonateRow> DecodeDonateRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Donate");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return DonateRow{*key, r.Shape("cost", ReadIdList), r.Shape("reward", ReadIdList)};
}

std::optional<DonaterewardRow> DecodeDonaterewardRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Donatereward");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return DonaterewardRow{*key, r.Shape("guild1", ReadIdList), r.Shape("guild2", ReadIdList),
                         r.Shape("guild3", ReadIdList)};
}

std::optional<GuildstoreRow> DecodeGuildstoreRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Guildstore");
  auto key = r.Key();
  if (!key) return std::nullopt;
  GuildstoreRow out;
  out.key = *key;
  out.tab = r.Int("tab");
  out.item = r.Shape("item", ReadIdList);
  out.price = r.Shape("price", ReadIdList);
  out.limit = r.Int("limit");
  out.guildlevel = r.Int("guildlevel");
  return out;
}

std::optional<Guildstore2Row> DecodeGuildstore2Row(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Guildstore2");
  auto key = r.Key();
  if (!key) return std::nullopt;
  Guildstore2Row out;
  out.key = *key;
  out.goods = r.Shape("goods", ReadIdList);
  out.price1 = r.Int("price1");
  out.price2 = r.Int("price2");
  out.sale = r.Int("sale");
  out.guildlevel = r.Int("guildlevel");
  return out;
}

namespace {

// A text of whole numbers between commas ("10,50,71001,2"); spaces around a number and empty fields are
// skipped, anything else that is no whole number counts as bad and is left out.
std::vector<int64_t> ReadNumberText(const host::Json* value, std::size_t* bad) {
  std::vector<int64_t> out;
  if (host::isNull(value)) return out;
  const auto text = host::AsString(value);
  if (!text) {
    if (bad) ++*bad;
    return out;
  }
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    if (field.empty()) continue;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (ec == std::errc() && end == field.data() + field.size())
      out.push_back(n);
    else if (bad)
      ++*bad;
  }
  return out;
}

}  // namespace

std::optional<DailytreasureRow> DecodeDailytreasureRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Dailytreasure");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return DailytreasureRow{*key, r.Int("cost"), r.Shape("recost", ReadIdList), r.Int("score")};
}

std::optional<DtrankRow> DecodeDtrankRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Dtrank");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return DtrankRow{*key, r.Shape("reward1", ReadIdList), r.Shape("reward2", ReadIdList), r.Int("limit")};
}

std::optional<OpenraceRow> DecodeOpenraceRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Openrace");
  auto key = r.Key();
  if (!key) return std::nullopt;
  OpenraceRow out;
  out.key = *key;
  out.powerrank = r.Shape("powerrank", ReadNumberText);
  out.raidrank = r.Shape("raidrank", ReadNumberText);
  out.levrank = r.Shape("levrank", ReadNumberText);
  out.firrank = r.Shape("firrank", ReadNumberText);
  out.recrank = r.Shape("recrank", ReadNumberText);
  out.sperank = r.Shape("sperank", ReadNumberText);
  out.rank = r.Int("rank");
  return out;
}

std::optional<MineRow> DecodeMineRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Mine");
  auto key = r.Key();
  if (!key) return std::nullopt;
  MineRow out;
  out.key = *key;
  out.name = r.Text("name");
  out.quality = r.Int("quality");
  out.time = r.Int("time");
  out.cost = r.Int("cost");
  out.add = r.Shape("add", IdLists);
  out.good = {r.Shape("good1", ReadIdList), r.Shape("good2", ReadIdList), r.Shape("good3", ReadIdList)};
  out.cd = {r.Int("cd1"), r.Int("cd2"), r.Int("cd3")};
  return out;
}

std::optional<MonstersRow> DecodeMonstersRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Monsters");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return MonstersRow{*key, r.Text("des"), r.Shape("pic", ReadIdList)};
}

std::optional<DealerRow> DecodeDealerRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Dealer");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return DealerRow{*key, r.Int("price1"), r.Int("price2"), r.Shape("good", ReadIdList)};
}

std::optional<MinemoveRow> DecodeMinemoveRow(const host::Json& row, host::LogSink& sink) {
  RowReader r(row, sink, "Minemove");
  auto key = r.Key();
  if (!key) return std::nullopt;
  return MinemoveRow{*key, r.Shape("cost", ReadIdList)};
}

}  // namespace client
