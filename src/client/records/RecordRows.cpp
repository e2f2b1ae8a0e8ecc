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
  // The row and the sink are held by reference, so a reader must not outlive the decode call that
  // made it; the table name is copied because it starts each log line.
  RowReader(const host::Json& row, host::LogSink& sink, std::string_view table)
      : row_(row), sink_(sink), table_(table) {}

  // Has to run before any field is read: it stores the key text that Fault prints, and a line
  // logged earlier would name the row "nil". On failure it logs the skip itself, so callers only
  // have to stop.
  std::optional<int64_t> Key() {
    auto key = host::AsInt(host::Field(row_, "key"));
    if (key)
      key_ = host::FormatNumber(*key);
    else
      sink_.LogError(table_ + " row without a whole-number 'key': row skipped");
    return key;
  }
  // Runs `read` on the field and hands back whatever type it returns. The reader reports trouble
  // only through the counter, and this method turns that count into a log line, so a reader needs
  // no access to the sink or the row's key.
  template <class Reader>
  auto Shape(std::string_view field, Reader read) {
    std::size_t bad = 0;
    auto out = read(host::Field(row_, field), &bad);
    // Only zero or non-zero matters here: a field with five bad elements still gives one line, and
    // a reader may count the same element twice without harm.
    if (bad) Fault(field);
    return out;
  }
  // Absent and null are normal and give 0 silently; a value of the wrong kind also gives 0 but is
  // logged. The caller can't tell the two apart from the result.
  double Number(std::string_view field) {
    const host::Json* v = host::Field(row_, field);
    if (host::isNull(v)) return 0;
    auto n = host::AsNumber(v);
    if (!n) Fault(field);
    return n.value_or(0);
  }
  // Same rule as Number, for fields that must be whole: absent is a quiet 0, unreadable is a
  // logged 0.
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
    // Tested separately because GetString gives nothing both for an absent field and for one that
    // is no text, and only the second deserves a log line.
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
    // Stops at the first element that is no number. Amounts before it are kept and the rest stay
    // 0, so [5, "x", 7] gives 5, 0, 0 and one log line. Elements past the third are not looked at.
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
  // Only logs, for example "Artpart 7: field 'reget' is malformed". The row is not dropped; the
  // field keeps the fallback its reader chose.
  void Fault(std::string_view field) {
    sink_.LogError(table_ + " " + key_ + ": field '" + std::string(field) + "' is malformed");
  }

private:
  const host::Json& row_;
  host::LogSink& sink_;
  std::string table_;
  // Key text for the log lines, "nil" until Key() has succeeded.
  std::string key_ = "nil";
};

// One row of any table: its key, or the row skipped with its line; then the decoder's own fields, whose
// lines come in the order it reads them.
template <class Row, class Fields>
std::optional<Row> ReadRow(const host::Json& row, host::LogSink& sink, std::string_view table,
                           Fields fields) {
  // Shared path of every decoder here. A malformed field never empties the result; only a missing
  // key does, and then `fields` is not called at all.
  RowReader r(row, sink, table);
  const auto key = r.Key();
  if (!key) return std::nullopt;
  Row out;
  out.key = *key;
  fields(r, out);
  return out;
}

// Numbers by position: an element that is no number reads as 0 and is counted.
std::vector<double> Numbers(const host::Json* v, std::size_t* bad) {
  // One output element per input element, so positions survive: [4, "x", 6] gives 4, 0, 6 with one
  // counted. A value that is no list counts once and gives an empty vector. `bad` must not be
  // null, which Shape guarantees.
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

// Builds per-quality column names: quality 3 gives "cost3", and with suffix "a" it gives "cost3a".
std::string CostField(int64_t quality, std::string_view suffix = {}) {
  return "cost" + host::FormatNumber(quality) + std::string(suffix);
}

}  // namespace

// The order of the reads is also the order of the log lines for a row with several bad fields, so
// moving a line changes the log but not the decoded row.
std::optional<ArtifactRow> DecodeArtifactRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ArtifactRow>(row, sink, "Artifact", [](RowReader& r, ArtifactRow& out) {
    out.name = r.Text("name");
    out.pic = r.Text("pic");
    out.skillname = r.Text("skillname");
    out.parts = r.Shape("parts", ReadIdList);
    out.quality = r.Int("quality");
    out.batt = r.Shape("batt", ReadPairList);
    out.attstr = r.Shape("attstr", ReadPairList);
    out.satt = r.Shape("satt", ReadGatedList);
  });
}

