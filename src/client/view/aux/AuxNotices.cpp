// The overlay's notices.
#include "client/view/aux/AuxNotices.h"

#include <algorithm>

#include "client/Client.h"
#include "client/logic/Network.h"
#include "client/logic/Watch.h"
#include "client/protocols/LoginCentre.h"
#include "client/view/login/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/net/HostNetwork.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

// Plays the overlay's short-lived notices on layers that Bind resolves once, so Bind has to run
// before the rest. It also loads the tip prefab and arrow sprites into the shared context, where
// ShowPowerChangeTip reads them. Timed steps are tweens, delayed calls or a coroutine tied to the
// overlay's lifetime, and their completions update the flags and counters that the next call
// consults. The power tips are pooled nodes with a use number per showing, while the marquee feeds
// itself from its queue until that is empty.
void AuxNotices::Bind(host::Binder& b) {
  host::Binder mask = b.Under("Mask");
  mask_ = mask.Self();
  connecting_ = mask.Require("Connecting");
  reconnectBox_ = mask.Require("ReconnectBox");
  mask.Tap("ReconnectBox/ReconnectBtn", [this](host::Node&) { OnReconnectBtn(); });
  mask.Tap("ReconnectBox/LogoutBtn", [this](host::Node&) { OnLogout(); });

  host::Binder toast = b.Under("Toast");
  toast_ = toast.Self();
  toastText_ = toast.Require<host::Text>("Text");

  floatNums_ = b.Require("FloatNums");

  // The power-change tip layer with its pool.
  host::Binder tip = b.Under("PowerTip");
  powerTip_ = tip.Self();
  powerTipPool_ = tip.Require("Pool");
  AuxShared& s = ctx_.shared;
  s.powerTipItem = ctx_.host.resources.LoadAssetFromBundle(kAuxBundle, "PowerTipItem");
  s.powerUp = ctx_.host.resources.LoadSpriteFromBundle(kUiAuxBundle, "戰力提升");
  s.powerDown = ctx_.host.resources.LoadSpriteFromBundle(kUiAuxBundle, "戰力下降");

  host::Binder marquee = b.Under("Marquee");
  marquee_ = marquee.Self();
  marqueeText_ = marquee.Require<host::Text>("Text");
}

void AuxNotices::Toast(std::string_view text) {
  host::Services& host = ctx_.host;
  // Printed too: a headless run shows what the player is told.
  host.log.Log("toast: " + host::LogText(text));
  host::Node* board = toast_.get();
  host::Text* label = toastText_.get();
  if (!board || !label) return;  // before the overlay exists there is nothing to show it on
  // A new toast replaces the running one at once and grows from where the old one stood.
  if (toastRunning_) host.tween.Kill(*board);
  // Stays set through growth, the 0.8 s hold and the shrink, about 1.6 s in all, so a toast
  // arriving in any of these phases kills the running tween first.
  toastRunning_ = true;
  label->text = std::string(text);
  const host::Lifetime* owner = &ctx_.life;
  auto shrink = [this, owner] {
    host::Node* b = toast_.get();
    if (!b) return;
    ctx_.host.tween.ScaleTo(
        *b, {0, 0, 0}, 0.4,
        {.delay = 0.8, .ease = 12, .onComplete = [this] { toastRunning_ = false; }, .owner = owner});
  };
  host.tween.ScaleTo(*board, {1, 1, 1}, 0.4, {.ease = 11, .onComplete = shrink, .owner = owner});
}

void AuxNotices::ToggleFlower(bool show, int mode) {
  SetShown(mask_, show);
  // Hiding leaves the line and the box as they are: the next showing sets them again.
  if (!show) return;
  // Mode 1 shows the connecting line and mode 2 the reconnect box; any other value leaves the bare
  // mask, which still blocks.
  SetShown(connecting_, mode == 1);
  SetShown(reconnectBox_, mode == 2);
}

void AuxNotices::OnReconnectBtn() {
  Client& client = ctx_.client;
  // Without a network nothing is sent and the mask is not touched, so the box stays up for another
  // tap.
  if (!ctx_.host.util.NetAvailable()) {
    Toast("請檢測網絡是否可用！");
    return;
  }
  ctx_.host.network->SendConnect(LoginPanelCurServer(client).host);
  // One attempt counts at a time: a second tap sends its connect but keeps the first attempt's count.
  Watch(
      client, kConnectTimer, client.Get<Network>().Ticks(),
      [this] {
        // Mode 2 swaps the connecting line back for the box, which lets the player start another
        // attempt.
        Toast("連接超時請重試！");
        ToggleFlower(true, 2);
      },
      &ctx_.life);
}

void AuxNotices::OnLogout() { ctx_.host.util.ShutDown("test"); }

