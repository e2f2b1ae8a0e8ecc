// The quick line-up popup.
#include "client/view/aux/AuxBattleFormation.h"

#include <string>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/HeroAdjust.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Shows up to six heroes of the battle line-up and lets one be dragged onto another to swap them.
// Each opening repaints the slots from GameUser and Parser. A drag runs through begin, move and
// end, sharing dragHolder_, dragIndex_ and dragHome_; the head goes back to its own holder
// whatever it was dropped on. A drop on another head sends a request, and only an accepted reply
// leads to Swap, which repaints both slots and then changes the user's line-up. Positions count
// from 1 towards the server and the user data, while slots_ counts from 0.
constexpr std::string_view kHeadBundle = "headpic";
constexpr std::string_view kHeadName = "herohead";

// Where a node stands on screen: its place added up through its parents (the headless tree has no
// rotation or scale that moves a place).
host::Vec3 ScreenPlace(const host::Node& node) {
  host::Vec3 p{};
  for (const host::Node* n = &node; n; n = n->parent()) {
    p.x += n->localPosition.x;
    p.y += n->localPosition.y;
    p.z += n->localPosition.z;
  }
  return p;
}
}  // namespace

AuxBattleFormation::AuxBattleFormation(AuxContext& ctx) : ctx_(ctx) {}

void AuxBattleFormation::Bind(host::Binder& b) {
  host::Binder popup = b.Under("BattleFormation");
  popup_ = popup.Self();
  grid_ = popup.Require("Grid");
  adjustBtn_ = popup.Require("AdjustBtn");
  adjustRedPoint_ = popup.Require("AdjustBtn/RedPoint");
  TapBack(popup, "Backdrop", [this](host::Node&) { Close(); });
  popup.Tap("AdjustBtn", [this](host::Node&) { OnAdjustBtn(); });
  for (int i = 1; i <= 6; ++i) {
    const std::string pos = "Grid/Pos" + host::FormatNumber(i);
    // The lock lies beside the holder and not under it, so either can be shown while the other is
    // hidden.
    host::Binder slot = popup.Under(pos + "/Holder");
    Slot& s = slots_[static_cast<std::size_t>(i - 1)];
    s.holder = slot.Self();
    s.lock = popup.Require(pos + "/Lock");
    s.lockText = popup.Require<host::Text>(pos + "/Lock/Text");
    s.head = slot.BeginDrag(kHeadName,
                            [this](host::Node& n, const host::PointerData& d) { OnBeginDragHeroHead(n, d); });
    slot.Drag(kHeadName, [this](host::Node& n, const host::PointerData& d) { OnDragHeroHead(n, d); });
    slot.EndDrag(kHeadName, [this](host::Node& n, const host::PointerData& d) { OnEndDragHeroHead(n, d); });
    s.picture = slot.Require<host::Image>(kHeadName);
    s.frame = slot.Require<host::Image>(std::string(kHeadName) + "/Frame");
    s.name = slot.Require<host::Text>("Name");
    s.addBtn = slot.Tap("AddBtn", [this](host::Node&) { OnBattleFormationAddBtn(); });
  }
}

host::Sprite AuxBattleFormation::GetHeroHead(int64_t heroId) {
  const auto row = ctx_.client.Get<Parser>().GetHero(heroId);
  // A missing row and an empty picture name both end as an empty string, which skips the load and
  // leads to the log line.
  const std::string pic = row ? row->String("headpic").value_or("") : "";
  host::Sprite s = pic.empty() ? host::Sprite() : ctx_.host.resources.LoadSpriteFromBundle(kHeadBundle, pic);
  if (!s) error(ctx_.host.log, "GetHeroHead error,id:" + host::FormatNumber(heroId) + " pic:" + pic);
  return s;
}

