// The line-up screen's selection lists: heroes for a battle position or an assist slot, pieces for a
// gear slot, wings; each weighed once per fill, candidates that would activate bonds and combined
// attacks first, then quality, level and grade; equal weights by ascending instance id.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/AttrTables.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/Services.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Worth of one bond or combined attack in a row's weight. Quality times 10000 plus the level and
// grade terms has to stay below it: the cells compare a weight with this value, and the hero cells
// divide by it, to tell what a candidate would activate.
constexpr int64_t kBondWeight = 100000;

// Gives 0 for a piece without an equipment row or without a position column, so a lookup that
// fails still gives a comparable value.
int64_t EquipPosition(const Parser& parser, int64_t id) {
  auto row = parser.Table(TableId::Equipment).Find(id);
  return row ? row->Int("position").value_or(0) : 0;
}

// Compares hero ids, not instance ids, so two copies of one hero count as the same. Null pointers
// and empty entries are skipped, which lets callers pass strips that still hold open slots.
bool HasId(const std::vector<const HeroBean*>& heroes, int64_t id) {
  for (const HeroBean* h : heroes)
    if (h && !h->IsEmpty() && h->id == id) return true;
  return false;
}

// Sorts on weights stored in the rows, so nothing is weighed again while comparing. The key
// settles equal weights, which keeps the order the same from one refill to the next whatever order
// the rows were collected in.
template <class Row, class Key>
void SortByWeight(std::vector<Row>& rows, Key key) {
  std::stable_sort(rows.begin(), rows.end(), [&key](const Row& a, const Row& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return key(a) < key(b);
  });
}

// The pointers lead into the vector passed in, so the result holds only while that vector is
// neither resized nor destroyed.
std::vector<const HeroBean*> StripOf(const std::vector<HeroBean>& heroes) {
  std::vector<const HeroBean*> out;
  for (const HeroBean& h : heroes) out.push_back(&h);
  return out;
}

// The selected hero's battle position; 0 when nothing is selected or it left the line-up.
int64_t SelectedPosition(const HeroBean& selected, const std::map<int64_t, int64_t>& positions) {
  // An empty bean is turned away first because the next step dereferences its instance id. Callers
  // send a request only for a result above 0.
  if (selected.IsEmpty()) return 0;
  auto it = positions.find(*selected.hid);
  return it == positions.end() ? 0 : it->second;
}

// A tap on a cell's control, bound through the panel's behaviour (a rebinding replaces the last one).
template <class Fn>
void BindCellTap(host::Node* root, host::Node& control, Fn fn) {
  if (!root) return;
  if (auto* behaviour = root->Get<host::PanelBehaviour>())
    behaviour->BindTap(control, [fn](host::Node&) { fn(); });
}

}  // namespace

FormationLists::FormationLists(FormationPanel& panel) : p_(panel) {}
FormationLists::~FormationLists() = default;

// Looks up the nodes the three lists draw into and ties the title buttons to them. Nodes kept in
// the panel's shared set are also used by code outside these lists; the two check marks and the
// wing view stay in own_.
void FormationLists::Bind(host::Binder& b) {
  FormationNodes& n = p_.nodes_;
  n.heroListView = b.Require("List/Hero/List");
  n.equipListView = b.Require("List/Equip/List");
  own_.heroListCheck = b.Require("List/Hero/Title/SelectBtn/Check");
  own_.equipListCheck = b.Require("List/Equip/Title/SelectBtn/Check");
  // The hero list's back button only brings the formation page back; the equipment list's refreshes the
  // open tab too.
  TapBack(b, "List/Hero/Title/BackBtn", [this](host::Node&) {
    SetShown(p_.nodes_.top, true);
    SetShown(p_.nodes_.formationPage, true);
    SetShown(p_.nodes_.list, false);
  });
  // The title button switches between flag 1, pack heroes alone, and flag 2, battle heroes first
  // and the pack after them. Each switch refills the list, so weights and row order are computed
  // anew.
  b.Tap("List/Hero/Title/SelectBtn", [this](host::Node&) { FlushHeroList(heroListFlag == 1 ? 2 : 1); });
  b.Tap("List/Equip/Title/SelectBtn", [this](host::Node&) { FlushEquipList(equipListFlag == 1 ? 2 : 1); });
  TapBack(b, "List/Equip/Title/BackBtn", [this](host::Node&) { p_.assists_.ShowListPage(4); });

  n.wingList = b.Require("WingList");
  own_.wingListView = b.Require("WingList/List");
  b.Tap("WingList/Title/BackBtn", [this](host::Node&) { SetShown(p_.nodes_.wingList, false); });
}

