// The altar's conversion tab: an untouched orange hero, four offered heroes, a paid new offer, the
// preview of a candidate beside the chosen hero, and the paid conversion.
#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/gear/RecyclePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
std::string Num(int64_t n) { return host::FormatNumber(n); }
// These two names must equal the names of the tab nodes under "Normal/PreviewPage/Tabs", as
// FlushPreviewTab compares them with the tapped node's name.
constexpr std::string_view kLevelTab = "等級", kGradeTab = "突破";
std::string Stat(std::string_view label, int64_t value) {
  return std::string(label) + "<color=#CA8B06FF>" + Num(value) + "</color>";
}
}  // namespace

// Looks up the tab's nodes and wires its taps. It has to run before FlushHeroSwitch or
// SelectSwitchHero can do anything with the places, because both work on the switchSlots_ filled
// here.
void RecyclePanel::BindConvert(host::Binder& b) {
  const std::string at = "Normal/Cont/" + std::string(kConvert);
  cvAdd_ = b.Tap(at + "/Hero/AddBtn", [this](host::Node&) { ShowListPage(); });
  cvImage_ = b.Require(at + "/Hero/Image");
  cvName_ = b.Require<host::Text>(at + "/Hero/Image/Text");
  cvIcon_ = b.Require<host::Image>(at + "/Hero/Image/Icon");
  // Tapping the chosen hero takes it off the altar. Choice, offer and pick go together, since an
  // offer belongs to one hero and a pick is only a place in that offer; the redraw then falls back
  // to the add button.
  b.Tap(at + "/Hero/Image/Icon", [this](host::Node&) {
    chosen_.reset();
    choise_ = {};
    pick_.reset();
    FlushHeroSwitch();
  });
  cvFlush_ = b.Require(at + "/FlushBtn");
  b.Tap(at + "/FlushBtn/FlushBtn", [this](host::Node&) { RequestFlushSwitchHeroes(); });
  cvSwitch_ = b.Require(at + "/Switch");
  // pick_ counts places from 1 and choise_ is indexed from 0, hence the subtraction: place 3
  // previews choise_[2]. Without a pick the tap does nothing.
  b.Tap(at + "/Switch/PreViewBtn", [this](host::Node&) {
    if (pick_) ShowPreviewSwitchPage(choise_[static_cast<std::size_t>(*pick_ - 1)]);
  });
  b.Tap(at + "/Switch/ConvertBtn", [this](host::Node&) {
    if (pick_) RequestConverHero(*pick_);
  });
  cvHelp_ = b.Require(at + "/HelpBtn");
  cvSelectFx_ = b.Require(at + "/SelectFx");
  // Emptied first so that binding again leaves four places and not eight; the index in this list
  // has to stay place minus one.
  switchSlots_.clear();
  for (int n = 1; n <= 4; ++n) {
    const std::string slot = at + "/Cont/" + std::to_string(n);
    SwitchSlot s;
    s.icon = b.Require(slot + "/Icon");
    // The closure keeps the place number and reads choise_ when tapped, so one binding serves each
    // later offer. An id of 0 is a place without a hero, and its tap is ignored.
    s.heroBtn = b.Tap(slot + "/HeroBtn", [this, n](host::Node&) {
      if (const int64_t id = choise_[static_cast<std::size_t>(n - 1)]) SelectSwitchHero(id, n);
    });
    s.showcase = b.Require(slot + "/HeroBtn/Showcase");
    // The name strip under the model opens the hero's information and leaves the pick as it is;
    // only HeroBtn selects.
    s.layout = b.Tap(slot + "/HeroBtn/Layout", [this, n](host::Node&) {
      if (const int64_t id = choise_[static_cast<std::size_t>(n - 1)])
        AuxExPanelOnOpenHeroInfo(client, id, 2);
    });
    s.name = b.Require<host::Text>(slot + "/HeroBtn/Layout/Text");
    s.fx = b.Require(slot + "/HeroBtn/Fx");
    switchSlots_.push_back(std::move(s));
  }
  preview_ = b.Require("Normal/PreviewPage");
  TapBack(b, "Normal/PreviewPage/Bg", [this](host::Node&) { HidePreviewSwitchPage(); });
  TapBack(b, "Normal/PreviewPage/Btn", [this](host::Node&) { HidePreviewSwitchPage(); });
  // The strip is built from whatever children the Tabs node has, so a tab added to the layout is
  // bound without a change here. FlushPreviewTab treats it as a skill tab unless it bears one of
  // the two known names.
  preTabs_.emplace(host.log, host.resources, "", TabStrip::Shared::Inner);
  if (host::Node* tabs = b.Require("Normal/PreviewPage/Tabs").get())
    for (const auto& child : tabs->children()) {
      const std::string name = child->name;
      host::NodeRef button = b.Tap(
          "Normal/PreviewPage/Tabs/" + name, [this, name](host::Node&) { FlushPreviewTab(name); },
          host::ClickKind::Tab);
      preTabs_->Add({name, button, {}, {}, std::nullopt});
    }
  // Nodes count from 1 and cards from 0. Icon1 becomes cards_[0], the chosen hero, and Icon2
  // becomes cards_[1], the candidate, as ShowPreviewSwitchPage fills them.
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    const std::string c = "Normal/PreviewPage/Icon" + std::to_string(i + 1);
    Card& card = cards_[i];
    card.icon = b.Require<host::Image>(c + "/Icon");
    card.frame = b.Require<host::Image>(c + "/Icon/Frame");
    card.name = b.Require<host::Text>(c + "/Name");
    card.hp = b.Require<host::Text>(c + "/Hp");
    card.atk = b.Require<host::Text>(c + "/Atk");
    card.pd = b.Require<host::Text>(c + "/Pd");
    card.md = b.Require<host::Text>(c + "/Md");
    card.lv = b.Require<host::Text>(c + "/Lv");
    card.btm = b.Require(c + "/Btm");
    card.skill = b.Require<host::Text>(c + "/Btm/Skill/Text");
    card.combineNode = b.Require(c + "/Btm/Combine");
    card.combine = b.Require<host::Text>(c + "/Btm/Combine/Text");
  }
}

