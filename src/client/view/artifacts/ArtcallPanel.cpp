// The artifact summon.
#include "client/view/artifacts/ArtcallPanel.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Counts.h"
#include "client/view/artifacts/ArtifactPictures.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/CostLine.h"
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
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {
// Runs the summon screen: a main page selling one or five summons, a page that reveals five cards,
// and a preview of the artifacts. The server's info reply fills state_, from which the red point,
// the prices and the button states are worked out; Ask refreshes it in the background, Create does
// so to open the panel. Buy sends a purchase, then OnBought books the awards and the cost and
// hands the cards to DrawMain or ShowFive. Timers and tweens are tied to the shown panel, so they
// end when it hides.
constexpr int kMainPage = 0, kFivePage = 1, kPreviewPage = 2;
constexpr std::array<std::string_view, 5> kFaces = {"卡牌_綠", "卡牌_藍", "卡牌_紫", "卡牌_金", "卡牌_紅"};

std::string Num(int64_t n) { return host::FormatNumber(n); }
std::string Paint(std::string_view colour, std::string_view text) {
  return "<color=" + std::string(colour) + ">" + std::string(text) + "</color>";
}
// A price the gems pay is white, one they cannot is red.
const CostLine kPrice{.red = "#FF0000FF", .form = CostLine::Form::Need, .enough = "#FFFFFFFF"};
void PlayClip(const host::NodeRef& node, std::string_view clip, bool loop = false) {
  if (host::Node* n = node.get())
    if (auto* anim = n->Get<host::SkeletalAnimator>()) anim->Play(clip, loop);
}
void Particle(const host::NodeRef& node, bool play) {
  host::Node* n = node.get();
  if (!n) return;
  SetShown(node, play);
  if (auto* p = n->Get<host::ParticlePlayer>()) play ? p->Play() : p->Stop();
}
// Both bounds are excluded: 40001 to 49999 count as parts.
bool IsPart(int64_t id) { return id > 40000 && id < 50000; }
}  // namespace

