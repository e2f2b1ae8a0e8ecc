// The line-up screen's equipment tab (six gear slots, stats, bonds, the wing slot and the one-tap
// strengthening) and its strengthening-masters window.
#include "client/view/heroes/FormationEquipCase.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/protocols/Growth.h"
#include "client/records/AttrTables.h"
#include "client/view/aux/Open.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/Open.h"
#include "client/view/heroes/FormationCases.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/home/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

constexpr int64_t kGold = 11;
constexpr int64_t kStrengthTask = 7;  // the daily quest of equipment strengthenings
// Prefix of the node paths of the tab. Bind builds the slot, stat, bond, wing and button paths
// from it.
constexpr std::string_view kCase = "FormationPage/Body/Case/裝備";
// Indexed by slot minus one, so the order must follow the gear slots: four equipment pieces first,
// then the two treasures. FlushEquipCase shows entry i as the icon of an empty slot i + 1.
constexpr std::array<std::string_view, 6> kPlaceholders{"裝備欄_武器", "裝備欄_頭盔",   "裝備欄_戒指",
                                                        "裝備欄_盔甲", "裝備欄_寶物攻", "裝備欄_寶物防"};
// The strengthen cost columns by item quality 1 to 5.
constexpr std::array<std::string_view, 5> kCostColumns{"gr", "bl", "pu", "or", "re"};
constexpr int kSlotParticleOrder = 3;
constexpr int kRowParticleOrder = 6;

// The four master tabs: the hero's master entry, the Resonance field, the slots whose pieces count, what a
// piece contributes, the texts at level 0 and at the top, and the growth page a row opens.
struct MasterTab {
  std::string_view name;
  // Index into the hero's strMaster levels, where 0 and 1 are the equipment masters and 2 and 3
  // the treasure ones.
  std::size_t entry;
  std::string_view field;
  // True when gear indices 4 and 5 count, false when 0 to 3 do.
  bool treasure;
  // True when a piece counts by its grade, false when it counts by its level.
  bool refine;
  std::string_view firstText, topText;
};
// ShowStrongWindow pairs entry i with masterTabs[i], which BindMastersWindow fills by walking this
// same table, so a reordering here carries over to both.
constexpr std::array<MasterTab, 4> kMasterTabs{{
    {"裝備強化", 0, "equstr", false, false, "四件裝備每強化10級\n獲得一次能力提升", "裝備強化大師已滿級"},
    {"裝備精煉", 1, "equref", false, true, "四件裝備每精煉2級\n獲得一次能力提升", "裝備精煉大師已滿級"},
    {"寶物強化", 2, "trestr", true, false, "兩件寶物每強化5級\n獲得一次能力提升", "寶物強化大師已滿級"},
    {"寶物精煉", 3, "treref", true, true, "兩件寶物每精煉1級\n獲得一次能力提升", "寶物精煉大師已滿級"},
}};

// The result points into the constant table and stays valid for good. An unknown name gives null,
// and so does the empty name that HideStrongWindow leaves in srTab.
const MasterTab* FindMasterTab(std::string_view name) {
  for (const MasterTab& t : kMasterTabs)
    if (t.name == name) return &t;
  return nullptr;
}

// The battle hero with the instance id, as the line-up holds it (a live record), and its position. Kept
// beside the shared FormationCases::LiveHero on purpose: the one-tap run writes the pieces' levels into
// this record and needs the position, where the shared one is a read-only check of a captured target.
std::pair<HeroBean*, int64_t> LiveHero(GameUser& user, int64_t hid) {
  // Position 0 means "not found", since real positions start at 1: the hero at vector index 2 is
  // returned with position 3. The pointer goes into the line-up's own vector, so look it up again
  // for each use instead of keeping it.
  if (!user.heros) return {nullptr, 0};
  std::vector<HeroBean>& line = user.heros->heros;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i].hid == hid) return {&line[i], static_cast<int64_t>(i) + 1};
  return {nullptr, 0};
}

// The screen keeps copies of the line-up heroes; growth made on another screen (the equipment bag opened
// from the masters window) reaches them here, before a refresh reads them.
void RenewShownHero(const GameUser& user, HeroBean& shown, std::vector<HeroBean>& strip) {
  // Without an instance id, or once the hero has left the line-up, the copies stay as they were.
  if (!shown.hid) return;
  const HeroBean* live = user.GetBattleHero(*shown.hid);
  if (!live) return;
  for (HeroBean& h : strip)
    if (h.hid == live->hid) h = *live;
  shown = *live;
}

// Switching the node off first matters when an earlier run left it active: only then is there a
// change to active that can start the effect again.
void Replay(const host::NodeRef& fx) {
  if (host::Node* n = fx.get()) {
    n->SetActive(false);
    n->SetActive(true);
  }
}

}  // namespace

