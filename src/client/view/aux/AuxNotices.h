// The overlay's notices: the blocking mask with its reconnect box, the toast, floating numbers, the
// power-change tip and the marquee.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxNotices {
public:
  explicit AuxNotices(AuxContext& ctx) : ctx_(ctx) {}
  // `b` is the binder of the overlay's root: each layer is bound through its own subtree.
  void Bind(host::Binder& b);

  void Toast(std::string_view text);
  void ToggleFlower(bool show, int mode);
  void OnReconnectBtn();
  void OnLogout();

  void ShowFloatNum(host::Vec3 position, int64_t change);
  void ShowPowerChangeTip(int64_t total, int64_t change);
  void HidePowerChangeTip();
  void ShowFloatNotify(const std::vector<std::string>& texts);
  void PlayMessage();
  void HideFloatNotify();

  static constexpr std::string_view kConnectTimer = "Network_Connect_Timer";

private:
  AuxContext& ctx_;
  host::NodeRef mask_, connecting_, reconnectBox_;
  host::NodeRef toast_;
  host::Ref<host::Text> toastText_;
  host::NodeRef floatNums_;
  host::NodeRef powerTip_, powerTipPool_;
  host::NodeRef marquee_;
  host::Ref<host::Text> marqueeText_;
  bool toastRunning_ = false;
};

}  // namespace client