// The callbacks given to feeder_ and five_ read state_ and IsShown() when they are called, not
// here, so no reply yet simply means no dot. whileEnabled() can be passed to five_ because the
// Screen base is already built.
ArtcallPanel::ArtcallPanel(Client& c)
    : Screen(c, "Artcall"),
      feeder_(host, "ArtCall", Announce::EveryCall, RedPointSink::Direct([this](std::string_view, bool on) {
                host.hub.Broadcast(ArtCallRedPointTrigger{on});
              }),
              [this] { return state_ && state_->free; }),
      bar_(c,
           {{kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
            {kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true},
            {kEye, "Top/Eye", CurrencyFormat::ConvertNum, "", true}},
           {.openGem = [&c] { ChargeExPanelCreate(c); },
            .openGold = [&c] { ActivityPanelCreateExtend(c, "goldTree"); },
            .floatAt =
                [&c](host::Text& t, int64_t delta) {
                  const host::Vec2 at = host::CanvasCentre(t.node());
                  AuxExPanelShowFloatNum(c, host::Vec3{at.x, at.y, 0}, delta);
                }}),
      five_(c, whileEnabled(), [this] { return IsShown(); }) {
  // The summon dot is the module's from its load: the server's word on a free single, asked at the start
  // of the red points and at every day change, whatever the lord's level.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { Ask(); });
  host.hub.ListenEmpty(kNextDay, life, [this] { Ask(); });
}

// A background refresh: it neither opens nor redraws the panel, and a refusal from the server is
// dropped without a message, leaving state_ as it was.
void ArtcallPanel::Ask() {
  feed_.Send(client.Get<Network>(), protocol::RequestArtSummonInfo{},
             [this](const protocol::ArtSummonInfoReply& r) {
               if (!r.result.empty()) return;
               // A fault is only logged and the reply is still stored, unlike a non-empty result,
               // which ends the handler.
               if (!r.fault.empty()) error(host.log, "the reply RequestArtSummonInfo: " + r.fault);
               state_ = r;
               // The dot's trigger is this reply: the server's word is the module's own state.
               feeder_.Mark();
             });
}

// Opens the panel from the reply rather than at once, so the DrawMain in OnEnable finds state_
// filled. If the panel is already up, the reply redraws it and brings back the main page.
void ArtcallPanel::Create() {
  open_.Send(client.Get<Network>(), protocol::RequestArtSummonInfo{},
             [this, token = life.Token()](const protocol::ArtSummonInfoReply& r) {
               // The reply may arrive after this module is gone, so this test must come before any
               // member is touched.
               if (token.expired()) return;
               if (!r.result.empty()) {
                 client.overlay().Toast(r.result);
                 return;
               }
               if (!r.fault.empty()) error(host.log, "the reply RequestArtSummonInfo: " + r.fault);
               state_ = r;
               if (IsShown())
                 DrawMain();
               else
                 CreatePanel();
             });
}

// Looks up the nodes of one card below `at`. The main page's card and the five slots share this
// method, so each of them needs the same child names.
ArtcallPanel::Card ArtcallPanel::BindCard(host::Binder& b, const std::string& at) {
  Card card;
  card.node = b.Require(at);
  card.effect = b.Require(at + "/Effect");
  card.face = b.Require<host::Image>(at + "/Face");
  card.icon = b.Require<host::Image>(at + "/Icon");
  card.name = b.Require<host::Text>(at + "/Name");
  card.count = b.Require<host::Text>(at + "/Count");
  return card;
}

// Resolves the nodes of all three pages and attaches their taps. slots_ and indexBtns_ are emptied
// before they are filled, so their positions keep matching the card and artifact indexes.
void ArtcallPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  main_ = b.Require("Main");
  fivePage_ = b.Require("Five");
  preview_ = b.Require("Preview");
  mask_ = b.Require("Mask");
  deck_ = b.Require("Main/Deck");
  deckEffect_ = b.Require("Main/DeckEffect");
  allowance_ = b.Require<host::Text>("Main/Allowance");
  // Mode 0 is one summon and mode 1 is five; the payment, the mask time and the page shown
  // afterwards all turn on this number.
  singleBtn_ = b.Tap("Main/SingleBtn", [this](host::Node&) { Buy(0); });
  singleCost_ = b.Require("Main/SingleBtn/Cost");
  singleIcon_ = b.Require<host::Image>("Main/SingleBtn/Cost/Icon");
  singleNum_ = b.Require<host::Text>("Main/SingleBtn/Cost/Num");
  freeTip_ = b.Require("Main/SingleBtn/FreeTip");
  fiveBtn_ = b.Tap("Main/FiveBtn", [this](host::Node&) { Buy(1); });
  fiveNum_ = b.Require<host::Text>("Main/FiveBtn/Cost/Num");
  purple_ = b.Require<host::Text>("Main/Purple");
  orange_ = b.Require<host::Text>("Main/Orange");
  single_ = BindCard(b, "Main/Card");
  b.Tap("Main/Card", [this](host::Node&) {
    if (!summoned_.empty()) AuxExPanelShowItemDetails(client, summoned_.front()->id);
  });
  b.Tap("Main/PreviewBtn", [this](host::Node&) { OpenPreview(); });
  b.Tap("Main/ShopBtn", [this](host::Node&) { ArtifactshopExPanelCreate(client); });
  TapBack(b, "Main/BackBtn", [this](host::Node&) { ClosePanel(); });
  b.Tap("Top/EyeBtn", [](host::Node&) {});
  bar_.Bind(b, "Top/GemBtn", "Top/GoldBtn");

  fiveOrange_ = b.Require<host::Text>("Five/Orange");
  fiveEssence_ = b.Require<host::Text>("Five/Essence");
  slots_.clear();
  for (std::size_t i = 0; i < kFiveSlots; ++i) {
    const std::string at = "Five/Slots/" + std::to_string(i + 1);
    slots_.push_back(BindCard(b, at));
    // The index is captured by value and checked at the tap, because a summon may have brought
    // fewer cards than there are slots.
    b.Tap(at, [this, i](host::Node&) {
      if (i < summoned_.size()) AuxExPanelShowItemDetails(client, summoned_[i]->id);
    });
  }
  b.Tap("Five/Bg", [this](host::Node&) {
    // Leaving in the middle of the reveal drops the steps still to come before the main page
    // returns with its idle deck.
    five_.Cancel();
    summoned_.clear();
    DrawMain();
  });
  TapBack(b, "Preview/BackBtn", [this](host::Node&) {
    summoned_.clear();
    DrawMain();
  });
  list_ =
      b.ScrollChanged("Preview/List", [this](host::Node&, double position) { OnPreviewScroll(position); });
  marker_node_ = b.Require("Preview/Index/Marker");
  models_.Bind(b.Require("Preview/Pool/Models"));
  icons_.Bind(b.Require("Preview/Pool/Icons"));

  for (std::size_t q = 0; q < kFaces.size(); ++q)
    faces_[q] = host.resources.LoadSpriteFromBundle("artcall", std::string(kFaces[q]));
  const auto small = [&](int64_t id) {
    const auto row = client.Get<Parser>().Items().Find(id);
    return host.resources.LoadSpriteFromBundle("shareicon",
                                               "小圖標_" + (row ? row->String("pic").value_or("") : ""));
  };
  gemSmall_ = small(kGem);
  eyeSmall_ = small(kEye);
  // Every artifact row in key order: the shipped keys do not start at 1, so a walk from 1 would find none.
  artifacts_ = client.Get<Parser>().Records().ArtifactKeys();
  cellPrefab_ = host.resources.LoadAssetFromBundle("artcall", "ArtCallItem");
  partPrefab_ = host.resources.LoadAssetFromBundle("artcall", "ArtCallPartItem");
  indexBtns_.clear();
  // The prefab's first button is the template: artifact 0 uses it directly and the others get
  // copies under the same parent, named 2, 3 and so on. With no artifacts it is hidden instead.
  if (host::Node* first = b.Require("Preview/Index/Btns/1").get()) {
    host::Node* holder = first->parent();
    for (std::size_t j = 0; j < artifacts_.size(); ++j) {
      host::Node* btn = j == 0 ? first : &host.scene.Instantiate(*first, holder);
      btn->name = std::to_string(j + 1);
      b.behaviour().BindTap(*btn, [this, j](host::Node&) { OnIndexBtn(j); });
      indexBtns_.emplace_back(*btn);
    }
    if (artifacts_.empty()) first->SetActive(false);
  }
  // Must stay below the loads of the faces and the two prefabs, which come from this bundle.
  host.resources.UnloadAssetBundle("artcall");
}