// What a one-tap strengthening captured at the tap: the hero, its stats then, and per request the slot
// and the piece it was sent for.
struct OnceStrongContext {
  GrowthTarget target;
  HeroNote noted;
  // Runs parallel to eids and to the requests: entry i of each belongs to reply i, so the two
  // lists must grow together with the requests.
  std::vector<int64_t> slots;
  // The instance ids let Apply notice that a slot was given another piece while the request was
  // under way.
  std::vector<int64_t> eids;
  // Number of replies that passed Apply's checks. At 0, Finished leaves the hero and the screen
  // alone.
  std::size_t applied = 0;
};

// Runs the one-tap strengthening. The step sends the requests, hands replies to Apply, which
// writes levels into the live line-up and collects the prices, and ends in Finished, which does
// the costly recomputation once for the whole run.
struct FormationOnceStrong {
  FormationOnceStrong(Client& c, FormationPanel& p, PageRedraw& page);
  void Apply(const protocol::EquipOnceStrongReply& r, OnceStrongContext& ctx, std::size_t i, Deductions& pay);
  void Finished(const OnceStrongContext& ctx);

  Client& client;
  FormationPanel& panel;
  // Its callbacks capture this object's address, so the object must not be moved or copied. The
  // tab's state keeps it on the heap for that reason.
  GrowthStep<protocol::RequestEquipOnceStrong, OnceStrongContext> step;
};

FormationEquipCaseState::FormationEquipCaseState() = default;
// Defined here and not in the header because destroying onceStrong needs the complete
// FormationOnceStrong, which only this source file defines.
FormationEquipCaseState::~FormationEquipCaseState() = default;

FormationEquipCase::FormationEquipCase(FormationPanel& panel) : p_(panel) {}
FormationEquipCase::~FormationEquipCase() = default;

// ---- building ----

void FormationEquipCase::Bind(host::Binder& b) {
  FormationEquipCaseState& s = *this;
  const std::string tab(kCase);
  FormationNodes& shared = p_.nodes_;
  shared.wingSlot = b.Tap(tab + "/Wing", [this](host::Node&) { p_.IsCreateWing(); });
  // The same six nodes are bound again below as the tab's own slots. This set sits in the panel's
  // shared nodes, where the panel's other parts can reach it.
  for (std::size_t i = 0; i < shared.equipSlots.size(); ++i)
    shared.equipSlots[i] = b.Require(tab + "/Equips/" + std::to_string(i + 1));
  for (std::size_t i = 0; i < s.slots.size(); ++i) {
    FormationEquipSlotNodes& n = s.slots[i];
    const std::string path = tab + "/Equips/" + std::to_string(i + 1);
    const int64_t slot = static_cast<int64_t>(i) + 1;
    // A new binding drops the reference to the old particle, so the next FlushEquipCase creates
    // one under the newly bound slot.
    n.particle = {};
    n.slot = b.Require(path);
    // What a tap does is decided when it happens, from the hero, the red dot and the lord level of
    // that moment, not when the slot is bound.
    n.icon = b.Tap(path + "/Icon", [this, slot](host::Node&) {
      switch (SlotTapOf(slot)) {
        case EquipSlotTap::Details: {
          // Taken by value because a pointer to it is passed on, and curHeroInfo may be
          // overwritten by a refresh in the meantime.
          const EquipBean piece = p_.curHeroInfo.equips[static_cast<std::size_t>(slot - 1)];
          const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetEquipment(piece.id);
          // The position in the equipment table wins over the tapped slot; the slot is used when
          // the row or its position is missing.
          OnChangeEquipClick(row ? row->Int("position").value_or(slot) : slot, &piece);
          break;
        }
        case EquipSlotTap::Robbing:
          TreasureraidPanelCreate(p_.client, slot);
          break;
        case EquipSlotTap::Shop:
          GodlyshopPanelCreate(p_.client);
          break;
        case EquipSlotTap::List:
          OnChangeEquipClick(slot);
          break;
      }
    });
    n.frame = b.Require(path + "/Frame");
    n.red = b.Require(path + "/Red");
    n.get = b.Require(path + "/Get");
    n.fx = b.Require(path + "/Fx");
    n.name = b.Require<host::Text>(path + "/Name");
    n.level = b.Require<host::Text>(path + "/Text");
  }
  static constexpr std::array<std::string_view, 4> kStats{"Hp", "Atk", "Pd", "Md"};
  for (std::size_t i = 0; i < kStats.size(); ++i)
    s.stats[i] = b.Require<host::Text>(tab + "/Attribute/" + std::string(kStats[i]));
  // Binding again must not append a second set of lines to the first.
  s.bonds.clear();
  // The scene decides how many bond lines there are: the children must be named 1, 2, 3 and so on
  // without a gap, as each path is built from the count.
  if (host::NodeRef lucks = b.Require(tab + "/Attribute/Lucks"); host::Node* l = lucks.get())
    for (std::size_t i = 0; i < l->childCount(); ++i)
      s.bonds.push_back(b.Require<host::Text>(tab + "/Attribute/Lucks/" + std::to_string(i + 1)));
  b.Tap(tab + "/Attribute/Bg", [this](host::Node&) { OnLuckClick(); });
  s.wingIcon = b.Require(tab + "/Wing/Icon");
  s.wingFrame = b.Require(tab + "/Wing/Frame");
  s.wingName = b.Require<host::Text>(tab + "/Wing/Name");
  b.Tap(tab + "/OnceStrongBtn", [this](host::Node&) { OnOnceStrongClick(); });
  b.Tap(tab + "/StrongBtn", [this](host::Node&) { ShowStrongWindow(); });

  BindMastersWindow(b);

  // Page and strengthening object are made once and survive a second Bind. The page has to come
  // first, since the strengthening object is constructed with a reference to it. A redraw while
  // the panel is hidden does nothing.
  if (!s.page)
    s.page = std::make_unique<PageRedraw>([this] {
      if (p_.IsShownNow()) p_.FlushTabs();
    });
  if (!s.onceStrong) s.onceStrong = std::make_unique<FormationOnceStrong>(p_.client, p_, *s.page);
}

