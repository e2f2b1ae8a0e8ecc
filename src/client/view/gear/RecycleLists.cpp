// The altar's list page: each tab's candidates from the bag, ticked on the decompose tabs (with the
// rarity warning) and picked on the others.
#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/GearPieces.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/RecyclePanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Builds the altar's list for the current tab and turns the player's choice into filled slots or
// one chosen item. ShowListPage has CollectResource fill resource_ with sorted ids, then a scroll
// view calls SetHeroItem, SetEquipItem or SetWingItem for a row. On the decompose tabs Tick edits
// ticks_, with ShowTip and ConfirmTip in between for rarer items, and ConfirmSelected copies
// ticks_ into slots_. On the other tabs a row's PickBtn acts directly. Taps hold ids or copies
// instead of pointers into the bag, because the bag may change while the list is open.
std::string Num(int64_t n) { return host::FormatNumber(n); }
constexpr std::array<std::string_view, 6> kPosName{"武器", "頭部", "戒指", "衣服", "攻擊寶物", "防御寶物"};

// A hero at level 1, grade 0, fate 1, fateexp 0 and gift 1 with all runes zero gives false; a
// single nonzero rune is enough for true. CollectResource uses this to keep untouched heroes off
// the rebirth list.
bool HasGrowth(const HeroBean& h) {
  return h.level > 1 || h.grade > 0 || h.fate > 1 || h.fateexp > 0 || h.gift > 1 ||
         std::any_of(h.giftrunes.begin(), h.giftrunes.end(), [](int64_t r) { return r != 0; });
}
}  // namespace

void RecyclePanel::BindList(host::Binder& b) {
  list_ = b.Require("List");
  listTitle_ = b.Require<host::Text>("List/Title");
  listScr_ = b.Require("List/Scr");
  b.Require<host::ScrollView>("List/Scr");
  bottom_ = b.Require("List/Bottom");
  listNum_ = b.Require<host::Text>("List/Bottom/Num");
  b.Tap("List/Bottom/ConfirmBtn", [this](host::Node&) { ConfirmSelected(); });
  TapBack(b, "List/BackBtn", [this](host::Node&) { HideListPage(); });
  tip_ = b.Require("List/Tip");
  tipText_ = b.Require<host::Text>("List/Tip/Text");
  tipMark_ = b.Require("List/Tip/Tick/Mark");
  b.Tap("List/Tip/Tick", [this](host::Node&) { SetIgnore(); });
  b.Tap("List/Tip/ConfirmBtn", [this](host::Node&) { ConfirmTip(); });
  TapBack(b, "List/Tip/BackBtn", [this](host::Node&) { CancelTip(); });
}

// Used for ordering only. A quality 4 hero whose row has wake 1 and whose gift has reached
// kMaxGift ranks as 5, above the other 4s; an id without a row ranks as 0.
int64_t RecyclePanel::HeroSortQuality(const HeroBean& hero) const {
  const auto row = client.Get<Parser>().Heroes().Find(hero.id);
  if (!row) return 0;
  int64_t quality = row->Int("quality").value_or(0);
  if (quality == 4 && row->Int("wake").value_or(0) == 1 && hero.gift >= kMaxGift) quality = 5;
  return quality;
}

// Quality leads and level and grade break ties: quality 4, level 30, grade 2 weighs 40000 + 60 +
// 20 = 40080. That holds while level * 2 + grade * 10 stays under 10000. Equal weights give false
// in both directions, which the sort needs from its comparison.
bool RecyclePanel::GetHeroWeight(int64_t qa, const HeroBean& a, int64_t qb, const HeroBean& b,
                                 bool descending) {
  const int64_t wa = qa * 10000 + a.level * 2 + a.grade * 10;
  const int64_t wb = qb * 10000 + b.level * 2 + b.grade * 10;
  return descending ? wa > wb : wa < wb;
}

// Quality 4, level 50, grade 3 and cast 2 weigh 8000 + 50 + 120 + 10 = 8180. The wing's grow and
// rubies do not count, and an id without an item row has quality 0.
int64_t RecyclePanel::GetWingWeight(const altar::WingChoice& w) const {
  const auto row = client.Get<Parser>().Items().Find(w.id);
  return (row ? row->Int("quality").value_or(0) : 0) * 2000 + w.level + w.grade * 40 + w.cast * 5;
}