void ArtcallPanel::OnEnable() {
  host.hub.Listen<ChangeVipExp>(whileEnabled(), [this](const ChangeVipExp&) {
    // DrawMain ends by switching to the main page, so redrawing at any other time would pull the
    // player out of the reveal or the preview.
    if (main_.get() && main_->activeSelf()) DrawMain();
  });
  client.overlay().HideBottomBtn();
  // The call that lowers the mask ends when the panel hides, so a mask from an earlier purchase
  // could still be up here.
  SetShown(mask_, false);
  bar_.OnEnable(whileEnabled());
  summoned_.clear();
  DrawMain();
}

void ArtcallPanel::OnDisable() {
  five_.Cancel();
  client.Get<TimerManager>().StopTimer(kOnceTimer);
  client.overlay().ShowBottomBtn();
  // Until an info reply fills it again, Buy refuses and Count gives 0.
  state_.reset();
  summoned_.clear();
  essence_ = 0;
}

// Purchases are subtracted locally in OnBought, so the stored number can drop below 0; it is read
// as 0 then, and also without a reply, which greys both buttons.
int64_t ArtcallPanel::Count() const { return state_ ? std::max<int64_t>(state_->count, 0) : 0; }

std::string ArtcallPanel::OrangeLine() const {
  // For a total of 0 or more the number shown runs from kGuarantee down to 1 and never reaches 0:
  // right after a full round the whole kGuarantee is shown again.
  const int64_t total = state_ ? state_->total : 0;
  return "購買" + Paint("#FE0B0BFF", Num(kGuarantee - total % kGuarantee)) + "次必定獲得" +
         Paint("#FFFE00FF", "橙色神器");
}

