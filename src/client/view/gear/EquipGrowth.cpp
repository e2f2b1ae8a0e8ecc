// The equipment growth page: entering it, the hero scroller, the tabs and the strengthening chain.
#include "client/view/gear/EquipGrowth.h"

#include <algorithm>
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
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/home/Open.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The pairs of a flat list [id, value, id, value ...].

constexpr int64_t kGold = 11;
}  // namespace

// The three growth steps are built with the same redraw_ and the same isEquipUp_, so they share
// one busy state; the strengthening buttons test it before they send. The slot filter 1 to 4
// matches the four slots of the scroller, which are numbered from 1 in piece addresses.
EquipGrowth::EquipGrowth(Client& c, const host::Lifetime& whileEnabled, gear::GrowthPage::Hooks hooks)
    : client_(c),
      whileEnabled_(whileEnabled),
      effects_(c, life_, {.cleanUpTimer = "EquipGrowthEffects"}),
      page_(c, gear::SlotFilter{1, 4}, std::move(hooks)),
      redraw_([this] { Redraw(); }),
      isEquipUp_(whileEnabled),
      strong_(c, redraw_, isEquipUp_,
              {.apply =
                   [this](const protocol::EquipStrongReply& r, Chain& ch, std::size_t, Deductions& pay) {
                     // The cost of the level this attempt started from.
                     const int64_t cost = ComputeStrCost(ch.level + ch.gained).value_or(0);
                     pay.push_back({kGold, cost});
                     ch.spent += cost;
                     // Raised only after the cost was taken, because the cost is looked up at
                     // level + gained. Starting at level 10 with ratios 1 and then 3, the attempts
                     // are priced at levels 10 and 11 and the chain ends at level 14.
                     ch.gained += r.ratio;
                     // Each answer overwrites the fee, so ApplyLevels hands on the one from the
                     // last answer.
                     ch.fee = r.fee;
                     // A ratio above 1 is counted as a critical hit, whatever its size.
                     if (r.ratio > 1) ++ch.crits;
                     ++ch.attempts;
                   },
               .finished = [this](const Chain& ch, const GrowthOutcome& o) { ChainFinished(ch, o); },
               .proceed =
                   [this](const Chain& ch, std::size_t) {
                     // Another attempt needs a cost row for the level reached so far, enough gold
                     // after what the chain has spent, and a level still under the cap. With 1000
                     // gold, 620 spent and a next cost of 350, 380 is left and the chain goes on.
                     const auto cost = ComputeStrCost(ch.level + ch.gained);
                     const int64_t gold = client_.Get<GameUser>().GetGold();
                     return cost && gold - ch.spent >= *cost && ch.level + ch.gained < ch.cap;
                   }}),
      refine_(c, redraw_, isEquipUp_,
              {.apply = [this](const protocol::EquipRefineReply& r, Refine& ctx, std::size_t,
                               Deductions& pay) { OnRefined(r, ctx, pay); }}),
      awake_(c, redraw_, isEquipUp_,
             {.apply = [this](const protocol::WakeEquipReply& r, Awake& ctx, std::size_t, Deductions& pay) {
               OnAwakened(r, ctx, pay);
             }}) {}

EquipGrowth::~EquipGrowth() = default;

void EquipGrowth::Toast(std::string_view text) { client_.overlay().Toast(text); }

int64_t EquipGrowth::Quality(int64_t id) const { return client_.Get<Parser>().ItemQuality(id); }

// The strengthening cap is twice the lord level: lord level 30 allows equipment up to level 60.
int64_t EquipGrowth::Cap() const { return 2 * client_.Get<GameUser>().GetLordLevel(); }

