// The altar's shell: its tabs, currency bar, red point and the pools its pages share.
#include "client/view/gear/RecyclePanel.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/pve/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Item ids. 13 and 18 are the two whose ChangeItem events redraw a count on the decompose tabs.
constexpr int64_t kGem = 10, kGold = 11, kSoulChip = 13, kPrestige = 18;
constexpr int64_t kFallbackHeroModel = 60120;
// In the strip's local units: a tab button further than 230 either side of centre is slid back to
// that bound.
constexpr double kSlideBound = 230, kSlideSeconds = 0.1;
// Height of one row of four cells in the confirm popup; ShowPop multiplies it by the number of
// rows.
constexpr double kPopRowHeight = 184.85;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Dotted version components compared as numbers: "1.10" is above "1.5".
bool VersionBelow(std::string_view version, std::string_view than) {
  // Splits on dots; a component that is not a number counts as 0.
  const auto parts = [](std::string_view v) {
    std::vector<int64_t> out;
    std::string part;
    std::stringstream in{std::string(v)};
    while (std::getline(in, part, '.')) out.push_back(host::ParseInt(part).value_or(0));
    return out;
  };
  const auto a = parts(version), b = parts(than);
  // The shorter version is padded with zeros, so "1.5" and "1.5.0" compare equal and neither is
  // below the other.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int64_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y;
  }
  return false;
}

// Tells the model pool where a model key's prefab lives. Key "60010_2" gives hero id 60010, bundle
// "hero60010_2" and the row's "asset2"; plain "60010" gives "hero60010" and "asset". The rules
// keep a reference to the client, so it must outlive them.
ModelRules<std::string> HeroModelRules(Client& c) {
  ModelRules<std::string> rules;
  rules.source = [&c](const std::string& key) -> std::optional<ModelSource> {
    // The length test keeps a bare "_2" from being cut down to an empty id.
    const bool alternate = key.size() > 2 && key.ends_with("_2");
    const auto id = host::ParseInt(alternate ? std::string_view(key).substr(0, key.size() - 2) : key);
    // A key that is not a number, or an id with no hero row, has no source.
    if (!id) return std::nullopt;
    const auto row = c.Get<Parser>().GetHero(*id);
    if (!row) return std::nullopt;
    const std::string bundle = "hero" + Num(*id) + (alternate ? "_2" : "");
    return ModelSource{bundle, row->String(alternate ? "asset2" : "asset").value_or("")};
  };
  rules.name = [](const std::string& key) { return key; };
  rules.fallback = Num(kFallbackHeroModel);
  rules.fallbackMissing =
      "GetPrefab error,the fallback hero " + Num(kFallbackHeroModel) + " has no model either";
  rules.cap = RecyclePanel::kModelCap;
  return rules;
}
}  // namespace

// Wires what must work without the panel's nodes: the red point and the answer to a price
// question. The three Make calls stay in the body, where page_ and both request guards they pass
// on are already constructed. page_ redraws nothing itself; the pages are refreshed by the
// "Flush_RecyclePanel" broadcast instead.
RecyclePanel::RecyclePanel(Client& c)
    : Screen(c, "Recycle"),
      bar_(c,
           CurrencyBar::Standard("Normal/Top/Gold/Text", "Normal/Top/Diamond/Text", "Normal/Top/Power/Text"),
           TopBarActions(c)),
      redPoint_(c.host, "Recycle", Announce::OnChange, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }),
      rows_(c.Get<Parser>()),
      models_(c.host, HeroModelRules(c)),
      wings_(c),
      glows_(c, life, EffectRules{"Recycle_FxPool", 0, 0.5}),
      page_([] {}) {
  // From the module's load on, and past the panel's destruction.
  // The hero tab's own dot follows the same triggers as the home's.
  redPoint_.On<AddNewHeroEvent>().On<RemovePackHeroEvent>().OnEmpty(kInitRedPoint).Then([this](bool on) {
    // While the panel is hidden the dot node is left alone; OnEnable judges it afresh.
    if (recycleShown_) SetShown(dot_, on);
  });
  // Answers are matched by the opening number kept in priceAsk_, where 0 means no question is
  // pending. The close of a different confirm box therefore never runs this panel's action.
  host.hub.Listen<CloseTip01Panel>(life, [this](const CloseTip01Panel& e) {
    if (priceAsk_ == 0 || e.opening != priceAsk_) return;
    priceAsk_ = 0;
    // The pending question is cleared before its action runs, so the action can ask a new one
    // without having it wiped afterwards. The explicit reset matters because a moved-from
    // std::function has an unspecified value.
    auto then = std::move(afterPrice_);
    afterPrice_ = {};
    if (e.okPressed && then) then();
  });

  MakeHeroSteps();
  MakeEquipSteps();
  MakeWingStep();
}