// Types run from 1 to 4, so type 1 reads entry 0. Anything else, including the 0 that SetHeroItem
// passes for a hero without a row, is logged and shown as empty text.
std::string RecyclePanel::GetHeroType(int64_t type) const {
  static constexpr std::array<std::string_view, 4> kTypes{"物攻型", "法攻型", "防御型", "輔助型"};
  if (type < 1 || type > 4) {
    error(host.log, "無法獲得英雄類型：" + Num(type));
    return "";
  }
  return std::string(kTypes[static_cast<std::size_t>(type - 1)]);
}

// Rebuilds the candidates from the bag as it is now. All three containers are cleared before the
// tab is checked, so without a current tab the list is empty rather than left over from the
// previous one.
void RecyclePanel::CollectResource() {
  resource_.clear();
  resourceQuality_.clear();
  packWings_.clear();
  const auto& tab = curTab();
  if (!tab) return;
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  if (*tab == kHeroDown || *tab == kConvert || *tab == kHeroRebirth) {
    struct Entry {
      const HeroBean* hero;
      int64_t sortQuality;
    };
    std::vector<Entry> entries;
    if (const auto* heroes = user.GetPackHeros())
      for (const auto& [key, hero] : *heroes) {
        // An entry without its own id is skipped, since ticks, slots and picks all refer to heroes
        // by hid.
        if (!hero.hid) continue;
        const auto row = parser.Heroes().Find(hero.id);
        const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
        // Only a quality 4 hero that IsPristineHero accepts can be converted.
        if (*tab == kConvert && !(quality == 4 && IsPristineHero(hero, hero.id))) continue;
        if (*tab == kHeroRebirth && !HasGrowth(hero)) continue;
        // Stores the plain quality, not the sorting one: a hero lifted to 5 by HeroSortQuality is
        // still 4 for the rarity checks in Tick and AutoAdd.
        resourceQuality_[*hero.hid] = quality;
        entries.push_back({&hero, HeroSortQuality(hero)});
      }
    // Rebirth lists the strongest heroes first. Decompose and convert list the weakest first, and
    // AutoAdd relies on that order because it fills the slots from the front.
    const bool descending = *tab == kHeroRebirth;
    std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
      return GetHeroWeight(a.sortQuality, *a.hero, b.sortQuality, *b.hero, descending);
    });
    for (const Entry& e : entries) resource_.push_back(*e.hero->hid);
    return;
  }
  if (*tab == kEquipDown || *tab == kTreRebirth) {
    std::vector<const EquipBean*> pieces;
    if (const auto* equips = user.GetPackEquips())
      for (const auto& [key, piece] : *equips) {
        if (!piece.eid) continue;
        const auto row = parser.Equipment().Find(piece.id);
        const int64_t position = row ? row->Int("position").value_or(0) : 0;
        // Positions 1 to 4 can be decomposed and those above 4 reborn, the latter only if
        // IsCleanPiece is false. A piece without an equipment row gets position 0 and so appears
        // on neither tab.
        if (*tab == kEquipDown && (position < 1 || position > 4)) continue;
        if (*tab == kTreRebirth && (position <= 4 || IsCleanPiece(piece))) continue;
        const auto item = parser.Items().Find(piece.id);
        resourceQuality_[*piece.eid] = item ? item->Int("quality").value_or(0) : 0;
        pieces.push_back(&piece);
      }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const EquipBean* a, const EquipBean* b) { return a->id < b->id; });
    for (const EquipBean* p : pieces) resource_.push_back(*p->eid);
    return;
  }
  // Reached on a tab handled by neither branch above, which is how the wing tab gets here. The
  // wings are copied into packWings_, and resource_ is filled after the sort so that both share
  // the same index.
  if (const auto* wings = user.GetPackWings())
    for (const auto& [key, w] : *wings) {
      if (!w.eid) continue;
      packWings_.push_back(
          {w.id, *w.eid, w.level, w.grade, w.grow, w.cast, {w.rubies.begin(), w.rubies.end()}});
    }
  std::stable_sort(packWings_.begin(), packWings_.end(),
                   [this](const altar::WingChoice& a, const altar::WingChoice& b) {
                     return GetWingWeight(a) > GetWingWeight(b);
                   });
  for (const auto& w : packWings_) resource_.push_back(w.eid);
}