void EquipGrowth::Attach(host::Node& root, host::Binder& b) {
  host::Services& host = client_.host;
  // The page is instantiated only when the root has none, so attaching again reuses the existing
  // node. The new node is renamed because the binder below looks it up as "GrowPage".
  if (!root.FindChild("GrowPage")) {
    const host::Prefab prefab = host.resources.LoadAssetFromBundle("equipstore", "GrowPage");
    if (host::Node* node = host.scene.Instantiate(prefab, &root)) node->name = "GrowPage";
  }
  host::Binder g = b.Under("GrowPage");
  page_.Bind(g, effects_);
  effects_.Bind(g.Require("Showcase/Pool"));
  TapBack(g, "BackBtn", [this](host::Node&) {
    if (!page_.HasPending() && tabs_) tabs_->Reset();
    page_.Back();
  });

  strongFx_ = g.Require("Showcase/StrongFx");
  refineFx_ = g.Require("Showcase/RefineFx");

  // Scroller.
  heroScr_ = g.Require("HeroScr");
  headIcon_ = g.Require<host::Image>("HeroScr/Head/Icon");
  headFrame_ = g.Require<host::Image>("HeroScr/Head/Frame");
  // Node names and piece addresses count the slots from 1, the arrays from 0, hence the s + 1 here
  // and in the tap handler.
  for (std::size_t s = 0; s < 4; ++s) {
    const std::string cell = "HeroScr/Slot" + std::to_string(s + 1);
    slotIcons_[s] = g.Require<host::Image>(cell + "/Icon");
    slotFrames_[s] = g.Require<host::Image>(cell + "/Frame");
    slotSelected_[s] = g.Require(cell + "/Selected");
    g.Tap(cell, [this, s](host::Node&) { SelectEquip(static_cast<int64_t>(s + 1)); });
  }
  g.Tap("HeroScr/LeftBtn", [this](host::Node&) { SwitchHero(-1); });
  g.Tap("HeroScr/RightBtn", [this](host::Node&) { SwitchHero(1); });
  // Kept for InitHeroScr, which shows it as the icon of an empty slot.
  board_ = host.resources.LoadSpriteFromBundle("sharebg", "底板_13");

  // Tabs.
  tabs_.emplace(host.log, host.resources, "標簽未找到:");
  const std::pair<std::string_view, std::string_view> pages[] = {
      {kStrong, "StrongPage"}, {kRefine, "RefinePage"}, {kAwake, "AwakePage"}};
  for (const auto& [name, pagePath] : pages) {
    const std::string tab(name);
    const std::string path = "Tabs/" + tab;
    host::NodeRef button = g.Require(path);
    // Remembered so that RefreshGate can grey the awakening tab whenever the target changes.
    if (name == kAwake) awakeTab_ = button;
    TapTab(g, path, [this, tab](host::Node&) {
      if (tab == kRefine) NewbieExPanelOnClickMaskThrough(client_);
      InitGrow(tab);
    });
    TabStrip::Tab t{tab, button, g.Require(pagePath), [this] { Redraw(); }, std::nullopt};
    // The lock calls AwakeGate through a lambda, so it is judged on the piece shown at that moment
    // and not on the one present when the page was attached. The fallback is the strengthening
    // tab, as in ShowGrow and RefreshAfterMove.
    if (name == kAwake)
      t.lock = TabStrip::Lock{.locked = [this] { return !AwakeGate(); }, .fallback = std::string(kStrong)};
    tabs_->Add(std::move(t));
  }

  // Strengthening.
  for (std::size_t i = 0; i < kStrRows; ++i) {
    const std::string n = std::to_string(i);
    strCur_[i] = {g.Require<host::Text>("StrongPage/Cur/Attr" + n + "/Label"),
                  g.Require<host::Text>("StrongPage/Cur/Attr" + n + "/Value")};
    strNext_[i] = {g.Require<host::Text>("StrongPage/Next/Attr" + n + "/Label"),
                   g.Require<host::Text>("StrongPage/Next/Attr" + n + "/Value")};
  }
  strLevel_ = g.Require<host::Text>("StrongPage/Cur/Level");
  strNextLevel_ = g.Require<host::Text>("StrongPage/Next/Level");
  oneCost_ = g.Require<host::Text>("StrongPage/OneBtn/Cost");
  critLine_ = g.Require("StrongPage/CritTip");
  critTip_ = g.Require<host::Text>("StrongPage/CritTip/Text");
  // Taps are dropped while a growth request is under way, since a second chain would start from a
  // level and a gold amount that the first is still changing.
  oneBtn_ = g.Tap("StrongPage/OneBtn", [this](host::Node&) {
    if (!isEquipUp_.Busy()) RequestEquipLevelUp(1, 1);
  });
  fiveBtn_ = g.Tap("StrongPage/FiveBtn", [this](host::Node&) {
    if (!isEquipUp_.Busy()) RequestEquipLevelUp(1, 5);
  });
  SetShown(critLine_, false);

  AttachRefine(g);
  AttachAwake(g);
}

