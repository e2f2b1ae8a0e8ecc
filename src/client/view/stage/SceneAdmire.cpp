// The idle stage screen's champion admiration.
#include "client/view/stage/SceneAdmire.h"

#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// The two spots: scale and the sort-order raise of the figure's particles.
constexpr double kSceneScale = 450, kPopupScale = 1200;
constexpr int kSceneRaise = 201, kPopupRaise = 211;
constexpr int kInterfaceLayer = 5;
// Stands in for skin 0 and for a skin whose own prefab can't be loaded.
constexpr const char* kLordAsset = "領主男1";
constexpr const char* kLordBundle = "hero90010";

// Adds to the order the particles already have, so 3 raised by 201 becomes 204. A second call on
// the same figure would add again, which is why CreatHero calls it only for a newly loaded one.
void RaiseParticles(host::Node* node, int raise) {
  if (!node) return;
  if (auto* p = node->Get<host::ParticlePlayer>()) p->sortingOrder += raise;
}

}  // namespace

// The day change is heard under listening_, which OnDestroy leaves alone, so the list is also
// asked for while the screen is not built.
SceneAdmire::SceneAdmire(ScenePanel& scene, Client& c) : scene_(scene), client_(c) {
  client_.host.hub.ListenEmpty(kNextDay, listening_, [this] { RequestAdmireInfo(); });
}

void SceneAdmire::Bind(host::Binder& b) {
  host::Binder admire = b.Under("ui/Admire");
  b.Tap("ui/Admire", [this](host::Node&) { OnClicAdmire(); });
  admireShow_ = admire.Require("Show");
  red_ = admire.Require("red");
  host::Binder worship = b.Under("ui/worship");
  worship_ = worship.Self();
  TapBack(worship, "meng", [this](host::Node&) { CloseAdmire(); });
  host::Binder bg = worship.Under("Bg");
  popupShow_ = bg.Require("Show");
  expect_ = bg.Require<host::Text>("Expect/Text");
  bg.Tap("Expect/LeftBtn", [this](host::Node&) { ExLeftRigt(-1); });
  bg.Tap("Expect/RightBtn", [this](host::Node&) { ExLeftRigt(1); });
  bg.Tap("Left", [this](host::Node&) { OnClickLeftRigt(-1); });
  bg.Tap("Right", [this](host::Node&) { OnClickLeftRigt(1); });
  power_ = bg.Require<host::Text>("Power/Text");
  name_ = bg.Require<host::Text>("Name/Text");
  btn_ = bg.Tap("Btn", [this](host::Node&) { RequestAdmire(); });
  // The pool must be bound before the draw below, which parks figures in it and takes them from
  // it.
  pool_.Bind(worship.Require("Pool"));
  // A list that came before this build is drawn at once.
  if (champions_) FlushSceneAdmire();
}

// The figures are parked first, while the references still lead to their spots, and then destroyed
// with the pool. Renewing life_ expires the tokens of requests still under way. The list, the
// paging and used_ are kept, so the next Bind can draw at once.
void SceneAdmire::OnDestroy() {
  RecycleHero();
  pool_.ParkChildren(std::vector<host::NodeRef>{admireShow_});
  pool_.DestroyAll();
  pool_.Bind({});
  life_.Renew();
  admireShow_.reset();
  red_.reset();
  worship_.reset();
  popupShow_.reset();
  btn_.reset();
  expect_ = {};
  power_ = {};
  name_ = {};
}

// ---- the list ----

