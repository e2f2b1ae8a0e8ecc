// The altar's five decompose and rebirth pages and their requests.
#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/Open.h"
#include "client/view/gear/RecyclePanel.h"
#include "client/view/pve/Open.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Binds and draws the altar's pages for taking heroes and equipment apart and for the hero,
// treasure and wing rebirths. BindPages must run first, since the Flush methods draw into the
// nodes it stores. The decompose pages draw from slots_, the hero and treasure rebirths from
// chosen_ and the wing page from wing_. Each Flush looks its selection up in the bag again and
// drops what is gone, so it can be called after any change. AutoAdd fills the slots without the
// list page, and the Request methods pass a tap on to their request objects.
std::string Num(int64_t n) { return host::FormatNumber(n); }
// Item ids whose held counts the hero and equipment pages show.
constexpr int64_t kSoulChip = 13, kPrestige = 18;
}  // namespace

void RecyclePanel::BindPages(host::Binder& b) {
  // The text is looked up when the button is tapped, not while binding; a missing row or field
  // gives an empty text.
  const auto rules = [this](std::string_view field) {
    const auto row = client.Get<Parser>().GetRules(1);
    return row ? row->String(field).value_or("") : std::string();
  };
  // The tap keeps its own copies of title, field and rules, because this helper and its arguments
  // are gone by the time the button is pressed.
  const auto help = [&](std::string_view tab, std::string_view path, std::string field) {
    const std::string title(tab);
    b.Tap("Normal/Cont/" + title + "/" + std::string(path),
          [this, title, field, rules](host::Node&) { ShowHelp(title, rules(field)); });
  };
  help(kHeroDown, "HelpBtn", "recovery1");
  help(kEquipDown, "HelpBtn", "recovery2");
  help(kConvert, "HelpBtn", "transfor");
  // On the rebirth pages the button sits under None, so it shows only while nothing is chosen.
  help(kHeroRebirth, "None/HelpBtn", "reborn1");
  help(kTreRebirth, "None/HelpBtn", "reborn2");
  b.Require("Normal/Cont/神翼分解/None/HelpBtn");  // the wing page's help has no text

  BindHeroDownPage(b);
  BindEquipDownPage(b);
  BindRebirthPages(b);
}

// Hero decomposition: the soul count, the shop and the slots, each with its model.
void RecyclePanel::BindHeroDownPage(host::Binder& b) {
  // The tab's name is also the name of its page node, so renaming one means renaming the other.
  const std::string hd = "Normal/Cont/" + std::string(kHeroDown);
  soulNum_ = b.Require<host::Text>(hd + "/Num");
  b.Tap(hd + "/AddBtn", [this](host::Node&) { AutoAdd(); });
  b.Tap(hd + "/ResolveBtn", [this](host::Node&) { ShowPop(); });
  b.Tap(hd + "/StoreBtn", [this](host::Node&) { SoulStoreExPanelCreate(client); });
  if (auto* image = b.Require<host::Image>(hd + "/StoreBtn").get())
    image->sprite = host.resources.LoadSpriteFromBundle("ui_recycle", "按鈕_英雄");
  // Cleared so that binding again does not append a second set. FlushHeroResolve indexes slots_ by
  // position in this vector, so the two must keep the same order and size.
  heroSlots_.clear();
  for (std::size_t i = 0; i < kSlots; ++i) {
    // Nodes count from 1 and slots from 0: slot 0 is "Cont/1", with the effect "fenjietexiao01".
    const std::string at = hd + "/Cont/" + std::to_string(i + 1);
    HeroSlot s;
    s.node = b.Require(at);
    s.add = b.Tap(at + "/AddBtn", [this](host::Node&) { ShowListPage(); });
    // Captures the index rather than the HeroSlot, which is moved into the vector below and may
    // move again as the vector grows.
    s.heroBtn = b.Tap(at + "/HeroBtn", [this, i](host::Node&) {
      if (!slots_[i] || ignoreAdd_) return;
      // The tick goes first, while the slot still holds the id to erase. If it stayed, the next
      // confirm would put the hero back.
      ticks_.erase(*slots_[i]);
      slots_[i].reset();
      ReturnShowcase(heroSlots_[i].showcase);
      FlushHeroResolve();
    });
    s.showcase = b.Require(at + "/HeroBtn/Showcase");
    s.name = b.Require<host::Text>(at + "/HeroBtn/Text");
    s.fx = b.Require(at + "/HeroBtn/fenjietexiao0" + std::to_string(i + 1));
    heroSlots_.push_back(std::move(s));
  }
}