void EquipGrowth::OnEnable() {
  // Cancels the clean-up that OnDisable scheduled, so that effects are not removed from a page
  // that is open again.
  effects_.StopCleanUp();
  // A gain of gold redraws the strengthening tab, a gain of a stone the refining tab.
  client_.host.hub.Listen<ChangeItem>(whileEnabled_, [this](const ChangeItem& e) {
    // Losses are ignored here, as is everything while no tab is selected; only a gain can reopen a
    // button that was shut for want of gold or stones.
    if (e.delta <= 0 || !curTab()) return;
    const bool stone = std::find(kStones.begin(), kStones.end(), e.id) != kStones.end();
    if ((e.id == kGold && *curTab() == kStrong) || (stone && *curTab() == kRefine)) redraw_.Changed();
  });
  // A target that was waiting for the page to be enabled is shown now, with the tab asked for
  // along with it.
  if (auto pending = page_.OnEnable()) {
    ShowGrow(pending->first, pending->second);
    NewbieExPanelOnClickMaskThrough(client_);
  }
}

void EquipGrowth::OnDisable() {
  page_.OnDisable();
  if (tabs_) tabs_->Reset();
  HideCritTip();
  OnAwakePointUpQuietly();
  effects_.ScheduleCleanUp();
}

void EquipGrowth::HidePage() {
  if (tabs_) tabs_->Reset();
  page_.HidePage();
}

// Points the page at a piece and opens a tab. The result of the page's own ShowGrow has three
// cases: no value when there is no piece, true for a worn piece, false for one in the pack. The
// hero scroller appears only for a worn piece.
void EquipGrowth::ShowGrow(const gear::PieceAddress& target, std::string_view tab) {
  if (tabs_) tabs_->Reset();
  const std::optional<bool> worn = page_.ShowGrow(target);
  SetShown(heroScr_, worn.value_or(false));
  if (worn && *worn) InitHeroScr();
  RefreshGate();
  if (!worn) {
    // No piece: the page shows nothing it could act on.
    page_.ShowCase();
    for (const auto& b : {oneBtn_, fiveBtn_}) SomeAidTools(client_).GrayAndCancelClick(b.get(), true, false);
    return;
  }
  // A request for the awakening tab is turned into the strengthening tab when the piece does not
  // pass the gate.
  InitGrow(tab == kAwake && !AwakeGate() ? kStrong : tab);
}

// Awakening is open only to a worn piece of quality 4 or more, and only once the lord has reached
// the level limit. A missing target or piece closes it, so callers need not check first.
bool EquipGrowth::AwakeGate() const {
  const auto& t = page_.target();
  const EquipBean* piece = page_.Piece();
  return t && !t->isPack && piece && Quality(piece->id) >= 4 &&
         client_.Get<GameUser>().GetLordLevel() >= LevelLimit::EquipAwake;
}

void EquipGrowth::RefreshGate() {
  const bool open = AwakeGate();
  SomeAidTools(client_).GrayAndCancelClick(awakeTab_.get(), !open, open);
}

