// The overlay's notices: the blocking mask with its reconnect box, the toast, floating numbers, the
// power-change tip and the marquee.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
  // Counts the widget's number from `target - change` to `target` in `duration` seconds, never past the
  // target, then calls `done`.
  void GradualNum(host::Ref<host::Text> widget, int64_t change, int64_t target, double duration,
                  std::function<void()> done);

  // Read by tests: the tips on show and the marquee's waiting lines.
  int TipCount() const { return tipCount_; }
  const std::vector<std::string>& MarqueeQueue() const { return queue_; }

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

  // A tip on show: its node and the use it was taken for (a pooled tip is reused by later changes).
  struct TipUse {
    host::NodeRef tip;
    uint64_t use = 0;
  };
  void ReturnTip(host::Node& tip);
  bool StillShown(const TipUse& t) const;
  int tipCount_ = 0;
  bool tipShown_ = false;
  uint64_t nextUse_ = 1;
  std::map<const host::Node*, uint64_t> useOf_;

  std::vector<std::string> queue_;
  bool playing_ = false;
};

}  // namespace client