// The masters window: its level, tips, current and next blocks, the rows that open a piece's growth page
// and the tabs.
void FormationEquipCase::BindMastersWindow(host::Binder& b) {
  FormationEquipCaseState& s = *this;
  const std::string w = "StrongWindows";
  p_.nodes_.strongWindows = b.Require(w);
  own_.strongTabs = b.Require(w + "/Tabs");
  TapBack(b, w + "/Bg", [this](host::Node&) { HideStrongWindow(); });
  s.masterLevel = b.Require<host::Text>(w + "/Level");
  s.tips[0] = b.Require<host::Text>(w + "/Tips/1");
  s.tips[1] = b.Require<host::Text>(w + "/Tips/2");
  const auto block = [&](const std::string& path, FormationMasterBlockNodes& n) {
    n.block = b.Require(path);
    n.title = b.Require<host::Text>(path + "/Title");
    for (std::size_t i = 0; i < n.lines.size(); ++i)
      n.lines[i] = b.Require<host::Text>(path + "/Lines/" + std::to_string(i + 1));
  };
  block(w + "/Current", s.current);
  block(w + "/Next", s.next);
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    FormationMasterRowNodes& n = s.rows[i];
    const std::string path = w + "/Rows/" + std::to_string(i + 1);
    n.particle = {};
    // The row's piece depends on the selected master tab, so the tab is looked up at the tap. With
    // no valid tab selected the tap does nothing.
    n.row = b.Tap(path, [this, i](host::Node&) {
      const MasterTab* t = p_.srTab ? FindMasterTab(*p_.srTab) : nullptr;
      if (!t) return;
      // Treasure tabs start at gear index 4: row 0 opens index 4 and row 1 index 5, while on an
      // equipment tab row 3 opens index 3.
      const std::size_t slot = t->treasure ? i + 4 : i;
      // A treasure tab fills just two rows. Row index 2 would give gear index 6, past the pieces,
      // so the bound is checked before the array is read.
      if (slot >= HeroBean::kGear) return;
      const EquipBean piece = p_.curHeroInfo.equips[slot];
      if (piece.IsEmpty()) return;
      const std::string_view page = t->refine ? "精煉" : "強化";
      // The bag's growth page finds where the piece lies by its instance id.
      const gear::PieceAddress target = gear::PieceAddress::Of(piece.eid.value_or(0));
      if (t->treasure)
        TreStorePanelCreateExtend(p_.client, target, page);
      else
        EquipStorePanelCreateExtend(p_.client, target, page);
    });
    n.icon = b.Require(path + "/Icon");
    n.frame = b.Require(path + "/Frame");
    n.bar = b.Require(path + "/Bar");
    n.name = b.Require<host::Text>(path + "/Name");
    n.value = b.Require<host::Text>(path + "/Value");
  }
  s.masterStrip = std::make_unique<TabStrip>(p_.host.log, p_.host.resources, "強化大師標簽錯誤：");
  for (std::size_t i = 0; i < kMasterTabs.size(); ++i) {
    const std::string name(kMasterTabs[i].name);
    const std::string path = w + "/Tabs/" + name;
    s.masterTabs[i] = b.Require(path);
    // The name is captured as a string of its own, and the tap passes it as the tab to select.
    // FlushStrongWindow called with no tab redraws the selected one instead.
    TapTab(b, path, [this, name](host::Node&) { FlushStrongWindow(std::string_view(name)); });
    s.masterStrip->Add({.name = name, .button = s.masterTabs[i], .page = {}, .show = {}, .lock = {}});
  }
}

// ---- the tab ----

std::optional<int64_t> FormationEquipCase::NextStrengthCost(const EquipBean& piece) const {
  const Parser& parser = p_.client.Get<Parser>();
  // An unknown quality would index past the cost columns, so it ends here with no cost. Callers
  // must treat "no cost" as "cannot be strengthened", not as free.
  const int64_t quality = parser.ItemQuality(piece.id, Parser::Miss::Line);
  if (quality < 1 || quality > static_cast<int64_t>(kCostColumns.size())) return std::nullopt;
  // The row is keyed by the level the piece has now, not the one it will reach: a piece of quality
  // 3 at level 20 reads column "pu" of row 20.
  const std::optional<ConfigRow> row = parser.GetEqustrCost(piece.level);
  if (!row) return std::nullopt;
  return row->Int(kCostColumns[static_cast<std::size_t>(quality - 1)]);
}

