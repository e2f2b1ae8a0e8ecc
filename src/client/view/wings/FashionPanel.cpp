// The outfit screen's shell: the look list, the tabs, the showcase with its model pool, and the look
// page with the wear request.
#include "client/view/wings/FashionPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/aux/Open.h"
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// CollectClothes probes these ids one step at a time, 30010, 30020 and so on up to 33100
// inclusive, which makes 310 table lookups for a rebuild. An outfit whose id lies outside the
// range or between the steps does not enter the list.
constexpr int64_t kFirstOutfit = 30010, kLastOutfit = 33100, kOutfitStep = 10;
constexpr int64_t kFallbackHero = 60120;
constexpr int kModelLayer = 5;
// The position here is also the index into n_.tabButtons. OnEnable greys the buttons at index 1
// and 2 by position, so the look and suits tabs have to stay at the two ends.
constexpr std::array<std::string_view, 4> kTabs{FashionPanel::kLookTab, FashionPanel::kStrongTab,
                                                FashionPanel::kRecastTab, FashionPanel::kSuitsTab};

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Takes null so that a FindChild result can be passed straight in, as ShowHeroPrefab does for the
// node under "back".
void Unturn(host::Node* n) {
  if (n) n->localEulerAngles = {};
}
}  // namespace

// The three steps share page_ and isReq_, which the class declares before them and which are
// therefore built first. The rule makers run while members such as clothes_ and offered_ do not
// exist yet, so they may store lambdas over `this` but must not read those members themselves.
FashionPanel::FashionPanel(Client& c)
    : PlainScreen(c, "Fashion", {.gate = "Fashion"}),
      bar_(c, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"),
           [this, &c] {
             CurrencyBar::Actions a = TopBarActions(c);
             // The recharge panel by its name: it opens on whichever page it was last asked for.
             a.openGem = [this] { host.panels.CreatePanel("ChargeEx"); };
             return a;
           }()),
      page_([this] { Redraw(); }),
      wear_(c, page_, isReq_, WearRules()),
      strong_(c, page_, isReq_, StrongRules()),
      recast_(c, page_, isReq_, RecastRules()) {}

// Wearing the selected outfit (0: the lord's own look).
FashionPanel::WearStep::Rules FashionPanel::WearRules() {
  // The own look is a valid target here, unlike in the strengthen and recast rules: its key 0 goes
  // out as the request for no outfit. Without a selection nothing is built.
  return {.build = [this]() -> std::optional<WearStep::Send> {
            const Cloth* cloth = Selected();
            if (!cloth) return std::nullopt;
            return WearStep::Send{{protocol::RequestChangeSkin{cloth->key}}, {cloth->key}, {}};
          },
          .apply =
              [this](const protocol::ChangeSkinReply&, WearTarget& t, std::size_t, Deductions&) {
                // The flags follow t.skin, the outfit the request was made for, and not the
                // present selection, which may have moved before the reply. They are set ahead of
                // ChangeSkin because the ChangeSkinEvent listener and the cells read them.
                for (std::size_t i = 0; i < clothes_.size(); ++i) {
                  clothes_[i].wear = clothes_[i].key == t.skin;
                  if (clothes_[i].wear) wearIndex_ = i;
                }
                // Kept apart from the loop because the own look is missing from clothes_ while the
                // strengthen or recast tab is open; ShowTab puts it back from this copy.
                ownLook_.wear = t.skin == 0;
                client.Get<GameUser>().ChangeSkin(t.skin);
                std::string name;
                if (t.skin == 0)
                  name = PaintFashionName(ownLook_.quality, ownLook_.name);
                else if (auto mask = client.Get<Parser>().GetMask(t.skin))
                  name =
                      PaintFashionName(mask->Int("quality").value_or(0), mask->String("name").value_or(""));
                client.overlay().Toast("更換時裝 " + name + " 成功");
              }};
}

