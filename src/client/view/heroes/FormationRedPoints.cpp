// The line-up screen's red dots: the growth tests of one hero, the strip, the assists and the adjust
// button, and the "Formation" flag that the bottom tab shows, fed from the player state's events from the
// module's load on, whether the screen was ever shown or not.
#include <array>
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
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"

namespace client {

namespace {

// The dots are computed again at every gold change: a row the tables lack (a step past the last one)
// means the step cannot be taken, and is not worth a line each time.
std::optional<ConfigRow> Quiet(const Parser& parser, TableId table, int64_t key) {
  return parser.Table(table).Find(key);
}

int64_t ItemQuality(const Parser& parser, int64_t id) {
  auto row = Quiet(parser, TableId::Items, id);
  return row ? row->Int("quality").value_or(0) : 0;
}

int64_t HeroQuality(const Parser& parser, int64_t id) {
  auto row = Quiet(parser, TableId::Heroes, id);
  return row ? row->Int("quality").value_or(0) : 0;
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

}  // namespace

// ---- the hero tests ----

bool FormationPanel::JudgeLevelUpRedPoint(const HeroBean& hero) {
  const GameUser& user = client.Get<GameUser>();
  const int64_t lord = user.GetLordLevel();
  if (lord < LevelLimit::HeroUp || hero.level >= lord) return false;
  const Parser& parser = client.Get<Parser>();
  const int64_t quality = ids::InLordRange(hero.id) ? 5 : HeroQuality(parser, hero.id);
  static constexpr std::array<const char*, 6> kColumns{"green",  "blue", "purple",
                                                       "orange", "red",  "colourful"};
  if (quality < 1 || quality > 6) return false;
  auto row = Quiet(parser, TableId::HeroUp, hero.level);
  if (!row) return false;
  const std::optional<int64_t> cost = row->Int(kColumns[static_cast<std::size_t>(quality - 1)]);
  return cost && user.GetGold() >= *cost;
}

bool FormationPanel::JudgeGradeUpRedPoint(const HeroBean& hero) {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Breakout) return false;
  const Parser& parser = client.Get<Parser>();
  auto skills = Quiet(parser, TableId::HeroSkills, hero.id);
  if (!skills || hero.grade >= skills->Int("topbreak").value_or(0)) return false;
  auto row = Quiet(parser, TableId::HeroBreak, hero.grade);
  if (!row) return false;
  auto need = [&row](const char* field) { return row->Int(field).value_or(0); };
  if (hero.level < need("level")) return false;
  struct Costs {
    const char *gold, *stone, *jade, *copies, *essence;
  };
  const bool lord = ids::InLordRange(hero.id);
  const Costs c = lord              ? Costs{"cost4", "cost5", "cost7", nullptr, nullptr}
                  : hero.id > 81000 ? Costs{"cost100", "cost101", "cost103", "cost102", "cost104"}
                                    : Costs{"cost1", "cost2", "cost6", "cost3", nullptr};
  if (user.GetGold() < need(c.gold)) return false;
  if (user.GetItem(GameConst::gradeStone) < need(c.stone)) return false;
  if (user.GetItem(GameConst::gradeJade) < need(c.jade)) return false;
  if (c.essence && user.GetItem(GameConst::n_redheroelite) < need(c.essence)) return false;
  // A row that asks no copies passes without the scan of the bag.
  if (c.copies && need(c.copies) > 0 && CleanCopies(hero) < need(c.copies)) return false;
  return true;
}

bool FormationPanel::JudgeFateRedPoint(const HeroBean& hero) {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Ambit || hero.fate >= GameConst::maxFate) return false;
  auto row = Quiet(client.Get<Parser>(), TableId::StateUp, hero.fate);
  if (!row) return false;
  const std::optional<int64_t> cost = row->Int("cost");
  return cost && user.GetItem(GameConst::fateStone) >= *cost;
}

bool FormationPanel::JudgeGiftRedPoint(const HeroBean& hero) {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Awake || hero.gift >= GameConst::maxAwake) return false;
  const Parser& parser = client.Get<Parser>();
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
    if (user.GetItem(*rune) > 0) return true;
    const int64_t fragments = user.GetItem(*rune + 1);
    const std::optional<int64_t> combine = RuneCombine.ByQuality(ItemQuality(parser, *rune));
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
  return cost && user.GetItem(GameConst::giftStone) >= *cost;
}