std::optional<ArtpartRow> DecodeArtpartRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ArtpartRow>(row, sink, "Artpart", [](RowReader& r, ArtpartRow& out) {
    out.name = r.Text("name");
    out.quality = r.Int("quality");
    out.basicatt = r.Shape("basicatt", ReadEntryList);
    out.stratt = r.Shape("stratt", ReadEntryList);
    out.advatt = r.Shape("advatt", ReadGatedList);
    out.advtag = r.Shape("advtag", ReadIdList);
    // Only the second number is kept: [101, 40] gives 40. A readable list with fewer than two
    // numbers gives 0 without a log line, since nothing in it was malformed.
    const std::vector<double> reget = r.Shape("reget", Numbers);
    out.reget = reget.size() >= 2 ? reget[1] : 0;
  });
}

std::optional<ArtpartstupRow> DecodeArtpartstupRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ArtpartstupRow>(row, sink, "Artpartstup", [](RowReader& r, ArtpartstupRow& out) {
    out.attupall = r.Number("attupall");
    out.attup = r.Number("attup");
    // Qualities count from 1 and index the results directly, so "cost1" and "rate1" land at index
    // 1 and index 0 is not written here. A column missing from the row leaves a quiet 0 for that
    // quality.
    for (int64_t q = 1; q <= kMaxQuality; ++q) {
      out.cost[q] = r.Number(CostField(q));
      out.rate[q] = r.Number("rate" + host::FormatNumber(q));
    }
  });
}

std::optional<ArtpartstrRow> DecodeArtpartstrRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ArtpartstrRow>(row, sink, "Artpartstr", [](RowReader& r, ArtpartstrRow& out) {
    // Here each quality's column is itself a list of three amounts, where Artpartstup has a single
    // number under the same column name.
    for (int64_t q = 1; q <= kMaxQuality; ++q) out.cost[q] = r.Three(CostField(q));
  });
}

std::optional<ArtadvancedRow> DecodeArtadvancedRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ArtadvancedRow>(row, sink, "Artadvanced", [](RowReader& r, ArtadvancedRow& out) {
    // Three separate columns per quality, such as "cost2a", "cost2b" and "cost2c". A braced list
    // is evaluated left to right, so their log lines keep that order too.
    for (int64_t q = 1; q <= kMaxQuality; ++q)
      out.cost[q] = {r.Number(CostField(q, "a")), r.Number(CostField(q, "b")), r.Number(CostField(q, "c"))};
  });
}

std::optional<HolyRow> DecodeHolyRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<HolyRow>(row, sink, "Holy", [](RowReader& r, HolyRow& out) {
    out.name = r.Text("name");
    out.basatt = r.Shape("basatt", ReadPairList);
    out.stratt = r.Shape("stratt", ReadPairList);
    out.addhero = r.Shape("addhero", ReadIdList);
    // Read as a list of pair lists, unlike `basatt` and `stratt`, which are each one flat pair
    // list.
    out.addatt = r.Shape("addatt", ReadPairLists);
    out.addlimit = r.Number("addlimit");
    out.hero = r.Int("hero");
    out.des = r.Text("des");
    out.des3 = r.Text("des3");
    out.des5 = r.Text("des5");
    out.starup = r.Shape("starup", ReadIdList);
  });
}

std::optional<HolyexpRow> DecodeHolyexpRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<HolyexpRow>(row, sink, "Holyexp",
                             [](RowReader& r, HolyexpRow& out) { out.cost1 = r.Number("cost1"); });
}

std::optional<LegendheroRow> DecodeLegendheroRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<LegendheroRow>(row, sink, "Legendhero", [](RowReader& r, LegendheroRow& out) {
    out.name = r.Text("name");
    out.skiname = r.Text("skiname");
    out.batdes = r.Text("batdes");
    out.headpic = r.Text("headpic");
    out.mode = r.Int("mode");
    // Numbers keeps a slot for each element, so an unreadable one becomes 0 here and in `basattup`
    // and does not shift those after it.
    out.basatt = r.Shape("basatt", Numbers);
    out.basattup = r.Shape("basattup", Numbers);
    out.wakatt = r.Shape("wakatt", ReadIdList);
    out.wakeff = r.Shape("wakeff", ReadPairList);
    out.bomeff = r.Text("bomeff");
  });
}