// Shows progress towards a need; no need means nothing is left to reach, so the bar is full and
// the text is the given one. Having 30 of 120 fills a quarter. Having 150 of 120 stops the bar at
// 1 while the text still shows both numbers.
void EquipGrowth::FillBar(const host::Ref<host::Slider>& bar, const host::Ref<host::Text>& text, int64_t have,
                          std::optional<int64_t> need, std::string_view full, bool animate) {
  host::Slider* slider = bar.get();
  if (!need) {
    if (slider) slider->SetValue(1);
    SetText(text, full);
    return;
  }
  // The order of the arguments matters when the need is 0: the division then gives infinity or,
  // for 0 of 0, NaN, and std::min with 1.0 first returns 1.0 in both cases.
  const double fraction = std::min(1.0, static_cast<double>(have) / static_cast<double>(*need));
  if (slider) {
    if (animate) {
      // Put back to 0 so that the tween runs up from empty and not from the previous value.
      slider->SetValue(0);
      client_.host.tween.SliderTo(slider->node(), fraction, 0.4, {.owner = &whileEnabled_});
    } else {
      slider->SetValue(fraction);
    }
  }
  SetText(text, Num(have) + " / " + Num(*need));
}

void EquipGrowth::PlayShowcaseFx() {
  const bool strong = curTab() && *curTab() == kStrong;
  // The refining effect also serves the awakening tab, because only strengthening has its own.
  const host::NodeRef fx = strong ? strongFx_ : refineFx_;
  host::Node* node = fx.get();
  if (!node) return;
  // Played again from its start.
  node->SetActive(false);
  node->SetActive(true);
  if (auto* particle = node->Get<host::ParticlePlayer>()) particle->Play();
  // The effect is hidden again after one second; the call is tied to the enabled page and linked
  // to the node.
  client_.host.tween.DelayedCall(1.0, [fx] { SetShown(fx, false); }, {.owner = &whileEnabled_, .link = node});
}

// ---- Hero scroller ----

void EquipGrowth::InitHeroScr() {
  const auto& t = page_.target();
  if (!t || t->isPack) return;
  GameUser& user = client_.Get<GameUser>();
  const HeroBean* hero = user.GetBattleHeroByPos(t->index);
  if (!hero) return;
  host::HostResources& res = client_.host.resources;
  const Parser& parser = client_.Get<Parser>();
  // The portrait can differ from the hero: a lord wearing a skin takes the face of the hero named
  // in the skin's mask row. Without such a row or column the hero's own id stays. The frame below
  // still follows the real hero and its gift.
  int64_t faceHero = hero->id;
  if (ids::InLordRange(hero->id) && user.GetCurSkinId() != 0)
    if (const auto mask = parser.GetMask(user.GetCurSkinId()))
      faceHero = mask->Int("hero").value_or(hero->id);
  const auto row = parser.Heroes().Find(faceHero);
  SetSprite(headIcon_, res.LoadSpriteFromBundle("headpic", row ? row->String("headpic").value_or("") : ""));
  const FrameOfItem frame = SomeAidTools(client_).GetFrameByItem(hero->id, hero->gift);
  SetSprite(headFrame_,
            frame.frame.empty() ? host::Sprite{} : res.LoadSpriteFromBundle("sharebg", frame.frame));
  for (std::size_t s = 0; s < 4; ++s) {
    const EquipBean& piece = hero->equips[s];
    if (piece.IsEmpty()) {
      SetSprite(slotIcons_[s], board_);
      SetSprite(slotFrames_[s], {});
    } else {
      SetSprite(slotIcons_[s], client_.Get<Resource>().GetSprite(piece.id));
      SetSprite(slotFrames_[s], client_.Get<Resource>().GetFrame(piece.id));
    }
    SetShown(slotSelected_[s], static_cast<int64_t>(s + 1) == t->equip);
  }
}