// ---- the hero list ----

// The combined attacks still waiting for one partner: for each battle hero, the first two open partner
// entries of its groups. They depend on the line-up only, so one fill computes them once.
std::vector<FormationPendingCombine> FormationLists::PendingCombines(
    const std::vector<const HeroBean*>& battleExclusion) const {
  const Parser& parser = p_.client.Get<Parser>();
  const GameUser& user = p_.client.Get<GameUser>();
  std::vector<FormationPendingCombine> out;
  for (const HeroBean* h : battleExclusion) {
    if (!h || h->IsEmpty()) continue;
    // The id whose skill row is read. It can differ from the hero's own id below, while the
    // pending entry keeps h->id, so the cell still names the hero standing in the line-up.
    int64_t source = h->id;
    // A hero in the lord range takes its skills from the hero that the mask of the worn skin
    // names. Without a skin, a mask row or that column, its own id is used.
    if (ids::InLordRange(h->id))
      if (const int64_t skin = user.GetCurSkinId(); skin != 0)
        if (auto mask = parser.GetMask(skin)) source = mask->Int("hero").value_or(h->id);
    auto skills = parser.Table(TableId::HeroSkills).Find(source);
    if (!skills) continue;
    const ConfigValue groups = skills->Array("cost");
    FormationPendingCombine pending{h->id, {}};
    for (std::size_t g = 0; g < groups.Size(); ++g) {
      std::optional<int64_t> open;
      const ConfigValue group = groups.At(g);
      for (std::size_t i = 0; i < group.Size(); ++i) {
        const std::optional<int64_t> id = group.At(i).Int();
        // Entries that hold no integer and partners already standing are passed over. The strip
        // given here leaves out a hero about to be replaced, so a partner that is leaving does not
        // count as present.
        if (!id || HasId(battleExclusion, *id)) continue;
        open = open ? std::nullopt : id;
      }
      // At most two partners are kept for each battle hero; further groups are still walked but
      // add nothing.
      if (open && pending.partners.size() < 2) pending.partners.push_back(*open);
    }
    // Heroes without an open partner are dropped, so weighing a candidate only walks entries that
    // it could match.
    if (!pending.partners.empty()) out.push_back(std::move(pending));
  }
  return out;
}