std::optional<LeheupRow> DecodeLeheupRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<LeheupRow>(row, sink, "Leheup", [](RowReader& r, LeheupRow& out) {
    out.cost1 = r.Number("cost1");
    out.cost2 = r.Number("cost2");
    out.cost3 = r.Number("cost3");
    out.cost4 = r.Number("cost4");
    out.rate = r.Number("rate");
  });
}

std::optional<LhwcostRow> DecodeLhwcostRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<LhwcostRow>(row, sink, "Lhwcost", [](RowReader& r, LhwcostRow& out) {
    out.cost1 = r.Number("cost1");
    out.cost2 = r.Number("cost2");
    out.cost3 = r.Number("cost3");
    out.cost4 = r.Number("cost4");
  });
}

// The log names this table "Masksuit", which differs in case from the row type; search the log for
// that spelling.
std::optional<MaskSuitRow> DecodeMaskSuitRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<MaskSuitRow>(row, sink, "Masksuit", [](RowReader& r, MaskSuitRow& out) {
    out.cost = r.Shape("cost", ReadIdList);
    out.basic = r.Shape("basic", ReadPairList);
    out.stratt = r.Shape("stratt", ReadPairList);
  });
}

// The attribute engine reads `base`, `str` and `suit` by position (the gain of base pair i is `str`
// element i + 1, the suit's entry j is gear slot j), so an unreadable element keeps its place there.
std::optional<EquipmentRow> DecodeEquipmentRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<EquipmentRow>(row, sink, "Equipment", [](RowReader& r, EquipmentRow& out) {
    out.position = r.Int("position");
    // Read before `base` because the reader below takes each pair's gain from it. Gains sit at odd
    // positions: base [1, 100, 2, 50] with str [1, 10, 2, 5] gives (1, 100, 10) and (2, 50, 5).
    const std::vector<double> str = r.Shape("str", Numbers);
    // Shape is used here for its counting and logging only. The entries go straight into
    // `out.base`, and the returned 0 exists because Shape stores the reader's result and so can't
    // take a void one.
    r.Shape("base", [&](const host::Json* base, std::size_t* bad) {
      if (!base || !base->is_array()) {
        if (!host::isNull(base)) ++*bad;
        return 0;
      }
      // Written as i + 1 < size, not i < size - 1, because the size is unsigned and an empty list
      // would wrap around. A last element without a partner is not read.
      for (std::size_t i = 0; i + 1 < base->size(); i += 2) {
        auto id = host::AsNumber(&(*base)[i]);
        auto value = host::AsNumber(&(*base)[i + 1]);
        // A pair with either half unreadable is left out whole, but `i` still moves on by two, so
        // later pairs keep their own gain: base [1, "x", 2, 50] with str [1, 10, 2, 5] still gives
        // (2, 50, 5).
        if (!id || !value) {
          ++*bad;
          continue;
        }
        // A `str` too short to reach this pair means a gain of 0, with no log line.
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
      // The check below compares each decoded level with its raw entry, so without a list there is
      // nothing to compare or index.
      if (!value || !value->is_array()) return levels;
      for (std::size_t i = 0; i < levels.size() && i < value->size(); ++i) {
        const host::Json& entry = (*value)[i];
        // Two raw elements must have given one pair and four must have given two. A smaller
        // decoded count means part of the entry was lost, and then the whole level is refused
        // rather than half applied.
        if (entry.is_array() && (entry.size() == 2 || entry.size() == 4) &&
            levels[i].size() == entry.size() / 2)
          continue;
        // Emptied, not erased: the levels after it must keep their index.
        levels[i].clear();
        ++*bad;
      }
      return levels;
    });
    // An unreadable id becomes 0 in its place, so the entries after it stay with their own gear
    // slots.
    for (double id : r.Shape("suit", Numbers)) out.suit.push_back(static_cast<int64_t>(id));
    out.suitadd = r.Shape("suitadd", ReadPairList);
  });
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
    // Counted here, yet a list is still pushed for it, so later pools keep their position: [[1,
    // 2], 5, [3]] gives three pools, the middle one empty.
    if (!e.is_array()) ++*bad;
    out.push_back(ReadIdList(&e, bad));
  }
  return out;
}

}  // namespace

std::optional<GuildRow> DecodeGuildRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<GuildRow>(row, sink, "Guild", [](RowReader& r, GuildRow& out) {
    out.num = r.Int("num");
    out.exp = r.Int("exp");
  });
}