// Moves the target to another slot of the same hero. An empty slot, the slot already selected and
// a pack piece change nothing. The test for an empty piece must come before its eid is
// dereferenced.
void EquipGrowth::SelectEquip(int64_t slot) {
  const auto& t = page_.target();
  if (!t || t->isPack || slot == t->equip || slot < 1 || slot > 4) return;
  const HeroBean* hero = client_.Get<GameUser>().GetBattleHeroByPos(t->index);
  if (!hero) return;
  const EquipBean& piece = hero->equips[static_cast<std::size_t>(slot - 1)];
  if (piece.IsEmpty()) return;
  page_.Retarget(gear::PieceAddress::Worn(t->index, slot, *piece.eid));
  // Only the selection marks change; the hero is the same, so icons and frames stay as InitHeroScr
  // drew them.
  for (std::size_t s = 0; s < 4; ++s) SetShown(slotSelected_[s], static_cast<int64_t>(s + 1) == slot);
  RefreshAfterMove();
}

void EquipGrowth::SwitchHero(int64_t direction) {
  const auto& t = page_.target();
  if (!t || t->isPack) return;
  if (!FindHero(t->index, direction)) return;
  InitHeroScr();
  RefreshAfterMove();
}

// Searches the six battle positions as a ring in the given direction and retargets the page to the
// first hero with a piece. From position 5 with direction 1 the order is 6, 1, 2, 3, 4, 5. Returns
// false, with the target untouched, when no position offers a piece.
bool EquipGrowth::FindHero(int64_t position, int64_t direction) {
  const auto& t = page_.target();
  if (!t || t->isPack) return false;
  // Copied before the search because Retarget changes the address that t refers to.
  const int64_t slot = t->equip;
  GameUser& user = client_.Get<GameUser>();
  int64_t pos = position;
  // Six steps reach every position once; the last is the one the search started from.
  for (int step = 0; step < 6; ++step) {
    pos += direction;
    if (pos > 6) pos = 1;
    if (pos < 1) pos = 6;
    const HeroBean* hero = user.GetBattleHeroByPos(pos);
    if (!hero || !hero->hid) continue;
    // The same slot is preferred, so that browsing heroes compares like with like; only if it is
    // empty does the loop below take the first filled slot from 1 to 4.
    const EquipBean& same = hero->equips[static_cast<std::size_t>(slot - 1)];
    if (!same.IsEmpty()) {
      page_.Retarget(gear::PieceAddress::Worn(pos, slot, *same.eid));
      return true;
    }
    for (int64_t s = 1; s <= 4; ++s) {
      const EquipBean& piece = hero->equips[static_cast<std::size_t>(s - 1)];
      if (piece.IsEmpty()) continue;
      page_.Retarget(gear::PieceAddress::Worn(pos, s, *piece.eid));
      return true;
    }
  }
  return false;
}

// The new piece may not pass the awakening gate although the old one did, so an open awakening tab
// is left for strengthening before the gate of the tab button is redrawn.
void EquipGrowth::RefreshAfterMove() {
  if (curTab() && *curTab() == kAwake && !AwakeGate())
    InitGrow(kStrong);
  else
    InitGrow();
  RefreshGate();
}

// ---- Tabs ----

void EquipGrowth::InitGrow(std::optional<std::string_view> tab) {
  // Without a name the current tab is only redrawn; with a name that tab is selected. If no tab is
  // current, the error is logged and the strengthening tab is opened instead.
  if (!tabs_) return;
  if (!tab) {
    if (!tabs_->current()) {
      client_.host.log.LogError("錯誤，不存在的標簽頁被刷新");
      tab = kStrong;
    } else {
      Redraw();
      return;
    }
  }
  tabs_->Select(*tab);
}

void EquipGrowth::Redraw() {
  // Drawn before the tab is checked, so the showcase follows the piece even when no tab is
  // selected.
  page_.ShowCase();
  if (!tabs_ || !tabs_->current()) return;
  const std::string& tab = *tabs_->current();
  if (tab == kStrong)
    FlushStrongPage();
  else if (tab == kRefine)
    FlushGradePage();
  else if (tab == kAwake)
    FlushAwakePage();
}

// ---- Strengthening ----