// Decomposing the chosen heroes, and the rebirth of one for gems.
void RecyclePanel::MakeHeroSteps() {
  using Step = GrowthStep<protocol::RequestHeroDown, Pending>;
  // A step has two halves: build turns the current choice into a request, or into nothing if the
  // choice no longer holds, and apply changes the user's data from the reply. Pending carries the
  // ids sent, so apply does not depend on what is selected by then.
  heroDown_ = std::make_unique<Step>(
      client, page_, isReq_,
      Step::Rules{
          .build = [this]() -> std::optional<Step::Send> {
            // Works from the ids the popup listed, not from the slots, and drops heroes that have
            // left the bag since. If 3 were listed and 1 is gone, 2 are sent; if none remain,
            // nothing is.
            std::vector<int64_t> hids;
            for (int64_t hid : previewed_)
              if (PackHero(hid)) hids.push_back(hid);
            if (hids.empty()) return std::nullopt;
            // The same message serves both hero actions: a leading 1 decomposes the list, a
            // leading 0 rebirths the one hero.
            return Step::Send{{protocol::RequestHeroDown{1, hids}}, Pending{hids, std::string(kHeroDown)}};
          },
          .apply =
              [this](const protocol::HeroDownReply& r, Pending& p, std::size_t, Deductions&) {
                Credit(r.returns, "RequestHeroDown", r.fault);
                client.Get<GameUser>().RemovePackHerosByHid(p.ids);
                // Marks the after-effect of a decompose; AfterSuccess clears it again after
                // kDecomposeDelay. The rebirth steps hold isReq_ for that time instead.
                ignoreAdd_ = true;
                // Must run before slots_ is cleared, since the filled slots decide which effects
                // play and which models fade.
                for (std::size_t i = 0; i < heroSlots_.size(); ++i)
                  if (slots_[i]) {
                    PlayFx(heroSlots_[i].fx);
                    if (host::Node* sc = heroSlots_[i].showcase.get())
                      for (const auto& m : sc->children()) FadeModel(*m, 0, kFadeSeconds);
                  }
                slots_ = {};
                ticks_.clear();
                AfterSuccess(kDecomposeDelay, &ignoreAdd_);
              }});
  heroRebirth_ = std::make_unique<Step>(
      client, page_, isReq_,
      Step::Rules{.build = [this]() -> std::optional<Step::Send> {
                    // The chosen hero must still be in the bag and be exactly the one previewed.
                    // If the popup listed hid 7 and the choice is now 9, nothing is sent, so gems
                    // are never spent on returns the player did not see.
                    if (!chosen_ || !PackHero(*chosen_) || previewed_ != std::vector<int64_t>{*chosen_})
                      return std::nullopt;
                    return Step::Send{{protocol::RequestHeroDown{0, {*chosen_}}},
                                      Pending{{*chosen_}, std::string(kHeroRebirth)}};
                  },
                  .apply =
                      [this](const protocol::HeroDownReply& r, Pending& p, std::size_t, Deductions&) {
                        GameUser& user = client.Get<GameUser>();
                        // The gem cost is taken from the local count here, with the reply in hand,
                        // not when the request is built.
                        user.AddGem(-kRebirthGems);
                        Credit(r.returns, "RequestHeroDown", r.fault);
                        user.RebirthHero(p.ids[0]);
                        host.sdk.OnTDPurchase("英雄(hid:" + Num(p.ids[0]) + ")重生花費", 1,
                                              static_cast<double>(kRebirthGems));
                        PlayFx(rhFx_);
                        // Half a second of delay plus two of fading ends at 2.5 s, the same length
                        // as the decompose's fade.
                        if (host::Node* sc = rhShowcase_.get())
                          for (const auto& m : sc->children()) FadeModel(*m, 0.5, 2.0);
                        // Cleared before the hold starts, so the refresh at its end finds no hero
                        // chosen.
                        chosen_.reset();
                        Hold(isReq_, kDecomposeDelay);
                      }});
}