// The order of the tests is the rule: a worn piece shows its details, a lit red dot opens the
// list, and only then does an empty slot lead to the place where a piece can be won, if the lord
// level has unlocked it. FlushEquipCase asks the same question to decide on the "get" mark, so
// mark and tap agree.
EquipSlotTap FormationEquipCase::SlotTapOf(int64_t slot) const {
  if (slot < 1 || slot > static_cast<int64_t>(HeroBean::kGear)) return EquipSlotTap::List;
  const auto i = static_cast<std::size_t>(slot - 1);
  if (!p_.curHeroInfo.equips[i].IsEmpty()) return EquipSlotTap::Details;
  // Reads the dot's visibility on screen, so the answer is only as fresh as the last update of the
  // dots.
  if (Shown(slots[i].red)) return EquipSlotTap::List;
  const int64_t lord = p_.client.Get<GameUser>().GetLordLevel();
  // Slots 5 and 6 hold treasures, which have a source and a level limit different from those of
  // slots 1 to 4.
  if (slot >= 5) return lord >= LevelLimit::Treasureraid ? EquipSlotTap::Robbing : EquipSlotTap::List;
  return lord >= LevelLimit::Fireraid ? EquipSlotTap::Shop : EquipSlotTap::List;
}

// Gear and wing changes call this right after writing to the line-up, because the tab draws from
// curHeroInfo and not from the live record.
void FormationEquipCase::RenewShownCopies() {
  RenewShownHero(p_.client.Get<GameUser>(), p_.curHeroInfo, p_.battleHeros);
}

void FormationEquipCase::FlushEquipCase() {
  // Has to come before anything is read: the code below draws from the copy, which may be older
  // than the line-up.
  RenewShownCopies();
  p_.ApplyCaseHeader("裝備");
  FormationEquipCaseState& s = *this;
  const HeroBean& hero = p_.curHeroInfo;
  const Parser& parser = p_.client.Get<Parser>();
  Resource& resource = p_.client.Get<Resource>();
  SomeAidTools tools(p_.client);
  for (std::size_t i = 0; i < s.slots.size(); ++i) {
    FormationEquipSlotNodes& n = s.slots[i];
    const EquipBean& piece = hero.equips[i];
    host::Node* holder = n.slot.get();
    host::Node* particle = n.particle.get();
    if (!piece.IsEmpty()) {
      SetNodeSprite(n.icon, resource.GetSprite(piece.id));
      SetNodeSprite(n.frame,
                    p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(piece.id).frame));
      SetShown(n.frame, true);
      SetText(n.name, tools.PaintItemName(piece.id, piece.grade));
      SetText(n.level, std::to_string(piece.level));
      SetShown(n.get, false);
      const int64_t quality = parser.ItemQuality(piece.id, Parser::Miss::Line);
      // The particle's node name carries its quality in the digits before the last one: a name of
      // 31 gives 31 / 10 = 3 and is kept for a piece of quality 3. Keeping it avoids restarting
      // the effect at each refresh. A name that is no number counts as 0.
      const bool keep = particle && host::ParseInt(particle->name).value_or(0) / 10 == quality;
      if (particle && !keep) {
        p_.showcase_.HideParticle(*particle);
        n.particle = {};
      }
      // Qualities below 3 get no particle. A kept one must not be requested again, or the slot
      // would carry two.
      if (quality >= 3 && !keep && holder)
        if (host::Node* fx = p_.showcase_.GetParticle(quality, *holder, kSlotParticleOrder))
          n.particle = host::NodeRef(*fx);
      continue;
    }
    SetShown(n.frame, false);
    SetText(n.name, "");
    SetText(n.level, "");
    SetNodeSprite(n.icon, p_.host.resources.LoadSpriteFromBundle("ui_formation", kPlaceholders[i]));
    // Hidden before the reference is dropped; afterwards nothing here could reach the old effect,
    // and it would go on over an empty slot.
    if (particle) p_.showcase_.HideParticle(*particle);
    n.particle = {};
    const EquipSlotTap tap = SlotTapOf(static_cast<int64_t>(i) + 1);
    // The mark appears only where the tap leads to another screen. A slot whose tap opens the list
    // has it hidden.
    SetShown(n.get, tap == EquipSlotTap::Robbing || tap == EquipSlotTap::Shop);
  }
  // Same order as the stat nodes in Bind: Hp, Atk, Pd, Md. The two lists are matched by index
  // only.
  const std::array<int64_t, 4> stats{hero.hp, hero.atk, hero.pd, hero.md};
  for (std::size_t i = 0; i < stats.size(); ++i) SetText(s.stats[i], CaseStat(stats[i]));
  // Bonds: line i names the hero's bond i, brighter when the computed bonds hold it.
  const std::optional<ConfigRow> skills = s.bonds.empty() ? std::nullopt : parser.GetHeroSkill(hero.id);
  for (std::size_t i = 0; i < s.bonds.size(); ++i) {
    const std::string name =
        skills ? skills->String("gk" + std::to_string(i + 1) + "name").value_or("") : std::string();
    // Cleared explicitly, or a hero with fewer bonds would keep showing the lines of the hero
    // drawn before.
    if (name.empty()) {
      SetText(s.bonds[i], "");
      continue;
    }
    // A bond is lit only if the computed entry at the same index also has the same name. A hero
    // without computed attributes shows all names dimmed.
    bool active = false;
    if (hero.attribute && hero.attribute->gkInfo && i < hero.attribute->gkInfo->size())
      if (const BondRow* bond = (*hero.attribute->gkInfo)[i]) active = bond->name == name;
    SetText(s.bonds[i], CaseColoured(active ? "#FF6E00FF" : "#976700FF", name));
  }
  // The wing's instance id, not its item id, tells whether one is worn.
  if (!hero.wing.eid) {
    SetText(s.wingName, "");
    SetNodeSprite(s.wingIcon, p_.host.resources.LoadSpriteFromBundle("ui_formation", "裝備欄_神翼"));
    SetShown(s.wingFrame, false);
  } else {
    const std::optional<ConfigRow> row = parser.GetItem(hero.wing.id);
    SetText(s.wingName, row ? row->String("good").value_or("") : "");
    SetNodeSprite(s.wingIcon, resource.GetSprite(hero.wing.id));
    SetNodeSprite(s.wingFrame, resource.GetFrame(hero.wing.id));
    SetShown(s.wingFrame, true);
  }
}