// Strengthening the selected outfit at the price the page offered.
FashionPanel::StrongStep::Rules FashionPanel::StrongRules() {
  return {.build = [this]() -> std::optional<StrongStep::Send> {
            const Cloth* cloth = Selected();
            // Only what the page offers now: its button takes no taps otherwise.
            if (!cloth || cloth->isDefault || offeredFor_ != cloth->key) return std::nullopt;
            // The price the page offered when it enabled the button, whatever it shows meanwhile.
            return StrongStep::Send{{protocol::RequestSkinUp{cloth->key}},
                                    {cloth->key},
                                    {{GameConst::n_gold, offered_.gold}, {offered_.item, offered_.count}}};
          },
          .apply = [this](const protocol::SkinUpReply&, StrongTarget& t, std::size_t,
                          Deductions&) { client.Get<GameUser>().StrongSkin(t.skin); },
          .finished =
              [this](const StrongTarget&, const GrowthOutcome& o) {
                // The growth itself is already applied at this point; this is display alone, so it
                // is skipped for an outcome without a success and for a closed screen.
                if (o.succeeded == 0 || !shown_) return;
                if (host::Node* fx = n_.strongFx.get()) {
                  // Off and then on, so that a node still active from the previous success is
                  // activated afresh.
                  fx->SetActive(false);
                  fx->SetActive(true);
                }
              }};
}

// Recasting the selected outfit for gems: its gold and essence come back.
FashionPanel::RecastStep::Rules FashionPanel::RecastRules() {
  return {
      .build = [this]() -> std::optional<RecastStep::Send> {
        const Cloth* cloth = Selected();
        if (!cloth || cloth->isDefault || recastFor_ != cloth->key) return std::nullopt;
        // The quality travels with the target because the reply handler picks the returned essence
        // by it, and by then another outfit may be selected.
        return RecastStep::Send{{protocol::RequestSkinDown{cloth->key}}, {cloth->key, cloth->quality}, {}};
      },
      .apply =
          [this](const protocol::SkinDownReply& r, RecastTarget& t, std::size_t, Deductions&) {
            GameUser& user = client.Get<GameUser>();
            // The gem price is taken from the constant, while gold and essence are credited from
            // the reply, each if it carries a value. A faulty field is logged and the rest of the
            // reply still applies.
            user.AddGem(-kRecastGems);
            host.sdk.OnTDPurchase("重鑄時裝(" + Num(t.skin) + ")花費", 1, static_cast<double>(kRecastGems));
            if (!r.faults.empty())
              error(host.log,
                    "RequestSkinDown: " + r.faults + " is not a whole number at or above 0; not credited");
            if (r.gold) user.AddGold(*r.gold);
            // The quality decides which essence comes back: 5 and above gives n_advFashionElite, 4
            // and below gives n_fashionElite.
            if (r.cost)
              user.AddItem(t.quality > 4 ? GameConst::n_advFashionElite : GameConst::n_fashionElite, *r.cost);
            user.RecastSkin(t.skin);
          }};
}

void FashionPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Set before the page binders and MakePools run, since BindLookPage and MakePools attach their
  // handlers through this pointer.
  behaviour_ = &b.behaviour();
  bar_.Bind(b, "Top/GemBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });

  n_.showcase = b.Require("Showcase");
  n_.name = b.Require<host::Text>("Showcase/Name");
  n_.model = b.Require("Showcase/Model");
  n_.list = b.Require("Showcase/List");
  b.Require<host::ScrollView>("Showcase/List");
  n_.modelPool = b.Require("Pool/Models");
  n_.fxPool = b.Require("Pool/Fx");

  BindLookPage(b);
  BindStrongPage(b);

  // The recast page.
  n_.hint1 = b.Require("Pages/重鑄/Hint1");
  n_.hint2 = b.Require("Pages/重鑄/Hint2");
  n_.hint2Level = b.Require<host::Text>("Pages/重鑄/Hint2/Level");
  n_.recastBtn = b.Require("Pages/重鑄/RecastBtn");
  b.Tap("Pages/重鑄/RecastBtn", [this](host::Node&) { RequestRecast(); });

  // The suits page.
  n_.suitList = b.Require("Pages/圖鑒/List");
  b.Require<host::ScrollView>("Pages/圖鑒/List");
  n_.suitHint = b.Require("Pages/圖鑒/Hint");
  n_.summary = b.Require("Pages/圖鑒/Summary");

  tabs_.emplace(host.log, host.resources, "標簽未找到：");
  // A tap takes this path: FlushTabs selects the tab in the strip, and the strip's entry calls
  // ShowTab, which fits the list to the tab and fills its page.
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const std::string tab(kTabs[i]);
    n_.tabButtons[i] = b.Require("Tabs/" + tab);
    TapTab(b, "Tabs/" + tab, [this, tab](host::Node&) { FlushTabs(tab); });
    tabs_->Add({tab, n_.tabButtons[i], b.Require("Pages/" + tab), [this, tab] { ShowTab(tab); }});
  }

  // Both prefabs are taken out before the bundle is unloaded. OnEnable later hands item_ to the
  // look list's scroll view.
  item_ = host.resources.LoadAssetFromBundle("fashion", "FashionItem");
  suitItem_ = host.resources.LoadAssetFromBundle("fashion", "FashionSuitItem");
  host.resources.UnloadAssetBundle("fashion");

  // Has to follow the binding above: it reads n_.modelPool, n_.fxPool and n_.suitList.
  MakePools();

  // Key, hero and quality stay 0 here. CollectClothes fills in hero and quality from the lord, who
  // may not be known yet when the screen is built.
  ownLook_ = Cloth{.isDefault = true, .own = true, .selected = false, .wear = true, .name = "主角時裝"};
  CollectClothSuit();
}

// The look page.
void FashionPanel::BindLookPage(host::Binder& b) {
  for (std::size_t i = 0; i < n_.skills.size(); ++i) {
    const std::string path = "Pages/時裝/Skills/" + Num(static_cast<int64_t>(i + 1));
    n_.skills[i] = b.Require(path);
    n_.skillNames[i] = b.Require<host::Text>(path + "/Name");
    if (host::Node* slot = n_.skills[i].get()) {
      // Slots count from 1, in the node names as well as in ShowSkillTip, so the array index is
      // raised by one. The tip stands while the slot is pressed and goes on release.
      const int s = static_cast<int>(i + 1);
      behaviour_->BindPointerDown(*slot,
                                  [this, s](host::Node&, const host::PointerData&) { ShowSkillTip(s); });
      behaviour_->BindPointerUp(*slot, [this](host::Node&, const host::PointerData&) { HideSkillTip(); });
    }
  }
  n_.tip = b.Require("Pages/時裝/Tip");
  n_.tipIcon = b.Require<host::Image>("Pages/時裝/Tip/Icon");
  n_.tipTitle = b.Require<host::Text>("Pages/時裝/Tip/Title");
  n_.tipText = b.Require<host::Text>("Pages/時裝/Tip/Text");
  n_.attrs = b.Require("Pages/時裝/Attrs");
  // The order is a contract with FlushLookPage, which writes the two base lines at index 0 and 1
  // and the four growth lines from index 2 on.
  static constexpr std::array<std::string_view, 6> kAttrLines{"Base1", "Base2", "Atk", "Hp", "PDef", "MDef"};
  for (std::size_t i = 0; i < kAttrLines.size(); ++i)
    n_.attrLines[i] = b.Require<host::Text>("Pages/時裝/Attrs/" + std::string(kAttrLines[i]));
  n_.wearBtn = b.Require("Pages/時裝/WearBtn");
  b.Tap("Pages/時裝/WearBtn", [this](host::Node&) { RequestChangeSkin(); });
}

