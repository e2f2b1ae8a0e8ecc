// The relic summon.
#include "client/view/artifacts/AstrologyPanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {
// Runs the relic summon for one card or ten, and the purchase of the souls it costs. BtnL and BtnR
// test the soul balance and send through the same guard, reOpen_; OnSingle and OnTen book cost and
// awards, then start the animation if the screen still shows. The ten-card reveal runs two timed
// tracks, Turn and Face, with revealed_ counting the turned cards. A whole relic pauses it until
// ReBackShow, and a tap handled by OnResultBg either speeds it up or returns to the deck through
// OnBgBtn. OnDisable cancels the reveal, clears its flags and destroys the relic models.
constexpr std::array<std::string_view, 5> kFaces = {"卡牌_綠", "卡牌_藍", "卡牌_紫", "卡牌_金", "卡牌_紅"};
constexpr std::string_view kCardTime = "cardtime", kCardFace = "cardface";

// Does nothing when the node is gone or has no animator, so callers need no test of their own.
void PlayClip(const host::NodeRef& node, std::string_view clip, bool loop = false) {
  if (host::Node* n = node.get())
    if (auto* anim = n->Get<host::SkeletalAnimator>()) anim->Play(clip, loop);
}
// The node is shown or hidden even when it carries no particle player.
void Particle(const host::NodeRef& node, bool play) {
  SetShown(node, play);
  if (host::Node* n = node.get())
    if (auto* p = n->Get<host::ParticlePlayer>()) play ? p->Play() : p->Stop();
}
}  // namespace

AstrologyPanel::AstrologyPanel(Client& c)
    : Screen(c, "Astrology"),
      reOpen_(whileEnabled()),
      buy_(whileEnabled()),
      reveal_(c, whileEnabled(), [this] { return IsShown(); }) {}

bool AstrologyPanel::IfHoly(int64_t relic) {
  return std::find(kWholeRelics.begin(), kWholeRelics.end(), relic) != kWholeRelics.end();
}

// The single card and the ten-card slots have the same children, so one function binds both by
// path. Face and Bg are each bound twice, as a node to show or hide and as an image to fill.
AstrologyPanel::Slot AstrologyPanel::BindSlot(host::Binder& b, const std::string& at) {
  Slot s;
  s.node = b.Require(at);
  s.effect = b.Require(at + "/Effect");
  s.face = b.Require(at + "/Face");
  s.card = b.Require<host::Image>(at + "/Face");
  s.background = b.Require(at + "/Face/Bg");
  s.bgImage = b.Require<host::Image>(at + "/Face/Bg");
  s.icon = b.Require<host::Image>(at + "/Face/Icon");
  s.mask = b.Require(at + "/Face/Mask");
  s.frame = b.Require<host::Image>(at + "/Face/Frame");
  s.count = b.Require<host::Text>(at + "/Face/Count");
  s.name = b.Require<host::Text>(at + "/Face/Name");
  return s;
}

void AstrologyPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  main_ = b.Require("Main");
  deck_ = b.Require("Main/Deck");
  deckEffect_ = b.Require("Main/DeckEffect");
  summonEffect_ = b.Require("Main/SummonEffect");
  single_ = BindSlot(b, "Main/Card");
  b.Tap("Main/BtnL", [this](host::Node&) { BtnL(); });
  b.Tap("Main/BtnR", [this](host::Node&) { BtnR(); });
  TapBack(b, "Main/ReBack", [this](host::Node&) { ClosePanel(); });
  soulTop_ = b.Require<host::Text>("Top/Soul");
  gemTop_ = b.Require<host::Text>("Top/Gem");
  // The soul counter's add button opens the purchase popup over a hidden deck.
  b.Tap("Top/SoulBtn", [this](host::Node&) {
    SetShown(buyPage_, true);
    ShowDeck(false);
  });
  b.Tap("Top/GemBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  buyPage_ = b.Require("Buy");
  soulBuy_ = b.Require<host::Text>("Buy/Soul");
  // The last single card is hidden as well, so that it does not lie over the returning deck.
  TapBack(b, "Buy/Bg", [this](host::Node&) {
    SetShown(buyPage_, false);
    ShowDeck(true);
    SetShown(single_.node, false);
  });
  b.Tap("Buy/OneBuy", [this](host::Node&) { OnBuyHolyBtn(1); });
  b.Tap("Buy/TwoBuy", [this](host::Node&) { OnBuyHolyBtn(10); });
  b.Tap("Buy/ThreeBuy", [this](host::Node&) { OnBuyHolyBtn(100); });
  tenPage_ = b.Require("Ten");
  b.Tap("Ten/Bg", [this](host::Node&) { OnResultBg(); });
  slots_.clear();
  for (std::size_t i = 0; i < kSlots; ++i)
    slots_.push_back(BindSlot(b, "Ten/Slots/" + std::to_string(i + 1)));
  wholePage_ = b.Require("Whole");
  wholeName_ = b.Require<host::Text>("Whole/Name");
  modelSlot_ = b.Require("Whole/Model");
  wholeSkillPic_ = b.Require<host::Image>("Whole/SkillPic");
  wholeSkill_ = b.Require<host::Text>("Whole/Skill");
  TapBack(b, "Whole/CloseBtn", [this](host::Node&) { ReBackShow(); });
  for (std::size_t q = 0; q < kFaces.size(); ++q)
    faces_[q] = host.resources.LoadSpriteFromBundle("ui_astrology", std::string(kFaces[q]));
  revealing_ = false;
  host.resources.UnloadAssetBundle("astrology");
}

