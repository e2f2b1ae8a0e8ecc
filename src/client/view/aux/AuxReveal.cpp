// The new-hero reveal and the promotion page.
#include "client/view/aux/AuxReveal.h"

#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/aux/AuxModels.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/home/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Runs the new-hero reveal and the separate promotion page. ShowGetNewHero sends one hero to the
// summon page and several to a timed walk through the cells, where `revealed_` is the cursor
// shared by the timer, the fast-forward and the taps. A strong hero interrupts either page with
// the pop, and closing the pop returns to the page told by the shared `flag`, restarting the timer
// if heroes remain. HideGetNewHero is the common way out: it stops the timer, frees the models,
// renews the reveal's lifetime and broadcasts the close. Bind must come first, and the promotion
// has a lifetime of its own.
constexpr double kRevealScale = 1800;
constexpr double kPromoteScale = 1600;
constexpr double kRevealPeriod = 0.5;
constexpr int64_t kHalfPrice = LottoPrice::base / 2;

int64_t QualityOf(Client& c, int64_t id) { return c.Get<Parser>().HeroQuality(id, Parser::Miss::Line); }
}  // namespace

void AuxReveal::Bind(host::Binder& b) {
  host::Binder reveal = b.Under("GetNewHero");
  root_ = reveal.Self();
  single_ = reveal.Require("Single");
  singleBackground_ = reveal.Require<host::Image>("Single/Background");
  singleShowcase_ = reveal.Require("Single/Showcase");
  typeIcon_ = reveal.Require<host::Image>("Single/NameLine/TypeIcon");
  singleName_ = reveal.Require<host::Text>("Single/NameLine/Name");
  reveal.Tap("Single/ViewBtn", [this](host::Node&) {
    if (heroes_.empty()) return;
    // The model is hidden while the hero's info is open; ShowNewHeroCase brings it back.
    SetShown(singleShowcase_, false);
    ctx_.overlay.OnOpenHeroInfo(heroes_.front().id, 2);
  });
  summon_ = reveal.Require("Single/Summon");
  againBtn_ = reveal.Tap("Single/Summon/AgainBtn", [this](host::Node&) { OnAgain(); });
  halfMark_ = reveal.Require("Single/Summon/HalfMark");
  costIcon_ = reveal.Require<host::Image>("Single/Summon/CostIcon");
  price_ = reveal.Require<host::Text>("Single/Summon/Price");
  owned_ = reveal.Require<host::Text>("Single/Summon/Owned");
  TapBack(reveal, "Single/Summon/BackBtn", [this](host::Node&) { OnSummonBack(); });
  singleBackBtn_ = reveal.Require("Single/BackBtn");
  TapBack(reveal, "Single/BackBtn", [this](host::Node&) { HideGetNewHero(); });

  multiple_ = reveal.Tap("Multiple", [this](host::Node&) { OnMultipleTap(); });
  multipleBackgroundImage_ = reveal.Require<host::Image>("Multiple/Background");
  for (int i = 0; i < kCells; ++i) {
    const std::string cell = "Multiple/Cells/Cell" + host::FormatNumber(i + 1);
    Cell& c = cells_[static_cast<std::size_t>(i)];
    c.name = reveal.Require<host::Text>(cell + "/Name");
    c.particle = reveal.Require(cell + "/Particle");
    c.showcase = reveal.Require(cell + "/Showcase");
  }

  pop_ = reveal.Tap("Pop", [this](host::Node&) { HideGetHeroPop(); });
  popBackground_ = reveal.Require<host::Image>("Pop/Background");
  popShowcase_ = reveal.Require("Pop/Showcase");
  popNameLine_ = reveal.Require("Pop/NameLine");
  popName_ = reveal.Require<host::Text>("Pop/NameLine/Name");
  for (int i = 0; i < 3; ++i)
    popEffects_[static_cast<std::size_t>(i)] = reveal.Require("Pop/Title/Effect" + host::FormatNumber(i + 1));
  // Shown here and hidden again when the panel is enabled.
  SetShown(root_, true);
  SetShown(pop_, true);

  AuxShared& s = ctx_.shared;
  // The order matters, as the pictures are picked by index: 0 to 4 serve the single page for
  // qualities 1 to 5, 5 also serves quality 6 there, 5 to 7 serve the pop, and 8 the page of
  // several heroes.
  static constexpr std::array<std::string_view, 9> kBackgrounds{"ui背景_綠",  "ui背景_藍",  "ui背景_紫",
                                                                "ui背景_金",  "ui背景_紅",  "ui背景_紫1",
                                                                "ui背景_金1", "ui背景_紅1", "ui背景_17"};
  for (std::size_t i = 0; i < kBackgrounds.size(); ++i)
    s.revealBackgrounds[i] = ctx_.host.resources.LoadSpriteFromBundle(kUiAuxBundle, kBackgrounds[i]);
  smallToken_ = ctx_.host.resources.LoadSpriteFromBundle("shareicon", "小圖標_召喚令");
  middleToken_ = ctx_.host.resources.LoadSpriteFromBundle("shareicon", "小圖標_傳奇令");
  gemIcon_ = ctx_.host.resources.LoadSpriteFromBundle("shareicon", "小圖標_鉆石");

  host::Binder promote = b.Under("PromoteHero");
  promote_ = promote.Self();
  promoteShowcase_ = promote.Require("Showcase");
  promote.Require("Anim");
  // Particles Q3 to Q5 land in slots 0 to 2, the same offset ShowPromoteHero uses.
  for (int q = 3; q <= 5; ++q)
    promoteParticles_[static_cast<std::size_t>(q - 3)] =
        promote.Require("Particles/Q" + host::FormatNumber(q));
  promoteBackdrop_ = promote.Require("Backdrop");
  TapBack(promote, "Backdrop", [this](host::Node&) { HidePromoteHero(); });
}