// The strengthen page.
void FashionPanel::BindStrongPage(host::Binder& b) {
  static constexpr std::array<std::string_view, 5> kStats{"Level", "Atk", "Hp", "PDef", "MDef"};
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    n_.now[i] = b.Require<host::Text>("Pages/強化/Now/" + std::string(kStats[i]));
    n_.next[i] = b.Require<host::Text>("Pages/強化/Next/" + std::string(kStats[i]));
  }
  n_.des = b.Require<host::Text>("Pages/強化/Des");
  n_.gold = b.Require<host::Text>("Pages/強化/Price/Gold");
  n_.essencePic = b.Require<host::Image>("Pages/強化/Price/Essence/Pic");
  n_.essenceFrame = b.Require<host::Image>("Pages/強化/Price/Essence/Frame");
  n_.essenceName = b.Require<host::Text>("Pages/強化/Price/Essence/Name");
  n_.essenceCount = b.Require<host::Text>("Pages/強化/Price/Essence/Count");
  n_.strongBtn = b.Require("Pages/強化/StrongBtn");
  b.Tap("Pages/強化/StrongBtn", [this](host::Node&) { RequestFashionStr(); });
  b.Tap("Pages/強化/DetailsBtn", [this](host::Node&) { ShowStrDetails(); });
  n_.strongFx = b.Require("Pages/強化/Fx");
  n_.details = b.Require("Pages/強化/Details");
  b.Tap("Pages/強化/Details/Bg", [this](host::Node&) { HideStrDetails(); });
  for (std::size_t i = 0; i < n_.detailLines.size(); ++i)
    n_.detailLines[i] = b.Require<host::Text>("Pages/強化/Details/Lines/" + Num(static_cast<int64_t>(i + 1)));
  n_.detailLevel = b.Require<host::Text>("Pages/強化/Details/Level");
}

// The showcase's models and the suits' effects, both pooled.
void FashionPanel::MakePools() {
  ModelRules<int64_t> rules;
  rules.source = [this](const int64_t& hero) { return HeroModelSource(client, hero); };
  rules.fallback = kFallbackHero;
  rules.fallbackMissing = "FashionPanel: the fallback hero " + Num(kFallbackHero) + " has no model either";
  rules.cap = kModelCap;
  models_ = std::make_unique<ModelPool<int64_t>>(host, std::move(rules));
  models_->Bind(n_.modelPool);

  suitFx_ =
      std::make_unique<EffectPool>(client, life, EffectRules{.cleanUpTimer = "FashionSuitFx", .scale = 1.2});
  suitFx_->Bind(n_.fxPool);
  if (host::Node* list = n_.suitList.get())
    behaviour_->BindCellChanged(*list, [this](host::Node& cell) { RecycleAllFx(cell); });
}

void FashionPanel::OnEnable() {
  PlainScreen::OnEnable();
  // Must come before the first selection below: RedrawList and Redraw do nothing while this is
  // false.
  shown_ = true;
  GameUser& user = client.Get<GameUser>();
  bar_.OnEnable(whileEnabled());

  const IdMap<SkinEntry>* skins = user.GetSkins();
  const bool owns = skins && !skins->empty();
  SomeAidTools tools{client};
  // With four buttons this reaches index 1 and 2, the strengthen and recast tabs. Without an owned
  // outfit they are greyed and take no taps.
  for (std::size_t i = 1; i + 1 < n_.tabButtons.size(); ++i)
    tools.GrayAndCancelClick(n_.tabButtons[i].get(), !owns, owns);

  // Before a login there is no lord to dress: the screen shows its bars only.
  if (!user.GetLord()) {
    // With the list and the index empty, Selected() gives null and the request steps build
    // nothing. The return also leaves out the two listeners below.
    clothes_.clear();
    curIndex_.reset();
    return;
  }
  CollectClothes();
  // Position 0 holds the own look after CollectClothes, so it is the right answer when no outfit
  // is marked as worn.
  wearIndex_ = 0;
  for (std::size_t i = 0; i < clothes_.size(); ++i)
    if (clothes_[i].wear) {
      wearIndex_ = i;
      break;
    }
  if (host::Node* list = n_.list.get())
    host.scene.StartScrollView(
        *list, item_, [this](host::Node& cell, int index) { SetClothItem(cell, index); },
        static_cast<int>(clothes_.size()));
  // SetSelect returns early for an unchanged position. Dropping the index first makes it fill the
  // name, the model and the tab. The scroll view is started before that because the selection
  // refreshes its cells.
  curIndex_.reset();
  SetSelect(wearIndex_);
  tools.JumpToDataIndex(n_.list.get(), static_cast<int64_t>(wearIndex_));

  host.hub.Listen<ChangeSkinEvent>(whileEnabled(), [this](const ChangeSkinEvent&) {
    if (const Cloth* cloth = Selected()) SetShown(n_.wearBtn, !cloth->wear);
    RedrawList();
  });
  // The strengthen page follows the gold and essence it asks for, so its button greys as they go.
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    // Other tabs ignore these changes. page_ was built with Redraw as its callback, and that
    // refreshes the current tab.
    const auto tab = curTab();
    if (tab && *tab == kStrongTab &&
        (e.id == GameConst::n_gold || e.id == GameConst::n_fashionElite ||
         e.id == GameConst::n_advFashionElite || e.id == GameConst::n_nuuElite))
      page_.Changed();
  });
}