// Returns the sort weight and, for candidates in modes 1 and 2, the battle heroes whose combined
// attack the candidate would complete. Those modes read pendingCombines, so it has to be filled
// from the same battle strip before a pack hero is weighed.
FormationHeroWeight FormationLists::GetHeroWeight(const HeroBean& hero, bool battleRow,
                                                  const std::vector<const HeroBean*>& battleExclusion,
                                                  const std::vector<const HeroBean*>& assistExclusion) {
  // Counts weighings: one per row in a fill, since sorting uses the stored result.
  ++heroWeighings;
  const Parser& parser = p_.client.Get<Parser>();
  FormationHeroWeight out;
  // Heroes already in battle get no bond or combined attack share. Quality 4, level 60 and grade 3
  // give 40000 + 120 + 30 = 40150, below kBondWeight, so the cell shows no activation text for
  // them.
  if (battleRow) {
    const int64_t quality =
        hero.gift >= GameConst::maxGift ? 5 : parser.HeroQuality(hero.id, Parser::Miss::Line);
    out.weight = quality * 10000 + hero.level * 2 + hero.grade * 10;
    return out;
  }
  // The modes, as the row's button uses them: 1 replaces the selected hero, 2 adds one to the
  // line-up, 3 and 4 fill an assist slot. The first two look at the candidate's own bonds, the
  // others at those of the battle heroes.
  const int64_t use = p_.heroListMode;
  int64_t combined = 0, bonds = 0;
  auto inBattle = [&](int64_t id) { return HasId(battleExclusion, id); };
  auto inAssist = [&](int64_t id) { return HasId(assistExclusion, id); };
  const HeroSkillAttrRow* skills = parser.Records().Rows().HeroSkill(hero.id);
  if (use == 1 || use == 2) {
    for (const FormationPendingCombine& p : pendingCombines)
      for (int64_t partner : p.partners)
        if (partner == hero.id) {
          ++combined;
          out.id.push_back(p.hero);
        }
    // The newcomer replacing a hero takes over its gear.
    const HeroBean* selected = use == 1 && !p_.curHeroInfo.IsEmpty() ? &p_.curHeroInfo : nullptr;
    // Counts the pieces with this id on the hero being replaced. In mode 2 nobody is replaced, so
    // the count stays 0 and bonds that ask for a piece are not credited.
    auto wornCount = [selected](int64_t id) {
      int64_t n = 0;
      if (selected)
        for (const EquipBean& e : selected->equips)
          if (!e.IsEmpty() && e.id == id) ++n;
      return n;
    };
    if (skills)
      for (const BondRow& bond : skills->bonds) {
        // A bond with a single requirement. An id below 50000 is looked up among the worn pieces,
        // other ids among the battle and assist heroes.
        if (bond.cost.kind == BondCost::Kind::Number && !bond.cost.ids.empty()) {
          const auto id = static_cast<int64_t>(bond.cost.ids[0]);
          if (id < 50000 ? wornCount(id) > 0 : (inBattle(id) || inAssist(id))) ++bonds;
        } else if (bond.cost.kind == BondCost::Kind::List && !bond.cost.ids.empty()) {
          // A bond with several requirements counts once the matches reach the length of its list.
          // With one id below 50000 and one above, a worn piece and a standing hero make 2 matches
          // for 2 ids.
          std::size_t matches = 0;
          for (double v : bond.cost.ids) {
            const auto id = static_cast<int64_t>(v);
            if (id < 50000)
              matches += static_cast<std::size_t>(wornCount(id));
            else
              matches += (inBattle(id) ? 1u : 0u) + (inAssist(id) ? 1u : 0u);
          }
          if (matches >= bond.cost.ids.size()) ++bonds;
        }
      }
  } else {
    // An assist completes a battle hero's bond: each battle hero counts once.
    for (const HeroBean* h : battleExclusion) {
      // Empty positions have no skills to complete. In these modes the strip is the whole line-up,
      // as only mode 1 leaves a hero out of it.
      if (!h || h->IsEmpty()) continue;
      const HeroSkillAttrRow* theirs = parser.Records().Rows().HeroSkill(h->id);
      if (!theirs) continue;
      for (const BondRow& bond : theirs->bonds) {
        bool done = false;
        if (bond.cost.kind == BondCost::Kind::Number && !bond.cost.ids.empty()) {
          done = static_cast<int64_t>(bond.cost.ids[0]) == hero.id;
        } else if (bond.cost.kind == BondCost::Kind::List) {
          // The candidate's own entry is set aside once, and the remaining ids must already stand
          // in battle or as assists. For a list of three ids that names the candidate, two matches
          // are needed: 2 + 1 == 3. A list that does not name the candidate is never credited,
          // even when it is otherwise complete.
          bool named = false;
          std::size_t matches = 0;
          for (double v : bond.cost.ids) {
            const auto id = static_cast<int64_t>(v);
            if (id == hero.id && !named) {
              named = true;
              continue;
            }
            if (inBattle(id) || inAssist(id)) ++matches;
          }
          done = named && matches + 1 == bond.cost.ids.size();
        }
        // Leaving the loop here is what limits a battle hero to one bond, however many of its
        // bonds the candidate would complete.
        if (done) {
          ++bonds;
          break;
        }
      }
    }
  }
  // One combined attack, one bond, quality 5, level 80 and grade 2 give 100000 + 100000 + 50000 +
  // 160 + 20 = 250180. A single activation thus outranks a difference in quality, and the cell can
  // later read the number of activations back out of the sum.
  out.weight = kBondWeight * combined + kBondWeight * bonds +
               parser.HeroQuality(hero.id, Parser::Miss::Line) * 10000 + hero.level * 2 + hero.grade * 10;
  return out;
}

