// The other player's line-up page.
#include "client/view/aux/AuxRoleLineup.h"

#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/common/Views.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {
// Fills and drives a page of one player's line-up with the details of one selected hero.
// ShowRoleInfoPage renumbers the player's heroes with the lord at place 1, paints the top row and
// selects place 1. SetRoleHero moves the marker and passes the hero at that place to
// FlushRolePage, which paints the details, the model and the gear. Bind has to run first, since it
// fills the references these methods paint through. Places count from 1 while slots_ counts from
// 0, so place 3 is slots_[2].
constexpr double kRoleModelScale = 1500;

// Null stands for three cases alike: no hero map, no entry at the place, or an entry that holds
// null. Callers need only test the pointer.
std::shared_ptr<HeroView> At(const PlayerView& player, int place) {
  if (!player.heroes) return nullptr;
  auto it = player.heroes->find(place);
  return it == player.heroes->end() ? nullptr : it->second;
}
}  // namespace

void AuxRoleLineup::Bind(host::Binder& b) {
  host::Binder r = b.Under("RoleInfo");
  page_ = r.Self();
  TapBack(r, "Backdrop", [this](host::Node&) { HideRoleInfoPage(); });
  // The icon path is looked up twice on purpose: as a node, which OnRoleIconClick compares and the
  // marker follows, and as the image that takes the portrait.
  auto slot = [&](const std::string& path) {
    return Slot{r.Require(path + "/Icon"), r.Require<host::Image>(path + "/Icon"),
                r.Require<host::Image>(path + "/Frame"), r.Require<host::Text>(path + "/Level")};
  };
  slots_[0] = slot("Lord");
  r.Tap("Lord/Icon", [this](host::Node&) { OnLordIconClick(); });
  for (int i = 1; i <= 5; ++i) {
    const std::string path = "Heroes/Hero" + host::FormatNumber(i);
    slots_[static_cast<std::size_t>(i)] = slot(path);
    // The five heroes share one handler, which tells them apart by the tapped node.
    r.Tap(path + "/Icon", [this](host::Node& n) { OnRoleIconClick(n); });
  }
  heroRow_ = r.Require("Heroes");
  marker_ = r.Require("Marker");
  typePic_ = r.Require<host::Image>("Detail/TypePic");
  name_ = r.Require<host::Text>("Detail/Name");
  campPic_ = r.Require("Detail/CampPic");
  campImage_ = r.Require<host::Image>("Detail/CampPic");
  gradeWord_ = r.Require<host::Image>("Detail/GradeWord");
  holyFx_ = r.Require("Detail/GradeFx/Holy");
  godFx_ = r.Require("Detail/GradeFx/God");
  showcase_ = r.Require("Detail/Showcase");
  ctx_.overlay.Models().Heroes().Bind(r.Require("Detail/ModelPool"));
  for (int i = 1; i <= 6; ++i) {
    const std::string path = "Detail/Gear/Gear" + host::FormatNumber(i);
    gear_[static_cast<std::size_t>(i - 1)] = Gear{
        r.Require(path), r.Require<host::Image>(path + "/Frame"), r.Require<host::Image>(path + "/Picture"),
        r.Require<host::Text>(path + "/Level"), r.Require<host::Text>(path + "/Name")};
  }
  effects_.Bind(r.Require("EffectPool"));
}