// Decomposing the chosen equipment, and the rebirth of one treasure for gems.
void RecyclePanel::MakeEquipSteps() {
  using EquipStep = GrowthStep<protocol::RequestEquipDown, Pending>;
  // Follows the hero decompose: the previewed ids still in the bag are sent, and the same ids are
  // removed once the awards are credited.
  equipDown_ = std::make_unique<EquipStep>(
      client, page_, isReq_,
      EquipStep::Rules{.build = [this]() -> std::optional<EquipStep::Send> {
                         std::vector<int64_t> eids;
                         for (int64_t eid : previewed_)
                           if (PackEquip(eid)) eids.push_back(eid);
                         if (eids.empty()) return std::nullopt;
                         return EquipStep::Send{{protocol::RequestEquipDown{eids}},
                                                Pending{eids, std::string(kEquipDown)}};
                       },
                       .apply =
                           [this](const protocol::EquipDownReply& r, Pending& p, std::size_t, Deductions&) {
                             Credit(r.awards, "RequestEquipDown", r.fault);
                             client.Get<GameUser>().RemovePackEquipsByEid(p.ids);
                             ignoreAdd_ = true;
                             PlayFx(equipFx_);
                             // Reads slots_ to find the pictures to hide, so it has to come before
                             // the slots are emptied.
                             for (std::size_t i = 0; i < equipSlots_.size(); ++i)
                               if (slots_[i]) SetShown(equipSlots_[i].secondImage, false);
                             slots_ = {};
                             ticks_.clear();
                             AfterSuccess(kDecomposeDelay, &ignoreAdd_);
                           }});
  using TreStep = GrowthStep<protocol::RequestTreasureDown, Pending>;
  treRebirth_ = std::make_unique<TreStep>(
      client, page_, isReq_,
      TreStep::Rules{.build = [this]() -> std::optional<TreStep::Send> {
                       // Same rule as the hero rebirth: the treasure must be in the bag and be the
                       // single id the popup listed.
                       if (!chosen_ || !PackEquip(*chosen_) || previewed_ != std::vector<int64_t>{*chosen_})
                         return std::nullopt;
                       return TreStep::Send{{protocol::RequestTreasureDown{*chosen_}},
                                            Pending{{*chosen_}, std::string(kTreRebirth)}};
                     },
                     .apply =
                         [this](const protocol::TreasureDownReply& r, Pending& p, std::size_t, Deductions&) {
                           GameUser& user = client.Get<GameUser>();
                           user.AddGem(-kRebirthGems);
                           Credit(r.awards, "RequestTreasureDown", r.fault);
                           host.sdk.OnTDPurchase("寶物(eid:" + Num(p.ids[0]) + ")重生花費", 1,
                                                 static_cast<double>(kRebirthGems));
                           user.RebirthEquip(p.ids[0]);
                           PlayFx(rtFx_);
                           SetShown(rtShade_, false);
                           chosen_.reset();
                           Hold(isReq_, kDecomposeDelay);
                         }});
}

// Resetting a wing for the returns its popup listed.
void RecyclePanel::MakeWingStep() {
  using WingStep = GrowthStep<protocol::RequestWingReset, Pending>;
  // Runs on wingGuard_ rather than isReq_, so a wing reset has a busy state of its own, apart from
  // the hero and equipment requests.
  wingReset_ = std::make_unique<WingStep>(
      client, page_, wingGuard_,
      WingStep::Rules{.build = [this]() -> std::optional<WingStep::Send> {
                        // wingAwards_ is filled by ComputeAwards when the popup opens. An empty
                        // list means there is nothing to give back, and the reset is not sent.
                        if (!wing_ || !StillInBag(*wing_) || wingAwards_.empty()) return std::nullopt;
                        // The awards are copied into the pending record, so a later preview that
                        // overwrites wingAwards_ cannot change what this reset credits.
                        return WingStep::Send{{protocol::RequestWingReset{wing_->eid}},
                                              Pending{{wing_->eid}, "", wingAwards_}};
                      },
                      .apply =
                          [this](const protocol::WingResetReply&, Pending& p, std::size_t, Deductions&) {
                            GameUser& user = client.Get<GameUser>();
                            user.AddGem(-kWingGems);
                            // The returns the popup listed when its confirm was tapped.
                            std::vector<ViewPtr> views;
                            // An award for which Factor gives no view is skipped, and the rest are
                            // still credited.
                            for (const altar::Award& a : p.awards)
                              if (ViewPtr v = AwardView::Factor(client, a.id, a.count))
                                views.push_back(std::move(v));
                            AwardsView::IntoBag(views);
                            host.sdk.OnTDPurchase("神翼(eid:" + Num(p.ids[0]) + ")分解花費", 1,
                                                  static_cast<double>(kWingGems));
                            user.RemovePackWing(p.ids[0]);
                            PlayFx(rwFx_);
                            wing_.reset();
                            Hold(wingGuard_, kWingDelay);
                          }});
}