// Rebuilds both row sets from the current line-up and bag, then starts the scroll view. The rows
// stay in members because the cells are drawn from them by index, and the flag is stored first
// because the cells use it to choose between the two sets.
void FormationLists::FlushHeroList(int64_t flag) {
  heroListFlag = flag;
  const GameUser& user = p_.client.Get<GameUser>();
  const std::vector<const HeroBean*> strip = StripOf(p_.battleHeros);
  const HeroBean* selected = p_.curHeroInfo.IsEmpty() ? nullptr : &p_.curHeroInfo;
  const int64_t use = p_.heroListMode;
  std::vector<const HeroBean*> battleExclusion;
  // In mode 1 the hero being replaced does not count as standing: its bonds do not speak for a
  // candidate, and another copy of the same hero stays eligible.
  for (const HeroBean* h : strip)
    if (h && !(use == 1 && selected && h->id == selected->id)) battleExclusion.push_back(h);
  std::vector<const HeroBean*> assistExclusion;
  if (const auto* assists = user.GetBattleAssists())
    for (std::size_t slot = 1; slot <= assists->size(); ++slot)
      if (!(use == 3 && static_cast<int64_t>(slot) == p_.battleAssistPos))
        assistExclusion.push_back(&(*assists)[slot - 1]);

  heroListbattleHeros.clear();
  heroListpackHeros.clear();
  for (const HeroBean* h : strip) {
    if (!h || h->IsEmpty()) continue;
    heroListbattleHeros.push_back(
        {*h->hid, GetHeroWeight(*h, true, battleExclusion, assistExclusion).weight, {}});
  }
  // Has to come before the bag loop, which weighs candidates against it. The battle rows above do
  // not use it.
  pendingCombines = PendingCombines(battleExclusion);
  if (const auto* bag = user.GetPackHeros())
    for (const auto& [key, h] : *bag) {
      // Leaves out heroes whose id already stands in battle or as an assist, the same rule the
      // row's button checks again when it is tapped.
      if (h.IsEmpty() || HasId(battleExclusion, h.id) || HasId(assistExclusion, h.id)) continue;
      FormationHeroWeight w = GetHeroWeight(h, false, battleExclusion, assistExclusion);
      heroListpackHeros.push_back({*h.hid, w.weight, std::move(w.id)});
    }
  auto byHid = [](const FormationHeroRow& r) { return r.hid; };
  SortByWeight(heroListbattleHeros, byHid);
  SortByWeight(heroListpackHeros, byHid);
  // Battle heroes are weighed and sorted with either flag but take up cells only with flag 2.
  const std::size_t count = heroListpackHeros.size() + (flag == 2 ? heroListbattleHeros.size() : 0);
  // The check mark is on while the battle heroes are hidden.
  SetShown(own_.heroListCheck, flag == 1);
  if (host::Node* list = p_.nodes_.heroListView.get())
    p_.host.scene.StartScrollView(
        *list, p_.cellPrefabs.packHeroItem,
        [this](host::Node& cell, int index) { SetPackHeroItem(cell, index); }, static_cast<int>(count));
}