bool FormationPanel::JudgePowerRedPoint(const HeroBean& hero) {
  const Parser& parser = client.Get<Parser>();
  const int64_t quality = HeroQuality(parser, hero.id);
  if (quality > 3) return false;
  const std::vector<const HeroBean*> strip = StripOf(battleHeros);
  return BagHas(client.Get<GameUser>(), [&](const HeroBean& h) {
    return !Holds(strip, h.id) && HeroQuality(parser, h.id) > quality;
  });
}

bool FormationPanel::JudgeEquipRedPoint(const HeroBean& hero, bool show) {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Equip) return false;
  const Parser& parser = client.Get<Parser>();
  auto bagHasSlot = [&](int64_t position) {
    if (const auto* bag = user.GetPackEquips())
      for (const auto& [key, e] : *bag) {
        auto row = parser.Table(TableId::Equipment).Find(e.id);
        if (row && row->Int("position").value_or(0) == position) return true;
      }
    return false;
  };
  bool any = false;
  for (std::size_t slot = 0; slot < HeroBean::kGear; ++slot) {
    const EquipBean& piece = hero.equips[slot];
    const bool treasure = slot >= 4;
    bool dot = false;
    if (!piece.IsEmpty())
      dot = treasure ? (GetTreStr(piece) || GetTreGrade(piece) || GetBestTre(piece))
                     : (GetEquipStr(piece) || GetEquipGrade(piece) || GetBestEquip(piece));
    else
      dot = bagHasSlot(static_cast<int64_t>(slot) + 1);
    if (show) SetChildDot(nodes_.equipSlots[slot], dot);
    any = any || dot;
    if (dot && !show) return true;
  }
  return any;
}

bool FormationPanel::FlushFahsionRedPoint() { return FashionPanelJudgeFahsionRedPoint(client); }

bool FormationPanel::GetExpTre() const {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetItem(22) > 0 || user.GetItem(23) > 0) return true;
  const Parser& parser = client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (user.IsTreasure(e.id) && ItemQuality(parser, e.id) < 3 && e.level <= 1 && e.grade == 0 &&
          e.gradeexp == 0)
        return true;
  return false;
}

// ---- the aggregates ----

bool FormationPanel::FlushTabsRedPoint(const HeroBean& hero) {
  if (hero.IsEmpty()) {
    host.log.LogError("刷新紅點錯誤 hid is nil ");
    return false;
  }
  const bool show = IsShownNow() && !curHeroInfo.IsEmpty() && curHeroInfo.hid == hero.hid;
  bool any = false;
  // Each test in tab order; hidden, the answer is the first one that holds.
  auto tab = [&](int index, bool on) {
    if (show) SetShown(nodes_.tabReds[static_cast<std::size_t>(index - 1)], on);
    any = any || on;
    return !show && any;
  };
  const bool level = JudgeLevelUpRedPoint(hero);
  bool extra = false;
  if (!show && level) return true;
  if (ids::InLordRange(hero.id)) {
    extra = FlushFahsionRedPoint();
    if (show)
      for (const FormationCaseNodes& c : nodes_.cases) SetShown(c.fashionRed, extra);
  } else {
    extra = JudgePowerRedPoint(hero);
    if (show)
      for (const FormationCaseNodes& c : nodes_.cases) SetShown(c.switchRed, extra);
  }
  if (tab(1, level || extra)) return true;
  if (tab(2, JudgeGradeUpRedPoint(hero))) return true;
  if (tab(3, JudgeEquipRedPoint(hero, show))) return true;
  if (tab(4, JudgeFateRedPoint(hero))) return true;
  if (tab(5, JudgeGiftRedPoint(hero))) return true;
  return any;
}

bool FormationPanel::FlushAdjustRedPoint() {
  const bool on = EmbattlePanelJudgeAdjustRedPoint(client);
  if (IsShownNow()) SetShown(nodes_.adjustRed, on);
  return on;
}