void FashionPanel::OnDisable() {
  // Cleared first so that nothing further down can redraw a closing screen.
  shown_ = false;
  offeredFor_ = recastFor_ = -1;
  HideSkillTip();
  SetShown(n_.details, false);
  if (tabs_) tabs_->Reset();
  curIndex_.reset();
  // The flags go together with curIndex_; otherwise a row could still be marked while no selection
  // exists.
  for (Cloth& c : clothes_) c.selected = false;
  if (host::Node* holder = n_.model.get())
    for (std::size_t i = holder->childCount(); i-- > 0;) host.scene.Destroy(*holder->GetChild(i));
  if (models_) models_->Release(true);
  PlainScreen::OnDisable();
}

// ---- the list ----

void FashionPanel::CollectClothes() {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  if (const HeroBean* lord = user.GetLord()) {
    ownLook_.hero = lord->id;
    if (auto row = parser.GetHero(lord->id)) ownLook_.quality = row->Int("quality").value_or(0);
  }
  ownLook_.selected = false;
  // The list is built in a fixed order: the own look, the owned outfits by rising id, then the
  // others by rising id. With 30010 and 30030 owned and 30020 not, it reads own look, 30010,
  // 30030, 30020.
  clothes_.assign(1, ownLook_);
  const IdMap<SkinEntry>* skins = user.GetSkins();
  const int64_t worn = user.GetCurSkinId();
  std::vector<Cloth> notOwned;
  bool anyWorn = false;
  for (int64_t id = kFirstOutfit; id <= kLastOutfit; id += kOutfitStep) {
    const auto mask = parser.Mask().Find(id);
    if (!mask) continue;
    Cloth c{.key = id,
            .hero = mask->Int("hero").value_or(0),
            .quality = mask->Int("quality").value_or(0),
            .name = mask->String("name").value_or("")};
    // The skins are keyed by the id as text, so the lookup needs the number in the same form as
    // the map's keys.
    if (skins && skins->count(Num(id))) {
      c.own = true;
      c.wear = id == worn;
      anyWorn = anyWorn || c.wear;
      clothes_.push_back(std::move(c));
    } else {
      notOwned.push_back(std::move(c));
    }
  }
  // An owned outfit the table does not know stays out of the list.
  if (skins)
    for (const auto& [key, skin] : *skins)
      if (!parser.Mask().Find(skin.id)) error(host.log, "錯誤，未找到對應的時裝, key:" + Num(skin.id));
  // The own look counts as worn when no listed outfit is, which covers both a worn id of 0 and an
  // id that found no row above. ownLook_ gets the same value because ShowTab may later insert it
  // again.
  clothes_.front().wear = !anyWorn;
  ownLook_.wear = !anyWorn;
  for (Cloth& c : notOwned) clothes_.push_back(std::move(c));
}