// Redraws the whole tab from chosen_, choise_ and pick_. With an array it takes over a new offer
// first; with null it only draws again what is held, which suits a refresh from elsewhere.
void RecyclePanel::FlushHeroSwitch(const std::array<int64_t, 4>* choise) {
  if (choise) {
    choise_ = *choise;
    // The pick is a place number, so after a new offer it would point at a different hero than the
    // one the player tapped.
    pick_.reset();
  }
  SetShown(cvSelectFx_, false);
  const HeroBean* hero = chosen_ ? PackHero(*chosen_) : nullptr;
  // The chosen hero can have left the pack since the last draw. The offer made for it is then
  // worthless, so the tab returns to its empty state.
  if (chosen_ && !hero) {
    chosen_.reset();
    choise_ = {};
    pick_.reset();
  }
  // A refresh that comes while a candidate is picked keeps its mark.
  if (pick_ && hero) {
    SetShown(cvSelectFx_, true);
  }
  const Parser& parser = client.Get<Parser>();
  // Add button and help stand for the empty state, picture and refresh button for a chosen hero.
  // The preview and convert buttons need a picked candidate as well.
  SetShown(cvAdd_, !hero);
  SetShown(cvImage_, hero != nullptr);
  SetShown(cvFlush_, hero != nullptr);
  SetShown(cvSwitch_, hero != nullptr && pick_.has_value());
  SetShown(cvHelp_, !hero);
  if (hero) {
    SetText(cvName_, SomeAidTools{client}.PaintHeroName(hero->id, hero->grade, hero->gift));
    const auto row = parser.Heroes().Find(hero->id);
    SetSprite(cvIcon_,
              host.resources.LoadSpriteFromBundle("headpic", row ? row->String("headpic").value_or("") : ""));
  }
  for (std::size_t n = 0; n < switchSlots_.size(); ++n) {
    SwitchSlot& s = switchSlots_[n];
    // Without a chosen hero each place counts as empty, whatever choise_ holds, so the models go
    // back and the placeholder icons show.
    const int64_t id = hero ? choise_[n] : 0;
    SetShown(s.icon, id == 0);
    SetShown(s.heroBtn, id != 0);
    if (id == 0) {
      ReturnShowcase(s.showcase);
      continue;
    }
    if (host::Node* sc = s.showcase.get()) ShowHeroPrefab(id, 1, *sc, 1000);
    const auto row = parser.Heroes().Find(id);
    SetText(s.name, row ? row->String("name").value_or("") : "");
  }
}