void AuxBattleFormation::PaintHero(Slot& slot, const HeroBean& hero) {
  const auto look = OverlayHeroStruct::New(ctx_.client, Frames(ctx_.shared), hero.id);
  // Without a look the slot keeps what it showed before.
  if (!look) return;
  // An awakened hero shows as red, whatever its quality.
  std::optional<int64_t> quality;
  // Left empty, the quality overrides nothing and the look is asked for its frame and name without
  // one.
  if (hero.gift >= GameConst::maxGift) quality = 5;
  if (host::Image* picture = slot.picture.get()) picture->sprite = look->GetPic();
  if (host::Image* frame = slot.frame.get()) frame->sprite = look->GetFrame(quality);
  SetText(slot.name, look->GetName(quality));
}

void AuxBattleFormation::OnOpenBattleFormation() {
  SetShown(popup_, true);
  GameUser& user = ctx_.client.Get<GameUser>();
  const Parser& parser = ctx_.client.Get<Parser>();
  const std::vector<HeroBean>* heroes = user.GetBattleHeros();
  const int64_t level = user.GetLordLevel();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    // The first position needs no level and no team row.
    bool open = i == 0;
    if (!open) {
      // The row number is the zero-based index, so position 3 reads team row 2.
      const auto team = parser.GetTeam(static_cast<int64_t>(i));
      const int64_t needed = team ? team->Int("level").value_or(0) : 0;
      // A missing row keeps the position locked: the accessor has written its line.
      open = team && level >= needed;
      SetText(s.lockText, host::FormatNumber(needed) + "級開啟");
    }
    SetShown(s.holder, open);
    SetShown(s.lock, !open);
    // A locked position's head, name and button lie in the hidden holder, so they need no update.
    if (!open) continue;
    // The line-up may be absent or shorter than six; such a position counts as empty and offers
    // the add button.
    const HeroBean* hero = heroes && i < heroes->size() ? &(*heroes)[i] : nullptr;
    const bool filled = hero && !hero->IsEmpty();
    // An empty position hides its head, which leaves nothing there to drag or to drop on.
    SetShown(s.head, filled);
    SetShown(s.addBtn, !filled);
    if (host::Text* name = s.name.get()) name->node().SetActive(filled);
    if (filled) PaintHero(s, *hero);
  }
  const bool strong = level >= LevelLimit::FormationStrong;
  SetShown(adjustBtn_, strong);
  // The red point is judged only when its button is on show.
  if (strong) SetShown(adjustRedPoint_, EmbattlePanelJudgeAdjustRedPoint(ctx_.client));
}

int64_t AuxBattleFormation::PositionOf(const host::Node& head) const {
  // Compared by address, since the six heads carry the same node name.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].head.get() == &head) return static_cast<int64_t>(i + 1);
  return 0;
}

void AuxBattleFormation::OnBeginDragHeroHead(host::Node& head, const host::PointerData&) {
  host::Node* holder = head.parent();
  host::Node* popup = popup_.get();
  if (!holder || !popup) return;
  // Holder, sibling index and local position must be read before SetParent below, which changes
  // what the head would report.
  dragHolder_ = host::NodeRef(holder);
  dragIndex_ = head.GetSiblingIndex();
  dragHome_ = head.localPosition;
  // The carried head stops catching hits, so that what lies under the finger can be found at release.
  GrayAndCancelClick(ctx_.host.scene, head, false, false);
  // Taken while the head still sits in its holder. With the head at x 300 on screen and the popup
  // at x 100, it gets the local x 200 under the popup and does not jump.
  const host::Vec3 place = ScreenPlace(head);
  const host::Vec3 root = ScreenPlace(*popup);
  head.SetParent(*popup);
  head.localPosition = {place.x - root.x, place.y - root.y, place.z - root.z};
}