void ArtcallPanel::ShowPage(int page) {
  SetShown(main_, page == kMainPage);
  SetShown(fivePage_, page == kFivePage);
  SetShown(preview_, page == kPreviewPage);
}

// Redraws the main page from state_ and the player's holdings, and does nothing while the panel is
// hidden. `single` holds the awards of a single summon just made; null or empty gives the idle
// deck.
void ArtcallPanel::DrawMain(const std::vector<ViewPtr>* single) {
  if (!IsShown()) return;
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  SetText(allowance_, "購買" + Paint("#FFFE00FF", "神器精華") + "送神器，今天還能購買<color=#FFFE00FF>" +
                          Num(Count()) + "</color>次");
  // The cost is shown as free, then one eye, then gems. Buy picks the payment in the same order,
  // and the two must stay in step or the price shown would differ from the one charged.
  const bool free = state_ && state_->free;
  const int64_t gems = user.GetGem();
  const bool eye = user.GetItem(kEye) > 0;
  SetShown(freeTip_, free);
  SetShown(singleCost_, !free);
  // Only the gem price can turn this false below; a free summon or one paid with an eye needs no
  // gems.
  bool singleOk = true;
  if (!free) {
    if (eye) {
      SetSprite(singleIcon_, eyeSmall_);
      SetText(singleNum_, "1");
    } else {
      SetSprite(singleIcon_, gemSmall_);
      singleOk = gems >= kSinglePrice;
      SetText(singleNum_, kPrice.Paint(Num(kSinglePrice), !singleOk));
    }
  }
  const bool fiveAffordable = gems >= kFivePrice;
  SetText(fiveNum_, kPrice.Paint(Num(kFivePrice), !fiveAffordable));
  bool fiveOk = fiveAffordable;
  // The remaining allowance overrides the price: at 0 even a free single is greyed, and with fewer
  // left than kFiveSlots only the five button is.
  if (Count() <= 0) singleOk = fiveOk = false;
  if (Count() < static_cast<int64_t>(kFiveSlots)) fiveOk = false;
  tools.GrayAndCancelClick(singleBtn_.get(), !singleOk, singleOk);
  tools.GrayAndCancelClick(fiveBtn_.get(), !fiveOk, fiveOk);
  SetText(purple_, "必定獲得" + Paint("#e274ff", "紫色神器"));
  SetText(orange_, OrangeLine());
  if (single && !single->empty()) {
    ShowSingle(*single);
  } else {
    // A card delay still running would call FillCard and show the card again over the idle deck.
    client.Get<TimerManager>().StopTimer(kOnceTimer);
    PlayClip(deck_, "idle", true);
    Particle(deckEffect_, true);
    Particle(single_.effect, false);
    SetShown(single_.node, false);
  }
  ShowPage(kMainPage);
}

void ArtcallPanel::FillCard(Card& card, const ViewPtr& view) {
  if (!view) return;
  const int64_t quality = view->info ? view->info->Int("quality").value_or(0) : 0;
  // Quality 1 takes faces_[0] and quality 5 takes faces_[4]. A view without info counts as 0 and
  // gets an empty sprite, which keeps the index from running below the array.
  SetSprite(card.face, quality >= 1 && quality <= 5 ? faces_[quality - 1] : host::Sprite{});
  SetSprite(card.icon, view->GetPic());
  SetText(card.name, view->GetName());
  const bool part = IsPart(view->id);
  SetText(card.count, part ? "" : view->GetCount());
  if (host::Node* icon = card.icon ? &card.icon->node() : nullptr) {
    const double s = part ? 1.0 : 0.7;
    icon->localScale = {s, s, 1};
  }
  // For a single summon this is what brings back the card that ShowSingle hid.
  SetShown(card.node, true);
}