// Gives back the four models only. Choice, offer and pick stay, so a later FlushHeroSwitch can
// draw the same offer again.
void RecyclePanel::HideHeroSwitch() {
  for (SwitchSlot& s : switchSlots_) ReturnShowcase(s.showcase);
}

// The id must still be the one standing at that place; a call made for an earlier offer changes
// nothing.
void RecyclePanel::SelectSwitchHero(int64_t id, int place) {
  if (place < 1 || place > 4 || choise_[static_cast<std::size_t>(place - 1)] != id) return;
  pick_ = place;
  // One effect node serves all four places. It moves under the parent of the picked place's
  // button, and its position is set after the move because it counts from the new parent.
  if (host::Node* fx = cvSelectFx_.get()) {
    if (host::Node* slot = switchSlots_[static_cast<std::size_t>(place - 1)].heroBtn.get())
      if (slot->parent()) fx->SetParent(*slot->parent());
    fx->localPosition = {0, 80, 0};
  }
  PlayFx(cvSelectFx_);
  SetShown(cvSwitch_, true);
}

// A fault in the reply is only logged; the offer is handed on as the reply holds it.
std::optional<std::array<int64_t, 4>> RecyclePanel::ChoiseOf(const protocol::HeroTransferReply& r) {
  if (!r.fault.empty()) error(host.log, "the reply RequestHeroTransfer: " + r.fault);
  return r.choise;
}

// Asks for the first offer of a hero picked from the list, with kind 0 and no gems taken. False
// means a request is under way, the hero is not in the pack, or the sending failed.
bool RecyclePanel::AskSwitchHeroes(int64_t hid) {
  if (isReq()) return false;
  const HeroBean* hero = PackHero(hid);
  if (!hero) return false;
  return isReq_.Send(client.Get<Network>(), protocol::RequestHeroTransfer{0, hid, std::nullopt},
                     [this, hid](const protocol::HeroTransferReply& r) {
                       if (!r.result.empty()) {
                         client.overlay().Toast(r.result);
                         return;
                       }
                       // The choice is set only after a reply without an error text, so a refusal
                       // keeps the previous hero and offer. It must come before the redraw, which
                       // shows four empty places while chosen_ is unset.
                       chosen_ = hid;
                       const auto choise = ChoiseOf(r);
                       HideListPage();
                       FlushHeroSwitch(&*choise);
                     });
}

// Keeps `then` for the answer to the price question and does not run it here. Only one
// continuation is held, so a second question replaces the first one's.
void RecyclePanel::AskPrice(std::string text, std::function<void()> then) {
  afterPrice_ = std::move(then);
  priceAsk_ = AuxExPanelOnOpenTip01Panel(
      client, OpenTip01Panel{std::string(kConvert), std::move(text), std::string("altar_price")});
  // An id of 0 counts as no question opened, and the continuation is dropped so that a later
  // answer cannot set it off.
  if (priceAsk_ == 0) afterPrice_ = {};
}