void FormationEquipCase::OnChangeEquipClick(int64_t slot, const EquipBean* piece) {
  // Noted for both paths, the list and the details, before either view opens.
  p_.equipPos = slot;
  // No piece means the slot is to be filled, so the list page opens. With a piece, the formation
  // page makes way for the details.
  if (!piece) {
    p_.assists_.ShowListPage(2);
    return;
  }
  p_.equipListMode = 0;
  SetShown(p_.nodes_.top, false);
  SetShown(p_.nodes_.formationPage, false);
  // A hero without an instance id or outside the line-up is passed on as position 0, which is no
  // real position.
  const auto pos = p_.curHeroInfo.hid ? p_.battleHerosPos.find(*p_.curHeroInfo.hid) : p_.battleHerosPos.end();
  AuxExPanelShowEquipDetails(p_.client, *piece, true, pos == p_.battleHerosPos.end() ? 0 : pos->second, slot);
  if (slot == 1) NewbieExPanelOnClickMaskThrough(p_.client);
}

void FormationEquipCase::OnLuckClick() {
  p_.heroListMode = 0;
  p_.assists_.ShowHeroDetails(p_.curHeroInfo, false, "緣分");
}

// ---- the one-tap strengthening ----

void FormationEquipCase::OnOnceStrongClick() {
  FormationOnceStrong* once = onceStrong.get();
  // A second tap while replies are still due is ignored.
  if (!once || once->step.Busy()) return;
  // Equipment may reach twice the lord level: at lord level 30 the cap is 60. Apply computes the
  // cap again for each reply.
  const int64_t cap = 2 * p_.client.Get<GameUser>().GetLordLevel();
  const int64_t gold = p_.client.Get<GameUser>().GetGold();
  std::vector<int64_t> chosen;
  bool worn = false, belowCap = false;
  // Gear indices 0 to 3 only; the two treasures do not take part.
  for (std::size_t i = 0; i < 4; ++i) {
    const EquipBean& piece = p_.curHeroInfo.equips[i];
    if (piece.IsEmpty()) continue;
    worn = true;
    if (piece.level >= cap) continue;
    belowCap = true;
    const std::optional<int64_t> cost = NextStrengthCost(piece);
    // Each cost is compared with the full gold, not with what the other pieces would leave: with
    // 100 gold, two pieces at 60 each are both chosen. The running total is kept in Apply.
    if (cost && *cost <= gold) chosen.push_back(static_cast<int64_t>(i) + 1);
  }
  // The order selects the message: a hero without gear fails all three tests, and one whose pieces
  // are all at the cap fails the last two, so the most basic reason has to stand first.
  const std::optional<std::string> refusal =
      FirstRefusal({{[&] { return worn; }, "英雄還沒有裝備任何裝備"},
                    {[&] { return belowCap; }, "所有裝備均已強化到最大等級"},
                    {[&] { return !chosen.empty(); }, "金幣不足"}});
  if (refusal) {
    p_.client.overlay().Toast(*refusal);
    return;
  }
  RequestOnceStrong(chosen);
}