void SceneAdmire::RequestAdmireInfo() {
  const host::LifeToken alive = life_.Token();
  client_.Get<Network>().RpcCall(
      protocol::RequestAdmireInfo{}, [this, alive](const protocol::AdmireInfoReply& r) {
        if (alive.expired()) return;
        if (!r.ok) {
          if (r.toast)
            client_.overlay().Toast(*r.toast);
          else
            error(client_.host.log, "RequestAdmireInfo error,result is not a text");
          return;
        }
        champions_ = r.champions;
        used_ = r.used;
        // A shorter list than the one paged through starts again at its first term.
        if (term_ > champions_->size()) term_ = champion_ = 1;
        FlushSceneAdmire();
        // Drawing the scene spot has also parked the popup's figure through RecycleHero, so an
        // open popup has to be drawn again.
        if (Shown(worship_)) FlushAdmire();
      });
}

// Terms and places count from 1: term 1, place 1 reads [0][0]. A missing list, a 0 or a number
// past the end gives null, which callers show as an empty place.
const protocol::Champion* SceneAdmire::ChampionAt(std::size_t term, std::size_t index) const {
  if (!champions_ || term < 1 || term > champions_->size()) return nullptr;
  const std::vector<protocol::Champion>& roles = (*champions_)[term - 1];
  if (index < 1 || index > roles.size()) return nullptr;
  return &roles[index - 1];
}

// Shows the first champion of the first term, whatever the popup has paged to. Without a built
// spot it does nothing, and Bind draws the list later.
void SceneAdmire::FlushSceneAdmire() {
  host::Node* spot = admireShow_.get();
  if (!spot) return;
  RecycleHero();
  // The spot's previous figure goes back however many it holds.
  pool_.ParkChildren(std::vector<host::NodeRef>{admireShow_});
  const protocol::Champion* first = ChampionAt(1, 1);
  CreatHero(first ? first->skin : kEmptyChampion, *spot, kSceneScale, kSceneRaise);
  SetShown(red_, used_ == 0);
}

// ---- the popup ----

void SceneAdmire::OnClicAdmire() {
  if (!champions_ || champions_->empty()) {
    client_.overlay().Toast("跨服霸主 虛位以待");
    return;
  }
  SetShown(worship_, true);
  FlushAdmire();
}

void SceneAdmire::CloseAdmire() { SetShown(worship_, false); }

// Redraws the whole popup from term_ and champion_. The old figure is parked first, so an empty
// place shows only the placeholder texts.
void SceneAdmire::FlushAdmire() {
  SetText(expect_, "第" + std::to_string(term_) + "期跨服霸主");
  RecycleHero();
  if (const protocol::Champion* c = ChampionAt(term_, champion_)) {
    SetText(power_, host::FormatNumber(c->power));
    SetText(name_, EscapeRichText(c->name) + "_S" + std::to_string(c->zone));
    if (host::Node* spot = popupShow_.get()) CreatHero(c->skin, *spot, kPopupScale, kPopupRaise);
  } else {
    SetText(name_, "暫無");
    SetText(power_, "0");
  }
  const bool open = used_ == 0;
  SomeAidTools(client_).GrayAndCancelClick(btn_.get(), !open, open, true);
}

void SceneAdmire::ExLeftRigt(int step) {
  if (!champions_) return;
  // A step of -1 wraps as an unsigned number, but the sum wraps back: term 2 gives 1. At term 1
  // the next line returns before the sum is used, and going forward from term 3 of 3 gives 4,
  // which is refused.
  const std::size_t next = term_ + static_cast<std::size_t>(step);
  if (step < 0 ? term_ <= 1 : next > champions_->size()) return;
  term_ = next;
  // Terms may hold different numbers of champions, so a new term starts at its first.
  champion_ = 1;
  FlushAdmire();
}

void SceneAdmire::OnClickLeftRigt(int step) {
  // Going forward asks for the next champion itself: at place 2 of 2, place 3 is null and the page
  // stays.
  if (step < 0 ? champion_ <= 1 : !ChampionAt(term_, champion_ + 1)) return;
  champion_ += static_cast<std::size_t>(step);
  FlushAdmire();
}

