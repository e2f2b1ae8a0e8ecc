// The line-up screen's red dots: the growth tests of one hero, the strip, the assists and the adjust
// button, and the "Formation" flag that the bottom tab shows, fed from the player state's events from the
// module's load on, whether the screen was ever shown or not.
//
// Each test is split into what it asks (from the tables, the hero's record and the lord level, or from a
// scan of the bag) and the check of that against the gold and the counts. The screen's computations keep
// what each hero's tests asked until its inputs change: the hero's record (compared field by field), the
// lord level, the bag's heroes or pieces (by the bag's revisions), the strip; the counts are read again
// only for the ids the bag says changed. So a gold change checks kept prices against the new gold, and a
// hero's growth computes that hero's entry alone.
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/GearPieces.h"
#include "client/records/HeroBean.h"
#include "client/records/ItemIds.h"
#include "client/records/PackBean.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"

namespace client {

namespace {

constexpr int64_t kGold = 11;
// The counts the outfit test reads (its essences).
constexpr std::array<int64_t, 3> kFashionItems{GameConst::n_fashionElite, GameConst::n_advFashionElite,
                                               GameConst::n_nuuElite};

// The dots are computed again at every gold change: a row the tables lack (a step past the last one)
// means the step cannot be taken, and is not worth a line each time.
std::optional<ConfigRow> Quiet(const Parser& parser, TableId table, int64_t key) {
  return parser.Table(table).Find(key);
}

int64_t PositionOf(const Parser& parser, int64_t id) {
  auto row = Quiet(parser, TableId::Equipment, id);
  return row ? row->Int("position").value_or(0) : 0;
}

std::vector<const HeroBean*> StripOf(const std::vector<HeroBean>& heroes) {
  std::vector<const HeroBean*> out;
  for (const HeroBean& h : heroes) out.push_back(&h);
  return out;
}

// The hero ids of the list's filled entries, sorted.
std::vector<int64_t> IdsOf(const std::vector<const HeroBean*>& heroes) {
  std::vector<int64_t> ids;
  for (const HeroBean* h : heroes)
    if (h && !h->IsEmpty()) ids.push_back(h->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// A gear slot's dot, its child "Red" when the slot has one.
void SetChildDot(const host::NodeRef& node, bool on) {
  if (host::Node* n = node.get())
    if (host::Node* red = n->FindChild("Red")) red->SetActive(on);
}

// The hero's own id is somewhere in the list.
bool Holds(const std::vector<const HeroBean*>& heroes, int64_t id) {
  for (const HeroBean* h : heroes)
    if (h && !h->IsEmpty() && h->id == id) return true;
  return false;
}

// Some bag hero whose id passes `wanted`.
template <class Pred>
bool BagHas(const GameUser& user, Pred wanted) {
  if (const auto* bag = user.GetPackHeros())
    for (const auto& [key, h] : *bag)
      if (wanted(h)) return true;
  return false;
}

// Items whose change recomputes the strip: fate stones, breakthrough stones, the exp treasures, runes and
// rune fragments.
bool StripItem(int64_t id) {
  return id == GameConst::fateStone || id == GameConst::gradeStone || id == 22 || id == 23 ||
         (id >= 21010 && id <= 29999);
}

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An answer from `memo` when there is one (kept, or computed and kept), else computed.
template <class T, class F>
T Kept(DotMemo<T>* memo, F&& compute) {
  return memo ? memo->Get(std::forward<F>(compute)) : compute();
}

// Whether the key was taken from a record equal to `hero` in every field the tests read.
bool SameKey(const FormationHeroKey& k, const HeroBean& hero) {
  if (k.id != hero.id || k.level != hero.level || k.grade != hero.grade || k.fate != hero.fate ||
      k.gift != hero.gift || k.runes != hero.giftrunes)
    return false;
  for (std::size_t i = 0; i < HeroBean::kGear; ++i) {
    const EquipBean& e = hero.equips[i];
    const FormationHeroKey::Piece& p = k.gear[i];
    if (p.eid != e.eid || p.id != e.id || p.level != e.level || p.grade != e.grade ||
        p.gradeexp != e.gradeexp)
      return false;
  }
  return true;
}

}  // namespace

FormationHeroKey FormationKeyOf(const HeroBean& hero) {
  FormationHeroKey k;
  k.id = hero.id;
  k.level = hero.level;
  k.grade = hero.grade;
  k.fate = hero.fate;
  k.gift = hero.gift;
  k.runes = hero.giftrunes;
  for (std::size_t i = 0; i < HeroBean::kGear; ++i) {
    const EquipBean& e = hero.equips[i];
    k.gear[i] = {e.eid, e.id, e.level, e.grade, e.gradeexp};
  }
  return k;
}

// The tests over the inputs of one computation: with the screen's kept answers (`cache`), or read afresh
// from the player state (none: the tests the screen's tests and other screens call one by one).
class FormationDotReader {
public:
  FormationDotReader(const FormationRedPoints& dots, const FormationCases& cases, Client& client,
                     FormationDotCache* cache)
      : p_(dots),
        cases_(cases),
        client_(client),
        user_(client.Get<GameUser>()),
        parser_(client.Get<Parser>()),
        cache_(cache) {}

  int64_t Count(int64_t id) {
    if (!cache_) return user_.GetItem(id);
    for (const auto& [known, n] : cache_->counts)
      if (known == id) return n;
    const int64_t n = user_.GetItem(id);
    cache_->counts.emplace_back(id, n);
    return n;
  }
  int64_t Gold() { return user_.GetGold(); }

  // The hero's entry, computed again when its record changed; none without the cache.
  FormationHeroDots* Entry(const HeroBean& hero) {
    if (!cache_ || !hero.hid) return nullptr;
    auto [it, fresh] = cache_->heroes.try_emplace(*hero.hid);
    FormationHeroDots& e = it->second;
    if (fresh || !SameKey(e.key, hero)) {
      const std::size_t n = e.computations;
      e = FormationHeroDots{};
      e.key = FormationKeyOf(hero);
      e.computations = n + 1;
    }
    return &e;
  }

  bool Level(const HeroBean& hero, FormationHeroDots* e) {
    const std::optional<int64_t> cost =
        Kept(e ? &e->levelGold : nullptr, [&] { return p_.LevelGoldNeed(hero); });
    return cost && Gold() >= *cost;
  }

  bool Grade(const HeroBean& hero, FormationHeroDots* e) {
    const std::optional<FormationGradeNeed> need =
        Kept(e ? &e->gradeNeed : nullptr, [&] { return p_.GradeNeed(hero); });
    if (!need) return false;
    if (Gold() < need->gold) return false;
    if (Count(GameConst::gradeStone) < need->stones) return false;
    if (Count(GameConst::gradeJade) < need->jade) return false;
    if (need->essence && Count(GameConst::n_redheroelite) < *need->essence) return false;
    // A row that asks no copies passes without the scan of the bag.
    if (need->copies > 0 &&
        Kept(e ? &e->copies : nullptr, [&] { return cases_.CleanCopies(hero); }) < need->copies)
      return false;
    return true;
  }

  bool Fate(const HeroBean& hero, FormationHeroDots* e) {
    const std::optional<int64_t> cost = Kept(e ? &e->fateStones : nullptr, [&] { return p_.FateNeed(hero); });
    return cost && Count(GameConst::fateStone) >= *cost;
  }

  bool Gift(const HeroBean& hero, FormationHeroDots* e) {
    if (!e) return p_.GiftTest(hero, [this](int64_t id) { return Count(id); });
    return e->gift.Get([&] {
      e->giftReads.clear();
      return p_.GiftTest(hero, [this, e](int64_t id) {
        e->giftReads.push_back(id);
        return Count(id);
      });
    });
  }

  bool Power(const HeroBean& hero, FormationHeroDots* e) {
    return Kept(e ? &e->power : nullptr, [&] { return p_.JudgePowerRedPoint(hero); });
  }

  bool Fashion() {
    if (!cache_) return p_.FlushFahsionRedPoint();
    const int64_t skin = user_.GetCurSkinId();
    const SkinEntry* worn = skin ? user_.GetSkin(skin) : nullptr;
    const std::array<int64_t, 3> key{Gold(), skin, worn ? worn->level : 0};
    if (key != cache_->fashionKey) {
      cache_->fashion.Reset();
      cache_->fashionKey = key;
    }
    return cache_->fashion.Get([this] { return p_.FlushFahsionRedPoint(); });
  }

  // ---- the gear ----

  bool EquipStr(const EquipBean& piece, DotMemo<std::optional<FormationGoldNeed>>* memo) {
    const std::optional<FormationGoldNeed> need = Kept(memo, [&] { return p_.EquipStrNeed(piece); });
    return need && (need->always || Gold() >= need->gold);
  }
  bool EquipGrade(const EquipBean& piece) {
    if (piece.grade >= GameConst::maxEquGrade) return false;
    for (int64_t stone = 30; stone <= 33; ++stone)
      if (Count(stone) > 0) return true;
    return false;
  }
  bool TreStr(const EquipBean& piece) {
    if (piece.level >= GameConst::maxTreStrong) return false;
    if (Count(22) > 0 || Count(23) > 0) return true;
    return Kept(cache_ ? &cache_->cleanLowTreasure : nullptr, [&] { return p_.BagHasCleanLowTreasure(); });
  }
  bool TreGrade(const EquipBean& piece, DotMemo<std::optional<FormationTreNeed>>* memo) {
    const std::optional<FormationTreNeed> need = Kept(memo, [&] { return p_.TreGradeNeed(piece); });
    return need && Count(GameConst::n_treStone) >= need->stones && Gold() >= need->gold && need->copies;
  }
  bool Best(const EquipBean& piece, DotMemo<bool>* memo) {
    return Kept(memo, [&] { return p_.GetBestEquip(piece); });
  }
  bool BagHasSlot(int64_t position) {
    auto scan = [&] {
      if (const auto* bag = user_.GetPackEquips())
        for (const auto& [key, e] : *bag) {
          auto row = parser_.Table(TableId::Equipment).Find(e.id);
          if (row && row->Int("position").value_or(0) == position) return true;
        }
      return false;
    };
    if (!cache_ || position < 1 || position > 6) return scan();
    return cache_->bagHasSlot[static_cast<std::size_t>(position - 1)].Get(scan);
  }

  // The equipment tab's test: each slot's dot, painted on the slots with `show`; hidden, the first one on.
  bool Equip(const HeroBean& hero, FormationHeroDots* e, bool show) {
    if (user_.GetLordLevel() < LevelLimit::Equip) return false;
    bool any = false;
    for (std::size_t slot = 0; slot < HeroBean::kGear; ++slot) {
      const EquipBean& piece = hero.equips[slot];
      FormationHeroDots::Slot* kept = e ? &e->slots[slot] : nullptr;
      const bool treasure = slot >= 4;
      bool dot = false;
      if (!piece.IsEmpty()) {
        DotMemo<bool>* best = kept ? &kept->best : nullptr;
        dot = treasure
                  ? (TreStr(piece) || TreGrade(piece, kept ? &kept->treNeed : nullptr) || Best(piece, best))
                  : (EquipStr(piece, kept ? &kept->strGold : nullptr) || EquipGrade(piece) ||
                     Best(piece, best));
      } else {
        dot = BagHasSlot(static_cast<int64_t>(slot) + 1);
      }
      if (show) SetChildDot(p_.p_.Nodes().equipSlots[slot], dot);
      any = any || dot;
      if (dot && !show) return true;
    }
    return any;
  }

  // Some bag hero whose id is not among `ids` (sorted).
  bool BagHasOff(const std::vector<int64_t>& ids) {
    auto scan = [&] {
      return BagHas(user_,
                    [&ids](const HeroBean& h) { return !std::binary_search(ids.begin(), ids.end(), h.id); });
    };
    if (!cache_) return scan();
    for (const auto& [list, on] : cache_->offList)
      if (list == ids) return on;
    const bool on = scan();
    cache_->offList.emplace_back(ids, on);
    return on;
  }

  std::optional<int64_t> TeamLevel(int64_t row) {
    auto read = [&]() -> std::optional<int64_t> {
      auto team = Quiet(parser_, TableId::Team, row);
      if (!team) return std::nullopt;
      return team->Int("level");
    };
    if (!cache_ || row < 0 || row >= static_cast<int64_t>(cache_->teamLevels.size())) return read();
    return cache_->teamLevels[static_cast<std::size_t>(row)].Get(read);
  }

  bool Adjust() {
    if (!cache_) return EmbattlePanelJudgeAdjustRedPoint(client_);
    const std::vector<int64_t>* levels = user_.GetLineups();
    const std::vector<int64_t> now = levels ? *levels : std::vector<int64_t>{};
    if (now != cache_->adjustLevels) {
      cache_->adjustSteps.Reset();
      cache_->adjustLevels = now;
    }
    const std::vector<AdjustStep>& steps =
        cache_->adjustSteps.Get([this] { return EmbattlePanelAdjustSteps(client_); });
    return AdjustStepsOpen(steps, [this](int64_t id) { return id == kGold ? Gold() : Count(id); });
  }

private:
  const FormationRedPoints& p_;
  const FormationCases& cases_;
  Client& client_;
  const GameUser& user_;
  const Parser& parser_;
  FormationDotCache* cache_;
};

FormationRedPoints::FormationRedPoints(FormationPanel& panel) : p_(panel) {}
FormationRedPoints::~FormationRedPoints() = default;

// ---- what the tests ask ----

std::optional<int64_t> FormationRedPoints::LevelGoldNeed(const HeroBean& hero) const {
  const GameUser& user = p_.client.Get<GameUser>();
  const int64_t lord = user.GetLordLevel();
  if (lord < LevelLimit::HeroUp || hero.level >= lord) return std::nullopt;
  const Parser& parser = p_.client.Get<Parser>();
  const int64_t quality = ids::InLordRange(hero.id) ? 5 : parser.HeroQuality(hero.id);
  static constexpr std::array<const char*, 6> kColumns{"green",  "blue", "purple",
                                                       "orange", "red",  "colourful"};
  if (quality < 1 || quality > 6) return std::nullopt;
  auto row = Quiet(parser, TableId::HeroUp, hero.level);
  if (!row) return std::nullopt;
  return row->Int(kColumns[static_cast<std::size_t>(quality - 1)]);
}

std::optional<FormationGradeNeed> FormationRedPoints::GradeNeed(const HeroBean& hero) const {
  const GameUser& user = p_.client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Breakout) return std::nullopt;
  const Parser& parser = p_.client.Get<Parser>();
  auto skills = Quiet(parser, TableId::HeroSkills, hero.id);
  if (!skills || hero.grade >= skills->Int("topbreak").value_or(0)) return std::nullopt;
  auto row = Quiet(parser, TableId::HeroBreak, hero.grade);
  if (!row) return std::nullopt;
  auto need = [&row](const char* field) { return row->Int(field).value_or(0); };
  if (hero.level < need("level")) return std::nullopt;
  struct Costs {
    const char *gold, *stone, *jade, *copies, *essence;
  };
  const bool lord = ids::InLordRange(hero.id);
  const Costs c = lord              ? Costs{"cost4", "cost5", "cost7", nullptr, nullptr}
                  : hero.id > 81000 ? Costs{"cost100", "cost101", "cost103", "cost102", "cost104"}
                                    : Costs{"cost1", "cost2", "cost6", "cost3", nullptr};
  FormationGradeNeed out;
  out.gold = need(c.gold);
  out.stones = need(c.stone);
  out.jade = need(c.jade);
  if (c.essence) out.essence = need(c.essence);
  out.copies = c.copies ? need(c.copies) : 0;
  return out;
}

std::optional<int64_t> FormationRedPoints::FateNeed(const HeroBean& hero) const {
  const GameUser& user = p_.client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Ambit || hero.fate >= GameConst::maxFate) return std::nullopt;
  auto row = Quiet(p_.client.Get<Parser>(), TableId::StateUp, hero.fate);
  if (!row) return std::nullopt;
  return row->Int("cost");
}

bool FormationRedPoints::GiftTest(const HeroBean& hero, const std::function<int64_t(int64_t)>& count) const {
  const GameUser& user = p_.client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Awake || hero.gift >= GameConst::maxAwake) return false;
  const Parser& parser = p_.client.Get<Parser>();
  auto heroRow = Quiet(parser, TableId::Heroes, hero.id);
  if (!heroRow || heroRow->Int("wake").value_or(0) == 0) return false;
  auto gift = Quiet(parser, TableId::Gift, hero.gift);
  if (!gift) return false;
  const int64_t type = heroRow->Int("type").value_or(0);
  const ConfigValue runes = gift->Get(type == 1 || type == 2 ? "fwcost1" : "fwcost2").At(0);
  std::size_t filled = 0;
  for (std::size_t slot = 0; slot < HeroBean::kRunes; ++slot) {
    if (hero.giftrunes[slot] != 0) {
      ++filled;
      continue;
    }
    const std::optional<int64_t> rune = runes.At(slot).Int();
    if (!rune) continue;
    if (count(*rune) > 0) return true;
    const int64_t fragments = count(*rune + 1);
    const std::optional<int64_t> combine = RuneCombine.ByQuality(parser.ItemQuality(*rune));
    if (combine ? fragments >= *combine : fragments > 0) return true;
  }
  if (filled < HeroBean::kRunes) return false;
  const ConfigValue require = gift->Array("require");
  if (require.Size() >= 2) {
    const int64_t kind = require.At(0).Int().value_or(0);
    const int64_t value = require.At(1).Int().value_or(0);
    if ((kind == 1 && hero.grade < value) || (kind == 2 && hero.level < value)) return false;
  }
  const std::optional<int64_t> cost = gift->Int("gradecost");
  return cost && count(GameConst::giftStone) >= *cost;
}