RecyclePanel::~RecyclePanel() = default;

// The tab is stored before the panel is created because OnEnable reaches ShowTabs, which reads it
// when no tab is current yet.
void RecyclePanel::Create(std::optional<std::string> tab) {
  openTab_ = std::move(tab);
  CreatePanel();
}

// Binds nodes and loads the prefabs once per panel; the parts that belong to one page are bound in
// BindPages, BindConvert and BindList.
void RecyclePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  normal_ = b.Require("Normal");
  bar_.Bind(b, "Normal/Top/GemBtn", "Normal/Top/GoldBtn");
  TapBack(b, "Normal/BackBtn", [this](host::Node&) { ClosePanel(); });
  strip_ = b.Require("Normal/Scr/ViewPort/Content");
  dot_ = b.Require(std::string("Normal/Scr/ViewPort/Content/") + std::string(kHeroDown) + "/Red");
  tabs_.emplace(host.log, host.resources, "錯誤的標簽:", TabStrip::Shared::Scrolled);
  // Each tab name is at once the button's node name, the page's node name and the key in pages_
  // and tabs_. Changing a constant without renaming both nodes breaks the lookups here.
  for (std::string_view name : {kHeroDown, kEquipDown, kConvert, kHeroRebirth, kTreRebirth, kWingDown}) {
    const std::string tab(name);
    host::NodeRef button = b.Require("Normal/Scr/ViewPort/Content/" + tab);
    TapTab(b, "Normal/Scr/ViewPort/Content/" + tab, [this, tab](host::Node&) { ShowTabs(tab); });
    host::NodeRef page = b.Require("Normal/Cont/" + tab);
    pages_[tab] = page;
    // Runs when a tab is entered and also when it is refreshed; SelectFor tells the two apart
    // through entering_.
    tabs_->Add({tab, button, page, [this, tab] { SelectFor(tab); }});
  }
  models_.Bind(b.Require("Normal/Pool"));
  wings_.Bind(b.Require("Normal/WingPool"), {b.Require("Normal/Cont/神翼分解/Wing/Showcase")});
  glows_.Bind(b.Require("Normal/FxPool"));
  pops_ = b.Require("Normal/Pops");
  popTitle_ = b.Require<host::Text>("Normal/Pops/Title");
  popContent_ = b.Require("Normal/Pops/Scr/ViewPort/Content");
  popPool_ = b.Require("Normal/Pops/Scr/Pool");
  TapBack(b, "Normal/Pops/Bg", [this](host::Node&) { HidePop(); });
  TapBack(b, "Normal/Pops/CancelBtn", [this](host::Node&) { HidePop(); });
  b.Tap("Normal/Pops/ConfirmBtn", [this](host::Node&) { ConfirmRequest(); });
  BindPages(b);
  BindConvert(b);
  BindList(b);
  heroItem_ = host.resources.LoadAssetFromBundle("recycle", "RecycleHeroItem");
  equipItem_ = host.resources.LoadAssetFromBundle("recycle", "RecycleEquipItem");
  wingItem_ = host.resources.LoadAssetFromBundle("recycle", "RecycleWingItem");
  popItem_ = host.resources.LoadAssetFromBundle("recycle", "RecyclePopItem");
  // Comes after the four loads, which all read from this bundle.
  host.resources.UnloadAssetBundle("recycle");
  popCells_.emplace(host.scene, popItem_, CellPool::Hooks{});
  popCells_->BindPool(popPool_);
  SetShown(pages_[std::string(kHeroDown)], false);
}