// Offers four other heroes for gems. True says that the checks passed and the price was put to the
// player, not that a request went out.
bool RecyclePanel::RequestFlushSwitchHeroes() {
  if (isReq() || !chosen_) return false;
  const int64_t hid = *chosen_;
  AskPrice("是否消耗<color=red>" + Num(kFlushGems) + "鉆石</color>刷新可轉換的英雄?", [this, hid] {
    // The player may take time to answer, so the conditions are tested again: no request running,
    // the same hero still chosen and still in the pack.
    if (isReq() || chosen_ != hid || !PackHero(hid)) return;
    isReq_.Send(client.Get<Network>(), protocol::RequestHeroTransfer{1, hid, std::nullopt},
                [this](const protocol::HeroTransferReply& r) {
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  // The gems come off the local count only here, after the server accepted; a
                  // refusal has already returned above.
                  client.Get<GameUser>().AddGem(-kFlushGems);
                  const auto choise = ChoiseOf(r);
                  FlushHeroSwitch(&*choise);
                  host.sdk.OnTDPurchase("英雄轉換花費", 1, static_cast<double>(kFlushGems));
                });
  });
  return true;
}

// Turns the chosen hero into the candidate at `place` (1 to 4) for gems. The candidate's id is
// remembered along with the place, and a place without a hero is refused before any question is
// asked.
bool RecyclePanel::RequestConverHero(int place) {
  if (isReq() || !chosen_ || place < 1 || place > 4) return false;
  const int64_t hid = *chosen_;
  const int64_t want = choise_[static_cast<std::size_t>(place - 1)];
  if (want == 0) return false;
  AskPrice("是否消耗<color=red>" + Num(kConvertGems) + "鉆石</color>轉換英雄?", [this, hid, place, want] {
    // Place and id are both compared. If the offer changed while the question stood open, place 2
    // could hold another hero than the one the player agreed to.
    if (isReq() || chosen_ != hid || !PackHero(hid) || pick_ != place ||
        choise_[static_cast<std::size_t>(place - 1)] != want)
      return;
    isReq_.Send(client.Get<Network>(), protocol::RequestHeroTransfer{2, hid, place},
                [this, hid, place](const protocol::HeroTransferReply& r) {
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  GameUser& user = client.Get<GameUser>();
                  user.AddGem(-kConvertGems);
                  user.RemovePackHero(hid);
                  // The new hero is added only if the reply gives both its own id and its hero id
                  // and the Heroes table has a row for the latter. The old hero and the gems are
                  // gone either way, since the server has done the conversion.
                  const bool known = r.newHid && r.newId && client.Get<Parser>().Heroes().Find(*r.newId);
                  if (known) {
                    user.AddNewHero(*r.newHid, *r.newId);
                  } else {
                    error(host.log,
                          "the reply RequestHeroTransfer: 'transfee' names no hero (hid and a Heroes "
                          "row); nothing added");
                  }
                  host.sdk.OnTDPurchase(
                      "英雄轉換花費,(" + Num(hid) + ")->(" + (r.newHid ? Num(*r.newHid) : "") + ")", 1,
                      static_cast<double>(kConvertGems));
                  // The three places not chosen lose their models at once, so that only the
                  // converted candidate is left to fade out.
                  for (std::size_t n = 0; n < switchSlots_.size(); ++n) {
                    if (static_cast<int>(n) + 1 == place) continue;
                    if (host::Node* sc = switchSlots_[n].showcase.get())
                      while (sc->childCount() > 0) sc->GetChild(sc->childCount() - 1)->Destroy();
                  }
                  SwitchSlot& s = switchSlots_[static_cast<std::size_t>(place - 1)];
                  PlayFx(s.fx);
                  if (host::Node* sc = s.showcase.get())
                    for (const auto& m : sc->children()) FadeModel(*m, 0, kFadeSeconds);
                  // The state is emptied without calling FlushHeroSwitch, because a redraw now
                  // would take back the model that is still fading. While the guard handed to Hold
                  // stays busy, the isReq() checks turn down further offers and conversions.
                  chosen_.reset();
                  choise_ = {};
                  pick_.reset();
                  Hold(isReq_, kDecomposeDelay);
                });
  });
  return true;
}

