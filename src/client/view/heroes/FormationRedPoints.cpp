// The line-up screen's red dots: the growth tests of one hero, the strip, the assists and the adjust
// button, and the "Formation" flag that the bottom tab shows, fed from the player state's events from the
// module's load on, whether the screen was ever shown or not.
#include <array>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/records/HeroBean.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/Open.h"
#include "client/view/wings/Open.h"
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

bool IsLordId(int64_t id) { return id > 90000; }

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

bool FormationPanel::JudgeLevelUpRedPoint(const HeroBean& hero) const {
  const GameUser& user = client.Get<GameUser>();
  const int64_t lord = user.GetLordLevel();
  if (lord < LevelLimit::HeroUp || hero.level >= lord) return false;
  const Parser& parser = client.Get<Parser>();
  const int64_t quality = IsLordId(hero.id) ? 5 : HeroQuality(parser, hero.id);
  static constexpr std::array<const char*, 6> kColumns{"green",  "blue", "purple",
                                                       "orange", "red",  "colourful"};
  if (quality < 1 || quality > 6) return false;
  auto row = Quiet(parser, TableId::HeroUp, hero.level);
  if (!row) return false;
  const std::optional<int64_t> cost = row->Int(kColumns[static_cast<std::size_t>(quality - 1)]);
  return cost && user.GetGold() >= *cost;
}

bool FormationPanel::JudgeGradeUpRedPoint(const HeroBean& hero) const {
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
  const bool lord = IsLordId(hero.id);
  const Costs c = lord              ? Costs{"cost4", "cost5", "cost7", nullptr, nullptr}
                  : hero.id > 81000 ? Costs{"cost100", "cost101", "cost103", "cost102", "cost104"}
                                    : Costs{"cost1", "cost2", "cost6", "cost3", nullptr};
  if (user.GetGold() < need(c.gold)) return false;
  if (user.GetItem(GameConst::gradeStone) < need(c.stone)) return false;
  if (user.GetItem(GameConst::gradeJade) < need(c.jade)) return false;
  if (c.essence && user.GetItem(GameConst::n_redheroelite) < need(c.essence)) return false;
  if (c.copies) {
    int64_t clean = 0;
    for (const HeroBean* copy : user.GetPackHerosById(hero.id))
      if (copy && copy->hid != hero.hid && IsPristineHero(*copy, hero.id)) ++clean;
    if (clean < need(c.copies)) return false;
  }
  return true;
}

bool FormationPanel::JudgeFateRedPoint(const HeroBean& hero) const {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Ambit || hero.fate >= GameConst::maxFate) return false;
  auto row = Quiet(client.Get<Parser>(), TableId::StateUp, hero.fate);
  if (!row) return false;
  const std::optional<int64_t> cost = row->Int("cost");
  return cost && user.GetItem(GameConst::fateStone) >= *cost;
}

bool FormationPanel::JudgeGiftRedPoint(const HeroBean& hero) const {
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

bool FormationPanel::JudgePowerRedPoint(const HeroBean& hero) const {
  const Parser& parser = client.Get<Parser>();
  const int64_t quality = HeroQuality(parser, hero.id);
  if (quality > 3) return false;
  const std::vector<const HeroBean*> strip = StripHeros();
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
    if (show) ShowGearDot(static_cast<int>(slot) + 1, dot);
    any = any || dot;
    if (dot && !show) return true;
  }
  return any;
}

bool FormationPanel::FlushFahsionRedPoint() const { return FashionPanelJudgeFahsionRedPoint(client); }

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