void FashionPanel::SetClothItem(host::Node& cell, int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<std::size_t>(index) >= clothes_.size()) return;
  const Cloth& c = clothes_[static_cast<std::size_t>(index)];
  const auto hero = client.Get<Parser>().Table(TableId::Heroes).Find(c.hero);
  SetCellSprite(
      cell, "Pic",
      host.resources.LoadSpriteFromBundle("headpic", hero ? hero->String("headpic").value_or("") : ""));
  SetCellSprite(cell, "Frame", GetFrameByQuality(c.quality));
  SetCellText(cell, "Name", PaintClothName(c.quality, c.name));
  ShowCellPart(cell, "Selected", c.selected);
  ShowCellPart(cell, "Worn", c.wear);
  ShowCellPart(cell, "Get", !c.own);
  if (host::Node* pic = cell.Find("Pic")) {
    // Greyed but still taking taps: a look not owned leads to where it is got.
    SomeAidTools{client}.GrayAndCancelClick(pic, !c.own, true);
    if (behaviour_) {
      // The tap keeps the position and not a reference to the row: clothes_ is rebuilt on enabling
      // and loses or gains its front row in ShowTab. OnClothTap checks the position against the
      // list again.
      const std::size_t i = static_cast<std::size_t>(index);
      behaviour_->BindTap(*pic, [this, i](host::Node&) { OnClothTap(i); });
    }
  }
}

void FashionPanel::OnClothTap(std::size_t index) {
  if (index >= clothes_.size()) return;
  // An outfit not owned opens the screen for getting it and leaves the selection as it was, so the
  // pages go on showing the previous look.
  if (!clothes_[index].own) {
    AuxExPanelOnOpenHeroGet(client, clothes_[index].key);
    return;
  }
  SetSelect(index);
}

const FashionPanel::Cloth* FashionPanel::Selected() const {
  // The pointer leads into clothes_ and dies with the next insert, erase or rebuild. Use it at
  // once and ask again after a tab change, and do not store it in a callback.
  return curIndex_ && *curIndex_ < clothes_.size() ? &clothes_[*curIndex_] : nullptr;
}

void FashionPanel::SetSelect(std::size_t pos) {
  if (pos >= clothes_.size()) return;
  // Keeps one row marked at a time. Going from position 2 to 5 clears the flag of row 2 and sets
  // that of row 5; an old position beyond a shortened list is skipped.
  if (curIndex_) {
    if (*curIndex_ == pos) return;
    if (*curIndex_ < clothes_.size()) clothes_[*curIndex_].selected = false;
  }
  curIndex_ = pos;
  clothes_[pos].selected = true;
  ShowSelected();
  // Refreshes the current tab for the new selection. That runs ShowTab, which withdraws the
  // strengthen and recast offers made for the previous outfit.
  FlushTabs();
}

void FashionPanel::ShowSelected() {
  const Cloth* c = Selected();
  if (!c) return;
  SetText(n_.name, PaintClothName(c->quality, c->name));
  RedrawList();
  if (host::Node* holder = n_.model.get()) ShowHeroPrefab(c->hero, *holder, kModelScale);
}

void FashionPanel::RedrawList(std::optional<int> count) {
  // A count is passed when rows were added or removed, as in ShowTab; -1 stands for a refresh
  // without a new count.
  if (host::Node* list = n_.list.get(); list && shown_) host.scene.FreshScrollView(*list, count.value_or(-1));
}

// ---- tabs ----

void FashionPanel::FlushTabs(std::optional<std::string_view> name) {
  // The strip exists from Awake on.
  if (!tabs_) return;
  if (!name) {
    if (tabs_->current())
      tabs_->Refresh();
    else
      tabs_->Select(kLookTab);
    return;
  }
  tabs_->Select(*name);
}