void AstrologyPanel::OnEnable() {
  FlushTop();
  SetShown(wholePage_, false);
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    if (e.id != kGem && e.id != kSoul) return;
    FlushTop();
    // The floating number starts at the counter that changed, gems or souls; other items were
    // turned away above.
    if (host::Text* t = (e.id == kGem ? gemTop_ : soulTop_).get()) {
      const host::Vec2 at = host::CanvasCentre(t->node());
      AuxExPanelShowFloatNum(client, host::Vec3{at.x, at.y, 0}, e.delta);
    }
  });
  SetShown(buyPage_, false);
  // OnBgBtn doubles as the reset: deck idling, slots hidden and ten-card page closed, so each
  // showing begins at the deck.
  OnBgBtn();
}

void AstrologyPanel::OnDisable() {
  // Nothing of a reveal outlives the hide: the next showing starts clear.
  reveal_.Cancel();
  revealing_ = false;
  quick_ = false;
  reOpen_.Clear();
  DestroyModels();
}

// ShowHoly keeps one model per relic for reuse during a showing, and this ends that. A reference
// whose node is already gone is skipped, and the next ShowHoly loads its model afresh.
void AstrologyPanel::DestroyModels() {
  for (auto& [relic, ref] : models_) {
    if (host::Node* n = ref.get()) n->Destroy();
    host.util.ClearMemory();
  }
  models_.clear();
}

void AstrologyPanel::FlushTop() {
  const GameUser& user = client.Get<GameUser>();
  const std::string souls = ConvertNum(static_cast<double>(user.GetItem(kSoul)));
  SetText(gemTop_, ConvertNum(static_cast<double>(user.GetGem())));
  SetText(soulTop_, souls);
  SetText(soulBuy_, souls);
}

void AstrologyPanel::ShowDeck(bool shown) {
  SetShown(deck_, shown);
  SetShown(deckEffect_, shown);
}

void AstrologyPanel::OnBgBtn() {
  SetShown(single_.node, false);
  SetShown(single_.face, false);
  PlayClip(deck_, "idle", true);
  ShowDeck(true);
  RecoverTen();
  SetShown(tenPage_, false);
  SetShown(main_, true);
}

// Turn shows a slot's node and Face its face at a later moment, so both must start hidden.
void AstrologyPanel::RecoverTen() {
  for (Slot& s : slots_) {
    SetShown(s.node, false);
    SetShown(s.face, false);
    Particle(s.effect, false);
  }
}

host::Sprite AstrologyPanel::getCard(int64_t quality) const {
  // Quality 1 reads faces_[0] and quality 5 reads faces_[4]. Anything else gives an empty sprite,
  // including the 0 that FillFace uses when a view has no info.
  return quality >= 1 && quality <= 5 ? faces_[static_cast<std::size_t>(quality - 1)] : host::Sprite{};
}