// The listeners are tied to whileEnabled(), so a hidden panel ignores item changes and refresh
// broadcasts.
void RecyclePanel::OnEnable() {
  recycleShown_ = true;
  bar_.OnEnable(whileEnabled());
  FlushTop();
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    const auto& tab = curTab();
    // A count is rewritten just on the tab that shows it: soul chips on hero decompose, prestige
    // on equipment decompose.
    if (e.id == kSoulChip && tab && *tab == kHeroDown)
      SetText(soulNum_, "X" + Num(client.Get<GameUser>().GetItem(kSoulChip)));
    if (e.id == kPrestige && tab && *tab == kEquipDown)
      SetText(prestigeNum_, "X" + Num(client.Get<GameUser>().GetItem(kPrestige)));
  });
  // This is where the delayed broadcasts of Hold and AfterSuccess arrive and redraw the current
  // tab.
  host.hub.ListenEmpty("Flush_RecyclePanel", whileEnabled(), [this] { FlushTab(); });
  ShowNormalPage();
  // Catches up with red point changes that came while the panel was hidden.
  SetShown(dot_, FlushRedPoint());
}

// Order matters: ResetTab hands the shown hero models back to the pool first, and then
// UnloadUnusedAssets releases from that pool. Clearing openTab_ keeps an old request from deciding
// the next opening's tab.
void RecyclePanel::OnDisable() {
  recycleShown_ = false;
  CancelTip();
  ResetTab();
  openTab_.reset();
  resource_.clear();
  curSwitchHero_.reset();
  UnloadUnusedAssets(true);
  wings_.DestroyPooled();
  if (host::Node* pool = popPool_.get())
    for (std::size_t i = pool->childCount(); i > 0; --i)
      if (host::Node* cell = pool->GetChild(i - 1)) cell->Destroy();
}

// With tabs_ empty, curTab() gives no tab, and ShowTabs, FlushTab and ResetTab return early if
// they are called later.
void RecyclePanel::OnDestroy() {
  // The red point lives with the module: it is still judged after the panel is gone.
  tabs_.reset();
  heroSlots_.clear();
  equipSlots_.clear();
  switchSlots_.clear();
  behaviour_ = nullptr;
}

void RecyclePanel::ShowHelp(std::string_view title, std::string_view text) {
  AuxExPanelShowHelpPage(client, title, text);
}

void RecyclePanel::FlushTop() { bar_.Fill(); }

// Leaves the list for the tab pages. ShowTabs is called without a name, so a tab that was already
// current is refreshed and keeps its choice.
void RecyclePanel::ShowNormalPage() {
  SetShown(normal_, true);
  SetShown(list_, false);
  for (auto& [name, page] : pages_) SetShown(page, false);
  ShowTabs();
}

// Without a name it refreshes the current tab, or else opens the tab given to Create, or else hero
// decompose. With a name it switches, and does nothing if that tab is already current.
void RecyclePanel::ShowTabs(std::optional<std::string_view> tab) {
  if (!tabs_) return;
  std::string name;
  if (!tab) {
    if (tabs_->current()) return tabs_->Refresh();
    name = openTab_.value_or(std::string(kHeroDown));
    // Used once; later calls without a name must not jump back to it.
    openTab_.reset();
  } else {
    name = std::string(*tab);
  }
  if (tabs_->current() && *tabs_->current() == name) return;
  // Leaving a hero page puts its models back into the pool.
  if (tabs_->current() && tabs_->Has(name)) ResetTab();
  // The flag is up just for the Select call. It is lowered here as well as in SelectFor because a
  // Select that never reaches SelectFor would otherwise make the next refresh look like an entry
  // and wipe the player's choice.
  entering_ = true;
  const TabStrip::Outcome outcome = tabs_->Select(name);
  entering_ = false;
  if (outcome != TabStrip::Outcome::Switched) return;
  if (host::Node* button = strip_.get() ? strip_->FindChild(name) : nullptr) MoveScrToSeen(*button);
}

// The hide calls and HidePop run while the old tab is still current; tabs_->Reset comes last. The
// equipment, treasure and wing tabs have no hide step here.
void RecyclePanel::ResetTab() {
  if (!tabs_ || !tabs_->current()) return;
  const std::string old = *tabs_->current();
  if (old == kHeroDown) HideHeroResolve();
  if (old == kConvert) HideHeroSwitch();
  if (old == kHeroRebirth) HideHeroRebirth();
  HidePop();
  tabs_->Reset();
}

void RecyclePanel::FlushTab() {
  if (tabs_ && tabs_->current()) tabs_->Refresh();
}