// Does nothing while ignoreAdd_ is set. CollectResource has to run before the scroll view starts,
// because the row count comes from resource_.
void RecyclePanel::ShowListPage() {
  if (ignoreAdd_) return;
  const auto& tab = curTab();
  if (!tab) return;
  CollectResource();
  const bool decompose = *tab == kHeroDown || *tab == kEquipDown;
  ticks_.clear();
  // The ticks start from what the slots already hold, so reopening the list shows the earlier
  // choice still marked.
  if (decompose)
    for (int64_t id : SlotIds()) ticks_.insert(id);
  SetShown(pages_[*tab], false);
  SetShown(list_, true);
  SetShown(tip_, false);
  SetText(listTitle_, *tab == kWingDown                             ? "選擇神翼"
                      : (*tab == kEquipDown || *tab == kTreRebirth) ? "選擇裝備"
                                                                    : "選擇英雄");
  SetShown(bottom_, decompose);
  host::Node* list = listScr_.get();
  if (list) {
    const int count = static_cast<int>(resource_.size());
    if (*tab == kWingDown)
      host.scene.StartScrollView(
          *list, wingItem_, [this](host::Node& row, int i) { SetWingItem(row, i); }, count);
    else if (*tab == kEquipDown || *tab == kTreRebirth)
      host.scene.StartScrollView(
          *list, equipItem_, [this](host::Node& row, int i) { SetEquipItem(row, i); }, count);
    else
      host.scene.StartScrollView(
          *list, heroItem_, [this](host::Node& row, int i) { SetHeroItem(row, i); }, count);
  }
  FlushTotalNum();
}

// Leaves without confirming: ticks_ goes back to the slots' contents. With 11 and 12 in the slots
// and 13 newly ticked, going back leaves {11, 12}. The pick buttons also close the list through
// here.
void RecyclePanel::HideListPage() {
  CancelTip();
  ticks_.clear();
  for (int64_t id : SlotIds()) ticks_.insert(id);
  SetShown(list_, false);
  if (const auto& tab = curTab()) SetShown(pages_[*tab], true);
}

// Redraws the rows without collecting again, so a tick changes neither the order nor the number of
// rows.
void RecyclePanel::DrawRows() {
  if (host::Node* list = listScr_.get())
    host.scene.FreshScrollView(*list, static_cast<int>(resource_.size()));
}

void RecyclePanel::FlushTotalNum() { SetText(listNum_, Num(static_cast<int64_t>(ticks_.size()))); }

void RecyclePanel::SetHeroItem(host::Node& row, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= resource_.size()) return;
  const int64_t hid = resource_[static_cast<std::size_t>(index)];
  // The hero may have left the bag since the list was collected; the row is then left as it was.
  const HeroBean* hero = PackHero(hid);
  if (!hero) return;
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools{client};
  const auto heroRow = parser.Heroes().Find(hero->id);
  const int64_t quality = heroRow ? heroRow->Int("quality").value_or(0) : 0;
  SetCellSprite(
      row, "Icon",
      host.resources.LoadSpriteFromBundle("headpic", heroRow ? heroRow->String("headpic").value_or("") : ""));
  SetCellSprite(
      row, "Icon/Frame",
      host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(hero->id, hero->gift).frame));
  SetCellText(row, "Name", tools.PaintHeroName(hero->id, hero->grade, hero->gift));
  ShowCellPart(row, "Plus", quality == 6 && hero->grade != 0);
  SetCellText(row, "Plus", "+" + Num(hero->grade));
  SetCellText(row, "Type", GetHeroType(heroRow ? heroRow->Int("type").value_or(0) : 0));
  SetCellText(row, "Lv", Num(hero->level));
  SetCellText(row, "Fate", Num(hero->fate));
  const auto gift = parser.Gift().Find(hero->gift);
  SetCellText(row, "Gift", gift ? gift->String("des").value_or("") : "");
  SetCellText(row, "Grade", Num(hero->grade));
  const auto& tab = curTab();
  const bool decompose = tab && *tab == kHeroDown;
  ShowCellPart(row, "Tick", decompose);
  // The mark is read from ticks_ at each draw, so changing the set and calling DrawRows is enough
  // to update it.
  ShowCellPart(row, "Tick/Mark", ticks_.count(hid) > 0);
  ShowCellPart(row, "PickBtn", !decompose);
  if (!behaviour_) return;
  if (decompose) {
    behaviour_->BindTap(row, [this, hid](host::Node&) { Tick(hid, nullptr); });
  } else {
    // On the pick tabs the row itself does nothing when tapped; only its PickBtn acts.
    behaviour_->BindTap(row, [](host::Node&) {});
    if (host::Node* pick = row.Find("PickBtn"))
      behaviour_->BindTap(*pick, [this, hid](host::Node&) {
        const auto& now = curTab();
        if (!now) return;
        // Converting hands the hero to AskSwitchHeroes and returns, leaving chosen_ alone. For
        // rebirth chosen_ is set first, because FlushHeroRebirth reads it.
        if (*now == kConvert) {
          AskSwitchHeroes(hid);
          return;
        }
        chosen_ = hid;
        HideListPage();
        FlushHeroRebirth();
      });
  }
}