// Fills a card without showing it; the callers choose when its node and face appear. A null view
// leaves the slot as it was.
void AstrologyPanel::FillFace(Slot& slot, const ViewPtr& view, bool whole) {
  if (!view) return;
  const int64_t quality = view->info ? view->info->Int("quality").value_or(0) : 0;
  SetSprite(slot.card, getCard(quality));
  SetSprite(slot.icon, view->GetPic());
  if (whole) {
    // The whole relic: its picture alone, named by its relic row (its item name when it has none).
    const int64_t relic = view->id - 1;
    // The award carries the chip's id, one above its relic's: a view with id 3002 looks up relic
    // 3001.
    const HolyRow* row = client.Get<Parser>().Records().Rows().Holy(relic);
    SetText(slot.name,
            row ? "<color=#ffeb3e>" + row->name + "</color>" : SomeAidTools{client}.PaintItemName(relic));
    SetText(slot.count, "");
    SetShown(slot.frame.get() ? host::NodeRef(slot.frame->node()) : host::NodeRef(), false);
    SetShown(slot.background, false);
    SetShown(slot.mask, false);
    return;
  }
  SetText(slot.name, view->GetName());
  SetText(slot.count, view->GetCount());
  // Frame, background and mask are set in both branches because slots are reused: a slot that last
  // held a whole relic would otherwise stay without its frame.
  SetShown(slot.frame.get() ? host::NodeRef(slot.frame->node()) : host::NodeRef(), true);
  SetSprite(slot.frame, view->GetFrame());
  const bool transparent = GameUser::IsOnlyTransparent(view->id);
  SetShown(slot.background, transparent);
  if (transparent) SetSprite(slot.bgImage, client.Get<Resource>().GetBackground(view->id));
  SetShown(slot.mask, view->IsChip());
}

// Returns whether a request went out. The souls are only counted here; OnSingle takes them once a
// reply comes without a refusal.
bool AstrologyPanel::BtnL() {
  if (reOpen()) return false;
  if (client.Get<GameUser>().GetItem(kSoul) < kSingleCost) {
    client.overlay().Toast("圣物之魂不足");
    return false;
  }
  const bool sent = reOpen_.Send(client.Get<Network>(), protocol::RequestRelicSummon{.mode = 0},
                                 [this](const protocol::RelicSummonReply& r) { OnSingle(r); });
  FlushTop();
  return sent;
}

void AstrologyPanel::OnSingle(const protocol::RelicSummonReply& r) {
  if (!r.result.empty()) {
    client.overlay().Toast(r.result);
    return;
  }
  GameUser& user = client.Get<GameUser>();
  // Cost and awards are booked before the IsShown test, so a hidden screen loses only the
  // animation.
  user.AddItem(kSoul, -kSingleCost);
  std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get());
  AwardsView::IntoBag(views);
  if (!IsShown() || views.empty()) return;
  // The last argument is false, so a single summon draws even a full set of chips as an ordinary
  // item and opens no whole-relic popup.
  FillFace(single_, views.front(), false);
  PlayClip(deck_, "卡牌03");
  Particle(summonEffect_, true);
  // The card is already filled but stays hidden until the delayed call, so the deck's clip plays
  // out first.
  SetShown(single_.node, false);
  // The card shows when the summon is free again.
  revealing_ = true;
  host.tween.DelayedCall(kSingleCard,
                         [this] {
                           revealing_ = false;
                           SetShown(single_.node, true);
                           SetShown(single_.face, true);
                         },
                         {.owner = &whileEnabled()});
}

bool AstrologyPanel::BtnR() {
  SetShown(wholePage_, false);
  if (reOpen()) return false;
  if (client.Get<GameUser>().GetItem(kSoul) < kTenCost) {
    client.overlay().Toast("圣物之魂不足");
    return false;
  }
  // The main page is hidden before the send, so every way out without cards must show it again: a
  // request not sent, a failed reply, a refusal and an empty result.
  SetShown(main_, false);
  const bool sent = reOpen_.Send(
      client.Get<Network>(), protocol::RequestRelicSummon{.mode = 1},
      [this](const protocol::RelicSummonReply& r) { OnTen(r); },
      [this](const ReplyFailed&) {
        if (IsShown()) SetShown(main_, true);
      });
  if (!sent) SetShown(main_, true);
  return sent;
}