void AuxReveal::OnEnable() {
  SetShown(root_, false);
  SetShown(pop_, false);
}

void AuxReveal::CloseForGuide() {
  // Guarded because HideGetNewHero broadcasts GetHeroHide even when no reveal is open.
  if (Shown(root_)) HideGetNewHero();
}

void AuxReveal::DestroyChildren(const host::NodeRef& node) {
  // Empties the node from its last child. The loop ends only because Destroy lowers childCount at
  // once; with a deferred destroy it would never finish.
  host::Node* n = node.get();
  if (!n) return;
  while (n->childCount() > 0) n->GetChild(n->childCount() - 1)->Destroy();
}

void AuxReveal::ShowModel(const RevealHero& hero, const host::NodeRef& node, double scale) {
  host::Node* n = node.get();
  if (!n) return;
  // A local copy, since the loader writes a missing gift back as 1 and the caller's hero should
  // stay as it came.
  ModelHero model{hero.id, hero.gift};
  ctx_.overlay.Models().ShowHeroPrefab(model, *n, scale);
}

void AuxReveal::ClearCells() {
  for (Cell& c : cells_) {
    SetText(c.name, "");
    DestroyChildren(c.showcase);
  }
}

void AuxReveal::ShowGetNewHero(const std::vector<RevealHero>& heroes, std::optional<int64_t> kind,
                               int64_t priceFlag) {
  // Refused before anything changes: the code below needs a first hero, and a reveal already open
  // goes on undisturbed.
  if (heroes.empty()) {
    ctx_.host.log.LogError("error: 可展示英雄長度為 0");
    return;
  }
  // A new reveal replaces whatever the last one left running.
  revealLife_.Renew();
  ShowcaseState& state = ctx_.overlay.Models().State();
  if (state.timer) state.timer->Stop();
  state.timer.reset();
  // Registered after the renewal above, which would otherwise end this listener along with the old
  // ones.
  ctx_.host.hub.Listen<GoGetHero>(revealLife_, [this](const GoGetHero&) { HideGetNewHero(); });
  heroes_ = heroes;
  // Later steps compare this with 1 to know whether the single page or the cells are in use.
  state.flag = static_cast<int64_t>(heroes_.size());
  kind_ = kind;
  cost_.reset();
  againSent_ = false;
  revealed_ = 0;
  fastForward_ = false;
  SetShown(pop_, false);

  if (heroes_.size() > 1) {
    SetShown(single_, false);
    SetShown(multiple_, true);
    // A reveal replaced or closed during its fast-forward leaves taps switched off, so they are
    // switched on again here.
    if (host::Node* m = multiple_.get()) m->takesTaps = true;
    ClearCells();
    if (host::Image* bg = multipleBackgroundImage_.get()) bg->sprite = ctx_.shared.revealBackgrounds[8];
    // The timer is set for one tick per cell even when the list is shorter; the spare ticks find
    // no hero in RevealName and do nothing.
    state.timer = ctx_.host.timers.New([this] { RevealNext(); }, kRevealPeriod, kCells, true, &revealLife_);
    state.timer->Start();
  } else {
    const RevealHero& hero = heroes_.front();
    const int64_t quality = QualityOf(ctx_.client, hero.id);
    SetShown(multiple_, false);
    SetShown(single_, true);
    SetShown(singleShowcase_, true);
    if (host::Image* bg = singleBackground_.get()) {
      // Quality 6 has its own picture at 5, the rest map to quality - 1 within 0 to 4: quality 4
      // gives 3, while 0 is raised to 1 and gives 0.
      const std::size_t index =
          quality == 6 ? 5 : static_cast<std::size_t>(std::clamp<int64_t>(quality, 1, 5) - 1);
      bg->sprite = ctx_.shared.revealBackgrounds[index];
    }
    SomeAidTools tools(ctx_.client);
    if (host::Image* icon = typeIcon_.get()) icon->sprite = tools.GetTypeImgByHero(hero.id);
    SetText(singleName_, tools.PaintHeroName(hero.id, 0, hero.gift.value_or(1)));

    GameUser& user = ctx_.client.Get<GameUser>();
    bool enabled = false;
    // Kind 1 is paid with the small token, kind 2 with the middle token or gems. Any other kind,
    // or none, offers no further summon.
    if (kind_ == 1) {
      const int64_t tokens = user.GetItem(LottoPropId::small);
      enabled = tokens >= 1;
      SetShown(halfMark_, false);
      if (host::Image* icon = costIcon_.get()) icon->sprite = smallToken_;
      SetText(price_, "1");
      SetText(owned_, "擁有: " + host::FormatNumber(tokens));
    } else if (kind_ == 2) {
      const int64_t tokens = user.GetItem(LottoPropId::middle);
      if (tokens >= 1) {
        enabled = true;
        // A held token is used before gems. The 0 travels with GetHeroAgain and tells a token
        // payment from a gem price.
        cost_ = 0;
        SetShown(halfMark_, false);
        if (host::Image* icon = costIcon_.get()) icon->sprite = middleToken_;
        SetText(price_, "1");
        SetText(owned_, "擁有: " + host::FormatNumber(tokens));
      } else {
        // A flag of 0 or below gives the half price and its mark, a positive one the full base
        // price.
        const bool half = priceFlag <= 0;
        cost_ = half ? kHalfPrice : LottoPrice::base;
        SetShown(halfMark_, half);
        const int64_t gems = user.GetGem();
        enabled = gems >= *cost_;
        if (host::Image* icon = costIcon_.get()) icon->sprite = gemIcon_;
        SetText(price_, host::FormatNumber(*cost_));
        SetText(owned_, "擁有: " + host::FormatNumber(gems));
      }
    }
    const bool summonable = kind_ == 1 || kind_ == 2;
    SetShown(summon_, summonable);
    // The summon group has a back button of its own, so the plain one shows only without that
    // group.
    SetShown(singleBackBtn_, !summonable);
    if (summonable) tools.GrayAndCancelClick(againBtn_.get(), !enabled, enabled);
    // Placed before the pop may cover the page, so the model is already there when the pop closes.
    ShowModel(hero, singleShowcase_, kRevealScale);
    // Quality 4 and up always pops; quality 3 does so only with a price flag of -1.
    if (quality >= 4 || (quality >= 3 && priceFlag == -1)) ShowGetHeroPop(hero);
  }
  SetShown(root_, true);
}