FormationScrRed FormationPanel::JudgeScrRedPoint(bool indexWanted) {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const bool visible = IsShownNow();
  const int64_t lord = user.GetLordLevel();
  // Visible, the strip as drawn (entry 1 the lord); hidden, the line-up positions in their order.
  std::vector<const HeroBean*> list;
  if (visible) {
    list = StripOf(battleHeros);
  } else if (const auto* heroes = user.GetBattleHeros()) {
    for (const HeroBean& h : *heroes) list.push_back(&h);
  }
  list.resize(6, nullptr);
  FormationScrRed out;
  auto teamLevel = [&](int64_t row) -> std::optional<int64_t> {
    auto team = Quiet(parser, TableId::Team, row);
    if (!team) return std::nullopt;
    return team->Int("level");
  };
  for (std::size_t i = 1; i <= 6; ++i) {
    const HeroBean* hero = list[i - 1];
    bool dot = false;
    if (hero && !hero->IsEmpty()) {
      dot = FlushTabsRedPoint(*hero);
    } else if (i >= 2) {
      const std::optional<int64_t> opens = teamLevel(static_cast<int64_t>(i) - 1);
      dot =
          opens && lord >= *opens && BagHas(user, [&list](const HeroBean& h) { return !Holds(list, h.id); });
      if (dot && !out.index) out.index = static_cast<int64_t>(i) - 2;
    }
    if (visible) SetShown(i == 1 ? nodes_.role.red : nodes_.heroItems[i - 2].red, dot);
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  const std::vector<const HeroBean*> strip = StripOf(battleHeros);
  std::vector<const HeroBean*> assists;
  if (const auto* a = user.GetBattleAssists())
    for (const HeroBean& h : *a) assists.push_back(&h);
  assists.resize(6, nullptr);
  bool anyAssist = false;
  for (std::size_t j = 1; j <= 6; ++j) {
    const HeroBean* assist = assists[j - 1];
    bool dot = false;
    if (!assist || assist->IsEmpty()) {
      const std::optional<int64_t> opens = teamLevel(static_cast<int64_t>(j) + 5);
      dot = opens && lord >= *opens &&
            BagHas(user, [&](const HeroBean& h) { return !Holds(strip, h.id) && !Holds(assists, h.id); });
    }
    if (visible) SetShown(nodes_.heads[j - 1].red, dot);
    anyAssist = anyAssist || dot;
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  if (anyAssist && !out.index) out.index = 5;
  if (visible) SetShown(nodes_.assistItem.red, anyAssist);
  return out;
}

// Wanted: the container child of the first empty item or assist slot with a dot. Not wanted: engaged
// (with that child, or -1) exactly when some dot is on.
std::optional<int64_t> FormationPanel::FlushScrRedPoint(bool wanted) {
  const FormationScrRed r = JudgeScrRedPoint(wanted);
  if (wanted) return r.index;
  if (!r.any) return std::nullopt;
  return r.index.value_or(-1);
}

bool FormationPanel::FlushTotalRedPoint() {
  const bool strip = JudgeScrRedPoint(false).any;
  const bool adjust = FlushAdjustRedPoint();
  return strip || adjust;
}

// ---- the "Formation" flag ----

// The parts the message's events asked for, as the event table has them, each computed once; the flag is
// on when any of them is.
bool FormationPanel::ComputeFormationDot() {
  const unsigned parts = std::exchange(redPoints_.parts, 0u);
  bool on = false;
  if (parts & FormationDotParts::kStrip) on = JudgeScrRedPoint(false).any;
  if (parts & FormationDotParts::kAdjust) on = FlushAdjustRedPoint() || on;
  if (parts & FormationDotParts::kFashion) {
    on = FlushFahsionRedPoint() || on;
    // The shown lord's tab carries the outfit dot: essence spent or gained redraws it too.
    if (IsShownNow() && !curHeroInfo.IsEmpty() && ids::InLordRange(curHeroInfo.id)) FlushTabsRedPoint(curHeroInfo);
  }
  return on;
}

bool FormationPanel::AskDot(unsigned parts) {
  redPoints_.parts |= parts;
  return parts != 0;
}

unsigned FormationPanel::DotPartsOfItem(int64_t id) const {
  if (id == 11) return FormationDotParts::kTotal;
  if (StripItem(id)) return FormationDotParts::kStrip;
  if (id >= 62 && id <= 67) return FormationDotParts::kAdjust;
  if (id == GameConst::n_fashionElite || id == GameConst::n_advFashionElite)
    return FormationDotParts::kFashion;
  return 0;
}

void FormationPanel::InitRedPoint() {
  AskDot(FormationDotParts::kTotal);
  if (redPoints_.feeder) redPoints_.feeder->Mark();
}

// Registered once with the module (from its constructor), so the flag follows the player state before the
// screen is first built and after its panel is destroyed.
void FormationPanel::LoadRedPoints() {
  redPoints_.feeder =
      std::make_unique<RedPointFeeder>(host, "Formation", Announce::OnChange, RedPointSink::Trigger(),
                                       [this] { return ComputeFormationDot(); });
  // Each trigger names the parts it asks for; the message's parts are computed once at its end.
  using P = FormationDotParts;
  const auto strip = [this](const auto&) { return AskDot(P::kStrip); };
  const auto fashion = [this](const auto&) { return AskDot(P::kFashion); };
  redPoints_.feeder->On<ChangeItem>([this](const ChangeItem& e) { return AskDot(DotPartsOfItem(e.id)); })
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
  host::EventHub& hub = host.hub;
  hub.Listen<ChangeBattleHero>(redPoints_.life, [this](const ChangeBattleHero&) {
    if (IsShownNow()) FlushScr();
  });
  hub.Listen<LordLevelUp>(redPoints_.life, [this](const LordLevelUp&) {
    if (!IsShownNow()) return;
    FlushTabs();
    FlushTabsStatus();
  });
}

std::optional<bool> FormationPanel::FormationFlag() const {
  return redPoints_.feeder ? redPoints_.feeder->Last() : std::nullopt;
}

// ---- the gear tests, which the overlay's equipment details page shares ----

bool FormationPanel::GetEquipStr(const EquipBean& piece) const {
  const GameUser& user = client.Get<GameUser>();
  if (piece.level >= GameConst::maxEquStrong || piece.level >= 2 * user.GetLordLevel()) return false;
  const Parser& parser = client.Get<Parser>();
  auto row = Quiet(parser, TableId::EqustrCost, piece.level);
  if (!row) return false;
  static constexpr std::array<std::string_view, 5> kColumns{"gr", "bl", "pu", "or", "re"};
  const int64_t quality = ItemQuality(parser, piece.id);
  if (quality == 6) return true;
  if (quality < 1 || quality > 5) return false;
  return user.GetGold() >= row->Int(kColumns[static_cast<std::size_t>(quality - 1)]).value_or(0);
}

bool FormationPanel::GetEquipGrade(const EquipBean& piece) const {
  if (piece.grade >= GameConst::maxEquGrade) return false;
  const GameUser& user = client.Get<GameUser>();
  for (int64_t stone = 30; stone <= 33; ++stone)
    if (user.GetItem(stone) > 0) return true;
  return false;
}

bool FormationPanel::GetTreStr(const EquipBean& piece) const {
  if (piece.level >= GameConst::maxTreStrong) return false;
  const GameUser& user = client.Get<GameUser>();
  if (user.GetItem(22) > 0 || user.GetItem(23) > 0) return true;
  const Parser& parser = client.Get<Parser>();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (user.IsTreasure(e.id) && ItemQuality(parser, e.id) < 3 && IsCleanPiece(e)) return true;
  return false;
}

bool FormationPanel::GetTreGrade(const EquipBean& piece) const {
  if (piece.grade >= GameConst::maxTreGrade) return false;
  const GameUser& user = client.Get<GameUser>();
  auto row = Quiet(client.Get<Parser>(), TableId::TrereCost, piece.grade);
  if (!row) return false;
  if (user.GetItem(GameConst::n_treStone) < row->Int("cost1").value_or(0)) return false;
  if (user.GetGold() < row->Int("cost2").value_or(0)) return false;
  int64_t copies = 0;
  for (const EquipBean* e : user.GetPackEquipsById(piece.id))
    if (e && e->eid != piece.eid && IsCleanPiece(*e)) ++copies;
  return copies >= row->Int("cost3").value_or(0);
}

bool FormationPanel::GetBestEquip(const EquipBean& piece) const {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const int64_t position = PositionOf(parser, piece.id);
  const int64_t quality = ItemQuality(parser, piece.id);
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag) {
      if (PositionOf(parser, e.id) != position) continue;
      const int64_t q = ItemQuality(parser, e.id);
      if (q > quality || (q == quality && e.level > piece.level)) return true;
    }
  return false;
}

}  // namespace client