void RecyclePanel::SelectFor(std::string_view tab) {
  // A "Flush_RecyclePanel" refreshes the page and keeps its choice: only entering a tab starts afresh.
  const bool entering = std::exchange(entering_, false);
  if (!entering) {
  } else if (tab == kHeroDown || tab == kEquipDown) {
    // Both decompose tabs share slots_ and ticks_. Without the reset, hero ids left from one tab
    // would be looked up as equipment ids on the other.
    slots_ = {};
    ticks_.clear();
  } else if (tab == kConvert || tab == kHeroRebirth || tab == kTreRebirth) {
    // Likewise shared, by conversion, hero rebirth and treasure rebirth, so a hid must not carry
    // over as an eid.
    chosen_.reset();
  } else {
    wing_.reset();
  }
  if (tab == kHeroDown) FlushHeroResolve();
  if (tab == kEquipDown) FlushEquipResolve();
  if (tab == kConvert) {
    // A refresh keeps the four offered heroes and the pick; entering drops them before the page is
    // drawn.
    if (entering) {
      choise_ = {};
      pick_.reset();
    }
    FlushHeroSwitch();
  }
  if (tab == kHeroRebirth) FlushHeroRebirth();
  if (tab == kTreRebirth) FlushTreRebirth();
  if (tab == kWingDown) FlushWingRebirth();
}

// Slides the strip just far enough to bring the button to the bound. With the strip at -100 and
// the button at 400, x is 300, the slide is -70, and the strip ends at -170 with the button at
// 230. Within the bounds nothing moves.
void RecyclePanel::MoveScrToSeen(host::Node& button) {
  host::Node* strip = strip_.get();
  if (!strip) return;
  const double x = strip->localPosition.x + button.localPosition.x;
  double slide = 0;
  if (x > kSlideBound) slide = kSlideBound - x;
  if (x < -kSlideBound) slide = -kSlideBound - x;
  if (slide == 0) return;
  host::Vec3 to = strip->localPosition;
  to.x += slide;
  host.tween.MoveTo(*strip, to, kSlideSeconds, {.owner = &whileEnabled()});
}

// Reads user data and hero rows, no nodes, so it can be judged with the panel closed. A hero whose
// row lacks a quality counts as 99 and does not light the dot; a bag that is not there gives
// false.
bool RecyclePanel::FlushRedPoint() const {
  const auto* heroes = client.Get<GameUser>().GetPackHeros();
  if (!heroes) return false;
  const Parser& parser = client.Get<Parser>();
  for (const auto& [key, hero] : *heroes) {
    const auto row = parser.Heroes().Find(hero.id);
    if (row && row->Int("quality").value_or(99) <= 2) return true;
  }
  return false;
}

// Gift 25 gives "60010" and gift 26 gives "60010_2". HeroModelRules takes the same suffix apart,
// so the two must change together.
std::string RecyclePanel::ModelKey(int64_t id, int64_t gift) {
  return host::FormatNumber(id) + (gift >= kMaxGift ? "_2" : "");
}

// Shows one model per holder. If the holder already has a child named by this key it returns at
// once, leaving its scale and animation as they are.
void RecyclePanel::ShowHeroPrefab(int64_t id, int64_t gift, host::Node& holder, double scale) {
  const std::string key = ModelKey(id, gift);
  if (holder.FindChild(key)) return;
  // The previous model goes back to the pool before the new one is taken.
  ReturnShowcase(host::NodeRef(holder));
  bool fresh = false;
  host::Node* model = models_.Take(key, holder, &fresh);
  if (!model) return;
  // A pooled model may come from a holder with another scale, so its placement, rotation and idle
  // animation are set on each take.
  model->localPosition = {};
  model->localScale = {scale, scale, scale};
  // The factor multiplies the stored scale, so it is applied to a fresh model alone. Repeated on a
  // reused one it would grow from 1.875 to about 3.52 times.
  if (fresh)
    if (auto* scaler = model->Get<host::ParticleScaler>()) scaler->scale *= 1.875;
  for (std::string_view part : {"m", "back/m"})
    if (host::Node* m = model->Find(part)) m->localEulerAngles = {};
  if (host::Node* m = model->Find("m"))
    if (auto* anim = m->Get<host::SkeletalAnimator>()) anim->Play("idle_1", true);
  model->SetLayerRecursively(5);
}

void RecyclePanel::HideHeroPrefab(host::Node& instance) { models_.Park(instance); }