// The name and particle of the next hero in the next cell; false when every hero is shown.
bool AuxReveal::RevealName() {
  // Heroes beyond the number of cells are never reached, which keeps the index below inside both
  // lists.
  const int total = static_cast<int>(std::min<std::size_t>(heroes_.size(), kCells));
  if (revealed_ >= total) return false;
  const RevealHero& hero = heroes_[static_cast<std::size_t>(revealed_)];
  Cell& cell = cells_[static_cast<std::size_t>(revealed_)];
  // Moved on before the model is loaded, so RevealModel and RevealNext find the current hero at
  // revealed_ - 1.
  ++revealed_;
  SetText(cell.name, SomeAidTools(ctx_.client).PaintHeroName(hero.id, 0, hero.gift.value_or(1)));
  if (host::Node* p = cell.particle.get()) p->SetActive(true);
  return true;
}

void AuxReveal::RevealModel() {
  // Valid only after RevealName has returned true; with nothing revealed the index would fall
  // below zero.
  const std::size_t last = static_cast<std::size_t>(revealed_ - 1);
  ShowModel(heroes_[last], cells_[last].showcase, kRevealScale);
}

// One tick of the ten-hero reveal: the next hero in the next cell; a gold hero or better pauses on its pop.
void AuxReveal::RevealNext() {
  if (!RevealName()) return;
  RevealModel();
  const RevealHero& hero = heroes_[static_cast<std::size_t>(revealed_ - 1)];
  const int64_t quality = QualityOf(ctx_.client, hero.id);
  if (quality >= 4) {
    ctx_.host.log.LogError(host::FormatNumber(quality) + "品質");
    // Stopped but kept, since HideGetHeroPop restarts this same timer for the remaining heroes.
    if (auto& timer = ctx_.overlay.Models().State().timer) timer->Stop();
    SetShown(multiple_, false);
    ShowGetHeroPop(hero);
  }
}