std::optional<int64_t> EquipGrowth::ComputeStrCost(int64_t level) const {
  // Gives the gold for one attempt at this level. Nothing means that the level has no row, which
  // callers treat as the cap; 0 means that the row exists but there is no piece, its quality is
  // outside 1 to 5, or the column is empty. Quality 4 reads the fourth column, "or".
  const EquipBean* piece = page_.Piece();
  const auto row = client_.Get<Parser>().EqustrCost().Find(level);
  if (!row) {
    client_.host.log.LogError("當前強化等級數據錯誤:" + Num(level));
    return std::nullopt;
  }
  static constexpr std::array<std::string_view, 5> kColumns{"gr", "bl", "pu", "or", "re"};
  const int64_t q = piece ? Quality(piece->id) : 0;
  if (q < 1 || q > 5) return 0;
  return row->Int(kColumns[static_cast<std::size_t>(q - 1)]).value_or(0);
}

void EquipGrowth::FlushStrongPage() {
  const EquipBean* piece = page_.Piece();
  SomeAidTools tools(client_);
  if (!piece) {
    tools.GrayAndCancelClick(oneBtn_.get(), true, false);
    tools.GrayAndCancelClick(fiveBtn_.get(), true, false);
    return;
  }
  const auto row = client_.Get<Parser>().GetEquipment(piece->id);
  if (!row) {
    client_.host.log.LogError("裝備強化數據錯誤,裝備id無法找到：" + Num(piece->id));
    return;
  }
  const auto base = AttrText::Pairs(row->Get("base"));
  const auto str = AttrText::Pairs(row->Get("str"));
  for (std::size_t i = 0; i < kStrRows; ++i) {
    std::string label, cur, next;
    if (i < str.size()) {
      // Base values are matched to growth values by position in the list, not by attribute id; a
      // growth entry beyond the end of the base list starts from 0.
      const double b = i < base.size() ? base[i].second : 0;
      const int64_t id = str[i].first;
      // Level 1 has the base value alone, so growth counts level - 1 times. With base 100 and
      // growth 12, a piece at level 5 shows 148 now and 160 next.
      const AttrLine now = AttrText::Growth(id, b + str[i].second * static_cast<double>(piece->level - 1));
      label = now.label;
      cur = now.value;
      next = AttrText::Growth(id, b + str[i].second * static_cast<double>(piece->level)).value;
    }
    SetText(strCur_[i].label, label);
    SetText(strCur_[i].value, cur);
    SetText(strNext_[i].label, label);
    SetText(strNext_[i].value, next);
  }
  const int64_t cap = Cap();
  SetText(strLevel_, Num(piece->level) + " / " + Num(cap));
  SetText(strNextLevel_, Num(piece->level + 1) + " / " + Num(cap));
  // A level without a cost row counts as the cap.
  const std::optional<int64_t> cost = ComputeStrCost(piece->level);
  const int64_t gold = client_.Get<GameUser>().GetGold();
  const bool atCap = !cost || piece->level >= cap;
  // Being short of gold and being at the cap both shut the button, but only the shortage paints
  // the cost red.
  const bool short_ = cost && gold < *cost;
  const int64_t c = cost.value_or(0);
  if (atCap || short_) {
    tools.GrayAndCancelClick(oneBtn_.get(), true, false);
    SetText(oneCost_, CostLine{.red = "#FF4343FF"}.Paint(ConvertNum(static_cast<double>(c)), short_));
  } else {
    tools.GrayAndCancelClick(oneBtn_.get(), false, true);
    SetText(oneCost_, Num(c));
  }
  // Five attempts need room for five levels, yet only the gold for the first. With a cap of 60 the
  // button is open at level 55 and shut at 56. If gold runs out on the way, the proceed test of
  // the chain stops it.
  const bool fiveShut = !cost || piece->level + 5 > cap || short_;
  tools.GrayAndCancelClick(fiveBtn_.get(), fiveShut, !fiveShut);
}