std::optional<FormationGoldNeed> FormationRedPoints::EquipStrNeed(const EquipBean& piece) const {
  const GameUser& user = p_.client.Get<GameUser>();
  if (piece.level >= GameConst::maxEquStrong || piece.level >= 2 * user.GetLordLevel()) return std::nullopt;
  const Parser& parser = p_.client.Get<Parser>();
  auto row = Quiet(parser, TableId::EqustrCost, piece.level);
  if (!row) return std::nullopt;
  static constexpr std::array<std::string_view, 5> kColumns{"gr", "bl", "pu", "or", "re"};
  const int64_t quality = parser.ItemQuality(piece.id);
  if (quality == 6) return FormationGoldNeed{true, 0};
  if (quality < 1 || quality > 5) return std::nullopt;
  return FormationGoldNeed{false, row->Int(kColumns[static_cast<std::size_t>(quality - 1)]).value_or(0)};
}

std::optional<FormationTreNeed> FormationRedPoints::TreGradeNeed(const EquipBean& piece) const {
  if (piece.grade >= GameConst::maxTreGrade) return std::nullopt;
  const GameUser& user = p_.client.Get<GameUser>();
  auto row = Quiet(p_.client.Get<Parser>(), TableId::TrereCost, piece.grade);
  if (!row) return std::nullopt;
  int64_t copies = 0;
  for (const EquipBean* e : user.GetPackEquipsById(piece.id))
    if (e && e->eid != piece.eid && IsCleanPiece(*e)) ++copies;
  return FormationTreNeed{row->Int("cost1").value_or(0), row->Int("cost2").value_or(0),
                          copies >= row->Int("cost3").value_or(0)};
}