// Both refusals return before the player's map, the slots or the page's visibility change.
void AuxRoleLineup::ShowRoleInfoPage(const std::shared_ptr<PlayerView>& player, bool shortEquipNames,
                                     std::optional<bool> heroNameArg) {
  effects_.StopCleanUp();
  if (!player || !player->heroes || player->heroes->empty()) {
    ctx_.host.log.LogError("角色展示錯誤，角色不存在英雄");
    return;
  }
  shortNames_ = shortEquipNames;
  heroNameArg_ = heroNameArg;
  // The lord first, the others after it in their order.
  std::shared_ptr<HeroView> lord;
  std::vector<std::shared_ptr<HeroView>> others;
  for (const auto& [place, hero] : *player->heroes) {
    if (!hero) continue;
    // Only the first hero in the lord range becomes the lord; a further one joins the others. Null
    // entries are dropped.
    if (!lord && ids::InLordRange(hero->id))
      lord = hero;
    else
      others.push_back(hero);
  }
  if (!lord) {
    ctx_.host.log.LogError("角色展示錯誤，未找到領主");
    return;
  }
  // Places become consecutive. With A at 2, the lord at 4, null at 5 and B at 6, the result is
  // lord 1, A 2, B 3. Heroes past place 6 stay in the map but have no slot.
  std::map<int64_t, std::shared_ptr<HeroView>> order{{1, lord}};
  for (std::size_t i = 0; i < others.size(); ++i) order.emplace(static_cast<int64_t>(i + 2), others[i]);
  // The new order is written into the caller's shared object, so whoever else holds this player
  // sees the new places too. Showing the same player again gives the same order.
  player->heroes = std::move(order);
  // Must be set before SetRoleHero below, which finds its hero through player_.
  player_ = player;

  // The lord's slot carries the player's own portrait and frame; only the level comes from the
  // lord hero.
  Slot& lordSlot = slots_[0];
  if (host::Image* p = lordSlot.picture.get()) p->sprite = player->GetPic();
  if (host::Image* f = lordSlot.frame.get()) f->sprite = player->GetFrame();
  SetText(lordSlot.level, host::FormatNumber(lord->level));
  for (int i = 1; i <= 5; ++i) {
    Slot& s = slots_[static_cast<std::size_t>(i)];
    const std::shared_ptr<HeroView> hero = At(*player, i + 1);
    host::Node* icon = s.icon.get();
    if (hero) {
      if (host::Image* p = s.picture.get()) p->sprite = hero->GetPic();
      if (host::Image* f = s.frame.get()) f->sprite = hero->GetFrame();
      SetText(s.level, host::FormatNumber(hero->level));
    } else {
      // An empty slot: the empty frame and no portrait.
      if (host::Image* p = s.picture.get()) p->sprite = {};
      if (host::Image* f = s.frame.get()) f->sprite = ctx_.shared.emptyFrame;
      SetText(s.level, "");
    }
    // Empty slots take no taps, so a tap cannot select a place without a hero.
    if (icon) icon->takesTaps = static_cast<bool>(hero);
  }
  // The tutorial may have hidden the page without its clean-up: a selection left from the player shown
  // before would keep that player's lord on slot 1.
  selected_.reset();
  SetRoleHero(1);
  SetShown(page_, true);
}

// Selecting the current place again does nothing, and places outside 1 to 6 are ignored. An empty
// selected_ equals no place, so resetting it forces the next call to repaint.
void AuxRoleLineup::SetRoleHero(int slot) {
  if (selected_ == slot || slot < 1 || slot > 6) return;
  host::Node* marker = marker_.get();
  host::Node* target = slots_[static_cast<std::size_t>(slot - 1)].icon.get();
  if (marker && target && target->parent()) marker->SetParent(*target->parent());
  selected_ = slot;
  std::shared_ptr<HeroView> hero = player_ ? At(*player_, slot) : nullptr;
  if (!hero) {
    ctx_.host.log.LogError("選擇的英雄未找到 index:" + host::FormatNumber(slot));
    return;
  }
  FlushRolePage(*hero);
}