std::optional<GuildraidRow> DecodeGuildraidRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<GuildraidRow>(row, sink, "Guildraid", [](RowReader& r, GuildraidRow& out) {
    out.name = r.Text("name");
    out.des = r.Text("des");
    out.secthero = r.Shape("secthero", ReadIdList);
    out.hp = r.Number("hp");
    out.reward1 = r.Shape("reward1", ReadIdList);
    out.reward2 = r.Int("reward2");
    out.reward3 = r.Shape("reward3", ReadIdList);
    // A list of pools, while `reward1` and `reward3` are each a single flat list.
    out.reward4 = r.Shape("reward4", IdLists);
    out.reward5 = r.Int("reward5");
  });
}

std::optional<DonateRow> DecodeDonateRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<DonateRow>(row, sink, "Donate", [](RowReader& r, DonateRow& out) {
    out.cost = r.Shape("cost", ReadIdList);
    out.reward = r.Shape("reward", ReadIdList);
  });
}

std::optional<DonaterewardRow> DecodeDonaterewardRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<DonaterewardRow>(row, sink, "Donatereward", [](RowReader& r, DonaterewardRow& out) {
    out.guild1 = r.Shape("guild1", ReadIdList);
    out.guild2 = r.Shape("guild2", ReadIdList);
    out.guild3 = r.Shape("guild3", ReadIdList);
  });
}

std::optional<GuildstoreRow> DecodeGuildstoreRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<GuildstoreRow>(row, sink, "Guildstore", [](RowReader& r, GuildstoreRow& out) {
    out.tab = r.Int("tab");
    out.item = r.Shape("item", ReadIdList);
    out.price = r.Shape("price", ReadIdList);
    out.limit = r.Int("limit");
    out.guildlevel = r.Int("guildlevel");
  });
}

std::optional<Guildstore2Row> DecodeGuildstore2Row(const host::Json& row, host::LogSink& sink) {
  return ReadRow<Guildstore2Row>(row, sink, "Guildstore2", [](RowReader& r, Guildstore2Row& out) {
    out.goods = r.Shape("goods", ReadIdList);
    out.price1 = r.Int("price1");
    out.price2 = r.Int("price2");
    out.sale = r.Int("sale");
    out.guildlevel = r.Int("guildlevel");
  });
}

namespace {

// A text of whole numbers between commas ("10,50,71001,2"); spaces around a number and empty fields are
// skipped, anything else that is no whole number counts as bad and is left out.
std::vector<int64_t> ReadNumberText(const host::Json* value, std::size_t* bad) {
  std::vector<int64_t> out;
  if (host::isNull(value)) return out;
  const auto text = host::AsString(value);
  if (!text) {
    // A null `bad` is accepted here, unlike in Numbers and IdLists, which write through it
    // unchecked.
    if (bad) ++*bad;
    return out;
  }
  // `rest` and `field` are views into `text`, which has to stay alive until the loop ends.
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    // The last field has no comma after it. Without this test npos + 1 would wrap to 0, `rest`
    // would stay whole and the loop would never end.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // Reached for "5,,6" and for a field of spaces only; neither is counted as bad.
    if (field.empty()) continue;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end, while a
    // number too large for 64 bits fails through `ec`. So "10, 50,,12a,2" gives 10, 50, 2 with one
    // counted.
    if (ec == std::errc() && end == field.data() + field.size())
      out.push_back(n);
    else if (bad)
      ++*bad;
  }
  return out;
}

}  // namespace

std::optional<DailytreasureRow> DecodeDailytreasureRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<DailytreasureRow>(row, sink, "Dailytreasure", [](RowReader& r, DailytreasureRow& out) {
    out.cost = r.Int("cost");
    out.recost = r.Shape("recost", ReadIdList);
    out.score = r.Int("score");
  });
}

std::optional<DtrankRow> DecodeDtrankRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<DtrankRow>(row, sink, "Dtrank", [](RowReader& r, DtrankRow& out) {
    out.reward1 = r.Shape("reward1", ReadIdList);
    out.reward2 = r.Shape("reward2", ReadIdList);
    out.limit = r.Int("limit");
  });
}

std::optional<OpenraceRow> DecodeOpenraceRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<OpenraceRow>(row, sink, "Openrace", [](RowReader& r, OpenraceRow& out) {
    // These six fields hold comma-separated text, not JSON lists. A bad number is left out, so the
    // numbers after it move up one position, unlike in Numbers.
    out.powerrank = r.Shape("powerrank", ReadNumberText);
    out.raidrank = r.Shape("raidrank", ReadNumberText);
    out.levrank = r.Shape("levrank", ReadNumberText);
    out.firrank = r.Shape("firrank", ReadNumberText);
    out.recrank = r.Shape("recrank", ReadNumberText);
    out.sperank = r.Shape("sperank", ReadNumberText);
    out.rank = r.Int("rank");
  });
}