void RecyclePanel::SetEquipItem(host::Node& row, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= resource_.size()) return;
  const int64_t eid = resource_[static_cast<std::size_t>(index)];
  const EquipBean* piece = PackEquip(eid);
  if (!piece) return;
  const Parser& parser = client.Get<Parser>();
  SomeAidTools tools{client};
  SetCellSprite(row, "Icon", client.Get<Resource>().GetSprite(piece->id));
  SetCellSprite(row, "Icon/Frame",
                host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(piece->id).frame));
  const auto equipRow = parser.Equipment().Find(piece->id);
  const int64_t position = equipRow ? equipRow->Int("position").value_or(0) : 0;
  // Position 2 gives entry 1 and a name starting with "[頭部]". Outside 1 to 6 the text between the
  // brackets is empty.
  const std::string pos =
      position >= 1 && position <= 6 ? std::string(kPosName[static_cast<std::size_t>(position - 1)]) : "";
  SetCellText(row, "Name", "[" + pos + "]" + tools.PaintItemName(piece->id, piece->grade));
  SetCellText(row, "Lv", "等級: " + Num(piece->level));
  // At zero an empty text is written instead of skipping the cell, so a row drawn again does not
  // keep an earlier piece's text.
  SetCellText(row, "Grade", piece->grade > 0 ? "精煉" + Num(piece->grade) + "階" : "");
  SetCellText(row, "Wake", piece->wake > 0 ? "覺醒" + Num(piece->wake) + "星" : "");
  const auto& tab = curTab();
  const bool decompose = tab && *tab == kEquipDown;
  ShowCellPart(row, "Tick", decompose);
  ShowCellPart(row, "Tick/Mark", ticks_.count(eid) > 0);
  ShowCellPart(row, "PickBtn", !decompose);
  if (!behaviour_) return;
  if (decompose) {
    behaviour_->BindTap(row, [this, eid](host::Node&) { Tick(eid, nullptr); });
  } else {
    behaviour_->BindTap(row, [](host::Node&) {});
    if (host::Node* pick = row.Find("PickBtn"))
      behaviour_->BindTap(*pick, [this, eid](host::Node&) {
        chosen_ = eid;
        HideListPage();
        FlushTreRebirth();
      });
  }
}