void AuxNotices::ShowFloatNum(host::Vec3 position, int64_t change) {
  if (change == 0) return;
  host::Node* layer = floatNums_.get();
  if (!layer) return;
  host::Node* free = nullptr;
  // The layer's inactive children are the free texts. None is created here, so the number of
  // children limits how many figures can float at once.
  for (const auto& child : layer->children())
    if (!child->activeSelf()) {
      free = child.get();
      break;
    }
  if (!free) return;  // every text is busy: the number is dropped
  host::Text* text = free->Get<host::Text>();
  if (!text) return;
  free->localPosition = position;
  // Only a gain needs its sign written, since to_string already gives a minus: 25 becomes "+25"
  // and -25 stays "-25".
  text->text = change > 0 ? "<color=#00FE30FF>+" + std::to_string(change) + "</color>"
                          : "<color=#FF2C2CFF>" + std::to_string(change) + "</color>";
  // Being active is what marks the text as taken, so a second number in the same frame picks
  // another child.
  free->SetActive(true);
  // Its own animation: a short rise, after which the text is free again.
  host::NodeRef ref(*free);
  ctx_.host.tween.MoveTo(*free, {position.x, position.y + 60, position.z}, 1.0,
                         {.ease = 6,
                          .onComplete =
                              [ref] {
                                if (host::Node* n = ref.get()) n->SetActive(false);
                              },
                          .owner = &ctx_.life});
}

void AuxNotices::ShowPowerChangeTip(int64_t total, int64_t change) {
  // `total` is the power after the change. For total 1200 and change 200 the tip opens at 0.3 s,
  // counts from 1000 to 1200 between 0.7 and about 1.2 s, and leaves about 0.4 s later.
  if (change == 0) return;
  host::Node* layer = powerTip_.get();
  host::Node* pool = powerTipPool_.get();
  if (!layer || !pool) return;
  ++tipCount_;
  if (!tipShown_) {
    layer->SetActive(true);
    tipShown_ = true;
  }
  // A returned tip is reused before a new one is made. Both ways then pass through the same
  // parent, scale and position reset, because a pooled node comes from another parent.
  host::Node* tip = pool->childCount() > 0 ? pool->GetChild(0) : nullptr;
  if (!tip) tip = ctx_.host.scene.Instantiate(ctx_.shared.powerTipItem, layer);
  if (!tip) return;
  tip->SetParent(*layer);
  tip->SetActive(true);
  tip->localScale = {1, 1, 1};
  tip->localPosition = {0, 0, 0};
  // The delayed calls below outlive a tip's showing, and the node alone can't tell them so. If use
  // 5 was returned and the node taken again as use 6, the calls of 5 find 6 in the map and stop.
  const uint64_t use = nextUse_++;
  useOf_[tip] = use;
  const TipUse self{host::NodeRef(*tip), use};
  const bool rise = change > 0;
  // A fall works with the same formula: total 1200 and change -300 give an old value of 1500.
  const int64_t old = total - change;
  // The skeletal animation ("idle_1" for a rise, "idle_2" for a fall) is the host's to play; the rising
  // particles only come with a gain.
  if (host::Node* particle = tip->Find("Particle")) particle->SetActive(rise);
  // A reused tip would otherwise still hold the figure of its last change.
  host::Ref<host::Text> num(tip->Find("Node/Num"));
  if (num) num->text.clear();
  const host::Lifetime* owner = &ctx_.life;
  host::HostTween& tween = ctx_.host.tween;
  tween.DelayedCall(0.3,
                    [this, self, num, rise, old] {
                      // Passing this check also proves the node is alive, so tipNode needs no null
                      // test of its own.
                      if (!StillShown(self)) return;
                      host::Node* tipNode = self.tip.get();
                      if (host::Text* t = num.get()) {
                        t->text = std::to_string(old);
                        // The old value is written fully transparent; the colour set at 0.7 s
                        // makes it visible just as the count starts.
                        t->color.a = 0;
                      }
                      if (host::Image* picture = host::Ref<host::Image>(tipNode->Find("Node/Picture")).get())
                        picture->sprite = rise ? ctx_.shared.powerUp : ctx_.shared.powerDown;
                      if (host::Node* node = tipNode->Find("Node")) node->SetActive(true);
                    },
                    {.owner = owner});
  tween.DelayedCall(0.7,
                    [this, self, num, rise, change, total, owner] {
                      host::Node* tipLayer = powerTip_.get();
                      // The pool is the layer's first child; the tips on show follow it, oldest first.
                      if (tipLayer && tipLayer->childCount() >= 3) {
                        host::Node* oldest = tipLayer->GetChild(1);
                        // Hidden before it goes back, so that the next change to take this tip
                        // starts closed and opens at its own 0.3 s step.
                        if (host::Node* node = oldest->Find("Node")) node->SetActive(false);
                        ReturnTip(*oldest);
                        // The count drops here because the evicted tip's own closing call stops at
                        // StillShown and never reaches its decrement.
                        --tipCount_;
                      }
                      if (host::Text* t = num.get())
                        t->color = rise ? host::Color{255, 216, 20, 255} : host::Color{255, 0, 0, 255};
                      GradualNum(num, change, total, 0.5, [this, self, owner] {
                        ctx_.host.tween.DelayedCall(0.4,
                                                    [this, self] {
                                                      if (!StillShown(self)) return;
                                                      host::Node* tipNode = self.tip.get();
                                                      if (host::Node* node = tipNode->Find("Node"))
                                                        node->SetActive(false);
                                                      ReturnTip(*tipNode);
                                                      --tipCount_;
                                                      // The layer closes with the last tip only; others
                                                      // still on show keep it open.
                                                      if (tipCount_ <= 0) HidePowerChangeTip();
                                                    },
                                                    {.owner = owner});
                      });
                    },
                    {.owner = owner});
}