// Draws one cell. The row gives the instance id and the weight of the last fill, while the hero
// itself is looked up again, so level and grade are current. An index past the rows, or a hero
// that has since moved, leaves the cell as it was.
void FormationLists::SetPackHeroItem(host::Node& cell, int64_t index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  const bool battleRows = heroListFlag == 2;
  const FormationHeroRow* row = nullptr;
  bool inBattle = false;
  if (battleRows && i < heroListbattleHeros.size()) {
    row = &heroListbattleHeros[i];
    inBattle = true;
  } else {
    // With flag 2 the pack rows follow the battle rows: with 5 battle rows, index 7 is pack row 2.
    // The subtraction cannot wrap around, because smaller indexes were taken by the branch above.
    const std::size_t j = battleRows ? i - heroListbattleHeros.size() : i;
    if (j < heroListpackHeros.size()) row = &heroListpackHeros[j];
  }
  if (!row) return;
  const GameUser& user = p_.client.Get<GameUser>();
  const HeroBean* hero = inBattle ? user.GetBattleHero(row->hid) : user.GetPackHero(row->hid);
  if (!hero) return;
  const Parser& parser = p_.client.Get<Parser>();
  SomeAidTools tools(p_.client);
  auto name = [&parser](int64_t id) {
    auto r = parser.GetHero(id);
    return r ? r->String("name").value_or("") : std::string();
  };
  std::string combine, bond;
  if (row->weight > kBondWeight) {
    int64_t k = 0;
    if (!row->id.empty()) {
      // One unit is taken off for the combined attack named in the text, and the rest is shown as
      // bonds. A weight of 250180 gives 150180 / 100000 = 1; integer division drops the share of
      // quality, level and grade.
      k = (row->weight - kBondWeight) / kBondWeight;
      combine = "與" + name(row->id[0]) + (row->id.size() > 1 ? "和" + name(row->id[1]) : "") + "達成合擊";
    } else {
      // Without a combined attack all units are bonds, so 250180 shows +2.
      k = row->weight / kBondWeight;
    }
    if (k > 0) bond = "可激活緣分+" + std::to_string(k);
  }
  // Both texts are written even when there is nothing to tell, so a cell drawn again for another
  // row does not keep the earlier row's lines.
  SetCellText(cell, "Combine", combine);
  SetCellText(cell, "Luck", bond);
  const bool badge = parser.HeroQuality(hero->id, Parser::Miss::Line) == 6 && hero->grade != 0;
  ShowCellPart(cell, "Grade", badge);
  if (badge) SetCellText(cell, "Grade/Text", "+" + std::to_string(hero->grade));
  SetCellText(cell, "Name", tools.PaintHeroName(hero->id, hero->grade, hero->gift));
  SetCellText(cell, "Level", "等級: " + std::to_string(hero->level));
  if (auto r = parser.GetHero(hero->id))
    SetCellSprite(cell, "Icon",
                  p_.host.resources.LoadSpriteFromBundle("headpic", r->String("headpic").value_or("")));
  SetCellSprite(cell, "Frame",
                p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(hero->id).frame));
  SetCellText(cell, "Btn/Text", inBattle ? "已上陣" : "上陣");
  if (host::Node* btn = cell.Find("Btn")) p_.host.scene.GrayAndCancelClick(*btn, inBattle, !inBattle);
  // The tap comes later, when the pointer into the user's data may no longer hold, so the handler
  // keeps its own copy and shows the hero as it was drawn.
  const HeroBean candidate = *hero;
  BindCellTap(p_.nodes_.root.get(), cell,
              [this, candidate] { p_.assists_.ShowHeroDetails(candidate, false); });
  // Captures the instance id by value, because the next fill clears the vector that row points
  // into. Heroes already in battle get no handler.
  if (host::Node* btn = cell.FindChild("Btn"); btn && !inBattle)
    BindCellTap(p_.nodes_.root.get(), *btn, [this, hid = row->hid] { OnPackHeroClick(hid); });
}

// The row's button: one hero id once in the line-up and the assists, then the change.
void FormationLists::OnPackHeroClick(int64_t hid) {
  const GameUser& user = p_.client.Get<GameUser>();
  // The list may be older than the bag: a hero that has left the pack since the fill makes the tap
  // do nothing.
  const HeroBean* hero = user.GetPackHero(hid);
  if (!hero) return;
  const int64_t id = hero->id;
  const HeroBean* selected = p_.curHeroInfo.IsEmpty() ? nullptr : &p_.curHeroInfo;
  const int64_t use = p_.heroListMode;
  // Checks the one-per-hero rule against the line-up and assists as they are now. The hero or
  // assist slot being replaced is exempt, so swapping in another copy of the same hero is allowed.
  bool broken = false;
  for (const HeroBean* h : StripOf(p_.battleHeros))
    if (h && !h->IsEmpty() && h->id == id && !(use == 1 && selected && h->hid == selected->hid))
      broken = true;
  if (const auto* assists = user.GetBattleAssists())
    for (std::size_t slot = 1; slot <= assists->size(); ++slot) {
      const HeroBean& a = (*assists)[slot - 1];
      if (!a.IsEmpty() && a.id == id && !(use == 3 && static_cast<int64_t>(slot) == p_.battleAssistPos))
        broken = true;
    }
  if (broken) {
    p_.client.overlay().Toast("同一英雄只能上陣一名");
    return;
  }
  if (use == 1) {
    // Position 0 means the selected hero has left the line-up; no request goes out then.
    const int64_t pos = SelectedPosition(p_.curHeroInfo, p_.battleHerosPos);
    if (pos > 0) p_.changes_.RequestChangeHero(0, hid, pos);
  } else if (use == 2) {
    // The newcomer takes the position after the last one: with 4 heroes in the line-up it asks for
    // position 5.
    p_.changes_.RequestChangeHero(0, hid, static_cast<int64_t>(p_.battleHeros.size()) + 1);
  } else if (use == 3 || use == 4) {
    p_.changes_.RequestChangeHero(2, hid, p_.battleAssistPos);
  }
}

// ---- the equipment list ----