// Fills one preview card. The own card shows the live values of the chosen hero from the pack; the
// candidate's card shows the first four entries of "growfight" in its table row, read as health,
// attack and the two defences.
void RecyclePanel::DrawCard(Card& card, int64_t id, bool own) {
  const Parser& parser = client.Get<Parser>();
  Resource& resource = client.Get<Resource>();
  SetSprite(card.icon, resource.GetSprite(id));
  SetSprite(card.frame, resource.GetFrame(id));
  const auto row = parser.Heroes().Find(id);
  SetText(card.name, row ? row->String("name").value_or("") : "");
  // Starts at zero, which is what a card shows for a missing hero, row or entry.
  std::array<int64_t, 4> v{};
  if (own) {
    if (const HeroBean* h = chosen_ ? PackHero(*chosen_) : nullptr) v = {h->hp, h->atk, h->pd, h->md};
  } else if (row) {
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = row->Get("growfight").At(i).Int().value_or(0);
  }
  SetText(card.hp, Stat("生命: ", v[0]));
  SetText(card.atk, Stat("攻擊: ", v[1]));
  SetText(card.pd, Stat("物防: ", v[2]));
  SetText(card.md, Stat("法防: ", v[3]));
}

// curSwitchHero_ must be set before FlushPreviewTab, which reads it for the second card.
// curPreTab_ is cleared because the page opens on the level tab, and FlushPreviewTab would return
// early if that tab were still noted as current.
void RecyclePanel::ShowPreviewSwitchPage(int64_t id) {
  const HeroBean* hero = chosen_ ? PackHero(*chosen_) : nullptr;
  if (!hero || id == 0) return;
  curSwitchHero_ = id;
  DrawCard(cards_[0], hero->id, true);
  DrawCard(cards_[1], id, false);
  ResetPreTab();
  curPreTab_.reset();
  FlushPreviewTab(kLevelTab);
  SetShown(preview_, true);
}

void RecyclePanel::HidePreviewSwitchPage() {
  ResetPreTab();
  curPreTab_.reset();
  SetShown(preview_, false);
}

void RecyclePanel::ResetPreTab() {
  if (preTabs_) preTabs_->Reset();
}

void RecyclePanel::FlushPreviewTab(std::string_view tab) {
  if (curPreTab_ && *curPreTab_ == tab) return;
  curPreTab_ = std::string(tab);
  // A name the row does not have leaves every tab plain, without a line.
  if (preTabs_ && preTabs_->Has(tab))
    preTabs_->Select(tab);
  else
    ResetPreTab();
  // Any tab other than the two named ones shows the skill block of both cards.
  const bool skills = tab != kLevelTab && tab != kGradeTab;
  const std::string lv =
      std::string("等級: ") + "<color=#CA8B06FF>" + (tab == kGradeTab ? "0" : "1") + "</color>";
  const HeroBean* hero = chosen_ ? PackHero(*chosen_) : nullptr;
  // Same order as cards_: the chosen hero, then the candidate. HeroSkills is looked up by the
  // hero's id, and an id of 0 stands for no hero.
  const std::array<int64_t, 2> ids{hero ? hero->id : 0, curSwitchHero_.value_or(0)};
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    Card& card = cards_[i];
    SetText(card.lv, lv);
    SetShown(card.btm, skills);
    if (!skills) continue;
    const auto row = client.Get<Parser>().Table(TableId::HeroSkills).Find(ids[i]);
    SetText(card.skill, (row ? row->String("attack2").value_or("") : "") + " 1級");
    const std::string combine = row ? row->String("attack3").value_or("") : "";
    // A hero without a combined skill has an empty "attack3", and its line is hidden.
    SetShown(card.combineNode, !combine.empty());
    SetText(card.combine, combine + " 1級");
  }
}

}  // namespace client