bool FormationRedPoints::BagHasCleanLowTreasure() const {
  const GameUser& user = p_.client.Get<GameUser>();
  const Parser& parser = p_.client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (user.IsTreasure(e.id) && parser.ItemQuality(e.id) < 3 && IsCleanPiece(e)) return true;
  return false;
}

// ---- the hero tests, read afresh ----

bool FormationRedPoints::JudgeLevelUpRedPoint(const HeroBean& hero) {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).Level(hero, nullptr);
}

bool FormationRedPoints::JudgeGradeUpRedPoint(const HeroBean& hero) {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).Grade(hero, nullptr);
}

bool FormationRedPoints::JudgeFateRedPoint(const HeroBean& hero) {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).Fate(hero, nullptr);
}

bool FormationRedPoints::JudgeGiftRedPoint(const HeroBean& hero) {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).Gift(hero, nullptr);
}

bool FormationRedPoints::JudgePowerRedPoint(const HeroBean& hero) const {
  const Parser& parser = p_.client.Get<Parser>();
  const int64_t quality = parser.HeroQuality(hero.id);
  if (quality > 3) return false;
  const std::vector<const HeroBean*> strip = StripOf(p_.battleHeros);
  return BagHas(p_.client.Get<GameUser>(),
                [&](const HeroBean& h) { return !Holds(strip, h.id) && parser.HeroQuality(h.id) > quality; });
}

