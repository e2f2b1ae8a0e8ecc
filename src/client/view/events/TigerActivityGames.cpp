// The event hub's two prize wheels and its dice board.
#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

// Draws the event hub's two wheels and its dice board from the held state, sends spins, rolls and
// pack claims, and plays their results. A tap handler checks the idle flag and the count left,
// then sends; the reply updates the held counts and starts the animation, whose end floats the
// awards and redraws. Ten rolls and pack claims have no animation and settle in the reply itself.
// Both wheels share one set of nodes and one idle flag, with mode 5 choosing the gem spending
// wheel and other modes the recharge wheel.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// Slot k (1 to 12) of a step counter: the counter modulo 12, 12 for 0.
int64_t SlotOf(int64_t counter) {
  // Counts 1 to 12 map to themselves, 24 leaves 0 and gives slot 12, and 25 starts the next turn
  // at slot 1.
  const int64_t s = counter % 12;
  return s == 0 ? 12 : s;
}

}  // namespace

// ---- The wheel ----

void TigerActivityPanel::ShowPayDail(int mode) {
  // Kept even when the wheel has no state yet, because OnClickPaydail spins the mode drawn last.
  wheelMode_ = mode;
  const auto& w = Wheel(mode);
  SetText(dailTitle_, mode == 5 ? "消費轉盤" : "充值轉盤");
  SetText(dailRule_, mode == 5 ? "活動期間累計消費鉆石達到目標即可進行抽獎"
                               : "活動期間累計充值金額達到目標即可進行抽獎");
  // Comes before the test for state, so a wheel without state does not keep the effects of the one
  // drawn before it.
  RecycleAllFxDail();
  if (!w) return;
  SetText(dailNo_, Num(w->no));
  SetText(dailCount_, Num(w->count));
  if (host::Node* btn = dailBtn_.get()) GrayAndCancelClick(host.scene, *btn, w->count <= 0, w->count > 0);
  if (host::Node* slots = dailSlots_.get())
    for (std::size_t i = 0; i < protocol::TigerWheel::kSlots; ++i) {
      host::Node* slot = slots->FindChild(std::to_string(i + 1));
      if (!slot) continue;
      // `goods` is flat, three numbers a slot: item id, count and a taken flag that is 1 once won.
      // Slot 3 reads places 6, 7 and 8.
      const int64_t id = w->goods[i * 3], count = w->goods[i * 3 + 1];
      const bool taken = w->goods[i * 3 + 2] == 1;
      ShowFx(*slot, {id, count, std::nullopt}, 2);
      if (taken) wheelSlots_.Park(*slot);
      GrayAndCancelClick(host.scene, *slot, taken, !taken);
    }
  // Progress against the next spin's threshold.
  int64_t j = w->no + w->count + 1;
  // With 2 spins used and 1 left, j is 4 and the threshold is cost[3], the first spin not yet
  // earned. Once all are earned the clamp holds j on the last entry instead of reading past it.
  j = std::clamp<int64_t>(j, 1, static_cast<int64_t>(protocol::TigerWheel::kSlots));
  const int64_t threshold = w->cost[static_cast<std::size_t>(j - 1)];
  // `have` and `threshold` must share a unit: whole gems for mode 5, hundredths of the currency
  // for the recharge wheel.
  const int64_t have = mode == 5 ? spend_ : cum_.Hundredths();
  const std::string value = mode == 5 ? Num(spend_) : cum_.Text(false);
  // No positive target means a full bar and the bare amount, which also keeps the division below
  // from a zero divisor.
  if (threshold <= 0) {
    SetText(dailProgress_, value);
    if (host::Image* bar = dailBar_.get()) bar->fillAmount = 1;
    return;
  }
  SetText(dailProgress_,
          value + "/" + (mode == 5 ? Num(threshold) : Money::FromHundredths(threshold).Text(false)));
  if (host::Image* bar = dailBar_.get())
    bar->fillAmount = std::clamp(static_cast<double>(have) / static_cast<double>(threshold), 0.0, 1.0);
}

void TigerActivityPanel::OnClickPaydail() {
  // Despite its name this flag is true while no wheel turns; it goes false when a spin starts and
  // true again when the run ends.
  if (!isOnClickPayDailBtn_) return;
  const auto& w = Wheel(wheelMode_);
  if (!w || w->count <= 0) return;
  RequestTigerSpin(wheelMode_);
}