void FashionPanel::ShowTab(std::string_view name) {
  // A page offers its step only once it is filled for the selection.
  offeredFor_ = recastFor_ = -1;
  // The own look can be worn but not strengthened or recast, so it is listed on the look and suits
  // tabs and taken out on the other two. The index of the selection has to move with it.
  const bool withOwnLook = name == kLookTab || name == kSuitsTab;
  bool changed = false;
  if (withOwnLook) {
    if (clothes_.empty() || !clothes_.front().isDefault) {
      ownLook_.selected = false;
      clothes_.insert(clothes_.begin(), ownLook_);
      // A row put in at the front pushes the others back by one: with 30010 and 30020 listed and
      // position 1 selected, 30020 moves to position 2 and the index follows it.
      if (curIndex_) ++*curIndex_;
      ++wearIndex_;
      changed = true;
    }
  } else if (!clothes_.empty() && clothes_.front().isDefault) {
    // Both flags are read before the erase, as the row that holds them is about to go. The worn
    // flag is saved in ownLook_ for the next insertion.
    const bool ownSelected = clothes_.front().selected;
    ownLook_.wear = clothes_.front().wear;
    clothes_.erase(clothes_.begin());
    // The test keeps the unsigned index from wrapping below 0.
    wearIndex_ = wearIndex_ > 0 ? wearIndex_ - 1 : 0;
    changed = true;
    if (ownSelected || !curIndex_) {
      curIndex_.reset();
      // The selected row has just left, or there was none, so the first owned outfit takes over.
      // If none is owned, the selection stays empty.
      const auto first = std::find_if(clothes_.begin(), clothes_.end(), [](const Cloth& c) { return c.own; });
      if (first != clothes_.end()) {
        // Set by hand and not through SetSelect, which would call FlushTabs and enter this method
        // again. The page is filled further down in any case.
        curIndex_ = static_cast<std::size_t>(first - clothes_.begin());
        first->selected = true;
        ShowSelected();
      }
    } else if (curIndex_ && *curIndex_ > 0) {
      // The same outfit stays selected: position 3 becomes 2 once the front row is gone.
      --*curIndex_;
    }
  }
  SetShown(n_.showcase, name != kSuitsTab);
  // Comes after the index and flag changes, so the cells are drawn from the final list and with
  // its new length.
  if (changed) RedrawList(static_cast<int>(clothes_.size()));
  if (name == kLookTab)
    FlushLookPage();
  else if (name == kStrongTab)
    FlushStrongPage();
  else if (name == kRecastTab)
    FlushRecastPage();
  else if (name == kSuitsTab)
    FlushGuidancePage();
}

void FashionPanel::Redraw() {
  // A change that arrives while the screen is closed is dropped; the next enabling collects and
  // fills everything again.
  if (shown_ && tabs_) tabs_->Refresh();
}

// ---- the showcase ----

void FashionPanel::ShowHeroPrefab(int64_t heroId, host::Node& parent, double scale) {
  if (!models_) return;
  const std::string name = Num(heroId);
  // Backwards, because parking takes a child out of the parent. The node name holds the hero id,
  // so two looks of the same hero keep the model that already stands there.
  for (std::size_t i = parent.childCount(); i-- > 0;) {
    host::Node* old = parent.GetChild(i);
    if (old->name == name) return;
    models_->Park(*old);
  }
  host::Node* model = models_->Take(heroId, parent);
  if (!model) return;
  // Named after the hero asked for, even if the pool supplied the fallback model, so that the
  // check above recognises the next request for the same hero.
  model->name = name;
  if (auto* scaler = model->Get<host::ParticleScaler>()) scaler->scale = 1.875;
  model->localScale = {scale, scale, scale};
  model->localPosition = {};
  // A pooled model can come back from an earlier showing, so its pose and animation are set again
  // along with scale and position.
  if (host::Node* m = model->FindChild("m")) {
    Unturn(m);
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->Play("idle_1", true);
  }
  if (host::Node* back = model->FindChild("back")) Unturn(back->FindChild("m"));
  ChangeLayer(*model, kModelLayer);
}

// ---- the look page ----

std::optional<ConfigRow> FashionPanel::HeroSkills(int64_t hero) const {
  return client.Get<Parser>().GetHeroSkill(hero);
}