std::optional<bool> FormationPanel::FlushTabsRedPoint(const HeroBean& hero) {
  if (hero.IsEmpty()) {
    host.log.LogError("刷新紅點錯誤 hid is nil ");
    return std::nullopt;
  }
  const HeroBean* selected = SelectedHero();
  const bool show = IsVisible() && selected && selected->hid == hero.hid;
  bool any = false;
  // Each test in tab order; hidden, the answer is the first one that holds.
  auto tab = [&](int index, bool on) {
    if (show) ShowTabDot(index, on);
    any = any || on;
    return !show && any;
  };
  const bool level = JudgeLevelUpRedPoint(hero);
  bool extra = false;
  if (!show && level) return true;
  if (IsLordId(hero.id)) {
    extra = FlushFahsionRedPoint();
    if (show) ShowFashionDots(extra);
  } else {
    extra = JudgePowerRedPoint(hero);
    if (show) ShowSwitchDots(extra);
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
  if (IsVisible()) ShowAdjustDot(on);
  return on;
}

FormationPanel::ScrRed FormationPanel::FlushScrRedPoint(bool indexWanted) {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const bool visible = IsVisible();
  const int64_t lord = user.GetLordLevel();
  // Visible, the strip as drawn (entry 1 the lord); hidden, the line-up positions in their order.
  std::vector<const HeroBean*> list;
  if (visible) {
    list = StripHeros();
  } else if (const auto* heroes = user.GetBattleHeros()) {
    for (const HeroBean& h : *heroes) list.push_back(&h);
  }
  list.resize(6, nullptr);
  ScrRed out;
  auto teamLevel = [&](int64_t row) -> std::optional<int64_t> {
    auto team = Quiet(parser, TableId::Team, row);
    if (!team) return std::nullopt;
    return team->Int("level");
  };
  for (std::size_t i = 1; i <= 6; ++i) {
    const HeroBean* hero = list[i - 1];
    bool dot = false;
    if (hero && !hero->IsEmpty()) {
      dot = FlushTabsRedPoint(*hero).value_or(false);
    } else if (i >= 2) {
      const std::optional<int64_t> opens = teamLevel(static_cast<int64_t>(i) - 1);
      dot =
          opens && lord >= *opens && BagHas(user, [&list](const HeroBean& h) { return !Holds(list, h.id); });
      if (dot && !out.index) out.index = static_cast<int64_t>(i) - 2;
    }
    if (visible) ShowStripDot(static_cast<int>(i), dot);
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  const std::vector<const HeroBean*> strip = StripHeros();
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
    if (visible) ShowAssistDot(static_cast<int>(j), dot);
    anyAssist = anyAssist || dot;
    out.any = out.any || dot;
    if (!visible && out.any && !indexWanted) return out;
  }
  if (anyAssist && !out.index) out.index = 5;
  if (visible) ShowStripDot(7, anyAssist);
  return out;
}

bool FormationPanel::FlushTotalRedPoint() {
  const bool strip = FlushScrRedPoint(false).any;
  const bool adjust = FlushAdjustRedPoint();
  return strip || adjust;
}

// ---- the "Formation" flag ----

// The part an event recomputes, as the event table has it; the feeder announces it as the flag.
bool FormationPanel::ComputeFormationDot() {
  switch (dotPart_) {
    case DotPart::Total:
      return FlushTotalRedPoint();
    case DotPart::Strip:
      return FlushScrRedPoint(false).any;
    case DotPart::StripThenAdjust:
      return FlushScrRedPoint(false).any || FlushAdjustRedPoint();
    case DotPart::Adjust:
      return FlushAdjustRedPoint();
    case DotPart::Fashion:
      return FlushFahsionRedPoint();
  }
  return false;
}

void FormationPanel::AnnounceDot(DotPart part) {
  dotPart_ = part;
  formationRed_.Feed();
}

void FormationPanel::JudgeFormationRedPoint(int64_t id) {
  if (id == 11) return AnnounceDot(DotPart::Total);
  if (StripItem(id)) return AnnounceDot(DotPart::Strip);
  if (id >= 62 && id <= 67) return AnnounceDot(DotPart::Adjust);
  if (id == GameConst::n_fashionElite || id == GameConst::n_advFashionElite)
    return AnnounceDot(DotPart::Fashion);
}

void FormationPanel::JudgeBattleHeroChange(std::optional<int64_t> code) {
  if (IsVisible()) FlushScr();
  AnnounceDot(code == static_cast<int64_t>(ChangeHero::toBattle) ? DotPart::StripThenAdjust : DotPart::Strip);
}

void FormationPanel::JudgeAssistHeroChange() { AnnounceDot(DotPart::Strip); }

void FormationPanel::JudgeBattleHeroPromote(int64_t code) {
  if (code == static_cast<int64_t>(PromoteHero::gift)) AnnounceDot(DotPart::Strip);
}

void FormationPanel::JudgeLordUp() {
  if (IsVisible()) {
    FlushTabs();
    FlushTabsStatus();
  }
  AnnounceDot(DotPart::Strip);
}

void FormationPanel::JudgeSkinChange() { AnnounceDot(DotPart::Fashion); }

void FormationPanel::JudgePackEquip() { AnnounceDot(DotPart::Strip); }

void FormationPanel::InitRedPoint() { JudgeFormationRedPoint(11); }

// Registered once with the module, so the flag follows the player state before the screen is first
// built and after its panel is destroyed.
bool FormationPanel::ListenFormationDot() {
  host::EventHub& hub = host.hub;
  hub.Listen<ChangeItem>(dotLife_, [this](const ChangeItem& e) { JudgeFormationRedPoint(e.id); });
  hub.Listen<ChangeBattleHero>(dotLife_,
                               [this](const ChangeBattleHero& e) { JudgeBattleHeroChange(e.code); });
  auto assist = [this](const auto&) { JudgeAssistHeroChange(); };
  hub.Listen<ChangeBattleAssist>(dotLife_, assist);
  hub.Listen<AddNewHeroEvent>(dotLife_, assist);
  hub.Listen<RemovePackHeroEvent>(dotLife_, assist);
  hub.Listen<ChangeBattleEquip>(dotLife_, assist);
  hub.Listen<AddNewEquipEvent>(dotLife_, assist);
  hub.Listen<RemovePackEquipEvent>(dotLife_, assist);
  hub.Listen<PromoteBattleHero>(dotLife_,
                                [this](const PromoteBattleHero& e) { JudgeBattleHeroPromote(e.code); });
  auto skin = [this](const auto&) { JudgeSkinChange(); };
  hub.Listen<AddNewSkinEvent>(dotLife_, skin);
  hub.Listen<SkinRecastEvent>(dotLife_, skin);
  hub.Listen<LordLevelUp>(dotLife_, [this](const LordLevelUp&) { JudgeLordUp(); });
  return true;
}

}  // namespace client