void RecyclePanel::ReturnShowcase(const host::NodeRef& holder) {
  host::Node* h = holder.get();
  if (!h) return;
  // The children are copied to a list first, because parking a model can move it out of the holder
  // and disturb a loop over the holder's own list.
  std::vector<host::Node*> shown;
  for (const auto& child : h->children()) shown.push_back(child.get());
  for (host::Node* child : shown) HideHeroPrefab(*child);
}

void RecyclePanel::UnloadUnusedAssets(bool closing) {
  // Memory is kept just when closing on a game version below 1.5: "1.4.2" keeps it, "1.10" does
  // not.
  const bool keepMemory = closing && VersionBelow(client.Get<GameVersion>().version, "1.5");
  models_.Release(keepMemory);
}

// The node is activated before its particles are played; a missing node or player is simply passed
// over.
void RecyclePanel::PlayFx(const host::NodeRef& fx) {
  host::Node* n = fx.get();
  if (!n) return;
  n->SetActive(true);
  if (auto* p = n->Get<host::ParticlePlayer>()) p->Play();
}

// Fades the front and back skeletons, whichever the model has. Afterwards alpha goes back to 1,
// since the pool hands the same model out again and it would otherwise appear invisible. The
// callback holds a NodeRef because the node may be gone by then.
void RecyclePanel::FadeModel(host::Node& model, double delay, double seconds) {
  for (std::string_view part : {"m", "back/m"}) {
    host::Node* m = model.Find(part);
    if (!m) continue;
    host::NodeRef ref(*m);
    host.tween.FadeTo(*m, 0, seconds,
                      {.delay = delay,
                       .onComplete =
                           [ref] {
                             if (host::Node* n = ref.get())
                               if (auto* anim = n->Get<host::SkeletalAnimator>()) anim->alpha = 1;
                           },
                       .owner = &life});
  }
}

void RecyclePanel::Hold(RequestGuard& guard, double delay) {
  guard.HoldFor(host, delay, [this] { host.hub.Broadcast("Flush_RecyclePanel"); });
}

// Clears the flag before broadcasting, so the pages redraw with it already down. The pointer is
// used after the delay, so it must point to something that lives as long as the panel object, such
// as ignoreAdd_.
void RecyclePanel::AfterSuccess(double delay, bool* hold) {
  host.tween.DelayedCall(delay,
                         [this, hold] {
                           *hold = false;
                           host.hub.Broadcast("Flush_RecyclePanel");
                         },
                         {.owner = &life});
}

// A fault in the reply is logged but does not stop the awards that were read from being credited.
void RecyclePanel::Credit(const host::Json& awards, std::string_view message, const std::string& fault) {
  if (!fault.empty()) error(host.log, "the reply " + std::string(message) + ": " + fault);
  AwardsView::IntoBag(AwardsView::Factor(client, &awards));
}

// Fixes what the player is about to confirm: the ids go into previewed_, their returns into
// shownAwards_, and the step's build later works from that snapshot.
void RecyclePanel::ShowPop() {
  const auto& tab = curTab();
  if (!tab) return;
  // Cleared first, so a popup that fails to open leaves no earlier ids behind to be confirmed.
  previewed_.clear();
  if (*tab == kHeroDown || *tab == kEquipDown) {
    previewed_ = SlotIds();
    if (previewed_.empty()) {
      client.overlay().Toast(*tab == kHeroDown ? "請添加英雄" : "請添加裝備");
      return;
    }
  } else if (*tab == kWingDown) {
    if (!wing_) return;
  } else {
    // The conversion has no preview popup; it asks through the price question instead.
    if (!chosen_ || *tab == kConvert) return;
    previewed_ = {*chosen_};
  }
  // ComputeAwards reads previewed_ for the decompose tabs, so the ids must be in place by now. On
  // the wing tab it also refills wingAwards_, which the next line tests.
  shownAwards_ = ComputeAwards();
  if (*tab == kWingDown && wingAwards_.empty()) return;  // a wing of no known quality: its line only
  std::vector<ViewPtr> views;
  for (const altar::Award& a : shownAwards_)
    if (ViewPtr v = AwardView::Factor(client, a.id, a.count)) views.push_back(std::move(v));
  host::Node* content = popContent_.get();
  if (!content || !popCells_) return;
  const std::vector<host::Node*> cells = popCells_->RebuildChildren(*content, static_cast<int>(views.size()));
  for (std::size_t i = 0; i < cells.size() && i < views.size(); ++i) {
    View& v = *views[i];
    cells[i]->localScale = {1, 1, 1};
    SetCellSprite(*cells[i], "Icon", v.GetPic());
    SetCellSprite(*cells[i], "Icon/Frame", v.GetFrame());
    SetCellText(*cells[i], "Name", v.GetName());
    SetCellText(*cells[i], "Count", v.GetCount());
  }
  // Rounds up to whole rows: 5 awards give (5 + 3) / 4 = 2 rows and a height of 369.7, while 4
  // awards still fit in 1.
  const std::size_t rowsOfFour = (views.size() + 3) / 4;
  content->sizeDelta.y = kPopRowHeight * static_cast<double>(rowsOfFour);
  SetText(popTitle_, *tab);
  SetShown(pops_, true);
}