bool FormationRedPoints::JudgeEquipRedPoint(const HeroBean& hero, bool show) {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).Equip(hero, nullptr, show);
}

bool FormationRedPoints::FlushFahsionRedPoint() const { return FashionPanelJudgeFahsionRedPoint(p_.client); }

bool FormationRedPoints::GetExpTre() const {
  const GameUser& user = p_.client.Get<GameUser>();
  if (user.GetItem(22) > 0 || user.GetItem(23) > 0) return true;
  const Parser& parser = p_.client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (user.IsTreasure(e.id) && parser.ItemQuality(e.id) < 3 && e.level <= 1 && e.grade == 0 &&
          e.gradeexp == 0)
        return true;
  return false;
}

// ---- the kept answers ----

FormationDotCache& FormationRedPoints::DotCache() {
  FormationDotCache& c = cache;
  const GameUser& user = p_.client.Get<GameUser>();
  const PackBean* pack = user.pack.get();
  const int64_t lord = user.GetLordLevel();
  if (pack != c.pack || lord != c.lord) {
    // Another bag or lord level: every answer is read again (the entries keep their counters).
    for (auto& [hid, e] : c.heroes) {
      const std::size_t n = e.computations;
      e = FormationHeroDots{};
      e.computations = n;
    }
    std::map<int64_t, FormationHeroDots> heroes = std::move(c.heroes);
    c = FormationDotCache{};
    c.heroes = std::move(heroes);
    c.pack = pack;
    c.lord = lord;
    if (pack) {
      c.herosRev = pack->HerosRevision();
      c.equipsRev = pack->EquipsRevision();
      c.countsRev = pack->CountsRevision();
    }
  }
  if (pack && pack->HerosRevision() != c.herosRev) {
    c.herosRev = pack->HerosRevision();
    for (auto& [hid, e] : c.heroes) {
      e.copies.Reset();
      e.power.Reset();
    }
    c.offList.clear();
  }
  if (pack && pack->EquipsRevision() != c.equipsRev) {
    c.equipsRev = pack->EquipsRevision();
    for (auto& [hid, e] : c.heroes)
      for (FormationHeroDots::Slot& s : e.slots) {
        s.best.Reset();
        s.treNeed.Reset();
      }
    for (DotMemo<bool>& m : c.bagHasSlot) m.Reset();
    c.cleanLowTreasure.Reset();
  }
  if (pack && pack->CountsRevision() != c.countsRev) {
    const std::optional<std::vector<int64_t>> changed = pack->CountsChangedSince(c.countsRev);
    c.countsRev = pack->CountsRevision();
    if (!changed) {
      c.counts.clear();
      for (auto& [hid, e] : c.heroes) e.gift.Reset();
      c.fashion.Reset();
    } else {
      for (int64_t id : *changed) {
        std::erase_if(c.counts, [id](const auto& known) { return known.first == id; });
        for (auto& [hid, e] : c.heroes)
          if (e.gift.value && Contains(e.giftReads, id)) e.gift.Reset();
        if (std::find(kFashionItems.begin(), kFashionItems.end(), id) != kFashionItems.end())
          c.fashion.Reset();
      }
    }
  }
  // The strip in its order (the power test reads which ids it holds).
  bool sameStrip = c.stripIds.size() == p_.battleHeros.size();
  for (std::size_t i = 0; sameStrip && i < p_.battleHeros.size(); ++i)
    sameStrip = c.stripIds[i] == (p_.battleHeros[i].IsEmpty() ? 0 : p_.battleHeros[i].id);
  if (!sameStrip) {
    c.stripIds.clear();
    for (const HeroBean& h : p_.battleHeros) c.stripIds.push_back(h.IsEmpty() ? 0 : h.id);
    for (auto& [hid, e] : c.heroes) e.power.Reset();
  }
  return c;
}