void AstrologyPanel::OnTen(const protocol::RelicSummonReply& r) {
  if (!r.result.empty()) {
    client.overlay().Toast(r.result);
    if (IsShown()) SetShown(main_, true);
    return;
  }
  GameUser& user = client.Get<GameUser>();
  user.AddItem(kSoul, -kTenCost);
  std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get());
  AwardsView::IntoBag(views);
  if (!IsShown()) return;
  // The bag has received all the awards above; only the cards are cut to the number of slots. That
  // keeps ten_ no longer than slots_, so one index serves both.
  ten_.assign(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(std::min(views.size(), kSlots)));
  whole_.assign(ten_.size(), false);
  for (std::size_t i = 0; i < ten_.size(); ++i) {
    // Decided once per card and kept, because FillFace needs it now and Face needs it again when
    // the card opens.
    whole_[i] = ten_[i]->IsChip() && IsWhole(ten_[i]->id, ten_[i]->count);
    FillFace(slots_[i], ten_[i], whole_[i]);
  }
  // Runs before the page is shown, so faces left open by the previous summon are not seen.
  RecoverTen();
  SetShown(wholePage_, false);
  SetShown(tenPage_, true);
  revealed_ = 0;
  quick_ = false;
  const int n = static_cast<int>(ten_.size());
  // With no card there is no reveal to wait for, so the main page returns at once and revealing_
  // is not raised.
  if (n == 0) {
    SetShown(main_, true);
    SetShown(tenPage_, false);
    return;
  }
  revealing_ = true;
  // Both tracks run n steps counted from 1, hence t - 1. They share one interval and the face
  // track starts kFaceDelay later: card 3 turns at 3 × kTick and opens at 3 × kTick + kFaceDelay.
  reveal_.Play(
      {{std::string(kCardTime), kTick, kTick, n, [this](int t) { Turn(static_cast<std::size_t>(t - 1)); }},
       {std::string(kCardFace), kTick + kFaceDelay, kTick, n,
        [this](int t) { Face(static_cast<std::size_t>(t - 1), true); }}},
      [this] { revealing_ = false; });
}

void AstrologyPanel::Turn(std::size_t i) {
  if (i >= slots_.size()) return;
  Slot& s = slots_[i];
  SetShown(s.node, true);
  Particle(s.effect, true);
  PlayClip(s.node, "卡牌03");
  // Holds the number of cards turned, not an index: turning index 4 makes it 5. The maximum keeps
  // it from falling back.
  revealed_ = std::max(revealed_, i + 1);
}

void AstrologyPanel::Face(std::size_t i, bool popup) {
  // A result can have fewer cards than there are slots, and ten_ and whole_ end with the cards, so
  // both bounds are tested.
  if (i >= slots_.size() || i >= ten_.size()) return;
  SetShown(slots_[i].face, true);
  if (!popup || !whole_[i]) return;
  const int64_t relic = ten_[i]->id - 1;
  // The popup only for a relic with its row; the lookup writes the line of a missing one.
  if (!client.Get<Parser>().Records().Rows().Holy(relic)) return;
  // The tracks stop before the popup opens, so the remaining cards wait behind it until ReBackShow
  // resumes them.
  reveal_.Pause();
  ShowWhole(relic);
}

void AstrologyPanel::ShowWhole(int64_t relic) {
  const HolyRow* row = client.Get<Parser>().Records().Rows().Holy(relic);
  if (!row) return;
  SetText(wholeName_, SomeAidTools{client}.PaintItemName(relic));
  // The picture is looked up by the chip's id, relic + 1, while the name, text and model go by the
  // relic's own id.
  SetSprite(wholeSkillPic_, client.Get<Resource>().GetSprite(relic + 1));
  SetText(wholeSkill_, row->des);
  ShowHoly(relic);
  SetShown(wholePage_, true);
}

void AstrologyPanel::ReBackShow() {
  SetShown(wholePage_, false);
  ResetHoly();
  reveal_.Resume();
}

void AstrologyPanel::ResetHoly() {
  for (auto& [relic, ref] : models_) SetShown(ref, false);
}