void RecyclePanel::HidePop() { SetShown(pops_, false); }

// Hiding the popup leaves previewed_ and wingAwards_ untouched, and the request sent here still
// needs them.
void RecyclePanel::ConfirmRequest() {
  HidePop();
  const auto& tab = curTab();
  if (!tab) return;
  if (*tab == kHeroDown) RequestHeroDown();
  if (*tab == kEquipDown) RequestEquipDown();
  if (*tab == kHeroRebirth) RequestHeroRebirth();
  if (*tab == kTreRebirth) RequestTreRebirth();
  if (*tab == kWingDown) RequestWingReset();
}

// Looks the records up by id at the moment of the call and leaves out those no longer in the bag.
// The wing branch also has a side effect: it stores its result in wingAwards_ for the reset step.
altar::Awards RecyclePanel::ComputeAwards() {
  const auto& tab = curTab();
  if (!tab) return {};
  if (*tab == kHeroDown) {
    std::vector<const HeroBean*> heroes;
    for (int64_t hid : previewed_)
      if (const HeroBean* h = PackHero(hid)) heroes.push_back(h);
    return altar::HeroDecompose(heroes, rows_);
  }
  if (*tab == kEquipDown) {
    std::vector<const EquipBean*> pieces;
    for (int64_t eid : previewed_)
      if (const EquipBean* p = PackEquip(eid)) pieces.push_back(p);
    return altar::EquipDecompose(pieces, rows_);
  }
  if (*tab == kHeroRebirth && chosen_) {
    const HeroBean* h = PackHero(*chosen_);
    return h ? altar::HeroRebirth(*h, rows_) : altar::Awards{};
  }
  if (*tab == kTreRebirth && chosen_) {
    const EquipBean* t = PackEquip(*chosen_);
    return t ? altar::TreasureRebirth(*t, rows_) : altar::Awards{};
  }
  if (*tab == kWingDown && wing_) {
    bool fault = false;
    wingAwards_ = altar::WingDecompose(*wing_, rows_, &fault);
    // An unknown quality is logged, and whatever list came back is still returned.
    if (fault) error(host.log, Num(wing_->id) + "  quality error");
    return wingAwards_;
  }
  return {};
}

// The bag's map is keyed by the id as text, hence Num. The pointer leads into that map, so use it
// at once and do not keep it past a removal; null means no bag or no such hero.
const HeroBean* RecyclePanel::PackHero(int64_t hid) const {
  const auto* heroes = client.Get<GameUser>().GetPackHeros();
  if (!heroes) return nullptr;
  const auto it = heroes->find(Num(hid));
  return it == heroes->end() ? nullptr : &it->second;
}

// Same lookup and same short-lived pointer as PackHero, over the equipment bag.
const EquipBean* RecyclePanel::PackEquip(int64_t eid) const {
  const auto* pieces = client.Get<GameUser>().GetPackEquips();
  if (!pieces) return nullptr;
  const auto it = pieces->find(Num(eid));
  return it == pieces->end() ? nullptr : &it->second;
}

// wing_ is held as a value of its own, so it can outlast the wing in the bag; this check is by
// eid.
bool RecyclePanel::StillInBag(const altar::WingChoice& wing) const {
  const auto* wings = client.Get<GameUser>().GetPackWings();
  return wings && wings->count(Num(wing.eid)) > 0;
}

// Keeps slot order and closes the gaps: slots holding 5, nothing and 9 give the list 5, 9.
std::vector<int64_t> RecyclePanel::SlotIds() const {
  std::vector<int64_t> ids;
  for (const auto& slot : slots_)
    if (slot) ids.push_back(*slot);
  return ids;
}

}  // namespace client