std::size_t FormationRedPoints::HeroDotComputations(int64_t hid) const {
  auto it = cache.heroes.find(hid);
  return it == cache.heroes.end() ? 0 : it->second.computations;
}

// ---- the aggregates ----

bool FormationRedPoints::FlushTabsRedPoint(const HeroBean& hero) {
  if (hero.IsEmpty()) {
    p_.host.log.LogError("刷新紅點錯誤 hid is nil ");
    return false;
  }
  FormationDotReader r(*this, p_.cases_, p_.client, &DotCache());
  return TabsRedPoint(r, hero);
}

bool FormationRedPoints::TabsRedPoint(FormationDotReader& r, const HeroBean& hero) {
  FormationHeroDots* e = r.Entry(hero);
  const bool show = p_.IsShownNow() && !p_.curHeroInfo.IsEmpty() && p_.curHeroInfo.hid == hero.hid;
  bool any = false;
  // Each test in tab order; hidden, the answer is the first one that holds.
  auto tab = [&](int index, bool on) {
    if (show) SetShown(p_.nodes_.tabReds[static_cast<std::size_t>(index - 1)], on);
    any = any || on;
    return !show && any;
  };
  const bool level = r.Level(hero, e);
  bool extra = false;
  if (!show && level) return true;
  if (ids::InLordRange(hero.id)) {
    extra = r.Fashion();
    if (show)
      for (const FormationCaseNodes& c : p_.nodes_.cases) SetShown(c.fashionRed, extra);
  } else {
    extra = r.Power(hero, e);
    if (show)
      for (const FormationCaseNodes& c : p_.nodes_.cases) SetShown(c.switchRed, extra);
  }
  if (tab(1, level || extra)) return true;
  if (tab(2, r.Grade(hero, e))) return true;
  if (tab(3, r.Equip(hero, e, show))) return true;
  if (tab(4, r.Fate(hero, e))) return true;
  if (tab(5, r.Gift(hero, e))) return true;
  return any;
}

