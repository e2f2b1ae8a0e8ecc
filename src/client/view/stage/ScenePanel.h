// The idle stage screen. For now: its panel, the start after login (the bottom tab bar, the offline
// report, the first red points), its state as the player state reads it, and granting the offline gains.
#pragma once

#include <string_view>

#include "client/common/GameEntry.h"
#include "client/view/aux/PlainScreen.h"
#include "client/view/stage/SceneButtons.h"
#include "client/view/stage/SceneTasks.h"
#include "host/core/Json.h"

namespace client {

// Broadcast once, when the idle stage screen first starts after login: the red-point feeders compute.
inline constexpr std::string_view kInitRedPoint = "Init_Red_Point";

class ScenePanel : public PlainScreen, public StageState {
public:
  explicit ScenePanel(Client& c) : PlainScreen(c, "Scene"), tasks_(*this, c), buttons_(*this, c) {}

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void Start() override;
  void OnDestroy() override;

  bool HasEnterScene() const override { return hasEnterScene_; }
  bool IsOfflineAwardsShowing() const override { return showOffline_; }
  // A panel of the overlay closed: the offline report grants its lord exp, then its gold.
  void OnCloseGuaJiPanel(std::string_view title);
  // The server's pushes for this screen: an automatic battle of the idle stage, world chat lines.
  void OnListenBattle(const host::Json& battle);
  void FillChatData(const host::Json& chat);

  void SetButtonActive(std::string_view name, bool on, int64_t days) {
    buttons_.SetButtonActive(name, on, days);
  }

  static constexpr std::string_view kOfflineTitle = "離線掛機報告";

private:
  // The layers of the screen that have their own helpers.
  SceneTasks tasks_;
  SceneButtons buttons_;
  bool hasEnterScene_ = false;
  bool showOffline_ = false;
  // "Init_Red_Point" goes out once per run, at the first start.
  bool redPointsInitialised_ = false;
};

}  // namespace client