void ArtcallPanel::ShowSingle(const std::vector<ViewPtr>& views) {
  // The essence is whichever of the first two is item 100; the card is the other one, or, when neither
  // is the essence, the first summoned item.
  std::vector<ViewPtr> floated;
  for (std::size_t i = 0; i < views.size() && i < 2; ++i)
    if (views[i]->id == kEssence) floated.push_back(views[i]);
  if (!floated.empty()) AuxExPanelOnOpenFloatAwards(client, floated);
  // When nothing but essence came there is no card to turn, and the deck is left as it is.
  if (summoned_.empty()) return;
  // The timer holds this view itself, so clearing or refilling summoned_ during the delay does not
  // change which card appears.
  ViewPtr card = summoned_.front();
  TimerManager& timers = client.Get<TimerManager>();
  timers.StopTimer(kOnceTimer);
  // The card stays hidden while the deck clip plays; the timer below fills and shows it kCardDelay
  // later.
  SetShown(single_.node, false);
  PlayClip(deck_, "卡牌03");
  Particle(deckEffect_, false);
  Particle(single_.effect, true);
  if (auto t = timers.NewTimer(
          kOnceTimer, kCardDelay, 1, [this, card] { FillCard(single_, card); }, &whileEnabled()))
    t->Start();
}

void ArtcallPanel::ShowFive() {
  SetText(fiveOrange_, OrangeLine());
  SetText(fiveEssence_, "0");
  const int64_t essence = essence_;
  // The essence counts up from 0 to the total in two seconds, cut to whole numbers on the way.
  host.tween.Number(0, static_cast<double>(essence), 2.0,
                    [this](double v) { SetText(fiveEssence_, Num(static_cast<int64_t>(v))); },
                    {.owner = &whileEnabled()});
  // All slots start hidden, so those beyond the number of cards stay empty.
  for (Card& slot : slots_) {
    SetShown(slot.node, false);
    Particle(slot.effect, false);
  }
  ShowPage(kFivePage);
  const int shown = static_cast<int>(std::min(summoned_.size(), slots_.size()));
  if (shown == 0) return;
  // The face steps index this copy, so a cleared summoned_ cannot leave them reading past its end.
  std::vector<ViewPtr> cards(summoned_.begin(), summoned_.begin() + shown);
  // Two tracks run over the same i, which counts from 1: the turn track starts at once and the
  // face track kCardDelay later. Both advance by kFiveStep, so each card is already turning when
  // its face is filled in.
  five_.Play({{"ArtFiveCallTurn", 0, kFiveStep, shown,
               [this](int i) {
                 Card& slot = slots_[static_cast<std::size_t>(i - 1)];
                 SetShown(slot.node, true);
                 if (host::Node* n = slot.node.get()) n->SetActive(true);
                 PlayClip(slot.node, "卡牌0" + std::to_string(i));
                 Particle(slot.effect, true);
               }},
              {"ArtFiveCallFace", kCardDelay, kFiveStep, shown,
               [this, cards](int i) {
                 FillCard(slots_[static_cast<std::size_t>(i - 1)], cards[static_cast<std::size_t>(i - 1)]);
               }}},
             [] {});
}

// Returns true only when a request went out; a purchase still running or a missing state_ refuses
// it. Price and allowance are not tested here: DrawMain sets the buttons by them, and a refusal by
// the server comes back as the reply's result.
bool ArtcallPanel::Buy(int64_t mode) {
  if (buy_.Busy() || !state_) return false;
  const GameUser& user = client.Get<GameUser>();
  // How it is paid is decided now: the awards may bring an eye before the reply is handled.
  const bool wasFree = mode == 0 && state_->free;
  // Mode 1 is paid in gems even when a free single is open or eyes are held; for mode 0 free comes
  // before an eye and an eye before gems.
  const Pay pay = mode == 1 ? Pay::Gems : wasFree ? Pay::Free : user.GetItem(kEye) > 0 ? Pay::Eye : Pay::Gems;
  const bool sent = buy_.Send(
      client.Get<Network>(), protocol::RequestArtSummon{.mode = mode},
      [this, mode, pay, wasFree](const protocol::ArtSummonReply& r) { OnBought(r, mode, pay, wasFree); });
  if (!sent) return false;
  SetShown(mask_, true);
  // The mask comes down after a fixed time that depends on the mode, not when the reply arrives.
  host.tween.DelayedCall(mode == 0 ? kSingleMask : kFiveMask, [this] { SetShown(mask_, false); },
                         {.owner = &whileEnabled()});
  return true;
}