int64_t FormationLists::SetEquipWeight(const EquipBean& piece, bool worn) const {
  // A pack piece named in some bond of the selected hero gets one flat kBondWeight, whether one
  // bond names it or several, and whether or not the bond's other requirements are met. Quality 4,
  // level 30 and grade 2 give 40000 + 60 + 20 = 40080, or 140080 with a bond. Worn pieces get the
  // plain sum.
  const Parser& parser = p_.client.Get<Parser>();
  int64_t bond = 0;
  if (!worn)
    if (!p_.curHeroInfo.IsEmpty())
      if (const HeroSkillAttrRow* skills = parser.Records().Rows().HeroSkill(p_.curHeroInfo.id))
        for (const BondRow& b : skills->bonds)
          if (b.cost.kind != BondCost::Kind::Invalid &&
              std::any_of(b.cost.ids.begin(), b.cost.ids.end(),
                          [&piece](double v) { return static_cast<int64_t>(v) == piece.id; }))
            bond = kBondWeight;
  return bond + parser.ItemQuality(piece.id, Parser::Miss::Line) * 10000 + piece.level * 2 + piece.grade * 10;
}

// Collects the pieces that fit the chosen gear slot, from the bag and from the battle heroes, and
// follows the hero list's pattern: store the flag, fill and sort both sets, then let the scroll
// view draw them by index.
void FormationLists::FlushEquipList(int64_t flag) {
  equipListFlag = flag;
  const GameUser& user = p_.client.Get<GameUser>();
  const Parser& parser = p_.client.Get<Parser>();
  equipListPackEquip.clear();
  equipListBattleEquip.clear();
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, e] : *bag)
      if (!e.IsEmpty() && EquipPosition(parser, e.id) == p_.equipPos.value_or(0))
        equipListPackEquip.push_back({*e.eid, SetEquipWeight(e, false), 0});
  for (const HeroBean* h : StripOf(p_.battleHeros)) {
    if (!h || h->IsEmpty()) continue;
    for (const EquipBean& e : h->equips)
      if (!e.IsEmpty() && EquipPosition(parser, e.id) == p_.equipPos.value_or(0))
        equipListBattleEquip.push_back({*e.eid, SetEquipWeight(e, true), *h->hid});
  }
  auto byEid = [](const FormationEquipRow& r) { return r.eid; };
  SortByWeight(equipListPackEquip, byEid);
  SortByWeight(equipListBattleEquip, byEid);
  const std::size_t count = equipListPackEquip.size() + (flag == 2 ? equipListBattleEquip.size() : 0);
  SetShown(own_.equipListCheck, flag == 1);
  if (host::Node* list = p_.nodes_.equipListView.get())
    p_.host.scene.StartScrollView(
        *list, p_.cellPrefabs.packEquipItem,
        [this](host::Node& cell, int index) { SetPackEquipItem(cell, index); }, static_cast<int>(count));
}

void FormationLists::SetPackEquipItem(host::Node& cell, int64_t index) {
  if (index < 0) return;
  const auto i = static_cast<std::size_t>(index);
  const bool wornRows = equipListFlag == 2;
  const FormationEquipRow* row = nullptr;
  bool worn = false;
  if (wornRows && i < equipListBattleEquip.size()) {
    row = &equipListBattleEquip[i];
    worn = true;
  } else {
    // Same split as in the hero list: this line is reached with flag 2 only when the index lies
    // past the worn rows, so the unsigned subtraction cannot wrap.
    const std::size_t j = wornRows ? i - equipListBattleEquip.size() : i;
    if (j < equipListPackEquip.size()) row = &equipListPackEquip[j];
  }
  if (!row) return;
  const GameUser& user = p_.client.Get<GameUser>();
  const EquipBean* piece = nullptr;
  if (worn) {
    // If the holder has left the battle line-up or no longer wears the piece, nothing is found and
    // the cell stays unchanged.
    if (const HeroBean* h = user.GetBattleHero(row->holder))
      for (const EquipBean& e : h->equips)
        if (e.eid == row->eid) piece = &e;
  } else {
    piece = user.GetPackEquip(row->eid);
  }
  if (!piece) return;
  SomeAidTools tools(p_.client);
  // Worn rows never receive the bond share, so the mark stays off for them as long as their plain
  // sum is below kBondWeight.
  ShowCellPart(cell, "Luck", row->weight > kBondWeight);
  SetCellText(cell, "Name", tools.PaintItemName(piece->id, piece->grade));
  SetCellText(cell, "Level", "等級: " + std::to_string(piece->level));
  SetCellSprite(cell, "Icon", p_.client.Get<Resource>().GetSprite(piece->id));
  SetCellSprite(cell, "Frame",
                p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(piece->id).frame));
  SetCellText(cell, "Btn/Text", worn ? "已裝備" : "裝備");
  if (host::Node* btn = cell.Find("Btn")) p_.host.scene.GrayAndCancelClick(*btn, worn, !worn);
  const EquipBean shown = *piece;
  BindCellTap(p_.nodes_.root.get(), cell, [this, shown] {
    p_.equipListMode = 1;
    AuxExPanelShowEquipDetails(p_.client, shown, false);
  });
  if (host::Node* btn = cell.FindChild("Btn"); btn && !worn)
    BindCellTap(p_.nodes_.root.get(), *btn, [this, eid = row->eid] {
      // Position and gear slot are read at the tap, not when the cell was drawn, so the request
      // follows the current selection; with either missing nothing is sent.
      const int64_t pos = SelectedPosition(p_.curHeroInfo, p_.battleHerosPos);
      if (pos > 0 && p_.equipPos) p_.changes_.RequestChangeEquip(0, pos, eid, *p_.equipPos);
    });
}