std::optional<MineRow> DecodeMineRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<MineRow>(row, sink, "Mine", [](RowReader& r, MineRow& out) {
    out.name = r.Text("name");
    out.quality = r.Int("quality");
    out.time = r.Int("time");
    out.cost = r.Int("cost");
    out.add = r.Shape("add", IdLists);
    // Three numbered columns become one sequence: "good1" comes first, at index 0, and `cd` below
    // is filled the same way. Left-to-right evaluation keeps the log lines in column order.
    out.good = {r.Shape("good1", ReadIdList), r.Shape("good2", ReadIdList), r.Shape("good3", ReadIdList)};
    out.cd = {r.Int("cd1"), r.Int("cd2"), r.Int("cd3")};
  });
}

std::optional<MonstersRow> DecodeMonstersRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<MonstersRow>(row, sink, "Monsters", [](RowReader& r, MonstersRow& out) {
    out.des = r.Text("des");
    out.pic = r.Shape("pic", ReadIdList);
  });
}

std::optional<DealerRow> DecodeDealerRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<DealerRow>(row, sink, "Dealer", [](RowReader& r, DealerRow& out) {
    out.price1 = r.Int("price1");
    out.price2 = r.Int("price2");
    out.good = r.Shape("good", ReadIdList);
  });
}

std::optional<MinemoveRow> DecodeMinemoveRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<MinemoveRow>(row, sink, "Minemove",
                              [](RowReader& r, MinemoveRow& out) { out.cost = r.Shape("cost", ReadIdList); });
}

std::optional<SingleforxbRow> DecodeSingleforxbRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<SingleforxbRow>(row, sink, "Singleforxb", [](RowReader& r, SingleforxbRow& out) {
    out.cost = r.Int("cost");
    out.limit = r.Int("limit");
    out.reward = r.Shape("reward", ReadIdList);
  });
}

std::optional<SpendforxbRow> DecodeSpendforxbRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<SpendforxbRow>(row, sink, "Spendforxb", [](RowReader& r, SpendforxbRow& out) {
    out.spend = r.Int("spend");
    out.reward = r.Shape("reward", ReadIdList);
  });
}

std::optional<ScoreforxbRow> DecodeScoreforxbRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<ScoreforxbRow>(row, sink, "Scoreforxb", [](RowReader& r, ScoreforxbRow& out) {
    out.score = r.Int("score");
    out.reward = r.Shape("reward", ReadIdList);
  });
}

// The one decoder here that can refuse a row after its fields were read, so a row with a key can
// still come back empty.
std::optional<StoreforxbRow> DecodeStoreforxbRow(const host::Json& row, host::LogSink& sink) {
  auto out = ReadRow<StoreforxbRow>(row, sink, "Storeforxb", [](RowReader& r, StoreforxbRow& out) {
    out.price = r.Shape("price", ReadIdList);
    out.goods = r.Shape("goods", ReadIdList);
    out.limit = r.Int("limit");
  });
  // `out` is tested first because a row without a key has already been logged and has no price to
  // look at. The numbers must form one or two id, count pairs: [10, 50] passes, while [10, 50, 11]
  // is refused with "holds 3 numbers".
  if (out && out->price.size() != 2 && out->price.size() != 4) {
    // Logged straight to the sink because the row's reader is gone once ReadRow returns, so the
    // table name and key are put together again here.
    sink.LogError("Storeforxb " + host::FormatNumber(out->key) + ": 'price' holds " +
                  host::FormatNumber(static_cast<int64_t>(out->price.size())) +
                  " numbers, not one or two id, count pairs: row skipped");
    return std::nullopt;
  }
  return out;
}

// A malformed `rewards` costs a log line but the row is still returned; the result is empty only
// when the key is missing.
std::optional<BoxshowRow> DecodeBoxshowRow(const host::Json& row, host::LogSink& sink) {
  return ReadRow<BoxshowRow>(row, sink, "Boxshow", [](RowReader& r, BoxshowRow& out) {
    out.rewards = r.Shape("rewards", ReadIdList);
  });
}

}  // namespace client