// Sends attempts from `attempt` to `total`, so (1, 5) makes five. Cap and gold are tested again
// here, apart from the state of the buttons, and a failed test only shows a toast.
void EquipGrowth::RequestEquipLevelUp(int64_t attempt, int64_t total) {
  const auto& t = page_.target();
  const EquipBean* piece = page_.Piece();
  if (!t || !piece || attempt < 1 || total < attempt) return;
  // Target, level and cap are fixed for the whole chain, so a later change of the selected piece
  // does not redirect the levels gained.
  Chain chain{.target = *t, .level = piece->level, .cap = Cap()};
  const auto cost = ComputeStrCost(piece->level);
  if (!cost || piece->level >= chain.cap) {
    Toast("裝備強化等級已達上限");
    return;
  }
  if (client_.Get<GameUser>().GetGold() < *cost) {
    Toast("金幣不足");
    return;
  }
  const protocol::RequestEquipStrong request{.item = 0, .index = t->index, .equip = t->equip};
  // The requests are identical copies, sent one after another because the proceed test of each
  // needs the level and the gold spent from the answers before it.
  GrowthStep<protocol::RequestEquipStrong, Chain>::Send send{
      std::vector<protocol::RequestEquipStrong>(static_cast<std::size_t>(total - attempt + 1), request),
      std::move(chain),
      {},
      GrowthOrder::OneAfterAnother};
  strong_.Start(std::move(send));
}

void EquipGrowth::ApplyLevels(const Chain& chain) {
  // No level gained calls no mutator.
  if (chain.gained <= 0) return;
  GameUser& user = client_.Get<GameUser>();
  // Resolved again because the piece may have left its place while the answers were on their way;
  // the levels are then logged as lost and not given to whatever is there now.
  if (!gear::Resolve(user, chain.target)) {
    client_.host.log.LogError("RequestEquipUp: the piece strengthened is gone, eid:" + Num(chain.target.eid));
    return;
  }
  if (chain.target.isPack)
    user.StrongEquip(chain.target.eid, chain.gained, chain.fee);
  else
    user.BattleHeroEquipLevelUp(chain.target.index, chain.target.equip, chain.gained, chain.fee);
}

// Levels are applied once for the whole chain and before the outcome is judged, so those already
// answered count even if a later attempt was refused or cut off. A chain without any success does
// nothing.
void EquipGrowth::ChainFinished(const Chain& chain, const GrowthOutcome& outcome) {
  if (outcome.succeeded == 0) return;
  ApplyLevels(chain);
  // A failure or a lost connection applies what was answered, and shows nothing more.
  if (outcome.refused > 0 || outcome.cut) return;
  if (const auto row = client_.Get<Parser>().GetEquipment(page_.Piece() ? page_.Piece()->id : 0)) {
    const auto str = AttrText::Pairs(row->Get("str"));
    for (std::size_t i = 0; i < str.size() && i < kStrRows; ++i)
      if (host::Text* t = strCur_[i].value.get()) {
        // The floating number is the growth per level times the levels gained, cut to a whole
        // number: 12.5 over 3 levels shows 37.
        const host::Vec2 at = host::CanvasCentre(t->node());
        AuxExPanelShowFloatNum(client_, host::Vec3{at.x + 0.1, at.y, 0},
                               static_cast<int64_t>(str[i].second * static_cast<double>(chain.gained)));
      }
  }
  ShowCritTip("強化" + Num(static_cast<int64_t>(chain.attempts)) + "次，暴擊" + Num(chain.crits) +
              "次，等級提升" + Num(chain.gained));
  // Progress counts attempts, not levels: five attempts that gain seven levels report 5.
  client_.host.hub.Broadcast(UpdateDailyTaskProgress{7, static_cast<int64_t>(chain.attempts)});
}

void EquipGrowth::ShowCritTip(std::string_view text) {
  // Hidden first, so that its appearance starts again.
  if (critShown_) SetShown(critLine_, false);
  SetText(critTip_, text);
  SetShown(critLine_, true);
  critShown_ = true;
}

// Clears the flag together with the line, so that the next ShowCritTip does not hide a line that
// is already hidden.
void EquipGrowth::HideCritTip() {
  SetShown(critLine_, false);
  critShown_ = false;
}

}  // namespace client