void TigerActivityPanel::RequestTigerSpin(int mode) {
  spinning_.Send(client.Get<Network>(), protocol::RequestTigerSpin{.mode = mode},
                 [this, mode, token = life.Token()](const protocol::TigerSpinReply& r) {
                   if (token.expired()) return;
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   auto& w = mode == 5 ? conlottory_ : lottory_;
                   // Stored first, since the end of the run started below floats these awards.
                   payawards_ = Paid(r.awards, false);
                   (mode == 5 ? consumeNum_ : payNum_) = r.number + 1;
                   if (w) {
                     // One spin moves from left to used, so their sum, and with it the threshold
                     // ShowPayDail picks, stays the same while a spin is left to take.
                     w->count = std::max<int64_t>(0, w->count - 1);
                     ++w->no;
                   }
                   OnClickPayDailBtn(mode);
                   FlushRedPoint();
                 });
}

void TigerActivityPanel::OnClickPayDailBtn(int mode) {
  if (!isOnClickPayDailBtn_) return;
  const int64_t target = mode == 5 ? consumeNum_ : payNum_;
  isOnClickPayDailBtn_ = false;
  wheelDone_ = false;
  // Two full turns and then on to the target: for slot 5 that is 29 ticks, and SlotOf(29) is 5.
  const int ticks = 24 + static_cast<int>(target);
  wheelRun_.Play({AnimStep{.name = "FrameMove",
                           .delay = 0.13,
                           .period = 0.13,
                           .ticks = ticks,
                           .run =
                               [this, ticks](int k) {
                                 highlightAt_ = SlotOf(k);
                                 if (host::Node* slots = dailSlots_.get())
                                   if (host::Node* h = highlight_.get())
                                     if (host::Node* s = slots->FindChild(std::to_string(highlightAt_)))
                                       h->localPosition = s->localPosition;
                                 if (k == ticks) wheelDone_ = true;
                               }}},
                 [this, mode, target] {
                   // Set before the early return, so a stopped run frees the wheel too.
                   isOnClickPayDailBtn_ = true;
                   // Stopped early (a tab change, the hiding): the slot stays unmarked, nothing floats.
                   if (!wheelDone_) return;
                   wheelDone_ = false;
                   auto& w = mode == 5 ? conlottory_ : lottory_;
                   // The slot counts from 1, so slot 5 has its taken flag at place 14. It is
                   // marked only now, which keeps a redraw during the run from giving the prize
                   // away.
                   if (w) w->goods[static_cast<std::size_t>(target - 1) * 3 + 2] = 1;
                   AuxExPanelOnOpenFloatAwards(client, payawards_);
                   // The player may have changed tabs during the run, and a redraw would then fill
                   // the shared nodes with the wrong wheel.
                   if (IsShown() && curTab_ == kTabs[mode == 5 ? 4 : 3]) ShowPayDail(mode);
                 });
}

// ---- The dice board ----

int TigerActivityPanel::AllPage() const {
  const std::size_t packs = rider_ ? rider_->awards.size() : 0;
  // Two packs a page, rounded up: 5 packs make 3 pages. No packs still make 1, which keeps the
  // clamp in FlushLudoTop valid.
  return std::max(1, static_cast<int>((packs + 1) / 2));
}

void TigerActivityPanel::SetDicePicture(int64_t picture) {
  if (picture >= 1 && static_cast<std::size_t>(picture) <= dices_.size())
    SetSprite(dice_, dices_[static_cast<std::size_t>(picture - 1)]);
}

void TigerActivityPanel::MoveMarker() {
  if (rider_ && diceLeft_ > 0) {
    // Cells count from 1 and wrap after the last: on a board of 30, cell 29 leads to 30 and 30 to
    // 1.
    rider_->index = rider_->index % protocol::TigerRider::kCells + 1;
    --diceLeft_;
  }
  PlaceMarker();
}

void TigerActivityPanel::PlaceMarker() {
  if (!rider_) return;
  if (host::Node* cells = ludoCells_.get())
    if (host::Node* m = marker_.get())
      if (host::Node* cell = cells->FindChild(std::to_string(rider_->index)))
        m->localPosition = cell->localPosition;
}

void TigerActivityPanel::InitLudoFx() {
  // The board's cells take their glows as they are filled; they go when the hub hides.
  isfarst_ = false;
}

