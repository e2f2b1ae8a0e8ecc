// The overlay's notices.
#include "client/view/aux/AuxNotices.h"

#include "client/Client.h"
#include "client/logic/Network.h"
#include "client/logic/Watch.h"
#include "client/view/login/LoginPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/net/HostNetwork.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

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
  SetShown(connecting_, mode == 1);
  SetShown(reconnectBox_, mode == 2);
}

void AuxNotices::OnReconnectBtn() {
  Client& client = ctx_.client;
  if (!ctx_.host.util.NetAvailable()) {
    Toast("請檢測網絡是否可用！");
    return;
  }
  ctx_.host.network->SendConnect(client.Get<LoginPanel>().curServer.host);
  // One attempt counts at a time: a second tap sends its connect but keeps the first attempt's count.
  Watch(
      client, kConnectTimer, client.Get<Network>().Ticks(),
      [this] {
        Toast("連接超時請重試！");
        ToggleFlower(true, 2);
      },
      &ctx_.life);
}

void AuxNotices::OnLogout() { ctx_.host.util.ShutDown("test"); }

// Not built yet: the floating number of a change at a position.
void AuxNotices::ShowFloatNum(host::Vec3, int64_t) {}

// Not built yet: the tip of a change of the line-up's total power.
void AuxNotices::ShowPowerChangeTip(int64_t, int64_t) {}

// Not built yet: hiding the power-change tip.
void AuxNotices::HidePowerChangeTip() {}

// Not built yet: the marquee's lines.
void AuxNotices::ShowFloatNotify(const std::vector<std::string>&) {}

// Not built yet: playing the marquee's next line.
void AuxNotices::PlayMessage() {}

// Not built yet: hiding the marquee.
void AuxNotices::HideFloatNotify() {}

}  // namespace client