bool FormationEquipCase::RequestOnceStrong(const std::vector<int64_t>& slots) {
  FormationOnceStrong* once = onceStrong.get();
  if (!once || !p_.curHeroInfo.hid) return false;
  // The request names the hero by battle position, so a hero who has none cannot be sent.
  const auto at = p_.battleHerosPos.find(*p_.curHeroInfo.hid);
  if (at == p_.battleHerosPos.end()) {
    error(p_.host.log, "FormationPanel: the hero to strengthen is not in the line-up");
    return false;
  }
  using Once = GrowthStep<protocol::RequestEquipOnceStrong, OnceStrongContext>;
  Once::Send send{.requests = {},
                  .context = {.target = {.hid = *p_.curHeroInfo.hid, .pos = at->second},
                              .noted = NoteHero(p_.curHeroInfo),
                              .slots = {},
                              .eids = {},
                              .applied = 0},
                  .pay = {},
                  .order = GrowthOrder::AllAtOnce};
  // Requests, slots and instance ids are added together or not at all. Skipping an unfit slot in
  // just one of them would shift the index by which Apply matches a reply to its piece.
  for (int64_t slot : slots) {
    if (slot < 1 || slot > 4) continue;
    const EquipBean& piece = p_.curHeroInfo.equips[static_cast<std::size_t>(slot - 1)];
    if (piece.IsEmpty()) continue;
    send.requests.push_back({.item = 0, .index = at->second, .equip = slot});
    send.context.slots.push_back(slot);
    send.context.eids.push_back(*piece.eid);
  }
  return once->step.Start(std::move(send));
}

FormationOnceStrong::FormationOnceStrong(Client& c, FormationPanel& p, PageRedraw& page)
    : client(c),
      panel(p),
      step(c, page, p.strUp,
           {.checks = {},
            .build = {},
            .apply = [this](const protocol::EquipOnceStrongReply& r, OnceStrongContext& ctx, std::size_t i,
                            Deductions& pay) { Apply(r, ctx, i, pay); },
            .finished = [this](const OnceStrongContext& ctx, const GrowthOutcome&) { Finished(ctx); },
            .refused = {}}) {}

// One slot's success: its daily progress, its new level and its price; a grade the piece cannot have
// makes the slot count as failed.
void FormationOnceStrong::Apply(const protocol::EquipOnceStrongReply& r, OnceStrongContext& ctx,
                                std::size_t i, Deductions& pay) {
  host::LogSink& log = client.host.log;
  if (i >= ctx.slots.size()) return;
  const int64_t slot = ctx.slots[i];
  GameUser& user = client.Get<GameUser>();
  // Looked up anew for each reply, since the line-up can change between the tap and the answer.
  HeroBean* hero = LiveHero(user, ctx.target.hid).first;
  EquipBean* piece = hero ? &hero->equips[static_cast<std::size_t>(slot - 1)] : nullptr;
  // A hero who left or a slot that now holds another piece gets neither the level nor the price.
  if (!piece || piece->eid != ctx.eids[i]) {
    error(log, "RequestEquipUp: slot " + std::to_string(slot) + " no longer holds the piece it was sent for");
    return;
  }
  const int64_t cap = 2 * user.GetLordLevel();
  // A grade equal to the present level is accepted. For a piece at level 20 and lord level 30,
  // grades 20 to 60 pass.
  if (r.grade < piece->level || r.grade > cap) {
    error(log, "RequestEquipUp: grade " + std::to_string(r.grade) + " of slot " + std::to_string(slot) +
                   (r.grade < piece->level ? " is below the piece's level " + std::to_string(piece->level)
                                           : " is past twice the lord level, " + std::to_string(cap)));
    return;
  }
  // The run's gold is taken once at its end: this slot's price must fit what the earlier slots leave.
  int64_t owed = r.price;
  // Sums what earlier replies of this run already owe. With 100 gold held, 60 owed and a price of
  // 50, the total of 110 is above 100 and the slot is refused.
  for (const Deduction& d : pay)
    if (d.item == kGold) owed += d.amount;
  if (owed > user.GetItem(kGold)) {
    error(log, "RequestEquipUp: price " + std::to_string(r.price) + " of slot " + std::to_string(slot) +
                   " is above the gold held, " + std::to_string(user.GetItem(kGold)));
    return;
  }
  if (r.count > 0) client.host.hub.Broadcast(UpdateDailyTaskProgress{kStrengthTask, r.count});
  // Only recorded here; the next slot's reply finds it in the sum above.
  pay.push_back({kGold, r.price});
  // Goes straight into the live line-up record. The hero's stats and power still belong to the old
  // level until Finished rebuilds them.
  piece->level = r.grade;
  ++ctx.applied;
  // The effect plays only if the slot cost something and its hero is still the one on the visible
  // page.
  if (r.price != 0 && panel.IsShownNow() && panel.curHeroInfo.hid == ctx.target.hid)
    Replay(panel.EquipCase().slots[static_cast<std::size_t>(slot - 1)].fx);
}