void TigerActivityPanel::SetLudo() {
  if (!rider_) return;
  if (isfarst_) InitLudoFx();
  PlaceMarker();
  SetText(ludoTotal_, "當前已擲骰子次數：" + Num(rider_->total));
  SetText(ludoCount_, "剩余擲骰子次數：" + Num(rider_->count));
  SetText(ludoSpend_, "當前消費鉆石：" + Num(spend_));
  // While a die rolls the buttons refuse taps but are not greyed for it; the grey shows only that
  // too few rolls are left.
  const bool idle = ludoIsOver_;
  if (host::Node* ten = tenBtn_.get())
    GrayAndCancelClick(host.scene, *ten, rider_->count < 10, rider_->count >= 10 && idle);
  if (host::Node* one = oneBtn_.get())
    GrayAndCancelClick(host.scene, *one, rider_->count <= 0, rider_->count > 0 && idle);
  if (host::Node* cells = ludoCells_.get())
    for (int64_t c = 1; c <= protocol::TigerRider::kCells; ++c)
      if (host::Node* cell = cells->FindChild(std::to_string(c))) {
        const std::size_t k = static_cast<std::size_t>(c - 1) * 2;
        ShowFx(*cell, {rider_->goods[k], rider_->goods[k + 1], std::nullopt}, 4);
      }
  FlushLudoTop();
}

void TigerActivityPanel::FlushLudoTop() {
  RecycleLudoFx();
  if (!rider_) return;
  // The number of packs can differ from the last drawing, so the page is brought back into range
  // first.
  ludoPage_ = std::clamp(ludoPage_, 1, AllPage());
  const std::size_t p = static_cast<std::size_t>(ludoPage_);
  // Positions count from 0: page 2 shows packs 2 and 3. An odd last pack leaves the right side
  // hidden.
  FillPack("Pages/ludo/Left", 2 * p - 2, leftCount_);
  FillPack("Pages/ludo/Right", 2 * p - 1, rightCount_);
}

void TigerActivityPanel::FillPack(std::string_view side, std::size_t position, int64_t& count) {
  host::Node* root = Root();
  host::Node* panel = root ? root->Find(side) : nullptr;
  if (!panel) return;
  const bool shown = rider_ && position < rider_->awards.size();
  panel->SetActive(shown);
  if (!shown) return;
  const protocol::TigerPack& pack = rider_->awards[position];
  // `count` is leftCount_ or rightCount_, by which the claim buttons later find the pack drawn on
  // their side.
  count = pack.k;
  SetCellText(*panel, "Name", "擲" + Num(pack.k) + "次禮包");
  std::vector<Reward> items;
  // v[0] is the claimed flag and (id, count) pairs follow from v[1]; a last id without a count is
  // dropped.
  for (std::size_t k = 1; k + 1 < pack.v.size(); k += 2)
    items.push_back({pack.v[k], pack.v[k + 1], std::nullopt});
  if (host::Node* slots = panel->Find("Items"); slots && behaviour_)
    packSlots_.Fill(*behaviour_, *slots, items);
  const bool claimed = pack.v.empty() || pack.v[0] != 0;
  ShowCellPart(*panel, "GetBtn", !claimed);
  if (!claimed) Grey(*panel, "GetBtn", pack.k <= rider_->total);
}

void TigerActivityPanel::FlipOver(bool right) {
  if (right) {
    if (++ludoPage_ > AllPage()) {
      // A turn past either end restores the page and returns without a redraw.
      ludoPage_ = AllPage();
      return;
    }
  } else if (--ludoPage_ < 1) {
    ludoPage_ = 1;
    return;
  }
  FlushLudoTop();
}

void TigerActivityPanel::OnClickOneLudo() {
  if (!ludoIsOver_ || !rider_ || rider_->count <= 0) return;
  RequestTigerRider(0, 1);
}

void TigerActivityPanel::OnClickTenLudo() {
  if (!ludoIsOver_ || !rider_ || rider_->count < 10) return;
  RequestTigerRider(0, 10);
}

void TigerActivityPanel::LudoLeftGet() {
  if (!rider_) return;
  // The pack is looked up again by its roll count, and a claim goes out only if it is reached and
  // its flag is still 0.
  for (const auto& p : rider_->awards)
    if (p.k == leftCount_ && p.k <= rider_->total && !p.v.empty() && p.v[0] == 0)
      return RequestTigerRider(p.k, 0);
}

void TigerActivityPanel::LudoRightGet() {
  if (!rider_) return;
  for (const auto& p : rider_->awards)
    if (p.k == rightCount_ && p.k <= rider_->total && !p.v.empty() && p.v[0] == 0)
      return RequestTigerRider(p.k, 0);
}

