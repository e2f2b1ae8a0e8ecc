// The mine map's taps, steps, looks and the arrow back to the player's figure.
#include <cmath>
#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Mine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/mine/BattlePanel.h"
#include "host/core/Coroutine.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/minegame/MineGame.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Farthest offset between camera and figure, per axis, before the arrow appears; reaching either
// one is enough.
constexpr double kArrowX = 2.4, kArrowY = 4;
// Half extents of the rectangle on whose edge OnPointerDrag places the arrow.
constexpr double kArrowHalfWidth = 320, kArrowHalfHeight = 600;
// About 0.32 units of camera travel; comparing squares saves a square root.
constexpr double kLookMoved = 0.1;  // squared distance

}  // namespace

bool BattlePanel::IsGm() const { return client.Get<GameUser>().role.gm != 0; }

// Without a game each node reads 0, which the taps treat as still hidden.
int BattlePanel::NodeStatus(int64_t node) const { return game_ ? game_->GetNodeStatus(node) : 0; }

// A node is tested for a chest, then a monster, a merchant and a mine, and the first match takes
// the tap. Only a node with none of them leads to a move, so the order decides what a tap means.
void BattlePanel::OnClickMap(int64_t n) {
  host.log.Log("BattlePanel.OnClickMap,node:" + Num(n));
  if (!mine.world || !mine.self || !game_) {
    host.log.LogError("BattlePanel.OnClickMap error,the map or the player's figure is not there yet");
    return;
  }
  MinerStruct& self = *mine.self;
  if (n == self.pos) return;
  int d = game_->IsNeighour(self.pos, n);
  // From here on -1 means "not adjacent", and 1 to 6 is the direction of the tapped neighbour.
  if (d < 1 || d > 6) d = -1;
  const bool gm = IsGm();
  NotifyMineInfo& world = *mine.world;
  if (TreasureStruct* chest = world.GetTreasure(n)) {
    // A chest out of reach only shows its name, and only if its node is revealed or the player is
    // a GM; an adjacent one is opened at once.
    if (d == -1) {
      if (!gm && NodeStatus(n) == 0) return;
      const ConfigRows& rows = client.Get<Parser>().Rows();
      ShowTreasureTip(GetItemName(host.log, rows, chest->chest), ChestTipPosition(n));
      return;
    }
    OpenChest(n, d);
    return;
  }
  if (world.HasMonster(n)) {
    if (!gm && NodeStatus(n) == 0) return;
    // The popup also opens with d at -1; it then hides the buttons that need adjacency.
    ShowMonsterPop(n, d);
    return;
  }
  if (world.HasMerchant(n)) {
    if (!gm && NodeStatus(n) == 0) return;
    ShowMerchantPop(n, d);
    return;
  }
  if (world.HasMine(n)) {
    // The tap may hit any of a mine's four nodes, while mines are keyed by their anchor alone.
    const int64_t anchor = world.MineAnchorOf(n);
    const auto found = world.mines.find(anchor);
    if (found == world.mines.end()) return;
    if (!gm && !found->second.IsPartShown([this](int64_t node) { return NodeStatus(node); })) return;
    ShowMinePop(n);
    return;
  }
  // Only a GM gets past this line with a distant node, and then travels by jump.
  if (d == -1 && !gm) return;
  if (client.Get<Parser>().MapPath().count(n)) {
    client.overlay().Toast("不可行走區域");
    return;
  }
  if (self.IsOccupyingMine()) {
    client.overlay().Toast("礦區占領期間不可移動");
    return;
  }
  if (self.IsMoving()) return;
  // Direction 7 is the jump. A neighbour in direction 2 is sent as 2 and stepped to; a GM's
  // distant tap has d at -1 and is sent as 7.
  const int64_t dir = d == -1 ? 7 : d;
  moveGuard_.Send(
      client.Get<Network>(), protocol::RequestMineMove{.dir = dir, .pos = n},
      [this, dir, n](const protocol::MineMoveReply& r) {
        if (Refused(r.result)) return;
        // The reply arrives later, when the figure may be gone or the mine left.
        if (!mine.self || !isInMine_) return;
        MinerStruct& me = *mine.self;
        if (dir == 7)
          mine.JumpMiner(me, n);
        else
          mine.StepMiner(me, dir);
        if (r.energy) {
          me.energy = *r.energy;
          energyCount_ = *r.energy;
          SetText(energyText_, Num(energyCount_));
          client.Get<GameUser>().SaveMineEnergy(*r.energy);
        } else {
          host.log.LogError("RequestMineMove: " + r.energyFault + "; the counter keeps its figure");
        }
        // Comes after the jump or step, so distance is measured from the figure's current node.
        mine.DropFarMines(me.pos);
      });
}