// After the last reply (or the connection's end), the gold already taken: the hero recomputed once, its
// events, the strip's copies, and the gains shown while it is still the hero on the page.
void FormationOnceStrong::Finished(const OnceStrongContext& ctx) {
  if (ctx.applied == 0) return;
  GameUser& user = client.Get<GameUser>();
  // The hero may have left the line-up by the last reply. Position 0 then means there is nothing
  // to rebuild.
  const int64_t pos = LiveHero(user, ctx.target.hid).second;
  if (pos == 0) return;
  // Must be read before the rebuild, as the difference is what gets announced: 5000 before and
  // 5120 after send a total of 5120 and a change of 120.
  const int64_t before = user.GetTotalBattlePower();
  user.heros->RebuildHero(pos);
  const int64_t after = user.GetTotalBattlePower();
  // With no power before, there is no earlier value to compare with, and neither event is sent.
  if (before != 0) {
    client.host.hub.Broadcast(PromoteBattleEquip{static_cast<int64_t>(PromoteEquip::equipStr)});
    client.host.hub.Broadcast(TotalPowerChange{after, after - before});
  }
  // The strip shows nothing a piece's level changes: only the screen's copies of the hero are renewed.
  for (HeroBean& h : panel.battleHeros)
    if (h.hid == ctx.target.hid) h = *LiveHero(user, ctx.target.hid).first;
  // Also covers the case where the player has moved on to another hero: that hero's copy is then
  // renewed from its own live record.
  RenewShownHero(user, panel.curHeroInfo, panel.battleHeros);
  // The gains are drawn on this tab's stat texts, so they are skipped for another hero, another
  // tab or a hidden panel. A visible panel is still told to redraw.
  if (panel.curHeroInfo.hid != ctx.target.hid || !panel.IsShownNow() || panel.curTab != "裝備") {
    if (panel.IsShownNow()) panel.EquipCase().page->Changed();
    return;
  }
  // Compares with the stats noted at the tap, so one display covers the whole run and not each
  // slot.
  panel.Cases().ShowStatGains(panel.EquipCase().stats, ctx.target, ctx.noted);
  panel.EquipCase().page->Changed();
}

// ---- the masters window ----

void FormationEquipCase::ShowStrongWindow() {
  // The range excludes its end: worn(4, 6) tests gear indices 4 and 5. One empty piece makes the
  // set incomplete.
  const auto worn = [this](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
      if (p_.curHeroInfo.equips[i].IsEmpty()) return false;
    return true;
  };
  const bool equipment = worn(0, 4);
  const bool treasures = worn(4, 6);
  // One complete set is enough to open the window; the tabs of the incomplete set are grayed
  // below.
  if (!equipment && !treasures) {
    p_.client.overlay().Toast("裝備4件裝備或2件寶物可開啟");
    return;
  }
  SomeAidTools tools(p_.client);
  for (std::size_t i = 0; i < kMasterTabs.size(); ++i) {
    const bool open = kMasterTabs[i].treasure ? treasures : equipment;
    tools.GrayAndCancelClick(masterTabs[i].get(), !open, open);
  }
  // Filled before it is shown, and on a tab that is open: the equipment one if that set is
  // complete, otherwise the treasure one.
  FlushStrongWindow(std::string_view(equipment ? "裝備強化" : "寶物強化"));
  SetShown(p_.nodes_.strongWindows, true);
}

void FormationEquipCase::ResetSrTab() {
  // The strip exists only once Bind has run, so an earlier call does nothing.
  if (masterStrip) masterStrip->Reset();
}

void FormationEquipCase::HideStrongWindow() {
  ResetSrTab();
  // Must be cleared: FlushStrongWindow returns at once for the tab already selected, so a reopened
  // window would otherwise keep its old contents.
  p_.srTab = "";
  SetShown(p_.nodes_.strongWindows, false);
}

// The flag marks values held in tenths of a percent: key 51 with 25 reads as 2.5 percent, while
// key 40 with 120 is shown as 120. An unknown key gives an empty text.
std::string FormationEquipCase::GetStrByKeyValue(int64_t key, double value) {
  static const std::map<int64_t, std::pair<std::string_view, bool>> kTexts{
      {40, {"生命+", false}}, {41, {"攻擊+", false}}, {42, {"防御+", false}}, {47, {"初始怒氣+", false}},
      {55, {"物防+", false}}, {54, {"法防+", false}}, {51, {"傷害+", true}},  {52, {"減傷+", true}}};
  const auto it = kTexts.find(key);
  if (it == kTexts.end()) return "";
  const auto [label, percent] = it->second;
  if (percent) return std::string(label) + host::FormatNumber(value / 10) + "%";
  return std::string(label) + host::FormatNumber(value);
}

