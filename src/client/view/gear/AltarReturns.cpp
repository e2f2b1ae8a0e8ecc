// The altar's returns.
#include "client/view/gear/AltarReturns.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "client/data/Parser.h"

namespace client::altar {

namespace {

// Adds a line only for a positive count, so sums that end at zero or below leave no trace in the
// list.
void Put(Awards& out, int64_t id, int64_t count) {
  if (count > 0) out.push_back({id, count});
}

// The gold of a hero's levels below `level`, by its quality's column.
int64_t LevelGold(const HeroBean& h, int64_t quality, const ReturnRows& rows) {
  int64_t gold = 0;
  // Sums the rows from 1 up to the one before the present level: a hero of level 4 gets rows 1, 2
  // and 3, one of level 1 gets nothing. A level without a price for this quality adds nothing.
  for (int64_t l = 1; l < h.level; ++l)
    if (const auto g = rows.HeroUp(l, quality)) gold += *g;
  return gold;
}

// Works like LevelGold, with fate steps from 1: fate 3 adds the costs of rows 1 and 2.
int64_t FateStones(const HeroBean& h, const ReturnRows& rows) {
  int64_t stones = 0;
  for (int64_t f = 1; f < h.fate; ++f)
    if (const auto c = rows.StateUp(f)) stones += *c;
  return stones;
}

struct Breaks {
  int64_t stones = 0, copies = 0, jade = 0;
};
// Break rows start at 0, unlike levels and fate: grade 3 adds rows 0, 1 and 2. Quality 6 has its
// own three columns, and other qualities share the plain ones. Missing rows are skipped.
Breaks BreakCosts(const HeroBean& h, int64_t quality, const ReturnRows& rows) {
  Breaks b;
  for (int64_t g = 0; g < h.grade; ++g) {
    const HeroBreakCost* row = rows.HeroBreak(g);
    if (!row) continue;
    const bool six = quality == 6;
    b.copies += six ? row->copies6 : row->copies;
    b.stones += six ? row->stones6 : row->stones;
    b.jade += six ? row->jade6 : row->jade;
  }
  return b;
}

}  // namespace

// Splits refine experience into stones worth 50, 25, 10 and 5, largest first. For 93: one 50
// leaves 43, one 25 leaves 18, one 10 leaves 8, and 8 gives one 5 and another for the remaining 3,
// so the result is {1, 1, 1, 2}. Zero or less gives no stones.
std::array<int64_t, 4> RefineStones(int64_t exp) {
  std::array<int64_t, 4> s{};
  if (exp <= 0) return s;
  s[0] = exp / 50;
  exp %= 50;
  s[1] = exp / 25;
  exp %= 25;
  s[2] = exp / 10;
  exp %= 10;
  // A rest of 1 to 4 is rounded up to a whole smallest stone, so the stones can be worth up to 4
  // more than the experience.
  s[3] = exp / 5 + (exp % 5 > 0 ? 1 : 0);
  return s;
}

// Adds up the returns of all the heroes into one list, in which equal items are merged. Null
// entries and heroes without a table row are passed over and do not stop the rest.
Awards HeroDecompose(const std::vector<const HeroBean*>& heroes, const ReturnRows& rows) {
  // Ordered maps, so the soul and copy lines come out by rising id, whatever order the heroes were
  // picked in.
  std::map<int64_t, int64_t> soul, copies;
  int64_t gold = 0, fate = 0, jade = 0, stones = 0;
  for (const HeroBean* h : heroes) {
    if (!h) continue;
    const HeroReturnRow* row = rows.Hero(h->id);
    if (!row) continue;
    for (const auto& [item, count] : row->soul) soul[item] += count;
    if (h->grade > 0) {
      const Breaks b = BreakCosts(*h, row->quality, rows);
      // Copies come back as the hero's own id, so they are kept per hero, while stones and jade go
      // into common totals.
      copies[h->id] += b.copies;
      stones += b.stones;
      jade += b.jade;
    }
    if (h->level > 1) gold += LevelGold(*h, row->quality, rows);
    // What the hero's fateCost records is taken off its stones before they join the total.
    // HeroRebirth gives the stones without this deduction.
    if (h->fate > 1) fate += FateStones(*h, rows) - h->fateCost;
  }
  Awards out;
  for (const auto& [item, count] : soul) Put(out, item, count);
  Put(out, kGold, gold);
  Put(out, kFateStone, fate);
  Put(out, kGradeJade, jade);
  Put(out, kGradeStone, stones);
  for (const auto& [id, count] : copies) Put(out, id, count);
  return out;
}

// Adds up the returns of all the pieces: prestige for each, gold from strengthening, stones from
// refining and from waking. Null entries and pieces without an item row are passed over.
Awards EquipDecompose(const std::vector<const EquipBean*>& pieces, const ReturnRows& rows) {
  int64_t prestige = 0, gold = 0, orange = 0, red = 0;
  std::array<int64_t, 4> stones{};
  for (const EquipBean* p : pieces) {
    if (!p) continue;
    const ItemReturnRow* item = rows.Item(p->id);
    if (!item) continue;
    prestige += item->sell;
    // Gold is gathered per piece first, because the fee below may not reach into the gold of
    // another piece.
    int64_t own = 0;
    for (int64_t l = 1; l < p->level; ++l)
      if (const auto g = rows.EquStr(l, item->quality)) own += *g;
    // The fee comes off this piece's own gold only.
    gold += std::max<int64_t>(0, own - p->fee);
    int64_t exp = 0;
    for (int64_t g = 0; g < p->grade; ++g)
      if (const auto e = rows.EquRe(g, item->quality)) exp += *e;
    // The split is made per piece, and so is its rounding up: two pieces with 2 experience each
    // give two smallest stones, where a common sum of 4 would give one.
    const auto s = RefineStones(exp);
    for (std::size_t i = 0; i < s.size(); ++i) stones[i] += s[i];
    // Waking pays back only for qualities 4 and 5, each in its own stone. The amount is the one
    // entry for the present wake step, not a sum over the steps before it.
    if (p->wake > 0 && (item->quality == 4 || item->quality == 5))
      if (const auto add = rows.EquAdd(p->wake))
        (item->quality == 4 ? orange : red) += item->quality == 4 ? add->first : add->second;
  }
  // Prestige is put in directly and not through Put, so its line is there even at 0 and with no
  // pieces at all.
  Awards out{{kPrestige, prestige}};
  Put(out, kGold, gold);
  // Matches the order of RefineStones, dearest first: the stones worth 50 are item 33, those worth
  // 5 are item 30.
  const std::array<int64_t, 4> ids{33, 32, 31, 30};
  for (std::size_t i = 0; i < ids.size(); ++i) Put(out, ids[i], stones[i]);
  Put(out, kOrangeWakeStone, orange);
  Put(out, kRedWakeStone, red);
  return out;
}

// Returns what was spent on one hero: levels, fate, breaks and gift. The soul items of
// HeroDecompose are not part of it. A hero without a table row gives an empty list.
Awards HeroRebirth(const HeroBean& h, const ReturnRows& rows) {
  Awards out;
  const HeroReturnRow* row = rows.Hero(h.id);
  if (!row) return out;
  const Breaks b = BreakCosts(h, row->quality, rows);
  Put(out, kGold, LevelGold(h, row->quality, rows));
  Put(out, kFateStone, FateStones(h, rows));
  Put(out, kGradeStone, b.stones);
  Put(out, kGradeJade, b.jade);
  Put(out, h.id, b.copies);
  int64_t giftStones = 0;
  // Gift steps count from 1 up to the one before the present: gift 3 adds rows 1 and 2. Hero types
  // 1 and 2 use one rune list, the other types the second. Each rune gets a line of its own, so
  // the same id can appear more than once.
  for (int64_t a = 1; a < h.gift; ++a) {
    const GiftCost* gift = rows.Gift(a);
    if (!gift) continue;
    giftStones += gift->stones;
    for (int64_t rune : row->type == 1 || row->type == 2 ? gift->runes12 : gift->runes34) Put(out, rune, 1);
  }
  // Besides the runes of finished steps, those now held by the hero come back too; 0 marks a place
  // without one.
  for (int64_t rune : h.giftrunes)
    if (rune != 0) Put(out, rune, 1);
  Put(out, kGiftStone, giftStones);
  return out;
}

// Returns the cost of one treasure. Strengthening counts levels from 1 and refining counts grades
// from 0, both stopping before the present value, so a treasure at level 1 and grade 0 gives an
// empty list.
Awards TreasureRebirth(const EquipBean& t, const ReturnRows& rows) {
  Awards out;
  const ItemReturnRow* item = rows.Item(t.id);
  if (!item) return out;
  int64_t exp = 0;
  for (int64_t l = 1; l < t.level; ++l)
    if (const auto e = rows.TreStr(l, item->quality)) exp += *e;
  int64_t stones = 0, gold = 0, copies = 0;
  for (int64_t g = 0; g < t.grade; ++g)
    if (const TreRefineCost* c = rows.TreRe(g)) {
      stones += c->stones;
      gold += c->gold;
      copies += c->copies;
    }
  Put(out, kGold, gold);
  Put(out, kTreStone, stones);
  Put(out, t.id, copies);
  // The experience is paid in the larger item first and its rest in the smaller one. What is left
  // below kExpTreLowExp is dropped, where RefineStones would round up.
  Put(out, kExpTreAdv, exp / kExpTreAdvExp);
  Put(out, kExpTreLow, (exp % kExpTreAdvExp) / kExpTreLowExp);
  return out;
}

// Returns one wing's costs. An empty list has two causes, which the optional flag tells apart: it
// stays false for an unknown wing and turns true for a quality outside 3 to 5.
Awards WingDecompose(const WingChoice& w, const ReturnRows& rows, bool* qualityFault) {
  // Set at once so that a caller reusing its variable does not see the result of an earlier wing.
  if (qualityFault) *qualityFault = false;
  Awards out;
  const WingReturnRow* row = rows.Wing(w.id);
  if (!row) return out;
  if (row->quality < 3 || row->quality > 5) {
    if (qualityFault) *qualityFault = true;
    return out;
  }
  int64_t stones = 0, gold = 0, copies = 0, fly = 0, cast = 0;
  // The wing loops include the present value, unlike those of heroes and gear: level 3 adds rows
  // 1, 2 and 3, and level 0 adds nothing.
  for (int64_t l = 1; l <= w.level; ++l)
    if (const auto c = rows.WingLevel(l, row->quality)) {
      stones += c->stones;
      gold += c->gold;
    }
  // Step s takes entry s - 1 of the wing's cost list. The second condition stops at the end of the
  // list if the grade is higher than it has entries.
  for (int64_t s = 1; s <= w.grade && static_cast<std::size_t>(s) <= row->cost.size(); ++s)
    copies += row->cost[static_cast<std::size_t>(s - 1)];
  for (int64_t f = 1; f <= w.grow; ++f)
    if (const auto c = rows.WingFly(f)) {
      fly += c->stones;
      gold += c->gold;
    }
  for (int64_t c = 1; c <= w.cast; ++c)
    if (const auto n = rows.WingCast(c)) cast += *n;
  // Set gems come back one line each, with 0 for an empty place; equal gems are not merged.
  for (int64_t gem : w.rubies)
    if (gem != 0) out.push_back({gem, 1});
  Put(out, kWingUpStone, stones);
  Put(out, kGold, gold);
  Put(out, kWingGodCast, cast);
  Put(out, kWingFlyStone, fly);
  // Qualities 3, 4 and 5 give items 181, 182 and 183, which is why other qualities are turned away
  // above. The extra one makes even a wing of grade 0 give one item.
  out.push_back({180 + row->quality - 2, copies + 1});
  return out;
}

// The rows, decoded once each.
struct ParserReturnRows::Cache {
  // One map per table, keyed by the id or step looked up. Rows are added at first use and not
  // removed, so an object of this class goes on giving the values it read first.
  std::unordered_map<int64_t, HeroReturnRow> heroes;
  // The arrays are indexed by quality. An optional entry keeps a column without a value apart from
  // a price of 0.
  std::unordered_map<int64_t, std::array<std::optional<int64_t>, 7>> heroUp;
  std::unordered_map<int64_t, HeroBreakCost> heroBreak;
  std::unordered_map<int64_t, int64_t> stateUp;
  std::unordered_map<int64_t, GiftCost> gift;
  std::unordered_map<int64_t, ItemReturnRow> items;
  std::unordered_map<int64_t, std::array<std::optional<int64_t>, 6>> equStr, equRe, treStr;
  std::unordered_map<int64_t, std::pair<int64_t, int64_t>> equAdd;
  std::unordered_map<int64_t, TreRefineCost> treRe;
  std::unordered_map<int64_t, WingReturnRow> wings;
  std::unordered_map<int64_t, std::array<std::optional<WingLevelCost>, 3>> wingLevel;
  std::unordered_map<int64_t, WingLevelCost> wingFly;
  std::unordered_map<int64_t, int64_t> wingCast;
};

ParserReturnRows::ParserReturnRows(const Parser& parser)
    : parser_(parser), cache_(std::make_unique<Cache>()) {}
// Defined here because Cache is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
ParserReturnRows::~ParserReturnRows() = default;

namespace {
// The cached row of `key`, decoded by `decode` from the accessor's row at its first use; a miss is
// looked up (and its line written) again each time.
template <class Map, class Get, class Decode>
const typename Map::mapped_type* Cached(Map& map, int64_t key, Get get, Decode decode) {
  if (const auto it = map.find(key); it != map.end()) return &it->second;
  const Parser::Found row = get(key);
  if (!row) return nullptr;
  // The address handed out stays valid when later rows are added, since unordered_map does not
  // move its elements on growth.
  return &map.emplace(key, decode(*row)).first->second;
}

// For cells where absent and 0 mean the same; Columns keeps the difference.
int64_t IntOr0(const ConfigValue& v) { return v.Int().value_or(0); }

// Reads the named columns into the same positions. An empty name leaves its entry without a value,
// which keeps the index equal to the quality.
template <std::size_t N>
std::array<std::optional<int64_t>, N> Columns(const ConfigRow& row,
                                              const std::array<std::string_view, N>& names) {
  std::array<std::optional<int64_t>, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    if (!names[i].empty()) out[i] = row.Int(names[i]);
  return out;
}

// The position is the quality: 1 is green, 5 is red, 6 is colourful. Changing the order would
// charge heroes at another quality's prices.
constexpr std::array<std::string_view, 7> kHeroCols{"",       "green", "blue",     "purple",
                                                    "orange", "red",   "colourful"};
// Gear has no column for quality 6, so Column finds no price for it.
constexpr std::array<std::string_view, 6> kGearCols{"", "gr", "bl", "pu", "or", "re"};

// A missing row, a quality outside the array and an empty cell all end as no value, which the
// summing loops pass over.
std::optional<int64_t> Column(const auto* row, int64_t quality) {
  if (!row || quality < 0 || static_cast<std::size_t>(quality) >= row->size()) return std::nullopt;
  return (*row)[static_cast<std::size_t>(quality)];
}
}  // namespace

const HeroReturnRow* ParserReturnRows::Hero(int64_t id) const {
  return Cached(
      cache_->heroes, id, [&](int64_t k) { return parser_.GetHero(k); },
      [](const ConfigRow& row) {
        HeroReturnRow r;
        r.quality = row.Int("quality").value_or(0);
        r.type = row.Int("type").value_or(0);
        // "soul" is a flat list of item and count in turn: 7, 2, 9, 1 becomes (7, 2) and (9, 1). A
        // last item without a count is left out.
        if (const auto soul = row.Get("soul").Ints())
          for (std::size_t i = 0; i + 1 < soul->size(); i += 2)
            r.soul.emplace_back((*soul)[i], (*soul)[i + 1]);
        return r;
      });
}

std::optional<int64_t> ParserReturnRows::HeroUp(int64_t level, int64_t quality) const {
  return Column(Cached(
                    cache_->heroUp, level, [&](int64_t k) { return parser_.GetHeroUp(k); },
                    [](const ConfigRow& row) { return Columns(row, kHeroCols); }),
                quality);
}

const HeroBreakCost* ParserReturnRows::HeroBreak(int64_t grade) const {
  return Cached(
      cache_->heroBreak, grade, [&](int64_t k) { return parser_.GetHeroBreak(k); },
      [](const ConfigRow& row) {
        // The values are given by position, so this order has to follow the order of the fields in
        // HeroBreakCost; swapping fields there would mix up the costs without an error.
        return HeroBreakCost{IntOr0(row.Get("cost2")),   IntOr0(row.Get("cost3")),
                             IntOr0(row.Get("cost6")),   IntOr0(row.Get("cost101")),
                             IntOr0(row.Get("cost102")), IntOr0(row.Get("cost103"))};
      });
}

// A row without a cost gives 0, a missing row gives no value. The number is copied out, so the
// caller holds no pointer into the cache.
std::optional<int64_t> ParserReturnRows::StateUp(int64_t fate) const {
  const int64_t* c = Cached(
      cache_->stateUp, fate, [&](int64_t k) { return parser_.GetStateUp(k); },
      [](const ConfigRow& row) { return IntOr0(row.Get("cost")); });
  return c ? std::optional<int64_t>(*c) : std::nullopt;
}

const GiftCost* ParserReturnRows::Gift(int64_t level) const {
  return Cached(
      cache_->gift, level, [&](int64_t k) { return parser_.GetGift(k); },
      [](const ConfigRow& row) {
        GiftCost g;
        g.stones = IntOr0(row.Get("gradecost"));
        // Both rune cells are nested lists and only their first group is read; a missing group
        // becomes an empty list, so HeroRebirth adds no runes for it.
        g.runes12 = row.Get("fwcost1").At(0).Ints().value_or(std::vector<int64_t>{});
        g.runes34 = row.Get("fwcost2").At(0).Ints().value_or(std::vector<int64_t>{});
        return g;
      });
}

const ItemReturnRow* ParserReturnRows::Item(int64_t id) const {
  return Cached(
      cache_->items, id, [&](int64_t k) { return parser_.GetItem(k); },
      [](const ConfigRow& row) {
        // Entries count from 0, so this is the second number of "price". EquipDecompose adds it to
        // the prestige.
        return ItemReturnRow{row.Int("quality").value_or(0), IntOr0(row.Get("price").At(1))};
      });
}

std::optional<int64_t> ParserReturnRows::EquStr(int64_t level, int64_t quality) const {
  return Column(Cached(
                    cache_->equStr, level, [&](int64_t k) { return parser_.GetEqustrCost(k); },
                    [](const ConfigRow& row) { return Columns(row, kGearCols); }),
                quality);
}

std::optional<int64_t> ParserReturnRows::EquRe(int64_t grade, int64_t quality) const {
  return Column(Cached(
                    cache_->equRe, grade, [&](int64_t k) { return parser_.GetEqureCost(k); },
                    [](const ConfigRow& row) { return Columns(row, kGearCols); }),
                quality);
}

std::optional<std::pair<int64_t, int64_t>> ParserReturnRows::EquAdd(int64_t wake) const {
  const auto* add = Cached(
      cache_->equAdd, wake, [&](int64_t k) { return parser_.GetEquAdd(k); },
      [](const ConfigRow& row) {
        // The second number of each cell is the amount; orange comes first and red second, as
        // EquipDecompose picks them.
        return std::pair<int64_t, int64_t>{IntOr0(row.Get("orange").At(1)), IntOr0(row.Get("red").At(1))};
      });
  return add ? std::optional(*add) : std::nullopt;
}

std::optional<int64_t> ParserReturnRows::TreStr(int64_t level, int64_t quality) const {
  return Column(Cached(
                    cache_->treStr, level, [&](int64_t k) { return parser_.GetTrestrCost(k); },
                    [](const ConfigRow& row) { return Columns(row, kGearCols); }),
                quality);
}

const TreRefineCost* ParserReturnRows::TreRe(int64_t grade) const {
  return Cached(
      cache_->treRe, grade, [&](int64_t k) { return parser_.GetTrereCost(k); },
      [](const ConfigRow& row) {
        // Also filled by position: the three costs go to the fields of TreRefineCost in the order
        // they are declared.
        return TreRefineCost{IntOr0(row.Get("cost1")), IntOr0(row.Get("cost2")), IntOr0(row.Get("cost3"))};
      });
}

const WingReturnRow* ParserReturnRows::Wing(int64_t id) const {
  return Cached(
      cache_->wings, id, [&](int64_t k) { return parser_.GetWings(k); },
      [](const ConfigRow& row) {
        return WingReturnRow{row.Int("quality").value_or(0),
                             row.Get("cost").Ints().value_or(std::vector<int64_t>{})};
      });
}

std::optional<WingLevelCost> ParserReturnRows::WingLevel(int64_t level, int64_t quality) const {
  // Tested before the lookup, because the array has just three places and the index below is
  // quality - 3.
  if (quality < 3 || quality > 5) return std::nullopt;
  const auto* row = Cached(
      cache_->wingLevel, level, [&](int64_t k) { return parser_.GetWingsatt(k); },
      [](const ConfigRow& row) {
        std::array<std::optional<WingLevelCost>, 3> out{};
        const std::array<std::string_view, 3> letters{"a", "b", "c"};
        // The column name is built from letter and digit: quality 4 uses place 1, letter "b", so
        // "costb1" holds the stones and "costb2" the gold. The place stays without a value only if
        // both cells are missing.
        for (std::size_t i = 0; i < letters.size(); ++i) {
          const std::string base = "cost" + std::string(letters[i]);
          const auto stones = row.Int(base + "1"), gold = row.Int(base + "2");
          if (stones || gold) out[i] = WingLevelCost{stones.value_or(0), gold.value_or(0)};
        }
        return out;
      });
  if (!row) return std::nullopt;
  return (*row)[static_cast<std::size_t>(quality - 3)];
}

std::optional<WingLevelCost> ParserReturnRows::WingFly(int64_t grow) const {
  const auto* c = Cached(
      cache_->wingFly, grow, [&](int64_t k) { return parser_.GetWinggrow(k); },
      [](const ConfigRow& row) {
        // The second and fourth numbers of "cost" are the stones and the gold; WingDecompose adds
        // them to its flying stones and to the common gold.
        return WingLevelCost{IntOr0(row.Get("cost").At(1)), IntOr0(row.Get("cost").At(3))};
      });
  return c ? std::optional(*c) : std::nullopt;
}

std::optional<int64_t> ParserReturnRows::WingCast(int64_t cast) const {
  const int64_t* c = Cached(
      cache_->wingCast, cast, [&](int64_t k) { return parser_.GetWingcast(k); },
      [](const ConfigRow& row) { return IntOr0(row.Get("cost")); });
  return c ? std::optional<int64_t>(*c) : std::nullopt;
}

}  // namespace client::altar