// ---- Looking around ----

host::Vec3 BattlePanel::CameraAt() const { return game_ ? game_->Camera().Position() : host::Vec3{}; }

void BattlePanel::SendLook(int64_t node) {
  // Also stops the -1 that CameraNode returns without a game.
  if (node < 1) return;
  mine.DropFarMines(node);
  client.Get<Network>().RpcCall(protocol::RequestMineLook{.pos = node},
                                [this](const protocol::MineLookReply& r) { Refused(r.result); });
}

int64_t BattlePanel::CameraNode() const { return game_ ? game_->ConvertPosToId(CameraAt()) : -1; }

void BattlePanel::OnPointerBeginDrag() {
  dragging_ = true;
  // Seeding place and time here makes the loop wait a full second before its first look.
  lastLookPos_ = CameraAt();
  lastLookTime_ = host.clock.RealtimeSinceStartup();
  host.coroutines.Start(whileEnabled(), LookLoop());
}

host::Coroutine BattlePanel::LookLoop() {
  while (dragging_) {
    co_await host::WaitFrames(5);
    // The drag may end during the wait; OnPointerEndDrag then sends the last look itself.
    if (!dragging_) break;
    const double now = host.clock.RealtimeSinceStartup();
    if (now - lastLookTime_ < 1) continue;
    // Stamped before the distance test, so a camera at rest is measured again only after another
    // second.
    lastLookTime_ = now;
    const host::Vec3 at = CameraAt();
    const double dx = at.x - lastLookPos_.x, dy = at.y - lastLookPos_.y;
    if (dx * dx + dy * dy < kLookMoved) continue;
    // Updated only when a look is sent, so slow drags add up until they pass the threshold.
    lastLookPos_ = at;
    SendLook(CameraNode());
  }
}

void BattlePanel::OnPointerDrag() {
  if (!mine.self || !game_) return;
  const MinerStruct& self = *mine.self;
  host::Node* model = self.model.node.get();
  if (!model) return;
  const host::Vec3 at = CameraAt();
  const double dx = model->localPosition.x - at.x, dy = model->localPosition.y - at.y;
  if (std::abs(dx) >= kArrowX || std::abs(dy) >= kArrowY) {
    double x = 0, y = 0;
    // The steeper slope picks the top or bottom edge, the flatter one a side; the limit is 600/320
    // = 1.875. An offset of (1, 5) gives (120, 600), and (3, 1.5) gives (320, 160). Testing dx
    // first avoids dividing by zero.
    if (dx == 0 || std::abs(dy / dx) >= kArrowHalfHeight / kArrowHalfWidth) {
      y = dy >= 0 ? kArrowHalfHeight : -kArrowHalfHeight;
      x = dy == 0 ? 0 : dx * y / dy;
    } else {
      x = dx >= 0 ? kArrowHalfWidth : -kArrowHalfWidth;
      y = x * dy / dx;
    }
    if (host::Node* arrow = arrow_.get()) {
      arrow->localPosition = {x, y, 0};
      if (!pointShowing) arrow->SetActive(true);
    }
    pointShowing = true;
  } else if (pointShowing) {
    SetShown(arrow_, false);
    pointShowing = false;
  }
}

void BattlePanel::OnPointerEndDrag() {
  dragging_ = false;
  // Sent whatever the time or distance since the last look, so the resting place is always asked
  // for.
  SendLook(CameraNode());
}

void BattlePanel::OnPointTipClick() {
  SetShown(arrow_, false);
  pointShowing = false;
  // Tells OnFinishCamFollow that this follow came from the arrow; it ignores the others.
  backCamFlag = true;
  if (game_) game_->StartCamFollow();
}

void BattlePanel::OnFinishCamFollow() {
  if (!backCamFlag) return;
  backCamFlag = false;
  if (pointShowing) {
    SetShown(arrow_, false);
    pointShowing = false;
  }
  mine.DropFarMines(CameraNode());
  if (mine.self)
    client.Get<Network>().RpcCall(protocol::RequestMineLook{.pos = mine.self->pos},
                                  [this](const protocol::MineLookReply& r) { Refused(r.result); });
}

host::Vec3 BattlePanel::ChestTipPosition(int64_t node) const {
  // The chest's place on the map, in the interface's space, a little above it.
  host::Vec3 at = mine.GetNodePos(node);
  at.y += 0.15;
  return at;
}

void BattlePanel::ShowTreasureTip(const std::string& text, host::Vec3 position) {
  host::Node* tip = chestTip_.get();
  if (!tip) return;
  // Hidden while place and text change, so an open tip never shows the old name at the new place.
  tip->SetActive(false);
  tip->localPosition = position;
  SetText(chestTipText_, text);
  tip->SetActive(true);
}

}  // namespace client