// Shows one relic's model and hides the others, loading it on first use. It returns false when the
// relic row, the parent slot or the new node is missing; by then ResetHoly has hidden the models,
// so none shows.
bool AstrologyPanel::ShowHoly(int64_t relic) {
  ResetHoly();
  auto it = models_.find(relic);
  if (it == models_.end() || !it->second.get()) {
    const HolyRow* row = client.Get<Parser>().Records().Rows().Holy(relic);
    host::Node* slot = modelSlot_.get();
    if (!row || !slot) return false;
    // The bundle is named by relic id and the asset inside it by the row's name: relic 3001 loads
    // from "holy3001".
    const std::string bundle = "holy" + std::to_string(relic);
    host::Prefab prefab = host.resources.LoadAssetFromBundle(bundle, row->name);
    host.resources.UnloadAssetBundle(bundle);
    host::Node* model = host.scene.Instantiate(prefab, slot);
    if (!model) return false;
    if (host::Node* m = model->Find("m")) {
      m->localEulerAngles = {};
      if (auto* anim = m->Get<host::SkeletalAnimator>()) {
        anim->sortingOrder = 16;
        anim->Play("idle_1", true);
      }
    }
    model->localScale = {1200, 1200, 1200};
    ChangeLayer(*model, 5);
    // An entry whose node has gone may still hold this key; a plain insert would keep that dead
    // reference.
    it = models_.insert_or_assign(relic, host::NodeRef(*model)).first;
  }
  SetShown(it->second, true);
  return true;
}

// With ten cards, a tap at two turned does nothing, one at five starts the quick reveal, and one
// at ten returns to the deck once the reveal has ended.
void AstrologyPanel::OnResultBg() {
  if (quick_) return;
  if (revealed_ < 3) return;
  if (revealed_ >= ten_.size()) {
    // All cards turned does not mean all opened: the face track runs on after the last turn, so
    // the page waits for it.
    if (!reveal_.Running()) OnBgBtn();
    return;
  }
  QuickReveal();
}

void AstrologyPanel::QuickReveal() {
  // The rest turn one frame apart and show their faces a second later, without the whole-relic popup.
  const std::size_t from = revealed_;
  // Cards already turned may still wait for their faces, and Cancel drops that wait, so they are
  // collected and opened by hand. With five turned and three open, faced holds indexes 3 and 4.
  std::vector<std::size_t> faced;
  for (std::size_t i = 0; i < from; ++i)
    if (!Shown(slots_[i].face)) faced.push_back(i);
  reveal_.Cancel();
  SetShown(wholePage_, false);
  ResetHoly();
  for (std::size_t i : faced) Face(i, false);
  // OnResultBg calls this only while revealed_ is below the card count, so the unsigned
  // subtraction cannot wrap. From 5 of ten cards, rest is 5 and the steps turn indexes 5 to 9.
  const int rest = static_cast<int>(ten_.size() - from);
  quick_ = true;
  revealing_ = true;
  reveal_.Play({{std::string(kCardTime), 0, 2 * kFrame, rest,
                 [this, from, rest](int t) {
                   Turn(from + static_cast<std::size_t>(t - 1));
                   // revealing_ drops at the last turn, before the faces are open, while quick_
                   // stays up to the end and keeps OnResultBg from closing the page early.
                   if (t == rest) revealing_ = false;
                 }},
                {std::string(kCardFace), kFaceDelay, 2 * kFrame, rest,
                 [this, from](int t) { Face(from + static_cast<std::size_t>(t - 1), false); }}},
               [this] {
                 quick_ = false;
                 revealing_ = false;
               });
}

bool AstrologyPanel::OnBuyHolyBtn(int64_t units) {
  GameUser& user = client.Get<GameUser>();
  // A balance equal to the price is enough. The gems leave only in the reply, so a refusal costs
  // nothing.
  if (user.GetGem() < units * kSoulPrice) {
    user.OnLackGem();
    return false;
  }
  return buy_.Send(client.Get<Network>(), protocol::RequestRelicSummonBuy{.count = units},
                   [this, units](const protocol::RelicSummonBuyReply& r) {
                     if (!r.result.empty()) {
                       client.overlay().Toast(r.result);
                       return;
                     }
                     client.overlay().Toast("購買圣物之魂成功");
                     GameUser& u = client.Get<GameUser>();
                     // Both amounts come from the units captured at the tap: 10 units take 10 ×
                     // kSoulPrice gems and bring 10 × kSoulsPerUnit souls.
                     u.AddGem(-units * kSoulPrice);
                     u.AddItem(kSoul, units * kSoulsPerUnit);
                     if (IsShown()) FlushTop();
                   });
}

}  // namespace client