// Equipment decomposition: the prestige count, the shop and the slots.
void RecyclePanel::BindEquipDownPage(host::Binder& b) {
  const std::string ed = "Normal/Cont/" + std::string(kEquipDown);
  prestigeNum_ = b.Require<host::Text>(ed + "/Num");
  equipFx_ = b.Require(ed + "/Fx");
  b.Tap(ed + "/AddBtn", [this](host::Node&) { AutoAdd(); });
  b.Tap(ed + "/ResolveBtn", [this](host::Node&) { ShowPop(); });
  b.Tap(ed + "/StoreBtn", [this](host::Node&) { GodlyshopPanelCreate(client); });
  // Follows the same rule as the hero slots: one entry per slot, in the order of slots_.
  equipSlots_.clear();
  for (std::size_t i = 0; i < kSlots; ++i) {
    const std::string at = ed + "/Cont/" + std::to_string(i + 1);
    EquipSlot s;
    s.node = b.Require(at);
    s.add = b.Tap(at + "/AddBtn", [this](host::Node&) { ShowListPage(); });
    s.image = b.Require(at + "/Image");
    s.icon = b.Require<host::Image>(at + "/Image/Icon");
    s.secondImage = b.Require(at + "/Image/Image");
    s.name = b.Require<host::Text>(at + "/Image/Text");
    s.btn = b.Tap(at + "/Image/Btn", [this, i](host::Node&) {
      // An empty slot has nothing to take out, and while ignoreAdd_ is set the selection must stay
      // as it is.
      if (!slots_[i] || ignoreAdd_) return;
      ticks_.erase(*slots_[i]);
      slots_[i].reset();
      FlushEquipResolve();
    });
    s.fx = b.Require(at + "/Fx");
    equipSlots_.push_back(std::move(s));
  }
}

// The hero, treasure and wing rebirths: an empty page or the one chosen, with its figures.
void RecyclePanel::BindRebirthPages(host::Binder& b) {
  const std::string hr = "Normal/Cont/" + std::string(kHeroRebirth);
  rhNone_ = b.Require(hr + "/None");
  b.Tap(hr + "/None/AddBtn", [this](host::Node&) { ShowListPage(); });
  rhHero_ = b.Require(hr + "/Hero");
  // Tapping the model opens the list again, so another hero can be picked without emptying the
  // page first.
  rhShowcase_ = b.Tap(hr + "/Hero/Showcase", [this](host::Node&) { ShowListPage(); });
  rhFx_ = b.Require(hr + "/Hero/Fx");
  rhName_ = b.Require<host::Text>(hr + "/Hero/Text");
  rhLv_ = b.Require<host::Text>(hr + "/Hero/Btm/Lv");
  rhGrade_ = b.Require<host::Text>(hr + "/Hero/Btm/Grade");
  rhFate_ = b.Require<host::Text>(hr + "/Hero/Btm/Fate");
  rhFateValue_ = b.Require<host::Text>(hr + "/Hero/Btm/FateValue");
  rhGift_ = b.Require<host::Text>(hr + "/Hero/Btm/Gift");
  // The decompose and rebirth buttons of all five pages open the popup through this same call,
  // without saying which page they belong to.
  b.Tap(hr + "/Hero/Btm/RebirthBtn", [this](host::Node&) { ShowPop(); });

  const std::string tr = "Normal/Cont/" + std::string(kTreRebirth);
  rtNone_ = b.Require(tr + "/None");
  b.Tap(tr + "/None/AddBtn", [this](host::Node&) { ShowListPage(); });
  rtTre_ = b.Require(tr + "/Tre");
  rtName_ = b.Require<host::Text>(tr + "/Tre/Text");
  // The picture node is used twice: as the button that reopens the list and, below, as the image
  // that shows the treasure.
  rtPicture_ = b.Tap(tr + "/Tre/Tre", [this](host::Node&) { ShowListPage(); });
  rtImage_ = b.Require<host::Image>(tr + "/Tre/Tre");
  rtGlow_ = b.Require(tr + "/Tre/Tre/Fx");
  rtShade_ = b.Require(tr + "/Tre/Shade");
  rtFx_ = b.Require(tr + "/Tre/Fx");
  rtLv_ = b.Require<host::Text>(tr + "/Tre/Btm/Lv");
  rtGrade_ = b.Require<host::Text>(tr + "/Tre/Btm/Grade");
  b.Tap(tr + "/Tre/Btm/RebirthBtn", [this](host::Node&) { ShowPop(); });

  const std::string wd = "Normal/Cont/" + std::string(kWingDown);
  rwNone_ = b.Require(wd + "/None");
  b.Tap(wd + "/None/AddBtn", [this](host::Node&) { ShowListPage(); });
  rwWing_ = b.Require(wd + "/Wing");
  rwFx_ = b.Require(wd + "/Wing/Fx");
  rwShowcase_ = b.Tap(wd + "/Wing/Showcase", [this](host::Node&) { ShowListPage(); });
  rwName_ = b.Require<host::Text>(wd + "/Wing/Text");
  b.Tap(wd + "/Wing/Btm/RebirthBtn", [this](host::Node&) { ShowPop(); });
  rwLv_ = b.Require<host::Text>(wd + "/Wing/Btm/Lv");
  rwGod_ = b.Require<host::Text>(wd + "/Wing/Btm/God");
  rwStar_ = b.Require<host::Text>(wd + "/Wing/Btm/Star");
  rwFly_ = b.Require<host::Text>(wd + "/Wing/Btm/Fly");
  rwNum_ = b.Require<host::Text>(wd + "/Wing/Btm/Num");
}