// The rest of the heroes one by one, no pops: name and particle, a frame, the model, a frame.
host::Coroutine AuxReveal::FastForward() {
  // Each hero takes two frames, so six remaining ones need twelve and their model loads don't all
  // fall in one frame.
  while (RevealName()) {
    co_await host::WaitFrames{1};
    RevealModel();
    co_await host::WaitFrames{1};
  }
  // From here the next tap finds every hero shown and closes the page.
  fastForward_ = false;
  if (host::Node* m = multiple_.get()) m->takesTaps = true;
}

void AuxReveal::OnMultipleTap() {
  if (fastForward_) return;
  const int total = static_cast<int>(std::min<std::size_t>(heroes_.size(), kCells));
  // The last tap closes once every hero is shown, also for a list shorter than three.
  if (revealed_ >= total) {
    HideGetNewHero();
    return;
  }
  // In a longer list the first two heroes can't be skipped: a tap at 2 of 10 does nothing, at 3 of
  // 10 it starts the fast-forward.
  if (revealed_ < 3) return;
  // The timer and the coroutine advance the same cursor, so only one of them may run.
  if (auto& timer = ctx_.overlay.Models().State().timer) timer->Stop();
  fastForward_ = true;
  // Taps are ignored until the last hero is shown.
  if (host::Node* m = multiple_.get()) m->takesTaps = false;
  ctx_.host.coroutines.Start(revealLife_, FastForward());
}

void AuxReveal::OnAgain() {
  if (againSent_ || !kind_) return;
  againSent_ = true;
  // Kind and cost are copied before the page closes, because closing broadcasts to listeners that
  // could open another reveal and overwrite them.
  const int64_t kind = *kind_;
  // Only kind 2 carries a cost; kind 1 is sent without one.
  const std::optional<int64_t> cost = kind == 2 ? cost_ : std::nullopt;
  HideGetNewHero();
  ctx_.host.hub.Broadcast(GetHeroAgain{kind, cost});
}

void AuxReveal::OnSummonBack() {
  HideGetNewHero();
  NewbieExPanelOnClickMaskThrough(ctx_.client);
}

void AuxReveal::ShowGetHeroPop(const RevealHero& hero) {
  int64_t q = QualityOf(ctx_.client, hero.id);
  // Everything below 3 uses the look of 3, and 6 that of 5. Quality 4 then takes background 6 and
  // title effect 1, quality 6 background 7 and effect 2.
  if (q < 3) q = 3;
  if (q == 6) q = 5;
  if (host::Image* bg = popBackground_.get())
    bg->sprite = ctx_.shared.revealBackgrounds[static_cast<std::size_t>(q + 2)];
  host::Node* line = popNameLine_.get();
  // The name line starts at zero size and opens after 0.3 s; the reveal's lifetime owns that call,
  // so closing the reveal drops it.
  if (line) line->localScale = {0, 0, 1};
  SetShown(single_, false);
  ShowModel(hero, popShowcase_, kRevealScale);
  std::string skill;
  // A hero without a skill row or without `attack2` just shows its name.
  if (auto row = ctx_.client.Get<Parser>().GetHeroSkill(hero.id)) skill = row->String("attack2").value_or("");
  SetText(popName_, SomeAidTools(ctx_.client).PaintHeroName(hero.id, 0, hero.gift.value_or(1)) + " " + skill);
  if (line)
    ctx_.host.tween.DelayedCall(0.3,
                                [ref = popNameLine_] {
                                  if (host::Node* n = ref.get()) n->localScale = {1, 1, 1};
                                },
                                {.owner = &revealLife_});
  for (int i = 0; i < 3; ++i) SetShown(popEffects_[static_cast<std::size_t>(i)], i == q - 3);
  SetShown(pop_, true);
  // The title's skeletal animation ("idle_" + q, once) is the host's to play.
}