// The tip is still on show for the change that took it: not returned to the pool, nor reused since.
bool AuxNotices::StillShown(const TipUse& t) const {
  host::Node* tip = t.tip.get();
  if (!tip) return false;
  // No entry means the tip was returned, another number means a later change has taken it.
  auto it = useOf_.find(tip);
  return it != useOf_.end() && it->second == t.use;
}

void AuxNotices::ReturnTip(host::Node& tip) {
  // Dropping the entry is what turns the tip's guarded delayed calls into no-ops.
  useOf_.erase(&tip);
  if (host::Node* pool = powerTipPool_.get()) tip.SetParent(*pool);
}

void AuxNotices::HidePowerChangeTip() {
  SetShown(powerTip_, false);
  // Clearing the flag lets the next change activate the layer again.
  tipShown_ = false;
}

namespace {

host::Coroutine Count(const host::CoroutineService& co, host::Ref<host::Text> widget, int64_t change,
                      int64_t target, double duration, std::function<void()> done) {
  const double start = static_cast<double>(target - change);
  // Units per second: a change of 200 over 0.5 s gives 400, so a frame of 0.1 s adds 40. A
  // duration of 0 calls `done` at once and writes no number.
  const double rate = duration > 0 ? static_cast<double>(change) / duration : 0;
  // std::clamp needs the lower bound first, so the ends swap for a fall: from 1500 to 1200, lo is
  // 1200 and hi is 1500.
  const double lo = change > 0 ? start : static_cast<double>(target);
  const double hi = change > 0 ? static_cast<double>(target) : start;
  double value = start, elapsed = 0;
  for (;;) {
    // Tested at the top of the loop, so the final number has been up for a frame before `done`
    // runs.
    if (elapsed >= duration) {
      if (done) done();
      co_return;
    }
    const double dt = co.Time().deltaTime;
    elapsed += dt;
    value += rate * dt;
    // The last step takes the target itself, so the summed frame times leave no rounding error in
    // the final figure.
    value = elapsed >= duration ? static_cast<double>(target) : std::clamp(value, lo, hi);
    // A text that has gone only skips the write; the count goes on and `done` still runs.
    if (host::Text* t = widget.get()) t->text = std::to_string(static_cast<int64_t>(value));
    co_await host::WaitFrames{1};
  }
}

}  // namespace

void AuxNotices::GradualNum(host::Ref<host::Text> widget, int64_t change, int64_t target, double duration,
                            std::function<void()> done) {
  ctx_.host.coroutines.Start(
      ctx_.life, Count(ctx_.host.coroutines, std::move(widget), change, target, duration, std::move(done)));
}

void AuxNotices::ShowFloatNotify(const std::vector<std::string>& texts) {
  queue_.insert(queue_.end(), texts.begin(), texts.end());
  // While a line is running, new ones just wait in the queue; PlayMessage picks them up when it
  // ends.
  if (playing_) return;
  playing_ = true;
  SetShown(marquee_, true);
  PlayMessage();
}

// Newest first: the last queued line plays next, at a steady 180 units a second across the bar.
void AuxNotices::PlayMessage() {
  host::Text* text = marqueeText_.get();
  host::Node* node = marqueeText_.node();
  if (!text || !node) return;
  // Back to the starting edge even when nothing is left to play, so the bar hides with its line
  // reset.
  node->localPosition.x = 400;
  if (queue_.empty()) {
    HideFloatNotify();
    return;
  }
  text->text = std::move(queue_.back());
  queue_.pop_back();
  // Measured after the new text is set, since the width decides both the end point and the time.
  const double w = text->preferredWidth();
  // The line travels 800 + w units, from 400 until its whole width has passed -400. With w = 100
  // that is 900 units in 5 seconds.
  ctx_.host.tween.MoveTo(*node, {-(400 + w), node->localPosition.y, node->localPosition.z},
                         (800 + w) / 720 * 4,
                         {.ease = 1, .onComplete = [this] { PlayMessage(); }, .owner = &ctx_.life});
}

void AuxNotices::HideFloatNotify() {
  SetShown(marquee_, false);
  playing_ = false;
}

}  // namespace client