void RecyclePanel::SetWingItem(host::Node& row, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= packWings_.size()) return;
  // Copied because the tap below outlives this call, and the next CollectResource clears
  // packWings_.
  const altar::WingChoice w = packWings_[static_cast<std::size_t>(index)];
  Resource& resource = client.Get<Resource>();
  SetCellSprite(row, "Icon", resource.GetSprite(w.id));
  SetCellSprite(row, "Icon/Frame", resource.GetFrame(w.id));
  SetCellText(row, "Icon/Lv", Num(w.level) + "級");
  SetCellText(row, "Name", SomeAidTools{client}.PaintItemName(w.id, w.grade));
  SetCellText(row, "Fly", "飛升等級:" + Num(w.grow));
  SetCellText(row, "Star", "星級:" + Num(w.grade));
  SetCellText(row, "God", "神鑄等級:" + Num(w.cast));
  SetCellText(
      row, "Gems",
      "寶石數量:" + Num(std::count_if(w.rubies.begin(), w.rubies.end(), [](int64_t g) { return g != 0; })));
  if (!behaviour_) return;
  if (host::Node* pick = row.Find("PickBtn"))
    behaviour_->BindTap(*pick, [this, w](host::Node&) {
      wing_ = w;
      HideListPage();
      FlushWingRebirth();
    });
}

void RecyclePanel::Tick(int64_t id, host::Node*) {
  const auto& tab = curTab();
  // While a warning is open, tipFor_ holds the id it asks about and further taps are ignored.
  if (!tab || tipFor_) return;
  const bool heroes = *tab == kHeroDown;
  // Unticking comes first, so neither the slot limit nor the rarity warning can stand in its way.
  if (ticks_.erase(id) > 0) {
    FlushTotalNum();
    DrawRows();
    return;
  }
  // The limit is tested before the rarity, so the player is not asked about an item that could not
  // be added.
  if (ticks_.size() >= kSlots) {
    client.overlay().Toast(heroes ? "選擇的英雄不能超過5個" : "選擇的裝備不能超過5個");
    return;
  }
  // Quality 3 and above asks first, unless the warning was switched off for that kind; 2 and below
  // is ticked at once. An id missing from the map reads as 0.
  const bool rare = resourceQuality_[id] > 2;
  if (rare && !(heroes ? noHeroWarning_ : noEquipWarning_)) {
    // The id is not ticked yet: ShowTip keeps it in tipFor_ and ConfirmTip adds it.
    ShowTip(heroes ? "你選擇的材料里含有稀有品質的英雄" : "你選擇的材料里含有稀有品質的裝備", id);
    return;
  }
  ticks_.insert(id);
  FlushTotalNum();
  DrawRows();
}

// Starts with the "ignore" mark off each time, so an earlier mark does not carry over to this
// question.
void RecyclePanel::ShowTip(std::string_view text, int64_t id) {
  tipFor_ = id;
  tipTick_ = false;
  SetShown(tipMark_, false);
  SetText(tipText_, text);
  SetShown(tip_, true);
}

void RecyclePanel::SetIgnore() {
  tipTick_ = !tipTick_;
  SetShown(tipMark_, tipTick_);
}

void RecyclePanel::ConfirmTip() {
  SetShown(tip_, false);
  // Takes the id and clears tipFor_ in one step, so Tick accepts taps again even if the method
  // returns early below.
  const std::optional<int64_t> id = std::exchange(tipFor_, std::nullopt);
  const auto& tab = curTab();
  if (!id || !tab) return;
  // The "ignore" mark takes effect only here, on confirming, and separately for heroes and
  // equipment.
  if (tipTick_) (*tab == kHeroDown ? noHeroWarning_ : noEquipWarning_) = true;
  if (ticks_.size() >= kSlots) return;
  ticks_.insert(*id);
  FlushTotalNum();
  DrawRows();
}

// Drops the pending id without ticking it. Leaving or confirming the list comes through here too,
// so no question outlives the page.
void RecyclePanel::CancelTip() {
  tipFor_.reset();
  SetShown(tip_, false);
}

void RecyclePanel::ConfirmSelected() {
  CancelTip();
  slots_ = {};
  std::size_t i = 0;
  // The set runs in ascending order, so ticks 9, 4 and 7 fill the first slots as 4, 7, 9 and the
  // rest stay empty. Slots are packed from the front, whatever gaps there were before.
  for (int64_t id : ticks_)
    if (i < kSlots) slots_[i++] = id;
  SetShown(list_, false);
  const auto& tab = curTab();
  if (!tab) return;
  SetShown(pages_[*tab], true);
  // The page is redrawn from the new slots; the other tabs do not use them here.
  if (*tab == kHeroDown) FlushHeroResolve();
  if (*tab == kEquipDown) FlushEquipResolve();
}

}  // namespace client