void AuxRoleLineup::FlushRolePage(HeroView& hero) {
  if (host::Image* t = typePic_.get()) t->sprite = hero.GetTypePic();
  const bool lord = ids::InLordRange(hero.id);
  const bool noGrade = heroNameArg_.value_or(false);
  int64_t modelId = hero.id;
  if (lord) {
    SetText(name_, player_ ? player_->GetName(noGrade) : hero.GetName(noGrade));
    SetShown(campPic_, false);
    // The lord's model follows the player's icon rather than the hero's id; without a player the
    // hero's own id stays.
    if (player_) modelId = player_->Icon();
  } else {
    SetText(name_, hero.GetName(noGrade));
    if (host::Image* c = campImage_.get()) c->sprite = hero.GetGroupPic();
    SetShown(campPic_, true);
  }
  // The higher word is tested first, so a grade that meets both thresholds shows god alone. A
  // grade below both clears the sprite and hides the word.
  const bool god = hero.grade >= HeroNameFx::god;
  const bool holy = !god && hero.grade >= HeroNameFx::holy;
  if (host::Image* w = gradeWord_.get())
    w->sprite = god ? ctx_.shared.godWord : holy ? ctx_.shared.holyWord : host::Sprite{};
  if (host::Node* w = gradeWord_.node()) w->SetActive(god || holy);
  SetShown(godFx_, god);
  SetShown(holyFx_, holy);

  // The models of heroes selected before wait in the pool, each named by its bundle.
  if (host::Node* showcase = showcase_.get()) {
    AuxModels& models = ctx_.overlay.Models();
    // Parking the current model comes before the search, so going from hero A to B and back to A
    // finds A's model in the pool instead of loading it again.
    models.Heroes().Objects().ParkChildren(std::array{showcase_});
    ModelHero model{modelId, hero.gift};
    if (host::Node* found = models.Heroes().FindPooled(models.KeyOf(model))) {
      found->SetParent(*showcase, 0);
      found->SetActive(true);
      found->localPosition = {};
    } else {
      models.ShowHeroPrefab(model, *showcase, kRoleModelScale);
    }
  }

  std::vector<host::NodeRef> cells;
  for (Gear& g : gear_) cells.push_back(g.cell);
  // Effects leave all six cells before the refill; otherwise a cell whose new piece earns none
  // would keep the last hero's.
  effects_.Park(cells);
  for (int i = 1; i <= 6; ++i) {
    Gear& g = gear_[static_cast<std::size_t>(i - 1)];
    std::shared_ptr<EquipView> piece = hero.GetEquipByPos(i);
    if (!piece) {
      if (host::Image* f = g.frame.get()) f->sprite = ctx_.shared.emptyFrame;
      if (host::Image* p = g.picture.get()) p->sprite = {};
      SetText(g.level, "");
      SetText(g.name, "");
      continue;
    }
    if (host::Image* p = g.picture.get()) p->sprite = piece->GetPic();
    if (host::Image* f = g.frame.get()) f->sprite = piece->GetFrame();
    SetText(g.level, host::FormatNumber(piece->level));
    SetText(g.name, piece->GetName(shortNames_));
    // A piece without configuration or quality counts as 0. Quality 2 gets no effect, quality 3
    // and up does.
    const int64_t quality = piece->info ? piece->info->Int("quality").value_or(0) : 0;
    if (quality >= 3)
      if (host::Node* cell = g.cell.get()) effects_.GetParticle(quality, *cell);
  }
}

// Compares node addresses; slots_[2] selects place 3. A node that matches no slot is ignored, and
// the lord's icon has its own handler.
void AuxRoleLineup::OnRoleIconClick(host::Node& picture) {
  for (int i = 1; i <= 5; ++i)
    if (slots_[static_cast<std::size_t>(i)].icon.get() == &picture) SetRoleHero(i + 1);
}

void AuxRoleLineup::HideRoleInfoPage() {
  if (host::Node* marker = marker_.get())
    if (host::Node* row = heroRow_.get()) marker->SetParent(*row);
  selected_.reset();
  if (host::Node* n = showcase_.get())
    while (n->childCount() > 0) n->GetChild(n->childCount() - 1)->Destroy();
  std::vector<host::NodeRef> cells;
  for (Gear& g : gear_) cells.push_back(g.cell);
  effects_.Park(cells);
  SetShown(page_, false);
  // Also destroys the parked models.
  ctx_.overlay.Models().UnloadUnusedAssets();
  // Pairs with StopCleanUp at the start of ShowRoleInfoPage, which calls this off when the page is
  // opened again.
  effects_.ScheduleCleanUp();
}

}  // namespace client