void FashionPanel::FlushLookPage() {
  const Cloth* c = Selected();
  if (!c) return;
  // An open tip would still describe the skill of the look shown before.
  HideSkillTip();
  const auto skills = HeroSkills(c->hero);
  static constexpr std::array<std::string_view, 3> kNames{"attack1", "attack2", "attack3"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string skill = skills ? skills->String(kNames[i]).value_or("") : "";
    SetText(n_.skillNames[i], skill);
    // The third slot only when the hero has a combined skill; the first two always stand.
    if (i == 2) SetShown(n_.skills[i], !skill.empty());
  }
  SetShown(n_.wearBtn, !c->wear);
  // The own look has no outfit row or level to compute from, so the attribute block is hidden. The
  // skills and the wear button above apply to it as well.
  if (c->isDefault) {
    SetShown(n_.attrs, false);
    return;
  }
  const std::optional<int64_t> level = OwnedLevel(c->key);
  const auto mask = client.Get<Parser>().GetMask(c->key);
  if (!level || !mask) {
    SetShown(n_.attrs, false);
    return;
  }
  SetShown(n_.attrs, true);
  const ConfigValue basic = mask->Array("basic");
  for (std::size_t k = 0; k < 2; ++k)
    SetText(n_.attrLines[k], basic.Size() >= 2 * k + 2 ? GetAttrStr(basic.At(2 * k).Int().value_or(0),
                                                                    basic.At(2 * k + 1).Number().value_or(0))
                                                       : "");
  static constexpr std::array<std::string_view, 4> kGrowth{"攻擊: ", "生命: ", "物防: ", "法防: "};
  const ConfigValue stratt = mask->Array("stratt");
  // Growth counts from level 1, so a fresh outfit shows 0. With 12 a level, level 4 shows 12 * 3 =
  // 36.
  for (std::size_t k = 0; k < kGrowth.size(); ++k)
    SetText(n_.attrLines[2 + k],
            std::string(kGrowth[k]) + "<color=#24CA16FF>" +
                host::FormatNumber(stratt.At(k).Number().value_or(0) * static_cast<double>(*level - 1)) +
                "</color>");
}

std::optional<int64_t> FashionPanel::OwnedLevel(int64_t id) const {
  if (const SkinEntry* skin = client.Get<GameUser>().GetSkin(id)) return skin->level;
  error(host.log, "錯誤，未找到對應的時裝, key:" + Num(id));
  return std::nullopt;
}

void FashionPanel::ShowSkillTip(int slot) {
  const Cloth* c = Selected();
  if (!c) return;
  static constexpr std::array<std::string_view, 3> kIcons{"圖標_普", "圖標_技", "圖標_合"};
  if (slot < 1 || slot > 3) {
    error(host.log, "技能展示圖標未找到 flag：" + Num(slot));
    return;
  }
  const auto skills = HeroSkills(c->hero);
  if (!skills) return;
  const std::size_t i = static_cast<std::size_t>(slot - 1);
  const std::string field = "attack" + Num(slot);
  const HeroBean* lord = client.Get<GameUser>().GetLord();
  // Without a lord the value 1 makes the bonus below 0.
  const int64_t fate = lord ? lord->fate : 1;
  // The bonus grows with each fate step above the first: an entry of 5 and a fate of 3 give 5 * 2
  // = 10. The array is indexed from 0, hence slot - 1.
  const int64_t bonus = skills->Array("skillup").At(i).Int().value_or(0) * (fate - 1);
  // The unraised number sits in different fields: slot 1 takes the second value of the first
  // "attack1eff" entry, slot 2 takes "skill1" and slot 3 takes "skill2".
  int64_t base = 0;
  if (slot == 1)
    base = skills->Array("attack1eff").At(0).At(1).Int().value_or(0);
  else
    base = skills->Int(slot == 2 ? "skill1" : "skill2").value_or(0);
  SetSprite(n_.tipIcon, host.resources.LoadSpriteFromBundle("sharebg", kIcons[i]));
  SetText(n_.tipTitle, skills->String(field).value_or(""));
  SetText(n_.tipText, RaisedSkillText(skills->String(field + "des").value_or(""), base, bonus));
  // Shown last, once icon, title and text belong to the pressed slot.
  SetShown(n_.tip, true);
}

void FashionPanel::HideSkillTip() { SetShown(n_.tip, false); }

}  // namespace client