// Redraws the count and each slot from slots_. Call it after any change to the slots or the bag.
void RecyclePanel::FlushHeroResolve() {
  SetText(soulNum_, "X" + Num(client.Get<GameUser>().GetItem(kSoulChip)));
  SomeAidTools tools{client};
  for (std::size_t i = 0; i < heroSlots_.size(); ++i) {
    HeroSlot& s = heroSlots_[i];
    const HeroBean* hero = slots_[i] ? PackHero(*slots_[i]) : nullptr;
    // The slot names a hero the bag no longer holds. Slot and tick are both cleared, so the id is
    // neither drawn nor put back by a later confirm.
    if (slots_[i] && !hero) {
      error(host.log,
            "RecyclePanel: hero " + Num(*slots_[i]) + " is no longer in the bag; its slot is emptied");
      ticks_.erase(*slots_[i]);
      slots_[i].reset();
    }
    // Exactly one of the two shows: the add button on an empty slot, the hero button on a filled
    // one.
    SetShown(s.add, !hero);
    SetShown(s.heroBtn, hero != nullptr);
    if (!hero) {
      // An empty slot gives its model back, so the previous hero does not stay on show.
      ReturnShowcase(s.showcase);
      continue;
    }
    SetText(s.name, tools.PaintHeroName(hero->id, hero->grade, hero->gift));
    if (host::Node* sc = s.showcase.get()) ShowHeroPrefab(hero->id, hero->gift, *sc, 1000);
  }
}

// Leaves the holder with the glow for this quality, or with none outside 3 to 5. Children are
// matched by name: for quality 4 a child named "4" stays and the others are hidden; for quality 2
// all of them are hidden.
void RecyclePanel::PlaceGlow(const host::NodeRef& holder, int64_t quality) {
  host::Node* h = holder.get();
  if (!h) return;
  const std::string want = quality >= 3 && quality <= 5 ? Num(quality) : "";
  // Collected first and hidden after the loop, so that hiding a glow cannot disturb the child list
  // while it is being walked.
  std::vector<host::Node*> others;
  bool kept = false;
  for (const auto& child : h->children()) {
    if (!want.empty() && child->name == want && !kept)
      kept = true;
    else
      others.push_back(child.get());
  }
  for (host::Node* other : others) glows_.HideParticle(*other);
  // A glow is fetched only if none was kept, so repeated redraws do not pile them up.
  if (!kept && !want.empty()) glows_.GetParticle(quality, *h);
}

