// The idle stage screen's event and mode buttons with their openers, and the scene dots: nine flags that
// live for the whole run and fold into the key "Scene".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/core/Lifetime.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class ScenePanel;

class SceneButtons {
public:
  // Listens to the scene dots from the module's load on.
  SceneButtons(ScenePanel& scene, Client& c);

  // Awake: binds the buttons and dots under "ui" and sets the buttons' first visibility.
  void Bind(host::Binder& b);
  // Start, right after "Init_Red_Point": every dot shows its flag.
  void Start();
  // OnEnable: the tournament button by the lord level.
  void OnEnable();
  void OnDisable() {}
  // A level-up while the screen is shown: reaching the tournament's level shows its button.
  void OnLordLevelUp(int64_t newLevel);
  // OnDestroy: the dots' references go and the listener stops; the flags stay.
  void OnDestroy();

  // "Init_Scene_Red_Point": stores the flag, shows its dot, and announces "Scene" every time.
  void OnSetSceneRedPoint(std::string_view key, std::optional<bool> on);
  bool CheckSceneRedStatus() const;
  // Event screens show or hide their button (or a dot) by name; before the screen is built the call is
  // dropped.
  void SetButtonActive(std::string_view name, bool on, int64_t days);

  // The buttons.
  void OnShouChongBtn();
  void OnKaiFuBtn();
  void OnJieRiBtn();
  void OnShenQiBtn();
  void OnJingSaiBtn();
  void OnIntruderBtn();
  void OnNewActivityBtn();
  void CreatMostPanel();
  void OnBossBtn();
  void OnDuoBaoBtn();
  void OnWarTaskBtn();
  void OnZhanXingBtn();

  struct SceneRed {
    std::string_view key;
    std::string_view dot;  // its dot object under "ui"
    bool redFlag = false;
    host::NodeRef redGo;
  };
  const std::array<SceneRed, 9>& sceneRed() const { return sceneRed_; }

private:
  void Listen();

  [[maybe_unused]] ScenePanel& scene_;
  Client& client_;
  host::Lifetime listening_;
  bool listened_ = false;
  std::array<SceneRed, 9> sceneRed_;
  host::NodeRef root_;
  host::NodeRef shouchong_, kaifu_, jieri_, shenqi_, jingsai_, intruder_, newActivity_, newActivityRed_,
      most_;
  host::NodeRef duobao_, duobaoFx_, duobaoText_, duobaoTextImage_, warTaskRed_;
  host::Ref<host::Image> duobaoImage_;
  host::Ref<host::Text> duobaoLabel_;
};

}  // namespace client