void ArtcallPanel::OnBought(const protocol::ArtSummonReply& r, int64_t mode, Pay pay, bool wasFree) {
  if (!r.result.empty()) {
    client.overlay().Toast(r.result);
    return;
  }
  std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get());
  AwardsView::IntoBag(views);
  GameUser& user = client.Get<GameUser>();
  // Takes the cost from the local holdings in the way settled when the request was sent; a free
  // summon matches neither branch.
  if (pay == Pay::Eye)
    user.AddItem(kEye, -1);
  else if (pay == Pay::Gems)
    user.AddGem(-(mode == 0 ? kSinglePrice : kFivePrice));
  const int64_t n = mode == 0 ? 1 : static_cast<int64_t>(kFiveSlots);
  // state_ may be empty here, since closing the panel before the reply resets it.
  if (state_) {
    state_->count -= n;
    state_->total += n;
    if (wasFree) state_->free = false;
  }
  // Sent apart from state_, so the dot goes out even when the panel was closed in the meantime.
  if (wasFree) host.hub.Broadcast(ArtCallRedPointTrigger{false});
  // The bookkeeping above has to happen even if the player has closed the panel; what follows only
  // draws.
  if (!IsShown()) return;
  summoned_.clear();
  essence_ = 0;
  // Essence is summed and everything else becomes a card in award order: essence 20, an artifact,
  // essence 10 gives essence_ 30 and one card.
  for (const ViewPtr& v : views) {
    if (v->id == kEssence)
      protocol::AddCountTo(essence_, v->count);
    else
      summoned_.push_back(v);
  }
  // DrawMain gets the full award list, not summoned_, because ShowSingle looks in it for the
  // essence to float.
  if (mode == 0)
    DrawMain(&views);
  else
    ShowFive();
}

void ArtcallPanel::OpenPreview() {
  ShowPage(kPreviewPage);
  host::Node* list = list_.get();
  if (!list) return;
  const int count = static_cast<int>(artifacts_.size());
  // The scroll view is set up once and only refreshed on later openings; a start that gives false
  // is tried again next time.
  if (!listStarted_) {
    listStarted_ = host.scene.StartScrollView(
        *list, cellPrefab_, [this](host::Node& cell, int index) { FillPreviewCell(cell, index); }, count);
  } else {
    host.scene.FreshScrollView(*list, count);
  }
  // Each opening begins at the first artifact, so the list and the marker are reset together.
  host.scene.JumpToDataIndex(*list, 0);
  MoveMarker(0);
}

void ArtcallPanel::ParkPreviewCell(host::Node& cell) {
  // Both loops take the last child until none is left, so they end only because Park moves the
  // node out of its parent.
  if (host::Node* parts = cell.Find("Parts"))
    while (parts->childCount() > 0) icons_.Park(*parts->GetChild(parts->childCount() - 1));
  if (host::Node* model = cell.Find("Model"))
    while (model->childCount() > 0) models_.Park(*model->GetChild(model->childCount() - 1));
}