void AuxBattleFormation::OnDragHeroHead(host::Node& head, const host::PointerData& data) {
  host::Node* popup = popup_.get();
  // An empty holder means that no drag was begun, or that it has already ended.
  if (!dragHolder_ || !popup) return;
  host::Vec3 at{data.position.x, data.position.y, 0};
  // Without a camera the pointer's own coordinates are used as they are.
  if (host::Node* cam = ctx_.shared.guiCamera.get())
    if (auto* camera = cam->Get<host::Camera>()) at = camera->ScreenToWorldPoint(at);
  const host::Vec3 root = ScreenPlace(*popup);
  // Only x and y follow the finger; the depth from the start of the drag stays.
  head.localPosition = {at.x - root.x, at.y - root.y, head.localPosition.z};
}

void AuxBattleFormation::OnEndDragHeroHead(host::Node& head, const host::PointerData& data) {
  host::Node* holder = dragHolder_.get();
  if (!holder) return;
  // Put back before the drop is looked at, so a miss, a refused swap or a pending one leaves the
  // layout intact. A swap shows by repainting, not by moving heads.
  head.SetParent(*holder, static_cast<std::ptrdiff_t>(dragIndex_));
  head.localPosition = dragHome_;
  // From here on, further drag events for this head are ignored until a new drag begins.
  dragHolder_ = {};
  GrayAndCancelClick(ctx_.host.scene, head, false, true);
  // The name tells a head from other nodes under the finger; PositionOf then tells which one it
  // is.
  if (!data.over || data.over->name != kHeadName) return;
  const int64_t src = PositionOf(head);
  const int64_t dst = PositionOf(*data.over);
  // Zero means the node is none of the six heads, and a head dropped on itself has nothing to
  // swap.
  if (src == 0 || dst == 0 || src == dst) return;
  // One swap at a time: a drop while the last one is unanswered sends nothing.
  host::LifeToken alive = ctx_.life.Token();
  swap_.Send(ctx_.client.Get<Network>(), protocol::RequestHeroAdjust{.mode = 1, .src = src, .dst = dst},
             [this, alive, src, dst](const protocol::HeroAdjustReply& reply) {
               // The reply can arrive after the overlay's life has ended, so the token is tested
               // before any member is touched.
               if (alive.expired()) return;
               // A result that is not empty is the server's refusal: it is logged and shown, and
               // the line-up stays as it was.
               if (!reply.result.empty()) {
                 error(ctx_.host.log, "result:" + reply.result);
                 ctx_.overlay.Toast(reply.result);
                 return;
               }
               Swap(src, dst);
             });
}

void AuxBattleFormation::Swap(int64_t src, int64_t dst) {
  GameUser& user = ctx_.client.Get<GameUser>();
  const HeroBean* hero1 = user.GetBattleHeroByPos(src);
  const HeroBean* hero2 = user.GetBattleHeroByPos(dst);
  host::LogSink& log = ctx_.host.log;
  if (!hero1) return error(log, "hero01 is nil,index01:" + host::FormatNumber(src));
  if (!hero2) return error(log, "hero02 is nil,index02:" + host::FormatNumber(dst));
  // Tested again at the reply, because the line-up may have changed since the drop.
  if (hero1->IsEmpty() || hero2->IsEmpty())
    return error(log, "OnEndDragHeroHead error,index01:" + host::FormatNumber(src) +
                          " index02:" + host::FormatNumber(dst));
  // Copies keep both heroes as they were, independent of the user's list that is swapped below.
  const HeroBean a = *hero1, b = *hero2;
  // Painted crosswise: after a swap of 2 and 5, slots_[1] shows the hero from position 5 and
  // slots_[4] the one from position 2.
  PaintHero(slots_[static_cast<std::size_t>(src - 1)], b);
  PaintHero(slots_[static_cast<std::size_t>(dst - 1)], a);
  user.BattleHeroSwap(src, dst);
}

void AuxBattleFormation::OnBattleFormationAddBtn() {
  Close();
  FormationPanelCreate(ctx_.client);
}

// The guided tap is reported first; the position-upgrade screen checks the level again itself.
void AuxBattleFormation::OnAdjustBtn() {
  NewbieExPanelOnClickMaskThrough(ctx_.client);
  Close();
  EmbattlePanelCreate(ctx_.client);
}

}  // namespace client