void FormationEquipCase::FlushStrongWindow(std::optional<std::string_view> tab) {
  FormationEquipCaseState& s = *this;
  if (tab) {
    // Tapping the selected tab changes nothing. A redraw of it is requested by passing no tab.
    if (p_.srTab && *p_.srTab == *tab) return;
    // Tested before the selection is touched, so a wrong name leaves the present tab in place.
    if (!FindMasterTab(*tab)) {
      p_.host.log.LogError("強化大師標簽錯誤：" + std::string(*tab));
      return;
    }
    ResetSrTab();
    if (s.masterStrip) s.masterStrip->Select(*tab);
    p_.srTab = std::string(*tab);
  }
  const MasterTab* t = p_.srTab ? FindMasterTab(*p_.srTab) : nullptr;
  // An empty name is the normal state of a closed window and returns quietly; only a name that is
  // set but unknown is logged.
  if (!t) {
    if (p_.srTab && !p_.srTab->empty()) p_.host.log.LogError("強化大師標簽錯誤：" + *p_.srTab);
    return;
  }
  RenewShownHero(p_.client.Get<GameUser>(), p_.curHeroInfo, p_.battleHeros);
  const HeroBean& hero = p_.curHeroInfo;
  const Parser& parser = p_.client.Get<Parser>();
  const ConfigTable& resonance = parser.Table(TableId::Resonance);
  // A hero without computed attributes counts as master level 0.
  const int64_t m = hero.attribute ? hero.attribute->strMaster[t->entry] : 0;
  // Row n's field: [[the value every piece needs for level n], [key, value, key, value ...]].
  const std::optional<ConfigRow> nextRow = resonance.Find(ConfigKey(m + 1));
  const ConfigValue next = nextRow ? nextRow->Array(t->field) : ConfigValue();
  const std::optional<int64_t> nextTarget = next.At(0).At(0).Int();
  // A next level needs a row with a target above the present level: at level 3, a row 4 starting
  // with 40 gives 3 < 40. A missing row, or a target of 0, counts as the top.
  const bool hasNext = next.Size() > 0 && nextTarget && m < *nextTarget;
  std::optional<ConfigRow> currentRow;
  // Level 0 has no bonuses to show, so no row is looked up and the current block stays hidden.
  if (m > 0) currentRow = parser.GetResonance(m);
  const ConfigValue current = currentRow ? currentRow->Array(t->field) : ConfigValue();

  const std::string head = std::string(t->name) + "大師";
  SetText(s.masterLevel, head + std::to_string(m) + "級");
  SetText(s.tips[0], m == 0 ? t->firstText : "");
  SetShown(s.current.block, m > 0);
  SetText(s.current.title, head + std::to_string(m) + "級別");
  SetText(s.tips[1], hasNext ? "" : t->topText);
  SetShown(s.next.block, hasNext);
  if (hasNext) SetText(s.next.title, head + std::to_string(m + 1) + "級別");
  const auto lines = [](const ConfigValue& list, FormationMasterBlockNodes& block) {
    if (list.Size() == 0) return;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
      const std::optional<int64_t> key = list.At(2 * i).Int();
      const std::optional<double> value = list.At(2 * i + 1).Number();
      host::Text* line = block.lines[i].get();
      if (!line) continue;
      line->node().SetActive(key && value);
      if (key && value) line->text = GetStrByKeyValue(*key, *value);
    }
  };
  if (m > 0) lines(current.At(1), s.current);
  if (hasNext) lines(next.At(1), s.next);

  // At the top there is no next target: the rows show this level's own threshold, the bar full.
  const int64_t target = hasNext ? *nextTarget : current.At(0).At(0).Int().value_or(0);
  Resource& resource = p_.client.Get<Resource>();
  SomeAidTools tools(p_.client);
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    FormationMasterRowNodes& n = s.rows[r];
    // The window has rows for four pieces; a treasure tab uses the first two and hides the others.
    const bool filled = t->treasure ? r < 2 : true;
    SetShown(n.row, filled);
    if (!filled) continue;
    const EquipBean& piece = hero.equips[t->treasure ? r + 4 : r];
    // An empty slot counts as 0 and still shows its progress towards the target.
    const int64_t value = piece.IsEmpty() ? 0 : (t->refine ? piece.grade : piece.level);
    SetText(n.value, std::to_string(value) + " / " + std::to_string(target));
    // Level 35 against a target of 40 fills 0.875 of the bar. A piece past the target is held at
    // 1, and a target of 0 gives an empty bar and no division.
    if (host::Node* bar = n.bar.get())
      if (auto* image = bar->Get<host::Image>())
        image->fillAmount =
            !hasNext ? 1.0 : (target > 0 ? std::clamp(static_cast<double>(value) / target, 0.0, 1.0) : 0.0);
    host::Node* particle = n.particle.get();
    // Unlike the slots of the tab, a row changes its piece with the master tab, so its particle is
    // always dropped and requested anew.
    if (particle) p_.showcase_.HideParticle(*particle);
    n.particle = {};
    if (piece.IsEmpty()) {
      SetNodeSprite(n.icon, {});
      SetShown(n.frame, false);
      SetText(n.name, "");
      continue;
    }
    const std::optional<ConfigRow> item = parser.GetItem(piece.id);
    SetNodeSprite(n.icon, resource.GetSprite(piece.id));
    SetNodeSprite(n.frame,
                  p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(piece.id).frame));
    SetShown(n.frame, true);
    SetText(n.name, item ? item->String("good").value_or("") : "");
    const int64_t quality = item ? item->Int("quality").value_or(0) : 0;
    if (quality >= 3)
      if (host::Node* holder = n.icon.get())
        if (host::Node* fx = p_.showcase_.GetParticle(quality, *holder, kRowParticleOrder))
          n.particle = host::NodeRef(*fx);
  }
}

}  // namespace client