void AuxReveal::HideGetHeroPop() {
  SetShown(pop_, false);
  DestroyChildren(popShowcase_);
  ShowcaseState& state = ctx_.overlay.Models().State();
  if (state.flag == 1) {
    SetShown(single_, true);
    return;
  }
  // The reveal goes on with the next hero a full period later.
  const int total = static_cast<int>(std::min<std::size_t>(heroes_.size(), kCells));
  // The timer gets only the ticks still needed: with 4 of 10 shown it is reset to 6. After the
  // last hero it stays stopped, and the next tap closes the page.
  if (state.timer && revealed_ < total) {
    state.timer->Reset(kRevealPeriod, total - revealed_, true);
    state.timer->Start();
  }
  SetShown(multiple_, true);
}

void AuxReveal::ShowNewHeroCase() {
  // Not while the pop is up, because the pop hides the single page and its model would belong to a
  // covered page.
  if (Shown(root_) && Shown(single_)) SetShown(singleShowcase_, true);
}

void AuxReveal::HideGetNewHero() {
  SetShown(root_, false);
  ShowcaseState& state = ctx_.overlay.Models().State();
  if (state.timer) state.timer->Stop();
  state.timer.reset();
  if (state.flag == 1) {
    SetShown(single_, false);
    DestroyChildren(singleShowcase_);
  } else {
    SetShown(multiple_, false);
    ClearCells();
  }
  if (Shown(pop_)) {
    SetShown(pop_, false);
    DestroyChildren(popShowcase_);
  }
  // Comes after the placed models are destroyed, since it releases the bundles they were loaded
  // from.
  ctx_.overlay.Models().UnloadUnusedAssets();
  // The listener, any fast-forward and the pop's delayed call end with the reveal.
  revealLife_.Renew();
  fastForward_ = false;
  // Sent last, when the old reveal is fully put away, so a listener may open a new one without
  // this method undoing it.
  ctx_.host.hub.Broadcast(GetHeroHide{});
}

void AuxReveal::ShowPromoteHero(const RevealHero& hero) {
  // Ends the delayed calls of an earlier promotion, which could otherwise swap the model or enable
  // taps too early.
  promoteLife_.Renew();
  SetShown(promote_, true);
  // The backdrop can't close the page until the 2.5 s call below turns its taps on.
  if (host::Node* back = promoteBackdrop_.get()) back->takesTaps = false;
  // The look before the promotion: ten ids lower inside the lord range, the same id outside it,
  // and gift 1 in both cases.
  const RevealHero old{ids::InLordRange(hero.id) ? hero.id - 10 : hero.id, 1};
  ShowModel(old, promoteShowcase_, kPromoteScale);
  host::HostTween& tween = ctx_.host.tween;
  tween.DelayedCall(1.0,
                    [this, hero] {
                      // The old model goes first, as the loader expects one model per node.
                      DestroyChildren(promoteShowcase_);
                      ShowModel(hero, promoteShowcase_, kPromoteScale);
                    },
                    {.owner = &promoteLife_});
  tween.DelayedCall(2.5,
                    [this] {
                      if (host::Node* back = promoteBackdrop_.get()) back->takesTaps = true;
                    },
                    {.owner = &promoteLife_});
  int64_t q = QualityOf(ctx_.client, hero.id);
  // A quality 4 hero at the highest gift gets the particle of 5. A result outside 3 to 5 shows
  // none.
  if (q == 4 && hero.gift.value_or(1) >= GameConst::maxGift) q = 5;
  // The promotion animation ("idle" + q + "_1", then "_2") is the host's to play; the particle of q shows.
  for (int i = 3; i <= 5; ++i) SetShown(promoteParticles_[static_cast<std::size_t>(i - 3)], i == q);
}

void AuxReveal::HidePromoteHero() {
  // Closing within the first second must cancel the pending swap, or it would place a model on the
  // hidden page.
  promoteLife_.Renew();
  SetShown(promote_, false);
  DestroyChildren(promoteShowcase_);
  ctx_.overlay.Models().UnloadUnusedAssets();
}

}  // namespace client