void ArtcallPanel::FillPreviewCell(host::Node& cell, int index) {
  // A cell that showed another artifact gives its icons and model back first.
  ParkPreviewCell(cell);
  // An index outside the list, or a key without a row, leaves the cell without parts and model.
  if (index < 0 || static_cast<std::size_t>(index) >= artifacts_.size()) return;
  const ArtifactRow* row =
      client.Get<Parser>().Records().Rows().Artifact(artifacts_[static_cast<std::size_t>(index)]);
  if (!row) return;
  SomeAidTools tools{client};
  SetCellText(cell, "Title",
              GetItemName(host.log, client.Get<Parser>().Rows(), row->key, row->name, row->quality));
  host::Node* parts = cell.Find("Parts");
  const std::size_t n = row->parts.size();
  for (std::size_t k = 1; parts && k <= n; ++k) {
    const int64_t part = row->parts[k - 1];
    host::Node* icon = icons_.Take("ArtCallPartItem", *parts);
    if (!icon) {
      icon = partPrefab_ ? host.scene.Instantiate(partPrefab_, parts) : nullptr;
      if (!icon) {
        error(host.log, "Load ArtPart Error");
        continue;
      }
      // This is the name Take is asked for above, so a parked icon can be used again.
      icon->name = "ArtCallPartItem";
    }
    constexpr double kRadius = 200;
    // Spreads n parts evenly on a circle, with sine for x and cosine for y: for n = 4, part 1 sits
    // at (200, 0) and part 4 at (0, 200).
    const double a = 2 * 3.14159265358979323846 / static_cast<double>(n) * static_cast<double>(k);
    icon->localPosition = {kRadius * std::sin(a), kRadius * std::cos(a), 0};
    icon->localEulerAngles = {};
    SetCellSprite(*icon, "Frame", client.Get<ArtifactPictures>().PartFrame(row->quality));
    SetCellSprite(*icon, "Icon", client.Get<Resource>().GetSprite(part, true));
    // Bound again on every fill, because a reused icon may have stood for another part; the
    // handler keeps the part's id, not the row.
    if (behaviour_)
      behaviour_->BindTap(*icon, [this, part](host::Node&) { AuxExPanelShowItemDetails(client, part); });
  }
  host::Node* slot = cell.Find("Model");
  if (!slot) return;
  host::Node* model = models_.Take(row->pic, *slot);
  if (!model) {
    host::Prefab prefab = host.resources.LoadAssetFromBundle("shareskeleton", row->pic);
    // A model that cannot be loaded is logged and replaced by a fixed one; if that fails too, the
    // cell stays without a model.
    if (!prefab) {
      error(host.log, "Load Artifact Error , name:" + row->pic);
      prefab = host.resources.LoadAssetFromBundle("shareskeleton", "龍之召喚");
    }
    model = prefab ? host.scene.Instantiate(prefab, slot) : nullptr;
    if (!model) return;
    model->name = models_.NameOf(row->pic);
  }
  model->localScale = {80, 80, 80};
}

void ArtcallPanel::MoveMarker(std::size_t j) {
  marker_ = j;
  host::Node* marker = marker_node_.get();
  if (!marker || j >= indexBtns_.size() || !indexBtns_[j].get()) return;
  // Only x follows the button, so the marker keeps its own height. The two line up as long as
  // their parents share the same horizontal origin.
  marker->localPosition = {indexBtns_[j]->localPosition.x, marker->localPosition.y, 0};
}

void ArtcallPanel::OnIndexBtn(std::size_t j) {
  if (j >= artifacts_.size()) return;
  MoveMarker(j);
  // While the list travels to its target it reports the positions it passes; the lock keeps
  // OnPreviewScroll from dragging the marker through them.
  markerLocked_ = true;
  host.tween.DelayedCall(kIndexLock, [this] { markerLocked_ = false; }, {.owner = &whileEnabled()});
  SomeAidTools{client}.JumpToDataIndex(list_.get(), static_cast<int64_t>(j), 0.5, 0.5, kIndexScroll, 5);
}

void ArtcallPanel::OnPreviewScroll(double position) {
  // An empty list must stop here, as size() - 1 below is unsigned and would wrap.
  if (markerLocked_ || artifacts_.empty()) return;
  const double p = std::clamp(1 - position, 0.0, 1.0);
  // The position falls from 1 at the start of the list to 0 at its end, hence the flip above. With
  // 11 artifacts, position 0.75 gives p = 0.25, and 2.5 is floored to index 2.
  MoveMarker(static_cast<std::size_t>(std::floor(p * static_cast<double>(artifacts_.size() - 1))));
}

}  // namespace client