void RecyclePanel::FlushEquipResolve() {
  SetText(prestigeNum_, "X" + Num(client.Get<GameUser>().GetItem(kPrestige)));
  SomeAidTools tools{client};
  Resource& resource = client.Get<Resource>();
  const Parser& parser = client.Get<Parser>();
  for (std::size_t i = 0; i < equipSlots_.size(); ++i) {
    EquipSlot& s = equipSlots_[i];
    const EquipBean* piece = slots_[i] ? PackEquip(*slots_[i]) : nullptr;
    if (slots_[i] && !piece) {
      error(host.log,
            "RecyclePanel: piece " + Num(*slots_[i]) + " is no longer in the bag; its slot is emptied");
      ticks_.erase(*slots_[i]);
      slots_[i].reset();
    }
    SetShown(s.add, !piece);
    SetShown(s.image, piece != nullptr);
    if (!piece) {
      // Quality 0 asks for no glow, which clears the one an earlier piece left.
      PlaceGlow(s.fx, 0);
      continue;
    }
    SetSprite(s.icon, resource.GetSprite(piece->id, true));
    // Makes the icon opaque again, whatever alpha it was left with.
    if (host::Image* icon = s.icon.get()) icon->color.a = 255;
    SetShown(s.secondImage, true);
    SetText(s.name, tools.PaintItemName(piece->id, piece->grade));
    // The quality comes from the item table, as in CollectResource, and a missing row counts as 0,
    // without a glow.
    const auto row = parser.Items().Find(piece->id);
    PlaceGlow(s.fx, row ? row->Int("quality").value_or(0) : 0);
  }
}

// Gives the models back but keeps slots_ and ticks_, so FlushHeroResolve can draw the same
// selection again.
void RecyclePanel::HideHeroResolve() {
  for (HeroSlot& s : heroSlots_) ReturnShowcase(s.showcase);
}

void RecyclePanel::FlushHeroRebirth() {
  const HeroBean* hero = chosen_ ? PackHero(*chosen_) : nullptr;
  // chosen_ holds a hid here and an eid on the treasure page. An id that is not found is
  // forgotten, and the page falls back to its empty state.
  if (chosen_ && !hero) chosen_.reset();
  SetShown(rhNone_, !hero);
  SetShown(rhHero_, hero != nullptr);
  if (!hero) {
    ReturnShowcase(rhShowcase_);
    return;
  }
  if (host::Node* sc = rhShowcase_.get()) ShowHeroPrefab(hero->id, hero->gift, *sc, 1400);
  SetText(rhName_, SomeAidTools{client}.PaintHeroName(hero->id, hero->grade, hero->gift));
  SetText(rhLv_, Num(hero->level));
  SetText(rhGrade_, Num(hero->grade));
  SetText(rhFate_, Num(hero->fate));
  SetText(rhFateValue_, Num(hero->fateexp));
  SetText(rhGift_, Num(hero->gift));
}

// Only the model is given back; chosen_ stays for the next FlushHeroRebirth.
void RecyclePanel::HideHeroRebirth() { ReturnShowcase(rhShowcase_); }

void RecyclePanel::FlushTreRebirth() {
  const EquipBean* tre = chosen_ ? PackEquip(*chosen_) : nullptr;
  if (chosen_ && !tre) chosen_.reset();
  SetShown(rtNone_, !tre);
  SetShown(rtTre_, tre != nullptr);
  if (!tre) {
    // Without a treasure the glow goes too, taken from the last child until none is left.
    if (host::Node* g = rtGlow_.get())
      while (g->childCount() > 0) g->GetChild(g->childCount() - 1)->Destroy();
    return;
  }
  SetSprite(rtImage_, client.Get<Resource>().GetSprite(tre->id, true));
  if (host::Image* image = rtImage_.get()) image->color.a = 255;
  SetShown(rtPicture_, true);
  SetShown(rtShade_, true);
  SetText(rtName_, SomeAidTools{client}.PaintItemName(tre->id, tre->grade));
  const auto row = client.Get<Parser>().Items().Find(tre->id);
  const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  // The treasure's glow is made for it, not taken from the pool.
  if (host::Node* g = rtGlow_.get()) {
    const std::string want = quality >= 3 && quality <= 5 ? Num(quality) : "";
    // A single child with the wanted name is already right and is kept, so a redraw does not
    // restart it. Anything else is removed before a new one is made.
    if (!(g->childCount() == 1 && g->GetChild(0)->name == want)) {
      while (g->childCount() > 0) g->GetChild(g->childCount() - 1)->Destroy();
      if (!want.empty()) {
        // Quality 3, 4 or 5 picks effect 0, 1 or 2. The subtraction stays in range because want is
        // empty for any other quality.
        host::Prefab prefab = host.resources.LoadAssetFromBundle(
            EffectPool::kEffectBundle, EffectPool::kEffects[static_cast<std::size_t>(quality - 3)]);
        if (host::Node* fx = host.scene.Instantiate(prefab, g)) {
          // This name is what the next redraw compares with to decide whether the glow can stay.
          fx->name = want;
          fx->localPosition = {};
        }
      }
    }
  }
  SetText(rtLv_, Num(tre->level));
  SetText(rtGrade_, Num(tre->grade));
}