void SceneAdmire::RequestAdmire() {
  const host::LifeToken alive = life_.Token();
  admire_.Send(client_.Get<Network>(), protocol::RequestAdmire{},
               [this, alive](const protocol::AdmireReply& r) {
                 if (!r.ok) {
                   error(client_.host.log, "RequestAdmire error,result:" + r.result);
                   if (r.toast) client_.overlay().Toast(*r.toast);
                   return;
                 }
                 // Into the bag before the page shows them, as the screen's other claims do.
                 client_.Get<GameUser>().CollectAwards(AwardBeans::New(&r.awards.get()));
                 // Recorded before the life check, so a reply that arrives after the screen is
                 // gone still keeps the red dot off at the next build.
                 used_ = 1;
                 if (alive.expired()) return;
                 AuxExPanelShowPropPage(client_, r.awards, std::string(), std::string(), std::string());
                 SetShown(red_, false);
                 SomeAidTools(client_).GrayAndCancelClick(btn_.get(), true, false, true);
               });
}

// ---- the figures ----

host::Node* SceneAdmire::CreatHero(int64_t skin, host::Node& spot, double scale, int sortRaise) {
  // Replaced before the pool is asked, so that pooled and loaded figures go by the same skin
  // number.
  if (skin == 0) skin = kLordFigure;
  host::Node* figure = pool_.Take(skin, spot);
  if (!figure) {
    figure = LoadHero(skin, spot);
    if (!figure) return nullptr;
    figure->name = pool_.NameOf(skin);
    figure->localPosition = {};
    if (host::Node* first = figure->childCount() > 0 ? figure->GetChild(0) : nullptr) {
      first->localEulerAngles = {};
      if (figure->childCount() > 1)
        if (host::Node* second = figure->GetChild(1); second->childCount() > 0)
          second->GetChild(0)->localEulerAngles = {};
      RaiseParticles(first, sortRaise);
    }
    if (host::Node* back = figure->FindChild("back"); back && back->childCount() > 0)
      RaiseParticles(back->GetChild(0), sortRaise);
    figure->SetLayerRecursively(kInterfaceLayer);
  }
  // Set for pooled figures too: one parked from the scene spot at 450 may be taken for the popup
  // at 1200.
  figure->localScale = {scale, scale, scale};
  return figure;
}

// Tries the skin's own bundle, then the lord's. A skin without a row or an asset name skips its
// own load. Each figure is instantiated before its bundle is unloaded. Null comes back only when
// the lord fails as well, and the spot then stays empty.
host::Node* SceneAdmire::LoadHero(int64_t skin, host::Node& spot) {
  host::Services& host = client_.host;
  std::string asset = kLordAsset;
  if (skin != kLordFigure) {
    auto row = client_.Get<Parser>().GetHero(skin);
    asset = row ? row->String("asset").value_or("") : "";
  }
  const std::string bundle = "hero" + std::to_string(skin);
  host::Prefab prefab;
  if (!asset.empty()) prefab = host.resources.LoadAssetFromBundle(bundle, asset);
  host::Node* figure = prefab ? host.scene.Instantiate(prefab, &spot) : nullptr;
  host.resources.UnloadAssetBundle(bundle);
  if (figure) return figure;
  prefab = host.resources.LoadAssetFromBundle(kLordBundle, kLordAsset);
  figure = prefab ? host.scene.Instantiate(prefab, &spot) : nullptr;
  host.resources.UnloadAssetBundle(kLordBundle);
  if (!figure) error(host.log, "CreatHero error,no figure for skin:" + std::to_string(skin));
  return figure;
}

void SceneAdmire::RecycleHero() {
  if (host::Node* spot = popupShow_.get(); spot && spot->childCount() > 0) pool_.Park(*spot->GetChild(0));
  // A lone figure here stays, so paging the popup leaves the scene's champion standing;
  // FlushSceneAdmire and OnDestroy clear this spot themselves.
  if (host::Node* spot = admireShow_.get(); spot && spot->childCount() > 1) pool_.Park(*spot->GetChild(0));
}

}  // namespace client