bool FormationRedPoints::FlushAdjustRedPoint() {
  const bool on = FormationDotReader(*this, p_.cases_, p_.client, &DotCache()).Adjust();
  if (p_.IsShownNow()) SetShown(p_.nodes_.adjustRed, on);
  return on;
}

FormationScrRed FormationRedPoints::JudgeScrRedPoint(bool indexWanted) {
  const GameUser& user = p_.client.Get<GameUser>();
  FormationDotReader r(*this, p_.cases_, p_.client, &DotCache());
  const bool visible = p_.IsShownNow();
  const int64_t lord = user.GetLordLevel();
  // Visible, the strip as drawn (entry 1 the lord); hidden, the line-up positions in their order.
  std::vector<const HeroBean*> list;
  if (visible) {
    list = StripOf(p_.battleHeros);
  } else if (const auto* heroes = user.GetBattleHeros()) {
    for (const HeroBean& h : *heroes) list.push_back(&h);
  }
  list.resize(6, nullptr);
  FormationScrRed out;
  std::optional<std::vector<int64_t>> listIds;
  for (std::size_t i = 1; i <= 6; ++i) {
    const HeroBean* hero = list[i - 1];
    bool dot = false;
    if (hero && !hero->IsEmpty()) {
      dot = TabsRedPoint(r, *hero);
    } else if (i >= 2) {
      const std::optional<int64_t> opens = r.TeamLevel(static_cast<int64_t>(i) - 1);
      if (opens && lord >= *opens) {
        if (!listIds) listIds = IdsOf(list);
        dot = r.BagHasOff(*listIds);
      }
      if (dot && !out.index) out.index = static_cast<int64_t>(i) - 2;
    }
    if (visible) SetShown(i == 1 ? p_.nodes_.role.red : p_.nodes_.heroItems[i - 2].red, dot);
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  const std::vector<const HeroBean*> strip = StripOf(p_.battleHeros);
  std::vector<const HeroBean*> assists;
  if (const auto* a = user.GetBattleAssists())
    for (const HeroBean& h : *a) assists.push_back(&h);
  assists.resize(6, nullptr);
  std::optional<std::vector<int64_t>> offIds;
  bool anyAssist = false;
  for (std::size_t j = 1; j <= 6; ++j) {
    const HeroBean* assist = assists[j - 1];
    bool dot = false;
    if (!assist || assist->IsEmpty()) {
      const std::optional<int64_t> opens = r.TeamLevel(static_cast<int64_t>(j) + 5);
      if (opens && lord >= *opens) {
        if (!offIds) {
          std::vector<const HeroBean*> both = strip;
          both.insert(both.end(), assists.begin(), assists.end());
          offIds = IdsOf(both);
        }
        dot = r.BagHasOff(*offIds);
      }
    }
    if (visible) SetShown(p_.nodes_.heads[j - 1].red, dot);
    anyAssist = anyAssist || dot;
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  if (anyAssist && !out.index) out.index = 5;
  if (visible) SetShown(p_.nodes_.assistItem.red, anyAssist);
  return out;
}

// Wanted: the container child of the first empty item or assist slot with a dot. Not wanted: engaged
// (with that child, or -1) exactly when some dot is on.
std::optional<int64_t> FormationRedPoints::FlushScrRedPoint(bool wanted) {
  const FormationScrRed r = JudgeScrRedPoint(wanted);
  if (wanted) return r.index;
  if (!r.any) return std::nullopt;
  return r.index.value_or(-1);
}

bool FormationRedPoints::FlushTotalRedPoint() {
  const bool strip = JudgeScrRedPoint(false).any;
  const bool adjust = FlushAdjustRedPoint();
  return strip || adjust;
}

// ---- the "Formation" flag ----

// The parts the message's events asked for, as the event table has them, each computed once; the flag is
// on when any of them is.
bool FormationRedPoints::ComputeFormationDot() {
  const unsigned parts = std::exchange(this->parts, 0u);
  bool on = false;
  if (parts & FormationDotParts::kStrip) on = JudgeScrRedPoint(false).any;
  if (parts & FormationDotParts::kAdjust) on = FlushAdjustRedPoint() || on;
  if (parts & FormationDotParts::kFashion) {
    on = FormationDotReader(*this, p_.cases_, p_.client, &DotCache()).Fashion() || on;
    // The shown lord's tab carries the outfit dot: essence spent or gained redraws it too.
    if (p_.IsShownNow() && !p_.curHeroInfo.IsEmpty() && ids::InLordRange(p_.curHeroInfo.id))
      FlushTabsRedPoint(p_.curHeroInfo);
  }
  return on;
}

bool FormationRedPoints::AskDot(unsigned parts) {
  this->parts |= parts;
  return parts != 0;
}

unsigned FormationRedPoints::DotPartsOfItem(int64_t id) const {
  if (id == 11) return FormationDotParts::kTotal;
  if (StripItem(id)) return FormationDotParts::kStrip;
  if (id >= 62 && id <= 67) return FormationDotParts::kAdjust;
  if (id == GameConst::n_fashionElite || id == GameConst::n_advFashionElite)
    return FormationDotParts::kFashion;
  return 0;
}

void FormationRedPoints::InitRedPoint() {
  // Everything is read afresh.
  cache.lord = std::numeric_limits<int64_t>::min();
  AskDot(FormationDotParts::kTotal);
  if (feeder) feeder->Mark();
}

// Registered once with the module (from its constructor), so the flag follows the player state before the
// screen is first built and after its panel is destroyed.
void FormationRedPoints::Load() {
  feeder = std::make_unique<RedPointFeeder>(p_.host, "Formation", Announce::OnChange, RedPointSink::Trigger(),
                                            [this] { return ComputeFormationDot(); });
  // Each trigger names the parts it asks for; the message's parts are computed once at its end.
  using P = FormationDotParts;
  const auto strip = [this](const auto&) { return AskDot(P::kStrip); };
  const auto fashion = [this](const auto&) { return AskDot(P::kFashion); };
  feeder->On<ChangeItem>([this](const ChangeItem& e) { return AskDot(DotPartsOfItem(e.id)); })
      .On<ChangeBattleHero>([this](const ChangeBattleHero& e) {
        return AskDot(e.code == static_cast<int64_t>(ChangeHero::toBattle) ? P::kStrip | P::kAdjust
                                                                           : P::kStrip);
      })
      .On<ChangeBattleAssist>(strip)
      .On<AddNewHeroEvent>(strip)
      .On<RemovePackHeroEvent>(strip)
      .On<ChangeBattleEquip>(strip)
      .On<AddNewEquipEvent>(strip)
      .On<RemovePackEquipEvent>(strip)
      .On<PromoteBattleHero>([this](const PromoteBattleHero& e) {
        return e.code == static_cast<int64_t>(PromoteHero::gift) && AskDot(P::kStrip);
      })
      .On<AddNewSkinEvent>(fashion)
      .On<SkinRecastEvent>(fashion)
      .On<LordLevelUp>(strip);
  // What the shown screen redraws at once is its own, apart from the flag.
  host::EventHub& hub = p_.host.hub;
  hub.Listen<ChangeBattleHero>(life, [this](const ChangeBattleHero&) {
    if (p_.IsShownNow()) p_.FlushScr();
  });
  hub.Listen<LordLevelUp>(life, [this](const LordLevelUp&) {
    if (!p_.IsShownNow()) return;
    p_.FlushTabs();
    p_.FlushTabsStatus();
  });
}

std::optional<bool> FormationRedPoints::FormationFlag() const {
  return feeder ? feeder->Last() : std::nullopt;
}

// ---- the gear tests, which the overlay's equipment details page shares ----

bool FormationRedPoints::GetEquipStr(const EquipBean& piece) const {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).EquipStr(piece, nullptr);
}

bool FormationRedPoints::GetEquipGrade(const EquipBean& piece) const {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).EquipGrade(piece);
}

bool FormationRedPoints::GetTreStr(const EquipBean& piece) const {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).TreStr(piece);
}

bool FormationRedPoints::GetTreGrade(const EquipBean& piece) const {
  return FormationDotReader(*this, p_.cases_, p_.client, nullptr).TreGrade(piece, nullptr);
}

bool FormationRedPoints::GetBestEquip(const EquipBean& piece) const {
  const GameUser& user = p_.client.Get<GameUser>();
  const Parser& parser = p_.client.Get<Parser>();
  const int64_t position = PositionOf(parser, piece.id);
  const int64_t quality = parser.ItemQuality(piece.id);
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag) {
      if (PositionOf(parser, e.id) != position) continue;
      const int64_t q = parser.ItemQuality(e.id);
      if (q > quality || (q == quality && e.level > piece.level)) return true;
    }
  return false;
}

}  // namespace client