// ---- the wing list ----

int64_t FormationLists::GetWingWeight(const WingBean& wing) const {
  // Wings have no bond share and use their own scale: quality 5, level 30, grade 3 and cast 4 give
  // 10000 + 30 + 120 + 20 = 10170. One step of quality equals 50 grades.
  return p_.client.Get<Parser>().ItemQuality(wing.id, Parser::Miss::Line) * 2000 + wing.level +
         wing.grade * 40 + wing.cast * 5;
}

// Lists the wings in the pack, without a flag or a second row set, so a cell's index is directly
// the row's index.
void FormationLists::FlushWingList() {
  packWings.clear();
  if (const auto* bag = p_.client.Get<GameUser>().GetPackWings())
    for (const auto& [key, w] : *bag)
      if (!w.IsEmpty()) packWings.push_back({*w.eid, GetWingWeight(w)});
  SortByWeight(packWings, [](const FormationWingRow& r) { return r.eid; });
  if (host::Node* list = own_.wingListView.get())
    p_.host.scene.StartScrollView(
        *list, p_.cellPrefabs.wingItem, [this](host::Node& cell, int index) { SetWingList(cell, index); },
        static_cast<int>(packWings.size()));
}

void FormationLists::SetWingList(host::Node& cell, int64_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= packWings.size()) return;
  const FormationWingRow& row = packWings[static_cast<std::size_t>(index)];
  const auto* bag = p_.client.Get<GameUser>().GetPackWings();
  const WingBean* wing = nullptr;
  // The row keeps an instance id, not a pointer, so the wing is searched for in the current bag;
  // one that has gone since the fill leaves the cell untouched.
  if (bag)
    for (const auto& [key, w] : *bag)
      if (w.eid == row.eid) wing = &w;
  if (!wing) return;
  SomeAidTools tools(p_.client);
  SetCellSprite(cell, "Icon", p_.client.Get<Resource>().GetSprite(wing->id));
  SetCellSprite(cell, "Frame", p_.client.Get<Resource>().GetFrame(wing->id));
  SetCellText(cell, "Level", std::to_string(wing->level) + "級");
  SetCellText(cell, "Name", tools.PaintItemName(wing->id, wing->grade));
  SetCellText(cell, "Grow", "飛升等級:" + std::to_string(wing->grow));
  SetCellText(cell, "Star", "星級:" + std::to_string(wing->grade));
  SetCellText(cell, "Cast", "神鑄等級:" + std::to_string(wing->cast));
  // A zero entry is an empty socket: 7, 0, 9, 0 counts as 2 gems.
  const auto gems = std::count_if(wing->rubies.begin(), wing->rubies.end(), [](int64_t g) { return g != 0; });
  SetCellText(cell, "Gem", "寶石數量:" + std::to_string(gems));
  if (host::Node* btn = cell.FindChild("Btn"))
    BindCellTap(p_.nodes_.root.get(), *btn, [this, eid = row.eid] { p_.changes_.RequestWingInstall(eid); });
}

}  // namespace client