void RecyclePanel::FlushWingRebirth() {
  // An open confirm popup keeps the returns it lists, which its confirm sends for and credits: the
  // refresh that another tab's success brings later changes nothing about the chosen wing.
  const host::Node* pop = pops_.get();
  if (!pop || !pop->activeSelf()) wingAwards_.clear();
  // wing_ is a copy taken from the list, so it has to be checked against the bag before its
  // figures are shown.
  if (wing_ && !StillInBag(*wing_)) wing_.reset();
  SetShown(rwNone_, !wing_);
  SetShown(rwWing_, wing_.has_value());
  // Comes before the return below, so the old model is gone on an empty page and is not doubled
  // when a wing is drawn.
  wings_.RecycleWing();
  if (!wing_) return;
  const Parser& parser = client.Get<Parser>();
  SetText(rwName_, GetItemName(host.log, parser.Rows(), wing_->id));
  if (host::Node* sc = rwShowcase_.get()) wings_.CreateHeroWing(wing_->id, *sc, 700, 0);
  SetText(rwLv_, Num(wing_->level));
  SetText(rwGod_, Num(wing_->cast));
  SetText(rwStar_, Num(wing_->grade));
  SetText(rwFly_, Num(wing_->grow));
  // Counts the filled gem places; a ruby of 0 is an empty one.
  SetText(rwNum_,
          Num(std::count_if(wing_->rubies.begin(), wing_->rubies.end(), [](int64_t g) { return g != 0; })));
}

// Fills the slots with the first candidates below quality 3, in list order, so for heroes the
// weakest go first. These are the items Tick would accept without its rarity warning.
void RecyclePanel::AutoAdd() {
  const auto& tab = curTab();
  if (!tab || (*tab != kHeroDown && *tab != kEquipDown)) {
    error(host.log, "當前標簽不能自動添加");
    return;
  }
  if (ignoreAdd_) return;
  // Collected afresh, because the list page may not have been opened on this tab or the bag may
  // have changed since.
  CollectResource();
  std::vector<int64_t> picked;
  for (int64_t id : resource_) {
    if (picked.size() >= kSlots) break;
    // With qualities 1, 2, 3 and 4 in the list, only the first two are taken.
    if (resourceQuality_[id] < 3) picked.push_back(id);
  }
  // Returns before ticks_ is touched, so a selection already in the slots survives when nothing
  // qualifies.
  if (picked.empty()) {
    client.overlay().Toast(*tab == kHeroDown ? "沒有紫色品質以下的英雄可以添加"
                                             : "沒有紫色品質以下的裝備可以添加");
    return;
  }
  // Replaces the earlier ticks instead of adding to them: a rare hero placed by hand drops out.
  // ConfirmSelected then copies the set to the slots and redraws the page.
  ticks_ = std::set<int64_t>(picked.begin(), picked.end());
  ConfirmSelected();
}

// These five return whatever Tap on their own request object returns. The objects are used without
// a check, so they must exist before any of these is called.
bool RecyclePanel::RequestHeroDown() { return heroDown_->Tap(); }
bool RecyclePanel::RequestEquipDown() { return equipDown_->Tap(); }
bool RecyclePanel::RequestHeroRebirth() { return heroRebirth_->Tap(); }
bool RecyclePanel::RequestTreRebirth() { return treRebirth_->Tap(); }
bool RecyclePanel::RequestWingReset() { return wingReset_->Tap(); }

}  // namespace client