// One request serves two uses: (0, 1) or (0, 10) rolls, while (k, 0) claims the pack that needs k
// rolls. The reply is handled by the same `count`.
void TigerActivityPanel::RequestTigerRider(int64_t total, int64_t count) {
  rolling_.Send(
      client.Get<Network>(), protocol::RequestTigerRider{.total = total, .count = count},
      [this, total, count, token = life.Token()](const protocol::TigerRiderReply& r) {
        if (token.expired()) return;
        if (!r.result.empty()) {
          client.overlay().Toast(r.result);
          return;
        }
        // The face of one roll, the final cell of ten: judged before anything changes.
        if (count == 1 && (!r.number || *r.number < 1 || *r.number > 6)) {
          error(host.log, "the reply RequestTigerRider: 'number' is no face of the die (1 to 6)");
          return;
        }
        if (count == 10 && (!r.number || *r.number < 0 || *r.number >= protocol::TigerRider::kCells)) {
          error(host.log, "the reply RequestTigerRider: 'number' is no cell of the board (0 to 29)");
          return;
        }
        // Kept in a member because a single roll floats them only when its run ends.
        ludoAwards_ = Paid(r.awards, false);
        const bool onPage = IsShown() && curTab_ == kTabs[5];
        if (rider_) {
          if (count == 1) {
            rider_->count = std::max<int64_t>(0, rider_->count - 1);
            ++rider_->total;
          } else if (count == 10) {
            rider_->count = std::max<int64_t>(0, rider_->count - 10);
            rider_->total += 10;
            // The reply's cell counts from 0 and `index` from 1, so 29 becomes cell 30. Ten rolls
            // jump straight there, whereas a single roll leaves `index` to MoveMarker.
            rider_->index = *r.number + 1;
          } else {
            for (auto& p : rider_->awards)
              if (p.k == total && !p.v.empty()) p.v[0] = 1;
          }
        }
        if (count == 1) {
          // Draws the new counts with the marker still on its old cell; SetDice then stops the
          // taps and walks it on.
          if (onPage) SetLudo();
          SetDice(*r.number);
        } else {
          AuxExPanelOnOpenFloatAwards(client, ludoAwards_);
          if (onPage) SetLudo();
        }
        FlushRedPoint();
      });
}

void TigerActivityPanel::SetDice(int64_t face) {
  ludoIsOver_ = false;
  diceDone_ = false;
  // The steps still owed to the marker, set before the run starts because MoveMarker counts them
  // down.
  diceLeft_ = face;
  const int n = static_cast<int>(face);
  if (IsShown() && curTab_ == kTabs[5]) {
    // The buttons take no tap while the die rolls.
    if (host::Node* one = oneBtn_.get()) one->takesTaps = false;
    if (host::Node* ten = tenBtn_.get()) ten->takesTaps = false;
  }
  // Each face has three pictures in a row: face 4 plays 10, 11 and 12. The marker then takes one
  // tick a cell.
  diceRun_.Play({AnimStep{.name = "Dice",
                          .delay = 0.1,
                          .period = 0.1,
                          .ticks = 3,
                          .run = [this, face](int k) { SetDicePicture(3 * face - 3 + k); }},
                 AnimStep{.name = "ludoFrameMove",
                          .delay = 0.45,
                          .period = 0.15,
                          .ticks = n,
                          .run =
                              [this, n](int k) {
                                MoveMarker();
                                if (k == n) diceDone_ = true;
                              }}},
                [this] {
                  // However it ends, the marker stands on its final cell and the buttons take taps again;
                  // the awards float only after the whole roll was shown.
                  while (diceLeft_ > 0) MoveMarker();
                  // Must precede SetLudo, which reads it to let the buttons take taps again.
                  ludoIsOver_ = true;
                  if (diceDone_) AuxExPanelOnOpenFloatAwards(client, ludoAwards_);
                  diceDone_ = false;
                  if (IsShown() && curTab_ == kTabs[5])
                    SetLudo();
                  else if (rider_) {
                    // Off the page: the buttons are drawn again when it shows.
                    if (host::Node* one = oneBtn_.get()) one->takesTaps = rider_->count > 0;
                    if (host::Node* ten = tenBtn_.get()) ten->takesTaps = rider_->count >= 10;
                  }
                });
}

}  // namespace client
